// The currency bar at work: its counters running to the player's holdings, the clover timer and effects, the
// sale badges and shop buttons, and the reward flights it plays; the small form keeps the rubies only.
#include "UI/MapHeaderUI.h"

#include <algorithm>
#include <cstdio>

#include "Core/AudioManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Data/Info/GameInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Readied.h"
#include "UI/NumberSpriteCell.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"
#include "UI/UiServices.h"
#include "Util/CommonUtil.h"

namespace {

// These limit the shown values; the holdings themselves are not touched.
constexpr int MAX_RUBY = 9999;
constexpr int MAX_COIN = 99999999;
constexpr int CLOVER_FULL = 5;
constexpr float AD_REFRESH_SECONDS = 60;
// The sale targets of the badges.
constexpr int SALE_RUBY = 1, SALE_COIN = 2, SALE_CLOVER = 3;

// One accumulator for every header on screen, so that two headers refresh twice as often.
float adRefreshTime = 0;

PlayerData* player() {
    return GameManager::getInstance()->getMyPlayerData();
}

// Without a GameInfo no sale counts as open, so the badges stay hidden.
bool saleOpen(int target) {
    GameInfo* info = GameInfo::getInstance();
    return info && info->getOpenSaleEventData(target);
}

// Attaches a stand-alone counter to a part that then draws nothing of its own.
NumberSpriteCell* attachCounter(UiAnime* layout, const std::string& part, int value) {
    // The part's sprite owns the counter. The header keeps a bare pointer to it, which is good
    // only as long as the layout lives.
    NumberSpriteCell* counter = CommonUtil::MakeNumberSpriteCell(CommonUtil::NSC_HEADER, value);
    if (UiPart* sprite = layout->getNullPartSprite(part)) sprite->addChild(counter);
    return counter;
}

UiAnime* rewardPlayer(engine::Node* parent, const std::string& path, const std::string& key) {
    // The data is registered before the player is created, since the player is looked up by its
    // key.
    engine::AnimeDataStore::getInstance().addData(path);
    UiAnime* anime = UiAnime::create(key);
    // The full bar keeps to the real top edge of a tall screen, so its flights aim that much higher; the
    // small one stays where the stage puts it.
    if (dynamic_cast<MapHeaderUI*>(parent)) anime->setPositionY(UIManager::getTopPartGap().height);
    parent->addChild(anime);
    return anime;
}

}  // namespace

// --- The small form ----------------------------------------------------------------------------------------

MapHeaderMiniUI* MapHeaderMiniUI::create() {
    return engine::createWithInit<MapHeaderMiniUI>();
}

// Makes a layout of its own. Both getMotionName and initWithPlayer are virtual, so for the full
// header this same code plays the full motion and runs the full setup.
bool MapHeaderMiniUI::init() {
    engine::AnimeDataStore::getInstance().addData("ui/ui_menu_main.ssbp");
    UiAnime* layout = UiAnime::create("ui_menu_main");
    addChild(layout);
    layout->play(getMotionName(), 1);
    UIManager::setTop(layout);
    return initWithPlayer(layout);
}

// The shared setup for an own layout and for a window's. It does not add the layout as a child, so
// with a window's layout the window must keep it alive while the header uses it.
bool MapHeaderMiniUI::initWithPlayer(UiAnime* layout) {
    if (!Layer::init() || !layout) return false;
    player_ = layout;
    for (const char* part : {"ui_badge_sale_clover", "ui_badge_sale_coin", "ui_badge_sale_ruby", "ui_clover_endless",
                             "ui_txt_full", "num_header_coin_1", "num_header_ruby_1", "num_header_clover_1"}) {
        // Everything starts hidden. The ruby badge comes back in this class's update, while the
        // clover and coin badges, the endless mark and the full text come back only in the full
        // header's update.
        player_->setPartVisible(part, false);
    }
    rubyCounter_ = attachCounter(player_, "num_header_ruby", getMyRuby());

    events_.addListener("event_UpdateRuby", [this](engine::EventCustom*) {
        countTo(rubyCounter_, getMyRuby(), int(AudioManager::SE_RUBY));
    });
    // Cancelling an item frees its reserved rubies, so the count may grow without a gain; sound
    // tag 0 keeps that silent.
    events_.addListener("event_UpdateRubyAtItemCancel",
                        [this](engine::EventCustom*) { countTo(rubyCounter_, getMyRuby(), 0); });
    // The flag is only stored here; the full header's coin and clover buttons read it at the
    // moment of a tap.
    events_.addListener("event_PlusBtnDisable", [this](engine::EventCustom*) { plusEnabled_ = false; });
    events_.addListener("event_PlusBtnEnable", [this](engine::EventCustom*) { plusEnabled_ = true; });
    events_.addListener("event_PlayGetRuby", [this](engine::EventCustom*) {
        // The counter starts to run at the end of the flight, not at its start, because the update
        // event goes out from the end callback.
        playGetAnime(this, "add_currency_ruby", [] { EventManager::dispatch("event_UpdateRuby"); });
    });

    scheduleUpdate();
    player_->resumeAnimeAt(0);
    // Neither this class nor the full header gives the ruby plus button a handler, so it is not
    // shown.
    player_->setPartVisible("button_common:plus_ruby", false);
    return true;
}

// With 30 held and 50 reserved the result is 0, and with 12000 held and none reserved it is 9999.
// Without player data it is 0 as well.
int MapHeaderMiniUI::getMyRuby() {
    PlayerData* data = player();
    int ruby = data ? data->GetRuby() : 0;
    // Items chosen beyond what the player holds show none left, not a negative count.
    return std::clamp(ruby - UiServices::get().game.reservedRuby(), 0, MAX_RUBY);
}

void MapHeaderMiniUI::countTo(NumberSpriteCell* counter, int value, int soundTag) {
    if (!counter) return;
    // The comparison uses the number the counter is heading for, not the one on screen. A counter
    // on its way from 10 to 50 that is told 50 again plays no second sound.
    if (soundTag > 0 && counter->getTargetNumber() < value) UiServices::get().playTaggedSE(soundTag, soundTag);
    counter->setCountNumber(value);
}

void MapHeaderMiniUI::update(float dt) {
    // Asked on every frame, so a sale that starts or ends while the header is up shows without an
    // event.
    player_->setPartVisible("ui_badge_sale_ruby", saleOpen(SALE_RUBY));
    // Each header adds its own frame time to the shared sum, so with two of them the 60 is passed
    // after about 30 seconds.
    adRefreshTime += dt;
    if (adRefreshTime > AD_REFRESH_SECONDS) {
        adRefreshTime = 0;
        UiServices::get().game.updatePlayerAdInfos();
    }
}

void MapHeaderMiniUI::resetAdRefreshTime() {
    adRefreshTime = 0;
}

void MapHeaderMiniUI::playGetAnime(engine::Node* node, const std::string& name, std::function<void()> callback) {
    UiAnime* anime = rewardPlayer(node, "ui/ui_menu_giftlist.ssbp", "ui_menu_giftlist");
    anime->setEndCallback([callback = std::move(callback)](engine::AnimePlayer* played) {
        // Removing the player can drop its last reference while its own end callback is still
        // running. The extra reference keeps it alive until the lambda returns.
        engine::RefPtr<engine::AnimePlayer> keep(played);
        // The callback runs before the removal, so the counters are told of the reward while the
        // flight is still in the tree.
        if (callback) callback();
        played->removeFromParent();
    });
    anime->play("anm_add_currency/" + name, 1);
}

// --- The full header ---------------------------------------------------------------------------------------

MapHeaderUI* MapHeaderUI::create() {
    return engine::createWithInit<MapHeaderUI>();
}

// Goes straight to initWithPlayer and past init(), so no second layout is made and the window's
// own layout is not moved.
MapHeaderUI* MapHeaderUI::createWithPlayer(UiAnime* layout) {
    return engine::readied(new MapHeaderUI(), &MapHeaderUI::initWithPlayer, layout);
}

bool MapHeaderUI::init() {
    if (!MapHeaderMiniUI::init()) return false;
    // On a tall screen the bar keeps to the real top edge, as the map's own header part does.
    player_->setPositionY(UIManager::getTopY() + UIManager::getTopPartGap().height);
    return true;
}

MapHeaderUI::~MapHeaderUI() {
    unscheduleUpdate();
}

bool MapHeaderUI::initWithPlayer(UiAnime* layout) {
    if (!MapHeaderMiniUI::initWithPlayer(layout)) return false;
    PlayerData* data = player();
    // Clovers that came due while no header was up are credited before the counter reads its first
    // value. The clover listeners are not yet added at this point, so this header plays no effect
    // for them.
    if (data) data->checkRecoveryClover();
    cloverCounter_ = attachCounter(player_, "num_header_clover", data ? data->getClover() : 0);
    coinCounter_ = attachCounter(player_, "num_header_coin", getMyCoin());

    player_->makeButton(
        "button_common:plus_coin",
        [this](UiPart*) {
            // Checked at the tap, so the enable and disable events work without making the button
            // again. A tap while disabled does nothing.
            if (plusEnabled_) EventManager::dispatch(GameEvent::PLUS_COIN_BTN_TAPPED);
        },
        true, false);

    events_.addListener("event_UpdateCoin", [this](engine::EventCustom*) {
        countTo(coinCounter_, getMyCoin(), int(AudioManager::SE_COIN));
    });
    events_.addListener("event_UpdateCoinAtItemCancel",
                        [this](engine::EventCustom*) { countTo(coinCounter_, getMyCoin(), 0); });
    // A second player of the same project, laid over the bar, so the effects do not disturb the
    // motion of the layout. It must exist before addCloverListeners, whose handlers use it
    // unchecked.
    cloverEffect_ = UiAnime::create("ui_menu_main");
    addChild(cloverEffect_);
    addCloverListeners();
    addGetListeners();
    events_.addGetRewardEventListener([this](bool isClear) { playGetRewardAnime(isClear); });
    events_.addGetRewardFestListener([this](bool isClear) { playGetFestRewardAnime(isClear); });

    // A layout without this part leaves cloverTimer_ null, which update allows for.
    if (engine::AnimePlayer* timer = player_->getNestedPlayer("num_time_clover_1", true)) {
        int64_t left = data ? data->getRemainingTimeBeforeRecoveryClover() : 0;
        cloverTimer_ =
            CommonUtil::SetNumberSpriteCell(timer, CommonUtil::NSC_TIME_CLOVER, convertTimeForMapHeader(left));
        // Four digits keep the mmss form for short times: 65 seconds convert to 105 and show as
        // 0105. The number is set again because the counter was made before the minimum was known.
        cloverTimer_->minDigits = 4;
        cloverTimer_->setNumber(cloverTimer_->getTargetNumber());
    }

    scheduleUpdate();
    player_->makeButton(
        "button_common:plus_clover",
        [this](UiPart*) {
            if (plusEnabled_) EventManager::dispatch("event_PlusCloverBtnTapped");
        },
        true, false);
    player_->resumeAnimeAt(0);
    return true;
}

// Sets the count at once, without the run and the sound that countTo gives rubies and coins.
void MapHeaderUI::showCloverCount() {
    PlayerData* data = player();
    if (cloverCounter_ && data) cloverCounter_->setNumber(data->getClover());
}

void MapHeaderUI::addCloverListeners() {
    // The effect's header and play button only mark where the real ones stand, so neither is shown.
    auto playCloverEffect = [this](const char* motion) {
        // Visibility left by the previous effect is cleared first, which also brings back the two
        // marker parts; they are therefore hidden again after each play.
        cloverEffect_->resetPartVisibility();
        cloverEffect_->play(motion, 1, 0);
        cloverEffect_->setPartVisible("menu_header:menu_header_1", false);
        cloverEffect_->setPartVisible("button_all:play_1", false);
        showCloverCount();
    };
    events_.addListener("event_AddClover", [playCloverEffect](engine::EventCustom*) {
        UiServices::get().playTaggedSE(int(AudioManager::SE_CLOVER_GET), int(AudioManager::SE_CLOVER_GET));
        playCloverEffect("eff_clover/clover_add");
    });
    // For changes that are neither a gain nor a use: the number follows with no effect and no
    // sound.
    events_.addListener("event_UpdateClover", [this](engine::EventCustom*) { showCloverCount(); });
    events_.addListener("event_UseClover", [playCloverEffect](engine::EventCustom*) {
        UiServices::get().playSE(int(AudioManager::SE_CLOVER_USE));
        playCloverEffect("eff_clover/clover_use");
    });
}

void MapHeaderUI::addGetListeners() {
    // Coins go through the update event, so the counter runs with its sound, while the clover
    // flights set the number directly. The flight for rubies alone is handled by the small form's
    // setup, which this class shares.
    events_.addListener("event_PlayGetCoin", [this](engine::EventCustom*) {
        playGetAnime(this, "add_currency_coin", [] { EventManager::dispatch("event_UpdateCoin"); });
    });
    events_.addListener("event_PlayGetClover", [this](engine::EventCustom*) {
        playGetAnime(this, "add_currency_clover_1", [this] { showCloverCount(); });
    });
    events_.addListener("event_PlayGetClover2", [this](engine::EventCustom*) {
        playGetAnime(this, "add_currency_clover_2", [this] { showCloverCount(); });
    });
    events_.addListener("event_PlayGetRubyAndCoin", [this](engine::EventCustom*) {
        // One flight carries both currencies, so both counters start together when it ends.
        playGetAnime(this, "add_currency_set", [] {
            EventManager::dispatch("event_UpdateCoin");
            EventManager::dispatch("event_UpdateRuby");
        });
    });
}

int MapHeaderUI::getMyCoin() {
    PlayerData* data = player();
    int coin = data ? data->GetCoin() : 0;
    // The same rule as for rubies: the reserved part is taken off first, then the result is held
    // between 0 and the limit.
    return std::clamp(coin - UiServices::get().game.reservedCoin(), 0, MAX_COIN);
}

// 125 seconds give 5 + 2 * 100 = 205, read as 2:05. An hour gives 6000 and is held at 5959, so
// longer times stand at 59:59. The sum is 64-bit, so a long unlimited period is cut to the limit
// before it is narrowed to int.
int MapHeaderUI::convertTimeForMapHeader(int64_t seconds) {
    int64_t shown = seconds % 60 + seconds / 60 * 100;
    return int(std::min<int64_t>(shown, 5959));
}

void MapHeaderUI::update(float dt) {
    MapHeaderMiniUI::update(dt);
    PlayerData* data = player();
    // Without player data the clover and coin parts keep their last state; the ruby badge and the
    // advertisement refresh have already run in the base.
    if (!data) return;
    bool unlimited = data->isCloverUnlimited();
    player_->setPartVisible("ui_clover_endless", unlimited);
    // The endless mark takes the place of the number while clovers are unlimited.
    if (cloverCounter_) cloverCounter_->setVisible(!unlimited);
    player_->setPartVisible("ui_badge_sale_clover", saleOpen(SALE_CLOVER));
    player_->setPartVisible("ui_badge_sale_coin", saleOpen(SALE_COIN));

    int64_t left = 0;
    if (unlimited) {
        player_->setPartVisible("ui_txt_full", false);
        player_->setPartVisible("num_time_clover_1", true);
        // The same digits serve two countdowns: the rest of the unlimited period here, and the
        // time to the next clover in the other branch.
        left = data->getRemainingUnlimitedCloverTime();
    } else {
        // A clover that recovers now raises "event_AddClover", which plays the clover effect.
        data->checkRecoveryClover();
        // Read after the recovery check, so a clover that fills the bar on this frame already
        // switches the timer to the full text.
        bool full = data->getClover() == CLOVER_FULL;
        player_->setPartVisible("ui_txt_full", full);
        player_->setPartVisible("num_time_clover_1", !full);
        // With a full bar there is no next clover to wait for, and the hidden timer keeps its old
        // number.
        if (full) return;
        left = data->getRemainingTimeBeforeRecoveryClover();
    }
    if (!cloverTimer_) return;
    cloverTimer_->setNumber(convertTimeForMapHeader(left));
    if (engine::AnimePlayer* timer = cloverTimer_->getPlayer()) timer->resumeAnimeAt(0);
}

// --- Stage-result rewards ----------------------------------------------------------------------------------

void MapHeaderUI::hideEventPointIcons(UiAnime* anime) {
    // With points earned, the icons stay as the motion sets them.
    if (UiServices::get().game.eventPoint() != 0) return;
    for (int i = 1; i <= 4; ++i) {
        const std::string part = printed("ui_icon_event_point_%d", i);
        anime->setPartVisible(part, false);
    }
}

void MapHeaderUI::applyStageResult() {
    // Without player data there is nothing to apply, and the callers still go on to remove their
    // player.
    if (PlayerData* data = player()) data->reflectStageResultUpdatedCoinAndClover();
}

void MapHeaderUI::playGetRewardAnime(bool isClear) {
    UiAnime* anime = rewardPlayer(this, "ui/ui_menu_stage_01_normal.ssbp", "ui_menu_stage_01_normal");
    UiServices::Game& game = UiServices::get().game;
    bool pointEvent = game.isPointEvent(game.lastEventId());
    // The event of the last stage, not one open now, picks the pack; the clear flag then picks the
    // motion within it.
    std::string pack = pointEvent ? "anm_achieve_event_add/" : "anm_achieve_add/";
    anime->play(pack + (isClear ? "achieve_clear" : "achieve_failed"), 1);
    PlayerData* data = player();
    // The player already holds at least the clovers of the stage result, so the clover effects
    // would announce a gain that is not there.
    if (data && data->getClover() >= data->getStageResultClover()) {
        for (const char* part : {"ui_icon_clover_glow", "ui_icon_clover_glow_1", "ef_clover_add"})
            anime->setPartVisible(part, false);
    }
    if (pointEvent && game.eventPoint() == 0) {
        anime->setPartVisible("ef_coin_add_1", false);
        hideEventPointIcons(anime);
    }
    anime->resumeAnimeAt(0);
    // The callback captures nothing of the header; player data and events are reached through
    // their global access points.
    anime->setEndCallback([](engine::AnimePlayer* played) {
        engine::RefPtr<engine::AnimePlayer> keep(played);
        EventManager::dispatch("event_UpdateEventPoint");
        applyStageResult();
        played->removeFromParent();
    });
}

void MapHeaderUI::playGetFestRewardAnime(bool isClear) {
    UiAnime* anime = rewardPlayer(this, "ui/ui_menu_stage_02_fes.ssbp", "ui_menu_stage_02_fes");
    // Kept as one function because it ends both paths: the animation's end, and the case below
    // where nothing is played.
    auto finish = [](engine::AnimePlayer* played) {
        engine::RefPtr<engine::AnimePlayer> keep(played);
        EventManager::dispatch("event_UpdateCoin");
        EventManager::dispatch("event_UpdateEventPoint");
        applyStageResult();
        played->removeFromParent();
    };
    UiServices::Game& game = UiServices::get().game;
    if (!game.isRankingFest(game.lastEventId())) {
        // Nothing to show, but the held-back coins and clovers still apply and the player goes.
        finish(anime);
        return;
    }
    anime->play(std::string("anm_achieve_fes_add/") + (isClear ? "achieve_clear" : "achieve_failed"), 1);
    hideEventPointIcons(anime);
    anime->setEndCallback(finish);
}
