// The guide's balloons at work: the typed-out text with its speaking sound, taps that finish or go on, the next
// balloon's notice to the window, and the skip and skip-all ends with their confirmation dialog.
#include "UI/TutorialMipogamiDialog.h"

#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Base/Readied.h"
#include "Engine/Render/Label.h"
#include "UI/UiListBaseDialog.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

// Runs one tutorial step's talk as a chain of balloons. Setup gathers the step's texts, and after
// a short delay the first balloon opens; when its opening motion ends, initLabel lays out hidden
// letters and update reveals them one by one. A tap, or a short wait on a balloon without words,
// then moves index_ on, and the chain ends in close. The steps hang on the balloon player's single
// end callback, so whichever motion starts last decides what happens next. Taps are let in only
// while a balloon's text is up.
TutorialSteps* steps() {
    GameManager* game = GameManager::getInstance();
    // Event maps keep their own tutorial steps, so every lookup must go through here to read from
    // the right set.
    if (UiServices::get().game.isEventMap()) return game->getEventTutorialInfo();
    return game->getTutorialInfo();
}

const char* balloonMotion(int animeType) {
    switch (animeType) {
        case 1:
            return "anm_dlg_mipogami_talk/mipogami_talk_center";
        case 2:
            return "anm_dlg_mipogami_talk/mipogami_talk_under";
        // Any other number, HIDDEN_BALLOON included, gets the main motion.
        default:
            return "anm_dlg_mipogami_talk/mipogami_talk_main";
    }
}

// Such a balloon is invisible but its motion is still started, because the text and the taps wait
// for that motion's end.
constexpr int HIDDEN_BALLOON = 99;

}  // namespace

// --- The base ----------------------------------------------------------------------------------------------

bool TutorialBaseDialog::initWithTutorialId(int tutorialId) {
    TutorialSteps* s = steps();
    // Stays null when there are no steps or no such id; later code then takes the step id from the
    // balloon itself.
    tutorial_ = s ? s->getTutorialMast(tutorialId) : nullptr;
    return BaseDialog::init();
}

// --- The talk ----------------------------------------------------------------------------------------------

TutorialMipogamiDialog* TutorialMipogamiDialog::createWithTutorialId(int tutorialId, CloseAction closeAction) {
    return engine::readied(new TutorialMipogamiDialog(), [&](TutorialMipogamiDialog* dialog) {
        return dialog->initWithTutorialId(tutorialId, std::move(closeAction));
    });
}

TutorialMipogamiDialog::~TutorialMipogamiDialog() {
    unscheduleUpdate();
}

void TutorialMipogamiDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({nullptr, "button_common:skip_1", RESULT_TUTORIAL_SKIP});
}

bool TutorialMipogamiDialog::initWithTutorialId(int tutorialId, CloseAction closeAction) {
    UiServices::get().playSE(int(AudioManager::SE_MIPOGAMI));
    if (TutorialSteps* s = steps()) {
        // Texts are read from 0 upward until the first missing number, so a gap in the numbering
        // ends the talk there.
        for (int seq = 0;; ++seq) {
            const TutorialTextMast* balloon = s->getTutorialTextMast(tutorialId, seq);
            if (!balloon) break;
            balloons_.push_back(balloon);
        }
    }
    closeAction_ = std::move(closeAction);
    if (!TutorialBaseDialog::initWithTutorialId(tutorialId)) return false;

    // The dialog's own copies of these parts are hidden; the talk is drawn by balloon_, a second
    // player laid over it.
    for (const char* part : {"anm_mipogami_info:wait_norm_1", "ui_dialog_talk", "anm_next_flash:next_flash_1"})
        player_->setPartVisible(part, false);
    // Made by hand rather than listed in getButtonSettings, since it opens a confirmation instead
    // of ending the dialog with a result.
    if (UiPart* skipAll = player_->makeButton(
            "button_common:skip_all_1", [this](UiPart*) { openSkipAll(); }, true, false)) {
        buttons_.push_back(skipAll);
    }
    balloon_ = UiAnime::create(dataKey_);
    addChild(balloon_, 1);
    balloon_->setVisible(false);

    if (const TutorialTextMast* first = getTutorialTextMast(0)) {
        CommonUtil::DelayFrame(
            this,
            [this, first] {
                // The words wait for the opening motion to end, and only then are taps accepted.
                // The box is fitted at once, while it is still opening.
                playOpenBalloon(first->animeType, [this, first] {
                    initLabel(first);
                    setTapable(true);
                });
                fitBalloon(balloonLines(first).size());
            },
            13);
        player_->setPartVisible("ui_common_black", first->type == 0 || first->type == 1);
    }
    bool skippable = UiServices::get().tutorial.isVisibleSkipButton(tutorialId);
    player_->setPartVisible("button_common:skip_1", skippable);
    // Once skip-all has been chosen there is nothing left to ask, so only the single skip remains.
    player_->setPartVisible("button_common:skip_all_1", skippable && !UserDefaultKey::isTutorialSkipAll());
    // On a tall screen the skip buttons keep to the real top edge.
    for (const char* part : {"button_common:skip_1", "button_common:skip_all_1"}) adjustPositionTop(part);
    return true;
}

const TutorialTextMast* TutorialMipogamiDialog::getTutorialTextMast(int seq) const {
    for (const TutorialTextMast* balloon : balloons_) {
        if (balloon->seq == seq) return balloon;
    }
    return nullptr;
}

void TutorialMipogamiDialog::playOpenBalloon(int animeType, std::function<void()> callback) {
    // Replaces whatever callback was waiting, so an earlier motion's follow-up can no longer run.
    balloon_->setEndCallback([callback = std::move(callback)](engine::AnimePlayer*) {
        if (callback) callback();
    });
    balloon_->setVisible(animeType != HIDDEN_BALLOON);
    balloon_->playLabels(balloonMotion(animeType), "open", "opened");
    // Must follow playLabels, as the new motion brings its own parts; the mark returns when all
    // letters are shown.
    balloon_->setPartVisible("anm_next_flash:next_flash_1", false);
}

void TutorialMipogamiDialog::playCloseBalloon(std::function<void()> callback) {
    balloon_->setEndCallback([callback = std::move(callback)](engine::AnimePlayer*) {
        if (callback) callback();
    });
    // Uses the motion now loaded, not the one of index_, which has already moved to the next
    // balloon by the time this is called.
    std::string motion = balloon_->getPackName() + "/" + balloon_->getMotionName();
    balloon_->playLabels(motion, "close", "closed");
}

// Appends to labels_ without emptying it, so clearLabel must run before a second balloon's text is
// laid out.
void TutorialMipogamiDialog::initLabel(const TutorialTextMast* balloon) {
    shownLetters_ = 0;
    time_ = 0;
    const std::vector<std::string> lines = balloonLines(balloon);
    // Fitted here as well because a balloon that only swaps its text does not pass through
    // reopenBalloon.
    fitBalloon(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::Label* label = CommonUtil::MakeLabel(lines[i], {0, 0.5f}, FONT_SIZE, {255, 255, 255});
        label->setAllLettersVisible(false);
        const std::string part = printed("systemfont_%d", int(i) + 1);
        balloon_->addChildNode(part, label);
        labels_.push_back(label);
    }
    scheduleUpdate();
}

std::vector<std::string> TutorialMipogamiDialog::balloonLines(const TutorialTextMast* balloon) {
    std::vector<std::string> lines = CommonUtil::SplitText(balloon->text, FONT_SIZE, balloon_, "ui_dummy_systemfont_1");
    // The balloon has parts for three lines only; further lines are dropped and do not count as
    // letters.
    if (lines.size() > size_t(MAX_LINES)) lines.resize(size_t(MAX_LINES));
    return lines;
}

// The box is laid out for three lines. It is fitted before its words type in, so that it does not grow with
// them: each line it will not hold takes a line's pitch off its foot, and the next mark comes up with it.
void TutorialMipogamiDialog::fitBalloon(size_t lines) {
    if (!balloon_->hasPart("systemfont_2") || !balloon_->hasPart("ui_dialog_talk")) return;
    const float pitch =
        balloon_->getPart("systemfont_1")->getPositionY() - balloon_->getPart("systemfont_2")->getPositionY();
    // With a pitch of 40, one line leaves 2 unused and takes 80 off the box, three lines take
    // nothing. An empty text counts as one line.
    const size_t unused = size_t(MAX_LINES) - std::clamp<size_t>(lines, 1, size_t(MAX_LINES));
    fitPanelToSpare(pitch * float(unused), nullptr,
                    {{balloon_, {"ui_dialog_talk"}, {"anm_next_flash:next_flash_1"}, {}}});
}

void TutorialMipogamiDialog::clearLabel() {
    // The labels are held by their parent parts, so the pointers must leave the list together with
    // the labels.
    for (engine::Label* label : labels_) label->removeFromParent();
    labels_.clear();
}

int TutorialMipogamiDialog::getLetterCount() const {
    int count = 0;
    for (engine::Label* label : labels_) count += label->getStringLength();
    return count;
}

void TutorialMipogamiDialog::showAllLetters() {
    // Typing must stop here, and shownLetters_ must reach the full count, or the next tap would
    // again count as finishing the text.
    unscheduleUpdate();
    for (engine::Label* label : labels_) label->setAllLettersVisible(true);
    shownLetters_ = getLetterCount();
    balloon_->setPartVisible("anm_next_flash:next_flash_1", true);
}

void TutorialMipogamiDialog::update(float dt) {
    time_ += dt;
    // A balloon without words has nothing to tap through, so it moves on by itself after
    // EMPTY_BALLOON_SECONDS.
    if (labels_.empty()) {
        if (time_ <= EMPTY_BALLOON_SECONDS) return;
        time_ -= EMPTY_BALLOON_SECONDS;
        // index_ counts from 0, so of three balloons the one at index 2 is the last and closes the
        // dialog.
        if (int(balloons_.size()) != index_ + 1) {
            openNextBalloon();
        } else {
            unscheduleUpdate();
            close(RESULT_OK);
        }
        return;
    }
    if (time_ <= LETTER_SECONDS) return;
    // The line that holds the next letter.
    int before = 0;
    for (engine::Label* label : labels_) {
        int length = label->getStringLength();
        // shownLetters_ runs across all lines: with lines of 5 and 4 letters and 6 shown, the
        // first line is passed, before becomes 5, and letter 1 of the second line appears.
        if (shownLetters_ < before + length) {
            UiServices::get().playSE(int(AudioManager::SE_MIPOGAMI_SPEAK_B));
            label->setLetterVisible(shownLetters_ - before, true);
            ++shownLetters_;
            // Subtracted rather than reset, so spare time carries over: 0.25 seconds shows one
            // letter and leaves 0.15, enough for another on the next frame.
            time_ -= LETTER_SECONDS;
            return;
        }
        before += length;
    }
    unscheduleUpdate();
    balloon_->setPartVisible("anm_next_flash:next_flash_1", true);
}

bool TutorialMipogamiDialog::onTouchBegan(engine::Touch*, engine::Event*) {
    // The touch is claimed even when it is ignored.
    if (!isTapable()) return true;
    if (shownLetters_ < getLetterCount()) {
        showAllLetters();
    } else if (int(balloons_.size()) != index_ + 1) {
        openNextBalloon();
    } else {
        close(RESULT_OK);
    }
    return true;
}

void TutorialMipogamiDialog::reopenBalloon(const TutorialTextMast* balloon) {
    playOpenBalloon(balloon->animeType, [this, balloon] {
        initLabel(balloon);
        setTapable(true);
    });
    // Its motion has made its parts: the box closes round the lines before it shows.
    fitBalloon(balloonLines(balloon).size());
}

void TutorialMipogamiDialog::openNextBalloon() {
    // Closed to taps first, so that a tap during the closing motion cannot move index_ on twice.
    setTapable(false);
    const TutorialTextMast* current = getTutorialTextMast(index_);
    ++index_;
    const TutorialTextMast* next = getTutorialTextMast(index_);
    if (!next) {
        close(RESULT_OK);
        return;
    }
    int stepId = tutorial_ ? tutorial_->tutorialId : next->tutorialId;
    // For this type the window is told only after the old balloon has closed; for the others it is
    // told at once, before the closing motion.
    if (next->type == 1) {
        playCloseBalloon([this, next] { afterTypeOneBalloonClosed(next); });
        return;
    }
    player_->setPartVisible("ui_common_black", next->type == 0);
    EventManager::dispatchPlayTutorialEvent(stepId, index_);
    // The same motion stays open and only its text is swapped, so taps can be let in again
    // straight away.
    if (current && next->animeType == current->animeType) {
        clearLabel();
        initLabel(next);
        balloon_->setPartVisible("anm_next_flash:next_flash_1", false);
        setTapable(true);
        return;
    }
    playCloseBalloon([this, next] {
        clearLabel();
        reopenBalloon(next);
    });
}

void TutorialMipogamiDialog::afterTypeOneBalloonClosed(const TutorialTextMast* balloon) {
    clearLabel();
    TutorialSteps* s = steps();
    int stepId = tutorial_ ? tutorial_->tutorialId : balloon->tutorialId;
    TutorialMast* following = s ? s->getNextTutorial(stepId) : nullptr;
    // Boards rebuilt for the next step pop in first; the balloon waits for them.
    if (following && (following->type == 2 || following->type == 11)) {
        // Registered before the event is dispatched below, so a popup that ends during that
        // dispatch is still heard.
        events_.addOneTimeListener("event_MatrixPopupEnd",
                                   [this, balloon](engine::EventCustom*) { reopenBalloon(balloon); });
    } else {
        reopenBalloon(balloon);
    }
    player_->setPartVisible("ui_common_black", true);
    // Pauses the dialog's own player; balloon_ is a separate one.
    player_->pauseAnime();
    EventManager::dispatchPlayTutorialEvent(stepId, index_);
}

void TutorialMipogamiDialog::openSkipAll() {
    setTapable(false);
    TutorialSkipAllDialog* confirm = TutorialSkipAllDialog::create();
    if (!confirm) return;
    BaseWnd::openDialog(
        confirm,
        [this](EResultCode code) {
            // Any other answer leaves the talk open.
            if (code == RESULT_OK) close(RESULT_TUTORIAL_SKIP_ALL);
        },
        0, getDialogLayer());
}

void TutorialMipogamiDialog::close(EResultCode code) {
    // A second call while closing must not run the close action again.
    if (isClosing()) return;
    if (closeAction_) {
        // The local copy keeps the function alive while it runs, even if the action changes
        // closeAction_.
        CloseAction action = closeAction_;
        action();
    }
    // Without this the closing motion's end could still open the next balloon, when a skip comes
    // in the middle of a change.
    balloon_->setEndCallback(nullptr);
    std::string motion = balloon_->getPackName() + "/" + balloon_->getMotionName();
    // The name is empty if the dialog closes before the first balloon was played, which the
    // opening delay makes possible.
    if (!balloon_->getMotionName().empty()) balloon_->playLabels(motion, "close", "closed");
    BaseWnd::close(code);
}

// --- Skip all ----------------------------------------------------------------------------------------------

TutorialSkipAllDialog* TutorialSkipAllDialog::create() {
    return engine::createWithInit<TutorialSkipAllDialog>();
}

bool TutorialSkipAllDialog::init() {
    // Does not go through initWithTutorialId, so tutorial_ stays null here.
    return BaseDialog::init();
}

void TutorialSkipAllDialog::getButtonSettings(std::vector<ButtonResult>& buttons) {
    buttons.push_back({"dlg_skip_all:dlg_skip_all_1", "button_common:ok_1", RESULT_OK});
    buttons.push_back({"dlg_skip_all:dlg_skip_all_1", "button_common:cancel_1", RESULT_CANCEL});
}
