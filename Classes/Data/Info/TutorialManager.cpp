// The tutorial's current step and started id. Steps chain by nextId in the normal table; event maps start
// their tutorials from the event's copies, but the chain always goes on in the normal table.
#include "Core/TutorialManager.h"

#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/EventTutorialInfo.h"
#include "Data/Info/GameData.h"
#include "Data/Info/PlayerData.h"
#include "Data/Info/TutorialInfo.h"
#include "Data/Mast/CommodityMast.h"
#include "Data/Mast/TutorialMast.h"
#include "Engine/Base/Log.h"

namespace {

// Pre-stage items are commodities of this type, shown in id order.
constexpr ECommodityType COMMODITY_TYPE_PRE_STAGE_ITEM = ECommodityType::BEFORE_ITEM;

struct ItemTutorial {
    int commodityId, startTutorialId;
};
// Each pre-stage item is paired with the first step of the chain that teaches it;
// isPlayingStageInfoBeforeItem compares against these starts.
constexpr ItemTutorial ITEM_TUTORIALS[] = {{301, 110101}, {302, 120101}, {303, 130101}, {304, 140101}};

// Both ends belong to the range, so a single id is written with equal ends.
struct IdRange {
    int first, last;
    bool holds(int id) const { return id >= first && id <= last; }
};
bool inAny(int id, std::initializer_list<IdRange> ranges) {
    for (const IdRange& range : ranges)
        if (range.holds(id)) return true;
    return false;
}

TutorialInfo* normalTable() {
    return GameManager::getInstance()->getTutorialInfo();
}

}  // namespace

TutorialManager::TutorialManager() = default;
TutorialManager::~TutorialManager() = default;

// Created on the first call and never deleted, so the pointer stays valid until the process ends.
TutorialManager* TutorialManager::getInstance() {
    static TutorialManager* instance = new TutorialManager();
    return instance;
}

// Does nothing when no tutorial runs. The chain ends when the normal table has no step under the
// current nextId.
void TutorialManager::advanceTutorial() {
    if (!current_) return;
    if (TutorialMast* next = normalTable()->getTutorialMast(current_->nextId)) {
        setCurrent(next);
        return;
    }
    // The step is dropped before the event goes out, so a listener does not find the finished
    // tutorial still running. startedId_ is kept, as the event carries it.
    current_.reset();
    EventManager::dispatch(GameEvent::TUTORIAL_END, engine::Value(startedId_));
}

// With raiseEnd false the tutorial stops without an event; startedId_ keeps its value either way.
void TutorialManager::skipTutorial(bool raiseEnd) {
    if (!current_) return;
    current_.reset();
    if (raiseEnd) EventManager::dispatch(GameEvent::TUTORIAL_END, engine::Value(startedId_));
}

// Unlike a skip, this also zeroes the started id and raises no event.
void TutorialManager::forgetCurrent() {
    current_.reset();
    startedId_ = 0;
}

// If the normal table lacks the forced step, setCurrent gets null and any running tutorial is
// dropped.
void TutorialManager::forcedTutorial() {
    setCurrent(normalTable()->getTutorialMast(FORCED_TUTORIAL_ID));
}

void TutorialManager::setCurrent(const TutorialMast* step) {
    if (step) {
        // The copy keeps its place while a tutorial runs, as a pointer taken from getCurrentTutorial expects.
        if (!current_) current_ = std::make_unique<TutorialMast>();
        // The manager owns this copy, so clearing the tutorial tables does not leave current_
        // dangling.
        current_->set(step->tutorialId, step->type, step->trigger, step->stage, step->nextId);
    } else {
        current_.reset();
    }
}

bool TutorialManager::isMatrixTapable() const {
    return current_ && current_->type >= 1 && current_->type <= 3;
}

bool TutorialManager::isMatrixMipoSelectable() const {
    return current_ && current_->type == 11;
}

bool TutorialManager::isPlayingMipoDetailTutorial() const {
    return current_ && current_->tutorialId == MIPO_DETAIL_TUTORIAL_ID;
}

bool TutorialManager::isPlayingLevelUpTutorial() const {
    return current_ && current_->tutorialId == LEVEL_UP_TUTORIAL_ID;
}

// Walks back from the current step to the one with a non-zero trigger: on the second step of the
// chain begun by 110101 it gives 110101. Returns 0 when nothing runs, the normal table lacks the
// id or no start is found.
int TutorialManager::currentStartIdInNormalTable() const {
    if (!current_) return 0;
    TutorialMast* start = normalTable()->getStartTutorial(current_->tutorialId);
    return start ? start->tutorialId : 0;
}

// The index is a place in the item list, not a commodity id. If place 1 holds commodity 302, the
// answer is true on any step of the chain that starts at 120101. A place outside the list, or an
// item without a pair in ITEM_TUTORIALS, gives false.
bool TutorialManager::isPlayingStageInfoBeforeItem(long index) const {
    if (!current_) return false;
    std::vector<CommodityMast*> items =
        GameManager::getInstance()->getCommodityInfo()->getCommodityMastVec(COMMODITY_TYPE_PRE_STAGE_ITEM);
    if (index < 0 || size_t(index) >= items.size() || !items[size_t(index)]) return false;
    const int commodityId = items[size_t(index)]->commodityId;
    const int startId = currentStartIdInNormalTable();
    for (const ItemTutorial& item : ITEM_TUTORIALS)
        if (item.commodityId == commodityId) return startId != 0 && startId == item.startTutorialId;
    return false;
}

bool TutorialManager::isPlayingStageInfoAfterItem() const {
    const int startId = currentStartIdInNormalTable();
    return startId == 150201 || startId == 160201 || startId == 170201;
}

bool TutorialManager::isPlayingMyMipoExpandTutorial() const {
    const int startId = currentStartIdInNormalTable();
    return startId == 801101 || startId == 401101;
}

bool TutorialManager::isAutoSkipTutorial(int tutorialId) {
    if (!UserDefaultKey::isTutorialSkipAll()) return false;
    if (tutorialId == TUTORIAL_FRIEND || tutorialId == TUTORIAL_MISSION || tutorialId == TUTORIAL_GREAT_FLAG)
        return true;
    // These exceptions must be tested before the wide ranges below, so that an excepted id lying
    // inside one of them is still not skipped.
    if (inAny(tutorialId, {{401, 405}, {DOJO_TUTORIAL_ID, DOJO_TUTORIAL_ID}, {FORCED_TUTORIAL_ID, FORCED_TUTORIAL_ID}}))
        return false;
    // Ids between the two ranges are not skipped: 70203 is the last of the first range, and 70204
    // falls outside both.
    return inAny(tutorialId, {{10101, 70203}, {90201, 200201}});
}

// The button shows unless the id lies in a listed range: 10307 hides it, 10308 shows it. The
// skip-all setting plays no part here.
bool TutorialManager::isVisibleSkipButton(int tutorialId) {
    return !inAny(tutorialId, {{401, 405}, {10305, 10307}, {70301, 80203}, {200301, 200303}});
}
