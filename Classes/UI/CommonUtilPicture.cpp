// Players, titles and pieces on the parts of rows and headers: a player's picture and title medal, and names
// in the game font fitted to their plates.
#include <algorithm>

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/FriendData.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/SimplePlayerData.h"
#include "Data/Mast/MipoMast.h"
#include "Data/Mast/TitleMast.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/UI/EditBox.h"
#include "UI/MipoNameLook.h"
#include "UI/PictureIconSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace {

// A player's title stands under the name in a deep rust.
const engine::Color3B TITLE_COLOR(130, 46, 28);
// The part inside an icon that pictures hang on. Loaded and built-in pictures both use it, so
// clearing it removes whichever is there.
const char* const USER_ICON_PART = "user_icon";
const char* const FRAME_PART = "frame";

// Null covers both a part the layout lacks and a nested player of another type, so callers need
// one test. The player itself must not be null.
UiAnime* nestedOf(UiAnime* player, const std::string& part) {
    if (!player->hasPart(part)) return nullptr;
    return dynamic_cast<UiAnime*>(player->getNestedPlayer(part));
}

// A picture larger than the icon's frame is scaled down to lie within it, so that a picture drawn on a tile of
// its own does not stand over the edges of the row it sits in. Icons without a frame show the picture as it is.
void fitToFrame(UiAnime* icon, engine::Sprite* picture) {
    if (!icon->hasPart(FRAME_PART)) return;
    const engine::AnimePartSprite* frame = icon->getPart(FRAME_PART);
    const engine::AnimePartSprite* slot = icon->getPart(USER_ICON_PART);
    if (!frame || !slot) return;
    // The picture will be a child of the slot and is scaled along with it, so the frame's size has
    // to be turned into the slot's own units before the two can be compared.
    const engine::Vec2& slotScale = slot->getState().scale;
    const engine::Size content = picture->getContentSize();
    // The slot's scale and the picture's size are divisors below, so zero or negative values leave
    // the picture at its own size.
    if (slotScale.x <= 0 || slotScale.y <= 0 || content.width <= 0 || content.height <= 0) return;
    const engine::Size box = frame->getPartSize();
    // With a frame 100 wide at scale 1 and a slot at scale 0.5, the room is 200 in the slot's
    // units. A picture 400 wide then gets the factor 0.5, while one 150 wide fits already and
    // keeps its size.
    const float width = box.width * frame->getState().scale.x / slotScale.x;
    const float height = box.height * frame->getState().scale.y / slotScale.y;
    if (width <= 0 || height <= 0) return;
    // The smaller of the two ratios is used for both directions, so the picture keeps its
    // proportions and stays inside on the tighter side. It is never enlarged.
    const float fit = std::min(width / content.width, height / content.height);
    if (fit < 1) picture->setScale(fit);
}

// The built-in pictures are cells of "ui_user" in the icon's own project.
void attachBuiltInPicture(UiAnime* icon, int pictureId) {
    // The id is padded to four digits, so picture 7 is the cell ui_usericon_0007. If no sprite can
    // be made for it, nothing is added to the icon.
    engine::Sprite* picture =
        engine::AnimePlayer::createCellSprite(icon->getDataKey(), "ui_user", printed("ui_usericon_%04d", pictureId));
    if (!picture) return;
    fitToFrame(icon, picture);
    icon->addChildNode(USER_ICON_PART, picture, 0);
}

// The fitted size of a text on a plate: the plate's width decides, unless the layout reports none.
int fittedSize(UiAnime* player, const std::string& text, int size, const std::string& measurePart) {
    // A width of 0 means there is nothing to measure against, and the wanted size is then kept.
    const int width = CommonUtil::getPartWidth(player, measurePart);
    return width != 0 ? CommonUtil::checkFontSize(text, size, width) : size;
}

// The label gets a fixed name because the title setters find and remove the old label by it before
// they add a new one.
void putTitleLabel(UiAnime* player, const std::string& text, const engine::Vec2& anchor, int size) {
    engine::Label* label = CommonUtil::MakeLabel(text, anchor, float(size), TITLE_COLOR);
    label->setName("titlename");
    player->addChildNode("systemfont_titlename", label, 0);
}

}  // namespace

// Asks the frame cache first and returns null for a medal that is not loaded, for example when
// ui_medal_0012.png is missing for title 12. Callers rely on that null to leave the medal out or
// to try the next title.
engine::Sprite* CommonUtil::makeMedalSprite(int titleId) {
    const std::string frame = printed("ui_medal_%04d.png", titleId);
    if (!engine::SpriteFrameCache::getInstance().findSpriteFrame(frame)) return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame);
}

// Acts only on the second icon slot, the one used for other players, and shows the cell on its
// dummy part. Layouts without that slot are left as they are.
void CommonUtil::changeUserIconCell(UiAnime* player, const std::string& cell) {
    if (!player) return;
    UiAnime* icon = nestedOf(player, "set_usericon:usericon_2");
    if (!icon) return;
    icon->setPartVisible("ui_usericon_dummy", true);
    icon->setPartCell("ui_usericon_dummy", "ui_user", cell);
}

void CommonUtil::setPicture(UiAnime* player, int pictureId) {
    // Picture 0 means no choice, and the icon keeps what it shows.
    if (pictureId == 0) return;
    changeUserIconCell(player, printed("ui_usericon_%04d", pictureId));
}

void CommonUtil::setPicture(UiAnime* player, const SimplePlayerData* data, const PictureCallback& callback) {
    if (!data) return;
    // The player's own row uses the first icon slot and everyone else the second, so the layout
    // can draw the two differently.
    const bool mine = GameManager::getInstance()->isMyPlayerId(data->getPlayerId());
    setPicture(player, data, mine ? "set_usericon:usericon_1" : "set_usericon:usericon_2", callback,
               FACEBOOK_FLG_OF_FRIEND, true);
}

void CommonUtil::setPicture(UiAnime* player, const SimplePlayerData* data, const std::string& part,
                            const PictureCallback& callback, int facebookFlg, bool) {
    if (!data) return;
    setPicture(player, data->getPlayerId(), data->getPictureId(), data->getTitleId(), part, callback, facebookFlg,
               true);
}

// Chooses between two sources. A friend whose flag is 1 gets a picture that is loaded through
// PictureIconSprite, and everyone else gets the built-in cell. The callback is run only on the
// loaded path, so a caller must not wait for it otherwise. The medal is set even when the icon
// part is missing.
void CommonUtil::setPicture(UiAnime* player, const std::string& playerId, int pictureId, int titleId,
                            const std::string& part, const PictureCallback& callback, int facebookFlg, bool medal) {
    if (!player) return;
    if (UiAnime* icon = nestedOf(player, part)) {
        const FriendData* friendData = FriendInfo::getInstance()->getFriendData(playerId);
        // FACEBOOK_FLG_OF_FRIEND is a request to use the friend's own flag, while any other value
        // from the caller stands as given. Without friend data the loaded path is closed whatever
        // the flag says.
        if (friendData && facebookFlg == FACEBOOK_FLG_OF_FRIEND) facebookFlg = friendData->getFacebookFlg();
        if (friendData && facebookFlg == 1) {
            PictureIconSprite* picture = PictureIconSprite::create();
            // Attached first, so that an answer already at hand replaces the right node.
            icon->addChildNode(USER_ICON_PART, picture, 0);
            // The picture is a child of the row, so the row stands while the picture can still call back.
            picture->setPicture(friendData, [player, pictureId, part, callback](bool success) {
                if (!success) {
                    // The icon is looked up again by name when the answer comes, so no pointer to
                    // the nested player is held during the wait. If the part is gone by then, only
                    // the callback runs.
                    if (UiAnime* again = nestedOf(player, part)) {
                        // The picture that failed to load is cleared away first, otherwise the
                        // built-in one would be added beside it on the same part.
                        again->removeAllChildNode(USER_ICON_PART);
                        attachBuiltInPicture(again, pictureId);
                    }
                }
                if (callback) callback(success);
            });
        } else {
            attachBuiltInPicture(icon, pictureId);
        }
    }
    if (medal) setTitleMedal(player, titleId);
}

// Always clears the dummy and the old medal first, so title 0 or a medal that is not loaded leaves
// the place empty. The animation is resumed in every case.
void CommonUtil::setTitleMedal(UiAnime* player, int titleId) {
    if (!player) return;
    player->setPartVisible("ui_medal_dummy", false);
    if (player->hasPart("medal")) player->removeAllChildNode("medal");
    if (titleId != 0 && player->hasPart("medal")) {
        if (engine::Sprite* medal = makeMedalSprite(titleId)) player->addChildNode("medal", medal, 0);
    }
    player->resumeAnime();
}

void CommonUtil::setUserName(UiAnime* player, const std::string& name, const engine::Vec2& anchor, int fontSize) {
    setUserName(player, "systemfont_name", name, anchor, fontSize);
}

void CommonUtil::setUserName(UiAnime* player, const std::string& part, const std::string& name,
                             const engine::Vec2& anchor, int fontSize) {
    if (!player) return;
    // The old box is found by its name and removed, so setting the name again replaces the text.
    // Other nodes on the part are not touched.
    player->removeChildNodeByName(part, "userName");
    engine::EditBox* box = MakeEditBox(name, anchor, float(fontSize), text_look::INK);
    box->setName("userName");
    player->addChildNode(part, box, 0);
}

// Title 0 only removes the old label. An id without a master entry shows a dash at size 18, and a
// known title starts from 18 and is fitted to the width of its measure part. The anchor sets the
// text from its left edge.
void CommonUtil::setTitleName(UiAnime* player, int titleId) {
    if (!player || !player->hasPart("systemfont_titlename")) return;
    player->removeChildNodeByName("systemfont_titlename", "titlename");
    if (titleId == 0) return;
    std::string text = "-";
    int size = 18;
    if (const TitleMast* title = GameInfo::getInstance()->getTitleMast(titleId)) {
        text = title->titleName;
        size = fittedSize(player, text, size, "ui_dummy_systemfont_title");
    }
    putTitleLabel(player, text, {0, 0.5f}, size);
}

// Title 0 has no early exit here: any id without a master entry shows the default text. The label
// is centred at a fixed size of 24 and is not fitted to a plate.
void CommonUtil::setTitleNameLarge(UiAnime* player, int titleId, const std::string& defaultText) {
    if (!player || !player->hasPart("systemfont_titlename")) return;
    player->removeChildNodeByName("systemfont_titlename", "titlename");
    std::string text = defaultText;
    if (const TitleMast* title = GameInfo::getInstance()->getTitleMast(titleId)) text = title->titleName;
    putTitleLabel(player, text, {0.5f, 0.5f}, 24);
}

// An unknown id leaves the player as it is. The check for a null player is left to the overload
// that does the work.
void CommonUtil::setMipoName(UiAnime* player, int mipoId) {
    const MipoMast* mast = MipoInfo::getInstance()->getMipoMast(mipoId);
    if (!mast) return;
    setMipoName(player, mast, "ui_dummy_systemfont_name1");
}

void CommonUtil::setMipoName(UiAnime* player, const MipoMast* mast, const std::string& measurePart) {
    if (!player || !mast) return;
    // Only the name is fitted to its plate. The production name below is set at the fixed
    // WORK_SIZE, whatever its length.
    const int size = fittedSize(player, mast->mipoName, mipo_name_look::NAME_SIZE, measurePart);
    player->addChildNode("systemfont_name_1", MakeLabel(mast->mipoName, {0.5f, 0.5f}, float(size), text_look::INK), 0);
    player->addChildNode("systemfont_name_2",
                         MakeLabel(mast->productionName, {0.5f, 0.5f}, mipo_name_look::WORK_SIZE, text_look::INK), 0);
}
