// A piece received or powered up: which result dialogs open, in which order and where, what the player gains,
// and which code reaches the caller, with stand-in result dialogs on the message-box layout.
#include <gtest/gtest.h>

#include <memory>

#include "Classes/Data/Info/LoadTables.h"
#include "Classes/UI/MessageBoxDialog.h"
#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Feature/Gacha/GachaResultDialogs.h"
#include "UI/CommonDialog.h"
#include "Util/CommonUtil.h"

namespace {

// Stands in for a result dialog: a message box with one OK button, which the fixture's hooks
// return in place of the real piece dialogs. It also serves as the window that the calls under
// test are handed.
class ResultStandIn : public uitest::MessageBoxDialog {
public:
    static ResultStandIn* create(std::string kind) {
        auto* dialog = engine::createWithInit<ResultStandIn>();
        // The kind is assigned after createWithInit has returned, so nothing that runs inside that
        // call can read it.
        dialog->kind = std::move(kind);
        return dialog;
    }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:ok", RESULT_OK});
    }
    std::string kind;
};

// Piece 101 gains an active-skill level at skill level 3 (rows 1 and 2 share level 1); piece 102 is delivered
// as rubies and has one skill level.
constexpr const char* TABLES = R"(
  "MastMipo": [
    {"mipoId": 101, "mipoName": "小莓", "maxSkillLv": 3, "activeSkillGrowthId": 5, "deliverFlag": 1},
    {"mipoId": 102, "mipoName": "小藍", "maxSkillLv": 1, "activeSkillGrowthId": 5, "deliverFlag": 2}],
  "MastMipoSkillGrowth": [
    {"skillGrowthId": 5, "level": 1, "requiredLevel": 1},
    {"skillGrowthId": 5, "level": 1, "requiredLevel": 2},
    {"skillGrowthId": 5, "level": 2, "requiredLevel": 3}],
  "MastCommodity": [
    {"commodityId": 10, "type": 1, "name": "r", "number": 1, "priceType": 0, "price": 3, "discountPrice": 3},
    {"commodityId": 20, "type": 1, "name": "c", "number": 1, "priceType": 10, "price": 500, "discountPrice": 500}]
)";

class GetMipoTest : public uitest::UiScreen {
protected:
    void SetUp() override {
        uitest::UiScreen::SetUp();
        testing_support::loadTables(TABLES);
        auto player = std::make_unique<PlayerData>();
        // Starting amounts for the payout sums: 100 coins plus 500 gives the expected 600, and 10
        // rubies plus 3 gives 13.
        player->SetCoin(100);
        player->SetRuby(10);
        GameManager::getInstance()->setMyPlayerData(std::move(player));

        // This is a reference to the set CommonUtil itself uses, so each assignment below changes
        // the flow directly. The lambdas hold this fixture's pointer and must not outlive it.
        CommonUtil::GetMipoDialogs& dialogs = CommonUtil::getMipoDialogs();
        dialogs.newPiece = [this](int id) { return made("new", id); };
        dialogs.activeSkill = [this](int id) { return made("active", id); };
        dialogs.rollingSkill = [this](int id) { return made("rolling", id); };
        dialogs.playSkillLevelUp = [this](BaseWnd*, int id, int level, bool skipAll,
                                          const std::function<void()>& next) {
            shown.push_back("level up " + std::to_string(id) + " to " + std::to_string(level) +
                            (skipAll ? " skip" : ""));
            // Calling next at once stands for an animation that has ended. The flow goes on within
            // the same call, so tests can check the following dialog without running frames;
            // without this call the chain would stop here.
            next();
        };
        dialogs.playPowerUp = [this](int id, int level, const std::function<void()>& next) {
            shown.push_back("power up " + std::to_string(id) + " to " + std::to_string(level));
            next();
        };

        window = ResultStandIn::create("window");
        rootLayer_->addChild(window);
        window->open(nullptr);
        frames(20);
    }
    void TearDown() override {
        // Puts the real dialogs back, since the hooks set in SetUp point at a fixture that is
        // about to be destroyed.
        CommonUtil::getMipoDialogs() = CommonUtil::GetMipoDialogs::gachaResults();
        GameManager::getInstance()->clearMyPlayerData();
        uitest::UiScreen::TearDown();
    }

    // Logs the request, for example "new 101", and keeps the dialog in last so that closeFront can
    // find it. It doesn't attach the dialog to a parent: that is left to the flow, which is why
    // tests can check getParent.
    BaseWnd* made(const std::string& kind, int mipoId) {
        shown.push_back(kind + " " + std::to_string(mipoId));
        last = ResultStandIn::create(kind);
        return last;
    }
    // Lets the open dialog settle, then closes it with the code.
    void closeFront(EResultCode code) {
        frames(20);
        ASSERT_NE(last, nullptr);
        BaseWnd* front = last;
        // Cleared before the close, because closing may make the flow open its next dialog, and
        // made then stores that one in last. Clearing afterwards could lose it. If no dialog
        // follows, a second closeFront fails on its assertion instead of reusing the closed one.
        last = nullptr;
        front->close(code);
        frames(30);
    }
    BaseWnd::ResultCallback record() {
        // Appends instead of overwriting, so comparing codes with a one-element vector also proves
        // that the callback ran exactly once.
        return [this](EResultCode code) { codes.push_back(code); };
    }
    static PlayerData* me() { return GameManager::getInstance()->getMyPlayerData(); }
    // The piece must already be in the player's data, as the entry is dereferenced unchecked.
    int skillLevel(int mipoId) const { return me()->getPlayerMipoData(mipoId)->skillLevel; }

    BaseWnd* window = nullptr;
    BaseWnd* last = nullptr;
    std::vector<std::string> shown;
    std::vector<int> codes;
};

TEST_F(GetMipoTest, ANewPieceIsAddedAndAnnouncedOnce) {
    CommonUtil::onGetMipoCommon(window, 101, record());
    EXPECT_EQ(skillLevel(101), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"new 101"});
    EXPECT_EQ(last->getParent(), window);
    closeFront(RESULT_CANCEL);
    EXPECT_EQ(codes, std::vector<int>{RESULT_CANCEL});
}

TEST_F(GetMipoTest, ASkillGainPlaysItsAnimationThenTheSkillDialogs) {
    // The third argument is the skill level: the piece starts at 1, and the next copy takes it to
    // 2.
    me()->addPlayerMipoData(101, 5, 1, 0, false, 0, 0);
    // Level 2 keeps the active skill's level: only the rolling skill is shown.
    CommonUtil::onGetMipoCommon(window, 101, record());
    EXPECT_EQ(skillLevel(101), 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"level up 101 to 2", "rolling 101"}));
    closeFront(RESULT_OK);
    EXPECT_EQ(codes, std::vector<int>{RESULT_OK});

    // Level 3 raises it: the active skill comes first, and only the rolling skill's code is passed on.
    shown.clear();
    codes.clear();
    CommonUtil::onGetMipoCommon(window, 101, record());
    EXPECT_EQ(shown, (std::vector<std::string>{"level up 101 to 3", "active 101"}));
    closeFront(RESULT_CANCEL);
    EXPECT_EQ(shown.back(), "rolling 101");
    // Closing the active-skill dialog with cancel neither ends the chain nor reaches the caller;
    // the rolling dialog still opens.
    EXPECT_TRUE(codes.empty());
    closeFront(RESULT_OK);
    EXPECT_EQ(codes, std::vector<int>{RESULT_OK});
}

TEST_F(GetMipoTest, APieceAtItsHighestSkillLevelTurnsIntoCoinsOrRubies) {
    me()->addPlayerMipoData(101, 5, 3, 0, false, 0, 0);
    CommonUtil::onGetMipoCommon(window, 101, record());
    EXPECT_EQ(skillLevel(101), 3);
    // The coins are there before the message is closed, so the payout doesn't wait for the
    // player's answer.
    EXPECT_EQ(me()->GetCoin(), 600);
    // No hook is used on this path. The notice is a CommonDialog placed on the window, so it is
    // looked for among the window's children.
    EXPECT_TRUE(shown.empty());
    frames(20);
    CommonDialog* message = nullptr;
    for (engine::Node* child : window->getChildren())
        if (auto* dialog = dynamic_cast<CommonDialog*>(child)) message = dialog;
    ASSERT_NE(message, nullptr);
    std::string text;
    // Lines are joined without a separator, so a line wrap inside the name or the amount can't
    // hide it from the search.
    for (const std::string& line : message->getLines()) text += line;
    EXPECT_NE(text.find("小莓"), std::string::npos) << text;
    EXPECT_NE(text.find("金幣×500"), std::string::npos) << text;
    message->close(RESULT_OK);
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_OK});

    // Piece 102 has a highest skill level of 1, so one owned copy is already at the limit. Its
    // payout raises rubies from 10 to 13 and leaves the 600 coins alone.
    me()->addPlayerMipoData(102, 1, 1, 1, false, 0, 0);
    CommonUtil::onGetMipoCommon(window, 102, record());
    EXPECT_EQ(me()->GetRuby(), 13);
    EXPECT_EQ(me()->GetCoin(), 600);
}

// Level 2 to 3 raises the active skill, so both dialogs follow. Unlike a received piece, a
// power-up uses its own animation hook and puts its dialogs on the dialog layer, although the same
// window is passed in.
TEST_F(GetMipoTest, APowerUpRaisesTheSkillAndOpensItsDialogsOnTheDialogLayer) {
    me()->addPlayerMipoData(101, 5, 2, 0, false, 0, 0);
    CommonUtil::onPowerupMipoSucceed(window, 101, record());
    EXPECT_EQ(skillLevel(101), 3);
    EXPECT_EQ(shown, (std::vector<std::string>{"power up 101 to 3", "active 101"}));
    EXPECT_EQ(last->getParent(), BaseDialog::getDialogLayer());
    closeFront(RESULT_OK);
    EXPECT_EQ(last->getParent(), BaseDialog::getDialogLayer());
    closeFront(RESULT_CANCEL);
    // The OK that closed the active dialog is absent: the caller gets the rolling dialog's cancel
    // alone.
    EXPECT_EQ(codes, std::vector<int>{RESULT_CANCEL});
}

TEST_F(GetMipoTest, TheGachaScreensResultDialogsOpenInTheFlowsOrder) {
    // Swaps the fixture's hooks for the real dialogs, so shown and last are not filled here and
    // the open dialog has to be found by its class.
    CommonUtil::getMipoDialogs() = CommonUtil::GetMipoDialogs::gachaResults();
    CommonUtil::onGetMipoCommon(window, 101, record());
    frames(20);
    // Skips dialogs that are closing, so one on its way out isn't taken for the next result.
    const auto front = [this]() -> BaseWnd* {
        BaseWnd* found = nullptr;
        for (engine::Node* child : window->getChildren())
            if (auto* dialog = dynamic_cast<GachaResultDialog*>(child); dialog && !dialog->isClosing()) found = dialog;
        return found;
    };
    BaseWnd* dialog = front();
    ASSERT_NE(dynamic_cast<GachaResultNewDialog*>(dialog), nullptr);
    EXPECT_EQ(dynamic_cast<GachaResultDialog*>(dialog)->getMipoId(), 101);
    dialog->close(RESULT_CANCEL);
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_CANCEL});

    // The second copy raises the skill: the level-up animation plays, then the rolling skill's dialog.
    codes.clear();
    CommonUtil::onGetMipoCommon(window, 101, record());
    // The real animation takes time, so this polls every 30 frames for at most 1200 and stops once
    // a result is open.
    for (int i = 0; i < 40 && !front(); ++i) frames(30);
    dialog = front();
    ASSERT_NE(dynamic_cast<GachaResultRollingSkillDialog*>(dialog), nullptr);
    EXPECT_TRUE(codes.empty());
    dialog->close(RESULT_OK);
    frames(30);
    EXPECT_EQ(codes, std::vector<int>{RESULT_OK});
}

// Growth means that a level's row has a higher active-skill level than the row before it. Level 2
// compares 1 with 1 and is false, level 3 compares 2 with 1 and is true, and level 4 has no row.
// An unknown piece throws instead of returning false.
TEST(ActiveSkillGrowth, NeedsBothRowsToCompare) {
    testing_support::loadTables(TABLES);
    EXPECT_FALSE(CommonUtil::isActiveSkillGrown(101, 1));  // no row below the first
    EXPECT_FALSE(CommonUtil::isActiveSkillGrown(101, 2));
    EXPECT_TRUE(CommonUtil::isActiveSkillGrown(101, 3));
    EXPECT_FALSE(CommonUtil::isActiveSkillGrown(101, 4));
    EXPECT_THROW(CommonUtil::isActiveSkillGrown(999, 2), std::out_of_range);
}

}  // namespace
