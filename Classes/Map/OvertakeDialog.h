// The map's scene of friends the player has just passed: their icons walk up to the player's stage, pass the
// player's own icon and walk back to where they stand, and a coin effect per friend flies to the coin counter,
// which counts up the coins the overtakes brought. It takes no input and closes itself after the last effect.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Map/MapWnd.h"
#include "UI/BaseDialog.h"

class StageMast;

class OvertakeDialog : public NoTutorialBaseDialog {
public:
    static constexpr const char* DATA_KEY = "ui_map_user";
    static constexpr int MOVE_FRAMES = 40;
    static constexpr int STACK_STEP = 60;
    static constexpr const char* REWARD_REASON = "超越好友获得奖励";

    static OvertakeDialog* createWithMap(MapWnd* map);
    virtual bool initWithMap(MapWnd* map);

    std::string getSsbpPath() override { return "ui/ui_map_user.ssbp"; }
    std::string getDataKey() override { return DATA_KEY; }
    std::string getSsaeName() override { return "anm_overtake_bg"; }
    std::string getMotionName() override { return "overtake_bg"; }
    void open(ResultCallback callback) override;
    void opened() override;
    void close(EResultCode code) override;
    // The scene runs to its end: the back key does not cut it short.
    void onAndroidBackKeyReleased() override {}

    void setPicture();
    engine::Vec2 getStagePosition(int stageId);
    engine::Vec2 getFriendIconPosition(const SimplePlayerData& friendData);
    // How far a badge's picture stands from its place at a stage, or at a friend's own place: beside the stage's
    // button, as the map's icons do, and unmoved on a bridge.
    engine::Vec2 getStagePictureOffset(int stageId);
    engine::Vec2 getFriendIconPictureOffset(const SimplePlayerData& friendData);
    engine::Vec2 adjustStagePosition(engine::Vec2 position);
    void getCoinEffect(const std::string& playerId, int index);

    size_t getGroupCount() const { return groups_.size(); }
    UiAnime* getMyIcon() const { return myIcon_; }
    // The badge of a group, counted from 0; none until the scene has started it.
    UiAnime* getGroupIcon(size_t index) const { return index < groups_.size() ? groups_[index]->iconPlayer : nullptr; }
    int getCoinEffectCount() const { return coinEffects_; }
    // The coins a coin effect carries: its friend's reward, or for the last one the rewards of every friend
    // from its group on.
    int coinEffectAmount(int index) const;

private:
    void startGroup(int index);
    void approachEnd(int index);
    void showFriendPicture(UiAnime* icon, const SimplePlayerData& friendData);
    // Plays a motion on the player's badge, with the player's picture, beside the player's stage.
    void playMyIcon(const char* motion, int loops);
    // The next area's stage whose bridge a friend waits on, when its page is built; none otherwise.
    const StageMast* bridgeOf(const SimplePlayerData& friendData) const;
    // A friend's badge moving to a place in one step of the scene, its picture sliding with it.
    engine::FiniteTimeAction* walk(engine::Vec2 to, engine::Vec2 fromPicture, engine::Vec2 toPicture);
    // Lowers the shown coins by what the coin effects bring, so that they count it up; the coins are already
    // the player's, and the header shows them whenever the scene is not playing.
    void holdCoins();
    // Gives back the coins held back for the overtakes, once however the scene ends.
    void restoreCoins();
    engine::Vec2 coinCounterPosition();

    MapWnd* map_ = nullptr;
    UiAnime* myIcon_ = nullptr;
    UiAnime* effect_ = nullptr;
    int coinEffects_ = 3;
    bool coinsRestored_ = false;
    std::vector<std::unique_ptr<MapWnd::mapIconInfo>> groups_;
};
