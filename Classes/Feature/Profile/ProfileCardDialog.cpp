// The profile card: picture, nickname, friend ID, title and room with companions, the area event's card design
// while one runs, and the card drawn into a picture to save or share.
#include "Feature/Profile/ProfileCardDialog.h"

#include <cstdio>

#include "Core/GameManager.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Core/TutorialManager.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerData.h"
#include "Data/Mast/EventMast.h"
#include "Data/Mast/TutorialMast.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Feature/Profile/ProfileDialogs.h"
#include "Feature/Profile/SharePicture.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// The event type that can bring a card design; getOpenEventData passes over records of other
// types.
constexpr int AREA_EVENT = 1;
constexpr int NAME_SIZE = 17;
constexpr float NAME_WIDTH = 150;

// For the id "ev012" this gives "ui_ev012_profilecard.png". hasDesign, checkOpenEventBg and
// setProfileCard all take the name from here, so they look for the same frame.
std::string designFrame(const std::string& eventId) {
    return "ui_" + eventId + "_profilecard.png";
}

// Asks whether the event sheet's list names the design. That does not prove the atlas can be
// loaded, which is why checkOpenEventBg looks again after holding the sheet.
bool hasDesign(const std::string& eventId) {
    return engine::SpriteFrameCache::getInstance().sheetListsFrame(
        ResourcesManager::getMissionEventWndSheet(eventId) + ".plist", designFrame(eventId));
}

}  // namespace

ProfileCardDialog* ProfileCardDialog::create() {
    return engine::createWithInit<ProfileCardDialog>();
}

// Returns the first matching record in the map's order, or null. The pointer is borrowed from the
// event info and must not be deleted.
EventData* ProfileCardDialog::getOpenEventData() {
    const int64_t now = GameManager::getInstance()->getRealCurrentTimeInMillisec();
    for (const auto& [eventId, records] : GameManager::getInstance()->getEventInfo()->eventDataMap) {
        for (const auto& record : records) {
            if (record->getType() != AREA_EVENT || record->getReOpenFlag() != 0) continue;
            // Both ends are exclusive: at exactly the start or the end time the event does not
            // count as open.
            if (!(record->getStartDate() < now && now < record->getEndDate())) continue;
            // Asked last, so the sheet's frame list is consulted only for an area event that is
            // running now.
            if (hasDesign(eventId)) return record.get();
        }
    }
    return nullptr;
}

bool ProfileCardDialog::isOpenEventBg() {
    return getOpenEventData() != nullptr;
}

// Settles eventDesignId_, on which the motion, the layout part and the picture's motion all
// depend. It is left either empty, for the plain card, or naming an event whose design frame was
// found.
void ProfileCardDialog::checkOpenEventBg() {
    const EventData* open = getOpenEventData();
    eventDesignId_ = open ? open->getEventId() : "";
    if (eventDesignId_.empty()) return;
    const std::string sheet = ResourcesManager::getMissionEventWndSheet(eventDesignId_);
    // The sheet must be held before the frame is looked up. It then stays held with the dialog,
    // because setProfileCard makes sprites from it for both the screen and the picture.
    sheets_.hold(sheet);
    if (engine::SpriteFrameCache::getInstance().findSpriteFrame(designFrame(eventDesignId_))) return;
    // A design whose atlas does not load leaves the plain card.
    sheets_.release(sheet);
    eventDesignId_.clear();
}

std::string ProfileCardDialog::getMotionName() {
    return eventDesignId_.empty() ? "anm_profile_card" : "anm_profile_card_event";
}

// The part has to match the motion chosen by getMotionName, so both test the same id.
UiAnime* ProfileCardDialog::getLayout() {
    if (!player_) return nullptr;
    return player_->playerOfPart(eventDesignId_.empty() ? "layout_profile_card" : "layout_profile_card_event");
}

std::string ProfileCardDialog::pictureMotion() const {
    return eventDesignId_.empty() ? "layout_profile_card/profile_card" : "layout_profile_card/profile_card_event";
}

bool ProfileCardDialog::init() {
    // Comes before the base init, since getMotionName answers from eventDesignId_ and would
    // otherwise name the plain card's motion while an event runs.
    checkOpenEventBg();
    if (!BaseDialog::init()) return false;
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    setProfileCard(getLayout(), player->userName, player->pictureId, player->titleId, {}, player->friendCode);
    share_picture::makeButtons(this, FILE_NAME);
    // Builds a second card for the file, after the one on screen is filled.
    makeImage();
    return true;
}

void ProfileCardDialog::opened() {
    NoTutorialBaseDialog::opened();
    TutorialManager* tutorial = TutorialManager::getInstance();
    if (tutorial->isPlaying())
        if (TutorialMast* step = tutorial->getCurrentTutorial()) playTutorial(step->tutorialId);
}

// Fills whichever card player it is given: init passes the dialog's layout and makeImage a
// separate player. A null layout is passed over, so a dialog without its player still gets through
// init.
void ProfileCardDialog::setProfileCard(UiAnime* layout, const std::string& userName, const int&, const int& titleId,
                                       const std::vector<int>&, const std::string& idText) {
    if (!layout) return;
    CommonUtil::setPicture(layout, FriendInfo::getInstance()->getMyFriendData(), "set_usericon:usericon_1", nullptr, 0,
                           true);
    CommonUtil::setUserName(layout, "systemfont_nickname", userName, {0, 0.5f}, NAME_SIZE);
    // The name box is as wide as its plate, so that a long name is cut there.
    if (UiPart* plate = layout->hasPart("systemfont_nickname") ? layout->spriteOfPart("systemfont_nickname") : nullptr)
        if (engine::Node* box = plate->getChildByName("userName"))
            box->setContentSize({NAME_WIDTH, box->getContentSize().height});
    CommonUtil::setTitleMedal(layout, titleId);
    setRoomBg(layout);
    setMyMipo(layout);
    layout->setSystemText("systemfont_id", idText, 22, text_look::INK, engine::TextHAlignment::LEFT);
    // The plain card is complete here; what follows belongs to the event design alone.
    if (eventDesignId_.empty()) return;

    const std::string frame = designFrame(eventDesignId_);
    if (engine::SpriteFrameCache::getInstance().findSpriteFrame(frame) && layout->hasPart("ui_ev000_profilecard")) {
        engine::Sprite* design = engine::Sprite::createWithSpriteFrameName(frame);
        // The middle of the 750 by 420 card, (375, 210).
        design->setPosition(float(WIDTH) / 2, float(HEIGHT) / 2);
        layout->addChildNode("ui_ev000_profilecard", design, 0);
    }
    // The notice stands on the dialog, outside the picture.
    UiPart* notice =
        player_ && player_->hasPart("systemfont_event_data") ? player_->spriteOfPart("systemfont_event_data") : nullptr;
    if (!notice) return;
    // init runs this method twice, for the screen and for the picture, and both runs reach the
    // dialog's one notice. Taking away the earlier label by its name keeps two from lying on top
    // of each other.
    notice->removeChildByName("titlename");
    const EventMast* event = GameManager::getInstance()->getEventInfo()->getEventMast(eventDesignId_);
    if (!event) return;
    // The localized text is the format, and the event's name fills its placeholder.
    const std::string text =
        printed(getLocalizedString("LS_MSG_FORMAT_ONLY_AVAILABLE_DESIGN").c_str(), event->eventName.c_str());
    const int size = CommonUtil::checkFontSize(player_, text, 26, "ui_dummy_systemfont_2");
    engine::Label* label = CommonUtil::MakeLabel(text, {0.5f, 0.5f}, float(size), text_look::INK);
    label->setName("titlename");
    notice->addChild(label);
}

void ProfileCardDialog::setRoomBg(UiAnime* layout) {
    ProfileBaseDialog::showGardenRoom(layout, fallbackRoomTexture_);
}

void ProfileCardDialog::setMyMipo(UiAnime* layout) {
    ProfileBaseDialog::showGardenCompanions(layout);
}

// Draws a fresh player, not the one on screen, so the dialog's buttons and notice stay out of the
// file. It uses the design already settled by checkOpenEventBg and returns false when no player
// can be made.
bool ProfileCardDialog::makeImage() {
    UiAnime* card = UiAnime::create(getDataKey());
    if (!card) return false;
    card->play(pictureMotion(), 1, 0);
    PlayerData* player = GameManager::getInstance()->getMyPlayerData();
    setProfileCard(card, player->userName, player->pictureId, player->titleId, {}, player->friendCode);
    return share_picture::render(this, card, WIDTH, HEIGHT, FILE_NAME);
}

// Names the same file that makeImage renders to, so the picture must have been made before.
void ProfileCardDialog::saveImage(std::function<void()> then, bool showMessage) {
    share_picture::save(this, FILE_NAME, std::move(then), showMessage);
}
