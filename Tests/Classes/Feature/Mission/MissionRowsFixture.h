// Mission rows for the list tests, built from a table of plain values. The area-event and all-area lists have
// row classes that differ only in the name of their id, so the fixture takes that id's setter and getter.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

namespace missionfixture {

struct Mission {
    int id, current, count, commodity, amount, received;
};

template <class Row, void (Row::*setId)(int), int (Row::*getId)()>
class MissionRowsFixture {
public:
    explicit MissionRowsFixture(std::initializer_list<Mission> missions) {
        for (const Mission& m : missions) {
            auto row = std::make_unique<Row>();
            ((*row).*setId)(m.id);
            row->setCurrentCount(m.current);
            row->setCount(m.count);
            row->setRewardCommodityId(m.commodity);
            row->setRewardAmount(m.amount);
            row->setReceivedReward(m.received);
            list.push_back(row.get());
            owned.push_back(std::move(row));
        }
    }
    std::vector<int> ids() const {
        std::vector<int> out;
        for (Row* row : list) out.push_back((row->*getId)());
        return out;
    }
    std::vector<Row*> list;

private:
    std::vector<std::unique_ptr<Row>> owned;
};

}  // namespace missionfixture
