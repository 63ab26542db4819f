// The piece book's halves: four slots each, in slot parts 1, 2, 5 and 6 of the half's layout.
#include "Feature/Collection/MplistBook.h"

#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/TutorialManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/MipoMast.h"
#include "Feature/Collection/MipoListRules.h"
#include "Feature/Collection/MipoListWnd.h"
#include "Feature/Garden/GardenRules.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/NumberSprite.h"
#include "Util/CommonUtil.h"

namespace {

// Part numbers in reading order of the list: the third entry of a half goes to part 5, not 3.
constexpr int SLOT_PARTS[] = {1, 2, 5, 6};
constexpr float PICTURE_SCALE = 0.88f;
constexpr int PICTURE_Z = 2;

// A slot starts with all of these off, and fillSlot() then turns on what the piece calls for. A
// new badge or score part belongs in this list, or it may show on slots it does not apply to.
const char* const HIDDEN_AT_START[] = {"ui_badge_attendant",  "ch_dummy_r_glow",       "badge_score_double",
                                       "ui_badge_new_2",      "button_score_up",       "num_mipo_score",
                                       "num_mipo_score_mini", "num_mipo_score_double", "num_mipo_score_double_4digit",
                                       "badge_score_150",     "num_mipo_score_150",    "num_mipo_score_150_4digit"};

// The values are matched to the layout's fields by position, so their order must follow
// mplist::BookLayout. layout() returns this object by reference.
const mplist::BookLayout PIECE_BOOK{"set_mplist_book_half:book_l",
                                    "set_mplist_book_half:book_r",
                                    "set_mplist_book_l_1",
                                    "set_mplist_book_r_1",
                                    "set_mplist_book_l_2",
                                    "set_mplist_book_r_2",
                                    "set_mplist_book_ch/book_ch",
                                    "anm_book_flip_2/book_flip_turn",
                                    "anm_book_flip_2/book_flip_return"};

// The score on the part of its kind: x2 for the player's score-up piece, x1.5 for a fest's, plain otherwise;
// the boosted kinds have a wider part from four digits on.
void showScore(UiAnime* slot, int mipoId) {
    PlayerData* me = GameManager::getInstance()->getMyPlayerData();
    const int score = me->getMipoScore(mipoId);
    const char* part = "num_mipo_score";
    // Switches the badge on and picks the digit part by width: 999 uses the three-digit part, 1000
    // the four-digit one. The part not chosen is hidden.
    auto boosted = [&](const char* badge, const char* three, const char* four) {
        slot->setPartVisible(badge, true);
        part = score > 999 ? four : three;
        slot->setPartVisible(score > 999 ? three : four, false);
    };
    // The player's own score-up is tested before the festival's, so a piece in both shows x2.
    if (me->isScoreUpMipoId(mipoId))
        boosted("badge_score_double", "num_mipo_score_double", "num_mipo_score_double_4digit");
    else if (me->isFestScoreUpMipoId(mipoId))
        boosted("badge_score_150", "num_mipo_score_150", "num_mipo_score_150_4digit");
    slot->setPartVisible(part, true);
    if (UiAnime* digits = slot->playerOfPart(part)) CommonUtil::SetNumberCellLeft(digits, score, NumberSprite::TYPE_6);
}

}  // namespace

// --- MplistBook ------------------------------------------------------------------------------------------

MplistBook* MplistBook::createWithPlayer(UiAnime* hostPlayer, MipoListWnd* listWnd) {
    return gardening::made<MplistBook>([&](MplistBook& made) { return made.initWithPlayer(hostPlayer, listWnd); });
}

bool MplistBook::initWithPlayer(UiAnime* hostPlayer, MipoListWnd* listWnd) {
    // Opens at the page the game manager holds, not at the first one.
    return initBook(hostPlayer, listWnd, GameManager::getInstance()->getMipoListCurrentPage());
}

const mplist::BookLayout& MplistBook::layout() const {
    return PIECE_BOOK;
}

int MplistBook::entryCount() const {
    // Read from the window's list at each call, so the count follows the list as it stands.
    return static_cast<int>(listWnd->getMipoList().size());
}

void MplistBook::beforeRebuild() {
    // The registered pictures are about to be replaced.
    listWnd->getMyMipoManager().clearManageData();
}

std::unique_ptr<MplistBookHalf> MplistBook::makeHalf(UiAnime* player, int firstIndex, bool touchable) {
    return std::make_unique<MplistBookHalf>(listWnd, player, firstIndex, touchable);
}

// Drags on the area between pictures turn pages through here; drags that start on a picture go to
// the window's own touch handlers. The handler holds a bare pointer to the book, so the area must
// not deliver touches after the book is gone.
void MplistBook::hookSwipeArea(UiPart* area) {
    area->touchMoved = [this](engine::Touch* touch, engine::Event*) { flipPage(touch); };
}

// Reaches the garden buttons too, since fillSlot() keeps them in the same list as the level-up
// button. A half may be absent, so each is tested.
void MplistBook::enabledLevelUpButton(bool enabled) {
    for (MplistBookHalf* half : {halfLeft1.get(), halfRight1.get(), halfLeft2.get(), halfRight2.get()}) {
        if (!half) continue;
        for (const auto& button : half->buttons) button->setEnabledButton(enabled);
    }
}

// --- MplistBookHalf --------------------------------------------------------------------------------------

MplistBookHalf::MplistBookHalf(MipoListWnd* wnd, UiAnime* half, int firstIndex, bool touchable)
    : player(half), listWnd(wnd) {
    // Refreshed once for the half, before its slots ask whether a piece has the festival score-up.
    GameManager::getInstance()->getMyPlayerData()->updateFestScoreUpMipoIdList();
    std::string name;
    for (int k = 0; k < 4; ++k) {
        // With firstIndex 8 the slots take entries 8 to 11, and entry 10 lands on set_mipo_5. A
        // slot part missing from the layout is skipped without shifting the others.
        name = printed("set_mipo:set_mipo_%d", SLOT_PARTS[k]);
        if (UiAnime* slot = player->playerOfPart(name)) fillSlot(slot, firstIndex + k, touchable);
    }
}

// The pictures are children of the slot players, which would keep them alive and on screen after
// this list lets go. They have to be detached by hand.
MplistBookHalf::~MplistBookHalf() {
    for (const auto& picture : mipoImages) picture->removeFromParent();
}

// Blanks the slot first, then adds the picture, badges, score and buttons for the list entry at
// this index. The blanking also serves slots past the end of the list.
void MplistBookHalf::fillSlot(UiAnime* slot, int index, bool touchable) {
    for (const char* part : HIDDEN_AT_START) slot->setPartVisible(part, false);
    CommonUtil::ChangeRefEmpty(slot, "ch_dummy", "ui_dummy_common");
    for (const char* part : {"ui_mplist_scorebase_1", "ui_txt_score", "button_garden_s", "button_garden_s_check"})
        slot->setPartVisible(part, false);
    const auto& list = listWnd->getMipoList();
    // The last page may be partly empty: with 10 entries and firstIndex 8, the third and fourth
    // slots stop here, blank.
    if (index >= static_cast<int>(list.size())) {
        slot->update(0);
        return;
    }
    GameManager* manager = GameManager::getInstance();
    PlayerData* me = manager->getMyPlayerData();
    const int id = list[index]->mipoId;
    const bool owned = me->getPlayerMipoData(id) != nullptr;

    Mipo* picture = makeMipoImg(id, touchable);
    slot->addChild(picture, PICTURE_Z);
    MyMipoManager& companions = listWnd->getMyMipoManager();
    // Registration comes before the badge, which is set through the manager by piece id. A piece
    // already in the formation gets its badge straight away.
    companions.addMipo(picture, slot);
    if (companions.getMyMipo(picture->getMipoId())) companions.setMyMipoBadge(picture->getMipoId());

    const auto& shown = listWnd->getMipoShownMap();
    const auto flag = shown.find(id);
    // A piece with no entry in the map counts as not yet shown, the same as an entry that is
    // false.
    if (owned && (flag == shown.end() || !flag->second)) {
        // The window's map keeps the old flag, so the badge stays until the window is closed.
        slot->setPartVisible("ui_badge_new_2", true);
        UserDefaultKey::displayNewlyMipo(id);
    }
    // Score and buttons depend on release, not ownership: a released piece the player lacks shows
    // them too, while an unreleased one keeps them hidden.
    if (manager->getMipoInfo()->isDelivered(id)) {
        slot->setPartVisible("ui_mplist_scorebase_1", true);
        slot->setPartVisible("ui_txt_score", true);
        showScore(slot, id);
        // Keeps a reference to each button made, so that enabledLevelUpButton() can reach it.
        // Parts the layout lacks are skipped.
        auto button = [&](const char* part, UiPart::Callback tap) {
            if (UiPart* made = slot->makeButton(part, std::move(tap))) buttons.emplace_back(made);
        };
        button("button_score_up", [id](UiPart*) { EventManager::dispatchMipoLevelUpButtonPushedEvent(id); });
        // Set after the button is made, and decided by the coins the player has now.
        slot->setPartVisible("button_score_up", me->isMipoLevelupAbleAtCurrentCoin(id));
        for (const char* part : {"button_garden_s", "button_garden_s_check"})
            button(part, [id](UiPart*) { EventManager::dispatchOpenGardenMainEvent(id, 0, 0); });
        // Before the garden tutorial is done both garden buttons stay hidden, as set at the top.
        // Afterwards one of them shows if the setting is on; a piece not owned can get the plain
        // one only.
        if (TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::GARDEN_TUTORIAL_ID)) {
            const bool check = owned && manager->getGardeningInfo()->canGardening(id);
            const bool on = ConfigInfo::getInstance()->checkConfigON(ConfigInfo::GARDEN);
            slot->setPartVisible("button_garden_s_check", on && check);
            slot->setPartVisible("button_garden_s", on && !check);
        }
    }
    // This reference is what the destructor uses to take the picture off the slot.
    mipoImages.emplace_back(picture);
    slot->update(0);
}

Mipo* MplistBookHalf::makeMipoImg(int mipoId, bool touchable) {
    GameManager* manager = GameManager::getInstance();
    const bool owned = manager->getMyPlayerData()->getPlayerMipoData(mipoId) != nullptr;
    const bool released = manager->getMipoInfo()->isDelivered(mipoId);
    // A piece neither owned nor released is made with id 0, so its real picture is not given away.
    // An owned piece keeps its picture even if it is not marked as released.
    Mipo* picture = Mipo::createWithMipoIdForImageOnly(owned || released ? mipoId : 0);
    if (touchable) {
        MipoListWnd* wnd = listWnd;
        // A piece not yet released cannot be looked at, only swiped over.
        if (owned || released) picture->setTapCallback([wnd](MipoBase* tapped) { wnd->onMipoTapped(tapped); });
        // The callbacks hold the picture by bare pointer because the picture itself owns them; a
        // counted reference would form a cycle and keep it from being freed. They are set for
        // unreleased pieces too, so a swipe can start on any slot.
        picture->setTouchBeganCallback([wnd, picture](engine::Touch* touch, engine::Event* event) {
            wnd->onMipoTouchBegan(picture, touch, event);
        });
        picture->setTouchMovedCallback([wnd, picture](engine::Touch* touch, engine::Event* event) {
            wnd->onMipoTouchMoved(picture, touch, event);
        });
        picture->setTouchEndedCallback([wnd, picture](engine::Touch* touch, engine::Event* event) {
            wnd->onMipoTouchEnded(picture, touch, event);
        });
    }
    // The ungained look is for a released piece the player lacks. An unreleased one plays the
    // gained animation, but on the id 0 picture.
    picture->playMplistAnime(!owned && released ? MipoBase::ANIME_BOOK_UNGAINED : MipoBase::ANIME_BOOK_GAINED, false,
                             nullptr);
    picture->setScale(PICTURE_SCALE);
    return picture;
}
