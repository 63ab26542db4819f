// The pause dialog and its give-up question: which kind of stage they stand over, the stage number or fest
// term, the sound sliders saved on close, and the buttons each shows.
#include "Game/Stage/PauseDialog.h"

#include "Core/AudioManager.h"
#include "Core/ConfigData.h"
#include "Core/GameManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/StageInfo.h"
#include "Platform/CommonPlatform.h"
#include "UI/GaugeSprite.h"
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// The kind of stage a pause dialog stands over; the first that applies wins.
enum class Mode { Fest, Trial, Dojo, Normal };

// Without event info there is no fest, so the dialogs fall back to the other modes.
bool isFest() {
    EventInfo* events = EventInfo::getInstance();
    return events && events->isRankingFest(GameData::getInstance()->getLastEventId());
}

// The order decides when several apply: a fest hides the trial and the dojo, and a trial stage on
// a dojo map counts as Trial.
Mode modeOf() {
    GameData* data = GameData::getInstance();
    if (isFest()) return Mode::Fest;
    if (data->getIsTrialStage()) return Mode::Trial;
    if (data->isDojoMap()) return Mode::Dojo;
    return Mode::Normal;
}

// The project: the trial stage pauses in the normal one.
struct Project {
    const char* path;
    const char* key;
};

Project projectOf(Mode mode) {
    if (mode == Mode::Fest) return {"ui/ui_pause_02_fes.ssbp", "ui_pause_02_fes"};
    if (mode == Mode::Dojo) return {"ui/ui_pause_03_dojo.ssbp", "ui_pause_03_dojo"};
    return {"ui/ui_pause_01_normal.ssbp", "ui_pause_01_normal"};
}

// The fest's project is chosen by the fest alone; the dojo's by the map.
Project giveUpProjectOf() {
    if (isFest()) return projectOf(Mode::Fest);
    if (GameData::getInstance()->isDojoMap()) return projectOf(Mode::Dojo);
    return projectOf(Mode::Normal);
}

}  // namespace

// --- The pause dialog -------------------------------------------------------------------------------------

PauseDialog* PauseDialog::create() {
    return engine::createWithInit<PauseDialog>();
}

PauseDialog::~PauseDialog() = default;

// The path, the key, the anime name and the layout name are each worked out from modeOf at the
// moment they are asked for. They fit together only as long as the game data behind the mode stays
// the same while the dialog is being built.
std::string PauseDialog::getSsbpPath() {
    return projectOf(modeOf()).path;
}

std::string PauseDialog::getDataKey() {
    return projectOf(modeOf()).key;
}

// Unlike projectOf, this tells the trial from the normal stage: the trial has its own anime inside
// the normal project.
std::string PauseDialog::getSsaeName() {
    switch (modeOf()) {
        case Mode::Fest:
            return "anm_dlg_pause_fes";
        case Mode::Trial:
            return "anm_dlg_pause_trial";
        case Mode::Dojo:
            return "anm_dlg_pause_dojo";
        case Mode::Normal:
            break;
    }
    return "anm_dlg_pause";
}

// init looks the panel up by this name and getButtonSettings ties the buttons to it, so a name
// that is not in the anime of the same mode makes init fail.
const char* PauseDialog::getLayoutName() const {
    switch (modeOf()) {
        case Mode::Fest:
            return "dlg_pause_fes:dlg_pause_1";
        case Mode::Trial:
            return "dlg_pause_trial";
        case Mode::Dojo:
            return "dlg_pause_dojo";
        case Mode::Normal:
            break;
    }
    return "dlg_pose:dialog_pause";
}

// The buttons follow the map and not the mode: on a dojo map giving up reports RESULT_GIVE_UP_2
// and there is no restart, while a fest or a trial elsewhere gets all three buttons.
void PauseDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    const char* layout = getLayoutName();
    const bool dojo = GameData::getInstance()->isDojoMap();
    rows.push_back({layout, "button_dlg_pose:giveup_1", dojo ? RESULT_GIVE_UP_2 : RESULT_GIVE_UP});
    rows.push_back({layout, "button_dlg_pose:start_1", RESULT_RESUME});
    if (!dojo) rows.push_back({layout, "button_dlg_pose:restart_1", RESULT_RESTART});
}

// Shows the number the player knows the stage by, not its id. A trial stage takes it from the
// player's data, an event stage from the event table and the rest from the normal table. If the
// player or the stage is not found, 0 is shown.
void PauseDialog::showStageNumber(UiAnime* layout) {
    GameData* data = GameData::getInstance();
    GameManager* game = GameManager::getInstance();
    const int stageId = data->isEventMap() ? data->getLastEventStageId() : data->getLastNormalStageId();
    int number = 0;
    if (data->getIsTrialStage()) {
        PlayerData* player = game->getMyPlayerData();
        number = player ? player->getTrialPlayerStageNo(stageId) : 0;
    } else if (data->isEventMap() && !isFest()) {
        const StageMast* stage = game->getEventStageInfo()->getStageMast(stageId);
        number = stage ? stage->stageNumber : 0;
    } else {
        const StageMast* stage = game->getStageInfo()->getStageMast(stageId);
        number = stage ? stage->stageNumber : 0;
    }
    CommonUtil::SetNumberCellCenter(layout->playerOfPart("num_set_l:num_prepare_stage_1"), number,
                                    NumberSprite::TYPE_5);
}

// The base is set up first because the panel is looked up inside player_. If the player or the
// panel part is missing the dialog counts as failed, since the number and the sliders would have
// nowhere to go.
bool PauseDialog::init() {
    if (!BaseDialog::init()) return false;
    UiAnime* layout = player_ ? player_->playerOfPart(getLayoutName()) : nullptr;
    if (!layout) return false;
    const Mode mode = modeOf();
    // A fest shows its term in place of a stage number, and the dojo shows neither.
    if (mode == Mode::Fest) {
        CommonUtil::setFestTerm(layout,
                                EventInfo::getInstance()->getFestTermId(GameData::getInstance()->getLastEventId()));
    } else if (mode != Mode::Dojo) {
        showStageNumber(layout);
    }
    // The sliders get the data key of the same project that the panel was loaded from.
    sliders.attach(layout, getDataKey());
    return true;
}

void PauseDialog::close(EResultCode code) {
    BaseDialog::close(code);
}

// Saving here covers each way out, the buttons as well as the Android back key, and writes the
// slider settings once instead of at every movement.
void PauseDialog::closed() {
    ConfigData::getInstance()->save();
}

// --- The give-up question -----------------------------------------------------------------------------

PauseGiveUpAskDialog* PauseGiveUpAskDialog::create() {
    return engine::createWithInit<PauseGiveUpAskDialog>();
}

// A trial stage has no case of its own here: unless a fest or the dojo applies, the question comes
// from the normal project.
std::string PauseGiveUpAskDialog::getSsbpPath() {
    return giveUpProjectOf().path;
}

std::string PauseGiveUpAskDialog::getDataKey() {
    return giveUpProjectOf().key;
}

// Only the dojo has a different anime name. In a fest the usual name is used, but it is looked up
// in the fest's project, so that project has to contain an anime of this name.
std::string PauseGiveUpAskDialog::getSsaeName() {
    return GameData::getInstance()->isDojoMap() ? "anm_dlg_pause_dojo" : "anm_dlg_pause";
}

// The same split as getSsaeName: the layout must belong to the anime chosen there, so the two have
// to be changed together.
const char* PauseGiveUpAskDialog::getLayoutName() const {
    return GameData::getInstance()->isDojoMap() ? "dlg_pause_dojo_giveup" : "dlg_pause:dlg_pause_giveup_1";
}

// Cancel and OK only give back a result code; nothing is given up in this class.
void PauseGiveUpAskDialog::getButtonSettings(std::vector<ButtonResult>& rows) {
    rows.push_back({getLayoutName(), "button_common:cancel_1", RESULT_CANCEL});
    rows.push_back({getLayoutName(), "button_common:ok_1", RESULT_OK});
}
