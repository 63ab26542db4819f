// The board reaches the stage screen only through the window it is placed in and the header on show: a tap
// counts down on the header, the idle hint's marker stands on it, and a window above the board lends it its
// effect layer, where a plain node lends none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Game/Mipo/BoardPicture.h"
#include "Core/GimmickId.h"
#include "Game/Mipo/Board/BoardScreen.h"
#include "Game/Mipo/Board/MipoGroup.h"
#include "Game/Mipo/Piece/MipoNotice.h"

namespace {

using boardtest::BoardScreen;
using boardtest::Stage;

// A header that writes down what the board asks of it and holds the markers it is given.
class HeaderStandIn : public engine::Node, public BoardHeader {
public:
    static HeaderStandIn* create() {
        auto* header = new HeaderStandIn();
        header->init();
        header->autorelease();
        return header;
    }
    void show() { setShown(this); }
    static void hide() { setShown(nullptr); }

    void setTapCount(int n) override { log.push_back("taps " + std::to_string(n)); }
    void setBossMoveCount(int n) override { log.push_back("boss moves " + std::to_string(n)); }
    void playMoveAlarm() override { log.push_back("alarm"); }
    void stopMoveAnime() override {}
    void playMoveBonus() override {}
    void turnMissionMipo() override {}
    void playMissionUnlock(int) override {}
    bool isMissionOK(int) override { return false; }
    bool isMissionOngoing(GimmickId, int) override { return false; }
    int getMissionPanelCount() const override { return 1; }
    void getStarForcibly() override {}
    void playShuffleText() override {}
    void playPerfectDeadEndText(Fn callback) override { callback(); }
    void goalMipottoMipo(GimmickId, int) override {}
    void pinNotice(engine::Node* notice, const engine::Vec2& worldPosition, int z) override {
        notice->setPosition(convertToNodeSpace(worldPosition));
        addChild(notice, z);
    }

    std::vector<std::string> log;
};

// A play window with its own effect layer.
class WindowStandIn : public engine::Node, public BoardWindow {
public:
    static WindowStandIn* create() {
        auto* window = new WindowStandIn();
        window->init();
        window->autorelease();
        window->effects = engine::Node::create();
        window->addChild(window->effects);
        return window;
    }
    engine::Node* getEffectLayer() const override { return effects; }
    void clearLightEffect() override {}
    void playLightAlarm() override {}
    void turnFlagAuto() override {}
    void playTapCountBonus(Fn callback, bool) override { callback(); }
    void playSuperMipoBonus(Fn callback) override { callback(); }
    void playMoveBonus() override {}
    void playMoveBonusComplete(Fn callback) override { callback(); }

    engine::Node* effects = nullptr;
};

class BoardOnScreen : public BoardScreen {
protected:
    void SetUp() override {
        BoardScreen::SetUp();
        header = HeaderStandIn::create();
        rootLayer_->addChild(header);
        header->setPosition(40, 60);
    }
    void TearDown() override {
        HeaderStandIn::hide();
        BoardScreen::TearDown();
    }
    HeaderStandIn* header = nullptr;
};

const char* const PAIR_AT_TOP = R"(
    1 1 2 3 4
    2 3 4 5 6
    3 4 5 6 2
    4 5 6 2 3
    5 6 2 3 4
)";

TEST_F(BoardOnScreen, AMoveCountsDownOnTheHeaderOnShow) {
    header->show();
    Stage stage;
    stage.boardId = 1;
    stage.moves = 20;
    build(stage, PAIR_AT_TOP);
    tapCell(0, 0);
    ASSERT_TRUE(settle());
    ASSERT_FALSE(header->log.empty());
    EXPECT_EQ(header->log.front(), "taps 19");
}

TEST_F(BoardOnScreen, TheIdleHintsMarkerStandsOnTheHeaderOnShow) {
    header->show();
    Stage stage;
    stage.boardId = 1;
    build(stage, R"(
        1 1 1 1 2
        1 1 1 3 4
        2 3 4 5 2
        3 4 5 2 3
        4 5 2 3 4)");
    engine::RefPtr<MipoGroup> g(MipoGroup::create());
    g->scanGroupedNormalMipo(board->findMatrix(0, 0));
    ASSERT_EQ(g->getDestinationSuperDrumId(), GIMMICK_LINE_V);
    g->playMipoGuide();
    ASSERT_NE(g->getNotice(), nullptr);
    EXPECT_EQ(g->getNotice()->getParent(), static_cast<engine::Node*>(header));
    g->stopMipoGuide();
}

TEST_F(BoardOnScreen, TheWindowAboveTheBoardLendsItsEffectLayer) {
    loadStage(Stage{});
    makeBoard();
    // A plain node three containers above is no play window.
    EXPECT_EQ(board->getEffectLayer(), nullptr);

    WindowStandIn* window = WindowStandIn::create();
    rootLayer_->addChild(window);
    engine::Node* inner = window;
    for (int k = 0; k < 3; ++k) {
        engine::Node* container = engine::Node::create();
        inner->addChild(container);
        inner = container;
    }
    engine::RefPtr<MipoMatrix> keep(board);
    board->removeFromParent();
    inner->addChild(board);
    EXPECT_EQ(board->getEffectLayer(), window->effects);
}

}  // namespace
