/*
 * Plays the fixture's motions through AnimePlayer and checks frames, callbacks, nested players,
 * per-player overrides and the loading of pictures. Each test starts from a fresh project_, which
 * load copies into the shared data store under "test"; player then creates a player on that data
 * whose callbacks write to log_. Most tests advance a player by hand with step, while those that
 * need the scene use frames. Failed lookups are read back from MissLog. Store, log, texture cache
 * and search paths are shared by the whole process, so whatever a test changes there has to be put
 * back.
 */
#include "Engine/Anime/AnimePlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Anime/AnimeFixture.h"  // from Tests/
#include "Engine/Base/MissLog.h"
#include "Engine/Core/EngineFixture.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/GlyphAtlas.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LettersAhead.h"
#include "Engine/Render/RenderTestSupport.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture2D.h"
#include "Engine/Render/TextureCache.h"

using namespace engine;

namespace {

constexpr float FRAME = 1.0f / 30;  // one frame of the fixture's motions

// A test that needs other data edits project_ and calls load again before it creates its player.
// An edit without load has no effect, since the store holds a copy.
class AnimePlayerTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MissLog::clear();
        project_ = anime_test::makeProject();
        load();
    }
    void TearDown() override {
        // The store outlives the test, so its data is dropped here rather than left for the next
        // one.
        AnimeDataStore::getInstance().removeAllData();
        MissLog::clear();
        EngineTest::TearDown();
    }
    // Loading again under the same key is allowed, and players created afterwards get the newer
    // copy.
    void load() { AnimeDataStore::getInstance().addProject("test", std::make_shared<AnimeProject>(project_)); }
    // The callbacks capture the test object, so all players made here write to the same log_.
    // Entries read "end main", "data 1" or, for user data tied to a part, "data 3 body".
    RefPtr<AnimePlayer> player() {
        RefPtr<AnimePlayer> p = AnimePlayer::create("test");
        p->setEndCallback([this](AnimePlayer* who) { log_.push_back("end " + who->getMotionName()); });
        p->setUserDataCallback([this](AnimePlayer*, const AnimeUserData& d, const std::string& part) {
            log_.push_back("data " + std::to_string(d.integer) + (part.empty() ? "" : " " + part));
        });
        return p;
    }
    // Calls update directly, so the player needs no scene. A player that is also in the running
    // scene would be advanced by frames as well.
    static void step(AnimePlayer* p, int frames) {
        for (int i = 0; i < frames; ++i) p->update(FRAME);
    }
    int ends() const {
        // Finding "end" at position 0 is a prefix test, so "end main" and "end again" both count
        // and "data 1" does not.
        return int(std::count_if(log_.begin(), log_.end(), [](auto& l) { return l.rfind("end", 0) == 0; }));
    }
    bool missed(const std::string& kind, const std::string& name) const {
        for (const Miss& m : MissLog::all()) {
            if (m.kind == kind && m.name == name) return true;
        }
        return false;
    }

    AnimeProject project_;
    // What the callbacks reported, in the order they fired. Tests with several cases clear it
    // between them.
    std::vector<std::string> log_;
};

}  // namespace

// A text part's caption takes the weight and the ring the layout gives it; a plain one has neither.
TEST_F(AnimePlayerTest, TextPartsCaptionTheirWeightAndOutline) {
    for (bool styled : {true, false}) {
        AnimePart caption = anime_test::part("caption", -1, AnimePartKind::Text);
        caption.text = "OK";
        caption.fontSize = 30;
        caption.bold = styled;
        caption.outline = styled ? 4 : 0;
        caption.outlineColor = Color3B(0x5a, 0x3a, 0x2a);
        // Starts from a new project on each pass, so the second does not carry the first one's
        // caption along.
        project_ = anime_test::makeProject();
        project_.packs[0].parts.push_back(caption);
        for (auto& m : project_.packs[0].motions) m.tracks.resize(project_.packs[0].parts.size());
        load();
        RefPtr<AnimePlayer> p = player();
        p->play("pk/main");
        Label* label = p->getPart("caption")->getCaption();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getString(), "OK");
        EXPECT_EQ(label->isBold(), styled);
        EXPECT_EQ(label->getOutlineSize(), styled ? 4 : 0);
        // The outline colour matters only where there is an outline. The part's colour has no
        // alpha, and the label gets it fully opaque.
        if (styled) {
            EXPECT_EQ(label->getOutlineColor(), Color4B(0x5a, 0x3a, 0x2a, 255));
        }
    }
}

// A caption's letters are drawn once, in the face and ring it shows, not first in the plain face; and when its pack's
// captions are asked for ahead, one a frame, so that the frame that builds the player draws none.
TEST_F(AnimePlayerTest, ACaptionsLettersAreDrawnOnceAsShownOrAheadOfThePlayer) {
    // Search paths belong to the whole process and are put back at the end of the test.
    const std::vector<std::string> saved = FileUtils::getInstance().getSearchPaths();
    FileUtils::getInstance().setSearchPaths({enginetest::gameFontFolder(true)});
    AnimePart caption = anime_test::part("caption", -1, AnimePartKind::Text);
    caption.text = "GO ON!";
    caption.fontSize = 30;
    caption.bold = true;
    caption.outline = 4;
    project_.packs[0].parts.push_back(caption);
    for (auto& m : project_.packs[0].motions) m.tracks.resize(project_.packs[0].parts.size());
    load();
    // "GO ON!" has six characters but O comes twice, which leaves five different ones and ten
    // drawings in all.
    const size_t letters = 5;  // G, O, N, ! and the blank, each plain and ringed
    GlyphAtlas& atlas = GlyphAtlas::getInstance();

    // Letters already in the atlas would not be drawn again and would make the count too low.
    atlas.clear();
    size_t before = lettersahead::drawnCount();
    player()->play("pk/main");
    EXPECT_EQ(lettersahead::drawnCount() - before, 2 * letters) << "built in the frame that shows it";

    atlas.clear();
    lettersahead::prepareCaptions("test", "pk");
    lettersahead::prepareCaptions("test", "pk");  // asked twice, drawn once
    // Nothing is drawn yet at this point; asking merely fills the queue, and the second request
    // adds nothing to it.
    EXPECT_EQ(lettersahead::pendingCount(), 2 * letters);
    std::vector<size_t> perFrame;
    // The limit of 40 frames makes a queue that never empties fail the comparison below instead of
    // hanging the test.
    for (int frame = 0; frame < 40 && lettersahead::pendingCount() > 0; ++frame) {
        const size_t drawn = lettersahead::drawnCount();
        frames(1);
        perFrame.push_back(lettersahead::drawnCount() - drawn);
    }
    // Builds the expected rhythm from kPerFrame instead of fixed numbers: ten letters at one a
    // frame give ten ones, at four a frame they would give 4, 4, 2.
    std::vector<size_t> expected;
    for (size_t left = 2 * letters; left > 0; left -= std::min<size_t>(left, lettersahead::kPerFrame))
        expected.push_back(std::min<size_t>(left, lettersahead::kPerFrame));
    EXPECT_EQ(perFrame, expected) << "one a frame";
    before = lettersahead::drawnCount();
    RefPtr<AnimePlayer> built = player();
    built->play("pk/main");
    EXPECT_EQ(lettersahead::drawnCount(), before) << "the player built after draws no letter";
    ASSERT_TRUE(built->getPart("caption")->getCaption());
    // Drawing no letters must not come from having no caption, so the label has to exist and have
    // a width.
    EXPECT_GT(built->getPart("caption")->getCaption()->getContentSize().width, 0);

    lettersahead::prepareCaptions("missing", "pk");
    EXPECT_TRUE(missed("data", "missing"));
    FileUtils::getInstance().setSearchPaths(saved);
}

// The end frame lasts a full frame before the end is reported. Frames 2 to 5 are four frames, so
// two loops take 8 updates; starting at 4 leaves frames 4 and 5, so 2 updates. A last frame of -1
// means the end of the motion, and 99 is cut to 9, which leaves frames 7, 8 and 9.
TEST_F(AnimePlayerTest, RangesIncludeTheirEndFrameAndHoldIt) {
    struct Case {
        const char* what;
        int first, last, loops, start;
        int updatesToEnd, heldFrame;
    } cases[] = {
        {"whole motion", 0, -1, 1, -1, 10, 9},
        {"4 to 4", 4, 4, 1, -1, 1, 4},
        {"2 to 5 twice", 2, 5, 2, -1, 8, 5},
        {"2 to 5 from 4", 2, 5, 1, 4, 2, 5},
        {"last frame past the end", 7, 99, 1, -1, 3, 9},
    };
    for (const Case& c : cases) {
        log_.clear();
        auto p = player();
        p->playRange("pk/main", c.first, c.last, c.loops, c.start);
        EXPECT_EQ(p->getFrame(), c.start >= 0 ? c.start : c.first) << c.what;
        // Stops one update short, so that an end reported too early is caught as well as one that
        // comes too late.
        step(p, c.updatesToEnd - 1);
        EXPECT_EQ(ends(), 0) << c.what;
        step(p, 1);
        EXPECT_EQ(ends(), 1) << c.what;
        EXPECT_TRUE(p->isEnded()) << c.what;
        // Further updates neither report the end again nor move the frame on.
        step(p, 20);
        EXPECT_EQ(ends(), 1) << c.what;
        EXPECT_EQ(p->getFrame(), c.heldFrame) << c.what;
        // Body moves 10 a frame, so its position shows that the held frame is also the one applied
        // to the parts.
        EXPECT_FLOAT_EQ(p->getPart("body")->getState().position.x, c.heldFrame * 10.0f) << c.what;
        EXPECT_EQ(p->getMotionName(), "main") << c.what;  // also after the end
    }
}

TEST_F(AnimePlayerTest, LabelsBoundARangeAndAMissingLabelDoesNothing) {
    auto p = player();
    EXPECT_TRUE(p->playLabels("pk/main", "close", "closed"));
    EXPECT_EQ(p->getFrame(), 5);
    // Labels are looked up in the whole motion: "opened" at frame 4 is found although the range
    // being played starts at 5.
    EXPECT_EQ(p->getLabelFrame("opened"), 4);
    step(p, 5);
    EXPECT_EQ(log_.back(), "end main");
    EXPECT_EQ(p->getFrame(), 9);

    // An endless motion runs first, to show that the failed call below leaves it playing. The miss
    // is recorded as motion, '#' and label.
    p->play("pk/other", 0);
    EXPECT_FALSE(p->playLabels("pk/main", "open", "shut"));
    EXPECT_TRUE(missed("label", "pk/main#shut"));
    EXPECT_EQ(p->getMotionName(), "other");  // still what it was
    EXPECT_TRUE(p->isPlaying());
    EXPECT_EQ(p->getLabelFrame("nowhere"), -1);
    EXPECT_FALSE(p->hasLabel("nowhere"));
}

TEST_F(AnimePlayerTest, EndCallbackIsOneSlotThatFiresOncePerFinitePlay) {
    auto p = player();
    // Kept across plays, fired for each finite one.
    p->play("pk/main", 1);
    // Ten updates are one full pass of the 10-frame motion.
    step(p, 10);
    p->play("pk/main", 1);
    step(p, 10);
    EXPECT_EQ(ends(), 2);
    // Never for an endless motion.
    p->play("pk/main", 0);
    // Twenty passes go by without an end.
    step(p, 200);
    EXPECT_EQ(ends(), 2);
    // Never for a motion replaced before its end, and never inside play.
    p->play("pk/main", 1);
    // Halfway through, so pk/main still has its end ahead of it when the next play replaces it.
    step(p, 5);
    p->play("pk/other", 1);
    EXPECT_EQ(ends(), 2);
    step(p, 10);
    EXPECT_EQ(ends(), 3);
    EXPECT_EQ(log_.back(), "end other");
    // Forced: at once, also on an endless motion.
    p->play("pk/main", 0);
    // The end is reported inside this call, with no update in between.
    p->forceEnd();
    EXPECT_EQ(ends(), 4);
    EXPECT_TRUE(p->isEnded());
    // A motion started inside the callback plays on and is not ended.
    p->setEndCallback([](AnimePlayer* who) {
        // The callback empties its own slot while it is running, so the player must allow that. It
        // also keeps the end of pk/other from starting the motion over again.
        who->setEndCallback(nullptr);
        who->play("pk/other", 1);
    });
    p->play("pk/main", 1);
    step(p, 10);
    EXPECT_EQ(p->getMotionName(), "other");
    EXPECT_FALSE(p->isEnded());
    EXPECT_TRUE(p->isPlaying());
    // The update that ended pk/main does not move the new motion on as well.
    EXPECT_EQ(p->getFrame(), 0);
}

// The fixture has data 1 at frame 2, 2 and 3 at frame 3 and 4 at frame 7; entries on the same
// frame keep their order. An update of one second covers 30 frames, well past the end, and still
// has to report everything passed over before it reports the end. In the endless case 8 frames
// report all four, then 1000 frames skip a hundred passes but report the four just once more, so
// callbacks do not pile up after a long stall.
TEST_F(AnimePlayerTest, UserDataFiresOnceEachInOrderBeforeTheEndAlsoWhenSkipped) {
    struct Case {
        const char* what;
        int loops;
        std::vector<float> updates;
        std::vector<std::string> expected;
    } cases[] = {
        {"frame by frame", 1, std::vector<float>(10, FRAME), {"data 1", "data 2", "data 3 body", "data 4", "end main"}},
        {"one long update", 1, {1.0f}, {"data 1", "data 2", "data 3 body", "data 4", "end main"}},
        {"two passes in one update",
         2,
         {2.0f},
         {"data 1", "data 2", "data 3 body", "data 4", "data 1", "data 2", "data 3 body", "data 4", "end main"}},
        {"endless, skipping many passes, reports one more pass",
         0,
         {FRAME * 8, FRAME * 1000},
         {"data 1", "data 2", "data 3 body", "data 4", "data 1", "data 2", "data 3 body", "data 4"}},
    };
    for (const Case& c : cases) {
        log_.clear();
        auto p = player();
        p->play("pk/main", c.loops);
        for (float dt : c.updates) p->update(dt);
        EXPECT_EQ(log_, c.expected) << c.what;
    }
}

TEST_F(AnimePlayerTest, PauseHoldsAFrameAndAnUpdateByZeroShowsChangesAtOnce) {
    auto p = player();
    p->play("pk/main", 1);
    step(p, 2);
    p->pauseAnime();
    step(p, 30);
    EXPECT_EQ(p->getFrame(), 2);
    EXPECT_TRUE(p->isAnimePaused());
    // Setting the frame works while paused. The update by zero applies it to the parts without
    // moving time on, so body stands at 6 * 10 = 60.
    p->setFrame(6);
    p->update(0);
    EXPECT_EQ(p->getPart("body")->getState().position.x, 60);
    EXPECT_EQ(ends(), 0);
    // From frame 8 there are frames 8 and 9 left, so two updates reach the end.
    p->resumeAnimeAt(8);
    step(p, 2);
    EXPECT_EQ(ends(), 1);
    EXPECT_EQ(p->getFrameCount(), 10);
    EXPECT_EQ(p->getCanvasSize(), Size(300, 200));
}

// The arguments after the name are loops, start frame and frames to wait. The third update
// finishes the wait and shows frame 0 without moving past it, so three more lead to frame 3. User
// data is counted from the start of the motion, not of the wait.
TEST_F(AnimePlayerTest, AWaitDelaysTheStartAndDrawsNothing) {
    auto p = player();
    p->play("pk/main", 1, 0, 3);
    // The player's first child holds the parts; hiding it hides the whole motion while the player
    // itself stays visible.
    Node* root = p->getChildren().front();
    step(p, 2);
    EXPECT_FALSE(root->isVisible());
    EXPECT_TRUE(log_.empty());
    step(p, 1);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(p->getFrame(), 0);
    step(p, 3);
    EXPECT_EQ(p->getFrame(), 3);
    EXPECT_EQ(log_, (std::vector<std::string>{"data 1", "data 2", "data 3 body"}));
}

TEST_F(AnimePlayerTest, AMissingMotionIsRecordedDrawsNothingAndEndsThirtyFramesLater) {
    auto p = player();
    // The player takes on the missing motion's name and reports an end after 30 updates, so code
    // that waits for the end still goes on.
    p->play("pk/absent", 1);
    EXPECT_TRUE(missed("motion", "pk/absent"));
    EXPECT_EQ(p->getMotionName(), "absent");
    EXPECT_FALSE(p->getChildren().front()->isVisible());
    step(p, 29);
    EXPECT_EQ(ends(), 0);
    step(p, 1);
    EXPECT_EQ(log_, std::vector<std::string>{"end absent"});
    // Endless: it never ends. Empty: nothing, no miss.
    p->play("pk/absent", 0);
    step(p, 100);
    EXPECT_EQ(ends(), 1);
    // An empty name means playing nothing on purpose, so the number of misses must not change.
    size_t misses = MissLog::count();
    p->play("");
    EXPECT_EQ(p->getMotionName(), "");
    step(p, 100);
    EXPECT_EQ(ends(), 1);
    EXPECT_EQ(MissLog::count(), misses);
}

TEST_F(AnimePlayerTest, PartsGoByNameWithColonsTriedAsUnderscores) {
    auto p = player();
    p->play("pk/main", 1);
    step(p, 3);
    struct Case {
        const char* name;
        int index;
    } cases[] = {{"root", 0}, {"body", 1}, {"button_close", 2}, {"button:close", 2}, {"inst", 3}, {"nothing", -1}};
    // "button:close" matches no part as written and is found once the colon is read as an
    // underscore. An unknown name gives index -1 and a null part.
    for (const Case& c : cases) {
        EXPECT_EQ(p->getPartIndex(c.name), c.index) << c.name;
        EXPECT_EQ(p->getPart(c.name) != nullptr, c.index >= 0) << c.name;
    }
    EXPECT_TRUE(missed("part", "nothing"));
    // Asking with hasPart is a question, not a failed lookup, and leaves no record.
    EXPECT_FALSE(p->hasPart("elsewhere"));
    EXPECT_FALSE(missed("part", "elsewhere"));

    AnimePartSprite* body = p->getPart("body");
    EXPECT_EQ(body->getPartName(), "body");
    EXPECT_EQ(body->getState().position, Vec2(30, 0));
    EXPECT_EQ(body->getPartSize(), Size(20, 20));
    EXPECT_EQ(body->getCell(), 0);
    EXPECT_EQ(body->getPivot(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(body->getParent(), p->getPart("root"));
    // The radius comes from the part's Radius key; a part needs no cell to serve as a hit area.
    EXPECT_EQ(p->getPart("button:close")->getBoundingRadius(), 40);
}

TEST_F(AnimePlayerTest, NestedPlayersAreThereAtOnceAndCanBeDrivenByTheGame) {
    // The parent restarts its nested motion at each instance key: at frame 5 it holds frame 3.
    AnimeMotion& main = project_.packs[0].motions[0];
    // Key 0 starts the nested motion at frame 0 with endless loops. Key 5 restarts it at frame 3
    // with loops -1, which holds that frame.
    main.tracks[3] = {anime_test::track(AnimeAttr::InstanceStart, {{0, AnimeEase::Hold, 0}, {5, AnimeEase::Hold, 3}}),
                      anime_test::track(AnimeAttr::InstanceLoops, {{0, AnimeEase::Hold, 0}, {5, AnimeEase::Hold, -1}})};
    load();
    auto p = player();
    p->play("pk/main", 1);
    // The nested player is there right after play, before any update.
    AnimePlayer* nested = p->getNestedPlayer("inst");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->getParentPlayer(), p.get());
    EXPECT_EQ(nested->getMotionName(), "spin");
    // Nested and parent advance together, so both are at frame 4. The next step reaches key 5 and
    // puts the nested one back to 3, where it still is three steps later.
    step(p, 4);
    EXPECT_EQ(nested->getFrame(), 4);
    step(p, 1);
    EXPECT_EQ(nested->getFrame(), 3);
    step(p, 3);
    EXPECT_EQ(nested->getFrame(), 3);

    // Played by the game it keeps its own motion, range, loops and end callback.
    std::vector<std::string> nestedLog;
    nested->setEndCallback([&](AnimePlayer* who) { nestedLog.push_back("end " + who->getMotionName()); });
    // From here on the game drives the nested player. Neither the parent's new play nor its
    // instance key at frame 5 may put "spin" back.
    nested->playRange("inner/looks", 1, 2, 1);
    p->play("pk/main", 1);
    EXPECT_EQ(nested->getMotionName(), "looks");
    // Frames 1 and 2 take two updates, which come from stepping the parent.
    step(p, 2);
    EXPECT_EQ(nestedLog, std::vector<std::string>{"end looks"});
    EXPECT_EQ(nested->getFrame(), 2);
    step(p, 10);
    EXPECT_EQ(nested->getMotionName(), "looks");

    // Any part can be given a nested player on demand.
    EXPECT_EQ(p->getNestedPlayer("body"), nullptr);
    AnimePlayer* made = p->getNestedPlayer("body", true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getParent(), p->getPart("body"));
    EXPECT_EQ(made->getDataKey(), "test");
}

TEST_F(AnimePlayerTest, OverridesArePerPlayerAndReset) {
    auto p = player();
    auto other = player();
    // Both start at frame 3, where body's keyed x is 30.
    p->play("pk/main", 1, 3);
    other->play("pk/main", 1, 3);
    AnimePartSprite* body = p->getPart("body");

    p->setPartVisible("body", false);
    // Root is a plain node without a cell of its own. The override gives it cell "b", index 1, and
    // with it that cell's 16 by 16 size.
    EXPECT_TRUE(p->setPartCell("root", "ui", "b"));
    p->setPartOffset("body", Vec2(10, 5));
    p->setPartColor("body", Color3B{255, 0, 128});
    EXPECT_FALSE(body->isPartVisible());
    EXPECT_FALSE(body->isVisible());
    EXPECT_EQ(p->getPart("root")->getCell(), 1);
    EXPECT_EQ(p->getPart("root")->getPartSize(), Size(16, 16));
    p->setPartSize("body", Size(40, 24));
    EXPECT_EQ(body->getPartSize(), Size(40, 24));
    EXPECT_EQ(body->getContentSize(), Size(40, 24));
    // The offset is added to the keyed position: 30 + 10 and 0 + 5. It shows at once, without an
    // update.
    EXPECT_EQ(body->getState().position, Vec2(40, 5));
    EXPECT_EQ(body->getColor(), (Color3B{255, 0, 128}));
    // Kept on the frames that follow and by the next motion.
    p->play("pk/other", 1);
    // Frame 1 of the other motion keys x 10, and the offset makes it 20. The same part sprite
    // serves both motions of the pack, so `body` stays good across play.
    step(p, 1);
    EXPECT_FALSE(body->isPartVisible());
    EXPECT_EQ(body->getState().position, Vec2(20, 5));
    EXPECT_EQ(body->getPartSize(), Size(40, 24));
    // Another player of the same data is untouched.
    EXPECT_TRUE(other->getPart("body")->isPartVisible());

    p->setPartNoCell("body");
    EXPECT_EQ(body->getCell(), -1);
    // An unknown cell returns false and is recorded as map/cell.
    EXPECT_FALSE(p->setPartCell("body", "ui", "zzz"));
    EXPECT_TRUE(missed("cell", "ui/zzz"));
    // Resets the cells and nothing else: body goes back to its keyed cell, root to none, and body
    // stays hidden until the visibility is reset too.
    p->resetPartCells();
    EXPECT_EQ(body->getCell(), 0);
    EXPECT_EQ(p->getPart("root")->getCell(), -1);
    EXPECT_FALSE(body->isPartVisible());
    p->resetPartVisibility();
    EXPECT_TRUE(body->isPartVisible());
    // The other player has no overrides, so its body shows the size that a full reset has to
    // restore.
    const Size keyed = other->getPart("body")->getPartSize();
    p->resetAllParts();
    // At frame 1 with the offset gone, x is the keyed 10.
    EXPECT_EQ(body->getState().position, Vec2(10, 0));
    EXPECT_EQ(body->getPartSize(), keyed);
    EXPECT_EQ(body->getColor(), Color3B::white());

    // Texture swaps of a cell map, for this player only.
    RefPtr<Texture2D> texture = Texture2D::createWithImage(Image::createBlank(4, 4, {255, 0, 0, 255}));
    EXPECT_TRUE(p->setCellMapTexture("ui", texture));
    // Cell map 0 is "ui". The swap belongs to the player and not to the shared data, so the other
    // player does not get this texture.
    EXPECT_EQ(p->textureForCellMap(0), texture.get());
    EXPECT_NE(other->textureForCellMap(0), texture.get());
    EXPECT_FALSE(p->setCellMapTexture("nomap", texture));
    EXPECT_TRUE(missed("cellmap", "nomap"));
    p->clearCellMapTextures();
    EXPECT_NE(p->textureForCellMap(0), texture.get());
}

TEST_F(AnimePlayerTest, ConversionsGoThroughMirrorsAndNestedPlayers) {
    auto p = player();
    scene_->addChild(p);
    p->setPosition(100, 200);
    p->play("pk/main", 1, 9);
    // Body's keyed x of 90 at frame 9 is added to the player's 100. Mirrored, it is taken away
    // instead, which gives 10; y stays as it is, so the way back from (10, 210) is (0, 10).
    EXPECT_EQ(p->partToWorld("body"), Vec2(190, 200));
    p->setFlipX(true);
    EXPECT_EQ(p->partToWorld("body"), Vec2(10, 200));
    EXPECT_EQ(p->worldToPart("body", Vec2(10, 210)), Vec2(0, 10));
    AnimePlayer* nested = p->getNestedPlayer("inst");
    // With x 0 the mirror changes nothing, so the dot is expected at the player's x of 100 and at
    // 200 + 50 in y.
    p->getPart("inst")->setPosition(0, 50);  // as a layout would place it
    Vec2 dot = nested->partToWorld("dot");
    EXPECT_NEAR(dot.x, 100, 1e-3);
    EXPECT_NEAR(dot.y, 250, 1e-3);

    // A node goes just below a part, among the part's siblings.
    RefPtr<Node> below = Node::create();
    p->addNodeBelowPart("body", below);
    Node* root = p->getPart("root");
    // A reference, not a copy, so the positions are read from the children as they are now.
    const auto& children = root->getChildren();
    auto at = [&](Node* n) { return std::find(children.begin(), children.end(), n) - children.begin(); };
    EXPECT_EQ(at(below), at(p->getPart("body")) - 1);
    // Removing a part's children keeps its layout parts.
    RefPtr<Node> extra = Node::create();
    root->addChild(extra);
    // Takes away what the game attached but leaves child parts alone, since they belong to the
    // pack's own tree.
    p->removeAllPartChildren("root");
    EXPECT_EQ(extra->getParent(), nullptr);
    EXPECT_EQ(p->getPart("body")->getParent(), root);
}

TEST_F(AnimePlayerTest, ALivePlayerOutlivesItsData) {
    auto p = player();
    p->play("pk/main", 1);
    // Removing the key ends the store's hold on the project. The player must go on with what it
    // has, up to its end and last frame.
    AnimeDataStore::getInstance().removeData("test");
    step(p, 10);
    EXPECT_EQ(ends(), 1);
    EXPECT_EQ(p->getPart("body")->getState().position.x, 90);
    // A new player of the removed key has nothing to play and says so.
    RefPtr<AnimePlayer> late = AnimePlayer::create("test");
    EXPECT_TRUE(missed("data", "test"));
    late->play("pk/main", 1);
    EXPECT_EQ(late->getPartCount(), 0);
}

TEST_F(AnimePlayerTest, CellSpritesComeFromLoadedProjects) {
    // Filed under the name the cell map uses, so the sprite finds its picture without any file on
    // disk.
    TextureCache::getInstance().addImage(Image::createBlank(64, 64, {0, 0, 255, 255}), "ui/test.png");
    Sprite* sprite = AnimePlayer::createCellSprite("test", "ui", "a");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));  // the untrimmed canvas
    TextureCache::getInstance().removeTextureForKey("ui/test.png");
    EXPECT_EQ(AnimePlayer::createCellSprite("test", "ui", "zz"), nullptr);
    EXPECT_TRUE(missed("cell", "ui/zz"));
    EXPECT_EQ(AnimePlayer::createCellSprite("nodata", "ui", "a"), nullptr);
}

TEST_F(AnimePlayerTest, RemovingWithCleanUpCancelsTheEndCallbackWithoutFiringIt) {
    auto p = player();
    scene_->addChild(p);
    p->play("pk/main", 1);
    // Goes through the scene rather than step, as the removal is meant to stop the updates the
    // scene gives.
    frames(5, FRAME);
    // The test's own reference keeps the player alive; clean-up drops its end callback without
    // calling it.
    p->removeFromParentAndCleanup(true);
    frames(20, FRAME);
    EXPECT_EQ(ends(), 0);
    // Attached again it plays on, and a new callback is heard.
    scene_->addChild(p);
    // The earlier callback went with the clean-up, so a new one has to be set. Its "end again" is
    // the first entry that ends counts, and the last play below adds the second.
    p->setEndCallback([this](AnimePlayer*) { log_.push_back("end again"); });
    p->play("pk/main", 1);
    frames(12, FRAME);
    EXPECT_EQ(log_.back(), "end again");
    // Detached without clean-up it keeps its callback for when it comes back.
    p->play("pk/main", 1);
    p->removeFromParentAndCleanup(false);
    scene_->addChild(p);
    frames(12, FRAME);
    EXPECT_EQ(ends(), 2);
}

TEST_F(AnimePlayerTest, APictureDecodingInTheBackgroundIsDrawnOnceFiledAndNeverDecodedInDrawing) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::path(testing::TempDir()) / ("anime_background_" + std::to_string(getpid()));
    fs::create_directories(dir / "ui");
    // Saved under the path the cell map names, so the normal file lookup finds it once the folder
    // is the search path.
    ASSERT_TRUE(Image::createBlank(64, 64, {0, 0, 255, 255})->saveToFile((dir / "ui/test.png").string()));
    FileUtils& files = FileUtils::getInstance();
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths({dir.string() + "/"});
    TextureCache& cache = TextureCache::getInstance();

    auto p = player();
    p->play("pk/main", 1);
    // Asked for but not filed until finishPending, which lets the lines below look at the time in
    // between without depending on how fast the decode is.
    cache.addImageAsync("ui/test.png", nullptr);
    EXPECT_EQ(p->textureForCellMap(0), nullptr) << "drawing does not wait for the decode";
    EXPECT_EQ(p->getNestedPlayer("inst")->textureForCellMap(0), nullptr);
    EXPECT_FALSE(cache.hasTexture("ui/test.png"));
    cache.finishPending();
    Texture2D* filed = cache.getTextureForKey("ui/test.png");
    ASSERT_TRUE(filed);
    // The players waiting for it hold it from then on: a window closing before they are drawn does not sweep it.
    AutoreleasePool::shared().drain();
    cache.sweepUnused();
    ASSERT_EQ(cache.getTextureForKey("ui/test.png"), filed);
    EXPECT_EQ(p->textureForCellMap(0), filed);
    EXPECT_EQ(p->getNestedPlayer("inst")->textureForCellMap(0), filed);

    // A picture nobody asked for is there the moment it is drawn.
    cache.removeAllTextures();
    auto at = player();
    // By default a draw that nobody prepared loads the picture itself, on the spot.
    EXPECT_NE(at->textureForCellMap(0), nullptr);
    cache.removeAllTextures();

    // In the game, that first draw asks for it in the background instead, and draws it once filed.
    cache.setDrawsDecodeInBackground(true);
    auto later = player();
    EXPECT_EQ(later->textureForCellMap(0), nullptr);
    EXPECT_FALSE(cache.hasTexture("ui/test.png")) << "the draw decoded the picture itself";
    EXPECT_TRUE(cache.isDecoding("ui/test.png"));
    cache.finishPending();
    AutoreleasePool::shared().drain();
    // Sweeping before the player draws again shows that asking alone was enough to hold the
    // texture.
    cache.sweepUnused();
    ASSERT_TRUE(cache.hasTexture("ui/test.png")) << "held by the player that asked";
    EXPECT_EQ(later->textureForCellMap(0), cache.getTextureForKey("ui/test.png"));
    EXPECT_NE(later->textureForCellMap(0), nullptr);
    // One gone before its picture comes leaves the picture to the sweep.
    later = nullptr;
    cache.removeAllTextures();
    RefPtr<AnimePlayer> gone = player();
    EXPECT_EQ(gone->textureForCellMap(0), nullptr);
    // The player goes while its request is still pending. The picture is filed all the same, but
    // with nobody holding it the sweep removes it.
    gone = nullptr;
    cache.finishPending();
    AutoreleasePool::shared().drain();
    cache.sweepUnused();
    EXPECT_FALSE(cache.hasTexture("ui/test.png"));
    // A scene change drops what only a player gone asked for, and keeps what one still there did.
    cache.removeAllTextures();
    gone = player();
    EXPECT_EQ(gone->textureForCellMap(0), nullptr);
    gone = nullptr;
    AutoreleasePool::shared().drain();
    // The order matters: sweep runs before finishPending here, so it meets a request that is still
    // open. With the asking player gone the request is dropped and nothing is filed, while the one
    // made by `stays` comes through.
    cache.sweep();
    cache.finishPending();
    EXPECT_FALSE(cache.hasTexture("ui/test.png")) << "filed for nobody after the scene went";
    RefPtr<AnimePlayer> stays = player();
    EXPECT_EQ(stays->textureForCellMap(0), nullptr);
    cache.sweep();
    cache.finishPending();
    EXPECT_NE(stays->textureForCellMap(0), nullptr);
    stays = nullptr;
    // So is a cell's sprite made meanwhile: it takes the cell's canvas, and a frame shown on it before the picture
    // comes stays.
    cache.removeAllTextures();
    cache.addImageAsync("ui/test.png", nullptr);
    // Decodes counted on this thread must not go up, which shows that creating the sprites did not
    // read the picture here.
    const uint64_t decodes = Image::getDecodesOnThisThread();
    RefPtr<Sprite> waiting = AnimePlayer::createCellSprite("test", "ui", "a");
    RefPtr<Sprite> shownMeanwhile = AnimePlayer::createCellSprite("test", "ui", "a");
    ASSERT_TRUE(waiting && shownMeanwhile);
    EXPECT_EQ(waiting->getTexture(), nullptr);
    // The size comes from the cell's data, so a layout can rely on it before the picture has
    // arrived.
    EXPECT_EQ(waiting->getContentSize(), Size(20, 20));
    EXPECT_EQ(Image::getDecodesOnThisThread(), decodes);
    RefPtr<Texture2D> other = Texture2D::createWithImage(Image::createBlank(8, 8, {255, 0, 0, 255}));
    // A texture set by hand while waiting wins: the picture that comes later must not replace it.
    shownMeanwhile->setTexture(other.get());
    cache.finishPending();
    ASSERT_TRUE(cache.hasTexture("ui/test.png"));
    EXPECT_EQ(waiting->getTexture(), cache.getTextureForKey("ui/test.png"));
    EXPECT_EQ(shownMeanwhile->getTexture(), other.get());
    // A sprite gone by the scene change has its picture dropped there; one that stays still gets it.
    waiting = shownMeanwhile = nullptr;
    cache.removeAllTextures();
    // Nothing has asked for the picture before this, so the request comes from making the sprite.
    RefPtr<Sprite> goneSprite = AnimePlayer::createCellSprite("test", "ui", "a", "", true);
    ASSERT_TRUE(goneSprite && !goneSprite->getTexture());
    goneSprite = nullptr;
    // The sprite may still be held by the pool after the reference is cleared; emptying it makes
    // sure the sprite is gone before the sweep.
    AutoreleasePool::shared().drain();
    cache.sweep();
    cache.finishPending();
    EXPECT_FALSE(cache.hasTexture("ui/test.png")) << "filed for a sprite that went";
    RefPtr<Sprite> staying = AnimePlayer::createCellSprite("test", "ui", "a", "", true);
    AutoreleasePool::shared().drain();
    cache.sweep();
    cache.finishPending();
    EXPECT_EQ(staying->getTexture(), cache.getTextureForKey("ui/test.png"));
    // Needed beside the comparison above, which two nulls would pass as well.
    EXPECT_NE(staying->getTexture(), nullptr);
    staying = nullptr;
    // A file that is not there is missed once, as before, not asked for at every draw.
    MissLog::clear();
    files.setSearchPaths({(dir / "none").string() + "/"});
    cache.removeAllTextures();
    auto missing = player();
    // Drawn twice on purpose: the second draw must neither record another miss nor leave a request
    // pending.
    EXPECT_EQ(missing->textureForCellMap(0), nullptr);
    EXPECT_EQ(missing->textureForCellMap(0), nullptr);
    EXPECT_EQ(cache.getPendingCount(), 0u);
    EXPECT_EQ(MissLog::count(), 1u);
    // Puts back the shared cache and the search paths before the folder they point to is deleted.
    cache.setDrawsDecodeInBackground(false);
    cache.removeAllTextures();
    files.setSearchPaths(saved);
    fs::remove_all(dir);
}

// A darkened root darkens the parts under it and the nested players they hold; a part's own colour and an
// override multiply in.
TEST_F(AnimePlayerTest, APartsColourTintsWhatHangsUnderIt) {
    // All changes are made before load, as the store takes its copy there.
    AnimePack& pack = project_.packs[0];
    pack.parts[3].parent = 0;  // the instance under root
    pack.motions[0].tracks[0] = {anime_test::track(AnimeAttr::ColorR, {{0, AnimeEase::Hold, 140}}),
                                 anime_test::track(AnimeAttr::ColorG, {{0, AnimeEase::Hold, 130}})};
    pack.motions[0].tracks[1].push_back(anime_test::track(AnimeAttr::ColorB, {{0, AnimeEase::Hold, 102}}));
    load();
    auto p = player();
    p->play("pk/main", 1);
    step(p, 1);
    // Root keys red and green; blue has no key and counts as 255.
    EXPECT_EQ(p->getPart("root")->getColor(), (Color3B{140, 130, 255}));
    // Channels multiply as fractions of 255. Body keys blue alone, so red and green come from root
    // and blue is 255 * 102 / 255 = 102.
    EXPECT_EQ(p->getPart("body")->getColor(), (Color3B{140, 130, 102}));
    // Inst has no colour of its own, so root's passes through it unchanged to the nested player.
    EXPECT_EQ(p->getNestedPlayer("inst")->getColor(), (Color3B{140, 130, 255}));
    // The override multiplies on top of both: 255 leaves red and blue as they were, and 0 takes
    // the green out.
    p->setPartColor("body", Color3B{255, 0, 255});
    step(p, 1);
    EXPECT_EQ(p->getPart("body")->getColor(), (Color3B{140, 0, 102}));
    // The other motion keys no colour: everything is back to white.
    p->resetAllParts();
    // The fixture copied this motion from pk/main before the colour tracks were added here, so it
    // has none.
    p->play("pk/other", 1);
    step(p, 1);
    EXPECT_EQ(p->getPart("body")->getColor(), Color3B::white());
    EXPECT_EQ(p->getNestedPlayer("inst")->getColor(), Color3B::white());
}
