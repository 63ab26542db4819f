// The overtake notices' rules and the invite campaign's flows: which brag records a share tells and when its
// button may be used, how the map's overtake scene splits its coins and gives the held-back coins back once,
// and which pop-ups the invite flows open in which order.
#include <gtest/gtest.h>

#include <typeinfo>

#include "Classes/UI/UiFixture.h"
#include "Core/GameManager.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/FriendInviteInfo.h"
#include "Data/Info/NoticeInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Feature/Friend/FriendDialog.h"
#include "Feature/Friend/FriendInviteDialog.h"
#include "Feature/Friend/RankingDialog.h"
#include "Map/OvertakeDialog.h"
#include "Map/OvertakeDialogs.h"
#include "UI/UiAnime.h"
#include "UI/UiPart.h"

namespace {

class Overtakes : public uitest::UiScreen {
protected:
    static constexpr int64_t CAMPAIGN_RUNS_MS = 60'000;

    void SetUp() override {
        UiScreen::SetUp();
        GameManager::getInstance()->setMyPlayerId("me");
        GameManager::getInstance()->setMyPlayerData(std::make_unique<PlayerData>());
        // The invite campaign below starts at 1000 ms; whatever clock an earlier test left must not decide it.
        GameManager::getInstance()->setServerTime(CAMPAIGN_RUNS_MS);
        friends.clearAllData();
        notices.clearOverTakeData();
    }
    void TearDown() override {
        notices.clearOverTakeData();
        friends.clearAllData();
        invites.clearInviteData();
        invites.clearInvitedMeData();
        invites.clearAllMaster();
        GameManager::getInstance()->getMapInfo()->clearAllMaster();
        GameManager::getInstance()->clearMyPlayerData();
        GameManager::getInstance()->setMyPlayerId("");
        GameManager::getInstance()->setServerTime(0);
        UiScreen::TearDown();
    }
    void addFriend(const std::string& id, int stageId) {
        friends.addFriendData(id, id, 0, "", 1, 2, 0, 0, stageId, 0, 0, 0, 0, 1, 0, 0, 0, {}, {});
    }
    // The window the flows open their pop-ups over.
    BaseDialog* root() {
        if (!root_) {
            root_ = OvertakeScoreDialog::create();
            dialogLayer_->addChild(root_.get());
        }
        return root_.get();
    }
    // The class names of the pop-ups a flow opens, each closed by the back key as soon as it is up.
    std::vector<std::string> closeEach(int rounds) {
        std::vector<std::string> seen;
        for (int k = 0; k < rounds; ++k) {
            frames(20);
            BaseWnd* front = nullptr;
            for (engine::Node* child : root()->getChildren())
                if (auto* w = dynamic_cast<BaseWnd*>(child); w && !w->isClosing()) front = w;
            if (!front) break;
            seen.push_back(typeid(*front).name());
            front->close(RESULT_CANCEL);
            frames(20);
        }
        return seen;
    }
    template <typename T>
    static std::string nameOf() {
        return typeid(T).name();
    }
    void campaign(int inviteCount) {
        rapidjson::Document master;
        const std::string json = R"({"MastEventInvite":[{"eventId":"inv1","eventName":"春季邀請","startDate":1000,)"
                                 R"("inviteCount":)" +
                                 std::to_string(inviteCount) + "}]}";
        master.Parse(json.c_str());
        invites.AddEventInviteMastFromJson(master);
        ASSERT_NE(invites.getActiveEventInvite(), nullptr);
    }

    FriendInfo& friends = *FriendInfo::getInstance();
    NoticeInfo& notices = *NoticeInfo::getInstance();
    FriendInviteInfo& invites = *FriendInviteInfo::getInstance();
    engine::RefPtr<BaseDialog> root_;
};

TEST_F(Overtakes, TheShareTellsTheTickedFriendsAndNeedsCoinsToTell) {
    for (auto [id, coins] : {std::pair{"a", 10}, std::pair{"b", 0}, std::pair{"c", 5}}) {
        addFriend(id, 3);
        notices.addStageOvertakeBragData(3, id, coins);
    }
    engine::RefPtr<OvertakeStageDialog> dialog(OvertakeStageDialog::create());
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getMotionName(), "overtake_stage_3");
    EXPECT_EQ(dialog->getSelection(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(dialog->selectedReward(), 15);
    UiPart* share = dialog->getPlayer()->spriteOfPart(OvertakeStageDialog::SHARE_BUTTON);
    ASSERT_NE(share, nullptr);
    struct Step {
        size_t index;
        bool on;
        int reward;
        bool shareable;
    } steps[] = {
        {0, false, 5, true},
        {2, false, 0, false},  // nothing ticked
        {1, true, 0, false},   // only a friend who brings no coins
        {0, true, 10, true},
    };
    for (const Step& s : steps) {
        dialog->setSelected(s.index, s.on);
        EXPECT_EQ(dialog->selectedReward(), s.reward) << s.index;
        EXPECT_EQ(share->isEnabledButton(), s.shareable) << s.index;
    }
    dialog->closed();
    EXPECT_TRUE(notices.stageOvertakeBragDataList.empty()) << "a result is shown once";
}

TEST_F(Overtakes, TheThirdCoinEffectCarriesEveryLaterFriend) {
    const int rewards[] = {10, 20, 30, 40, 50};
    for (int k = 0; k < 5; ++k) {
        const std::string id = "f" + std::to_string(k + 1);
        addFriend(id, 4);
        notices.addStageOvertakeData(4, id, rewards[k]);
    }
    addFriend("waiting", 0);                          // no stage yet: no icon
    notices.addStageOvertakeData(4, "stranger", 99);  // not a friend: no icon
    engine::RefPtr<OvertakeDialog> dialog(OvertakeDialog::createWithMap(nullptr));
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getGroupCount(), 5u);
    EXPECT_EQ(dialog->getCoinEffectCount(), 3);
    EXPECT_EQ(dialog->coinEffectAmount(1), 10);
    EXPECT_EQ(dialog->coinEffectAmount(2), 20);
    EXPECT_EQ(dialog->coinEffectAmount(3), 30 + 40 + 50);
}

TEST_F(Overtakes, TheSceneGivesTheHeldBackCoinsBackOnceAndIgnoresTheBackKey) {
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    me->SetCoin(500);
    // No record matches a friend: the scene closes at once instead of leaving the map's chain waiting, and
    // the coins, which no effect would count up, are never lowered.
    notices.addStageOvertakeData(2, "stranger", 70);
    engine::RefPtr<OvertakeDialog> dialog(OvertakeDialog::createWithMap(nullptr));
    ASSERT_TRUE(dialog);
    std::vector<EResultCode> codes;
    dialogLayer_->addChild(dialog.get());
    dialog->open([&codes](EResultCode code) { codes.push_back(code); });
    frames(2);
    backKey();
    frames(60);
    EXPECT_EQ(codes, std::vector<EResultCode>{RESULT_OK});
    EXPECT_EQ(me->GetCoin(), 500);
    EXPECT_TRUE(notices.stageOvertakeDataList.empty());
    dialog->close(RESULT_OK);
    EXPECT_EQ(me->GetCoin(), 500) << "a second restore would have set the coins to 0";
}

// With a friend walking by, the back key leaves the scene running, and the held-back coins come back once
// whether the scene ends by its last coin effect or is closed while the icons still walk.
TEST_F(Overtakes, TheRunningSceneIgnoresTheBackKeyAndGivesTheCoinsBackOnce) {
    for (const bool closedEarly : {false, true}) {
        notices.clearOverTakeData();
        friends.clearAllData();
        PlayerData* me = GameManager::getInstance()->getMyPlayerData();
        me->SetCoin(500);
        addFriend("f1", 4);
        notices.addStageOvertakeData(4, "f1", 70);
        engine::RefPtr<OvertakeDialog> dialog(OvertakeDialog::createWithMap(nullptr));
        ASSERT_TRUE(dialog);
        ASSERT_EQ(dialog->getGroupCount(), 1u);
        EXPECT_EQ(me->GetCoin(), 500) << "the coins are the player's until the scene plays";
        std::vector<EResultCode> codes;
        BaseDialog::openDialog(dialog.get(), [&codes](EResultCode code) { codes.push_back(code); });
        EXPECT_EQ(me->GetCoin(), 430) << "the scene counts the coins up from a lowered count";
        for (int k = 0; k < 60 && !dialog->isTapable(); ++k) frames(1);
        ASSERT_TRUE(dialog->isTapable()) << "the scene takes taps while it runs";
        // The friend walks onto the player's icon for 40 frames before the coin effect starts.
        auto coinEffectUp = [&dialog] {
            for (engine::Node* child : dialog->getChildren())
                if (child->getLocalZOrder() == 400) return true;
            return false;
        };
        frames(OvertakeDialog::MOVE_FRAMES - 2);
        EXPECT_FALSE(coinEffectUp()) << "the coin effect started before the friend reached the player";
        frames(4);
        EXPECT_TRUE(coinEffectUp());
        backKey();
        frames(5);
        EXPECT_TRUE(codes.empty()) << "the back key closed the scene";
        EXPECT_FALSE(dialog->isClosing());
        EXPECT_EQ(me->GetCoin(), 430) << "the coins are counted up by the scene";
        if (closedEarly) {
            dialog->close(RESULT_OK);
            EXPECT_EQ(me->GetCoin(), 500) << closedEarly;
        }
        frames(400);
        EXPECT_EQ(codes, std::vector<EResultCode>{RESULT_OK}) << closedEarly;
        EXPECT_EQ(me->GetCoin(), 500) << closedEarly;
        dialog->close(RESULT_OK);
        EXPECT_EQ(me->GetCoin(), 500) << "a second restore would have set the coins to 0";
        dialog->removeFromParent();
    }
}

// The notice of a friend passed by score: a player who has not chosen a name yet shows no empty plate.
TEST_F(Overtakes, APanelWithoutANameShowsNoPlate) {
    friends.addFriendData("me", "", 0, "", 1, 2, 0, 0, 5, 0, 0, 0, 0, 1, 0, 0, 0, {}, {});
    addFriend("f1", 4);
    notices.setScoreOvertakeData(1, "f1", 900, 10);
    engine::RefPtr<OvertakeScoreDialog> dialog(OvertakeScoreDialog::create());
    ASSERT_TRUE(dialog);
    UiAnime* notice = nullptr;
    for (engine::Node* child : dialog->getChildren())
        if (auto* player = dynamic_cast<UiAnime*>(child); player && player->hasPart("set_user_score_own"))
            notice = player;
    ASSERT_TRUE(notice);
    for (const auto& [part, named] :
         {std::pair{"set_user_score_own", false}, std::pair{"set_user_score_friend", true}}) {
        UiAnime* panel = notice->playerOfPart(part);
        ASSERT_TRUE(panel && panel->hasPart("plate")) << part;
        EXPECT_EQ(panel->getPart("plate")->isPartVisible(), named) << part;
        EXPECT_EQ(panel->getPart("systemfont")->getChildrenCount(), named ? 1u : 0u) << part;
    }
}

TEST_F(Overtakes, TheInvitedPlayerLearnsWhoInvitedThemAndHowTheFriendshipStands) {
    int done = 0;
    FriendInviteDialog::dispFriendInvitedMeDialog(root(), [&done] { ++done; });
    EXPECT_EQ(done, 1) << "no campaign: nothing to show";

    campaign(2);
    invites.addInvitedMeData("inv1", "p1", "邀請人", 1, 0, "", 0, 1, 511, 0, 30);
    FriendInviteDialog::dispFriendInvitedMeDialog(root(), [&done] { ++done; });
    EXPECT_EQ(closeEach(3), (std::vector<std::string>{nameOf<FriendInvitedGet>(), nameOf<FriendInvitedFull>()}));
    EXPECT_EQ(done, 2);
}

TEST_F(Overtakes, TheInviterSeesEachInvitationInTurn) {
    campaign(2);
    // Within the rewarded count with a bonus row, then beyond it with a friendship that tells nothing, then
    // beyond it as friends.
    invites.addInvitePlayerData("p1", "一號", 1, 0, "", 0, 3, 511, 0, 20, 1);
    invites.addAchievementRewardData(1, 511, 0, 50);
    invites.addInvitePlayerData("p2", "二號", 2, 0, "", 0, 4, 511, 0, 20, 3);
    invites.addInvitePlayerData("p3", "三號", 3, 0, "", 0, 3, 511, 0, 20, 4);
    int done = 0;
    FriendInviteDialog::dispFriendInviteGetDialog(root(), invites.getInvitePlayerData(1), [&done] { ++done; });
    EXPECT_EQ(closeEach(4), (std::vector<std::string>{nameOf<FriendInviteGet>(), nameOf<FriendInviteBonus>(),
                                                      nameOf<FriendInviteAccept>()}));
    EXPECT_EQ(done, 1);
    FriendInviteDialog::dispFriendInviteGetDialog(root(), invites.getInvitePlayerData(3), [&done] { ++done; });
    EXPECT_EQ(done, 2) << "status 4 beyond the count shows nothing";
    FriendInviteDialog::dispFriendInviteGetDialog(root(), invites.getInvitePlayerData(4), [&done] { ++done; });
    EXPECT_EQ(closeEach(2), std::vector<std::string>{nameOf<FriendInviteGetAccept>()});
    EXPECT_EQ(done, 3);
}

TEST_F(Overtakes, TheInviterFlowTellsEveryInvitedPlayerInOrderAndEndsOnTheLastOnesFriendship) {
    int done = 0;
    FriendInviteDialog::dispFriendInviteDialog(root(), [&done] { ++done; });
    EXPECT_EQ(done, 1) << "no campaign: nothing to show";

    campaign(2);
    uitest::giveFirstArea();
    FriendInviteDialog::dispFriendInviteDialog(root(), [&done] { ++done; });
    EXPECT_EQ(done, 2) << "nobody invited: nothing to show";

    struct Case {
        int lastStatus;
        std::vector<std::string> seen;
    };
    const std::vector<std::string> firstTwo{nameOf<FriendInviteGet>(), nameOf<FriendInviteAccept>(),
                                            nameOf<FriendInviteGet>(), nameOf<FriendInviteBonus>(),
                                            nameOf<FriendInviteFull>()};
    const auto then = [&firstTwo](std::initializer_list<std::string> rest) {
        std::vector<std::string> all = firstTwo;
        all.insert(all.end(), rest);
        return all;
    };
    // Added out of order, the players are told by their invite count; the closing dialog follows the last.
    for (const Case& c : {Case{2, then({nameOf<FriendInviteGetFull>(), nameOf<FriendDialog>()})},
                          Case{3, then({nameOf<FriendInviteGetAccept>(), nameOf<RankingDialog>()})},
                          Case{4, then({nameOf<RankingDialog>()})}}) {
        SCOPED_TRACE(c.lastStatus);
        invites.clearInviteData();
        invites.addInvitePlayerData("p3", "三號", 3, 0, "", 0, c.lastStatus, 511, 0, 20, 3);
        invites.addInvitePlayerData("p1", "一號", 1, 0, "", 0, 3, 511, 0, 20, 1);
        invites.addInvitePlayerData("p2", "二號", 2, 0, "", 0, 1, 511, 0, 20, 2);
        invites.addAchievementRewardData(2, 511, 0, 50);
        const int before = done;
        FriendInviteDialog::dispFriendInviteDialog(root(), [&done] { ++done; });
        EXPECT_EQ(closeEach(int(c.seen.size()) + 1), c.seen);
        EXPECT_EQ(done, before + 1);
    }
}

}  // namespace
