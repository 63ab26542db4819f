// The tutorial's presentation in a window: the focus mask with its hole and hand, button guides that let
// only the guided button act, board and drag guides handed to the window, and the talk step, whose balloons
// move the guide character and the focus along.
#include <memory>

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/TutorialManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Actions.h"
#include "Engine/Core/MainQueue.h"
#include "Engine/Render/ClippingNode.h"
#include "Engine/Render/Sprite.h"
#include "UI/BaseDialog.h"
#include "UI/BaseWnd.h"
#include "UI/TutorialMipogamiDialog.h"
#include "UI/UIManager.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

constexpr const char* INFO_PATH = "ui/ui_info.ssbp";
constexpr const char* INFO_KEY = "ui_info";
// On the dialog layer the character stands over the talk and the talk over the mask, and all three
// lie below children at zero or more.
constexpr int Z_FOCUS = -3, Z_TALK = -2, Z_MIPOGAMI = -1;
constexpr int LARGE_POSE = 11;
// The steps of the first chain that skip and skip-all jump to the end of instead of ending it.
constexpr int FIRST_CHAIN_FIRST = TutorialManager::TUTORIAL_MAP_FIRST;
constexpr int FIRST_CHAIN_LAST = TutorialManager::FORCED_TUTORIAL_ID;

// Step types.
constexpr int TYPE_BUTTON_GUIDE = 1001;
constexpr int TYPE_DRAG_GUIDE_1 = 301, TYPE_DRAG_GUIDE_2 = 303;
constexpr int TYPE_NICKNAME = 401, TYPE_REVIEW = 901, TYPE_TALK = 201, TYPE_BOARD_SELECT = 11;

UiAnime* infoPlayer() {
    engine::AnimeDataStore::getInstance().addData(INFO_PATH);
    return UiAnime::create(INFO_KEY);
}

// The balloons and steps of the map in play: an event map reads the open event's copies.
TutorialSteps* steps() {
    GameManager* game = GameManager::getInstance();
    if (UiServices::get().game.isEventMap()) return game->getEventTutorialInfo();
    return game->getTutorialInfo();
}

TutorialMast* stepOf(int tutorialId) {
    TutorialSteps* s = steps();
    // Null when the map in play has no steps, so callers test the result before reading it.
    return s ? s->getTutorialMast(tutorialId) : nullptr;
}

// A point of a window part in the dialog layer's space, with half the part's size when asked.
engine::Vec2 partPoint(UiPart* part, bool addHalfSize) {
    engine::Node* layer = BaseDialog::getDialogLayer();
    engine::Vec2 world = part ? part->convertToWorldSpace({}) : engine::Vec2();
    engine::Vec2 point = layer ? layer->convertToNodeSpace(world) : world;
    if (part && addHalfSize) {
        engine::Size size = part->getContentSize();
        // A part of 100 by 40 moves the point by (50, 20).
        point = point + engine::Vec2(size.width / 2, size.height / 2);
    }
    return point;
}

// Plays changes of pose once each, one after the other; the last one loops.
void playChain(engine::AnimePlayer* player, const std::shared_ptr<const std::vector<std::string>>& chain,
               size_t index) {
    // The chain must hold at least one motion. With three, the first two play once and hand over
    // through their end callback; the third drops the callback before it loops, so nothing follows
    // it.
    if (index + 1 >= chain->size()) {
        player->setEndCallback(nullptr);
        player->play((*chain)[index], 0);
        return;
    }
    player->setEndCallback([chain, index](engine::AnimePlayer* p) { playChain(p, chain, index + 1); });
    player->play((*chain)[index], 1);
}

}  // namespace

// --- The focus mask ----------------------------------------------------------------------------------------

void BaseWnd::focusScale(int kind, float& scaleX, float& scaleY) {
    switch (kind) {
        case FOCUS_ANIME_WIDE:
            scaleX = 2.0f, scaleY = 1.1f;
            break;
        case FOCUS_ANIME_MIDDLE:
            scaleX = 1.5f, scaleY = 1.0f;
            break;
        case FOCUS_ANIME_SMALL:
            scaleX = 1.0f, scaleY = 1.0f;
            break;
        default:
            scaleX = 0, scaleY = 0;
            break;
    }
}

void BaseWnd::playFocus(const engine::Vec2& position, float scaleX, float scaleY, int guide) {
    // An earlier mask goes first, since the mask is found by its name and two would share it.
    stopFocus();
    engine::Node* layer = BaseDialog::getDialogLayer();
    if (!layer) return;
    UiAnime* mask = infoPlayer();
    mask->setPosition(position);
    layer->addChild(mask, Z_FOCUS, FOCUS_PLAYER_NAME);
    mask->play("anm_info_focus/info_focus", 1);
    if (guide != FOCUS_GUIDE_NONE) playFocusGuide(guide, 30);

    engine::Sprite* cover = engine::AnimePlayer::createCellSprite(INFO_KEY, "ui_common_black", "ui_common_black");
    engine::Sprite* hole = engine::AnimePlayer::createCellSprite(INFO_KEY, "ui_info_img", "ui_info_focus_mask");
    UiPart* focus = mask->getNullPartSprite("ui_info_focus");
    // If a sprite or the part is missing, the mask still plays, but without its cover and hole.
    if (cover && hole && focus) {
        cover->setScale(44, 80);
        hole->setScale(scaleX, scaleY);
        engine::ClippingNode* clip = engine::ClippingNode::create(hole);
        // Inverted, the clip draws the cover everywhere except inside the hole; the threshold
        // keeps hole pixels of low alpha from cutting it.
        clip->setInverted(true);
        clip->setAlphaThreshold(0.5f);
        clip->setCascadeOpacityEnabled(true);
        clip->addChild(cover);
        // Both the part and the clip pass their opacity on, so a fade of the part reaches the
        // cover.
        focus->setCascadeOpacityEnabled(true);
        focus->addChild(clip);
    }
    // Back to frame 0 now that the cover hangs on its part, so the animation runs with it from the
    // start.
    mask->resumeAnimeAt(0);
}

void BaseWnd::stopFocus() {
    engine::Node* layer = BaseDialog::getDialogLayer();
    if (!layer) return;
    if (engine::Node* mask = layer->getChildByName(FOCUS_PLAYER_NAME)) mask->removeFromParent();
}

bool BaseWnd::isPlayingFocus() {
    engine::Node* layer = BaseDialog::getDialogLayer();
    return layer && layer->getChildByName(FOCUS_PLAYER_NAME);
}

void BaseWnd::playFocusGuide(int guide, int waitFrames) {
    engine::Node* layer = BaseDialog::getDialogLayer();
    engine::Node* mask = layer ? layer->getChildByName(FOCUS_PLAYER_NAME) : nullptr;
    // Nothing to do without a mask: the hand becomes the mask's child, so that stopFocus() takes
    // both away.
    if (!mask) return;
    struct Motions {
        const char* appear;
        const char* wait;
    };
    static const Motions MOTIONS[] = {
        {nullptr, nullptr},
        {"anm_info_tap/info_tap_appear", "anm_info_tap/info_tap_wait"},
        {"anm_info_tap/info_tap_appear_r", "anm_info_tap/info_tap_wait_r"},
        {"anm_info_tap/info_hold_appear", "anm_info_tap/info_hold_wait"},
    };
    UiAnime* hand = infoPlayer();
    mask->addChild(hand, 1);
    if (guide < 1 || guide > 3) return;
    // Indexed by EFocusGuide, which is why the table begins with an empty row for no guide.
    const Motions& motions = MOTIONS[guide];
    std::string wait = motions.wait;
    // The appearing motion plays once, and its end starts the waiting motion, which loops.
    hand->setEndCallback([wait](engine::AnimePlayer* player) { player->play(wait, 0); });
    hand->play(motions.appear, 1, 0, waitFrames);
}

// --- Button guides -----------------------------------------------------------------------------------------

UiPart* BaseWnd::getTutorialFocusPart(int number) {
    int kind = FOCUS_ANIME_SMALL;
    return getTutorialFocusPart(number, kind);
}

void BaseWnd::buttonTutorialCallback(int) {
    UiServices::get().tutorial.advance();
}

void BaseWnd::playButtonGuide(int number) {
    // Runs before any lookup, so an override can prepare the button that the guide then points at.
    setUpButtonTutorial(number);
    enabledButtonForTutorial(number);
    if (isPlayingFocus()) {
        // The talk step's mask stays with its hole; only the hand joins it.
        playFocusGuide(FOCUS_GUIDE_TAP, 0);
        return;
    }
    int kind = FOCUS_ANIME_SMALL;
    UiPart* part = getTutorialFocusPart(number, kind);
    engine::Vec2 position = partPoint(part, false);
    float scaleX = 0, scaleY = 0;
    focusScale(kind, scaleX, scaleY);
    int guide = number == 2009 || number == 4631 ? FOCUS_GUIDE_TAP_MIRRORED : FOCUS_GUIDE_TAP;
    playFocus(position, scaleX, scaleY, guide);
    events_.addOneTimeListener("event_ButtonTapCallback", [](engine::EventCustom*) { stopFocus(); });
}

void BaseWnd::enabledButtonForTutorial(int number) {
    if (UiPart* button = getButtonForTutorial(number)) {
        // Undoes, for this button alone, the switching off of all buttons in playTutorial().
        button->setTapEvent(true);
        button->setButtonAction(true);
    }
    events_.addOneTimeListener("event_ButtonTapCallback", [this, number](engine::EventCustom*) {
        // Looked up again at the tap, so a part replaced since the guide began is not reached
        // through an old pointer.
        if (UiPart* button = getButtonForTutorial(number)) button->setTapEvent(false);
        buttonTutorialCallback(UiServices::get().tutorial.currentType());
    });
}

// --- Steps -------------------------------------------------------------------------------------------------

void BaseWnd::startTutorial(int tutorialId) {
    EventManager::dispatch("event_TutorialStart", engine::Value(tutorialId));
    UiServices::Tutorial& tutorial = UiServices::get().tutorial;
    tutorial.start(tutorialId);
    if (!tutorial.isAutoSkip(tutorialId)) {
        playTutorial(tutorialId);
        return;
    }
    // Only the first chain goes on past this point; other chains are skipped whole.
    if (tutorialId != FIRST_CHAIN_FIRST) {
        tutorial.skip(true);
        return;
    }
    // Skipping the first chain still leaves its last step, which shows the player where to go next.
    tutorial.sendLog(TutorialManager::TUTORIAL_MAP_GIFT);
    EventManager::dispatch("event_UpdateBadgeCount", engine::Value(1));
    tutorial.skip(false);
    // Goes one level deep at most: the last step is not the first one, so if it is to be skipped
    // as well, it ends in the branch above.
    startTutorial(FIRST_CHAIN_LAST);
}

void BaseWnd::advanceAndPlayNext(int tutorialId) {
    TutorialMast* step = stepOf(tutorialId);
    // Read before advance(), so the next step does not depend on what advancing changes. A missing
    // step gives 0, on which playTutorial() returns at once.
    int next = step ? step->nextId : 0;
    UiServices::get().tutorial.advance();
    playTutorial(next);
}

void BaseWnd::playTutorial(int tutorialId) {
    if (tutorialId == 0) return;
    UiServices::Tutorial& tutorial = UiServices::get().tutorial;
    tutorial.crashKey("tutorialId", std::to_string(tutorialId));
    TutorialMast* step = stepOf(tutorialId);
    if (!step) return;
    int type = step->type;

    // The type doubles as the guide number: a step of type 2009 becomes playButtonGuide(2009).
    // Button and drag steps both begin by switching off the window's buttons.
    if (type >= TYPE_BUTTON_GUIDE || type == TYPE_DRAG_GUIDE_1 || type == TYPE_DRAG_GUIDE_2) {
        setEnabledAllButtonAction(false);
        // One listener serves a whole run of guides; without this test each step would add
        // another.
        if (!tutorialEndListener_) {
            tutorialEndListener_ = events_.addListener("event_TutorialEnd", [this](engine::EventCustom*) {
                setEnabledAllButtonAction(true);
                // The handle is copied and the member cleared before the removal, so the next
                // guide registers afresh.
                EventManager::Handle handle = tutorialEndListener_;
                tutorialEndListener_ = nullptr;
                events_.removeListener(handle);
            });
        }
        if (type >= TYPE_BUTTON_GUIDE)
            playButtonGuide(type);
        else
            playDragGuide(type);
        return;
    }
    switch (type) {
        case TYPE_NICKNAME:
            tutorial.askNickname(this, [this, tutorialId] { advanceAndPlayNext(tutorialId); });
            return;
        case TYPE_REVIEW:
            tutorial.openReviewGuide([this, tutorialId] {
                engine::RefPtr<BaseWnd> keep(this);
                // Continues from the main queue instead of inside the guide's callback; the
                // reference keeps the window until the posted call has run.
                engine::MainQueue::post([keep, tutorialId] { keep->advanceAndPlayNext(tutorialId); });
            });
            return;
        case 1:
        case 2:
        case 3:
        case TYPE_BOARD_SELECT:
            playBoardGuide(tutorialId, type);
            return;
        case TYPE_TALK:
            playTalkStep(tutorialId);
            return;
        default:
            return;
    }
}

void BaseWnd::playBoardGuide(int tutorialId, int type) {
    setEnabledAllButtonAction(false);
    playMatrixGuide(tutorialId);
    // Type 11 waits for the selection event, types 1 to 3 for the end of a tap.
    const char* event = type == TYPE_BOARD_SELECT ? "event_TutorialOnSelectedMipo" : "event_TapEnd";
    events_.addOneTimeListener(event, [this, tutorialId](engine::EventCustom*) {
        // The buttons come back before the next step plays, since that step may switch them off
        // again; the other order would undo it.
        setEnabledAllButtonAction(true);
        advanceAndPlayNext(tutorialId);
    });
}

void BaseWnd::playTalkStep(int tutorialId) {
    playTutorialListener_ =
        events_.addPlayTutorialEventListener([this](int id, int seq) { playMipogamiTutorial(id, seq); });
    // Off until onTalkClosed(), so the Back key cannot close the window under the talk.
    setTapable(false);
    TutorialMipogamiDialog* talk =
        TutorialMipogamiDialog::createWithTutorialId(tutorialId, [this] { stopMipogamiTutorial(); });
    if (talk) {
        BaseDialog::openDialog(
            talk, [this, tutorialId](EResultCode code) { onTalkClosed(tutorialId, code); }, Z_TALK);
    }
    playMipogamiTutorial(tutorialId, 0);
}

void BaseWnd::onTalkClosed(int tutorialId, EResultCode code) {
    setTapable(true);
    UiServices::Tutorial& tutorial = UiServices::get().tutorial;
    // Any code other than the two skips counts as a talk read to its end.
    if (code != RESULT_TUTORIAL_SKIP && code != RESULT_TUTORIAL_SKIP_ALL) {
        advanceAndPlayNext(tutorialId);
        return;
    }
    if (code == RESULT_TUTORIAL_SKIP_ALL) UserDefaultKey::setTutorialSkipAll();
    // A skip inside the first chain jumps to its last step, both ends of the range included;
    // outside it the whole tutorial is skipped.
    if (tutorialId >= FIRST_CHAIN_FIRST && tutorialId <= FIRST_CHAIN_LAST) {
        tutorial.forced();
        playTutorial(FIRST_CHAIN_LAST);
    } else {
        tutorial.skip(true);
    }
}

// --- The guide character -----------------------------------------------------------------------------------

void BaseWnd::playMipogamiTutorial(int tutorialId, int seq) {
    UiServices& services = UiServices::get();
    // On a dojo map other tutorials leave the character and the mask untouched.
    if (services.game.isDojoMap() && tutorialId != TutorialManager::DOJO_TUTORIAL_ID) return;
    const std::string key = printed("%d_%d", tutorialId, seq);
    services.tutorial.crashKey("tutorialId_seq", key);
    TutorialSteps* s = steps();
    const TutorialTextMast* balloon = s ? s->getTutorialTextMast(tutorialId, seq) : nullptr;
    if (!balloon) return;
    const TutorialTextMast* current = currentBalloon_;

    // The same target means the same type and offset, with perhaps another pose. For a guided part
    // or board cells the figure then changes pose where it stands and the mask is not built again.
    bool sameTarget = current && balloon->type == current->type &&
                      balloon->mipogamiPositionX == current->mipogamiPositionX &&
                      balloon->mipogamiPositionY == current->mipogamiPositionY;
    if (sameTarget && balloon->mipogamiType == current->mipogamiType) {
        // Nothing changes on screen, but the balloon is still recorded, so the next one is
        // compared with it.
        currentBalloon_ = balloon;
        return;
    }

    engine::Node* layer = BaseDialog::getDialogLayer();
    if (!layer) return;
    auto* figure = dynamic_cast<UiAnime*>(layer->getChildByName(MIPOGAMI_PLAYER_NAME));
    // A talk at its first balloon gets a new figure; the old one's end callback is cleared so that
    // its chain of poses cannot go on.
    if (seq == 0 && figure) {
        figure->stop();
        figure->setEndCallback(nullptr);
        figure->removeFromParent();
        figure = nullptr;
    }
    if (!figure) {
        figure = infoPlayer();
        layer->addChild(figure, Z_MIPOGAMI, MIPOGAMI_PLAYER_NAME);
    }

    // Where the character goes: beside what the balloon points at.
    engine::Vec2 target;
    engine::Vec2 offset(balloon->mipogamiPositionX, balloon->mipogamiPositionY);
    TutorialMast* step = stepOf(tutorialId);
    if (balloon->type == 0) {
        stopFocus();
        // No target: a resting place measured from the screen's bottom, and the balloon's offset
        // is not used.
        target = engine::Vec2(0, UIManager::getBottomY() + 850);
    } else if (balloon->type == 1) {
        stopFocus();
        engine::Vec2 scale;
        // Asks for the board guide of the step after this one and uses only its point; no mask is
        // shown. Without a step the id is 0.
        setUpMatrixGuide(step ? step->nextId : 0, target, scale, 1);
        target = target + offset;
    } else if (sameTarget) {
        target = figure->getPosition();
    } else if (balloon->type <= 10000) {
        int kind = FOCUS_ANIME_SMALL;
        // Types up to 10000 are guide numbers of window parts. The hole takes its scale from the
        // balloon, so the kind the window returns is not used, and the point is shifted by half
        // the part's size.
        engine::Vec2 focus = partPoint(getTutorialFocusPart(balloon->type, kind), true);
        playFocus(focus, balloon->focusScaleX, balloon->focusScaleY, FOCUS_GUIDE_NONE);
        target = focus + offset;
    } else {
        engine::Vec2 focus, scale;
        // Above 10000 the type itself is the group of board cells, looked up for this step.
        setUpMatrixGuide(tutorialId, focus, scale, balloon->type);
        playFocus(focus, scale.x, scale.y, FOCUS_GUIDE_NONE);
        target = focus + offset;
    }

    auto* move = engine::MoveTo::create(CommonUtil::FrameToSec(10), target);
    if (!current) {
        // The first balloon places the figure outright; only later ones move it.
        figure->setPosition(target);
        if (balloon->mipogamiType == LARGE_POSE)
            figure->playLabels("anm_mipogami_fade/mipogami_fade_big", "open", "opened");
        else
            figure->play(printed("anm_mipogami_info/wait_mini_%d", balloon->mipogamiType), 0);
    } else {
        int from = current->mipogamiType, to = balloon->mipogamiType;
        // Small poses change by way of pose 0: from 2 to 5 plays change_2to0, change_0to5, then
        // loops wait_mini_5. From the large pose the first motion is change_scaledown instead;
        // towards it, the chain ends with change_scaleup and wait_normal.
        std::vector<std::string> chain;
        float moveDelay = 0;
        if (from == to) {
            // Only the move.
        } else if (from == LARGE_POSE) {
            chain = {"anm_mipogami_info/change_scaledown", printed("anm_mipogami_info/change_0to%d", to),
                     printed("anm_mipogami_info/wait_mini_%d", to)};
        } else if (to == LARGE_POSE) {
            chain = {printed("anm_mipogami_info/change_%dto0", from), "anm_mipogami_info/change_scaleup",
                     "anm_mipogami_info/wait_normal"};
        } else {
            chain = {printed("anm_mipogami_info/change_%dto0", from), printed("anm_mipogami_info/change_0to%d", to),
                     printed("anm_mipogami_info/wait_mini_%d", to)};
        }
        if (!chain.empty()) {
            // Started before the delay is worked out, so the frame count is that of the chain's
            // first motion: 30 frames at 60 per second hold the move back 0.5 seconds.
            playChain(figure, std::make_shared<const std::vector<std::string>>(std::move(chain)), 0);
            // Back to pose 0 first: the move waits for that change.
            if (to == LARGE_POSE && figure->getFps() > 0)
                moveDelay = float(figure->getFrameCount()) / float(figure->getFps());
        }
        if (moveDelay > 0)
            figure->runAction(engine::Sequence::create(engine::DelayTime::create(moveDelay), move));
        else
            figure->runAction(move);
    }
    currentBalloon_ = balloon;
}

void BaseWnd::stopMipogamiTutorial() {
    if (playTutorialListener_) {
        events_.removeListener(playTutorialListener_);
        playTutorialListener_ = nullptr;
    }
    engine::Node* layer = BaseDialog::getDialogLayer();
    auto* figure = layer ? dynamic_cast<UiAnime*>(layer->getChildByName(MIPOGAMI_PLAYER_NAME)) : nullptr;
    if (figure) {
        if (currentBalloon_ && currentBalloon_->mipogamiType == LARGE_POSE) {
            // Without its name the fading figure is not found by the next talk, which makes its
            // own.
            figure->setName("");
            figure->setEndCallback([](engine::AnimePlayer* player) {
                // The parent may hold the last reference; this one keeps the player until the
                // callback has returned.
                engine::RefPtr<engine::AnimePlayer> keep(player);
                player->removeFromParent();
            });
            figure->playLabels("anm_mipogami_fade/mipogami_fade_big", "close", "closed");
        } else {
            figure->removeFromParent();
        }
    }
    // Makes the next balloon count as a first one, placed without a move. The pose was read above,
    // so this comes after it.
    currentBalloon_ = nullptr;
    stopFocus();
}
