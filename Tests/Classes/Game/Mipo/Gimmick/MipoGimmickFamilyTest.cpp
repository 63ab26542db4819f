// The gimmick families on small boards and real taps: the factory makes every id of the attribute table as its
// family and every motion it names is in its project; each family's rule (what hits it, what a hit does, what
// it leaves behind) is played through the board's own deletion chain.
#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

#include "Classes/Game/Mipo/BoardPicture.h"
#include "Core/Printed.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GameLogData.h"
#include "Data/Info/GimmickInfo.h"
#include "Data/Mast/StageSetWallMast.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/MissLog.h"
#include "Game/Mipo/Gimmick/MipoGimmickFamilies.h"
#include "Game/Mipo/Gimmick/MipoGimmickMachines.h"

namespace {

using boardtest::BoardScreen;
using boardtest::Stage;

// The occupants of the table that are pieces, the boss or nothing, and the ids that only name a family.
bool isGimmickOfItsOwn(GimmickId id) {
    if (id == 0 || id == 1 || id == 11 || id == 21 || id == 101 || id == 99999) return false;
    // tableGimmicks stops at 3000, so for that caller this range never decides anything; it keeps
    // the answer right for larger ids.
    if (id >= 10001 && id <= 40003) return false;
    return true;
}

// Probes each id up to 3000 instead of keeping a list, so a new row below that bound joins the
// tests by itself, while one above it would not.
std::vector<GimmickId> tableGimmicks() {
    std::vector<GimmickId> ids;
    for (GimmickId id = 0; id <= 3000; ++id)
        if (GimmickInfo::findAttributes(id) && isGimmickOfItsOwn(id)) ids.push_back(id);
    return ids;
}

// Joins the logged misses into one line for failure messages. gtest evaluates the streamed part
// when an expectation fails, so passing checks don't pay for it.
std::string misses() {
    std::string out;
    for (const auto& m : engine::MissLog::all()) out += m.kind + " " + m.name + " in " + m.where + "; ";
    return out;
}

// A pair of piece 1 at the top whose deletion touches (1,0), (1,1) and (1,2); nothing else groups.
const char* const PAIR = R"(
    1 1 2 3 4
    %s 5 6
    3 4 5 6 2
    4 5 6 2 3
    5 6 2 3 4
)";

// Loads the gimmick projects and turns the board's mission and move events into strings, so a test
// can check the number and the order of the reports in one list.
class GimmickBoardTest : public BoardScreen {
protected:
    void SetUp() override {
        BoardScreen::SetUp();
        // What a stage that uses every gimmick loads.
        std::set<GimmickId> files;
        // The dependents of different kinds overlap, and the set makes sure that a project they
        // share is loaded once.
        for (GimmickId id : tableGimmicks())
            for (GimmickId dependent : GimmickInfo::getInstance()->getGimmickDependent(id)) files.insert(dependent);
        // The id is padded to five digits, so 401 loads gi/gi_00401.ssbp. An empty result from
        // addData counts as a failed load and is reported with its id.
        for (GimmickId id : files)
            EXPECT_FALSE(engine::AnimeDataStore::getInstance().addData(printed("gi/gi_%05d.ssbp", id)).empty()) << id;
        // Only the gimmick id is kept, so reports of the same kind from different cells read alike
        // and are told apart by count alone.
        listeners.addDeleteMissionEventListener(
            [this](int g, int, int, engine::Vec2) { events.push_back("mission " + std::to_string(g)); });
        listeners.addAddMovesEventListener([this](int moves, int effect) {
            events.push_back("moves " + std::to_string(moves) + " " + std::to_string(effect));
        });
        // Comes last so that misses logged while loading don't count against the test, since most
        // tests end by expecting an empty log.
        engine::MissLog::clear();
    }

    // The pair board with three tokens in the row below it, at (1,0), (1,1), (1,2).
    MipoMatrix* pairBoard(const std::string& row) {
        // PAIR has a single %s, which the three tokens replace. A test passes "-" for a cell it
        // fills itself through addGimmick, when it needs to choose the piece kind or the content.
        char text[512];
        std::snprintf(text, sizeof text, PAIR, row.c_str());
        Stage stage;
        stage.boardId = 1;
        return build(stage, text);
    }
    // Gives null when the cell has no inner gimmick, and a piece doesn't count as one. Jellies and
    // doughnuts sit in the outer slot and are not found here.
    MipoGimmick* inner(int i, int j) { return board->findMatrix(i, j)->getInnerGimmick(); }
    // Taps the pair and waits for the board to take taps again.
    void tapPair() {
        // The tap needs a group at (0,0), so a test that taps again first places a new pair. The
        // ASSERT leaves just this helper, so after a time-out the caller goes on to its own
        // checks.
        tapCell(0, 0);
        ASSERT_TRUE(settle());
    }

    EventManager listeners;
    // Entries stand in order of arrival, such as "mission 401" or "moves 7 2", where the second
    // number of a move entry is the effect.
    std::vector<std::string> events;
};

// No picture is placed, so the cell is free. Each kind is added to the same cell, checked, and
// taken off again before the next one arrives.
TEST_F(GimmickBoardTest, TheFactoryMakesEveryTableIdAsItsFamilyAndEveryMotionItNamesIsInItsProject) {
    loadStage(Stage{});
    makeBoard();
    MipoCell* cell = board->findMatrix(4, 4);
    // The kinds the board plays on any gimmick: idle, wait, appear, delete, glow, dark, growth.
    const MipoBase::EAnimeType common[] = {MipoBase::ANIME_STOP,     MipoBase::ANIME_WAIT, MipoBase::ANIME_APPEAR,
                                           MipoBase::ANIME_DELETE,   MipoBase::ANIME_TAP,  MipoBase::ANIME_DARK,
                                           MipoBase::ANIME_STOP_GLOW};
    int made = 0;
    for (GimmickId id : tableGimmicks()) {
        if (id == 151 || id == 152) continue;  // walls stand on edges, below
        const bool eclair = GimmickInfo::getInstance()->isCreamEclairGimmick(id);
        // For a box the last argument is its content, and 900 asks for a random balloon. An eclair
        // gets 0, as in the tests that pop one up.
        MipoGimmick* g = board->addGimmick(cell, id, 2, eclair ? 0 : 900);
        ASSERT_NE(g, nullptr) << id;
        ++made;
        const std::string family = MipoGimmick::factoryClassName(id);
        // A plain gimmick is compared by exact type, because a derived class must not pass for it.
        // For a family the type name is mangled, so the class name is looked for inside it.
        if (family == "MipoGimmick") {
            EXPECT_TRUE(typeid(*g) == typeid(MipoGimmick)) << id;
        } else {
            EXPECT_NE(std::string(typeid(*g).name()).find(family), std::string::npos)
                << id << " is " << typeid(*g).name();
        }
        std::vector<MipoBase::EAnimeType> kinds(std::begin(common), std::end(common));
        if (g->isTurnGimmick()) kinds.insert(kinds.end(), {MipoBase::ANIME_TURN_1, MipoBase::ANIME_TURN_2});
        // Asks the gimmick and not the loop's id, because a placeholder such as 220 comes out as
        // 221.
        if (g->getGimmickId() == 221) kinds.push_back(MipoBase::ANIME_COUNT_DOWN);
        for (MipoBase::EAnimeType kind : kinds) {
            // Cleared before each motion, so that a miss is blamed on the right id and kind.
            engine::MissLog::clear();
            g->playMipoAnime(kind, 1, 0, -1);
            const std::string& name = g->getAnimeName();
            // An empty name means the gimmick shows nothing for this kind. That is allowed as long
            // as no miss was logged.
            if (!name.empty()) {
                EXPECT_TRUE(g->getMainPlayer()->hasMotion(name))
                    << id << " kind " << kind << " names " << name << " missing from "
                    << g->getMainPlayer()->getDataKey();
            }
            EXPECT_EQ(engine::MissLog::count(), 0u) << id << " kind " << kind << ": " << misses();
        }
        g->removeFromCell();
    }
    // Keeps the test from passing on a loop that ran over few ids or none.
    EXPECT_GE(made, 120);
    // Placeholders leave the table's first ids of their families.
    for (int k = 0; k < 20; ++k) {
        // The placeholder draws its kind at random, so one draw could land in range by luck;
        // twenty make a wrong range likely to show.
        MipoGimmick* balloon = MipoGimmick::createWithGimmickId(900);
        EXPECT_GE(balloon->getGimmickId(), 901);
        EXPECT_LE(balloon->getGimmickId(), 905);
        // Accepts six ids: 1711, 1721, 1731, 1741, 1751 and 1761.
        const GimmickId arrow = MipoGimmick::createWithGimmickId(1791)->getGimmickId();
        EXPECT_TRUE(arrow >= 1711 && arrow <= 1761 && arrow % 10 == 1) << arrow;
        // Two draws happen here: the box picks its number from 1 to 9, and its content 900 becomes
        // a balloon from 901 to 905. The kind is 221 whatever the number is.
        auto* box = static_cast<MipoGimmickBox*>(MipoGimmick::createWithVariables(220, 0, 900));
        EXPECT_EQ(box->getGimmickId(), 221);
        EXPECT_TRUE(box->getCount() >= 1 && box->getCount() <= 9);
        EXPECT_TRUE(box->getValue() >= 901 && box->getValue() <= 905);
    }
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

// The first two taps take 403 to 402 and then to 401, and the third removes the chocolate. The
// mission is reported once, at the end and as 401, not once for each layer.
TEST_F(GimmickBoardTest, AChocolateLosesALayerAtEveryDeletionNextToItAndTheLastGoesWithItsMission) {
    pairBoard("g403 2 3");
    MipoGimmick* choc = inner(1, 0);
    for (GimmickId expected : {402, 401}) {
        tapPair();
        // Losing a layer changes the id of the same object, so pointers to it stay good until the
        // last layer goes.
        ASSERT_EQ(inner(1, 0), choc);
        EXPECT_EQ(choc->getGimmickId(), expected);
        // The first pair is gone after the tap, so a new one is put in its place. The groups have
        // to be recomputed, or the next tap would work with those of the old pieces.
        place("1 1 . . .");
        board->refreshGroup();
    }
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 401"), 0);
    tapPair();
    EXPECT_NE(inner(1, 0), choc);
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 401"), 1);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

// Calls deleteGimmick directly, without a tapped group, so no refill follows and the cell stays
// empty. The report says 401 although the chocolate stood at 403, which keeps a layered one
// counting toward the same mission.
TEST_F(GimmickBoardTest, WithTheDeleteAllFlagALayeredChocolateGoesAtOnceAndCountsAsItsFirstLevel) {
    pairBoard("g403 2 3");
    MipoGimmick* choc = inner(1, 0);
    choc->setIsDeleteAllDecoFlg(true);
    int done = 0;
    choc->deleteGimmick([&] { ++done; }, 0);
    frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(inner(1, 0), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"mission 401"});
}

// 907 is worth seven moves and 911 none, though both report their deletion. The tap hits both, so
// the counts show that the moves come from the right balloon.
TEST_F(GimmickBoardTest, APoppedMoveUpBalloonFliesToTheCounterBeforeItsMovesAreAdded) {
    pairBoard("g907 g911 3");
    tapPair();
    EXPECT_EQ(std::count(events.begin(), events.end(), "moves 7 2"), 1);
    // The moves come before the balloon's deletion report: the flight ends, then the completion runs.
    auto moves = std::find(events.begin(), events.end(), "moves 7 2");
    auto report = std::find(events.begin(), events.end(), "mission 907");
    // Without this check a missing report would leave the iterator at the end, and the comparison
    // below would pass for the wrong reason.
    ASSERT_NE(report, events.end());
    // Both iterators point into the same vector, so the smaller one arrived first.
    EXPECT_LT(moves, report);
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 911"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "moves 1 2"), 0);
}

// Three of the fifteen hits are dealt first to check the picture, and deleteGimmick then removes
// the cookie with twelve still to go.
TEST_F(GimmickBoardTest, ACookieBreaksAPieceAHitShowsWhatIsLeftAndGoesWholeAtTheFifteenth) {
    Stage stage;
    stage.boardId = 1;
    // The cookie covers four cells: its own at (1,0) and the dotted (2,0), (2,1) and (3,1).
    build(stage, R"(
        1 1 2 3 4
        g1101 5 6 2 3
        . . 5 6 2
        4 . 6 2 3
        5 6 2 3 4
    )");
    auto* cookie = dynamic_cast<MipoGimmickCookie*>(inner(1, 0));
    ASSERT_NE(cookie, nullptr);
    cookie->playDamage(3, 0);
    EXPECT_EQ(cookie->getDeleteCount(), 12);
    frames(200);
    UiAnime* player = cookie->getMainPlayer();
    ASSERT_EQ(player->getPackName(), "gi_01101_wait");
    // Three hits have broken off the pieces up to 03, and piece 04 is the first one still showing.
    EXPECT_FALSE(player->getPart("gi_01101_cookie_01_stop_1")->isVisible());
    EXPECT_FALSE(player->getPart("gi_01101_cookie_03_stop_1")->isVisible());
    EXPECT_TRUE(player->getPart("gi_01101_cookie_04_stop_1")->isVisible());
    // The part keeps the name cookie_num_15 while the picture cell it shows is exchanged, so the
    // count left, 15 - 3 = 12, is read from the cell's name and not from the part's.
    const auto* number = player->getPart("cookie_num_15");
    EXPECT_EQ(cookie->getMainPlayer()->getProject()->cells[number->getCell()].name, "cookie_num_12");
    // Copied before the deletion, because the cookie can't be asked for its cells once it has
    // gone.
    const std::vector<MipoCell*> cells = cookie->getMipoCellList();
    ASSERT_EQ(cells.size(), 4u);
    int done = 0;
    cookie->deleteGimmick([&] { ++done; }, 0);
    cookie->playDamage(1, 0);  // a hit after the last one starts does nothing
    frames(400);
    EXPECT_EQ(done, 1);
    for (MipoCell* c : cells) EXPECT_EQ(c->getInnerGimmick(), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"mission 1101"});
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

// What matters is the cell an arrow points at, not being next to the pair: all three arrows touch
// or adjoin the pair's row, yet one breaks.
TEST_F(GimmickBoardTest, AnArrowChocolateBreaksOnlyFromTheSideItPointsAt) {
    // (1,0)'s back is off the board, its rightBack is (0,0): the pair's first cell.
    pairBoard("g1611 g1621 g1661");
    tapPair();
    // 1611 points back (off the board), 1661 at (1,0)'s leftBack... the pair sits at its back and rightBack.
    EXPECT_EQ(inner(1, 0) ? inner(1, 0)->getGimmickId() : 0, 1611);
    EXPECT_EQ(inner(1, 1), nullptr) << "1621 at (1,1) points at (0,1), a cell of the pair";
    EXPECT_EQ(inner(1, 2) ? inner(1, 2)->getGimmickId() : 0, 1661) << "1661 at (1,2) points at (1,1), no piece";
    // The arrow that broke is 1621, but it reports as 1611, the id its directions share for the
    // mission. The 1611 at (1,0) is still standing.
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 1611"), 1);
}

// Both portraits touch the pair of piece 1. The one asking for piece 1 breaks, and the one asking
// for piece 4 stays as the same object.
TEST_F(GimmickBoardTest, AChocolatePortraitBreaksOnlyForItsOwnKind) {
    pairBoard("- - 3");
    MipoGimmick* same = board->addGimmick(board->findMatrix(1, 0), 601, 1, 0);
    MipoGimmick* other = board->addGimmick(board->findMatrix(1, 1), 601, 4, 0);
    same->playMipoStop();
    other->playMipoStop();
    EXPECT_TRUE(same->isTurnGimmick());
    board->refreshGroup();
    tapPair();
    EXPECT_NE(inner(1, 0), same);
    EXPECT_EQ(inner(1, 1), other);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

// Two hits fill the maker from 2201 to 2203, and the third makes it throw and fall back to 2201,
// ready for another round.
TEST_F(GimmickBoardTest, AFullMacaronMakerThrowsFiveMacaronsOnOrdinaryCellsAndStartsAgain) {
    pairBoard("g2201 2 3");
    for (GimmickId expected : {2202, 2203}) {
        tapPair();
        EXPECT_EQ(inner(1, 0)->getGimmickId(), expected);
        place("1 1 . . .");
        board->refreshGroup();
    }
    tapPair();
    auto* maker = dynamic_cast<MipoGimmickMacaronMaker*>(inner(1, 0));
    ASSERT_NE(maker, nullptr);
    EXPECT_EQ(maker->getGimmickId(), 2201);
    EXPECT_FALSE(maker->getIsReadyToPop());
    // The picture starts without any macaron, so each 201 found on the board was thrown by the
    // maker and survived the refill.
    int macarons = 0;
    for (MipoCell* c : board->getCellList())
        if (c->getInnerGimmick() && c->getInnerGimmick()->getGimmickId() == 201) ++macarons;
    EXPECT_EQ(macarons, 5);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(GimmickBoardTest, AMakerWithNoCellToAimAtStillPopsAndTheMoveEnds) {
    pairBoard("g2203 2 3");
    // Every other cell holds a gimmick, so no cell qualifies.
    for (MipoCell* c : board->getCellList())
        if (!c->getInnerGimmick() && c->getIndex().i > 1) {
            c->getMipo()->removeFromCell();
            board->addGimmick(c, 231);
        }
    board->refreshGroup();
    // If the maker waited for a target, the board would not take taps again and settle would time
    // out inside tapPair.
    tapPair();
    EXPECT_EQ(inner(1, 0)->getGimmickId(), 2201);
}

TEST_F(GimmickBoardTest, ABoxCountsDownEveryMoveAndIsSpentWhenItsNumberRunsOut) {
    pairBoard("- 5 3");
    // The last digit of the id is the box's number, so 222 starts at 2, and the content 1001 is
    // handed over separately.
    auto* box = dynamic_cast<MipoGimmickBox*>(board->addGimmick(board->findMatrix(2, 4), 222, 1, 1001));
    ASSERT_NE(box, nullptr);
    box->playMipoStop();
    EXPECT_EQ(box->getCount(), 2);
    int done = 0;
    box->playCountDown([&] { ++done; });
    frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(box->getCount(), 1);
    EXPECT_EQ(box->getGimmickId(), 221);
    box->playCountDown([&] { ++done; });
    frames(90);
    EXPECT_EQ(done, 2);
    // At zero the box does not leave: the same object stays in its cell as kind 231, which the
    // pointer check below confirms.
    EXPECT_EQ(box->getGimmickId(), 231);
    EXPECT_EQ(board->findMatrix(2, 4)->getInnerGimmick(), box);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

// Each kind whose row names a reaction at the end of a move reacts once when a move ends: a box counts down, a
// changed kind grows back, a changing portrait shows another kind, a spinning arrow turns one side and a
// protruding wall switches; a kind whose row names none stays as it is.
TEST_F(GimmickBoardTest, EachKindWhoseRowNamesAMoveEndReactionReactsOnceWhenAMoveEnds) {
    pairBoard("2 3 4");
    auto* box = dynamic_cast<MipoGimmickBox*>(board->addGimmick(board->findMatrix(2, 4), 223, 1, 1001));
    ASSERT_NE(box, nullptr);
    MipoGimmick* grown = board->addGimmick(board->findMatrix(3, 4), 1301, 0, 0);
    MipoGimmick* portrait = board->addGimmick(board->findMatrix(4, 4), 611, 1, 0);
    MipoGimmick* arrow = board->addGimmick(board->findMatrix(4, 2), 1711, 0, 0);
    MipoGimmick* levelled = board->addGimmick(board->findMatrix(3, 2), 1302, 0, 0);
    // The cast gives the braced list a single element type, since box has a pointer type of its
    // own and the loop could not deduce one otherwise.
    for (MipoGimmick* g : {static_cast<MipoGimmick*>(box), grown, portrait, arrow, levelled}) g->playMipoStop();
    // The edge between (2,2) and (3,2) is the left front of (2,2), which is why the wall is looked
    // up there. It starts raised.
    wall(2, 2, 3, 2, 152);
    auto* low = dynamic_cast<MipoGimmickWallProtrude*>(board->findMatrix(2, 2)->getWall(MipoCell::LEFT_FRONT));
    ASSERT_NE(low, nullptr);
    ASSERT_TRUE(low->isValidWall());
    board->refreshGroup();
    const int count = box->getCount();

    // The pair's deletion touches row 1 alone and the gimmicks stand in rows 2 to 4, so whatever
    // changes in them comes from the end of the move and not from a hit.
    tapPair();
    EXPECT_EQ(box->getCount(), count - 1);
    EXPECT_EQ(grown->getGimmickId(), 1302);
    // The next kind depends on the stage's lot, so the check asks for a change and not for a
    // particular piece.
    EXPECT_NE(portrait->getMipoId(), 1);
    EXPECT_EQ(arrow->getGimmickId(), 1721);
    EXPECT_FALSE(low->isValidWall());
    // 1302 is the counter-check: it has the id that 1301 grows into, but no move-end reaction of
    // its own, so it must not go on to 1303.
    EXPECT_EQ(levelled->getGimmickId(), 1302);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

// The opened box is still a MipoGimmickBox whose id is now 907. Code that picks behaviour by class
// alone would miss the balloon's seven moves, so the second half deletes it again and looks for
// them.
TEST_F(GimmickBoardTest, AnOpenedBoxBecomesItsContentAndKeepsItsClass) {
    pairBoard("- 2 3");
    auto* box = dynamic_cast<MipoGimmickBox*>(board->addGimmick(board->findMatrix(1, 0), 224, 1, 907));
    box->playMipoStop();
    board->refreshGroup();
    tapPair();
    ASSERT_EQ(inner(1, 0), box);
    EXPECT_EQ(box->getGimmickId(), 907);
    // The box that became a balloon flies and adds its moves itself.
    int done = 0;
    box->deleteGimmick([&] { ++done; }, 0);
    frames(90);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "moves 7 2"), 1);
}

// The content 20000 is a piece, not a gimmick, so it must move to the cell's piece slot and leave
// the inner slot empty. An opened box with a balloon stays in the inner slot instead.
TEST_F(GimmickBoardTest, ARainbowInABoxIsPutOnTheBoardAsAPiece) {
    pairBoard("- 2 3");
    board->addGimmick(board->findMatrix(1, 0), 223, 4, 20000)->playMipoStop();
    board->refreshGroup();
    tapPair();
    Mipo* piece = board->findMatrix(1, 0)->getMipo();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->getGimmickId(), 20000);
    EXPECT_EQ(inner(1, 0), nullptr);
}

// A jelly lies in the outer slot and shares its cell with a piece. The first hit turns 302 into
// 301, and then the material at (1,0) is deleted to spread new jellies.
TEST_F(GimmickBoardTest, JelliesLoseALayerAHitAndTheMaterialSpreadsFreshOnes) {
    pairBoard("g311 2 3");
    MipoCell* jellied = board->findMatrix(0, 1);
    MipoGimmick* jelly = board->addGimmick(jellied, 302, 0, 0);
    jelly->playMipoStop();
    int done = 0;
    jelly->deleteGimmick([&] { ++done; }, 0);
    frames(40);
    EXPECT_EQ(jellied->getOuterGimmick(), jelly);
    EXPECT_EQ(jelly->getGimmickId(), 301);
    inner(1, 0)->deleteGimmick([&] { ++done; }, 0);
    frames(200);
    EXPECT_EQ(done, 2);
    // Every neighbour of (1,0) and the cell itself, but (0,1) which already had a jelly... which is no neighbour.
    MipoCell* own = board->findMatrix(1, 0);
    ASSERT_NE(own->getOuterGimmick(), nullptr);
    EXPECT_EQ(own->getOuterGimmick()->getGimmickId(), 301);
    int spread = 0;
    for (MipoCell* c : own->getNeighborCellList(nullptr, false))
        if (c->getOuterGimmick() && c->getOuterGimmick()->getGimmickId() == 301) ++spread;
    // Compared with the size of the neighbour list, so the check holds however many neighbours a
    // cell at the board's edge has.
    EXPECT_EQ(spread, int(own->getNeighborCellList(nullptr, false).size()));
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 311"), 1);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

// Without the flag a hit takes one layer, as 302 becomes 301 in the test above. With it 305 leaves
// the outer slot in a single deletion.
TEST_F(GimmickBoardTest, WithTheDeleteAllFlagALayeredJellyGoesAtOnce) {
    pairBoard("1 4 3");
    MipoCell* cell = board->findMatrix(1, 1);
    MipoGimmick* jelly = board->addGimmick(cell, 305, 0, 0);
    jelly->playMipoStop();
    jelly->setIsDeleteAllDecoFlg(true);
    int done = 0;
    jelly->deleteGimmick([&] { ++done; }, 0);
    frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cell->getOuterGimmick(), nullptr);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

// The jelly portrait lets go only over a normal piece of its own kind, and shows the match while it waits.
TEST_F(GimmickBoardTest, AJellyPortraitMatchesOnlyItsOwnKind) {
    pairBoard("1 4 3");
    // Both portraits ask for piece 1, but the cells hold pieces 1 and 4, so the first matches and
    // the second doesn't.
    MipoGimmick* own = board->addGimmick(board->findMatrix(1, 0), 1201, 1, 0);
    MipoGimmick* other = board->addGimmick(board->findMatrix(1, 1), 1201, 1, 0);
    own->playMipoStop();
    other->playMipoStop();
    // Passing no cell has to give the same answer as passing the cell the portrait is on.
    EXPECT_TRUE(own->isDeletable(nullptr));
    EXPECT_TRUE(own->isDeletable(board->findMatrix(1, 0)));
    EXPECT_FALSE(other->isDeletable(nullptr));
    EXPECT_FALSE(other->isDeletable(board->findMatrix(1, 1)));
    EXPECT_EQ(own->getAnimeName(), "gi_01201_wait/wait_match");
    EXPECT_EQ(other->getAnimeName(), "gi_01201_wait/wait");
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(GimmickBoardTest, AProtrudingWallThatStartsDownShowsItsLoweringOnceAndThenStaysDown) {
    Stage stage;
    stage.boardId = 1;
    build(stage, "");
    StageSetWallMast row;
    row.gimmickId = 152;
    row.initialLeftIndex1 = 2;
    row.initialRightIndex1 = 2;
    row.initialLeftIndex2 = 3;
    row.initialRightIndex2 = 2;
    row.phase = 1;
    // Starts the wall lowered. The fixture's wall helper does not set this field, which is why the
    // row is filled in by hand here.
    row.setType = 1;
    board->stageSetWall({&row});
    MipoCell* c = board->findMatrix(2, 2);
    auto* low = dynamic_cast<MipoGimmickWallProtrude*>(c->getWall(MipoCell::LEFT_FRONT));
    ASSERT_NE(low, nullptr);
    EXPECT_FALSE(low->isValidWall());
    // A lowered wall still stands on the edge but no longer separates, so the two cells can group
    // across it.
    EXPECT_TRUE(c->isNeighboring(board->findMatrix(3, 2)));
    EXPECT_EQ(low->getAnimeName(), "gi_00152_part_l_center_down/part_l_center_down");
    frames(60);
    EXPECT_EQ(low->getAnimeName(), "gi_00152_stay_l_center_wait/stay_l_center_wait");
    // The lowering is shown once; later idles while it is down go straight to the lowered idle.
    low->playMipoStop();
    EXPECT_EQ(low->getAnimeName(), "gi_00152_stay_l_center_wait/stay_l_center_wait");
    // A rise plays its pop and then the raised idle.
    EXPECT_EQ(low->changeWallType(nullptr), 0);
    EXPECT_EQ(low->getAnimeName(), "gi_00152_part_l_center_pop/part_l_center_pop");
    frames(60);
    EXPECT_EQ(low->getAnimeName(), "gi_00152_part_l_center_wait/part_l_center_wait");
    EXPECT_FALSE(c->isNeighboring(board->findMatrix(3, 2)));
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(GimmickBoardTest, AWallSeparatesItsCellsAndAProtrudingOneOnlyWhileItIsUp) {
    Stage stage;
    stage.boardId = 1;
    build(stage, R"(
        1 2 3 4 5
        2 3 4 5 1
        3 4 5 1 2
        4 5 1 2 3
        5 1 2 3 4
    )");
    wall(1, 1, 1, 2, 151);
    wall(2, 2, 3, 2, 152);
    MipoCell* a = board->findMatrix(1, 1);
    MipoCell* b = board->findMatrix(1, 2);
    auto* fixed = dynamic_cast<MipoGimmickWall*>(a->getWall(MipoCell::RIGHT_FRONT));
    ASSERT_NE(fixed, nullptr);
    EXPECT_FALSE(a->isNeighboring(b));
    EXPECT_EQ(fixed->getWallMotionName(), "part_r_center");
    EXPECT_EQ(fixed->getAnimeName(), "gi_00151_wait/part_r_center_wait");
    int done = 0;
    // A fixed wall has nothing to change: it returns 0 and calls the completion before returning,
    // so a caller waiting for all walls is not held up.
    EXPECT_EQ(fixed->changeWallType([&] { ++done; }), 0);
    EXPECT_EQ(done, 1);

    MipoCell* c = board->findMatrix(2, 2);
    MipoCell* d = board->findMatrix(3, 2);
    auto* low = dynamic_cast<MipoGimmickWallProtrude*>(c->getWall(MipoCell::LEFT_FRONT));
    ASSERT_NE(low, nullptr);
    EXPECT_FALSE(c->isNeighboring(d));
    // The result is the new state, 1 for lowered and 0 for raised. The cells are neighbours as
    // soon as the call returns, while the completion waits for the motion, so groups may be
    // recomputed before the wall has finished moving.
    EXPECT_EQ(low->changeWallType([&] { ++done; }), 1);
    EXPECT_TRUE(c->isNeighboring(d));
    // With false as the second argument the lowered wall is still found, so having a wall and
    // being separated by one are two different questions.
    EXPECT_TRUE(c->hasWall(MipoCell::LEFT_FRONT, false));
    frames(60);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(low->getAnimeName(), "gi_00152_stay_l_center_wait/stay_l_center_wait");
    EXPECT_EQ(low->changeWallType(nullptr), 0);
    EXPECT_FALSE(c->isNeighboring(d));
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(GimmickBoardTest, WallEndsFollowTheWallsTheyMeet) {
    Stage stage;
    stage.boardId = 1;
    build(stage, "");
    // A wall at the top cell ends on the board's edge behind it.
    wall(0, 0, 1, 0, 151);
    auto* edge = dynamic_cast<MipoGimmickWall*>(board->findMatrix(0, 0)->getWall(MipoCell::LEFT_FRONT));
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->getWallMotionName(), "part_l_back");
    // Two walls meeting at (2,2)'s left corner: the left front one ends on the left back one.
    wall(2, 2, 3, 2, 151);
    auto* lf = dynamic_cast<MipoGimmickWall*>(board->findMatrix(2, 2)->getWall(MipoCell::LEFT_FRONT));
    EXPECT_EQ(lf->getWallMotionName(), "part_l_center");
    wall(2, 2, 2, 1, 151);
    // Adding the second wall changes the motion of the first, so a wall's end can't be fixed once
    // when it is placed; it must follow later neighbours.
    EXPECT_EQ(lf->getWallMotionName(), "part_l_back");
}

TEST_F(GimmickBoardTest, AnEclairLineHitOnBothCellsInOneMoveGoesWholeAndCountsOnce) {
    Stage stage;
    stage.boardId = 1;
    // The pair at (1,0) and (2,0) touches both cells of a line from (1,1) toward the left front.
    build(stage, R"(
        2 3 4 5 6
        1 - 6 2 3
        1 - 5 2 3
        4 5 6 2 3
        5 6 2 3 4
    )");
    MipoCell* head = board->findMatrix(1, 1);
    // The last digit of 2102 is the number of toppings, here 2, and the line covers two cells.
    // Popping up the head creates the segment at (2,1) as well.
    auto* first = dynamic_cast<MipoGimmickCreamEclair*>(board->popUpGimmick(head, 2102, 0, 0, nullptr));
    ASSERT_NE(first, nullptr);
    frames(30);
    const std::vector<MipoCell*> line = first->getCreamEclairCellList();
    ASSERT_EQ(line.size(), 2u);
    EXPECT_EQ(line[1], board->findMatrix(2, 1));
    auto* last = dynamic_cast<MipoGimmickCreamEclair*>(line[1]->getInnerGimmick());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->getSegmentKind(), MipoGimmickCreamEclair::SEGMENT_LAST);
    EXPECT_EQ(first->getAllCreamCount(), 2);
    board->refreshGroup();
    tapCell(1, 0);
    ASSERT_TRUE(settle());
    EXPECT_NE(head->getInnerGimmick(), first);
    EXPECT_NE(line[1]->getInnerGimmick(), last);
    // Two segments were hit, but the line is one mission item and reports under 2101.
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 2101"), 1);
    // The move's record, which the server scores, holds the pair and the line once: the segment that took the
    // last topping is deleted and its partner only shows the hit.
    const auto& logs = GameManager::getInstance()->getGameLogData()->deleteLogList;
    ASSERT_FALSE(logs.empty());
    int segments = 0;
    for (const auto& d : logs.back()->details)
        if (d->gimmickId == 2102) segments += d->count;
    EXPECT_EQ(segments, 1);
    // Two pieces and one line make 3; counting both segments would give 4.
    EXPECT_EQ(logs.back()->deleteCount, 3);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(GimmickBoardTest, AHitOnOneSegmentTakesItsCreamAndTheLineStays) {
    Stage stage;
    stage.boardId = 1;
    build(stage, R"(
        2 3 4 5 6
        4 - 6 2 3
        1 - 5 2 3
        1 5 6 2 3
        5 6 2 3 4
    )");
    auto* first =
        dynamic_cast<MipoGimmickCreamEclair*>(board->popUpGimmick(board->findMatrix(1, 1), 2102, 0, 0, nullptr));
    frames(90);
    auto* last = dynamic_cast<MipoGimmickCreamEclair*>(board->findMatrix(2, 1)->getInnerGimmick());
    board->refreshGroup();
    // Remembered so that the check after the move can show that the pair really went and was
    // replaced, not merely that the line stayed.
    Mipo* tapped = board->findMatrix(2, 0)->getMipo();
    tapCell(2, 0);  // (2,0) and (3,0) touch only the last segment
    ASSERT_TRUE(settle());
    EXPECT_NE(board->findMatrix(2, 0)->getMipo(), tapped);
    EXPECT_TRUE(last->getIsCreamRemoved());
    EXPECT_FALSE(first->getIsCreamRemoved());
    // The count belongs to the whole line and is asked through the head: two toppings less the one
    // on the last segment leave 1.
    EXPECT_EQ(first->getAllCreamCount(), 1);
    EXPECT_EQ(board->findMatrix(2, 1)->getInnerGimmick(), last);
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 2101"), 0);

    // A later move takes the head's cream: the line goes whole, and the bare segment waits for it, so the
    // refill after the move finds both cells free.
    place("1 1 . . .");
    board->refreshGroup();
    // The new pair's (0,1) adjoins the head at (1,1), so this move takes the last topping and ends
    // the line.
    tapCell(0, 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 2101"), 1);
    for (MipoCell* cell : {board->findMatrix(1, 1), board->findMatrix(2, 1)})
        EXPECT_NE(boardtest::tokenOf(cell), "-") << cell->getIndex().i << "," << cell->getIndex().j;
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(GimmickBoardTest, HittingASegmentWithoutCreamEndsAtOnce) {
    pairBoard("- - 3");
    auto* segment =
        dynamic_cast<MipoGimmickCreamEclair*>(board->popUpGimmick(board->findMatrix(1, 1), 2102, 0, 0, nullptr));
    frames(90);
    segment->playDeleteCream();
    int done = 0;
    segment->deleteGimmick([&] { ++done; }, 0);
    // No frame is stepped between the call and this check, so a bare segment has to complete
    // inside the call. A move that hits one again would otherwise wait for a motion that doesn't
    // exist.
    EXPECT_EQ(done, 1);
}

TEST_F(GimmickBoardTest, PopcornWithOneTargetShootsOneHitAndTwoMissesAndCompletesOnce) {
    pairBoard("g1001 2 3");
    auto* popcorn = dynamic_cast<MipoGimmickPopcorn*>(inner(1, 0));
    ASSERT_NE(popcorn, nullptr);
    MipoCell* target = board->findMatrix(4, 4);
    int hit = 0, done = 0;
    // The action is handed the popcorn's own continuation and must call it. An action that kept it
    // would leave the shot open.
    popcorn->addGimmickAction(target->getMipo(), [&](const MipoBase::Fn& end) {
        ++hit;
        end();
    });
    popcorn->deleteGimmick([&] { ++done; }, 0);
    frames(30);
    // The completion waits for the shots to land: still 0 after 30 frames, and exactly 1 after
    // 150, although three shots are fired.
    EXPECT_EQ(done, 0);
    frames(120);
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(inner(1, 0), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"mission 1001"});
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(GimmickBoardTest, APopcornInATappedMoveShootsAtPiecesOfTheBoard) {
    pairBoard("g1001 2 3");
    // No target is added by hand, unlike in the test above. The group goes straight into the
    // deletion chain, which has to finish and report the popcorn once.
    std::vector<MipoBase*> group{board->findMatrix(0, 0)->getMipo(), inner(1, 0)};
    bool done = false;
    board->deleteMipoGroup(
        group, [&] { done = true; }, false);
    ASSERT_TRUE(stepUntil(done, 600));
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 1001"), 1);
}

TEST_F(GimmickBoardTest, AWaffleMakerBakesAWaffleAtEveryHitAndStays) {
    pairBoard("g1491 g1492 3");
    MipoGimmick* plain = inner(1, 0);
    MipoGimmick* portrait = inner(1, 1);
    // The plain maker takes a deletion of any kind tried here, while the portrait one at (1,1)
    // takes piece 1 and refuses piece 4.
    EXPECT_TRUE(plain->isDeletableOnNeighborMipoDeletedNormal(4, nullptr));
    EXPECT_TRUE(portrait->isDeletableOnNeighborMipoDeletedNormal(1, nullptr));
    EXPECT_FALSE(portrait->isDeletableOnNeighborMipoDeletedNormal(4, nullptr));
    tapPair();
    EXPECT_EQ(inner(1, 0), plain);
    EXPECT_EQ(inner(1, 1), portrait);
    // The reports name the waffles, 1401 and 1402, and not the makers 1491 and 1492, so a mission
    // counts what was baked.
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 1401"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 1402"), 1);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

// A hit bakes with del_2 while waffles are still wanted and with del_1 from the hit that completes the mission
// on; the completion waits for the baking and the change motion after it.
TEST_F(GimmickBoardTest, AWaffleMakerBakesWithTheMotionOfTheMissionsStateAndCompletesAfterBoth) {
    Stage stage;
    stage.boardId = 1;
    stage.missions = R"({"stageId": 1, "stageMissionId": 1, "gimmickId": 1401, "mipoId": 0, "bossId": 0,
                         "count": 2, "phase": 1})";
    loadStage(stage);
    makeBoard();
    MipoGimmick* maker = board->addGimmick(board->findMatrix(2, 2), 1491, 0, 0);
    maker->playMipoStop();
    GameData* data = GameManager::getInstance()->getGameData();
    // The mission wants two waffles. The first hit leaves one wanted and bakes with del_2, the
    // second completes it and uses del_1, and the third finds nothing wanted and uses del_1 again.
    for (const char* baking : {"gi_01491_del/del_2", "gi_01491_del/del_1", "gi_01491_del/del_1"}) {
        int done = 0;
        maker->deleteGimmick([&] { ++done; }, 0);
        std::vector<std::string> shown{maker->getAnimeName()};
        // Collects each new motion name frame by frame and stops at the completion, so the list
        // proves that baking and change were both over by then.
        for (int f = 0; f < 200 && done == 0; ++f) {
            frames(1);
            if (maker->getAnimeName() != shown.back()) shown.push_back(maker->getAnimeName());
        }
        EXPECT_EQ(done, 1) << baking;
        EXPECT_EQ(shown, (std::vector<std::string>{baking, "gi_01491_change/change_wait", "gi_01491_wait/wait"}));
        EXPECT_EQ(board->findMatrix(2, 2)->getInnerGimmick(), maker);
    }
    // The third waffle is still reported, but the number left stays at 0 and does not go negative.
    EXPECT_EQ(data->getMissionResidualCount(1401, -1), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "mission 1401"), 3);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(GimmickBoardTest, OnlyTheFirstFortuneCookieOfAStageCanWin) {
    // Makes the first cookie's win certain. The second one meets the same probability and still
    // loses, so its loss comes from the earlier cookie and not from chance.
    ConfigInfo::getInstance()->addConfigData(ConfigInfo::FORTUNE_COOKIE_HIT_PROB, "10000");
    pairBoard("g1801 g1801 3");
    GameData* data = GameManager::getInstance()->getGameData();
    const int coins = data->getGimmickCoin();
    auto* first = dynamic_cast<MipoGimmickFortuneCookie*>(inner(1, 0));
    auto* second = dynamic_cast<MipoGimmickFortuneCookie*>(inner(1, 1));
    first->deleteGimmick(nullptr, 0);
    EXPECT_TRUE(first->isWin());
    EXPECT_EQ(first->getAnimeName(), "gi_01801_del_rare/del_1");
    second->deleteGimmick(nullptr, 0);
    EXPECT_FALSE(second->isWin());
    EXPECT_EQ(data->getGimmickCoin(), coins + 55);
    frames(60);
    // ConfigInfo is shared by all tests of the process, so the probability must not stay behind
    // for those that follow.
    ConfigInfo::getInstance()->clearAllConfig();
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(GimmickBoardTest, ADoughnutBreaksOnlyForAGroupOfItsOwnPiece) {
    pairBoard("1 4 3");
    MipoGimmick* own = board->addGimmick(board->findMatrix(1, 0), 501, 0, 0);
    MipoGimmick* other = board->addGimmick(board->findMatrix(1, 1), 501, 0, 0);
    // The doughnut compares the deleted kind with the piece in its own cell: piece 1 under the
    // first, piece 4 under the second.
    EXPECT_TRUE(own->isDeletableOnNeighborMipoDeletedNormal(1, nullptr));
    EXPECT_FALSE(other->isDeletableOnNeighborMipoDeletedNormal(1, nullptr));
    MipoCell* empty = board->findMatrix(2, 4);
    empty->getMipo()->removeFromCell();
    MipoGimmick* alone = board->addGimmick(empty, 501, 0, 0);
    // Without a piece to match, no kind may break it, and 0 is tried too, so that an empty cell
    // isn't taken for a match with kind 0.
    for (int kind = 0; kind <= 6; ++kind) EXPECT_FALSE(alone->isDeletableOnNeighborMipoDeletedNormal(kind, nullptr));
    tapPair();
    EXPECT_EQ(board->findMatrix(1, 0)->getOuterGimmick(), nullptr);
    EXPECT_EQ(board->findMatrix(1, 1)->getOuterGimmick(), other);
}

TEST_F(GimmickBoardTest, AChangingPortraitCyclesThroughTheStagesKinds) {
    pairBoard("g611 2 3");
    auto* portrait = dynamic_cast<MipoGimmickChocolatePortraitChange*>(inner(1, 0));
    ASSERT_NE(portrait, nullptr);
    // From index 3 the next kind is the lot's entry 4, and the one after wraps round to entry 0,
    // so five entries are cycled.
    portrait->setPortraitIndex(3);
    EXPECT_EQ(portrait->nextMipoId(), StageInfo::getInstance()->getLottedMipoId(4));
    EXPECT_EQ(portrait->nextMipoId(), StageInfo::getInstance()->getLottedMipoId(0));
    int done = 0;
    portrait->changeMipo(4, [&] { ++done; });
    frames(10);
    EXPECT_EQ(portrait->getMipoId(), 1);  // the picture switches in the middle of the change
    frames(60);
    EXPECT_EQ(portrait->getMipoId(), 4);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(GimmickBoardTest, TheMarshmallowBoxHandsOutWhileWantedAndLeavesWhenRemoved) {
    Stage stage;
    stage.boardId = 1;
    stage.missions = R"({"stageId": 1, "stageMissionId": 1, "gimmickId": 1901, "mipoId": 0, "bossId": 0,
                         "count": 1, "phase": 1})";
    loadStage(stage);
    makeBoard();
    auto* box = dynamic_cast<MipoGimmickMarshmallowBox*>(board->addGimmick(board->findMatrix(2, 2), 1991, 0, 0));
    box->playMipoStop();
    EXPECT_TRUE(box->isDeletable(nullptr));
    int done = 0;
    box->deleteGimmick([&] { ++done; }, 0);
    frames(60);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(board->findMatrix(2, 2)->getInnerGimmick(), box);
    // The box is kind 1991 but reports what it hands out, 1901. The mission wants one, so from now
    // on the box refuses further hits although it stays in its cell.
    EXPECT_EQ(events, std::vector<std::string>{"mission 1901"});
    EXPECT_FALSE(box->isDeletable(nullptr));
    box->removeGimmick([&] { ++done; }, 1);
    frames(60);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(board->findMatrix(2, 2)->getInnerGimmick(), nullptr);
    // Removal frees the cell and completes, but adds no second mission report, unlike a deletion.
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

// Fixes a contract for callers: the plain gimmick drops the completion of both calls, so nothing
// may wait for it unless the class overrides them.
TEST_F(GimmickBoardTest, TheBaseRemovalNeverCompletesAndASkillOnAGimmickDoesNotEither) {
    pairBoard("g201 2 3");
    int done = 0;
    inner(1, 0)->removeGimmick([&] { ++done; }, 1);
    inner(1, 0)->playActiveSkillAnime(
        401, 0, [&] { ++done; }, 0, 0);
    frames(60);
    EXPECT_EQ(done, 0);
}

}  // namespace
