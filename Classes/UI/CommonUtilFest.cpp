// The fest's and the dojo's small pictures on rows and dialogs: rank badges and numbers, the reward rows of
// rank ranges and lucky ranks, the title medals to win, and the dojo's belt, certificate, stamp, end date and
// round. They only show, hide and swap parts; the fest and dojo data is read, never changed.
#include <algorithm>
#include <utility>

#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/PlayerTypes.h"
#include "Data/Mast/EventFesRankingRewardMast.h"
#include "Data/Mast/EventMast.h"
#include "Data/Mast/EventRewardMast.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/Sprite.h"
#include "UI/NumberSpriteCell.h"
#include "UI/PartTextStyle.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

namespace {

// Reward types of the fest reward table.
constexpr int REWARD_RANK = 1;
// Passed together with POINT_RANKING_TERM wherever point-ranking rewards are fetched, while
// REWARD_RANK goes with a real term id.
constexpr int REWARD_POINT_RANKING = 3;
// The point-ranking rewards are kept under term 0.
constexpr int POINT_RANKING_TERM = 0;

EventInfo* events() {
    return EventInfo::getInstance();
}

// The reward's icon on the nested player of the part; a part the layout lacks is passed over.
bool putReward(UiAnime* player, const std::string& part, const EventFesRankingRewardMast& reward) {
    // The part is looked up before its nested player is asked for. False also comes back when the
    // nested player is not a UiAnime, and fillRewardRow uses that result to decide whether the
    // slot is shown.
    if (!player->hasPart(part)) return false;
    auto* slot = dynamic_cast<UiAnime*>(player->getNestedPlayer(part));
    if (!slot) return false;
    CommonUtil::changeGiftIcon(slot, reward.commodityId, reward.amount, reward.paramId);
    return true;
}

// A range whose second value is 0 means one single rank, so only the first value is printed. For
// example {1, 0} uses the one-rank format with 1, and {4, 10} uses the from-to format with 4 and
// 10.
std::string rankRangeText(const EventInfo::RankRange& range) {
    if (range.second == 0) return printed(getLocalizedString("LS_TEXT_FORMAT_FEST_RANK").c_str(), range.first);
    return printed(getLocalizedString("LS_TEXT_FORMAT_FEST_RANK_FROM_TO").c_str(), range.first, range.second);
}

// A reward row: the rewards in the slots for their number, and the range of ranks as text.
void fillRewardRow(UiAnime* player, const std::vector<EventFesRankingRewardMast*>& rewards,
                   const EventInfo::RankRange& range, bool threeSlots) {
    // Every slot is hidden before any is filled, so a row used again with fewer rewards does not
    // keep slots of its earlier content. Layouts that have no three-slot parts pass false, and
    // those parts are then not touched.
    if (threeSlots) CommonUtil::HideParts(player, "set_gift_3-%d", 1, 3);
    CommonUtil::HideParts(player, "set_gift_2-%d", 1, 2);
    player->setPartVisible("set_gift_1-1", false);
    const int count = int(rewards.size());
    for (const EventFesRankingRewardMast* reward : rewards) {
        // The slot name carries the number of rewards and then the position. Two rewards with
        // display orders 1 and 2 go to set_gift_2-1 and set_gift_2-2, a lone one to set_gift_1-1.
        // A slot the layout lacks makes putReward return false, so that reward is left out and the
        // others still show.
        const std::string part = printed("set_gift_%d-%d", count, reward->rewardDispOrder);
        if (putReward(player, part, *reward)) player->setPartVisible(part, true);
    }
    // The range text's alignment follows the pivot of the measure part.
    PartTextStyle style;
    style.initPivotX(player, "ui_dummy_systemfont_2");
    style.fontSize = 20;
    style.whiteOnPlate();
    style.setTTFText(player, "systemfont_txt", rankRangeText(range));
}

// A reward set: the rewards under their set and position, and the badges of the range's ends.
void fillRewardSet(UiAnime* player, const std::vector<EventFesRankingRewardMast*>& rewards,
                   const EventInfo::RankRange& range) {
    // Here the slots are addressed by the reward's own rank order and position, not by the length
    // of the list: rank order 1 with position 2 goes to set_gift_1_2 inside layout_set_gift_fes.
    // Nothing is hidden or shown in this loop, only the icons change.
    for (const EventFesRankingRewardMast* reward : rewards) {
        putReward(player, printed("layout_set_gift_fes:set_gift_%d_%d", reward->rankDispOrder, reward->rewardDispOrder),
                  *reward);
    }
    // The rank itself is part of the part name, so a badge appears only where the layout has a
    // part for that very rank. A nested player of another type becomes null in the cast, which
    // setFestRank accepts and ignores.
    const auto rankOn = [player](int rank) {
        const std::string part = printed("set_rank:set_rank_%d", rank);
        if (player->hasPart(part)) CommonUtil::setFestRank(dynamic_cast<UiAnime*>(player->getNestedPlayer(part)), rank);
    };
    // For the range {4, 10} the badges of 4 and 10 are set. A second value of 0 marks a single
    // rank, and without the test below rank 0 would be drawn as the badge for unranked players.
    rankOn(range.first);
    if (range.second != 0) rankOn(range.second);
}

// A lucky rank has two forms, a nested badge with the real rank and a plain lucky badge. Both are
// hidden for the three places because an earlier call may have left either of them on.
void hideLuckyParts(UiAnime* player) {
    CommonUtil::HideParts(player, "set_rank:set_rank_lucky_%d", 1, 3);
    CommonUtil::HideParts(player, "ui_badge_rank_fes_lucky_%d", 1, 3);
}

// The first title reward whose medal is loaded, with its sprite.
template <typename Reward>
std::pair<const Reward*, engine::Sprite*> firstShownTitle(const std::vector<const Reward*>& rewards) {
    // The order of the list decides which title wins. Rewards that are not medals are passed over,
    // and so is a medal whose sprite frame is not in the cache, because makeMedalSprite returns
    // null for it and the search goes on.
    for (const Reward* reward : rewards) {
        if (reward->commodityId != COMMODITY_MEDAL) continue;
        if (engine::Sprite* medal = CommonUtil::makeMedalSprite(reward->paramId)) return {reward, medal};
    }
    // The pair is either filled on both sides or null on both, so a caller needs to test only the
    // reward.
    return {nullptr, nullptr};
}

// Works for both reward tables because it reads only commodityId and paramId. titleIds are the
// titles that count as won: when the shown title is among them, the parts ending in _get take the
// place of the normal text.
template <typename Reward>
void showTitleMedal(UiAnime* player, const std::vector<const Reward*>& rewards, const std::vector<int>& titleIds) {
    auto [reward, medal] = firstShownTitle(rewards);
    // Without a medal to show, the base, the medal and its text are hidden together, so no empty
    // plate is left behind.
    if (!reward) {
        for (const char* part : {"ui_fes_medal_base", "ui_medal_0000", "ui_fes_txt_medal_n"})
            player->setPartVisible(part, false);
        return;
    }
    // The earlier medal is taken off first, otherwise each refresh of the same player would stack
    // one more sprite on the part.
    player->removeAllChildNode("ui_medal_0000");
    player->setPartNoCell("ui_medal_0000");
    player->addChildNodeByName("ui_medal_0000", medal, 0, "medal");
    if (std::find(titleIds.begin(), titleIds.end(), reward->paramId) != titleIds.end()) {
        player->setPartVisible("ui_fes_txt_medal_n", false);
        player->setPartVisible("ui_fes_medal_base_get", true);
        player->setPartVisible("ui_fes_txt_medal_get", true);
    }
}

// The step of a dojo level: 0 up to level 0, then one step every ten levels up to 10 from level 90.
int dojoStep(int level) {
    // Level 9 gives step 1, level 10 gives 2, level 89 gives 9. From level 90 on the cap holds the
    // quotient at 9, so level 120 also gives 10.
    if (level <= 0) return 0;
    return std::min(level / 10, 9) + 1;
}

}  // namespace

// Starts from a blank state by hiding all badges and the number, then shows what fits the rank.
// Ranks 1 to 3 have badges of their own and no digits, while other ranks share a badge per band
// and show the number on top. Rank 0 means unranked and uses the last band's badge with a dash.
// Safe to call with a null player, which the callers' casts can produce.
void CommonUtil::setFestRank(UiAnime* player, int rank) {
    if (!player) return;
    static const char* const BADGES[] = {"ui_badge_rank_fes_1",  "ui_badge_rank_fes_2",  "ui_badge_rank_fes_3",
                                         "ui_badge_rank_fes_10", "ui_badge_rank_fes_25", "ui_badge_rank_fes_50",
                                         "ui_badge_rank_fes_99"};
    for (const char* badge : BADGES) player->setPartVisible(badge, false);
    player->setPartVisible("num_rank", false);
    // The first three entries of BADGES stand in rank order, so rank 2 picks index 1. Reordering
    // the array would break this lookup.
    if (rank >= 1 && rank <= 3) {
        player->setPartVisible(BADGES[rank - 1], true);
        return;
    }
    // The number in a badge name is the upper end of its band: rank 4 and rank 10 both show the
    // badge ending in 10, rank 11 the one ending in 25. A rank above 99 matches no band and shows
    // its digits without a badge.
    if (rank >= 4 && rank <= 10) player->setPartVisible("ui_badge_rank_fes_10", true);
    if (rank >= 11 && rank <= 25) player->setPartVisible("ui_badge_rank_fes_25", true);
    if (rank >= 26 && rank <= 50) player->setPartVisible("ui_badge_rank_fes_50", true);
    if (rank == 0 || (rank >= 51 && rank <= 99)) player->setPartVisible("ui_badge_rank_fes_99", true);

    player->setPartVisible("num_rank", true);
    // Only some layouts carry the digit player, and without it the badge stands alone.
    engine::AnimePlayer* number = player->hasPart("num_rank_fes") ? player->getNestedPlayer("num_rank_fes") : nullptr;
    if (!number) return;
    if (rank == 0) {
        // Not ranked: the digits go and the layout's dash stays.
        for (const char* digit : {"ui_num_b_1digit_1", "ui_num_b_2digit_1", "ui_num_b_2digit_2", "ui_num_w_1digit_1",
                                  "ui_num_w_2digit_1", "ui_num_w_2digit_2"})
            number->setPartVisible(digit, false);
        return;
    }
    // The old digits are removed before the new widget is made, so setting a rank again replaces
    // the number and does not draw one over the other.
    RemoveNumberSpriteCells(number);
    NumberSpriteCell* cell = NumberSpriteCell::createWithFormat(number, "ui_num_w_%ddigit_%d", "ui_num_b_%ddigit_%d");
    if (!cell) return;
    cell->numberType = NumberSprite::TYPE_4;
    cell->setNumber(rank);
    number->addChild(cell);
    // The dash is for the unranked state only, so it is hidden in both layers once real digits
    // stand there.
    number->setPartVisible("ui_num_28_b_minus", false);
    number->setPartVisible("ui_num_28_w_minus", false);
}

// The same set index picks the rewards and the range of ranks printed beside them, so both always
// describe the same set. Nothing changes on the row when the event has no ranking rewards.
void CommonUtil::setFestRankReward(UiAnime* player, const std::string& eventId, int fesTermId, int set) {
    if (!player || !events()->hasFestRankingRewardMast(eventId)) return;
    fillRewardRow(player, events()->getFestRankingRewardList(eventId, REWARD_RANK, fesTermId, set),
                  EventInfo::getFestRankSet(set), true);
}

// The result tells whether the event has ranking rewards at all, not whether a slot was filled: an
// empty list for the set still clears the slots, writes the range text and returns true.
bool CommonUtil::setFestPointRankingReward(UiAnime* player, const std::string& eventId, int set) {
    if (!player || !events()->hasFestRankingRewardMast(eventId)) return false;
    fillRewardRow(player, events()->getFestRankingRewardList(eventId, REWARD_POINT_RANKING, POINT_RANKING_TERM, set),
                  EventInfo::getFestPointRankSet(set), false);
    return true;
}

// The variant for layouts that show a set with badges. It takes the same rewards and range as
// setFestRankReward but hands them to fillRewardSet, so no range text is written.
void CommonUtil::setFestRankRewardNormal(UiAnime* player, const std::string& eventId, int fesTermId, int set) {
    if (!player || !events()->hasFestRankingRewardMast(eventId)) return;
    fillRewardSet(player, events()->getFestRankingRewardList(eventId, REWARD_RANK, fesTermId, set),
                  EventInfo::getFestRankSet(set));
}

void CommonUtil::setFestPointRankingRewardNormal(UiAnime* player, const std::string& eventId, int set) {
    if (!player || !events()->hasFestRankingRewardMast(eventId)) return;
    fillRewardSet(player, events()->getFestRankingRewardList(eventId, REWARD_POINT_RANKING, POINT_RANKING_TERM, set),
                  EventInfo::getFestPointRankSet(set));
}

// While the term is still running the lucky places show only the plain lucky badge, and once a
// later term has begun they show the real ranks. With no lucky rewards the places stay hidden.
void CommonUtil::setFestRankRewardLucky(UiAnime* player, const std::string& eventId, int fesTermId) {
    if (!player) return;
    hideLuckyParts(player);
    const std::vector<EventFesRankingRewardMast*> lucky = events()->getFestRankLucky(eventId, fesTermId);
    if (lucky.empty()) return;
    // Every lucky slot gives the same reward.
    putReward(player, printed("layout_set_gift_fes:set_gift_%d", lucky.front()->rewardDispOrder), *lucky.front());
    // Over means the event has moved on to a later term: asking for term 2 while the event is in
    // term 3 reveals the ranks, asking for term 3 does not.
    const bool termOver = int(events()->getFestTermId(eventId)) > fesTermId;
    for (const EventFesRankingRewardMast* reward : lucky) {
        if (termOver) {
            const std::string part = printed("set_rank:set_rank_lucky_%d", reward->rankDispOrder);
            if (player->hasPart(part))
                setFestRank(dynamic_cast<UiAnime*>(player->getNestedPlayer(part)), reward->dispRankFrom);
            player->setPartVisible(part, true);
        } else {
            player->setPartVisible(printed("ui_badge_rank_fes_lucky_%d", reward->rankDispOrder), true);
        }
    }
}

// Unlike setFestRankRewardLucky this shows the real rank whatever the term, and sets no reward
// icon. The place comes from rankDispOrder, the number on the badge from dispRankFrom.
void CommonUtil::setFestRankLucky(UiAnime* player, const std::string& eventId, int fesTermId) {
    if (!player) return;
    hideLuckyParts(player);
    for (const EventFesRankingRewardMast* reward : events()->getFestRankLucky(eventId, fesTermId)) {
        const std::string part = printed("set_rank:set_rank_%d", reward->rankDispOrder);
        if (player->hasPart(part))
            setFestRank(dynamic_cast<UiAnime*>(player->getNestedPlayer(part)), reward->dispRankFrom);
        player->setPartVisible(part, true);
    }
}

// Looks only at the rank rewards of term 1, set 1. The pointers are copied into a vector of const
// pointers because showTitleMedal takes that type and one vector type does not convert to the
// other.
void CommonUtil::setFestHighRankRewardTitle(UiAnime* player, const std::string& eventId,
                                            const std::vector<int>& titleIds) {
    if (!player) return;
    std::vector<const EventFesRankingRewardMast*> rewards;
    for (const EventFesRankingRewardMast* reward : events()->getFestRankingRewardList(eventId, REWARD_RANK, 1, 1))
        rewards.push_back(reward);
    showTitleMedal(player, rewards, titleIds);
}

void CommonUtil::setFestMissionRewardTitle(UiAnime* player, const std::string& eventId,
                                           const std::vector<int>& titleIds) {
    if (!player) return;
    std::vector<const EventRewardMast*> rewards;
    // An event without mission rewards has no list at all.
    if (const auto* list = events()->getEventRewardMastList(eventId)) {
        // Only plain pointers are gathered, and the list keeps the ownership. They are used within
        // this call and not stored.
        for (const auto& reward : *list) rewards.push_back(reward.get());
    }
    showTitleMedal(player, rewards, titleIds);
}

void CommonUtil::setDojoBelt(UiAnime* player, int level) {
    if (!player) return;
    // The second belt spans the levels 1 to 29; from 30 on a belt lasts ten levels.
    const int step = dojoStep(level);
    // Level 0 wears belt 1. Steps 1 to 3 all come out as belt 2, step 4 (levels 30 to 39) as belt
    // 3, and step 10 (level 90 and up) as belt 9.
    const int belt = step == 0 ? 1 : std::max(2, step - 1);
    player->setPartCell("ui_dojo_belt", "ui_dojo_belt", printed("ui_dojo_belt_%02d", belt));
}

// Certificates start at 01, so level 0 shares the first one with levels 1 to 9. Level 10 gives
// certificate_02 and level 90 or more certificate_10.
void CommonUtil::setCertificate(UiAnime* player, int level) {
    if (!player) return;
    player->setPartCell("certificate_1", "ui_dojo_certificate",
                        printed("certificate_%02d", std::max(1, dojoStep(level))));
}

// Uses the same step as setCertificate, so for one level the stamp and the certificate carry the
// same number.
void CommonUtil::setCertificateStamp(UiAnime* player, int level) {
    if (!player) return;
    player->setPartCell("dojo_certificate_stamp_1", "ui_dojo_certificate_stamp",
                        printed("dojo_certificate_stamp_%02d", std::max(1, dojoStep(level))));
}

// An event that is not in the table counts as round 1. For a known event extraId is returned just
// as it is stored.
std::string CommonUtil::getDojoRoundStr(const std::string& eventId) {
    const EventMast* event = events()->getEventMast(eventId);
    return event ? event->extraId : "1";
}
