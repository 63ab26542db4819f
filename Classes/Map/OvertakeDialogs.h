// The notices a stage result brings against friends and records: a friend passed by score, the friends passed
// on the stage with their share boxes and the share that tells them, and the stage's world or monthly record
// with its picture to keep or send. Each closes with 0 on its close button; the score and stage notices delete
// the records they showed once they have closed, so that a result is shown once.
#pragma once

#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class NumberSpriteCell;
class SimplePlayerData;

class OvertakeBaseDialog : public NoTutorialBaseDialog {
public:
    std::string getSsbpPath() override { return "ui/ui_rendition.ssbp"; }
    std::string getDataKey() override { return "ui_rendition"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;

    // A player's picture and name on a panel; a missing player leaves the panel empty.
    static void showPlayerPanel(UiAnime* panel, const SimplePlayerData* player, int nameSize);
    // The coin badge on a part of the player: the three-digit place above 99 coins, else the two-digit one.
    static NumberSpriteCell* showCoinBadge(UiAnime* player, const std::string& part, int coins);
    // The stage last played on the kind of map the player is on, and the score just made there.
    static int lastStageId();
    static int lastStageNumber();
    static int lastScore();
};

class OvertakeScoreDialog : public OvertakeBaseDialog {
public:
    static OvertakeScoreDialog* create();
    bool init() override;
    std::string getSsaeName() override { return "anm_overtake_score"; }
    std::string getMotionName() override { return "overtake_score"; }
    void closed() override;
};

class OvertakeStageDialog : public OvertakeBaseDialog {
public:
    static OvertakeStageDialog* create();
    bool init() override;
    std::string getSsaeName() override { return "anm_overtake_score"; }
    std::string getMotionName() override;
    void closed() override;

    static constexpr const char* SHARE_BUTTON = "button_share_friends";
    // The brag records shown, one selection bit each, all set at first.
    const std::vector<bool>& getSelection() const { return selected_; }
    // The coins of the ticked records.
    int selectedReward() const;
    void setSelected(size_t index, bool on);

private:
    void share();
    void refreshShareButton();

    size_t count_ = 0;
    std::vector<bool> selected_;
    bool shared_ = false;
    NumberSpriteCell* badge_ = nullptr;
};

class ShareFriendDialog : public OvertakeBaseDialog {
public:
    static ShareFriendDialog* createWithData(int rewardCoin, int stageId, const std::vector<std::string>& playerIds);
    bool initWithData(int rewardCoin, int stageId, const std::vector<std::string>& playerIds);
    std::string getSsaeName() override { return "anm_dlg_share"; }
    std::string getMotionName() override { return "share_friend"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;

private:
    int stageId_ = 0;
    std::vector<std::string> playerIds_;
    bool sending_ = false;
};

class ShareFriendDoneDialog : public OvertakeBaseDialog {
public:
    static ShareFriendDoneDialog* create() { return engine::createWithInit<ShareFriendDoneDialog>(); }
    std::string getSsaeName() override { return "anm_dlg_share"; }
    std::string getMotionName() override { return "share_friend_done"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
};

class OvertakeWorldRecordDialog : public OvertakeBaseDialog {
public:
    static constexpr const char* IMAGE_FILE = "WorldRecord.png";
    static constexpr int IMAGE_SIZE = 750;

    static OvertakeWorldRecordDialog* createWithData(bool monthly);
    bool initWithData(bool monthly);
    std::string getSsaeName() override { return monthly_ ? "anm_overtake_world_monthly" : "anm_overtake_world"; }
    std::string getMotionName() override { return monthly_ ? "overtake_world_montyly" : "overtake_world"; }
    bool isMonthly() const { return monthly_; }
    // Renders the record into the picture file; false when it could not be written.
    bool makeImage();
    // The motion of the picture's layout for the variant and the kind of map.
    static std::string imageMotion(bool monthly, bool eventMap);

private:
    // The stage number, the player's name and icon and the score on a record layout.
    void fillRecord(UiAnime* player, const std::string& panelPart);

    bool monthly_ = false;
};
