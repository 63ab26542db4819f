// Building the collection window, its pages and slider, the book switch, the badge, the room picture and
// leaving with the formation sent.
#include "Feature/Collection/MipoListWnd.h"

#include "Core/AudioManager.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/ConfigInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Collection/BgListBook.h"
#include "Feature/Collection/MipoListRules.h"
#include "Feature/Collection/MipoListSaveDataDialog.h"
#include "Feature/Collection/MplistBook.h"
#include "Feature/Garden/GardenStrageDialog.h"
#include "Feature/Profile/MipoShareDialog.h"
#include "Feature/Profile/ProfileCardDialog.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/CommonDialog.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UIManager.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

// Runs the collection window around two books, pieces (mode 0) and rooms (mode 1), which init
// builds once; switching shows one, hides the other and refills the one shown. bookMode also picks
// the page count, and so what the slider, knob and badge stand for. A moved slider reaches the
// book through onSlider, while setPage and setSliderValue carry a page back to the knob. The
// formation is sent to the server on closing, and before the garden storage opens if it has
// changed. Sort kind and piece page are handed to GameManager in closed, and init reads them
// again.
const char* const DATA_KEY = "ui_mplist";
const char* const KNOB = "button_mplist_page:page_1";
const char* const HEADER = "menu_header:menu_header_1";

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}
GardeningInfo* garden() {
    return GameManager::getInstance()->getGardeningInfo();
}
bool tutorialPlaying() {
    return TutorialManager::getInstance()->isPlaying();
}

}  // namespace

MipoListWnd* MipoListWnd::create() {
    return engine::createWithInit<MipoListWnd>();
}

MipoListWnd::MipoListWnd() {
    // The titles' medals on the pieces' detail and profile rows come from this sheet.
    medalSheet.hold(ResourcesManager::MEDAL_SHEET);
}

MipoListWnd::~MipoListWnd() {
    ResourcesManager::getInstance()->unloadAllRollingItemTexture();
}

bool MipoListWnd::init() {
    if (!BaseWnd::init()) return false;
    GameManager* manager = GameManager::getInstance();
    PlayerData* player = me();
    for (const auto& [id, data] : player->playerMipoMap) {
        const bool shown = UserDefaultKey::isAlreadyDisplayedMipo(id);
        mipoShownMap[id] = shown;
        // One piece not yet displayed is enough for the badge.
        if (!shown) hasNewMipo = true;
    }
    initPlayer(DATA_KEY, "anm_mplist_main_2", "mplist_main");
    // On a tall screen the header keeps to the top edge and the bottom bar with its buttons to the bottom one.
    UIManager::adjustPositionTop(player_, HEADER);
    for (const char* part : {"slider_page", "bottom_bar", "button_mplist_close", "button_sort", "button_strage",
                             "button_mplist_change", "badge_icon_new"})
        UIManager::adjustPositionBottom(player_, part);
    // The collection always offers the garden, whatever the server's switch said; the book's first spread
    // already shows the garden buttons.
    ConfigInfo::getInstance()->addConfigData(ConfigInfo::GARDEN, "ON");
    mipoList = manager->getMipoInfo()->getMipoMastVec();
    mipoSortId = manager->getMipoListSortId();
    // The lists are filled and sorted before the books are made, as these are given this window to
    // work with.
    updateBackgroundDataList();
    sortList();

    openMyMipoIds.fill(0);
    for (const auto& [id, data] : player->playerMipoMap) {
        // The formation has places 0 to 2; a piece with any other index is not in it. A place
        // without a piece keeps the 0 from the fill above. With openBgId this records the
        // formation as it stood on opening.
        if (data->myMipoIndex >= 0 && data->myMipoIndex < 3) openMyMipoIds[data->myMipoIndex] = id;
    }
    openBgId = garden()->getSettingBackgroundId();

    mipoBookPlayer = UiAnime::create(DATA_KEY);
    mipoBookPlayer->play("anm_mplist_main_inside/main_ch", 1, 0);
    player_->addChildNode("inside", mipoBookPlayer);
    // Either book may stay null, so the methods below test a book before they use it.
    if ((mplistBook = MplistBook::createWithPlayer(mipoBookPlayer->playerOfPart("set_mplist_book_all"), this)))
        mipoBookPlayer->addChild(mplistBook);
    bgBookPlayer = UiAnime::create(DATA_KEY);
    bgBookPlayer->play("anm_mplist_main_inside/main_bg", 1, 0);
    player_->addChildNode("inside", bgBookPlayer);
    if ((bgListBook = BgListBook::createWithPlayer(bgBookPlayer->playerOfPart("set_mplist_book_bg"), this)))
        bgBookPlayer->addChild(bgListBook);
    bgBookPlayer->setVisible(false);

    pageCounts[0] = mplist::pageCount(static_cast<int>(mipoList.size()));
    pageCounts[1] = mplist::pageCount(static_cast<int>(bgList.size()));
    makeSlider();
    player_->setPartVisible("page_button_backup", false);
    // The stored page counts from 0, the counter and the knob from 1, hence the page + 1 below.
    const int page = manager->getMipoListCurrentPage();
    if (pageNumCell) pageNumCell->setNumber(page + 1);
    if (sliderPlayer) {
        const float x = mplist::knobPosition(page + 1, pageCounts[bookMode]);
        // The knob's picture and the slider's value are set separately and must agree: stored page
        // 2 of 5 spreads is page 3, so both get 298.
        sliderPlayer->setPartOffset(KNOB, {x, 0});
        sliderPlayer->setSliderValue(x);
    }
    // Comes after makeSlider, because it writes the page count onto the knob through sliderPlayer.
    makeButtons();
    if (UiAnime* header = player_->playerOfPart(HEADER)) makeMapHeader(header);
    makeOtomoArea();
    registerAppListeners();
    return true;
}

void MipoListWnd::makeSlider() {
    sliderPlayer = player_->playerOfPart("slider_page");
    if (!sliderPlayer) return;
    if (UiAnime* knob = sliderPlayer->playerOfPart(KNOB)) {
        // The knob carries two numbers: this one is the current page, and num_page_2, filled by
        // showPageCountOnKnob, is the count.
        if (UiAnime* digits = knob->playerOfPart("num_set_right:num_page_1"))
            pageNumCell = CommonUtil::SetNumberCellRight(digits, 1, NumberSprite::TYPE_6);
    }
    player_->makeSlider("slider_page", KNOB, mplist::SLIDER_LENGTH, 0,
                        [this](float fraction, bool) { onSlider(fraction); });
}

void MipoListWnd::onSlider(float fraction) {
    const int count = pageCounts[bookMode];
    // An empty book shows page 0 and is not asked to turn.
    if (count < 1) {
        if (pageNumCell) pageNumCell->setNumber(0);
        return;
    }
    const int page = mplist::sliderPage(fraction, count);
    if (pageNumCell) pageNumCell->setNumber(page);
    // The slider counts from 1 and the books from 0. The knob is not set here, since its own
    // movement led to this call.
    gotoPageRapid(page - 1);
}

void MipoListWnd::makeButtons() {
    // A part the layout does not have is passed over, so each button below is optional. Those that
    // are made go into buttons_.
    auto add = [this](const char* part, std::function<void()> action) {
        if (!player_->hasPart(part)) return;
        if (UiPart* button = player_->makeButton(
                part, [action = std::move(action)](UiPart*) { action(); }, true))
            buttons_.push_back(button);
    };
    add("button_mplist_close", [this] { closeProc(RESULT_OK); });
    add("button_mplist_autoset", [this] {
        myMipoManager.setOmakase();
        // Makes openGardenStorage send the formation before it opens the storage.
        formationChanged = true;
    });
    ConfigInfo* config = ConfigInfo::getInstance();
    // init switches this key on before it calls makeButtons, so the garden buttons are made for
    // this window.
    if (config->checkConfigON(ConfigInfo::GARDEN)) {
        add("button_strage", [this] { openGardenStorage(); });
        player_->setPartVisible("button_strage", true);
        player_->setPartVisible("button_footer_main_gacha", false);
        add("button_mplist_save", [this] { openSaveList(true); });
        add("button_mplist_load", [this] { openSaveList(false); });
        add("button_mplist_return", [this] { returnToOpenFormation(); });
        add("button_mplist_card", [this] {
            if (ProfileCardDialog* card = ProfileCardDialog::create()) openDialogToFront(card, nullptr);
        });
        player_->setPartVisible("badge_icon_event", ProfileCardDialog::isOpenEventBg());
        add("button_mplist_camera", [this] {
            if (MipoShareDialog* share = MipoShareDialog::create()) openDialogToFront(share, nullptr);
        });
    }
    add("button_sort", [this] { openSortDialog(); });
    setBadgeIconNew();
    showPageCountOnKnob();
    setSortText();
    add("button_mplist_change", [this] { changeBook(); });
    registerListeners();
}

void MipoListWnd::showPageCountOnKnob() {
    if (!sliderPlayer) return;
    UiAnime* knob = sliderPlayer->playerOfPart(KNOB);
    if (!knob) return;
    UiAnime* digits = knob->playerOfPart("num_set_right:num_page_2");
    if (!digits) return;
    // The count before stays under the new one otherwise.
    CommonUtil::RemoveNumberSpriteCells(digits);
    CommonUtil::SetNumberCellRight(digits, pageCounts[bookMode], NumberSprite::TYPE_6);
}

void MipoListWnd::openGardenStorage() {
    // Holds a reference, because the server's answer may come after others have let go of the
    // window.
    auto open = [self = engine::RefPtr<MipoListWnd>(this)] {
        if (GardenStrageDialog* storage = GardenStrageDialog::create()) self->openDialogToFront(storage, nullptr);
    };
    if (formationChanged) {
        // Cleared before sending, so that a change made while the answer is awaited sets it again
        // and is sent next time.
        formationChanged = false;
        setMyMipoDataToServer(open);
    } else {
        open();
    }
}

void MipoListWnd::changeBook() {
    bookMode = bookMode == 0 ? 1 : 0;
    // While a tutorial plays and the room tutorial is not completed, the button leads to the room
    // book even from the room book, so the player cannot leave it.
    if (!TutorialInfo::getInstance()->isCompletedTutorial(TutorialManager::TUTORIAL_ROOM) && tutorialPlaying())
        bookMode = 1;
    mipoBookPlayer->setVisible(bookMode == 0);
    bgBookPlayer->setVisible(bookMode == 1);
    // Badge, count and sort text all depend on bookMode, so they are renewed after it changes; the
    // list is sorted before the book is refilled from it.
    setBadgeIconNew();
    showPageCountOnKnob();
    setSortText();
    sortList();
    reloadList();
}

void MipoListWnd::updateBackgroundDataList() {
    bgList.clear();
    bgShownMap.clear();
    hasNewBg = false;
    for (const auto& [id, record] : garden()->getMipoBackgroundDataMap()) {
        // These are plain pointers to records the garden owns, so the list has to be rebuilt when
        // its map changes, as reloadWnd does.
        bgList.push_back(record.get());
        const bool shown = UserDefaultKey::isAlreadyDisplayedBg(id);
        bgShownMap[id] = shown;
        if (!shown) hasNewBg = true;
    }
    // Rooms won in the garden while the window is open reach a spread of their own, and the knob says so.
    pageCounts[1] = mplist::pageCount(static_cast<int>(bgList.size()));
    // With the piece book shown, the knob carries the pieces' count and stays as it is; changeBook
    // picks up the new room count later.
    if (bookMode != 1) return;
    showPageCountOnKnob();
    // During init this runs before the book is made.
    if (!bgListBook) return;
    // The page stays, but its place on the track moves with the count: page 2 of 2 is at 596, page
    // 2 of 3 at 298.
    setPage(bgListBook->currentPage + 1, true);
    setSliderValue(bgListBook->currentPage + 1);
}

// Takes the page from 1. With moveKnob false just the number changes. The slider's own value is
// left alone here, and setSliderValue brings it into line.
void MipoListWnd::setPage(int page, bool moveKnob) {
    if (pageNumCell) pageNumCell->setNumber(page);
    if (!moveKnob || !sliderPlayer) return;
    if (sliderPlayer->spriteOfPart(KNOB))
        sliderPlayer->setPartOffset(KNOB, {mplist::knobPosition(page, pageCounts[bookMode]), 0});
}

void MipoListWnd::setSliderValue(int page) {
    if (sliderPlayer) sliderPlayer->setSliderValue(mplist::knobPosition(page, pageCounts[bookMode]));
}

// Takes the page from 0, unlike setPage, and turns the shown book alone.
void MipoListWnd::gotoPageRapid(int page) {
    if (bookMode == 0 && mplistBook) mplistBook->gotoPageRapid(page);
    if (bookMode == 1 && bgListBook) bgListBook->gotoPageRapid(page);
}

// Gives the page from 1, and 0 for a book that is missing or has no spreads. Any mode but 0 means
// the room book.
int MipoListWnd::getBookPage(int mode) const {
    if (mode == 0) return mplistBook && mplistBook->pageCount > 0 ? mplistBook->currentPage + 1 : 0;
    return bgListBook && bgListBook->pageCount > 0 ? bgListBook->currentPage + 1 : 0;
}

void MipoListWnd::setBadgeIconNew() {
    // The badge speaks for the book that is not shown: new rooms while the pieces are open, new
    // pieces while the rooms are.
    player_->setPartVisible("badge_icon_new", bookMode == 0 ? hasNewBg : hasNewMipo);
}

void MipoListWnd::closeProc(EResultCode code) {
    if (!isTapable()) return;
    // The window does not close on an empty formation. It returns before taps are switched off, so
    // the player can go on and choose a piece.
    if (myMipoManager.getMyMipoIdList().empty()) {
        CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_HAVE_NO_MIPO"),
                                        getLocalizedString("LS_TEXT_MIPO_ILLUSTRATED"), CommonDialog::TYPE_CLOSE,
                                        nullptr);
        return;
    }
    // Taps stay off while the formation is sent, so a second tap cannot start another closing. The
    // window closes in the completion, with the reference below keeping it alive until then.
    setTapable(false);
    engine::RefPtr<MipoListWnd> self(this);
    setMyMipoDataToServer([self, code] { self->close(code); });
}

void MipoListWnd::setMyMipoDataToServer(const std::function<void()>& completion) {
    // Sends the pieces chosen now with the room the garden has set now. The completion is tested
    // before the call because an empty std::function throws when called.
    me()->setMyMipoDataToServer(
        myMipoManager.getMyMipoIdList(), garden()->getSettingBackgroundId(),
        [completion] {
            if (completion) completion();
        },
        true);
}

void MipoListWnd::changeRoomBg() {
    const std::string path = printed("room/ro_%04d.png", garden()->getSettingBackgroundId());
    roomBgTexture = engine::TextureCache::getInstance().addImage(path);
    // If the picture does not load, the area keeps the one it has.
    if (roomBgTexture && otomoAreaPlayer) otomoAreaPlayer->changeCellMapTexture("ui_dummy_ro", roomBgTexture);
}

void MipoListWnd::reloadWnd() {
    // The order matters: this rebuilds the room list and hasNewBg, which the sorting, the badge
    // and the book then use.
    updateBackgroundDataList();
    sortList();
    setBadgeIconNew();
    reloadList();
    makeOtomoArea();
}

// Refills the shown book alone; the hidden one is refilled when changeBook brings it up.
void MipoListWnd::reloadList() {
    if (bookMode == 0 && mplistBook) mplistBook->make();
    if (bookMode == 1 && bgListBook) bgListBook->make();
}

bool MipoListWnd::checkHasWnd() const {
    // Looks under player_ as well, since getDstForOpenShopDialog names it as the parent for the
    // shop dialog.
    return checkHasWndInChildren(this) || (player_ && checkHasWndInChildren(player_));
}

int MipoListWnd::getZOrderForOpenShopDialog() const {
    UiPart* header = player_ ? player_->spriteOfPart(HEADER) : nullptr;
    // One step under the header, so the header stays visible over the shop dialog. This holds
    // among children of one parent, which is why getDstForOpenShopDialog returns player_.
    return header ? header->getLocalZOrder() - 1 : BaseWnd::getZOrderForOpenShopDialog();
}

engine::Node* MipoListWnd::getDstForOpenShopDialog() const {
    return player_;
}

void MipoListWnd::opened() {
    scheduleUpdate();
    UiServices& services = UiServices::get();
    // With no slot to unlock, or no area to show it in, the window takes taps at once and goes on
    // with a running tutorial.
    if (!TutorialManager::getInstance()->isPlayingMyMipoExpandTutorial() || !otomoAreaPlayer) {
        setTapable(true);
        if (services.isTutorialPlaying()) playTutorial(services.tutorial.currentId());
        return;
    }
    // The slot being unlocked plays its effect before the window takes taps.
    const int n = me()->myMipoCount;
    std::string part = printed("eff_mipounlock_%d", n);
    otomoAreaPlayer->setPartVisible(part, true);
    engine::RefPtr<MipoListWnd> self(this);
    // The argument is ignored, so the same steps serve as the effect's end callback and as a
    // direct call. The slot number is captured, so a later change of the count cannot point them
    // at another slot.
    auto unlocked = [self, n](engine::AnimePlayer*) {
        UiAnime* area = self->otomoAreaPlayer;
        std::string name = printed("set_status_%d", n);
        area->setPartVisible(name, true);
        if (UiAnime* status = area->playerOfPart(name)) {
            for (const char* hidden :
                 {"num_mipo_score_double", "num_mipo_score_mini", "badge_score_double", "button_score_up"})
                status->setPartVisible(hidden, false);
        }
        name = printed("eff_miposet_%d", n);
        area->setPartVisible(name, true);
        self->setTapable(true);
        self->playTutorial(UiServices::get().tutorial.currentId());
    };
    UiAnime* effect = otomoAreaPlayer->playerOfPart(part);
    AudioManager::getInstance()->playSE(AudioManager::SE_OTOMOPLUS);
    part = printed("ui_otomolock_img_%d", n);
    otomoAreaPlayer->setPartVisible(part, false);
    if (effect) {
        // Set before the effect resumes, so that its end cannot be missed.
        effect->setEndCallback(unlocked);
        effect->resumeAnime();
    } else {
        // Without the effect the steps run right here; otherwise nothing would make the window
        // tapable.
        unlocked(nullptr);
    }
}

void MipoListWnd::closed() {
    GameManager* manager = GameManager::getInstance();
    manager->setMipoListSortId(mipoSortId);
    // Just the piece book's page is kept for the next opening, not the room book's.
    if (mplistBook) manager->setMipoListCurrentPage(mplistBook->currentPage);
}

void MipoListWnd::setEnabledAllButtonAction(bool enabled) {
    BaseWnd::setEnabledAllButtonAction(enabled);
    // One switch for taps and for both kinds of drag, so that none stays active while the buttons
    // are off.
    tapEnabled = mipoDragEnabled = bgDragEnabled = enabled;
    myMipoManager.setBtnEnabled(enabled);
    if (mplistBook) {
        // The book's page buttons and the otomoButtons are kept in lists of their own, so they are
        // switched here one by one.
        for (UiPart* button : mplistBook->pageButtons) button->setEnabledButton(enabled);
        mplistBook->enabledLevelUpButton(enabled);
    }
    for (UiPart* button : otomoButtons) button->setButtonAction(enabled);
}

void MipoListWnd::onMplistViewTapped(bool on) {
    if (!isTapable()) return;
    // The argument tells which of the two buttons was tapped: that one is hidden and its
    // counterpart takes its place.
    player_->setPartVisible(on ? "button_mplist_view_on" : "button_mplist_view_off", false);
    player_->setPartVisible(on ? "button_mplist_view_off" : "button_mplist_view_on", true);
    // The mode changes before the event goes out, so that a listener asking for it finds the new
    // one.
    GameManager::getInstance()->changeMplstStsMode();
    // The status panels follow the mode through this event.
    EventManager::dispatch(GameEvent::CHANGE_MPLST_STS_MODE);
}
