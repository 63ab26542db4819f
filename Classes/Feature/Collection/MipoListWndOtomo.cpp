// The room's companion area and the touches on book pieces, companions and rooms: a short press is a tap,
// a quick swipe turns the page, and a press held for 200 ms and then moved drags a piece into the slots or a
// room into the window's room.
#include <algorithm>

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Core/Touch.h"
#include "Feature/Collection/BgListBook.h"
#include "Feature/Collection/MipoListWnd.h"
#include "Feature/Collection/MplistBook.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UIManager.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

// Turns touches on pieces, companions and rooms into taps, page turns and drags, and builds the
// slots that drags fill. A press stores its time and position in startTouch, and the move handlers
// compare against them: early moves go to the book's flipPage, later ones create a drag picture
// that follows the finger. The release handlers act on what was dragged and remove the picture.
// All three kinds of touch share the same start time and flags, so a new press overwrites the
// state of the last one. The tutorial guide at the end switches drags on and waits for the change
// they cause.
constexpr int64_t DRAG_DELAY_MS = 200;
// Distance from the press point beyond which a touch no longer counts as a tap on a piece.
constexpr float MOVE_SLOP = 10;
constexpr int Z_DRAG = 20;
constexpr int Z_GUIDE = 100;

int64_t nowMs() {
    return GameManager::getInstance()->getRealCurrentTimeInMillisec();
}
PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}
GardeningInfo* garden() {
    return GameManager::getInstance()->getGardeningInfo();
}

}  // namespace

// Runs again whenever the area is rebuilt, so the old slots and view buttons are dropped first.
// The room decides the formation, and the manager must know its id before slots are added. If the
// formation has no player, only the room picture is changed.
void MipoListWnd::makeOtomoArea() {
    if (otomoAreaBuilt) {
        myMipoManager.clearMyMipo();
        otomoButtons.clear();
    }
    otomoAreaBuilt = true;
    const int roomId = garden()->getSettingBackgroundId();
    otomoAreaPlayer = UIManager::getOtomoFormationPlayer(player_, roomId);
    otomoFormationId = GameManager::getInstance()->getMipoInfo()->getFormationId(roomId);
    myMipoManager.setFormationId(otomoFormationId);
    changeRoomBg();
    if (!otomoAreaPlayer) return;
    CommonUtil::HideParts(otomoAreaPlayer, "wait_1_l_%d", 1, 3);
    CommonUtil::HideParts(otomoAreaPlayer, "wait_1_r_%d", 1, 3);
    CommonUtil::HideParts(otomoAreaPlayer, "wait_2_r_%d", 2, 3);
    CommonUtil::HideParts(otomoAreaPlayer, "eff_mipounlock_%d", 2, 3);

    const int capacity = std::max(0, std::min(me()->myMipoCount, 3));
    // The slot being unlocked looks locked until its effect has played.
    const int open = capacity - (TutorialManager::getInstance()->isPlayingMyMipoExpandTutorial() ? 1 : 0);
    otomoAreaPlayer->setPartVisible("ui_otomolock_img_2", open < 2);
    otomoAreaPlayer->setPartVisible("ui_otomolock_img_3", open < 3);
    if (open + 1 <= 3) {
        CommonUtil::HideParts(otomoAreaPlayer, "eff_miposet_%d", open + 1, 3);
        CommonUtil::HideParts(otomoAreaPlayer, "set_status_%d", open + 1, 3);
    }
    std::string part;
    for (int n = 1; n <= capacity; ++n) {
        part = printed("scale_%d", n);
        UiAnime* scale = otomoAreaPlayer->playerOfPart(part);
        part = printed("set_status_%d", n);
        UiAnime* status = otomoAreaPlayer->playerOfPart(part);
        part = printed("eff_miposet_%d", n);
        UiAnime* effect = otomoAreaPlayer->playerOfPart(part);
        if (!scale) continue;
        // Each slot starts with a piece of id 0, an empty one that can take touches; addMyMipo
        // fills the slots afterwards.
        Mipo* piece = makeMyMipoImg(0);
        scale->addChild(piece, 10);
        myMipoManager.addMyMipoBox(piece, scale, status, effect);
    }
    myMipoManager.clearMyMipoBadge();
    for (int id : me()->myMipoData.getMyMipoIdList()) {
        // The saved list may hold more ids than there are slots; the surplus is not shown.
        if (myMipoManager.getMyMipoCount() >= myMipoManager.getCapacity()) break;
        myMipoManager.addMyMipo(id);
        myMipoManager.setMyMipoBadge(id);
    }
    myMipoManager.playMyMipoWait();

    // With this setting on, the view buttons are hidden and never built, so otomoButtons stays
    // empty.
    if (ConfigInfo::getInstance()->checkConfigON(ConfigInfo::GARDEN)) {
        player_->setPartVisible("button_mplist_view_on", false);
        player_->setPartVisible("button_mplist_view_off", false);
        return;
    }
    for (bool on : {true, false}) {
        const char* name = on ? "button_mplist_view_on" : "button_mplist_view_off";
        if (UiPart* button = player_->makeButton(name, [this, on](UiPart*) { onMplistViewTapped(on); }))
            otomoButtons.push_back(button);
    }
    const int mode = GameManager::getInstance()->getMplstStsMode();
    // Only the button matching the current mode is visible: mode 0 shows the off button, mode 1
    // the on button.
    player_->setPartVisible("button_mplist_view_off", mode == 0);
    player_->setPartVisible("button_mplist_view_on", mode == 1);
}

// The callbacks hold the piece as a plain pointer because the piece itself stores them; a counted
// reference would keep it alive through itself.
Mipo* MipoListWnd::makeMyMipoImg(int mipoId) {
    Mipo* piece = Mipo::createWithMipoIdForImageOnly(mipoId);
    piece->setTapCallback([this](MipoBase* tapped) { onMyMipoTapped(tapped); });
    piece->setTouchBeganCallback(
        [this, piece](engine::Touch* touch, engine::Event* event) { onMyMipoTouchBegan(piece, touch, event); });
    piece->setTouchMovedCallback(
        [this, piece](engine::Touch* touch, engine::Event* event) { onMyMipoTouchMoved(piece, touch, event); });
    piece->setTouchEndedCallback(
        [this, piece](engine::Touch* touch, engine::Event* event) { onMyMipoTouchEnded(piece, touch, event); });
    return piece;
}

// The picture that follows the finger. It gets no callbacks, since the touch stays with the piece
// that was pressed.
Mipo* MipoListWnd::makeMipoImg(int mipoId) {
    Mipo* piece = Mipo::createWithMipoIdForImageOnly(mipoId);
    piece->playMplistAnime(MipoBase::ANIME_BOOK_DRAG, false, nullptr);
    return piece;
}

// Every piece and companion drag handler asks this first. Mode 0 is the piece book; with the room
// book open, companions can be tapped but not dragged.
bool MipoListWnd::pieceDragAllowed() const {
    return bookMode == 0 && isTapable() && mipoDragEnabled;
}

void MipoListWnd::onMipoTapped(MipoBase* mipo) {
    if (!isTapable() || !tapEnabled) return;
    // touchMoved is kept up to date for pieces only in mode 0, so in the other mode it is not
    // consulted. The detail tutorial accepts the tap even if the finger slid.
    if (TutorialManager::getInstance()->isPlayingMipoDetailTutorial() || !touchMoved || bookMode != 0)
        openMipoDetailDialog(mipo->getMipoId(), 0);
}

void MipoListWnd::onMyMipoTapped(MipoBase* mipo) {
    const bool detailTutorial = TutorialManager::getInstance()->isPlayingMipoDetailTutorial();
    // The detail tutorial must get its tap through even while the window takes no others.
    if (!isTapable()) {
        if (detailTutorial) openMipoDetailDialog(mipo->getMipoId(), 0);
        return;
    }
    // Slots are filled from the front, so an index at or beyond the count belongs to an empty
    // slot. With two companions, index 2 is empty.
    const bool filled = myMipoManager.getMyMipoIndex(mipo->getMipoId()) < myMipoManager.getMyMipoCount();
    if ((detailTutorial || tapEnabled) && (detailTutorial || (!touchMoved && filled) || bookMode != 0))
        openMipoDetailDialog(mipo->getMipoId(), 0);
}

// Arms a new press. dragPending allows one drag start per press and is cleared when the drag
// begins.
void MipoListWnd::startTouch(engine::Touch* touch) {
    touchStartTime = nowMs();
    touchMoved = false;
    dragPending = true;
    touchStartPos = touch->getLocation();
}

void MipoListWnd::onMipoTouchBegan(Mipo* mipo, engine::Touch* touch, engine::Event*) {
    (void)mipo;
    if (pieceDragAllowed()) startTouch(touch);
    // The press decides what a release will do, because endDragCommon serves both sources: a book
    // piece is handed to the manager by id, while a companion ends the manager's own drag. Nothing
    // runs unless a drag picture exists by then.
    dragEndAction = [this] {
        if (dragImage) myMipoManager.onMipoTouchEnded(dragImage->getMipoId());
    };
}

void MipoListWnd::onMyMipoTouchBegan(Mipo* mipo, engine::Touch* touch, engine::Event*) {
    (void)mipo;
    if (pieceDragAllowed()) startTouch(touch);
    dragEndAction = [this] { myMipoManager.onMyMipoTouchEnded(); };
}

// A drag begins on the first move at or after 200 ms, not by a timer, so a finger held quite still
// starts nothing. Only pieces the player owns and has not yet placed can be dragged, but a swipe
// on any piece can turn the page.
void MipoListWnd::onMipoTouchMoved(Mipo* mipo, engine::Touch* touch, engine::Event* event) {
    if (!pieceDragAllowed()) return;
    const engine::Vec2 at = touch->getLocation();
    if (at.distance(touchStartPos) > MOVE_SLOP) touchMoved = true;
    const int id = mipo->getMipoId();
    const bool draggable = me()->getPlayerMipoData(id) && !myMipoManager.isMyMipo(id);
    if (draggable) {
        if (dragPending && nowMs() - touchStartTime >= DRAG_DELAY_MS) {
            dragPending = false;
            draggedMipo = mipo;
            dragImage = makeMipoImg(id);
            addChild(dragImage, Z_DRAG);
            // The book's piece is hidden while its picture is under the finger; endDragCommon
            // shows it again.
            mipo->setVisible(false);
            myMipoManager.onMipoTouchBegan();
        }
        if (dragImage) {
            dragImage->setPosition(dragImage->getParent()->convertToNodeSpace(at));
            myMipoManager.onMipoTouchMoved(touch, dragImage);
        }
    }
    // Page turns end where drags begin: a move at 199 ms still reaches flipPage, one at 200 ms can
    // start a drag. Tutorials block page turns altogether.
    if (isTapable() && mipoDragEnabled && !TutorialManager::getInstance()->isPlaying() &&
        nowMs() - touchStartTime <= DRAG_DELAY_MS - 1) {
        (void)event;
        if (mplistBook) mplistBook->flipPage(touch);
    }
}

// Like the book version, but an empty slot cannot be dragged, no page is turned, and the manager
// receives the slot's piece so that it can handle the move between slots.
void MipoListWnd::onMyMipoTouchMoved(Mipo* mipo, engine::Touch* touch, engine::Event*) {
    if (!pieceDragAllowed()) return;
    const engine::Vec2 at = touch->getLocation();
    if (at.distance(touchStartPos) > MOVE_SLOP) touchMoved = true;
    if (myMipoManager.getMyMipoIndex(mipo->getMipoId()) >= myMipoManager.getMyMipoCount()) return;
    if (dragPending && nowMs() - touchStartTime >= DRAG_DELAY_MS) {
        dragPending = false;
        draggedMipo = mipo;
        dragImage = makeMipoImg(mipo->getMipoId());
        addChild(dragImage, Z_DRAG);
        myMipoManager.onMyMipoTouchBegan(mipo);
    }
    if (dragImage) {
        dragImage->setPosition(dragImage->getParent()->convertToNodeSpace(at));
        myMipoManager.onMyMipoTouchMoved(touch);
    }
}

void MipoListWnd::endDragCommon(Mipo* touched) {
    if (dragEndAction) {
        // Called through a copy, so that replacing dragEndAction while it runs does not destroy
        // the function being executed. It must run before the picture is removed, since the book
        // action reads the id from dragImage.
        auto action = dragEndAction;
        action();
    }
    if (dragImage) {
        dragImage->removeFromParent();
        dragImage = nullptr;
    }
    // The piece is shown again wherever the drag ended, whether or not a slot took it.
    if (touched) touched->setVisible(true);
}

void MipoListWnd::onMipoTouchEnded(Mipo* mipo, engine::Touch*, engine::Event*) {
    // Without a drag picture the press was a tap or a swipe, and those are handled elsewhere.
    if (!pieceDragAllowed() || !dragImage) return;
    endDragCommon(mipo);
}

void MipoListWnd::onMyMipoTouchEnded(Mipo* mipo, engine::Touch*, engine::Event*) {
    if (!pieceDragAllowed() || !dragImage) return;
    endDragCommon(mipo);
}

void MipoListWnd::onBgTouchBegan(int bgId, engine::Touch* touch, engine::Event*) {
    if (bookMode != 1 || !isTapable() || !bgDragEnabled) return;
    startTouch(touch);
    // Remembered for the whole press; the move and release handlers use this id and ignore the one
    // passed to them.
    touchedBgId = bgId;
}

void MipoListWnd::onBgTouchMoved(int bgId, engine::Touch* touch, engine::Event* event) {
    (void)bgId;
    if (bookMode != 1 || !isTapable() || !bgDragEnabled) return;
    const engine::Vec2 at = touch->getLocation();
    if (at.distance(touchStartPos) > MOVE_SLOP) touchMoved = true;
    if (dragPending && nowMs() - touchStartTime >= DRAG_DELAY_MS && !bgDragImage) {
        dragPending = false;
        // If the picture cannot be loaded, dragPending is already false, so later moves of this
        // press do not try again.
        if (engine::Texture2D* room = ResourcesManager::getInstance()->loadRoomBgTexture(touchedBgId)) {
            bgDragImage = UiAnime::create("ui_mplist");
            bgDragImage->play("mplist_icon_room/icon_room", 0, 0);
            // The room icon is reused as the drag picture, with its placeholder texture swapped
            // for the room's own.
            bgDragImage->changeCellMapTexture("ui_dummy_ro", room);
            addChild(bgDragImage, Z_DRAG);
        }
    }
    if (bgDragImage) bgDragImage->setPosition(bgDragImage->getParent()->convertToNodeSpace(at));
    if (isTapable() && !TutorialManager::getInstance()->isPlaying() && nowMs() - touchStartTime <= DRAG_DELAY_MS - 1) {
        (void)event;
        if (bgListBook) bgListBook->flipPage(touch);
    }
}

void MipoListWnd::onBgTouchEnded(int bgId, engine::Touch* touch, engine::Event*) {
    (void)bgId;
    if (bookMode != 1 || !isTapable() || !bgDragEnabled) return;
    const int touched = touchedBgId;
    // Cleared before anything is dispatched, so a later release without its own accepted press
    // finds -1.
    touchedBgId = -1;
    // Letting go over the room that was pressed opens its details; ending on another room or off
    // the book does not.
    if (touched >= 0 && bgListBook && bgListBook->getBackgroundId(touch) == touched)
        EventManager::dispatch(GameEvent::OPEN_BG_DETAIL, engine::Value(touched));
    if (bgDragImage) {
        bgDragImage->removeFromParent();
        bgDragImage = nullptr;
    }
    // A touch that began while the window took none has no room to set.
    if (touched < 0 || !player_->hasPart("inside")) return;
    UiPart* inside = player_->spriteOfPart("inside");
    if (!inside) return;
    // World y grows upwards, so the room is set only above this line. With "inside" at 500 the
    // line is 470; if the book's top is at 620, the line becomes 620 and a release at 600 changes
    // nothing.
    float line = inside->convertToWorldSpace(engine::Vec2()).y - 30;
    // The book hangs from "inside", so that line alone would cut through its upper row and a tap there
    // would set the room: only a release above the book does.
    if (const std::optional<float> top = bgListBook ? bgListBook->topOfBook() : std::nullopt)
        line = std::max(line, *top);
    if (touch->getLocation().y <= line) return;
    garden()->setSettingBackgroundId(touched);
    // The room is part of the formation the window sends.
    formationChanged = true;
    reloadWnd();
    // Sent last, after the window has been reloaded, because the drag guide's listener moves the
    // tutorial on as soon as it hears this.
    EventManager::dispatch(GameEvent::CHANGE_MY_BG);
}

// Step 301 teaches dragging a piece and step 303 dragging a room; other steps show no guide.
void MipoListWnd::playDragGuide(int step) {
    if (step != 301 && step != 303) return;
    engine::AnimeDataStore::getInstance().addData("ui/ui_info.ssbp");
    UiAnime* guide = UiAnime::create("ui_info");
    addChild(guide, Z_GUIDE);
    std::string motion = "anm_info_drag/mplist_drag_room";
    if (step == 301) {
        // The guide starts from the first owned piece among ids 1 to 8, four on each side of the
        // book: id 3 gives l_3 and id 6 gives r_2. If none is owned, 9 remains and gives r_5.
        int first = 9;
        for (int id = 1; id <= 8; ++id) {
            if (me()->getPlayerMipoData(id)) {
                first = id;
                break;
            }
        }
        std::string name;
        if (first <= 4)
            name = printed("anm_info_drag/mplist_drag_l_%d", first);
        else
            name = printed("anm_info_drag/mplist_drag_r_%d", first - 4);
        motion = name;
    }
    guide->playLabels(motion, "open", "opened", 1);
    if (UiAnime* appear = guide->playerOfPart("anm_info_drag_:info_drag_appea_1"))
        appear->play(appear->getPackName() + "/" + appear->getMotionName(), 1, 0);
    guide->resumeAnime();
    // Only the drag being taught is switched on; the touch handlers refuse it while its flag is
    // false.
    if (step == 301)
        mipoDragEnabled = true;
    else
        bgDragEnabled = true;
    // Keeps the guide valid until the listener has run, even if it has left the window by then.
    engine::RefPtr<UiAnime> held(guide);
    events_.addOneTimeListener(step == 301 ? GameEvent::CHANGE_MY_MIPO : GameEvent::CHANGE_MY_BG,
                               [this, held, motion](engine::EventCustom*) {
                                   // The tutorial advances first, so currentId already names the
                                   // next step when it is played. The end callback is set before
                                   // the closing motion starts, and the guide removes itself when
                                   // that motion is over.
                                   TutorialManager::getInstance()->advanceTutorial();
                                   playTutorial(UiServices::get().tutorial.currentId());
                                   held->setEndCallback([](engine::AnimePlayer* p) { p->removeFromParent(); });
                                   held->playLabels(motion, "close", "closed", 1);
                               });
}
