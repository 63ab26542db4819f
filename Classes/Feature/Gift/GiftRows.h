// What a gift row says: its title and second line by the gift's kind (or its own message), the time left, the
// amount line and the sender's picture. The gift list's rows and the received-present dialog share them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct GiftboxData;
class UiAnime;

namespace GiftRows {

// Kinds of gift the rows and the receiving steps tell apart.
enum Kind : int {
    KIND_SPECIAL = 10,
    KIND_FRIEND_PRESENT = 12,
    KIND_REQUEST = 13,
    KIND_PIECE_ROLLING = 14,
    KIND_PIECE_ROLLING_2 = 15,
    KIND_REPLY_REQUEST = 17,
    KIND_MAP_UNLOCK_THANKS = 18,
};

// The localized format filled with one text.
std::string formatted(const char* key, const std::string& value);
std::string formatted(const char* key, int value);
std::string formatted(const char* key, int first, int second);
// Title and second line of a gift; `pieceName` names the piece of the piece kinds.
std::pair<std::string, std::string> texts(const GiftboxData& gift, const std::string& pieceName);
// "LS_TEXT_LIMITLESS" from the year 2100 on, else the largest whole unit of the time left (0 seconds when past).
std::string timeLeftText(uint64_t limitDate, int64_t now);
// The amount line: the endless clovers' spans, a number, or nothing for a friend's request.
std::string amountText(const GiftboxData& gift);
// Whether the row shows the sender rather than the guide character or a piece.
bool showsSender(int kind);
// The picture that stands for the sender: a friend's own current one, else the one the gift was sent with.
int senderPictureId(const GiftboxData& gift);
// The ids of the pieces whose textures a row draws: the gift's piece and the sender's picture.
std::vector<int> piecesShown(const GiftboxData& gift);
// Loads the pieces' project that senders' pictures and piece gifts are drawn from.
void loadPictures();
// The sender's picture (a piece standing for the player), the piece of the piece kinds, or the guide.
void showSenderPicture(UiAnime* player, const GiftboxData& gift);

}  // namespace GiftRows
