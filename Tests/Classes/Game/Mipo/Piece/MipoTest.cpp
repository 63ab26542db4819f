// Pieces and the boss on real cells and the real piece projects: every motion
// they can name is in the data with every part and cell their swaps touch,
// deletions report and leave once, textures tell characters apart, the flow's
// turn flips looks, skills and coins complete once, and a missing motion still
// ends.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "Classes/Game/Mipo/Board/CellPicture.h"
#include "Classes/UI/UiFixture.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/GimmickId.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/LayerColor.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Game/Mipo/Board/MipoCell.h"
#include "Game/Mipo/Board/MipoCellIndex.h"
#include "Game/Mipo/Gimmick/MipoGimmick.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Game/Mipo/Piece/MipoBoss.h"

namespace {

const char* const PROJECTS[] = {"ch/ch_puzzle.ssbp", "ch/ef_puzzle_item.ssbp", "ch/ch_all.ssbp",
                                "ch/ch_menu.ssbp",   "ui/ui_mplist.ssbp",      "gi/gi_99999.ssbp",
                                "ch/sk_common.ssbp", "ch/sk_0003.ssbp",        "gi/gi_00101.ssbp"};

// The kinds of piece the board makes.
const GimmickId PIECE_KINDS[] = {1,     11,    21,    10001, 10002, 10003, 20000, 30001,
                                 30002, 30003, 30005, 30006, 30007, 30008, 40002, 40003};

// The kinds that only the boss and the gimmicks play.
const std::set<int> WITHOUT_PIECE_MOTION = {16, 20, 25, 26, 55, 61, 62, 63, 64, 65, 66, 67, 68, 69, 71};

// Shared fixture: SetUp loads the data and builds an empty board, place() puts a piece on a cell
// from cell(), and expectEveryMotion() plays an occupant through its kinds. Tests advance time
// themselves with frames(), so whatever a test checks before that call has happened synchronously.
class PieceTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        UiScreen::SetUp();
        // A fatal assertion in SetUp makes Google Test skip the test body, so no test runs with
        // only part of the projects loaded.
        for (const char* file : PROJECTS) ASSERT_FALSE(engine::AnimeDataStore::getInstance().addData(file).empty());
        MipoCellIndex::setBoardId(5);
        // GameManager is a singleton that outlives a test, and some tests leave this flag at 1. It
        // is therefore reset both here and in TearDown.
        GameManager::getInstance()->turnedAround = 0;
        board = engine::Node::create();
        board->setPosition(375, 600);
        // The board is a sibling of the root layer at order 1, which lets the picture test slide
        // its backdrop in behind it at order 0 on the same parent.
        rootLayer_->getParent()->addChild(board, 1);
        // Drops whatever loading recorded, so a test that expects a count of 0 answers only for
        // its own misses.
        engine::MissLog::clear();
    }
    void TearDown() override {
        GameManager::getInstance()->turnedAround = 0;
        UiScreen::TearDown();
    }

    // Makes a new cell on every call, even for an index used before, so loops that ask for (2, 2)
    // again start with an empty one. The fixture owns it through a unique_ptr, which keeps the
    // returned pointer valid while the vector grows.
    MipoCell* cell(int i, int j) {
        auto c = std::make_unique<MipoCell>();
        c->initWithIndex(i, j, nullptr);
        cells.push_back(std::move(c));
        return cells.back().get();
    }
    // The piece gets its cell and its parent before resetPosition runs. The returned pointer is
    // raw: a test that looks at the piece after it has left the board must hold a RefPtr to it.
    Mipo* place(MipoCell* c, GimmickId g, int id) {
        Mipo* m = Mipo::createWithVariables(g, id);
        c->setMipo(m);
        board->addChild(m);
        m->resetPosition();
        return m;
    }
    // Names the cell a part shows right now. A missing part or a negative cell index gives an
    // empty string, so a comparison fails with a readable message instead of indexing outside the
    // cell list.
    static std::string cellOf(UiAnime* player, const std::string& part) {
        auto* sprite = player->getPart(part);
        if (!sprite || sprite->getCell() < 0) return "";
        return player->getProject()->cells[sprite->getCell()].name;
    }
    // Joins the recorded misses into one line for failure messages. Google Test evaluates streamed
    // operands only when a check fails, so passing checks never build it.
    static std::string misses() {
        std::string out;
        for (const auto& m : engine::MissLog::all()) out += m.kind + " " + m.name + " in " + m.where + "; ";
        return out;
    }
    // Plays every kind on the occupant and checks that its motion is in the data
    // it was asked of. Kinds the occupant has no motion for keep the name played
    // last, so they are left out.
    void expectEveryMotion(MipoBase* occupant, const std::string& what, const std::set<int>& without) {
        // Walks the kinds as consecutive integers from 0 up to and including ANIME_COUNT_DOWN. A
        // kind declared after that one would not be covered until this bound moves.
        for (int type = 0; type <= MipoBase::ANIME_COUNT_DOWN; ++type) {
            if (without.count(type)) continue;
            // Kinds from ANIME_EFFECT_DELETE_OVER to ANIME_EFFECT_RAINBOW_DELETE go through
            // playMipoEffect and are looked up on the effect player, the rest on the main player.
            // The choice has to match in both places, or a name would be sought in the wrong
            // project.
            const auto kind = MipoBase::EAnimeType(type);
            const bool effect =
                kind >= MipoBase::ANIME_EFFECT_DELETE_OVER && kind <= MipoBase::ANIME_EFFECT_RAINBOW_DELETE;
            // The random variants: a few draws reach both.
            for (int draw = 0; draw < 6; ++draw) {
                // Cleared for each draw, so a miss is reported against the kind that caused it and
                // not against the ones after it.
                engine::MissLog::clear();
                if (effect)
                    occupant->playMipoEffect(kind, 1, 0);
                else
                    occupant->playMipoAnime(kind, 1, 0, -1);
                const std::string& name = occupant->getAnimeName();
                UiAnime* player = effect ? occupant->getEffectPlayer() : occupant->getMainPlayer();
                // A kind may leave the name empty. There is no motion to look up then, but the
                // miss count below is still checked.
                if (!name.empty()) {
                    EXPECT_TRUE(player->hasMotion(name))
                        << what << " kind " << type << " names " << name << " missing from " << player->getDataKey();
                }
                // Complements hasMotion: the motion can exist while something else the play asked
                // for was missing and got recorded.
                EXPECT_EQ(engine::MissLog::count(), 0u) << what << " kind " << type << ": " << misses();
            }
        }
    }

    // Raw pointer set in SetUp; the node tree keeps the board alive.
    engine::Node* board = nullptr;
    std::vector<std::unique_ptr<MipoCell>> cells;
};

TEST_F(PieceTest, EveryMotionAPieceOrTheBossNamesIsInItsProject) {
    for (int turned : {0, 1}) {
        GameManager::getInstance()->turnedAround = turned;
        for (GimmickId g : PIECE_KINDS) {
            Mipo* m = place(cell(2, 2), g, 3);
            // Gives the kinds that depend on a second id something to turn into. The loop further
            // down then goes through five such ids for ANIME_CHANGE_IN alone.
            m->setSubGimmickId(30006);
            expectEveryMotion(m, "piece " + std::to_string(g) + (turned ? " turned" : ""), WITHOUT_PIECE_MOTION);
            for (GimmickId made : {10001, 20000, 30002, 30007, 30004}) {
                m->setSubGimmickId(made);
                engine::MissLog::clear();
                m->playMipoAnime(MipoBase::ANIME_CHANGE_IN, 1, 0, -1);
                EXPECT_TRUE(m->getMainPlayer()->hasMotion(m->getAnimeName())) << g << " into " << made;
                EXPECT_EQ(engine::MissLog::count(), 0u) << g << " into " << made << ": " << misses();
            }
            // Takes the piece off before the next one comes, otherwise 2 turn states times 16
            // kinds would pile 32 pieces on the same spot.
            m->removeFromParent();
        }
    }
    // The loop above ends with turnedAround at 1, so the boss is played in the turned state.
    MipoBoss* boss = MipoBoss::createWithBossIdForImageOnly(1);
    board->addChild(boss);
    // Built as the complement of the ten kinds listed for the boss, so a new kind is skipped here
    // until it is added to that list. Kinds 16, 25 and 26 are played by the boss although pieces
    // leave them out.
    std::set<int> without;
    for (int type = 0; type <= MipoBase::ANIME_COUNT_DOWN; ++type)
        if (!std::set<int>{0, 1, 2, 4, 5, 11, 16, 25, 26, 27}.count(type)) without.insert(type);
    expectEveryMotion(boss, "boss", without);
}

TEST_F(PieceTest, DeleteNotesRiseWithTheDelayStep) {
    struct Case {
        GimmickId g;
        int delay, step, se;
    };
    // For kind 1 the note follows delay / step: 0, 3 and 6 with step 3 are notes 0, 1 and 2,
    // giving 10, 11 and 12. Delay 21 is note 7 and gives 17, then the numbering jumps, with note 8
    // at 79 and note 11 at 82. A step of 0 must not divide and gives the first note, 10, even at
    // delay 9.
    const Case cases[] = {{1, 0, 3, 10},     {1, 3, 3, 11},     {1, 6, 3, 12},     {1, 21, 3, 17},    {1, 24, 3, 79},
                          {1, 30, 3, 81},    {1, 33, 3, 82},    {1, 9, 0, 10},     {10001, 0, 3, 67}, {10003, 6, 3, 66},
                          {30007, 0, 3, 68}, {30006, 0, 3, 18}, {99999, 0, 3, 86}, {1101, 0, 3, 138}, {201, 0, 3, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(MipoBase::getDeleteSE(c.g, c.delay, c.step), c.se) << c.g << " after " << c.delay;
}

TEST_F(PieceTest, ADeletedPieceChargesThenReportsEmptiesItsCellCompletesOnceAndLeaves) {
    std::vector<std::string> events;
    // Declared after events, which its lambdas capture by reference, so the vector outlives the
    // listeners when the test ends.
    EventManager listeners;
    listeners.addChargeSkillEventListener(
        [&](int id, engine::Vec2) { events.push_back("charge " + std::to_string(id)); });
    listeners.addDeleteMissionEventListener(
        [&](int g, int id, int, engine::Vec2) { events.push_back("mission " + std::to_string(id)); });
    // The references keep the pieces alive after they leave the board, so the parent and action
    // checks at the end read live objects.
    std::vector<engine::RefPtr<Mipo>> pieces;
    std::vector<MipoCell*> at;
    int done[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        at.push_back(cell(3, 2 + k));
        pieces.emplace_back(place(at.back(), 1, k + 1));
    }
    // Delays of 0, 3 and 6 stagger the three deletions, which makes the order of the events
    // predictable.
    for (int k = 0; k < 3; ++k) pieces[k]->deleteFromCell([&done, k] { ++done[k]; }, k * 3, false, 3);
    EXPECT_EQ(events, std::vector<std::string>{"charge 1"});  // delay 0 charges at once
    frames(120);
    // The order matters as well as the content: the last charge, after a delay of 6, still comes
    // before the first mission report.
    EXPECT_EQ(events,
              (std::vector<std::string>{"charge 1", "charge 2", "charge 3", "mission 1", "mission 2", "mission 3"}));
    for (int k = 0; k < 3; ++k) {
        // Exactly 1 rules out both a lost completion and a second call.
        EXPECT_EQ(done[k], 1);
        EXPECT_EQ(at[k]->getMipo(), nullptr);
        EXPECT_EQ(pieces[k]->getParent(), nullptr);
        EXPECT_FALSE(pieces[k]->isActionRunning());
    }
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(PieceTest, TwoCharactersShowTheirOwnTexturesAtOnce) {
    Mipo* a = place(cell(2, 2), 1, 1);
    Mipo* b = place(cell(2, 3), 1, 2);
    // Returns the first texture that replaces one of the project's own on the main player, or null
    // when nothing is replaced.
    auto textureOf = [](Mipo* m) -> engine::Texture2D* {
        const auto& overrides = m->getMainPlayer()->getCellMapTextures();
        return overrides.empty() ? nullptr : overrides.begin()->second.get();
    };
    // Both need checking for null first, because one null and one real texture would also count as
    // different below.
    ASSERT_NE(textureOf(a), nullptr);
    ASSERT_NE(textureOf(b), nullptr);
    EXPECT_NE(textureOf(a), textureOf(b));
    // The cell name is not tied to the character: id 1 shows ch_0000_r here, and id 2 shows the
    // same cell in the turn test. Only the texture behind it differs.
    EXPECT_EQ(cellOf(a->getMainPlayer(), "ch_dummy"), "ch_0000_r");
}

TEST_F(PieceTest, APieceTurningRainbowInAChainShowsItsFaceFromItsOwnPictureAndDecodesNone) {
    // The rainbow's face is a cell of the blank piece cut from the piece's picture, which the board has filed: the
    // blank piece's own picture, swept once nothing drew it, is not decoded again in the frame that makes it.
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    Mipo* m = place(cell(2, 2), 1, 2);
    engine::Texture2D* own = cache.getTextureForKey("ch/texture/ch_0002.png");
    ASSERT_NE(own, nullptr);
    // Evicts the blank picture on purpose, so any use of it during the change would have to decode
    // it or file it again, and the two checks after the change would notice.
    cache.removeTextureForKey("ch/texture/ch_0000.png");
    const uint64_t before = engine::Image::getDecodesOnThisThread();
    m->changeMipoAfter(nullptr, GIMMICK_RAINBOW);
    EXPECT_EQ(engine::Image::getDecodesOnThisThread(), before);
    EXPECT_FALSE(cache.hasTexture("ch/texture/ch_0000.png"));
    UiPart* part = m->getMainPlayer()->spriteOfPart("ch_item_dummy");
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->getChildren().size(), 1u) << "the face on the rainbow";
    auto* face = dynamic_cast<engine::Sprite*>(part->getChildren().front());
    ASSERT_NE(face, nullptr);
    // Compares pointers: the face must share the texture already in the cache, not hold an equal
    // copy.
    EXPECT_EQ(face->getTexture(), own);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
}

TEST_F(PieceTest, AfterTheTurnLinesSwapTheirCandyAndPiecesFaceLeft) {
    Mipo* line = place(cell(2, 2), 10002, 1);
    Mipo* across = place(cell(2, 3), 10003, 1);
    Mipo* normal = place(cell(2, 4), 1, 1);
    EXPECT_EQ(cellOf(line->getMainPlayer(), "ch_dummy"), "ch_item_line");
    EXPECT_EQ(cellOf(across->getMainPlayer(), "ch_dummy"), "ch_item_line_turn");
    // The flag changes before the pieces are asked to turn, so the looks checked afterwards are
    // those of the turned board.
    GameManager::getInstance()->turnedAround = 1;
    int turned = 0;
    for (Mipo* m : {line, across, normal}) m->turnAround([&turned] { ++turned; });
    frames(90);
    EXPECT_EQ(turned, 3);
    // The two line pieces trade cells: 10002 goes from ch_item_line to ch_item_line_turn and 10003
    // goes the other way, while the normal piece switches from the _r cell to the _l cell.
    EXPECT_EQ(cellOf(line->getMainPlayer(), "ch_dummy"), "ch_item_line_turn");
    EXPECT_EQ(cellOf(across->getMainPlayer(), "ch_dummy"), "ch_item_line");
    EXPECT_EQ(cellOf(normal->getMainPlayer(), "ch_dummy"), "ch_0000_l");
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
    // A piece held by a doughnut does not turn until the doughnut lets it go.
    MipoCell* heldCell = cell(3, 3);
    Mipo* held = place(heldCell, 1, 2);
    MipoGimmick* doughnut = MipoGimmick::createWithGimmickId(501);
    // The link is made in both directions: the cell knows its outer gimmick and the gimmick knows
    // its cell.
    heldCell->setOuterGimmick(doughnut);
    doughnut->setMipoCell(heldCell);
    board->addChild(doughnut);
    // The piece was placed before the doughnut existed, so its idle pose is played again to pick
    // the look for a held piece. It stays on _r although turnedAround is 1.
    held->playMipoStop();
    EXPECT_EQ(cellOf(held->getMainPlayer(), "ch_dummy"), "ch_0000_r");
    held->playMipoAnime(MipoBase::ANIME_DONUT_RELEASE, 1, 0, -1);
    EXPECT_EQ(cellOf(held->getMainPlayer(), "ch_dummy"), "ch_0000_l");
    engine::MissLog::clear();  // the doughnut's own picture belongs to its family
}

TEST_F(PieceTest, AChangeSkillAppliesThePendingIdAndCompletesOnce) {
    Mipo* m = place(cell(2, 2), 1, 3);
    m->setChangeMipoId(7);
    int done = 0;
    m->playActiveSkillAnime(
        202, 1, [&done] { ++done; }, 0, 0);
    // No frame has run yet: the pending id is taken over inside the call and reset to -1, while
    // the completion waits for the animation.
    EXPECT_EQ(m->getMipoId(), 7);
    EXPECT_EQ(m->getChangeMipoId(), -1);
    EXPECT_TRUE(m->isActionRunning());
    frames(90);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(m->isActionRunning());
    // A skill without a presentation answers at once.
    m->playActiveSkillAnime(
        11, 0, [&done] { ++done; }, 0, 0);
    // No frames run between the call and this check, so the callback must have been made before
    // playActiveSkillAnime returned.
    EXPECT_EQ(done, 2);
}

TEST_F(PieceTest, ACoinShowsItsDigitsAndFreesTheCell) {
    for (int coins : {5, 12}) {
        MipoCell* c = cell(2, 2);
        engine::RefPtr<Mipo> m(place(c, 1, 1));
        int done = 0;
        m->changeCoin(coins, [&done] { ++done; });
        // The digits belong to a player nested in the piece's own animation, so cellOf, which
        // takes a UiAnime, cannot read them. This raw pointer is used only before the long run of
        // frames that removes the piece.
        engine::AnimePlayer* number = m->getMainPlayer()->getNestedPlayer("sk_num_2digit_2");
        ASSERT_NE(number, nullptr);
        auto digit = [number](const char* part) {
            auto* sprite = number->getPart(part);
            return sprite ? number->getProject()->cells[sprite->getCell()].name : std::string();
        };
        frames(1);
        if (coins < 10) {
            EXPECT_EQ(number->getMotionName(), "num_1digit");
            EXPECT_EQ(digit("ski_0009_center"), "ski_coin_5");
        } else {
            EXPECT_EQ(number->getMotionName(), "num_2digit");
            // A single digit sits in the center part. With two, the center holds the tens and the
            // right part the units, so 12 shows 1 and 2.
            EXPECT_EQ(digit("ski_0009_center"), "ski_coin_1");
            EXPECT_EQ(digit("ski_0009_right"), "ski_coin_2");
        }
        frames(120);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(c->getMipo(), nullptr);
        EXPECT_EQ(m->getParent(), nullptr);
    }
}

// The get-coin skill's count pops up behind the piece; a count the pop-up has no places for shows nothing.
TEST_F(PieceTest, TheCoinCountPopsUpBehindThePieceWithOneOrTwoDigits) {
    // A null motion marks a count that must show nothing, and a null right cell means that digit
    // is not checked. The rows 0, -3 and 100 lie outside the range of one or two digits, and 99 is
    // its upper edge.
    const struct {
        int coins;
        const char* motion;
        const char* center;
        const char* right;
    } cases[] = {{10, "num_2digit", "ski_coin_1", "ski_coin_0"},
                 {7, "num_1digit", "ski_coin_7", nullptr},
                 {99, "num_2digit", "ski_coin_9", "ski_coin_9"},
                 {0, nullptr, nullptr, nullptr},
                 {-3, nullptr, nullptr, nullptr},
                 {100, nullptr, nullptr, nullptr}};
    for (const auto& c : cases) {
        MipoCell* cl = cell(2, 2);
        engine::RefPtr<Mipo> m(place(cl, 1, 1));
        // Counting the children beforehand proves that a rejected count adds no node of any type,
        // not just no UiAnime.
        const size_t before = board->getChildren().size();
        m->playGetCoin(c.coins);
        UiAnime* popUp = nullptr;
        // The pop-up is found as the UiAnime child that is not the piece. This works because each
        // round ends with its piece and pop-up gone from the board.
        for (engine::Node* child : board->getChildren()) {
            if (auto* player = dynamic_cast<UiAnime*>(child); player && child != m.get()) popUp = player;
        }
        if (!c.motion) {
            EXPECT_EQ(board->getChildren().size(), before) << c.coins;
            EXPECT_EQ(popUp, nullptr) << c.coins;
        } else {
            ASSERT_NE(popUp, nullptr) << c.coins;
            // Keeps the pop-up alive once it removes itself, so its parent can still be read after
            // the 240 frames.
            engine::RefPtr<UiAnime> held(popUp);
            EXPECT_EQ(popUp->getMotionName(), c.motion) << c.coins;
            // A lower order among children of the same parent is drawn first, which puts the
            // pop-up behind the piece.
            EXPECT_LT(popUp->getLocalZOrder(), m->getLocalZOrder()) << c.coins;
            EXPECT_EQ(cellOf(popUp, "ski_0009_center"), c.center) << c.coins;
            if (c.right) {
                EXPECT_EQ(cellOf(popUp, "ski_0009_right"), c.right) << c.coins;
            }
            frames(240);
            EXPECT_EQ(popUp->getParent(), nullptr) << c.coins << ": the pop-up leaves at its end";
        }
        m->removeFromParent();
    }
}

TEST_F(PieceTest, AMissingMotionEndsThirtyFramesLater) {
    // A display-only piece: no idle fidget takes the end callback over.
    Mipo* m = Mipo::createWithMipoIdForImageOnly(1);
    board->addChild(m);
    frames(10);  // the idle pose has ended
    int ended = 0;
    // Set after the idle pose has ended, so the count includes only the end of the missing motion.
    m->getMainPlayer()->setEndCallback([&ended](engine::AnimePlayer*) { ++ended; });
    m->playMipoAnimeCore(MipoBase::ANIME_STOP, m->getMainPlayer(), "ch_anm/no_such_motion", 1, 0, -1);
    // 29 frames must not be enough and 31 must be, which pins the end to frame 30 with one frame
    // of tolerance on either side.
    frames(29);
    EXPECT_EQ(ended, 0);
    frames(2);
    EXPECT_EQ(ended, 1);
}

TEST_F(PieceTest, StoredCompletionsRunOnceAndTheWaitCountOnlyAtZero) {
    Mipo* m = place(cell(2, 2), 1, 1);
    int runs = 0;
    // The callback stores a new one under the same id while it is running. doCallback must
    // therefore neither run the newcomer in the same call, which would make runs 11, nor erase it
    // afterwards.
    m->storeCallback(
        [&] {
            ++runs;
            m->storeCallback([&runs] { runs += 10; }, MipoBase::FID_ON_MOVE);
        },
        MipoBase::FID_ON_MOVE);
    m->doCallback(MipoBase::FID_ON_MOVE);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(m->hasCallback(MipoBase::FID_ON_MOVE));  // the new completion stays
    // With a count of 2 the first doWaitCallback only counts down and runs stays 1. The second
    // reaches zero and adds 100, and the third finds nothing to run, so the total is 101 and the
    // count rests at -1.
    m->storeWaitCallback([&runs] { runs += 100; }, 2);
    m->doWaitCallback();
    EXPECT_EQ(runs, 1);
    m->doWaitCallback();
    m->doWaitCallback();
    EXPECT_EQ(runs, 101);
    EXPECT_EQ(m->getWaitCount(), -1);
}

// A board of 61 cells with every character, the special pieces, the
// combinations and the boss.
TEST_F(PieceTest, PictureOfAllPiecesOnABoard) {
    // The frames must be registered before the loop, which creates the rims by frame name.
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("ch/texture/ch_mipo.plist");
    board->getParent()->addChild(engine::LayerColor::create(engine::Color4B(201, 236, 176, 255)), 0);
    celltest::CellGrid grid(5);
    for (MipoCell* c : grid.cells) {
        const engine::Vec2 p = c->getIndex().getPosition();
        engine::Sprite* rim = engine::Sprite::createWithSpriteFrameName("board_hex_rim.png");
        ASSERT_NE(rim, nullptr);
        rim->setScale(1.1f);
        rim->setPosition(p);
        // Order -20 puts the rim under the carpet at -10.
        board->addChild(rim, -20);
        UiAnime* carpet = UiAnime::create("gi_00101");
        carpet->play("gi_00101_wait/part_0_wait", 1);
        carpet->setPosition(p);
        board->addChild(carpet, -10);
    }
    const std::vector<MipoCell*>& free = grid.cells;
    MipoCell* bossCell = nullptr;
    for (MipoCell* c : free)
        if (c->getIndex() == MipoCellIndex(1, 1)) bossCell = c;
    ASSERT_NE(bossCell, nullptr);
    MipoBoss* boss = MipoBoss::createWithBossIdForImageOnly(1);
    // The boss gets its cell before its position and draw order are refreshed.
    boss->setMipoCell(bossCell);
    board->addChild(boss);
    boss->resetPosition();
    boss->updateLocalZOrder();
    const GimmickId specials[] = {10001, 10002, 10003, 20000, 30001, 30002, 30003, 30005, 30006, 30007, 30008, 11, 21};
    size_t k = 0;
    int pieceId = 1;
    // Of the 61 cells four lie under the boss and 13 take the special kinds. The other 44 get
    // normal pieces, ids 1 to 28 and then 1 to 16, so every character appears at least once.
    for (MipoCell* c : free) {
        const MipoCellIndex& x = c->getIndex();
        if ((x.i == 1 || x.i == 2) && (x.j == 1 || x.j == 2)) continue;  // under the boss
        if (k < std::size(specials)) {
            Mipo* m = place(c, specials[k], pieceId);
            // A combination is set back to 10001, with the combination as its sub id, and then
            // changed through changeMipoAfter. The picture thus shows the result of the change and
            // not a piece created in its final form.
            if (MipoBase::isComboMipoId(specials[k])) {
                m->setSubGimmickId(specials[k]);
                m->setGimmickId(10001);
                m->setMipoId(pieceId, 10001);
                m->changeMipoAfter(nullptr, specials[k]);
            }
            ++k;
        } else {
            place(c, 1, pieceId);
            // Wraps after the last id: 28 % 28 + 1 is 1 again.
            pieceId = pieceId % 28 + 1;
        }
    }
    frames(60);
    EXPECT_EQ(engine::MissLog::count(), 0u) << misses();
    picture("pieces_on_board");
}

}  // namespace

namespace {

using BossTest = PieceTest;

TEST_F(BossTest, HitCellsAreItsFourCellsThenTheRingAroundThem) {
    celltest::CellGrid grid(2);
    auto at = [&grid](int i, int j) { return grid.at(i, j); };
    MipoBoss* boss = MipoBoss::createWithBossIdForImageOnly(1);
    boss->setMipoCell(at(2, 2));
    board->addChild(boss);
    std::vector<std::pair<int, int>> hit;
    for (MipoCell* c : boss->getHitCellList()) hit.emplace_back(c->getIndex().i, c->getIndex().j);
    // The comparison is by order too. A boss on (2, 2) covers (2, 2) to (3, 3), listed first, and
    // the ten cells around that block follow.
    const std::vector<std::pair<int, int>> expected = {{2, 2}, {3, 3}, {3, 2}, {2, 3}, {1, 1}, {2, 1}, {3, 1},
                                                       {4, 2}, {4, 3}, {1, 2}, {1, 3}, {2, 4}, {3, 4}, {4, 4}};
    EXPECT_EQ(hit, expected);
    // At the edge of the board the ring keeps only the cells that exist.
    boss->setMipoCell(at(0, 0));
    // From (0, 0) the boss covers (0, 0) to (1, 1). Five of the ten ring cells would have a
    // negative index, which leaves (2, 0), (2, 1), (0, 2), (1, 2) and (2, 2).
    EXPECT_EQ(boss->getHitCellList().size(), 4u + 5u);
}

TEST_F(BossTest, TheBossLandsOnlyAfterBothTheRefillAndItsFlight) {
    celltest::CellGrid grid(1);
    auto at = [&grid](int i, int j) { return grid.at(i, j); };
    MipoBoss* boss = MipoBoss::createWithBossId(1);
    // All four covered cells point to the boss, while the boss itself keeps only (1, 1) as its
    // cell.
    for (MipoCell* c : {at(1, 1), at(2, 2), at(2, 1), at(1, 2)}) c->setBoss(boss);
    boss->setMipoCell(at(1, 1));
    board->addChild(boss);
    boss->resetPosition();
    EXPECT_EQ(boss->getMoveCount(), 0);  // no master row: moves every tap
    boss->decrementMoveCount();
    // Counting down from 0 stays at 0 and does not go negative.
    EXPECT_EQ(boss->getMoveCount(), 0);
    int lifted = 0, relocated = 0, ended = 0;
    // The first callback is handed the continuation and must call it for the move to go on. The
    // other two only count the relocation and the landing.
    boss->move([&](const MipoBase::Fn& next) { ++lifted, next(); }, [&] { ++relocated; }, [&] { ++ended; });
    EXPECT_TRUE(boss->getIsMoveing());
    EXPECT_TRUE(boss->isFillable());
    // Long enough for the flight to finish, so from here on only the refill's event holds the
    // landing back.
    frames(200);
    EXPECT_EQ(lifted, 1);
    EXPECT_EQ(relocated, 1);
    EXPECT_EQ(ended, 0);  // the refill has not reported
    EventManager::dispatch("event_BossMoveFillEnd");
    frames(120);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(boss->getIsMoveing());
    // A second report after the landing must find nothing waiting, so the end callback does not
    // run again.
    EventManager::dispatch("event_BossMoveFillEnd");
    frames(60);
    EXPECT_EQ(ended, 1);
}

}  // namespace
