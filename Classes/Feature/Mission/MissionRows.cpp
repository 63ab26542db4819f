// A mission row's reward icon, text, progress and state, merged rewards, and the notice that a reward has no room.
#include "Feature/Mission/MissionRows.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerTypes.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "UI/CommonDialog.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"
#include "Util/TextLook.h"

namespace missionrows {

namespace {
// Drives the parts of a row's animation by their names: the reward goes to one of two slots, the
// text is split over two labels, and a state becomes part visibility through a table. These
// functions keep nothing about the row between calls. mergeReward works on the caller's list
// alone, and showNoRoom passes the dialog on to the message's close callback, which gives it back
// its taps.
constexpr const char* GIFT_SLOT = "layout_set_gift:set_gift_3";
constexpr const char* PIECE_SLOT = "layout_set_gift:set_gift_mipo_1";
}  // namespace

void showReward(UiAnime* row, int commodityId, int amount, int paramId, bool pieceSlot) {
    bool piece = pieceSlot && commodityId == COMMODITY_PIECE;
    // Both slots are written each time, so a row filled again drops the slot of its former reward.
    row->setPartVisible(GIFT_SLOT, !piece);
    row->setPartVisible(PIECE_SLOT, piece);
    if (UiAnime* gift = row->playerOfPart(piece ? PIECE_SLOT : GIFT_SLOT)) {
        CommonUtil::changeGiftIcon(gift, commodityId, amount, paramId);
        gift->resumeAnime();
    }
}

void showText(UiAnime* row, const std::string& text, int currentCount, int count) {
    std::vector<std::string> lines = CommonUtil::SplitText(text, 20, row, "ui_dummy_systemfont_1");
    // An empty split still clears both labels; a third line and later ones are not shown.
    row->setSystemText("ui_systemfont_1", lines.empty() ? std::string() : lines[0], 20, text_look::INK,
                       engine::TextHAlignment::LEFT);
    row->setSystemText("ui_systemfont_2", lines.size() > 1 ? lines[1] : std::string(), 20, text_look::INK,
                       engine::TextHAlignment::LEFT);
    // The format takes two ints, the capped count and then the target: a count of 7 against a
    // target of 5 passes 5 and 5.
    const std::string progress =
        printed(getLocalizedString("LS_TEXT_FORMAT_ACHIEVEMENT").c_str(), std::min(currentCount, count), count);
    row->setSystemText("ui_systemfont_3", progress, 20, text_look::INK, engine::TextHAlignment::LEFT);
}

void showState(UiAnime* row, State state) {
    // Per state: the button, the clear badge, its effect, the black cover and the none, done and failed
    // pictures; -1 leaves the row animation's own look.
    struct Look {
        int button, badge, effect, cover, none, done, failed;
    };
    static const std::map<State, Look> looks = {
        {State::RECEIVED_NOW, {0, 1, 0, 0, 0, 1, 0}}, {State::RECEIVED_BEFORE, {0, 1, 0, -1, 0, 1, 0}},
        {State::FAILED, {0, 0, 0, 0, 0, 0, 1}},       {State::OPEN, {0, 0, 0, 0, -1, 0, 0}},
        {State::RECEIVABLE, {1, 0, -1, 0, 0, 0, 0}},
    };
    // at() throws for a state without an entry, so a new State needs a row in the table.
    const Look& look = looks.at(state);
    const std::pair<const char*, int> parts[] = {
        {ROW_BUTTON, look.button},
        {"ui_badge_clear", look.badge},
        {"clear_eff", look.effect},
        {"ui_dialog_subbase_black", look.cover},
        {"ui_mission_img_none", look.none},
        {"ui_mission_img_done", look.done},
        {"ui_mission_img_failed", look.failed},
    };
    for (const auto& [part, shown] : parts) {
        // RECEIVABLE, for one, shows the button (1), hides the badge (0) and leaves clear_eff
        // alone (-1).
        if (shown >= 0) row->setPartVisible(part, shown == 1);
    }
}

void mergeReward(std::vector<std::unique_ptr<RewardData>>& rewards, int commodityId, int paramId, int amount) {
    // Both ids must match: the same commodity with another param stays an entry of its own.
    auto same = std::find_if(rewards.begin(), rewards.end(), [commodityId, paramId](const auto& reward) {
        return reward->getCommodityId() == commodityId && reward->getParamId() == paramId;
    });
    if (same != rewards.end()) {
        (*same)->setAmount(PlayerData::countAfter((*same)->getAmount(), amount));
    } else {
        rewards.push_back(std::make_unique<RewardData>(commodityId, paramId, amount));
    }
}

void showEventBase(UiAnime* content, const std::string& eventId) {
    if (UiAnime* base = content->playerOfPart("dlg_base")) base->setCascadeOpacityEnabled(true);
    const std::string frame = "ui_" + eventId + "_dlg_base.png";
    // Looked up before the standard picture is touched, so an event without its own frame keeps
    // the standard one.
    if (!engine::SpriteFrameCache::getInstance().findSpriteFrame(frame)) return;
    content->setPartNoCell("ui_ev001_dlg_base");
    if (engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame))
        content->addChildNode("dlg_base", sprite, 0);
}

void showNoRoom(BaseWnd* dialog) {
    // The callback holds a reference, so the dialog still exists when the message closes. Taps are
    // not turned off here; that is up to the caller.
    engine::RefPtr<BaseWnd> self(dialog);
    CommonDialog::showMessageDialog(getLocalizedString("LS_MSG_OVERFLOW_ITEM"),
                                    getLocalizedString("LS_TEXT_ACCEPT_ITEM"), CommonDialog::TYPE_CLOSE,
                                    [self](EResultCode) { self->setTapable(true); });
}

}  // namespace missionrows
