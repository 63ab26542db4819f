// The dialogs that open a locked area of the normal map: the choice of how to pay (all flags of the area
// before, rubies, or three keys from friends), its beginner form that also earns a key by a reward video, the
// confirmations behind each way, and the dialog that shows the three keys and builds the bridge.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class NumberSpriteCell;
struct PlayerMapUnlockKeyData;

// What all unlock dialogs share: one project and animation pack.
class MapUnlockBaseDialog : public BaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_maplock"; }

    // The held keys of an area, in list order.
    static std::vector<const PlayerMapUnlockKeyData*> heldKeys(int mapId);
    // The flag count shown on the dialogs: the flags won in the area before times 100 plus its stage count.
    static int flagNumber(int mapId);
    static int unlockPrice();

protected:
    // The player of the part named like the motion, which holds the dialog's parts.
    UiAnime* body();
    void showFlagNumber(UiAnime* player, int mapId);
};

class MapUnlockDialog : public MapUnlockBaseDialog {
public:
    static inline const std::string effectKeyFmt = "effect_%d";
    static inline const std::string maplockKeyFmt = "maplock_key:key_on_1_%d";
    static inline const std::string watchVideoDummyPlayerId = "FROMWATCHVIDEO00000000000000DUMMYPLAYERID";

    static MapUnlockDialog* createWithMapId(int mapId);
    virtual bool initWithMapId(int mapId);
    std::string getMotionName() override { return "dlg_maplock_1"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
    void displayMapUnlockKeyInfo();
    int getMapId() const { return mapId; }

protected:
    int mapId = 0;

private:
    void onUnlockByFlags();
    void onUnlockByRuby();
    void onAskFriends();
};

class BeginnerMapUnlockDialog : public MapUnlockDialog {
public:
    static BeginnerMapUnlockDialog* createWithMapId(int mapId);
    bool initWithMapId(int mapId) override;
    std::string getMotionName() override { return "dlg_maplock_beginner"; }
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void closed() override;
    void setTime();
    void playVideo(int mapId);

private:
    void onVideoButton();
    void onVideoDismissed();
    void showVideoWait(bool waiting);
    void makeTimeNumber();
    static int64_t storedVideoTime();

    int64_t videoAvailableTime = 0;
    NumberSpriteCell* timeNumber = nullptr;
    float seconds = 0;
};

class FlagUnlockDialog : public MapUnlockBaseDialog {
public:
    static FlagUnlockDialog* createWithMapId(int mapId);
    bool initWithMapId(int mapId);
    std::string getMotionName() override { return "dlg_maplock_stage"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"dlg_maplock_stage", "button_common:ok_1", RESULT_OK});
        rows.push_back({"dlg_maplock_stage", "button_common:cancel_1", RESULT_CANCEL});
    }
};

class RubyUnlockDialog : public MapUnlockBaseDialog {
public:
    static RubyUnlockDialog* createWithMapId(int mapId);
    bool initWithMapId(int mapId);
    std::string getMotionName() override { return "dlg_maplock_cost"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"dlg_maplock_s:dlg_maplock_cost_1", "button_common:ok_1", RESULT_OK});
        rows.push_back({"dlg_maplock_s:dlg_maplock_cost_1", "button_common:cancel_1", RESULT_CANCEL});
    }
};

class MovieUnlockDialog : public MapUnlockBaseDialog {
public:
    static MovieUnlockDialog* createWithMapId(int mapId);
    bool initWithMapId(int) { return init(); }
    std::string getMotionName() override { return "dlg_maplock_video"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({"dlg_maplock_s:dlg_maplock_vide_1", "button_video", RESULT_OK});
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }
};

class CompUnlockDialog : public MapUnlockBaseDialog {
public:
    static CompUnlockDialog* createWithMapId(int mapId);
    bool initWithMapId(int mapId);
    UiPart* getTutorialFocusPart(int number, int& kind) override;
    std::string getMotionName() override { return "dlg_maplock_2"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:close2_1", RESULT_CANCEL});
    }

private:
    void fillSlot(int slot, const PlayerMapUnlockKeyData* key, int mapId);
};
