// What a gift is, told by its kind: the box's rows and the analytics reason of a received gift say it alike.
#pragma once

#include <optional>
#include <string>
#include <utility>

struct GiftboxData;

// The first and second lines of the gift's kind. The first names the sender, or for the rolling-skill kinds
// the piece, where its text is a format. None for a kind the game does not know.
std::optional<std::pair<std::string, std::string>> giftKindTexts(const GiftboxData& gift, const std::string& pieceName);
