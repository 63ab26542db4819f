// The right-aligned amounts and the bonus line that the shops' rows and confirmations share.
#include "Feature/Shop/ShopParts.h"

#include <vector>

#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "UI/NumberSprite.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace shop {

// Helpers that put amounts and bonus texts on a shop row. showBonus picks a text key by the kind
// of row and passes it with the grouped number through formatText.
void showAmount(UiAnime* owner, const std::string& part, int value) {
    if (!owner) return;
    if (UiAnime* digits = owner->playerOfPart(part))
        CommonUtil::SetNumberCellRight(digits, value, NumberSprite::TYPE_4);
}

std::string formatText(const char* key, const std::string& value) {
    // The value is passed as a C string, so the localized text needs exactly one string
    // placeholder.
    return printed(getLocalizedString(key), value.c_str());
}

void showBonus(UiAnime* row, int bonus, bool saleRow) {
    // Zero and negative bonuses set no text.
    if (bonus < 1) {
        row->setPartVisible("ui_dialog_shop_txtbase", false);
        return;
    }
    const char* key = saleRow ? "LS_MSG_FORMAT_SHOP_EVENT_BONUS" : "LS_MSG_FORMAT_SHOP_BONUS";
    text_look::onPlate(
        row->setSystemText("ui_systemfont_bonus", formatText(key, CommonUtil::separate(bonus)), 18, {255, 255, 255}));
}

}  // namespace shop
