// The guide character's words, one balloon at a time: the text types out letter by letter with a speaking
// sound, a tap shows the rest at once or moves on, and skip or skip-all end the chain. Each new balloon
// tells the window ("event_PlayTutorial"), which moves the character and the focus to what it points at.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UI/BaseDialog.h"

class TutorialMast;
class TutorialTextMast;

class TutorialBaseDialog : public BaseDialog {
public:
    virtual bool initWithTutorialId(int tutorialId);
    std::string getSsbpPath() override { return "ui/ui_info.ssbp"; }
    std::string getDataKey() override { return "ui_info"; }
    TutorialMast* getTutorial() const { return tutorial_; }

protected:
    TutorialMast* tutorial_ = nullptr;
};

class TutorialMipogamiDialog : public TutorialBaseDialog {
public:
    using CloseAction = std::function<void()>;
    // The close action runs when the dialog starts closing (the window removes the character and the mask).
    static TutorialMipogamiDialog* createWithTutorialId(int tutorialId, CloseAction closeAction);
    using TutorialBaseDialog::initWithTutorialId;
    bool initWithTutorialId(int tutorialId, CloseAction closeAction);
    ~TutorialMipogamiDialog() override;

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void close(EResultCode code) override;
    // Tapable only once the first balloon is ready.
    void opened() override {}
    std::string getSsaeName() override { return "anm_mipogami_talk"; }
    std::string getMotionName() override { return "mipogami_talk"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;

    void playOpenBalloon(int animeType, std::function<void()> callback);
    void playCloseBalloon(std::function<void()> callback);
    void initLabel(const TutorialTextMast* balloon);
    // The balloon's words wrapped to its width, and its box closed round as many lines as they make.
    std::vector<std::string> balloonLines(const TutorialTextMast* balloon);
    void fitBalloon(size_t lines);
    void clearLabel();
    void openNextBalloon();
    const TutorialTextMast* getTutorialTextMast(int seq) const;

    static constexpr float LETTER_SECONDS = 0.1f;
    static constexpr float EMPTY_BALLOON_SECONDS = 0.25f;
    static constexpr int FONT_SIZE = 33;
    static constexpr int MAX_LINES = 3;

    int getIndex() const { return index_; }
    int getShownLetters() const { return shownLetters_; }
    int getLetterCount() const;

private:
    void openSkipAll();
    void showAllLetters();
    // Opens a balloon again after it closed, then its text, then taps.
    void reopenBalloon(const TutorialTextMast* balloon);
    void afterTypeOneBalloonClosed(const TutorialTextMast* balloon);

    CloseAction closeAction_;
    std::vector<const TutorialTextMast*> balloons_;
    int index_ = 0;
    UiAnime* balloon_ = nullptr;          // a child of the dialog
    std::vector<engine::Label*> labels_;  // children of the balloon's line parts
    int shownLetters_ = 0;
    float time_ = 0;
};

// Asks whether every later tutorial that may be skipped is to be skipped.
class TutorialSkipAllDialog : public TutorialBaseDialog {
public:
    static TutorialSkipAllDialog* create();
    bool init() override;
    void opened() override { setTapable(true); }
    std::string getSsaeName() override { return "anm_dlg_skip_all"; }
    std::string getMotionName() override { return "dlg_skip_all"; }
    void getButtonSettings(std::vector<ButtonResult>& buttons) override;
};
