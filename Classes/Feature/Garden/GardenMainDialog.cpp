// The garden dialog and its map.
#include "Feature/Garden/GardenMainDialog.h"

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/MipoMast.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Collection/MipoListRules.h"
#include "Feature/Garden/GardenConfirmDialog.h"
#include "Feature/Garden/GardenRules.h"
#include "Feature/Profile/OptionTutorialDialogs.h"
#include "Net/HttpInfo.h"
#include "UI/AnimeMenu.h"
#include "UI/RewardListDialogs.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

constexpr char DATA_KEY[] = "ui_garden";
constexpr char CLOSE_BUTTON[] = "button_common:close2_1";
constexpr int TUTORIAL_INDEX_GARDEN_PAGE = 9;
constexpr int FOCUS_CLOSE = 1001;
const engine::Size VIEW_SIZE(750, 836);
// Larger than the view on both axes, so the offset runs from 750 - 1242 = -492 to 0 across and
// from 836 - 1670 = -834 to 0 down. The starting offset in initWithMipoId depends on these sizes
// and has to change with them.
const engine::Size CONTENT_SIZE(1242, 1670);

// Parts that are hidden together before the right one is shown again. The "obtain" names belong to
// steps already done, the "reward" names to the others. A new reward part has to be added here
// too, or nothing will hide it on the beds that don't use it.
const char* const REWARD_PARTS[] = {"set_ga_obtain_gift_item",   "set_ga_obtain_gift_room", "set_ga_obtain_limit-break",
                                    "set_ga_obtain_scoreup",     "set_ga_reward_gift_item", "set_ga_reward_gift_room",
                                    "set_ga_reward_limit-break", "set_ga_reward_scoreup",   "ui_ga_badge_ok"};

GardeningInfo* store() {
    return GameManager::getInstance()->getGardeningInfo();
}

bool tutorialCompleted(int id) {
    return TutorialInfo::getInstance()->isCompletedTutorial(id);
}

// The number is padded to four digits, so room 12 loads "room/ro_0012.png". The caller tests the
// result for null before using it.
engine::Texture2D* roomTexture(int roomId) {
    const std::string path = printed("room/ro_%04d.png", roomId);
    return engine::TextureCache::getInstance().addImage(path);
}

}  // namespace

// --- The map ---------------------------------------------------------------------------------------------

GardenScrollLayer* GardenScrollLayer::createWithMipoId(int mipoId) {
    return gardening::made<GardenScrollLayer>([&](GardenScrollLayer& made) { return made.initWithMipoId(mipoId); });
}

engine::ScrollView* GardenScrollLayer::makeScrollView() {
    engine::ScrollView* view = engine::ScrollView::create(VIEW_SIZE);
    view->setDirection(engine::ScrollView::Direction::Both);
    view->setBounceable(false);
    view->setTouchEnabled(true);
    view->setDelegate(this);
    return view;
}

// The order matters: setFlowerbed comes last because it empties roadsLayer and flowersLayer and
// hands scrollView to the beds' buttons, so all three must exist by then.
bool GardenScrollLayer::initWithMipoId(int id) {
    if (!engine::Layer::init()) return false;
    mipoId = id;
    scrollView = makeScrollView();
    scrollView->setPosition(engine::Vec2());
    addChild(scrollView);
    engine::Node* container = engine::Node::create();
    container->setContentSize(CONTENT_SIZE);
    scrollView->setContainer(container);
    // The view first shows the container's top-left part.
    scrollView->setContentOffset(engine::Vec2(0, -834));

    UiAnime* background = UiAnime::create(DATA_KEY);
    background->play("ga_bg/bg", 1, 0);
    // Half of CONTENT_SIZE, 1242 / 2 and 1670 / 2, which is the middle of the container.
    background->setPosition(engine::Vec2(621, 835));
    container->addChild(background);

    engine::Node* origin = engine::Node::create();
    // Roads, start mark and flowerbeds are all placed relative to this node, so moving it moves
    // the whole tree over the background.
    origin->setPosition(engine::Vec2(150, 1450));
    container->addChild(origin);
    // Siblings draw in the order they are added: roads lowest, then the start mark, then the
    // flowerbeds, which cover the road ends.
    roadsLayer = engine::Node::create();
    origin->addChild(roadsLayer);
    UiAnime* start = UiAnime::create(DATA_KEY);
    start->play("ga_start/start", 1, 0);
    start->setPosition(engine::Vec2(0, 150));
    origin->addChild(start);
    flowersLayer = engine::Node::create();
    origin->addChild(flowersLayer);
    setFlowerbed();
    return true;
}

const GardeningTreeMast* GardenScrollLayer::getGardeningTreeMast(int id, int lineNo, int stepNo) const {
    return gardening::treeRow(id, lineNo, stepNo);
}

// Rebuilds the map from nothing, reading each step's state again, so it serves both for the first
// display and after a step has been gardened. Emptying flowersLayer also takes away a gardening
// effect left there.
void GardenScrollLayer::setFlowerbed() {
    roadsLayer->removeAllChildren();
    flowersLayer->removeAllChildren();
    // Lines and steps count from 1. A place without a row in the masters gets neither bed nor
    // road, so a tree may fill only part of the grid.
    for (int line = 1; line <= GardeningInfo::FLOWERBED_MAX_LINE; ++line)
        for (int step = 1; step <= GardeningInfo::FLOWERBED_MAX_STEP; ++step)
            if (const GardeningTreeMast* row = gardening::treeRow(mipoId, line, step)) addFlowerbed(line, step, *row);
}

// Adds one step: the road leading to it, the bed, a button unless the step is done, and the reward
// picture.
void GardenScrollLayer::addFlowerbed(int line, int step, const GardeningTreeMast& row) {
    const std::string letter = store()->getMaterialColorChar(gardening::groupOf(&row));
    const gardening::StepState state = gardening::stepState(mipoId, line, step);
    const bool done = state == gardening::StepState::DONE;
    // Lit means done or open, so the road to a step that can come next is already drawn as on.
    const bool lit = state != gardening::StepState::LOCKED;
    const char* motion = done ? "clear_" : lit ? "act_" : "off_";

    UiAnime* road = UiAnime::create(DATA_KEY);
    // The first step has no step before it, so its road is the start piece, whatever its state.
    if (line == 1 && step == 1) {
        road->play("ga_road/road_start", 1, 0);
        road->setAnchorPoint(engine::Vec2(0.5f, 0));
    } else if (step == 1) {
        road->play(lit ? "ga_road/road_on_y" : "ga_road/road_off_y", 1, 0);
        road->setPosition(engine::Vec2(0, 300 - 150.0f * static_cast<float>(line)));
        road->setAnchorPoint(engine::Vec2(0.5f, 1));
    } else {
        road->play(lit ? "ga_road/road_on_x" : "ga_road/road_off_x", 1, 0);
        road->setPosition(
            engine::Vec2(246.0f * static_cast<float>(step) - 492, 150 - 150.0f * static_cast<float>(line)));
        road->setAnchorPoint(engine::Vec2(0, 0.5f));
    }
    roadsLayer->addChild(road);

    UiAnime* bed = UiAnime::create(DATA_KEY);
    // The motion joins state and colour letter: a done step with letter "a" plays
    // "layout_set_ga_frower/clear_a".
    bed->play("layout_set_ga_frower/" + std::string(motion) + letter, 1, 0);
    bed->setPosition(gardening::flowerbedPosition(line, step));
    // hideFlowerbed finds the bed again by this tag.
    bed->setTag(gardening::flowerbedTag(line, step));
    flowersLayer->addChild(bed);
    // Start with everything hidden; the badge and one reward part are switched on below.
    for (const char* part : REWARD_PARTS) bed->setPartVisible(part, false);
    if (!done) {
        // A drag that starts on a flowerbed scrolls the map, so the bed's menu lets the touch through.
        const int id = mipoId;
        // The button keeps a plain pointer to the view. That holds because the bed sits inside the
        // view's own container and goes away with it.
        engine::ScrollView* view = scrollView;
        if (bed->makeButton(
                "button_ga-tree",
                [id, line, step, view](UiPart*) {
                    // A touch that has moved was a scroll, not a tap. Otherwise the event reaches
                    // GardenMainDialog's listener, which calls confirmGarden. Locked steps send it
                    // too, since the confirmation also explains why a step can't be gardened.
                    if (!view->isTouchMoved()) EventManager::dispatchConfirmGardenEvent(id, line, step);
                },
                false)) {
            if (AnimeMenu* menu = bed->getMenu()) menu->setTouchAreaNode(scrollView);
        }
        // The badge marks steps that can be gardened right now; done beds skip this block and keep
        // it hidden.
        bed->setPartVisible("ui_ga_badge_ok", store()->canGardening(&row));
    }
    showReward(bed, row, done);
}

// Shows the one part that fits the reward, building its name from state and kind: a room on a done
// step is "set_ga_obtain_gift_room". It relies on addFlowerbed having hidden the others first.
void GardenScrollLayer::showReward(UiAnime* bed, const GardeningTreeMast& row, bool done) {
    const char* kind = done ? "set_ga_obtain_" : "set_ga_reward_";
    switch (static_cast<gardening::Reward>(row.commodityId)) {
        case gardening::Reward::LIMIT_BREAK:
            bed->setPartVisible(std::string(kind) + "limit-break", true);
            break;
        case gardening::Reward::SCORE_UP: {
            const std::string part = std::string(kind) + "scoreup";
            bed->setPartVisible(part, true);
            UiAnime* score = bed->playerOfPart(part);
            if (!score) break;
            // The two layouts differ: the done one has a single score part whose cell is swapped,
            // the other has one part for each amount, of which one is shown. Art exists here for
            // 10 and 20.
            if (done) {
                score->setPartCell("ui_ga_reward_score_10", "ui_garden",
                                   row.amount == 10 ? "ui_ga_reward_score_10" : "ui_ga_reward_score_20");
            } else {
                score->setPartVisible("ui_ga_reward_score_10", row.amount == 10);
                score->setPartVisible("ui_ga_reward_score_20", row.amount == 20);
            }
            break;
        }
        case gardening::Reward::ROOM: {
            const std::string part = std::string(kind) + "gift_room";
            bed->setPartVisible(part, true);
            UiAnime* room = bed->playerOfPart(part);
            // The room number is the piece's own id, not a value from the row, matching what
            // showResult passes to the room dialog.
            if (engine::Texture2D* texture = roomTexture(mipoId); texture && room)
                room->changeCellMapTexture("ui_dummy_ro", texture);
            break;
        }
        // Any other commodity is drawn as a gift icon. The icon sits two layouts deep and under a
        // different part name when done; if either level is missing, the icon is left alone.
        default: {
            const std::string part = std::string(kind) + "gift_item";
            bed->setPartVisible(part, true);
            UiAnime* item = bed->playerOfPart(part);
            UiAnime* gift =
                item ? item->playerOfPart(done ? "layout_set_gift" : "layout_set_gift:set_gift_3") : nullptr;
            if (gift) CommonUtil::changeGiftIcon(gift, row.commodityId, row.amount, 0);
            break;
        }
    }
}

// Plays the gardening animation over the bed and calls onEnd when it finishes. The dialog shows
// the result from onEnd, so the flow continues only through that callback.
void GardenScrollLayer::gardeningEffect(int id, int lineNo, int stepNo, std::function<void()> onEnd) {
    hideFlowerbed(lineNo, stepNo);
    const GardeningTreeMast* row = getGardeningTreeMast(id, lineNo, stepNo);
    // Without a row the effect still plays, in colour "a", so onEnd is still reached.
    const std::string letter = row ? store()->getMaterialColorChar(gardening::groupOf(row)) : "a";
    UiAnime* effect = UiAnime::create(DATA_KEY);
    effect->setEndCallback([onEnd = std::move(onEnd)](engine::AnimePlayer*) {
        // Calling an empty std::function throws, so a caller may pass none.
        if (onEnd) onEnd();
    });
    effect->play("eff_gardening/gardening_" + letter, 1, 0);
    effect->setPosition(gardening::flowerbedPosition(lineNo, stepNo));
    // Order 1 puts the effect above the beds, which are added at the default 0.
    flowersLayer->addChild(effect, 1);
    AudioManager::getInstance()->playSE(AudioManager::SE_151, AudioManager::SE_151, true, false);
}

// Hides the reward pictures and the badge but leaves the flower in place under the effect. The
// next setFlowerbed puts the right parts back.
void GardenScrollLayer::hideFlowerbed(int lineNo, int stepNo) {
    // Null when no bed has the tag or the node is of another type; both mean there is nothing to
    // hide.
    auto* bed = dynamic_cast<UiAnime*>(flowersLayer->getChildByTag(gardening::flowerbedTag(lineNo, stepNo)));
    if (!bed) return;
    for (const char* part : REWARD_PARTS) bed->setPartVisible(part, false);
}

// --- The dialog ------------------------------------------------------------------------------------------

GardenMainDialog* GardenMainDialog::createWithMipoId(int id, int kind) {
    return gardening::made<GardenMainDialog>([&](GardenMainDialog& made) { return made.initWithMipoId(id, kind); });
}

GardenMainDialog* GardenMainDialog::createWithMipoId(int id, int line, int step) {
    return gardening::made<GardenMainDialog>(
        [&](GardenMainDialog& made) { return made.initWithMipoId(id, line, step); });
}

// Opens the garden without a chosen step. Zero stands for "none" in both places, which can't clash
// with a real step because those count from 1.
bool GardenMainDialog::initWithMipoId(int id, int kind) {
    openKind = kind;
    return initWithMipoId(id, 0, 0);
}

// Builds the whole dialog. With a line and step given, opened() goes straight on to that step's
// confirmation.
bool GardenMainDialog::initWithMipoId(int id, int line, int step) {
    mipoId = id;
    lineNo = line;
    stepNo = step;
    GameManager* manager = GameManager::getInstance();
    const MipoMast* mast = manager->getMipoInfo()->getMipoMast(id);
    if (!BaseDialog::init()) return false;

    // Collects the button in buttons_ and skips null, so a layout without the part adds nothing.
    auto keep = [this](UiPart* button) {
        if (button) buttons_.push_back(button);
    };
    keep(player_->makeButton(
        "button_common_info",
        [this](UiPart*) {
            if (isTapable())
                openDialogToFront(OptionTutorialIndexDialog::createWithPage(TUTORIAL_INDEX_GARDEN_PAGE), nullptr);
        },
        true));
    // A dialog opened for one particular step offers no paging to other gardens, so the arrows are
    // hidden instead of being made into buttons.
    if (lineNo != 0 && stepNo != 0) {
        player_->setPartVisible("button_common_return", false);
        player_->setPartVisible("button_common_forward", false);
    } else {
        makePagingButtons(true);
    }

    engine::Texture2D* picture = ResourcesManager::getInstance()->getMipoTexture(id, false);
    // An owned piece gets its picture on the waiting animation. For one not owned, the picture
    // goes on the dialog's own layout, the animation is hidden and the "ungained" part shown.
    if (manager->getMyPlayerData()->getPlayerMipoData(id)) {
        if (UiAnime* wait = player_->playerOfPart("ch_anm_garden:wait_1"); wait && picture)
            wait->changeCellMapTexture("ch_dummy", picture);
    } else {
        if (picture) player_->changeCellMapTexture("ch_dummy", picture);
        player_->setPartVisible("ch_anm_garden:wait_1", false);
        player_->setPartVisible("ch_0000_ungained", true);
    }

    std::string title = getLocalizedString("LS_TEXT_FORMAT_GARDEN_NAME");
    // The name is put in by hand, not by a format call, so a text without "%s" is shown unchanged.
    // An unknown piece gets an empty name.
    if (const size_t at = title.find("%s"); at != std::string::npos) title.replace(at, 2, mast ? mast->mipoName : "");
    // Measured after the name is in, because the finished title is what has to fit the plate.
    const int size = CommonUtil::checkFontSize(player_, title, 27, "ui_dummy_systemfont");
    // White on the pink title plate, so set like every title: bold in the art's dark outline.
    if (engine::Label* label = player_->setSystemText("systemfont_reward", title, static_cast<float>(size),
                                                      engine::Color3B(255, 255, 255))) {
        label->enableBold();
        label->enableOutline(engine::Color4B(90, 58, 42, 255), 3);
    }

    // If the frame, its anchor or the layer is missing, the dialog still opens, just without a
    // map. That is why later uses of scrollLayer test it first.
    if (UiAnime* frame = player_->hasPart("ga_tree_frame") ? player_->playerOfPart("ga_tree_frame") : nullptr) {
        if (UiPart* anchor = frame->spriteOfPart("anc_list_item")) {
            scrollLayer = GardenScrollLayer::createWithMipoId(id);
            if (scrollLayer) {
                // The viewport hangs below the anchor.
                scrollLayer->setPosition(engine::Vec2(0, -836));
                anchor->addChild(scrollLayer);
            }
        }
    }
    // The callback holds a plain this, so the listener must not outlive the dialog.
    listeners.addConfirmGardenEventListener(
        [this](int piece, int line, int step) { confirmGarden(piece, line, step); });
    return true;
}

// Taps have to be on before confirmGarden is called, since it returns at once when they are off.
void GardenMainDialog::opened() {
    openKind = 0;
    setTapable(true);
    if (lineNo != 0 && stepNo != 0) confirmGarden(mipoId, lineNo, stepNo);
}

// Only the close button can be focused here: number 1001 gives its part and kind 2, anything else
// gives null and kind 0.
UiPart* GardenMainDialog::getTutorialFocusPart(int number, int& kind) {
    kind = 0;
    if (number != FOCUS_CLOSE || !player_) return nullptr;
    kind = 2;
    return player_->spriteOfPart(CLOSE_BUTTON);
}

UiPart* GardenMainDialog::getButtonForTutorial(int number) {
    int kind = 0;
    return getTutorialFocusPart(number, kind);
}

void GardenMainDialog::playDialogSE(bool open) {
    playOpenSound(*this, open, AudioManager::SE_150);
}

// Reached from a tapped bed through the event and from opened(), so the checks stand here and
// cover both.
void GardenMainDialog::confirmGarden(int id, int line, int step) {
    if (!isTapable()) return;
    // The garden tutorial itself leads the player to the confirmation.
    if (tutorialCompleted(TutorialManager::GARDEN_TUTORIAL_ID) && UiServices::get().isTutorialPlaying()) return;
    GardenConfirmDialog* confirm = GardenConfirmDialog::createWithMipoData(id, line, step);
    if (!confirm) return;
    // The counted reference keeps the garden alive until the confirmation's callback has been let
    // go.
    engine::RefPtr<GardenMainDialog> self(this);
    openDialogToFront(confirm, [self, id, line, step](EResultCode code) {
        if (code == RESULT_OK) self->runGardening(id, line, step);
    });
}

// Sends the step to the server and goes on only in the answer: taps off, effect, then result. Taps
// stay off until returnOperation.
void GardenMainDialog::runGardening(int id, int line, int step) {
    engine::RefPtr<GardenMainDialog> self(this);
    HttpInfo::getInstance()->reqGardeningResult(
        [self, id, line, step](HttpData*) {
            self->setTapable(false);
            // With no map there is nothing to animate, so the result comes at once.
            if (!self->scrollLayer) {
                self->showResult(id, line, step);
                return;
            }
            self->scrollLayer->gardeningEffect(id, line, step,
                                               [self, id, line, step] { self->showResult(id, line, step); });
        },
        id, line, step);
}

// Picks the result dialog by reward. Each path that opens none has to call returnOperation, or the
// garden would stay deaf to taps.
void GardenMainDialog::showResult(int id, int line, int step) {
    const GardeningTreeMast* row = gardening::treeRow(id, line, step);
    if (!row) {
        returnOperation();
        return;
    }
    const int commodity = row->commodityId;
    BaseWnd* result = nullptr;
    switch (static_cast<gardening::Reward>(commodity)) {
        case gardening::Reward::LIMIT_BREAK:
            result = GardeningResultScoreLevelLimitBreakDialog::createWithMipoId(id, row->amount);
            break;
        case gardening::Reward::SCORE_UP:
            result = GardeningResultScoreUpDialog::createWithMipoId(id, row->amount);
            break;
        case gardening::Reward::ROOM:
            // The second id is the room number, which equals the piece's id.
            result = GardeningResultGetRoomBgDialog::createWithMipoId(id, id);
            break;
        default:
            // Everything else goes into the general reward list as a single entry; this is the
            // only branch that needs paramId.
            result =
                RewardBagGetListDialog::createWithRewardBagData({RewardBagData(commodity, row->paramId, row->amount)});
            break;
    }
    if (!result) {
        returnOperation();
        return;
    }
    engine::RefPtr<GardenMainDialog> self(this);
    // The commodity is captured by value, so the close step doesn't need the row any more.
    openDialogToFront(result, [self, commodity](EResultCode) { self->resultClosed(commodity); });
}

// The common end of a gardening: redraw the map so the finished bed and the steps it opened show
// their new state, then accept taps again.
void GardenMainDialog::returnOperation() {
    if (scrollLayer) scrollLayer->setFlowerbed();
    setTapable(true);
}

// Restores the garden first, then lets a tutorial take over where the reward calls for one.
void GardenMainDialog::resultClosed(int commodityId) {
    returnOperation();
    const auto reward = static_cast<gardening::Reward>(commodityId);
    if (reward == gardening::Reward::ROOM && !tutorialCompleted(TutorialManager::TUTORIAL_ROOM)) {
        // Taps go off before the tutorial starts, so the map can't react underneath it.
        setTapable(false);
        startTutorial(TutorialManager::TUTORIAL_ROOM);
        // Skipped at once, or missing from the masters: nothing plays, so the garden takes taps again.
        if (!UiServices::get().isTutorialPlaying()) setTapable(true);
    } else if (reward == gardening::Reward::SCORE_UP && UiServices::get().isTutorialPlaying()) {
        // A score step gardened during a running tutorial: once the result is closed, that same
        // tutorial is played on by its current id.
        playTutorial(UiServices::get().tutorial.currentId());
    }
}
