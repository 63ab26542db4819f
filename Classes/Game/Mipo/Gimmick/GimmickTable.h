// The one table of the kinds of board occupant: for each run of ids, the class the factory makes and the kind's
// fixed attributes. A new gimmick is a row here, and a class of its own if it has behaviour of its own.
#pragma once

#include <vector>

#include "Data/Info/GimmickInfo.h"

class MipoGimmick;

namespace gimmick_table {

// A run of kinds: first, first + step, ... up to last.
struct IdRun {
    GimmickId first;
    GimmickId last;
    GimmickId step = 1;
};

template <class F>
void forEachId(const std::vector<IdRun>& runs, F&& f) {
    for (const IdRun& run : runs) {
        for (GimmickId id = run.first; id <= run.last; id += run.step) f(id);
    }
}

// How the factory makes a kind: null for the plain gimmick, and the class's name.
struct Maker {
    MipoGimmick* (*make)();
    const char* className;

    template <class T>
    static constexpr Maker of(const char* className) {
        return {[]() -> MipoGimmick* { return new T(); }, className};
    }
};

struct Row {
    std::vector<IdRun> ids;
    Maker maker;
    GimmickInfo::Attributes attributes;
};

const std::vector<Row>& rows();
// The row of a kind, null for a kind the table does not list.
const Row* find(GimmickId id);

}  // namespace gimmick_table
