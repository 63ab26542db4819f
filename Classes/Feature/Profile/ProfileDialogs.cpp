// A player's profile: what it shows, the room with the chosen pieces, the own profile's nickname and picture
// editing, a friend's profile with its removal, and another player's, with a friend offer from the fest's.
#include "Feature/Profile/ProfileDialogs.h"

#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/SimplePlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/TextureCache.h"
#include "Feature/Friend/FriendBaseDialog.h"
#include "Feature/Profile/ProfileCardDialog.h"
#include "Feature/Profile/ProfileIconDialog.h"
#include "Feature/Profile/ProfileParts.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Platform/CommonPlatform.h"
#include "UI/CommonDialog.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

const engine::Vec2 MIDDLE_LEFT(0, 0.5f);
constexpr const char* NAME_PART = "systemfont_nickname";
// The small copy of the player's own picture on the card button; setPicture() hides it until there
// is a picture to put in it.
constexpr const char* OWN_ICON = "set_usericon:usericon_mini_1";
// Of these two friend statuses, the first is the one that leaves the offer button enabled, and the
// second is written to the fest row once an offer has gone out.
constexpr int FRIEND_STATUS_NONE = 1;
constexpr int FRIEND_STATUS_OFFERED = 4;
// Sizes the pose array in fillPieces(), which hands out poses[0] to poses[2] by name, so a value
// below 3 would make it write past the array.
constexpr int ROOM_POSITIONS = 3;
// Shared by the editable box of the own profile and the name of another player, so both cut a long
// name at the same place.
constexpr float NAME_WIDTH = 243;

// Both arguments are keys of localized strings, not texts to show; nothing runs when the message
// is closed.
void showMessage(const char* message, const char* title) {
    CommonDialog::showMessageDialog(getLocalizedString(message), getLocalizedString(title), CommonDialog::TYPE_CLOSE,
                                    nullptr);
}

// Both flags say the answer was good and is the caller's to act on; anything else the server client has shown.
bool answered(const HttpData* data) {
    // A null answer counts as not answered, so callers can pass on whatever the request callback
    // received.
    return data && data->_isCommSuccess && data->_isResultValid;
}

// The delegate hears the start and the end of an edit; that is how a typed name reaches
// ProfileDialog::sendName().
engine::EditBox* makeNameBox(const std::string& text, engine::EditBoxDelegate* delegate) {
    engine::EditBox* box = engine::EditBox::create({NAME_WIDTH, 36}, engine::Scale9Sprite::create("dummy.png"));
    box->setInputMode(engine::EditBoxInputMode::SINGLE_LINE);
    box->setFont(engine::Label::GAME_FONT, ProfileBaseDialog::NICKNAME_SIZE);
    box->setPlaceholderFontSize(ProfileBaseDialog::NICKNAME_SIZE);
    box->setFontColor(text_look::INK);
    box->setAnchorPoint(MIDDLE_LEFT);
    box->setText(text);
    box->setDelegate(delegate);
    box->setCascadeOpacityEnabled(true);
    return box;
}

}  // namespace

// --- Records ---------------------------------------------------------------------------------------------

ProfileData ProfileData::fromPlayer(const SimplePlayerData& player) {
    // Copies every value out of the row, so the record stays usable after the row has changed or
    // gone.
    ProfileData data;
    data.pictureId = player.getPictureId();
    data.titleId = player.getTitleId();
    data.totalLoginDays = player.getTotalLoginDays();
    data.stageId = player.getStageId();
    data.stageFlagCount = player.getStageFlagCount();
    data.stageGreatFlagCount = player.getStageGreatFlagCount();
    data.stageRainbowFlagCount = player.getStageRainbowFlagCount();
    data.myBackgroundMipoId = player.getMyBackgroundMipoId();
    data.myMipoIdList = player.getMyMipoIdList();
    data.titleIdList = player.getTitleIdList();
    return data;
}

// Judges a typed name without changing it: the caller gets the trimmed text and the verdict
// together, and sends the trimmed text rather than what stands in the box.
NicknameCheck NicknameCheck::of(const std::string& typed) {
    NicknameCheck check;
    check.trimmed = CommonUtil::trimlr(typed, BLANKS);
    // Counted after trimming and in characters, not bytes: a name of three kana takes nine bytes
    // in UTF-8 but counts as 3.
    const int letters = CommonUtil::getCountUTF8String(check.trimmed);
    // A name of exactly MAX_LETTERS still passes. Input made only of blanks is trimmed to nothing,
    // counts 0 and ends as EMPTY.
    check.verdict = letters == 0 ? EMPTY : letters > MAX_LETTERS ? TOO_LONG : OK;
    return check;
}

// --- The shared base -------------------------------------------------------------------------------------

bool ProfileBaseDialog::initWithProfileData(ProfileData* data) {
    if (!BaseDialog::init()) return false;
    // The dialogs here fill profile_ first and pass its own address, so the copy is skipped for
    // them; a record from elsewhere is taken over. The pointer is read without a check and must
    // not be null.
    if (data != &profile_) profile_ = *data;
    UiAnime* layout = getLayout();
    if (layout) {
        const std::pair<const char*, int> numbers[] = {{"systemfont_login", profile_.totalLoginDays},
                                                       {"systemfont_stage", profile_.stageId},
                                                       {"systemfont_flag", profile_.stageFlagCount},
                                                       {"systemfont_flag_high", profile_.stageGreatFlagCount},
                                                       {"systemfont_flag_rainbow", profile_.stageRainbowFlagCount}};
        for (const auto& [part, value] : numbers) {
            // The layouts differ in the numbers they have room for; a value without its part is
            // left out and the others are still drawn.
            if (!layout->hasPart(part)) continue;
            layout->addChildNode(
                part, CommonUtil::MakeLabel(std::to_string(value), MIDDLE_LEFT, PROFILE_TEXT_SIZE, text_look::INK), 0);
        }
    }
    setTitleId(profile_.titleId);
    setRoomBg(layout);
    setMyMipo(layout);
    return true;
}

void ProfileBaseDialog::setTitleId(int id) {
    CommonUtil::setTitleNameLarge(getLayout(), id, "");
}

// Sets kind on both paths, so a caller can read it even when no part is returned: 0 goes with
// null, 2 with the picture button.
UiPart* ProfileBaseDialog::getTutorialFocusPart(int number, int& kind) {
    UiAnime* layout = getLayout();
    if (number != PICTURE_TUTORIAL_STEP || !layout) {
        kind = 0;
        return nullptr;
    }
    kind = 2;
    return layout->spriteOfPart("button_dummy_prof_icon");
}

// The room id picks the nested player. setRoomBg() and setMyMipo() both come through here, so the
// room picture and the pieces end up in the same one.
UiAnime* ProfileBaseDialog::getOtomoFormationPlayer(UiAnime* player) {
    return UIManager::getOtomoFormationPlayer(player, profile_.myBackgroundMipoId);
}

// Room 12 is looked up as room/ro_0012.png, and if that is missing, as room/ro_0000.png. The
// result is a plain pointer; for the default room the caller's fallback holds the reference, so it
// has to live as long as the room is shown. When the chosen picture exists, fallback is left
// untouched.
engine::Texture2D* ProfileBaseDialog::loadRoomTexture(int roomId, engine::RefPtr<engine::Texture2D>& fallback) {
    engine::TextureCache& cache = engine::TextureCache::getInstance();
    const std::string chosen = printed("room/ro_%04d.png", roomId);
    if (engine::Texture2D* room = cache.addImage(chosen)) return room;
    // A room without its picture shows the default room, which this dialog keeps alive while it shows it.
    fallback = cache.addImage(printed("room/ro_%04d.png", 0));
    // Still null when the default picture is missing too; fillRoom() then leaves the slot as it
    // is.
    return fallback.get();
}

void ProfileBaseDialog::fillRoom(UiAnime* slot, engine::Texture2D* texture) {
    if (!slot || !texture) return;
    slot->changeAllPlayerCellMapTexture("ui_dummy_ro", texture);
    // A step of zero time brings the new texture into the cells now instead of at the next frame.
    slot->update(0);
}

// Draws the room set in the garden at this moment, not the one in profile_. The caller supplies
// fallback and must keep it while the player is shown.
void ProfileBaseDialog::showGardenRoom(UiAnime* player, engine::RefPtr<engine::Texture2D>& fallback) {
    const int room = GameManager::getInstance()->getGardeningInfo()->getSettingBackgroundId();
    UiAnime* slot = UIManager::getOtomoFormationPlayer(player, room);
    if (!slot) return;
    fillRoom(slot, loadRoomTexture(room, fallback));
}

// The counterpart of showGardenRoom(): it finds the same slot through the same room id and stands
// the player's current pieces in it.
void ProfileBaseDialog::showGardenCompanions(UiAnime* player) {
    const int room = GameManager::getInstance()->getGardeningInfo()->getSettingBackgroundId();
    fillPieces(UIManager::getOtomoFormationPlayer(player, room), room,
               GameManager::getInstance()->getMyPlayerData()->myMipoData.getMyMipoIdList());
}

// Stands the pieces in the room in list order. The index ties three things together: the piece,
// its pose and its scale part, so the order of mipoIds decides who stands where.
void ProfileBaseDialog::fillPieces(UiAnime* slot, int roomId, const std::vector<int>& mipoIds) {
    if (!slot) return;
    // The pieces' projects stay loaded from the title on; a profile opened without it loads them itself.
    engine::AnimeDataStore& projects = engine::AnimeDataStore::getInstance();
    for (const char* key : {"ch_all", "ch_puzzle", "ui_mplist"}) {
        if (projects.isLoaded(key)) continue;
        // The first letter of the key picks the folder: ch_all becomes ch/ch_all.ssbp, ui_mplist
        // becomes ui/ui_mplist.ssbp. A new key has to start with c exactly when its file lies
        // under ch.
        projects.addData(std::string(key[0] == 'c' ? "ch/" : "ui/") + key + ".ssbp");
    }
    int poses[ROOM_POSITIONS] = {};
    // Formation ids are shifted down by one for the pose lookup, so formation 1 asks for index 0.
    // The three poses come back through the references.
    UIManager::getMipoStopAnimeType(GameManager::getInstance()->getMipoInfo()->getFormationId(roomId) - 1, poses[0],
                                    poses[1], poses[2]);
    // The room stands three pieces; a fourth slot has no pose and no place.
    for (size_t i = 0; i < mipoIds.size() && i < size_t(ROOM_POSITIONS); ++i) {
        // Parts count from 1 and the list from 0: with four ids, the first three go to scale_1,
        // scale_2 and scale_3. A piece that can't be made or has no part leaves its place empty,
        // and the later ones don't move up.
        const std::string part = printed("scale_%d", int(i) + 1);
        if (!slot->hasPart(part)) continue;
        Mipo* piece = Mipo::createWithMipoIdForImageOnly(mipoIds[i]);
        if (!piece) continue;
        piece->playAnime(MipoBase::EAnimeType(poses[i]), 1);
        slot->addChildNode(part, piece, 0);
    }
    slot->update(0);
}

void ProfileBaseDialog::setRoomBg(UiAnime* player) {
    if (!player) return;
    UiAnime* slot = getOtomoFormationPlayer(player);
    if (!slot) return;
    // The default room is held in a member, so it lives as long as the dialog that shows it.
    fillRoom(slot, loadRoomTexture(profile_.myBackgroundMipoId, defaultRoom_));
}

void ProfileBaseDialog::setMyMipo(UiAnime* player) {
    if (!player) return;
    fillPieces(getOtomoFormationPlayer(player), profile_.myBackgroundMipoId, profile_.myMipoIdList);
}

void ProfileBaseDialog::showOthersName(const SimplePlayerData* data) {
    UiAnime* layout = getLayout();
    if (!layout || !data) return;
    // Another's profile always shows the picture in the others' frame, even when the row is the player's own.
    CommonUtil::setPicture(layout, data, "set_usericon:usericon_2", nullptr, CommonUtil::FACEBOOK_FLG_OF_FRIEND, true);
    if (layout->hasPart(NAME_PART)) {
        engine::EditBox* box = CommonUtil::MakeEditBox(data->getUserName(), MIDDLE_LEFT, NICKNAME_SIZE, text_look::INK);
        // As wide as the name field, so that a long name is cut there.
        box->setContentSize({NAME_WIDTH, box->getContentSize().height});
        box->setName("nickname");
        layout->addChildNode(NAME_PART, box, 0);
    }
}

// --- The own profile -------------------------------------------------------------------------------------

ProfileDialog* ProfileDialog::create() {
    return engine::createWithInit<ProfileDialog>();
}

UiAnime* ProfileDialog::getLayout() {
    return nestedLayout(LAYOUT);
}

// Builds the own profile from the live player data instead of a server row. The record has to be
// complete before initWithProfileData(), which draws the numbers, title, room and pieces from it.
bool ProfileDialog::init() {
    GameManager* manager = GameManager::getInstance();
    PlayerData* player = manager->getMyPlayerData();
    if (!player) return false;
    profile_.pictureId = player->pictureId;
    profile_.titleId = player->titleId;
    profile_.totalLoginDays = player->totalLoginDays;
    profile_.stageId = player->getProgressStageId();
    profile_.stageFlagCount = player->getFlagCount(3);
    profile_.stageGreatFlagCount = player->getFlagCount(4);
    profile_.stageRainbowFlagCount = player->getFlagCount(5);
    profile_.myBackgroundMipoId = manager->getGardeningInfo()->getSettingBackgroundId();
    profile_.myMipoIdList = player->myMipoData.getMyMipoIdList();
    profile_.titleIdList = player->getTitleIdList();
    if (!initWithProfileData(&profile_)) return false;
    // Needs the layout, so it comes after the base set-up; the listeners below run it again after
    // each change.
    setPicture();

    // Both changes come from the picture and title choice; the title shown is the own row's.
    auto refresh = [this](engine::EventCustom*) {
        setPicture();
        FriendData* own = FriendInfo::getInstance()->getMyFriendData();
        // Without an own row in the friend data, the title falls back to the one in the player
        // data.
        setTitleId(own ? own->getTitleId() : GameManager::getInstance()->getMyPlayerData()->titleId);
    };
    events_.addListener(GameEvent::UPDATE_PICTURE, refresh);
    events_.addListener(GameEvent::UPDATE_TITLE_ID, refresh);

    UiAnime* layout = getLayout();
    // A missing layout doesn't fail the dialog; it only goes without its name box and buttons.
    if (!layout) return true;
    if (layout->hasPart(NAME_PART)) {
        // Stays unset when the layout has no name part, which is why sendName() tests it before
        // writing to it.
        nameBox_ = makeNameBox(player->userName, this);
        nameBox_->setName("nickname");
        layout->addChildNode(NAME_PART, nameBox_, 0);
    }
    // Copied, because the copy button's callback keeps its own string and uses it long after this
    // method has returned.
    const std::string friendCode = player->friendCode;
    if (layout->hasPart("systemfont_id"))
        layout->addChildNode("systemfont_id", CommonUtil::MakeLabel(friendCode, MIDDLE_LEFT, 26, text_look::INK), 0);
    if (layout->hasPart("button_dummy_name:dummy_id_1")) {
        layout->makeButton("button_dummy_name:dummy_id_1", [friendCode](UiPart*) {
            CommonPlatform::copyClipBoard(friendCode);
            showMessage("LS_TEXT_COPY_FRIEND_ID", "LS_TEXT_FRIEND_ID");
        });
    }
    // A picture that comes from the outside account is not chosen here.
    const FriendData* own = FriendInfo::getInstance()->getMyFriendData();
    // Read once while the dialog is built. The button is made either way, and a tap on it does
    // nothing for an outside picture; with no own row the picture counts as one chosen here.
    const bool outsidePicture = own && own->getFacebookFlg() != 0;
    if (layout->hasPart("button_dummy_prof_icon")) {
        layout->makeButton("button_dummy_prof_icon", [this, outsidePicture](UiPart*) {
            if (outsidePicture) return;
            openDialogToFrontIfTapable(ProfileIconNormalDialog::create(), nullptr);
        });
    }
    if (layout->hasPart("button_profile-card")) {
        layout->setPartVisible("button_profile-card", true);
        if (UiPart* card = layout->makeButton("button_profile-card", [this](UiPart*) {
                openDialogToFrontIfTapable([] { return ProfileCardDialog::create(); }, nullptr);
            }))
            buttons_.push_back(card);
    }
    // The badge is decided when the dialog is built and doesn't change while it stays open.
    layout->setPartVisible("badge_icon_event", ProfileCardDialog::isOpenEventBg());
    return true;
}

// Adds the medal, which the base leaves out, and hands over a text that asks the player to set a
// title.
void ProfileDialog::setTitleId(int id) {
    UiAnime* layout = getLayout();
    CommonUtil::setTitleMedal(layout, id);
    CommonUtil::setTitleNameLarge(layout, id, getLocalizedString("LS_MSG_PLEASE_SET_TITLE"));
}

// Shows the own picture in two places: first the large one, then the small one on the card button.
// For an outside picture the second waits for the first to load.
void ProfileDialog::setPicture() {
    UiAnime* layout = getLayout();
    FriendData* own = FriendInfo::getInstance()->getMyFriendData();
    // Leaves before anything is removed, so without an own row the picture already shown stays.
    if (!layout || !own) return;
    // A new choice replaces the picture shown, on the profile and on the card button.
    for (const char* icon : {"set_usericon:usericon_1", OWN_ICON})
        if (UiAnime* shown = layout->hasPart(icon) ? layout->playerOfPart(icon) : nullptr)
            shown->removeAllChildNode("user_icon");
    // Hidden until its picture is certain. With Facebook flag 0 it returns further down in this
    // same call; with flag 1 it returns in the callback, and after a failed load it stays hidden.
    layout->setPartVisible(OWN_ICON, false);
    // Values rather than the row go into the callback, since the row may have been replaced by the
    // time a picture has loaded.
    const std::string playerId = own->getPlayerId();
    const int pictureId = own->getPictureId();
    const int titleId = own->getTitleId();
    CommonUtil::setPicture(layout, own, [layout, playerId, pictureId, titleId](bool success) {
        if (!success) return;
        layout->setPartVisible(OWN_ICON, true);
        CommonUtil::setPicture(layout, playerId, pictureId, titleId, OWN_ICON, nullptr, 0, true);
    });
    // The built-in pictures answer no callback: they are there at once.
    if (own->getFacebookFlg() != 1) {
        layout->setPartVisible(OWN_ICON, true);
        CommonUtil::setPicture(layout, playerId, pictureId, titleId, OWN_ICON, nullptr, 0, true);
    }
}

// Keeps the name from before the edit, so that an emptied box can be put back.
void ProfileDialog::editBoxEditingDidBegin(engine::EditBox* box) {
    nameAtEditStart_ = box->getText();
}

// Sorts the finished edit into three outcomes: an empty name is undone without a message, one that
// is too long brings a message and is not sent, and a good one goes to the server.
void ProfileDialog::editBoxEditingDidEnd(engine::EditBox* box) {
    const NicknameCheck check = NicknameCheck::of(box->getText());
    switch (check.verdict) {
        case NicknameCheck::EMPTY:
            box->setText(nameAtEditStart_);
            break;
        case NicknameCheck::TOO_LONG:
            showMessage("LS_MSG_MAX_NICKNAME_SIZE", "LS_TEXT_PROFILE");
            break;
        case NicknameCheck::OK:
            sendName(check.trimmed);
            break;
    }
}

// Taps are off from here until the answer, so no button starts another step while the name is on
// its way.
void ProfileDialog::sendName(const std::string& name) {
    setTapable(false);
    // Keeps the dialog alive until the answer arrives, even if it has been closed meanwhile.
    engine::RefPtr<ProfileDialog> self(this);
    HttpInfo::getInstance()->reqSetUserName(
        [self](HttpData*) {
            // The server client stores the accepted name before it calls back.
            if (self->nameBox_) self->nameBox_->setText(GameManager::getInstance()->getMyPlayerData()->userName);
            // The answer itself is not looked at: the box shows whatever name is stored now, so
            // after a refusal the earlier name is back, and taps return in either case.
            self->setTapable(true);
        },
        name);
}

// The common start for every profile but the own one. With copy given, the row is duplicated
// before anything is drawn, for dialogs whose buttons need it later; the caller's row only has to
// last for this call.
bool ProfileBaseDialog::initWithOthersData(const SimplePlayerData* data, std::unique_ptr<SimplePlayerData>* copy) {
    if (!data) return false;
    if (copy) *copy = std::make_unique<SimplePlayerData>(*data);
    profile_ = ProfileData::fromPlayer(*data);
    if (!initWithProfileData(&profile_)) return false;
    showOthersName(data);
    return true;
}

// Null while the dialog has no player of its own; the code that uses the layout tests for that.
UiAnime* ProfileBaseDialog::nestedLayout(const char* name) {
    return player_ ? player_->playerOfPart(name) : nullptr;
}

// --- A friend --------------------------------------------------------------------------------------------

ProfileFriendDialog* ProfileFriendDialog::createWithFriendData(const SimplePlayerData* data) {
    return profile_parts::createWith(&ProfileFriendDialog::initWithFriendData, data);
}

UiAnime* ProfileFriendDialog::getLayout() {
    return nestedLayout(LAYOUT);
}

bool ProfileFriendDialog::initWithFriendData(const SimplePlayerData* data) {
    if (!initWithOthersData(data, &playerCopy_)) return false;
    UiAnime* layout = getLayout();
    if (!layout || !layout->hasPart(DELETE_BUTTON)) return true;
    // Works on playerCopy_ through askDelete(), not on data, which may be gone when the button is
    // tapped.
    layout->makeButton(DELETE_BUTTON, [this](UiPart*) {
        if (isTapable()) askDelete();
    });
    // Friends made through the outside account are removed there, not here.
    const FriendData* row = FriendInfo::getInstance()->getFriendData(data->getPlayerId());
    // The friend list decides, not the row passed in: a player who isn't in the list has no row,
    // and the button is hidden.
    layout->setPartVisible(DELETE_BUTTON, row && row->getFacebookFlg() == 0);
    return true;
}

// Removal runs in three steps: the question, the request, then onDeleted(). Each callback holds
// the dialog, so closing the profile in between doesn't leave them with a dead pointer.
void ProfileFriendDialog::askDelete() {
    engine::RefPtr<ProfileFriendDialog> self(this);
    openDialogToFront(FriendDeleteDialog::createWithData(playerCopy_.get()), [self](EResultCode code) {
        if (code != RESULT_OK) return;
        const std::string playerId = self->playerCopy_->getPlayerId();
        HttpInfo::getInstance()->reqFriendCancel(
            [self](HttpData* data) {
                // Without a good answer nothing changes here: the friend stays in the list and the
                // button stays visible, so the removal can be tried again.
                if (answered(data)) self->onDeleted();
            },
            playerId);
    });
}

void ProfileFriendDialog::onDeleted() {
    openDialogToFront(FriendDeleteDoneDialog::create(), nullptr);
    // Before the event, so that listeners which rebuild their lists on it no longer find this
    // friend.
    FriendInfo::getInstance()->deleteAndUpdateFriendData(playerCopy_->getPlayerId());
    EventManager::dispatch(GameEvent::UPDATE_FRIEND);
    // The profile itself stays open after the removal; hiding the button keeps the same friend
    // from being removed twice.
    if (UiAnime* layout = getLayout()) layout->setPartVisible(DELETE_BUTTON, false);
}

// --- Anyone else -----------------------------------------------------------------------------------------

ProfileOtherDialog* ProfileOtherDialog::createWithSimplePlayerData(const SimplePlayerData* data) {
    return profile_parts::createWith(&ProfileOtherDialog::initWithSimplePlayerData, data);
}

UiAnime* ProfileOtherDialog::getLayout() {
    return nestedLayout(LAYOUT);
}

bool ProfileOtherDialog::initWithSimplePlayerData(const SimplePlayerData* data) {
    // No copy is kept, because nothing on this profile acts on the player later.
    return initWithOthersData(data, nullptr);
}

// --- A fest participant ----------------------------------------------------------------------------------

ProfileOtherFestDialog* ProfileOtherFestDialog::createWithSimplePlayerData(const SimplePlayerData* data) {
    return profile_parts::createWith(&ProfileOtherFestDialog::initWithSimplePlayerData, data);
}

UiAnime* ProfileOtherFestDialog::getLayout() {
    return nestedLayout(LAYOUT);
}

bool ProfileOtherFestDialog::initWithSimplePlayerData(const SimplePlayerData* data) {
    if (!initWithOthersData(data, &playerCopy_)) return false;
    UiAnime* layout = getLayout();
    if (!layout || !layout->hasPart(APPLY_BUTTON)) return true;
    layout->makeButton(APPLY_BUTTON, [this](UiPart*) {
        if (isTapable()) friendOffer(playerCopy_.get());
    });
    const FriendData* fest = GameManager::getInstance()->getEventInfo()->getFestPlayer(data->getPlayerId());
    // An offer is possible only to a player in the fest's list whose status is still NONE; for a
    // player missing from that list the button is disabled as well.
    layout->enabledButton(APPLY_BUTTON, fest && fest->getFriendStatus() == FRIEND_STATUS_NONE);
    return true;
}

void ProfileOtherFestDialog::friendOffer(const SimplePlayerData* data) {
    if (!data) return;
    engine::RefPtr<ProfileOtherFestDialog> self(this);
    // The request outlives this call, so the callback carries its own copy of the player instead
    // of the pointer.
    SimplePlayerData target(*data);
    HttpInfo::getInstance()->reqSendOffer(
        [self, target](HttpData* answer) {
            // Refusals such as a full friend list pass this test too; onOfferAnswered() tells them
            // apart by the result code.
            if (answered(answer)) self->onOfferAnswered(answer->_systemResultCode, target);
        },
        target.getPlayerId());
}

// The result falls into three groups. An offer already made or an unknown player ends with the
// button disabled, a friend limit on either side leaves it enabled for another try, and any other
// code counts as sent.
void ProfileOtherFestDialog::onOfferAnswered(int resultCode, const SimplePlayerData& data) {
    UiAnime* layout = getLayout();
    auto disable = [layout] {
        if (layout) layout->enabledButton(APPLY_BUTTON, false);
    };
    switch (resultCode) {
        case SERVER_FRIEND_ALREADY_OFFERED:
            showMessage("LS_MSG_ALREADY_FRIEND_OFFERED", "LS_TEXT_FRIEND_OFFER");
            disable();
            return;
        case SERVER_FRIEND_NOT_FOUND:
            showMessage("LS_MSG_NOT_EXIST_FRIEND_DATA", "LS_TEXT_FRIEND_OFFER");
            disable();
            return;
        case SERVER_FRIEND_LIMIT:
            BaseDialog::openDialog(FriendUnableDialog::create(), nullptr, 0);
            return;
        case SERVER_FRIEND_TARGET_LIMIT:
            showMessage("LS_MSG_OVER_TARGET_FRIEND_INFO_CNT", "LS_TEXT_FRIEND_OFFER");
            return;
        default:
            break;
    }
    engine::RefPtr<ProfileOtherFestDialog> self(this);
    // The bookkeeping waits until this dialog closes and runs whatever code it closes with. The
    // callback takes data by copy, since the reference is only good during this call.
    BaseDialog::openDialog(
        FriendSendDialog::createWithData(&data),
        [self, data](EResultCode) {
            FriendInfo::getInstance()->addFriendOfferData(data);
            if (UiAnime* shown = self->getLayout()) shown->enabledButton(APPLY_BUTTON, false);
            // Marks the fest's own row as well: its status goes from 1 to 4, so the next time this
            // profile is built the test for NONE fails and the button starts disabled.
            if (FriendData* fest = GameManager::getInstance()->getEventInfo()->getFestPlayer(data.getPlayerId()))
                fest->setFriendStatus(FRIEND_STATUS_OFFERED);
        },
        0);
}
