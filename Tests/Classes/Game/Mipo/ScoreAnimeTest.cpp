// The score pop-ups and a move's score animation on the real "ef_puzzle_num" project: sizes and layouts by
// count and digits, the push inwards at the board's edges, and the order in which a move's points, bonuses and
// total arrive, the total reaching the header as one "event_AddScore" only when the animation closes.
#include <gtest/gtest.h>

#include <vector>

#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Engine/Base/MissLog.h"
#include "Game/Mipo/Score/PuzzleScoreAnimeManager.h"
#include "Game/Mipo/Score/ScoreNumberSpriteCell.h"

namespace {

using Cell = ScoreNumberSpriteCell;

// Fixture for both single cells and the shared manager. The pop-ups hang below `board`, which
// SetUp hands to the manager as its layer, and each score event is kept in `sent` as a pair of
// score and effect, in order of arrival.
class ScoreAnimeTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        // A fatal failure here also keeps the test body from running, so no test plays a cell
        // without the project's data.
        ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData("ch/ef_puzzle_num.ssbp").empty());
        board = engine::Node::create();
        rootLayer_->addChild(board);
        PuzzleScoreAnimeManager::getInstance()->setPlayAnimeLayer(board);
        events.addAddScoreEventListener([this](int score, int effect) { sent.push_back({score, effect}); });
        // Entries logged during the setup are dropped, so the check in TearDown judges only what
        // the test itself caused.
        engine::MissLog::clear();
    }
    void TearDown() override {
        // The streamed message is evaluated only when the expectation fails, so `front()` is not
        // reached on an empty log.
        EXPECT_TRUE(engine::MissLog::all().empty()) << engine::MissLog::all().front().name;
        UiScreen::TearDown();
    }
    Cell* cellAt(float x) {
        Cell* cell = Cell::create();
        cell->setPositionX(x);
        board->addChild(cell);
        return cell;
    }
    // Gives the name of the cell that a part shows at this moment. A part that is missing or has
    // no cell (a negative index) gives an empty string, so the comparison fails instead of
    // indexing out of range.
    static std::string cellOf(UiAnime* player, const std::string& part) {
        auto* sprite = player->getPart(part);
        if (!sprite || sprite->getCell() < 0) return "";
        return player->getProject()->cells[sprite->getCell()].name;
    }
    PuzzleScoreAnimeManager* manager() { return PuzzleScoreAnimeManager::getInstance(); }

    engine::Node* board = nullptr;
    EventManager events;
    std::vector<std::pair<int, int>> sent;
};

TEST_F(ScoreAnimeTest, SizeClassesAndDigitCounts) {
    // The pairs sit on both sides of each step: 2 is still size 1 and 3 is size 2, 8 is size 3 and
    // 9 is size 4. From 20 on the size stays 7, as 400 shows.
    const std::pair<int, int> classes[] = {{0, 1},  {2, 1},  {3, 2},  {6, 2},  {7, 3},  {8, 3},  {9, 4},
                                           {11, 4}, {12, 5}, {14, 5}, {15, 6}, {19, 6}, {20, 7}, {400, 7}};
    for (auto [count, size] : classes) EXPECT_EQ(Cell::countToCellNo(count), size) << count;
    const std::pair<int, int> digits[] = {{-7, 0}, {0, 0}, {1, 1}, {9, 1}, {10, 2}, {99999, 5}, {1000000000, 10}};
    for (auto [value, count] : digits) EXPECT_EQ(Cell::digitCount(value), count) << value;
}

TEST_F(ScoreAnimeTest, PointsAreCappedAndDrawnDigitByDigit) {
    Cell* cell = cellAt(0);
    int ends = 0;
    // 123456 has six digits but plays the five-digit motion, with the 9s of 99999 in the first and
    // fifth place.
    cell->PlayScore(Cell::SCORE_NORMAL, 123456, [&](Cell*) { ++ends; });
    EXPECT_EQ(cell->getPlayer()->getMotionName(), "ef_num_5digit");
    EXPECT_EQ(cellOf(cell->getPlayer(), "ef_del_num_w_5digit_1"), "ef_del_num_w_9");
    EXPECT_EQ(cellOf(cell->getPlayer(), "ef_del_num_dummy_5digit_5"), "ef_del_num_1_9");
    frames(30);
    EXPECT_EQ(ends, 1);

    // A final total of many pieces takes their colour, comma and caption.
    cell->PlayScore(Cell::SCORE_ALL, 4321, 20, nullptr);
    EXPECT_EQ(cell->getPlayer()->getMotionName(), "ef_num_all_4digit");
    // Digit parts are numbered from the units, so part 4 of 4321 shows the thousands digit 4. The
    // 7 in the cell name is the size class of a count of 20.
    EXPECT_EQ(cellOf(cell->getPlayer(), "ef_del_num_dummy_4digit_4"), "ef_del_num_7_4");
    EXPECT_EQ(cellOf(cell->getPlayer(), "ef_del_num_dummy_comma"), "ef_del_num_7_comma");
    EXPECT_EQ(cellOf(cell->getPlayer(), "ef_del_txt_2"), "ef_del_txt_7");
}

TEST_F(ScoreAnimeTest, KindsWithoutALayoutAndEmptyValuesEndAtOnce) {
    Cell* cell = cellAt(0);
    for (int type : {1, 3, 5, 6, 7, 10}) {
        int ends = 0;
        cell->PlayScore(Cell::EScoreType(type), 50, [&](Cell*) { ++ends; });
        // No frame has run since the call, so the end callback must have come from inside
        // PlayScore.
        EXPECT_EQ(ends, 1) << type;
    }
    // A value of 0 or less has no digits and so no layout; it logs and goes on.
    for (int value : {0, -12}) {
        int ends = 0;
        cell->PlayScore(Cell::SCORE_ADD, value, [&](Cell*) { ++ends; });
        EXPECT_EQ(ends, 1) << value;
    }
    // The values without digits have logged misses; left in the log, they would fail the check in
    // TearDown.
    engine::MissLog::clear();
}

TEST_F(ScoreAnimeTest, NumbersAtTheOutermostColumnsArePushedInwards) {
    struct Case {
        float x;
        std::function<void(Cell*)> play;
        float expected;
    };
    // The push depends on kind, width and column: 1234 moves by 40 from 316 to 276 but stays put
    // at 237, a small total moves with four digits but not with three, and a combo bonus stays
    // even at -316.
    const Case cases[] = {
        {-316, [](Cell* c) { c->PlayScore(Cell::SCORE_ADD, 1234, 3, nullptr); }, -276},
        {316, [](Cell* c) { c->PlayScore(Cell::SCORE_ADD, 1234, 3, nullptr); }, 276},
        {237, [](Cell* c) { c->PlayScore(Cell::SCORE_ADD, 1234, 3, nullptr); }, 237},
        {316, [](Cell* c) { c->PlayScore(Cell::SCORE_ALL_SMALL, 123, nullptr); }, 316},
        {316, [](Cell* c) { c->PlayScore(Cell::SCORE_ALL_SMALL, 1234, nullptr); }, 276},
        {316, [](Cell* c) { c->PlayMipokoroBonus(5); }, 266},
        {-316, [](Cell* c) { c->PlayMipokoroBonus(12); }, -256},
        {-237, [](Cell* c) { c->PlayDrumBonus(100); }, -207},
        {-237, [](Cell* c) { c->PlayDrumBonus(150); }, -237},
        {-316, [](Cell* c) { c->PlayComboBonus(3); }, -316},
    };
    for (const Case& c : cases) {
        Cell* cell = cellAt(c.x);
        c.play(cell);
        EXPECT_FLOAT_EQ(cell->getPositionX(), c.expected) << c.x;
    }
    // A second push replaces the first instead of adding to it.
    Cell* twice = cellAt(-316);
    twice->PlayScore(Cell::SCORE_ADD, 1234, 3, nullptr);
    // Four digits push by 40 and five by 70. Measured from the original -316 this gives -246;
    // added to the first push it would give -206.
    twice->PlayScore(Cell::SCORE_ADD, 12345, 3, nullptr);
    EXPECT_FLOAT_EQ(twice->getPositionX(), -316 + 70);
}

TEST_F(ScoreAnimeTest, AMoveReachesTheHeaderOnlyWhenItsTotalCloses) {
    // Starting comes first, because the later calls feed the manager's current animation.
    manager()->startScoreAnime({0, 100});
    manager()->playNormalScore(120, {-60, 0}, 0);
    manager()->playNormalScore(80, {60, 0}, 2);
    frames(5);
    EXPECT_TRUE(sent.empty());
    frames(60);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(200, 0));
    frames(120);
    // The animation removed itself; later feeding goes nowhere.
    EXPECT_EQ(manager()->getCurrent(), nullptr);
    manager()->playNormalScore(50, {0, 0}, 0);
    frames(60);
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(ScoreAnimeTest, BonusesFlyInOrderAndTheDrumMultipliesWhatCameBefore) {
    // Three pieces of 111 with a piece bonus of 90, a drum of 50 % and a combo of 7: (333 + 90) x 1.5 + 7.
    manager()->startScoreAnime({0, 100});
    for (int k = 0; k < 3; ++k) manager()->playNormalScore(111, {float(k * 40), 0}, k);
    manager()->playMipokoroBonus(3, 90, {0, 0});
    manager()->playDrumBonus(50, {0, 0});
    manager()->playComboBonus(2, 7, {0, 160});
    frames(400);
    ASSERT_EQ(sent.size(), 1u);
    // 423 x 1.5 is 634.5, cut to 634 before the combo's 7 is added, so 641 is sent. The combo
    // itself is not multiplied.
    EXPECT_EQ(sent[0].first, int((333 + 90) * 1.5) + 7);
}

TEST_F(ScoreAnimeTest, ADrumOnAMoveWithoutPieceBonusMultipliesItsPoints) {
    manager()->startScoreAnime({0, 100});
    manager()->playNormalScore(111, {0, 0}, 0);
    manager()->playNormalScore(222, {0, 40}, 0);
    manager()->playDrumBonus(50, {0, 0});
    frames(400);
    ASSERT_EQ(sent.size(), 1u);
    // 111 + 222 is 333, and 333 x 1.5 is 499.5, cut to 499.
    EXPECT_EQ(sent[0].first, 499);
}

TEST_F(ScoreAnimeTest, LateArrivalsAddButTriggerNothing) {
    // Two pieces expected, three arrive: the third still counts into the total that is sent.
    manager()->startScoreAnime({0, 100});
    // The bonus arrives before the pieces it counts, and the total is still 3 x 100 + 10.
    manager()->playMipokoroBonus(2, 10, {0, 0});
    manager()->playNormalScore(100, {0, 0}, 0);
    manager()->playNormalScore(100, {40, 0}, 0);
    manager()->playNormalScore(100, {80, 0}, 0);
    frames(400);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, 310);
}

TEST_F(ScoreAnimeTest, SingleBonusesReachTheHeaderAtOnce) {
    manager()->playResidualTapBonus(1500);
    // Checked before any frame runs and without startScoreAnime: this bonus sends its event inside
    // the call, and its pop-up then only plays out and removes itself.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], std::make_pair(1500, 0));
    engine::Node* layer = manager()->getPlayAnimeLayer();
    ASSERT_EQ(layer->getChildren().size(), 1u);
    EXPECT_EQ(layer->getChildren()[0]->getPosition(), engine::Vec2(0, 600));
    frames(120);
    EXPECT_TRUE(layer->getChildren().empty());
}

}  // namespace
