// The rainbow-flag challenge dialog: the challenge's stage shown as still to win or won, the countdown to its
// end and the way to the stage.
#include "Map/EventRainbowFlagDialog.h"

#include <algorithm>

#include "Core/GameEvent.h"
#include "Data/Info/EventInfo.h"
#include "Feature/Notice/BannerDialogs.h"
#include "Map/MapRules.h"
#include "UI/NumberSpriteCell.h"
#include "Util/CommonUtil.h"

namespace {

// Fills the dialog's frame from the running rainbow-flag event and the first entry of the
// challenge list. init reads the end date, and showStage then dresses one of two holder buttons
// with a stage face, depending on whether the flag is won. The countdown is set once at the start
// and again on UPDATE_TIME, each time measured against endMs, so endMs has to be set before it. A
// press on the stage button closes the dialog with RESULT_RAINBOW_FLAG, which leaves the way to
// the stage to whoever opened it.
constexpr const char* FRAME_PART = "dlg_flag_rainbow";
constexpr const char* GO_BUTTON = "button_rainbow_go";
constexpr const char* CLEAR_BUTTON = "button_rainbow_clear";
constexpr const char* COUNTDOWN_PART = "num_time:num_time_daily_1";
constexpr int COUNTDOWN_DIGITS = 6;

// The two holders share one frame, so a look names both the one it uses and the one it has to
// hide.
struct StageLook {
    const char* motion;  // in "ma_common"
    const char* holder;
    const char* other;
};
constexpr StageLook WON{"button_stage_2/button_stage_r_4_rainbow", CLEAR_BUTTON, GO_BUTTON};
constexpr StageLook TO_WIN{"button_stage_2/button_stage_r_4_high", GO_BUTTON, CLEAR_BUTTON};

}  // namespace

// An end already past would give a negative time, so it is held at 0.
int EventRainbowFlagDialog::countdownOf(int64_t end) {
    return int(std::max<int64_t>(CommonUtil::getTimeLeft(end), 0));
}

void EventRainbowFlagDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({nullptr, "button_common:close", RESULT_OK});
}

bool EventRainbowFlagDialog::init() {
    if (!BaseDialog::init()) return false;
    UiAnime* frame = player_->hasPart(FRAME_PART) ? player_->playerOfPart(FRAME_PART) : nullptr;
    // A layout without the frame still counts as a successful init; the dialog then opens without
    // the challenge's contents.
    if (!frame) return true;
    EventInfo* events = EventInfo::getInstance();
    EventRainbowFlagData* event = events->getRainbowFlagEventData();
    // Without a running event the end is 0, and the check below then leaves the date text unset.
    endMs = event ? event->getEndDate() : 0;
    if (endMs >= 1) CommonUtil::setEndDateToDialog(frame, endMs);

    const auto& challenges = events->getRainbowFlagChallengeDataList();
    // With no challenge both stage buttons, the clock and its texts go away, and
    // "ui_button_rainbowstage_none" is left standing. The other branch does the opposite and hides
    // that part.
    if (challenges.empty()) {
        for (const char* part : {GO_BUTTON, CLEAR_BUTTON, COUNTDOWN_PART, "ui_rainbow_time_base",
                                 "ui_rainbow_time_txt_1", "ui_rainbow_time_txt_2"}) {
            frame->setPartVisible(part, false);
        }
    } else {
        frame->setPartVisible("ui_button_rainbowstage_none", false);
        // The list may hold several challenges, but the dialog shows the first one only.
        const auto& [stageId, won] = *challenges.begin();
        showStage(frame, stageId, won);
        if (auto* digits = frame->playerOfPart(COUNTDOWN_PART)) {
            countdown = CommonUtil::MakeNumberSpriteCell(digits, CommonUtil::NSC_TIME_DAILY, 0, COUNTDOWN_DIGITS);
            if (countdown) digits->addChild(countdown);
        }
        // Sets the number at once; otherwise the clock would stand unset until the first
        // UPDATE_TIME.
        updateCountdown();
        events_.addListener(GameEvent::UPDATE_TIME, [this](engine::EventCustom*) { updateCountdown(); });
        // The two texts exclude each other: a following event hides the second and leaves the
        // first, and no following event does the reverse.
        frame->setPartVisible(
            events->getNextRainbowFlagEventData(event) ? "ui_rainbow_time_txt_2" : "ui_rainbow_time_txt_1", false);
    }
    if (UiPart* help = frame->makeButton("button_all:event_tuto_1", [this](UiPart*) {
            openDialogToFront(EventDetailDialog::createWithPage("ui_menu_main", "set_rainbow_tuto/set_rainbow_tuto"),
                              nullptr);
        })) {
        buttons_.push_back(help);
    }
    return true;
}

// The holder keeps its press handler even if the stage face cannot be created, so the way to the
// stage does not depend on the picture.
void EventRainbowFlagDialog::showStage(UiAnime* frame, int stageId, bool won) {
    const StageLook& look = won ? WON : TO_WIN;
    frame->setPartVisible(look.other, false);
    if (UiPart* button = frame->makeButton(look.holder, [this](UiPart*) { close(RESULT_RAINBOW_FLAG); }))
        buttons_.push_back(button);
    UiAnime* stageButton = UiAnime::create("ma_common");
    if (!stageButton) return;
    stageButton->play(look.motion, 1, 0);
    // The face's nested player carries the motion's own name.
    const std::string motion = std::string(look.motion).substr(std::string("button_stage_2/").size());
    // For the won look the nested part is "button_stage_r_4_rainbow", the motion path without its
    // "button_stage_2/" start.
    if (stageButton->hasPart(motion)) {
        engine::AnimePlayer* face = stageButton->getNestedPlayer(motion);
        if (face) {
            // The face is held on its "normal" frame, since it serves as a still picture here.
            face->setFrame(face->getLabelFrame("normal"));
            face->pauseAnime();
            // The face has separate digit places for one-, two- and three-digit numbers. All are
            // hidden first so that only the set matching this stage's digit count is turned on.
            CommonUtil::HideParts(face, "num_1digit_%d", 1, 1);
            CommonUtil::HideParts(face, "num_2digit_%d", 1, 2);
            CommonUtil::HideParts(face, "num_3digit_%d", 1, 3);
            const std::vector<int> digits = maprules::digitsFromRight(stageId);
            const int count = int(digits.size());
            // The part name carries the digit count and a place counted from 1. Stage 47 uses the
            // num_2digit parts: with digits 7 and 4 from the right, num_2digit_1 shows 7 and
            // num_2digit_2 shows 4.
            for (int i = 1; i <= count; ++i) {
                const std::string part = "num_" + std::to_string(count) + "digit_" + std::to_string(i);
                face->setPartVisible(part, true);
                face->setPartCell(part, "ma_num_map", "ma_button_num_on_" + std::to_string(digits[size_t(i - 1)]));
            }
        }
    }
    stageButton->setName("stagebutton");
    // The face becomes a child of the same part the press handler was made on, so it is shown
    // inside that button.
    if (UiAnime* holder = frame->playerOfPart(look.holder)) holder->addChild(stageButton);
}

void EventRainbowFlagDialog::updateCountdown() {
    // The cell is missing when the layout has no clock part, and then there is nothing to refresh.
    if (countdown) countdown->setNumber(countdownOf(endMs));
}
