// The notice of the day's mission: its text with its target, the progress, the reward (10000 coins while a
// reward-up period runs, with that period's banner) and, until it is cleared, the time left in the UTC+9 day,
// counted down once a second and stopping at 000000 when the day ends. It is cleared, the day's first look, or
// the normal one; it sends nothing and closes with OK (0) or close (1).
#pragma once

#include <cstdint>

#include "Data/Info/PlayerData.h"
#include "UI/BaseDialog.h"

class NumberSpriteCell;

class DailyMissionDialog : public BaseDialog {
public:
    enum Look : int { LOOK_NORMAL = 0, LOOK_FIRST = 1, LOOK_CLEARED = 2 };
    static constexpr int TARGET_PIECE_TYPE = 310;
    static constexpr int TARGET_ITEM_TYPE = 810;
    static constexpr int REWARD_UP_COINS = 10000;

    static DailyMissionDialog* create();
    static DailyMissionDialog* createWithData(const DailyMissionData& record);
    ~DailyMissionDialog() override = default;
    bool init() override;
    virtual bool initWithData(const DailyMissionData& record);
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void closed() override;
    std::string getSsbpPath() override { return "ui/ui_menu_mission.ssbp"; }
    std::string getDataKey() override { return "ui_menu_mission"; }
    std::string getSsaeName() override { return "anm_dlg_mission_daily"; }
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& rows) override {
        rows.push_back({nullptr, "button_common:ok", RESULT_OK});
        rows.push_back({nullptr, "button_common:close2", RESULT_CANCEL});
    }
    void setLayout();

    NumberSpriteCell* getTimeCell() const { return timeCell; }
    // The look a record takes: cleared when its count is reached, else the day's first look once a UTC+9 day,
    // by the stored epoch second from which the next first look is due.
    static int lookOf(const DailyMissionData& record, int64_t nowSec, int64_t firstDueSec);
    // HHMMSS left until the end of the day that ended at `dayEndSec`; 0 once it has ended.
    static int64_t timeLeft(int64_t dayEndSec, int64_t nowSec);

private:
    // Shows the time left; false once the day has ended.
    bool showTime();

    int look = LOOK_NORMAL;
    DailyMissionData record;
    NumberSpriteCell* timeCell = nullptr;  // a child of its part
    float seconds = 0;
    int64_t dayEndSec = 0;  // the end of the day the dialog counts down, fixed when it is laid out
};
