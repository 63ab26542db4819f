// A dialog that pages through the collection's entries (a piece's detail, a room's detail, a piece's garden):
// it opens and closes by the labels of the way it was entered, and closes with the return or forward code to
// have its opener show the neighbour. Once open, a plain close shrinks away as usual.
#pragma once

#include <string>

#include "Feature/Collection/MipoListRules.h"
#include "UI/ResultCode.h"

template <class Base>
class PagingDialog : public Base {
public:
    static constexpr EResultCode RESULT_RETURN = EResultCode(103);
    static constexpr EResultCode RESULT_FORWARD = EResultCode(104);

    std::string getOpenStartLabelName() const override { return mplist::pagingLabels(openKind).openStart; }
    std::string getOpenEndLabelName() const override { return mplist::pagingLabels(openKind).openEnd; }
    std::string getCloseStartLabelName() const override { return mplist::pagingLabels(openKind).closeStart; }
    std::string getCloseEndLabelName() const override { return mplist::pagingLabels(openKind).closeEnd; }
    void opened() override {
        openKind = 0;
        Base::opened();
    }

protected:
    int openKind = 0;  // 0 plain, 1 entered from the previous entry, 2 from the next
};
