// The rolling lottery on every map: the button that shows when the free draw is due, the draw request, the
// animations in which the player's own pieces roll out across the map, each pick up one object and roll back,
// and the result dialogs, one per piece, after which the map takes taps again.
#include <cstdio>

#include "Core/AudioManager.h"
#include "Core/CommodityId.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/TutorialManager.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/PlayerInfo.h"
#include "Data/Info/TutorialInfo.h"
#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Render/Sprite.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "Map/MapWnd.h"
#include "Map/RollingUtil.h"
#include "Net/HttpInfo.h"
#include "Util/CommonUtil.h"

namespace {

constexpr int ROLLING_Z = 100;
// The pieces at list positions 0, 1, 2 stand in these slots of the animation.
constexpr int SLOT_OF_POSITION[] = {2, 3, 1};
// Frames from the start of the pick-up to each slot's pick-up sound, by piece count (rows) and slot; -1 none.
constexpr int PICK_UP_DELAY[3][3] = {{-1, 140, -1}, {-1, 130, 164}, {41, 124, 163}};

using Range = std::array<int, 3>;  // first frame, last frame, turn

// Frame ranges of the start and end motions by piece count; in each the pieces face as the turn says.
const std::vector<Range> START_RANGES[] = {
    {{0, 42, 4}, {43, 109, 1}},
    {{0, 39, 4}, {40, 47, 2}, {48, 119, 1}},
    {{0, 34, 4}, {35, 44, 3}, {45, 55, 2}, {56, 129, 1}},
};
// Neighbouring ranges meet without gap or overlap, so playRollingRanges can join them into one
// movement. With two pieces the return runs frames 0 to 41 at turn 1, 42 to 49 at turn 2 and 50 to
// 69 at turn 4: first neither piece has the l look, then piece 1, then both.
const std::vector<Range> END_RANGES[] = {
    {{0, 41, 1}, {42, 59, 4}},
    {{0, 41, 1}, {42, 49, 2}, {50, 69, 4}},
    {{0, 41, 1}, {42, 49, 2}, {50, 57, 3}, {58, 79, 4}},
};

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

std::vector<int> myPieces() {
    PlayerData* player = me();
    return player ? player->myMipoData.getMyMipoIdList() : std::vector<int>();
}

}  // namespace

// The part is named after the number of pieces, so two pieces use button_rolling_2, and
// onRollingDrawn hides it by the same name. An existing button is returned as it is, and without
// pieces or a menu player there is none.
UiAnime* MapWnd::createRollingButton() {
    if (PlayerData* player = me()) player->scoreUpMipoId = -1;
    if (rollingButton) return rollingButton;
    size_t count = myPieces().size();
    if (count == 0 || !menuPlayer) return nullptr;
    std::string part = printed("button_rolling_%d", int(count));
    menuPlayer->setPartVisible(part, true);
    menuPlayer->enabledButton(part, true);
    menuPlayer->makeButton(part, [this](UiPart*) {
        // Taps are off while opened() makes this button, so the state is asked at the moment of
        // the tap.
        if (isTapable()) rollingAnimation();
    });
    return menuPlayer->playerOfPart(part);
}

// Taps, shop dialogs and the gift box badge are stopped here and have to be started again on both
// ways out: below when the request fails, and in openRollingResult after the last dialog.
// STARTED_EVENT is likewise paired with ENDED_EVENT.
void MapWnd::rollingAnimation() {
    setTapable(false);
    setEnableOpenShopDialog(false);
    if (TutorialManager::getInstance()->isPlaying())
        TutorialInfo::getInstance()->reqSetTutorialLog(TutorialManager::TUTORIAL_LOTTERY);
    stopUpdateBadgeGiftBox();
    EventManager::dispatch(RollingUtil::STARTED_EVENT);
    // The reference keeps the window alive until the request is answered.
    engine::RefPtr<MapWnd> self(this);
    HttpInfo::getInstance()->reqDrawLotsRolling([self](HttpData* data) {
        if (!data || data->_systemResultCode != 0) {
            // The server client has told the player what went wrong; the map must not stay frozen.
            self->setTapable(true);
            self->setEnableOpenShopDialog(true);
            self->restartUpdateBadgeGiftBox();
            EventManager::dispatch(RollingUtil::ENDED_EVENT);
            return;
        }
        self->onRollingDrawn();
    });
}

void MapWnd::onRollingDrawn() {
    rollingMipoVisible(false);
    int count = int(myPieces().size());
    if (rollingButton) {
        menuPlayer->setPartVisible(printed("button_rolling_%d", count), false);
        rollingButton = nullptr;
    }
    AudioManager::getInstance()->playSE(AudioManager::SE_1_AWAY);
    if (count < 1 || count > 3) return;
    std::string start = printed("ch_rolling_map/rolling_start_%d", count);
    // The stages follow one another through callbacks: the start ranges, the cuts in and middle,
    // the pick-up, the cut out, the end ranges and the results. Each hands its finished player on,
    // and the next stage removes it.
    playRollingRanges(nullptr, start, START_RANGES[count - 1], 0, [this](UiAnime* started) {
        AudioManager::getInstance()->playSE(AudioManager::SE_KOROGARU);
        playRollingCut(started, "anm_rolling_cut/rolling_cut_in", [this](UiAnime* cutIn) {
            playRollingCut(cutIn, "anm_rolling_cut/rolling_cut_middle",
                           [this](UiAnime* middle) { playRollingPickUp(middle); });
        });
    });
}

// The data sets are loaded when they are not there yet, and before the player that is built from
// them. Each stage takes a fresh player, all at the same depth.
UiAnime* MapWnd::player_set() {
    engine::AnimeDataStore& store = engine::AnimeDataStore::getInstance();
    if (!store.isLoaded("ui_rolling")) store.addData("ui/ui_rolling.ssbp");
    if (!store.isLoaded(Mipo::CH_ALL_DATA_KEY)) store.addData("ch/ch_all.ssbp");
    UiAnime* player = UiAnime::create("ui_rolling");
    addChild(player, ROLLING_Z);
    return player;
}

void MapWnd::rollingMipoChangeDirectionAndPlay(UiAnime* player, const std::string& motion, int turn, int startFrame,
                                               int endFrame) {
    player->playRange(motion, startFrame, endFrame, 1, startFrame);
    std::vector<int> pieces = myPieces();
    for (int i = 1; i <= int(pieces.size()) && i <= 3; ++i) {
        // A piece numbered below the turn gets the l look, the others r. With turn 2, piece 1 is l
        // and pieces 2 and 3 are r; turn 1 makes all of them r and turn 4 all l.
        const char* look = i < turn ? "ch_0000_l" : "ch_0000_r";
        if (engine::Sprite* sprite = Mipo::makeMipoSprite(look, pieces[size_t(i - 1)])) {
            CommonUtil::ReplaceRef(player, printed("ch_dummy_%d", i), sprite);
        }
    }
    player->resumeAnimeAt(startFrame);
}

// Plays ranges[next] on a new player, because the looks change from range to range, and calls
// itself for the following one until the list is used up. The list is a copy that lives on in the
// end callback; it must hold at least one range.
void MapWnd::playRollingRanges(UiAnime* previous, const std::string& motion, std::vector<Range> ranges, size_t next,
                               std::function<void(UiAnime*)> done) {
    UiAnime* player = player_set();
    const Range range = ranges[next];
    rollingMipoChangeDirectionAndPlay(player, motion, range[2], range[0], range[1]);
    player->setEndCallback(
        [this, motion, ranges = std::move(ranges), next, done = std::move(done)](engine::AnimePlayer* ended) {
            auto* self = static_cast<UiAnime*>(ended);
            if (next + 1 < ranges.size()) {
                playRollingRanges(self, motion, ranges, next + 1, done);
            } else {
                done(self);
            }
        });
    // Removed last: the new player is already in place, so no gap is seen, and on later ranges
    // motion refers to a string held by the previous player's end callback, which may go with that
    // player.
    if (previous) previous->removeFromParent();
}

void MapWnd::putRollingPieces(UiAnime* player, bool pickUp) {
    std::vector<int> pieces = myPieces();
    int count = int(pieces.size());
    std::vector<RollingResult> results = PlayerInfo::getInstance()->getRollingResult();
    int lane = PlayerInfo::getInstance()->getRollingSkillLane();
    for (int p = 0; p < 3; ++p) {
        // p indexes the pieces, the results and the lane, while slot is used for part names and
        // the delay table; the two must not be mixed up.
        int slot = SLOT_OF_POSITION[p];
        UiAnime* holder = player->playerOfPart(printed("anm_rolling_ch:rolling_ch_%d", slot));
        if (holder) {
            if (p < count) {
                if (engine::Sprite* sprite = Mipo::makeMipoSprite("ch_0000_l", pieces[size_t(p)])) {
                    CommonUtil::ReplaceRef(holder, "ch_dummy_l", sprite);
                }
            } else if (!pickUp) {
                // The cuts are shared by all piece counts, so an unused slot has its figure and
                // shadow emptied. The pick-up has a motion for each count and skips this.
                CommonUtil::ChangeRefEmpty(holder, "ch_dummy_l", "ui_dummy_common");
                CommonUtil::ChangeRefEmpty(holder, "ch_shadow", "ui_dummy_common");
            }
        }
        if (!pickUp) continue;
        if (p < count) {
            // Two pieces read row 1: the first stands in slot 2 and sounds after 130 frames, the
            // second in slot 3 after 164. Three pieces, in list order, sound after 124, 163 and 41
            // frames. The piece whose position equals the lane gets SE_GET_R.
            int delay = PICK_UP_DELAY[count - 1][slot - 1];
            AudioManager::SE sound = p == lane ? AudioManager::SE_GET_R : AudioManager::SE_GET_N;
            if (delay >= 0) {
                CommonUtil::DelayFrame(
                    this, [sound] { AudioManager::getInstance()->playSE(sound); }, delay);
            }
        }
        bool known = p < int(results.size());
        std::string object;
        std::string nested;
        std::string nestedMotion;
        if (p == lane) {
            // The piece on the lane shows the rare object, unless it drew an event object, whose
            // own picture then fills the slot; the nested animation uses the rare picture in both
            // cases.
            object = known && results[size_t(p)].commodityId == COMMODITY_EVENT_OBJECT
                         ? RollingUtil::GetRollingItemPath(results[size_t(p)])
                         : "ui_rolling_object_rare";
            nested = "ui_rolling_object_rare";
            nestedMotion = "anm_rolling_object/object_get_rare";
        } else {
            // A piece whose result is missing, or an ordinary item, has no picture: its cell stays as it is.
            object = p < count ? (known ? RollingUtil::GetRollingItemPath(results[size_t(p)]) : "")
                               : RollingUtil::GetRollingItemPath();
            nested = object;
            nestedMotion = "anm_rolling_object/object_get_normal";
        }
        if (!object.empty()) {
            player->setPartCell(printed("ui_rolling_object_dummy_%d", slot), RollingUtil::CELL_MAP, object);
        }
        if (UiAnime* get = player->playerOfPart(printed("object_get_dummy_%d", slot))) {
            get->play(nestedMotion, 1, 0);
            if (!nested.empty()) get->setPartCell("ui_rolling_object_dummy", RollingUtil::CELL_MAP, nested);
        }
    }
}

void MapWnd::playRollingCut(UiAnime* previous, const std::string& motion, std::function<void(UiAnime*)> then) {
    UiAnime* player = player_set();
    player->play(motion, 1, 0);
    putRollingPieces(player, false);
    player->resumeAnimeAt(0);
    player->setEndCallback(
        [then = std::move(then)](engine::AnimePlayer* ended) { then(static_cast<UiAnime*>(ended)); });
    if (previous) previous->removeFromParent();
}

void MapWnd::playRollingPickUp(UiAnime* previous) {
    // Counted once and carried through the callbacks, so the pick-up motion, the end motion and
    // the row of END_RANGES agree.
    int count = int(myPieces().size());
    UiAnime* player = player_set();
    player->play(printed("anm_rolling_get/rolling_get_%d", count), 1, 0);
    putRollingPieces(player, true);
    player->resumeAnimeAt(0);
    player->setEndCallback([this, count](engine::AnimePlayer* ended) {
        playRollingCut(static_cast<UiAnime*>(ended), "anm_rolling_cut/rolling_cut_out", [this, count](UiAnime* out) {
            AudioManager::getInstance()->playSE(AudioManager::SE_2_RETURN);
            playRollingRanges(out, printed("ch_rolling_map/rolling_end_%d", count), END_RANGES[count - 1], 0,
                              [this](UiAnime* last) { openRollingResult(0, last); });
        });
    });
    if (previous) previous->removeFromParent();
}

// Shows slot after slot by calling itself with the next index when a dialog closes. The first
// empty slot, an index past the last slot or missing player data ends the series and restores the
// map: with slots 0 and 1 filled, index 2 does the restoring. A dialog that cannot be made is
// passed over.
void MapWnd::openRollingResult(int index, UiAnime* player) {
    PlayerData* me = ::me();
    bool filled = me && index >= 0 && index < MyMipoData::SLOT_NUM && me->myMipoData.slots[size_t(index)];
    if (filled) {
        // The last player of the rolling is removed at the end of the series, so the dialog's
        // callback holds a reference to it until then.
        engine::RefPtr<UiAnime> keep(player);
        if (MipokorogashiResultDialog* dialog = MipokorogashiResultDialog::createWithIndex(index)) {
            openDialogToFront(dialog, [this, index, keep](EResultCode) { openRollingResult(index + 1, keep.get()); });
        } else {
            openRollingResult(index + 1, player);
        }
        return;
    }
    rollingMipoVisible(true);
    setTapable(true);
    setEnableOpenShopDialog(true);
    if (player) player->removeFromParent();
    restartUpdateBadgeGiftBox();
    // The prizes were added with the answer; the header counts to them once they have all been shown.
    EventManager::dispatch(GameEvent::UPDATE_COIN);
    EventManager::dispatch(GameEvent::UPDATE_CLOVER);
    EventManager::dispatch(RollingUtil::ENDED_EVENT);
}

void MapWnd::rollingMipoVisible(bool visible) {
    UiPart* holder = footerPlayer ? footerPlayer->spriteOfPart("ch_footer:ch_footer_wait_1") : nullptr;
    if (!holder) return;
    // The children are switched and not the holder itself, so the same call with true brings them
    // back after the last result.
    for (engine::Node* child : holder->getChildren()) child->setVisible(visible);
}
