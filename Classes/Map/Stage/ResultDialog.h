// The result of a stage, opened by the map when the stage scene returns to it: cleared or failed, the score, the
// best score and world rank, the coins and clovers won, the event points, and the guide character's animation,
// which grows with the flags earned. At its end the follow-ups run one after another (the high-score notice, a
// fest's rank-up, the offer of a reward video) before the buttons take taps. It closes with next (101), retry
// (102) or close (103).
#pragma once

#include <functional>

#include "Core/EventManager.h"
#include "Map/Stage/UiStageBaseDialog.h"

class ResultDialog : public UiStageBaseDialog {
public:
    using Fn = std::function<void()>;
    // The mark on "num_rank" that stands for the world rank till the ranking answers.
    static constexpr const char* EMPTY_RANK_NAME = "empty_rank";

    static ResultDialog* createWithCode(ECreateCode code);
    void update(float dt) override;
    bool initWithCode(ECreateCode code) override;
    void onAndroidBackKeyReleased() override { close(RESULT_CLOSE); }
    void opened() override;
    void closed() override;
    std::string getSsbpPath() override;
    std::string getDataKey() override;
    std::string getSsaeName() override;
    std::string getMotionName() override;
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    // The mode's own layout inside the dialog.
    UiAnime* getLayout() override;
    bool isTrialMode() override;
    bool isFestMode() override;
    bool isDojoMode() override;
    bool isSendResultRetry() override { return false; }

    // Cleared for every code but 103 (failed) and 110 (a failed dojo stage).
    bool isStageCleared() const;
    void setRank(int rank);
    void enabledButtons(bool enabled);
    void setScoreupBonusGauge(int value, bool effect);
    void mipogamiAnime(int stars);
    void mipogamiAnimeFest(int stars);

    // Follow-ups of the clear chain.
    void overtakeHighScore(Fn callback);
    void rankUp(Fn callback);
    void festScoreupBonusGauge(Fn callback);
    void UpdateShowAdDialog();
    void showAdDialog();
    void playLevelMovie();

    UiAnime* getGuidePlayer() const { return guidePlayer; }
    bool areButtonsEnabled() const { return buttonsEnabled; }

    ResultDialog() = default;

protected:
    void rankingHidden() override;

private:
    bool isPointEventMode();
    const char* modeLayoutName();
    // The fest's score-up time left now, counted down from when the server sent it.
    int festScoreBonusLeft();
    void showNumbers(UiAnime* layout);
    void showBestAndRank(UiAnime* layout);
    void startGuide();
    // One step of the clear chain: plays the motion once, then `next`.
    void playGuide(const std::string& motion, Fn next);
    void playGuideWait(const std::string& motion);
    void endOfChain();
    void openFollowUp(BaseWnd* notice, Fn callback);
    // What a server answer's callback holds: the dialog may have closed and gone before the answer comes.
    WeakRef<ResultDialog> weakSelf() { return {this, weakSource_}; }

    UiAnime* guidePlayer = nullptr;
    int shownGaugeValue = 0;
    // Invisible; while it lives its x carries the gauge value of a cleared fest result.
    engine::RefPtr<engine::Node> gaugeTween;
    bool adFlag = false;
    bool adOffered = false;
    bool buttonsEnabled = true;
    EventManager holder;
    WeakRefSource weakSource_;  // last, so that it is gone before any member is
};

// The small offer of a reward video after a stage clear: watch (0) or close (1).
class StageFinishVideoDialog : public BaseDialog {
public:
    static StageFinishVideoDialog* create();
    ~StageFinishVideoDialog() override = default;
    std::string getSsbpPath() override { return "ui/ui_menu_main.ssbp"; }
    std::string getDataKey() override { return "ui_menu_main"; }
    std::string getSsaeName() override { return "anm_dlg_stagefinish_video"; }
    std::string getMotionName() override { return "dlg_video_ruby"; }
    void getButtonSettings(std::vector<ButtonResult>& rows) override;
    const char* getLayoutName() const { return "dlg_video_stagefinish"; }
};
