// A gift row's texts by kind, its time left and amount, and the sender's picture.
#include "Feature/Gift/GiftRows.h"

#include <vector>

#include "Core/CommodityId.h"
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/FriendInfo.h"
#include "Data/Info/GiftKindTexts.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Render/Sprite.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Turns one gift into what a row draws and keeps no state between calls. Texts and amounts are
// built from the gift and the localized formats, while pictures are added as children of the
// player handed in, under the one name PICTURE_NODE, so that a player used again can drop its
// former picture first. The gift's `type` chooses between sender, piece and guide, and its
// `commodityId` mostly decides the amount line. piecesShown and showSenderPicture both take the
// sender's id from senderPictureId, so the ids listed and the picture drawn agree.
constexpr const char* PICTURE_NODE = "picture";

// The request's second line: what the friend asks for.
std::string requestText(const GiftboxData& gift) {
    // A map key request names the map it is for; any other commodity reads as a request for
    // clover.
    if (gift.commodityId == COMMODITY_MAP_KEY)
        return GiftRows::formatted("LS_MSG_FORMAT_GIFT_SEND_MATERIAL", gift.mapId);
    return getLocalizedString("LS_MSG_GIFT_SEND_CLOVER");
}

bool isPieceKind(int kind) {
    return kind == GiftRows::KIND_PIECE_ROLLING || kind == GiftRows::KIND_PIECE_ROLLING_2;
}

}  // namespace

// The localized string is itself the format, so its placeholders must fit the overload chosen: a C
// string here, one or two ints in those below.
std::string GiftRows::formatted(const char* key, const std::string& value) {
    return printed(getLocalizedString(key), value.c_str());
}

std::string GiftRows::formatted(const char* key, int value) {
    return printed(getLocalizedString(key), value);
}

std::string GiftRows::formatted(const char* key, int first, int second) {
    return printed(getLocalizedString(key), first, second);
}

std::pair<std::string, std::string> GiftRows::texts(const GiftboxData& gift, const std::string& pieceName) {
    // A gift's own message replaces the title of its kind, yet a request still gets its second
    // line, as that says what the friend wants.
    if (!gift.giftboxMessage.empty())
        return {gift.giftboxMessage, gift.type == KIND_REQUEST ? requestText(gift) : std::string()};
    auto texts = giftKindTexts(gift, pieceName);
    // A kind without texts of its own gives two empty strings rather than an error.
    if (!texts) return {};
    if (gift.type == KIND_REQUEST) texts->second = requestText(gift);
    return *texts;
}

std::string GiftRows::timeLeftText(uint64_t limitDate, int64_t now) {
    // Checked before the cast to a signed number below, so the limitless dates never enter the
    // subtraction.
    if (limitDate >= GiftboxData::UNLIMITED_DATE) return getLocalizedString("LS_TEXT_LIMITLESS");
    // This text stands when the callback below finds no unit above zero, as for a limit that has
    // passed.
    std::string text = formatted("LS_TEXT_FORMAT_REMAINING_SEC", 0);
    CommonUtil::TimeDecode(int64_t(limitDate) - now, [&text](int days, int hours, int minutes, int seconds) {
        // The first unit above zero wins and the smaller ones are dropped: 3 days and 5 hours left
        // reads as 3 days.
        if (days > 0)
            text = formatted("LS_TEXT_FORMAT_REMAINING_DAY", days);
        else if (hours > 0)
            text = formatted("LS_TEXT_FORMAT_REMAINING_HOUR", hours);
        else if (minutes > 0)
            text = formatted("LS_TEXT_FORMAT_REMAINING_MIN", minutes);
        else if (seconds > 0)
            text = formatted("LS_TEXT_FORMAT_REMAINING_SEC", seconds);
    });
    return text;
}

std::string GiftRows::amountText(const GiftboxData& gift) {
    if (gift.type == KIND_REQUEST) return {};
    // An endless clover is told by its time span, so `number` does not appear for it.
    if (gift.commodityId == COMMODITY_ENDLESS_CLOVER_60) return getLocalizedString("LS_TEXT_GIFT_CLOVER_1HR");
    if (gift.commodityId == COMMODITY_ENDLESS_CLOVER_30) return getLocalizedString("LS_TEXT_GIFT_CLOVER_30MIN");
    return std::to_string(gift.number);
}

bool GiftRows::showsSender(int kind) {
    return kind == KIND_FRIEND_PRESENT || kind == KIND_REQUEST || kind == KIND_REPLY_REQUEST ||
           kind == KIND_MAP_UNLOCK_THANKS;
}

int GiftRows::senderPictureId(const GiftboxData& gift) {
    // A sender who is not found among the friends keeps the picture id stored in the gift.
    if (const FriendData* friendData = FriendInfo::getInstance()->getFriendData(gift.sendPlayerId))
        return friendData->getPictureId();
    return gift.pictureId;
}

std::vector<int> GiftRows::piecesShown(const GiftboxData& gift) {
    std::vector<int> ids;
    // A row can need two pieces: a friend's present of piece 7 from a sender with picture 12 gives
    // {7, 12}. The same id may also appear twice, as for a rolling kind whose commodity is
    // COMMODITY_PIECE.
    if (gift.commodityId == COMMODITY_PIECE && gift.type != KIND_REQUEST) ids.push_back(gift.mipoId);
    if (isPieceKind(gift.type)) {
        ids.push_back(gift.mipoId);
    } else if (const int pictureId = showsSender(gift.type) ? senderPictureId(gift) : 0; pictureId > 0) {
        ids.push_back(pictureId);
    }
    return ids;
}

void GiftRows::loadPictures() {
    engine::AnimeDataStore& projects = engine::AnimeDataStore::getInstance();
    // The project is added once; later calls find it loaded and do nothing, so each row may call
    // this.
    if (!projects.isLoaded(Mipo::CH_ALL_DATA_KEY)) projects.addData("ch/ch_all.ssbp");
}

void GiftRows::showSenderPicture(UiAnime* player, const GiftboxData& gift) {
    loadPictures();
    // Both picture places are reset first, because the player may still show the piece or the
    // sender of another gift.
    player->setPartVisible("ch_dummy_r", false);
    player->removeChildNodeByName("ch_dummy_r", PICTURE_NODE);
    player->removeChildNodeByName("set_usericon:usericon_2", PICTURE_NODE);
    const bool piece = isPieceKind(gift.type);
    player->setPartVisible("set_usericon:usericon_2", !piece);
    engine::Sprite* picture = nullptr;
    if (piece) {
        player->setPartVisible("ch_dummy_r", true);
        if ((picture = Mipo::makeMipoSpriteWithDirection(gift.mipoId, true))) {
            picture->setScale(0.5f);
            player->addChildNodeByName("ch_dummy_r", picture, 0, PICTURE_NODE);
        }
        return;
    }
    // A friend's title medal stands at the foot of the picture; anyone else shows none.
    const FriendData* sender =
        showsSender(gift.type) ? FriendInfo::getInstance()->getFriendData(gift.sendPlayerId) : nullptr;
    CommonUtil::setTitleMedal(player, sender ? sender->getTitleId() : 0);
    // A player's picture is one of the pieces; the operators' gifts come from the guide.
    const int pictureId = showsSender(gift.type) ? senderPictureId(gift) : 0;
    if (pictureId > 0) {
        if ((picture = Mipo::makeMipoSpriteWithDirection(pictureId, true))) picture->setScale(0.5f);
    } else {
        // Also reached for a shown sender whose picture id is 0 or less, so that row gets the
        // guide instead of an empty icon.
        picture = engine::AnimePlayer::createCellSprite(player->getDataKey(), "ui_guide", "guide_happy");
        if (picture) picture->setScale(0.34f);
    }
    if (picture) player->addChildNodeByName("set_usericon:usericon_2", picture, 0, PICTURE_NODE);
}
