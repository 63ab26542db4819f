// The treasure boxes of a point event and the reward bags of a bag event, standing beside their stages on the
// event map: where they go, which look they show, what a tap does, and the box's unlock after the stage result
// that gave its stage the third star.
#include <algorithm>

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/Printed.h"
#include "Core/ServerResultCode.h"
#include "Data/Info/EventInfo.h"
#include "Data/Info/EventStageInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/RewardBagData.h"
#include "Data/Info/StageResult.h"
#include "Data/Mast/EventRewardMast.h"
#include "Engine/Render/Sprite.h"
#include "Feature/Event/EventEndDialog.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Map/EventTreasureBoxDialog.h"
#include "Map/MapWndEvent.h"
#include "Net/HttpData.h"
#include "Net/HttpInfo.h"
#include "Net/HttpRow.h"
#include "UI/RewardListDialogs.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "Util/CommonUtil.h"

// Gives each box and bag a TreasureButton whose three callbacks read the state, play it and handle
// a tap; later updates go through playState(getState()). The state rules are pure functions in the
// treasure namespace, fed by MapWndEvent with stars, points, day and reward index. A box works out
// its next reward anew each time, while a bag keeps the index it was made with and relies on its
// record in treasureBagList, which reqGetReward marks as received. Treasure ids are compared with
// stage ids throughout, so a box or bag finds its stage by its own id.
std::vector<std::unique_ptr<EventTreasureBagData>> treasureBagList;

namespace {

constexpr int STARS_OF_A_FLAG = 3;
// Higher than the day a short event reaches, so in a reopened event rewards with an index up to 99
// count as due at once.
constexpr int REVIVAL_DAY = 99;

// Indexed directly by treasure::State, so the order must match that enum, with END as the last
// entry.
const char* const BOX_MOTIONS[] = {"locked", "unlock", "short", "ready", "opened", "end"};

EventInfo* events() {
    return EventInfo::getInstance();
}

// The looks that may carry clouds over the reward; whether they show depends on the day.
bool clouded(int state) {
    return state == treasure::LOCKED || state == treasure::OPENED;
}

}  // namespace

TreasureButton::~TreasureButton() = default;

void TreasureButton::setPlayer(UiAnime* value) {
    player = value;
}

namespace treasure {

// Counts from 1, so that the result can be compared with the reward index: 0 elapsed days is day
// 1.
int eventDay(const EventData& sub) {
    if (sub.getReOpenFlag() == 1) return REVIVAL_DAY;
    return CommonUtil::getDaysElapsed(sub.getStartDate(), sub.getEndDate()) + 1;
}

// The reward to be given next. With nothing received it is the first master's index, or 0 without
// masters. Otherwise it is one above the highest received, so 1, 2 and 4 give 5 and the gap at 3
// is not visited. The result can lie past the last reward; the lookup then finds none.
int nextIndex(const std::vector<AlreadyGetIndex>& received, const std::vector<EventRewardMast*>& masters) {
    if (received.empty()) return masters.empty() ? 0 : masters.front()->index;
    int highest = 0;
    for (const AlreadyGetIndex& got : received) highest = std::max(highest, int(got.getIndex()));
    return highest + 1;
}

// The order of the tests matters: stage conditions come first, then the pending unlock, then the
// day, and points only for a reward already due. Next index 4 on day 3 gives OPENED if reward 4
// exists and END if not. With index 3 on day 3 and needPoint 100, 80 points give SHORT and 100
// give READY.
State boxState(const BoxFacts& box) {
    if (box.stars != STARS_OF_A_FLAG || !box.cleared || box.day < box.firstIndex) return LOCKED;
    if (box.awaitingUnlock) return LOCKED;
    if (box.index > box.day) return box.reward ? OPENED : END;
    if (!box.reward) return READY;
    return box.points < box.reward->needPoint ? SHORT : READY;
}

// Points and days play no part for a bag: three stars and an unclaimed record make it READY. A
// missing record counts as used up.
State bagState(int stars, EventTreasureBagData* record) {
    if (stars < STARS_OF_A_FLAG) return LOCKED;
    if (!record) return END;
    return record->getReceivedReward() != 0 ? END : READY;
}

}  // namespace treasure

TreasureButton* MapWndEvent::getTreasureButton(int treasureId) const {
    auto found = treasureButtons.find(treasureId);
    return found == treasureButtons.end() ? nullptr : found->second.get();
}

// Returns 0 when the event has no sub-event of this type. Otherwise the index may point past the
// last reward.
int MapWndEvent::getCurrentTreasureIndex(const EventData::EEventType& type, int treasureId) {
    EventData* sub = events()->getEventData(getEventId(), type);
    if (!sub) return 0;
    return treasure::nextIndex(
        sub->getAlreadyGetIndexList(treasureId),
        events()->getEventRewardMastFromRewardBoxId(getEventId(), sub->getEventSubId(), treasureId));
}

// Only an id with rewards of the box's or the bag's own sub-event gets one, so that no look reads a reward
// list of another sub-event.
void MapWndEvent::placeTreasures(UiAnime* page) {
    const auto* masters = events()->getEventRewardMastList(getEventId());
    if (!masters) return;
    EventStageInfo* stages = EventStageInfo::getInstance();
    EventData* points = events()->getEventData(getEventId(), EventData::POINT);
    EventData* bags = events()->getEventData(getEventId(), EventData::REWARD_BAG);
    if (points) {
        for (const auto& mast : *masters) {
            int id = mast->rewardBoxId;
            // The list holds one entry per reward, so a box with three rewards turns up three
            // times; the count() test lets only the first create it.
            if (id == 0 || treasureButtons.count(id) || mast->eventSubId != points->getEventSubId()) continue;
            EventStageMast* stage = stages->getEventStageMast(id);
            // A box id without stage data is used as the slot number itself. The bags below have
            // no such fallback and are skipped.
            int number = stage ? stage->stageNumber : id;
            std::string slot = printed("treasure_%d", number);
            if (page->hasPart(slot)) page->addChildNode(slot, makeTreasureBox(id));
            page->setPartVisible(printed("treasurechest_%d", number), false);
        }
    }
    if (bags) {
        for (const auto& mast : *masters) {
            int id = mast->rewardBoxId;
            // Boxes and bags share treasureButtons, so an id that already became a box is not made
            // a bag as well.
            if (id == 0 || treasureButtons.count(id) || mast->eventSubId != bags->getEventSubId()) continue;
            EventStageMast* stage = stages->getEventStageMast(id);
            if (!stage) continue;
            std::string slot = printed("rewardbag_%d", stage->stageNumber);
            if (!page->hasPart(slot)) continue;
            // A bag with no reward left yields null and leaves the slot empty, but the placeholder
            // picture is hidden all the same.
            if (UiAnime* bag = makeTreasureBag(id)) page->addChildNode(slot, bag);
            page->setPartVisible("dummy_" + slot, false);
        }
    }
}

// The returned player has no parent yet; the caller attaches it. The callbacks keep a raw pointer
// to the button, which stays valid while treasureButtons owns it: moving the unique_ptr into the
// map does not move the object.
UiAnime* MapWndEvent::makeTreasureBox(int treasureId) {
    UiAnime* player = UiAnime::create(getDataKey());
    auto button = std::make_unique<TreasureButton>();
    TreasureButton* self = button.get();
    button->setPlayer(player);
    button->playState = [this, self, treasureId](int state, std::function<void()> done) {
        playBoxState(*self, treasureId, state, std::move(done));
    };
    button->getState = [this, treasureId] { return boxState(treasureId); };
    button->onTap = [this, treasureId] { onTapBox(treasureId); };
    treasureButtons[treasureId] = std::move(button);
    // Played only after all three callbacks are set and the button is registered. The hit area
    // made on the way reads onTap when it is tapped.
    self->playState(self->getState(), nullptr);
    return player;
}

// Collects the facts for treasure::boxState. They are read anew on each call, so a changed star
// count, point total or claim shows at the next replay.
int MapWndEvent::boxState(int treasureId) {
    EventData* sub = events()->getEventData(getEventId(), EventData::POINT);
    if (!sub) return treasure::END;
    std::vector<EventRewardMast*> masters =
        events()->getEventRewardMastFromRewardBoxId(getEventId(), sub->getEventSubId(), treasureId);
    treasure::BoxFacts box;
    box.stars = getStageStarCount(treasureId);
    box.cleared = EventStageInfo::getInstance()->getPlayerClearedStageData(treasureId) != nullptr;
    box.day = treasure::eventDay(*sub);
    box.firstIndex = masters.empty() ? 0 : masters.front()->index;
    ECreateCode code = getCreateCode();
    // Right after a first clear, the played stage already has its stars, but its box has to stay
    // locked until playFlagOnStageBtn plays the unlock. That step enters the id in unlockedBoxes,
    // which ends the wait.
    box.awaitingUnlock = (code == StageResult::FIRST_CLEAR_NEWEST || code == StageResult::FIRST_CLEAR_MAP_END) &&
                         getLastPlayedStageId() == treasureId && !unlockedBoxes.count(treasureId);
    box.index = getCurrentTreasureIndex(EventData::POINT, treasureId);
    box.reward = events()->getEventRewardMast(getEventId(), sub->getEventSubId(), treasureId, box.index);
    box.points = sub->getPoint();
    return treasure::boxState(box);
}

// Pieces are drawn as a sprite in the "ch" node, everything else as a gift icon. An amount of 0 is
// passed when no count is wanted, as for the boxes. The caller must have emptied "ch" before, or
// sprites of earlier rewards would pile up.
void MapWndEvent::showReward(UiAnime* player, const EventRewardMast& reward, bool withAmount) {
    player->setPartVisible("ch_0000_r", false);
    if (reward.commodityId == COMMODITY_PIECE) {
        player->setPartVisible("ui_gifticon_dummy", false);
        player->addChildNode("ch", Mipo::makeMipoSpriteWithDirection(reward.paramId, true), 0);
    } else {
        CommonUtil::changeGiftIcon(player, reward.commodityId, withAmount ? reward.amount : 0, reward.paramId);
    }
    player->resumeAnime();
}

// Runs on every state change, so the part is added to buttons_ only if it is not in there yet. The
// button needs a player, which both callers test first, and it must outlive the hit area, since
// the handler refers to it.
void MapWndEvent::makeTreasureHitArea(TreasureButton& button) {
    UiPart* hit = button.getPlayer()->makeButton("button_hit_area", [this, &button](UiPart*) {
        if (isTapable() && button.onTap) button.onTap();
    });
    if (hit && std::find(buttons_.begin(), buttons_.end(), hit) == buttons_.end()) buttons_.push_back(hit);
}

void MapWndEvent::playBoxState(TreasureButton& button, int treasureId, int state, std::function<void()> done) {
    UiAnime* player = button.getPlayer();
    if (!player) {
        // Without a player there is no motion whose end could call done, so it is called here to
        // let the caller's sequence go on.
        if (done) done();
        return;
    }
    // A state outside the enum's range yields an empty motion name instead of reading past the
    // table.
    std::string motion = state >= 0 && state <= treasure::END ? BOX_MOTIONS[state] : "";
    // The unlock and end motions are started with a loop count of 1, all others with 0.
    int loops = state == treasure::UNLOCK || state == treasure::END ? 1 : 0;
    if (done) {
        player->setEndCallback([done = std::move(done)](engine::AnimePlayer*) { done(); });
    } else {
        // Drops the callback of an earlier state, which would otherwise fire at the end of this
        // motion.
        player->setEndCallback(nullptr);
    }
    if (player->hasPart("ch")) player->removeAllChildNode("ch");
    EventData* sub = events()->getEventData(getEventId(), EventData::POINT);
    int index = getCurrentTreasureIndex(EventData::POINT, treasureId);
    EventRewardMast* reward =
        sub ? events()->getEventRewardMast(getEventId(), sub->getEventSubId(), treasureId, index) : nullptr;
    if (reward) {
        player->play("ma_treasure/" + motion, loops, 0);
        showReward(player, *reward, false);
        if (clouded(state)) {
            // Clouds mark a reward of a later day: index 4 on day 3 shows them, on day 4 they are
            // gone. A reward can only have been found through sub, so sub is set here.
            bool later = treasure::eventDay(*sub) < index;
            player->setPartVisible("ma_ev_treasure_cloud_2", later);
            player->setPartVisible("ma_ev_treasure_cloud_3", later);
        }
    } else {
        // With no reward left the box shows its end look, whatever state was passed.
        player->play("ma_treasure/end", 0, 0);
        player->setPartVisible("ui_gifticon_dummy", false);
        player->setPartVisible("ch_0000_r", false);
    }
    makeTreasureHitArea(button);
}

void MapWndEvent::onTapBox(int treasureId) {
    EventTreasureBoxDialog* dialog = EventTreasureBoxDialog::createWithTreasureId(getEventId(), treasureId);
    if (!dialog) return;
    engine::RefPtr<MapWndEvent> self(this);
    openDialogUnderHeader(dialog, [self, treasureId](EResultCode code) {
        if (code != RESULT_OK) return;
        // The button is looked up by id when the dialog closes, not captured. Its own motion plays
        // first, and the refresh of the other treasures follows from that motion's end.
        TreasureButton* button = self->getTreasureButton(treasureId);
        if (!button) return;
        button->playState(button->getState(), [self] { self->updateTreasureButton(); });
    });
}

// The index is fixed here and captured by all callbacks. After a claim the bag therefore still
// refers to the reward just received, finds its record marked, and turns to END instead of
// offering the next one.
UiAnime* MapWndEvent::makeTreasureBag(int treasureId) {
    UiAnime* player = UiAnime::create(getDataKey());
    int index = getCurrentTreasureIndex(EventData::REWARD_BAG, treasureId);
    auto button = std::make_unique<TreasureButton>();
    TreasureButton* self = button.get();
    button->playState = [this, self, treasureId, index](int state, const std::function<void()>& done) {
        playBagState(*self, treasureId, index, state, done);
    };
    button->getState = [this, treasureId, index] { return bagState(treasureId, index); };
    button->onTap = [this, treasureId, index] { onTapBag(treasureId, index); };
    treasureButtons[treasureId] = std::move(button);

    EventData* sub = events()->getEventData(getEventId(), EventData::REWARD_BAG);
    EventRewardMast* reward =
        sub ? events()->getEventRewardMast(getEventId(), sub->getEventSubId(), treasureId, index) : nullptr;
    // The button is already registered without a player at this point. playBagState then only
    // calls done, and placeTreasures does not try the id again.
    if (!reward) return nullptr;
    auto record = std::make_unique<EventTreasureBagData>();
    record->setEventSubId(reward->eventSubId);
    record->setTreasureId(reward->rewardBoxId);
    record->setIndex(index);
    record->setReceivedReward(
        events()->isAlreadyItem(getEventId(), reward->eventSubId, reward->rewardBoxId, index) ? 1 : 0);
    // The record has to be in the list before the first getState() below, because a bag without a
    // record counts as END.
    treasureBagList.push_back(std::move(record));
    self->setPlayer(player);
    self->playState(self->getState(), nullptr);
    return player;
}

int MapWndEvent::bagState(int treasureId, int index) {
    EventData* sub = events()->getEventData(getEventId(), EventData::REWARD_BAG);
    EventTreasureBagData* found = nullptr;
    if (sub) {
        for (const auto& bag : treasureBagList) {
            if (bag->getEventSubId() == sub->getEventSubId() && bag->getTreasureId() == treasureId &&
                bag->getIndex() == index) {
                // The search goes on after a match, so the record added last wins if the same bag
                // was made more than once.
                found = bag.get();
            }
        }
    }
    return treasure::bagState(getStageStarCount(treasureId), found);
}

void MapWndEvent::playBagState(TreasureButton& button, int treasureId, int index, int state,
                               const std::function<void()>& done) {
    UiAnime* player = button.getPlayer();
    // Bags have no unlock motion, so that state leaves the look unchanged.
    if (state == treasure::UNLOCK || !player) {
        if (done) done();
        return;
    }
    player->setEndCallback(nullptr);
    if (player->hasPart("ch")) player->removeAllChildNode("ch");
    EventData* sub = events()->getEventData(getEventId(), EventData::REWARD_BAG);
    EventRewardMast* reward =
        sub ? events()->getEventRewardMast(getEventId(), sub->getEventSubId(), treasureId, index) : nullptr;
    if (reward) {
        player->play(std::string("ma_rewardbag/") + (state == treasure::READY ? "ready" : "wait"), 0, 0);
        showReward(player, *reward, true);
        if (clouded(state)) {
            bool later = treasure::eventDay(*sub) < index;
            player->setPartVisible("ma_ev_treasure_cloud_2", later);
            player->setPartVisible("ma_ev_treasure_cloud_3", later);
        }
    } else {
        player->play("ma_rewardbag/wait", 0, 0);
        player->setPartVisible("ui_gifticon_dummy", false);
        player->setPartVisible("ch_0000_r", false);
    }
    // A claimed bag disappears from the map, whereas a box stays and shows its end look.
    player->setVisible(state != treasure::END);
    makeTreasureHitArea(button);
    // Called straight away and not at the end of the motion, unlike in playBoxState.
    if (done) done();
}

// Only a READY bag is claimed; in any other state a tap just lists what is inside. The state is
// read at the tap, so a bag claimed a moment ago is not claimed again.
void MapWndEvent::onTapBag(int treasureId, int index) {
    EventData* sub = events()->getEventData(getEventId(), EventData::REWARD_BAG);
    if (!sub) return;
    std::vector<RewardBagData> list;
    for (EventRewardMast* mast :
         events()->getEventRewardMastFromRewardBoxId(getEventId(), sub->getEventSubId(), treasureId)) {
        list.emplace_back(mast->commodityId, mast->paramId, mast->amount);
    }
    TreasureButton* button = getTreasureButton(treasureId);
    if (!button || button->getState() != treasure::READY) {
        openDialogToFront(RewardBagListDialog::createWithRewardBagData(1, treasureId, list), nullptr);
        return;
    }
    engine::RefPtr<MapWndEvent> self(this);
    // Copied out of the record, so the request does not depend on sub afterwards.
    int subId = sub->getEventSubId();
    reqGetReward({EventGetRewardData(subId, treasureId, index)}, [self, treasureId, list] {
        // By now reqGetReward has marked the record as received, so this refresh already shows the
        // bag as used up behind the dialog.
        self->updateTreasureButton();
        self->openDialogUnderHeader(RewardBagGetListDialog::createWithRewardBagData(list),
                                    [self, treasureId](EResultCode) {
                                        if (TreasureButton* bag = self->getTreasureButton(treasureId))
                                            bag->playState(bag->getState(), nullptr);
                                    });
    });
}

// Claims the rewards, then updates the balances, marks the records and plays the opening; done
// runs only when that motion has ended. If the event or its bag period is over, done is not
// called.
void MapWndEvent::reqGetReward(const std::vector<EventGetRewardData>& rewards, std::function<void()> done) {
    // Taps are blocked before the request goes out, so a second tap cannot send the same claim
    // while the answer is pending.
    setTapable(false);
    engine::RefPtr<MapWndEvent> self(this);
    HttpInfo::getInstance()->reqEventGetReward(
        [self, rewards, done = std::move(done)](HttpData* data) {
            if (data && data->_systemResultCode == SERVER_EVENT_ENDED) {
                self->openDialogToFront(EventEndDialog::create(), nullptr);
                return;
            }
            // The period ended while the claim was on its way: nothing is opened, so the map takes taps again.
            if (!events()->getEventData(self->getEventId(), EventData::REWARD_BAG)) {
                self->setTapable(true);
                return;
            }
            // The server has paid the bags in, or filed in the gift box what found no room: the header shows the
            // balances its answer carries, so a reward is never counted twice.
            if (data && data->_receivedData) {
                // The balances are stored before the events go out, so listeners that read them
                // find the new values.
                HttpRow::fileHeldBalances(*data->_receivedData);
                EventManager::dispatch(GameEvent::UPDATE_COIN);
                EventManager::dispatch(GameEvent::UPDATE_RUBY);
                EventManager::dispatch(GameEvent::UPDATE_ITEM);
            }
            for (const EventGetRewardData& reward : rewards) {
                for (const auto& bag : treasureBagList) {
                    if (bag->getEventSubId() == reward.getEventSubId() &&
                        bag->getTreasureId() == reward.getRewardBoxId() && bag->getIndex() == reward.getIndex()) {
                        // Marked before the opening plays, because done replays the bag looks and
                        // bagState depends on this flag.
                        bag->setReceivedReward(1);
                    }
                }
            }
            UiAnime* opening = UiAnime::create(self->getDataKey());
            opening->play("anm_rewardbag/open_event", 1, 0);
            opening->setEndCallback([done](engine::AnimePlayer* played) {
                // The opening player removes itself first, so it is off the map when done opens
                // the reward dialog.
                played->removeFromParent();
                if (done) done();
            });
            UIManager::setCenter(opening);
            self->addChild(opening);
        },
        getEventId(), rewards);
}

// Replays without a done callback, which also clears one still waiting for a box's current motion
// to end.
void MapWndEvent::updateTreasureButton() {
    for (auto& [id, button] : treasureButtons) button->playState(button->getState(), nullptr);
}

// The base class plays the flag first and the box follows in its callback. onEnd then runs either
// at the end of the unlock motion or at once when no box unlocks.
void MapWndEvent::playFlagOnStageBtn(Callback onEnd) {
    engine::RefPtr<MapWndEvent> self(this);
    MapWnd::playFlagOnStageBtn([self, onEnd] {
        int stage = getLastPlayedStageId();
        int before = GameData::getInstance()->getLastNumStar();
        int now = self->getStageStarCount(stage);
        TreasureButton* box = self->getTreasureButton(stage);
        // True only when this play brought the third star: 2 before and 3 now unlocks the box,
        // while a replay with 3 before does not.
        if (before < now && now == STARS_OF_A_FLAG && box) {
            // Set before the motion starts, so that any state read from now on no longer reports
            // the box as waiting for its unlock.
            self->unlockedBoxes[stage] = true;
            box->playState(treasure::UNLOCK, onEnd);
            return;
        }
        if (onEnd) onEnd();
    });
}
