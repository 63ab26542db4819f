// The collection's page arithmetic and list orders, with pieces and rooms written as small tables.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "Data/Info/PlayerMipoData.h"
#include "Data/Mast/MipoMast.h"
#include "Feature/Collection/MipoListRules.h"

namespace {

struct Piece {
    int id, dispOrder, group, score;
    bool delivered;
};

struct Pieces {
    explicit Pieces(std::initializer_list<Piece> rows) {
        for (const Piece& p : rows) {
            auto mast = std::make_unique<MipoMast>();
            mast->mipoId = p.id;
            mast->dispOrder = p.dispOrder;
            mast->mipoGroupId = p.group;
            facts[p.id] = p;
            masts.push_back(std::move(mast));
        }
    }
    std::vector<MipoMast*> list() const {
        std::vector<MipoMast*> out;
        for (const auto& m : masts) out.push_back(m.get());
        return out;
    }
    std::vector<int> sorted(int kind) const {
        std::vector<MipoMast*> l = list();
        mplist::sortMipo(
            l, kind, [this](int id) { return facts.at(id).delivered; }, [this](int id) { return facts.at(id).score; });
        std::vector<int> ids;
        ids.reserve(l.size());
        for (const MipoMast* m : l) ids.push_back(m->mipoId);
        return ids;
    }
    std::map<int, Piece> facts;
    std::vector<std::unique_ptr<MipoMast>> masts;
};

TEST(MipoListRulesTest, SpreadsHoldEightPictures) {
    for (auto [entries, pages] : {std::pair{0, 0}, {-3, 0}, {1, 1}, {8, 1}, {9, 2}, {16, 2}, {17, 3}})
        EXPECT_EQ(mplist::pageCount(entries), pages) << entries;
}

TEST(MipoListRulesTest, TheKnobAndTheSliderAgreeOnPages) {
    EXPECT_FLOAT_EQ(mplist::knobPosition(3, 5), 298);
    EXPECT_FLOAT_EQ(mplist::knobPosition(5, 5), 596);
    EXPECT_FLOAT_EQ(mplist::knobPosition(1, 5), 0);
    EXPECT_FLOAT_EQ(mplist::knobPosition(1, 1), 0);
    EXPECT_FLOAT_EQ(mplist::knobPosition(4, 0), 0);
    struct Case {
        float fraction;
        int pages, page;
    } cases[] = {
        {0.3f, 5, 2}, {0.4f, 5, 3}, {0.0f, 5, 1},  {1.0f, 5, 5},  {0.0f, 1, 1},
        {0.9f, 1, 1}, {0.5f, 0, 0}, {0.49f, 2, 1}, {0.51f, 2, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(mplist::sliderPage(c.fraction, c.pages), c.page) << c.fraction;
    // Every page's own knob position selects that page.
    for (int pages = 2; pages <= 9; ++pages)
        for (int page = 1; page <= pages; ++page)
            EXPECT_EQ(mplist::sliderPage(mplist::knobPosition(page, pages) / mplist::SLIDER_LENGTH, pages), page);
}

TEST(MipoListRulesTest, PieceOrdersPutDeliveredPiecesFirst) {
    const Pieces pieces{
        {1, 30, 2, 100, true}, {2, 10, 1, 300, true}, {3, 20, 2, 300, true},
        {4, 5, 1, 900, false}, {5, 40, 1, 50, true},  {6, 1, 3, 10, false},
    };
    struct Case {
        int kind;
        std::vector<int> order;
    } cases[] = {
        {0, {2, 3, 1, 5, 6, 4}},
        // Equal scores fall back to display order; an undelivered piece never leads.
        {1, {2, 3, 1, 5, 4, 6}},
        // The score order turns round, its tie-break does not.
        {2, {5, 1, 2, 3, 6, 4}},
        {3, {2, 5, 3, 1, 4, 6}},
    };
    for (const Case& c : cases) EXPECT_EQ(pieces.sorted(c.kind), c.order) << "kind " << c.kind;
    const std::vector<int> asBuilt{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(pieces.sorted(4), asBuilt);
    EXPECT_EQ(pieces.sorted(-1), asBuilt);
}

TEST(MipoListRulesTest, RoomOrdersLeadWithTheDefaultRoomOrTheNewest) {
    const Pieces pieces{{1, 30, 1, 0, true}, {2, 10, 1, 0, false}, {3, 20, 1, 0, true}};
    std::vector<std::unique_ptr<MipoBackgroundData>> rooms;
    for (auto [id, got] : {std::pair<int, int64_t>{3, 500}, {2, 900}, {0, 100}, {1, 700}})
        rooms.push_back(std::make_unique<MipoBackgroundData>(id, false, got));
    auto sorted = [&](int kind) {
        std::vector<MipoBackgroundData*> list;
        list.reserve(rooms.size());
        for (const auto& r : rooms) list.push_back(r.get());
        mplist::sortBg(
            list, kind, [&](int id) { return pieces.facts.at(id).delivered; },
            [&](int id) -> const MipoMast& {
                for (const auto& m : pieces.masts)
                    if (m->mipoId == id) return *m;
                throw std::out_of_range("no master");
            });
        std::vector<int> ids;
        ids.reserve(list.size());
        for (const MipoBackgroundData* r : list) ids.push_back(r->getMipoId());
        return ids;
    };
    EXPECT_EQ(sorted(0), (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(sorted(1), (std::vector<int>{2, 1, 3, 0}));
    EXPECT_EQ(sorted(2), (std::vector<int>{3, 2, 0, 1}));
    // A room whose piece has no master is an error, not a silent place in the list.
    rooms.push_back(std::make_unique<MipoBackgroundData>(99, false, 0));
    EXPECT_THROW(sorted(0), std::out_of_range);
}

}  // namespace

namespace {

TEST(MipoListRulesTest, ASwipeTurnsOnePageOnlyPastItsThresholdAndInsideTheBook) {
    struct Case {
        float startX, nowX;
        int page, pages, turn;
    };
    const Case cases[] = {
        {400, 299, 0, 3, 1},   // 101 points to the left: the next spread
        {400, 300, 0, 3, 0},   // exactly 100 turns nothing
        {299, 400, 1, 3, -1},  // to the right: the previous spread
        {300, 400, 1, 3, 0},   //
        {400, 200, 2, 3, 0},   // the last spread has no next
        {200, 400, 0, 3, 0},   // the first has no previous
        {400, 100, 0, 0, 0},   // an empty book
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mplist::flipDirection(c.startX, c.nowX, c.page, c.pages), c.turn)
            << c.startX << " -> " << c.nowX << " on " << c.page << " of " << c.pages;
    }
}

TEST(MipoListRulesTest, AFlipShowsTheSpreadBeingLeftAndPagingDialogsPickTheirLabels) {
    // Forward from spread 0: the turn starts with currentPage already 1, the counter still says 1.
    EXPECT_EQ(mplist::pageShownDuringFlip(0, 1, 1), 1);
    // Back from spread 1 to 0: currentPage is 0, the counter still says 2.
    EXPECT_EQ(mplist::pageShownDuringFlip(0, 1, 0), 2);
    EXPECT_STREQ(mplist::pagingLabels(2).openStart, "forward_in");
    EXPECT_STREQ(mplist::pagingLabels(7).closeEnd, "closed");
}

}  // namespace
