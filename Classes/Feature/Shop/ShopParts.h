// What the shops' rows and confirmations fill alike: right-aligned amounts on digit parts and the white bonus
// line of a row.
#pragma once

#include <string>

class UiAnime;

namespace shop {

constexpr const char* PROJECT = "ui/ui_menu_trade.ssbp";
constexpr const char* DATA_KEY = "ui_menu_trade";

// The amount right-aligned on the digit part's own player; nothing when the part is missing.
void showAmount(UiAnime* owner, const std::string& part, int value);
// "LS_MSG_FORMAT_SHOP_EVENT_BONUS" on a sale row, else "LS_MSG_FORMAT_SHOP_BONUS", with the bonus in digit
// groups; a bonus below 1 hides the line's base instead.
void showBonus(UiAnime* row, int bonus, bool saleRow);
// A format key of the texts with one string argument.
std::string formatText(const char* key, const std::string& value);

}  // namespace shop
