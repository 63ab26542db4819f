// The player's owned pieces, companion slots, formations and the scores of pieces.
#include <algorithm>
#include <stdexcept>

#include "Core/CommodityId.h"
#include "Core/EventManager.h"
#include "Core/GameEvent.h"
#include "Core/GameManager.h"
#include "Core/JsonUtil.h"
#include "Data/Info/CommodityInfo.h"
#include "Data/Info/MipoInfo.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Base/Log.h"

namespace {

// Stands in for the score of a piece without a record, and for the average and the sum when no
// companion slot is filled, so those results do not drop to 0.
constexpr int UNOWNED_MIPO_SCORE = 50;
// Prices a piece drawn again turns into: rubies for a ruby-delivered piece, coins otherwise.
constexpr int RUBY_DELIVER_FLAG = 2;

// Has no fallback for an unknown id: the lookup throws, and the callers that can meet such an id
// catch std::out_of_range and drop the record.
const MipoMast& mipoMast(int mipoId) {
    return GameManager::getInstance()->getMipoInfo()->mipoMastMap.at(mipoId);
}

}  // namespace

void PlayerMipoData::set(int newLevel, int newSkillLevel, int newMyMipoIndex, bool newBoostTargetFlag,
                         int newAddLimitLevel, int newAddScore) {
    level = newLevel;
    skillLevel = newSkillLevel;
    myMipoIndex = newMyMipoIndex;
    boostTargetFlag = newBoostTargetFlag;
    addLimitLevel = newAddLimitLevel;
    addScore = newAddScore;
    refreshMasters();
}

// Caches pointers into the master tables, so it has to run again whenever skillLevel changes or
// the masters are reloaded. The piece's own row is looked up first, so a missing one throws before
// either pointer is replaced. The growth pointer may be null, and readers check it.
void PlayerMipoData::refreshMasters() {
    const MipoInfo* pieces = GameManager::getInstance()->getMipoInfo();
    const MipoMast& mast = mipoMast(mipoId);
    activeSkillMast = pieces->getMipoActiveSkillMast(mipoId);
    activeSkillGrowthMast = pieces->getMipoSkillGrowthMast(mast.activeSkillGrowthId, skillLevel);
}

int PlayerMipoData::getMipoScore(int atLevel) const {
    const MipoMast& mast = mipoMast(mipoId);
    // Level 1 is the base itself, so growth counts level - 1 steps. With base 60, growth 10, level
    // 3 and addScore 5 the result is 60 + 20 + 5 = 85.
    return mast.baseScore + mast.growthScore * (atLevel - 1) + addScore;
}

// Stops at the first empty slot, so the result is the unbroken run from slot 0 and a position in
// it equals the slot index.
std::vector<int> MyMipoData::getMyMipoIdList() const {
    std::vector<int> ids;
    for (const PlayerMipoData* slot : slots) {
        if (!slot) break;
        ids.push_back(slot->mipoId);
    }
    return ids;
}

void PlayerData::addPlayerMipoData(const int& mipoId, const int& level, const int& skillLevel, const int& myMipoIndex,
                                   const bool& boostTargetFlag, const int& addLimitLevel, const int& addScore) {
    // Creates an empty entry for a new id, and an existing record is updated in place. The map
    // owns records through unique_ptr, so raw pointers held in the slots stay valid while other
    // pieces are added.
    std::unique_ptr<PlayerMipoData>& record = playerMipoMap[mipoId];
    if (!record) {
        record = std::make_unique<PlayerMipoData>();
        record->mipoId = mipoId;
    }
    try {
        record->set(level, skillLevel, myMipoIndex, boostTargetFlag, addLimitLevel, addScore);
    } catch (const std::out_of_range&) {
        // A piece without a master is not kept, so no record stays without its rows.
        playerMipoMap.erase(mipoId);
        throw;
    }
    // An index outside the slots, such as -1 for a piece that is no companion, leaves the slots
    // untouched.
    if (myMipoIndex >= 0 && myMipoIndex < MyMipoData::SLOT_NUM) myMipoData.slots[myMipoIndex] = record.get();
}

void PlayerData::addPlayerMipoData(const rapidjson::Value& object) {
    const int mipoId = JsonUtil::ExtractInt(object, "mipoId", 0);
    // One row naming a piece the masters lack must not sink the rest of the answer.
    if (!GameManager::getInstance()->getMipoInfo()->getMipoMast(mipoId)) {
        engine::warn("[PlayerData::addPlayerMipoData] piece %d has no master; the row is dropped", mipoId);
        return;
    }
    addPlayerMipoData(JsonUtil::ExtractInt(object, "mipoId", 0), JsonUtil::ExtractInt(object, "level", 1),
                      JsonUtil::ExtractInt(object, "skillLevel", 1), JsonUtil::ExtractInt(object, "myMipoIndex", -1),
                      JsonUtil::ExtractInt(object, "boostTargetFlag", 0) != 0,
                      JsonUtil::ExtractInt(object, "addLimitLevel", 0), JsonUtil::ExtractInt(object, "addScore", 0));
}

PlayerMipoData* PlayerData::getPlayerMipoData(int mipoId) const {
    auto it = playerMipoMap.find(mipoId);
    return it == playerMipoMap.end() ? nullptr : it->second.get();
}

PlayerMipoData* PlayerData::findPlayerMipoData(const std::function<bool(const PlayerMipoData&)>& predicate) const {
    for (const auto& [id, record] : playerMipoMap)
        if (predicate(*record)) return record.get();
    return nullptr;
}

PlayerMipoData* PlayerData::getPlayerMipoMinIdData() const {
    // The map is ordered by id, so its first entry is the smallest; an empty map has no first
    // entry to dereference, hence the throw.
    if (playerMipoMap.empty()) throw std::out_of_range("PlayerData::getPlayerMipoMinIdData");
    return playerMipoMap.begin()->second.get();
}

bool PlayerData::isMipoSkillLevelMax(int mipoId) const {
    const PlayerMipoData* record = getPlayerMipoData(mipoId);
    const MipoMast* mast = GameManager::getInstance()->getMipoInfo()->getMipoMast(mipoId);
    // A piece that is not owned, or that has no master, counts as not maxed.
    return record && mast && record->skillLevel >= mast->maxSkillLv;
}

void PlayerData::incrementMipoSkillLevel(int mipoId) {
    if (const PlayerMipoData* r = getPlayerMipoData(mipoId)) {
        // Works on a copy because addPlayerMipoData takes references and rewrites this same
        // record, or erases it when its master is gone.
        const PlayerMipoData old = *r;
        addPlayerMipoData(mipoId, old.level, old.skillLevel + 1, old.myMipoIndex, old.boostTargetFlag,
                          old.addLimitLevel, old.addScore);
    } else {
        // The first copy of a piece starts at level 1 and skill level 1, outside the companion
        // slots.
        addPlayerMipoData(mipoId, 1, 1, -1, false, 0, 0);
    }
}

void PlayerData::clearMipoBoostTargetFlag() {
    for (auto& entry : playerMipoMap) entry.second->boostTargetFlag = false;
}

bool PlayerData::hasLevelUppedMipo() const {
    return findPlayerMipoData([](const PlayerMipoData& piece) { return piece.level > 1; }) != nullptr;
}

void PlayerData::addGachaCurrency(int mipoId) {
    const CommodityInfo* prices = GameManager::getInstance()->getCommodityInfo();
    if (mipoMast(mipoId).deliverFlag == RUBY_DELIVER_FLAG) {
        const int price = prices->commodityMastMap.at(COMMODITY_SPARE_COPY_RUBIES).price;
        // Both counts rise by the same price: with 100 rubies, 30 of them free, and a price of 5
        // they become 105 and 35. countAfter stops each at the int limit, and the event goes out
        // once both are set.
        SetRuby(countAfter(ruby, price));
        freeRuby = countAfter(freeRuby, price);
        EventManager::dispatch(GameEvent::UPDATE_RUBY);
    } else {
        const int price = prices->commodityMastMap.at(COMMODITY_SPARE_COPY_COINS).price;
        SetCoin(countAfter(coin, price));
        EventManager::dispatch(GameEvent::UPDATE_COIN);
    }
}

void PlayerData::refreshMipoMasters() {
    // The loop header does not advance the iterator. It moves only after a successful refresh, so
    // on a throw it still points at the failing record, and erase then returns the next one.
    for (auto it = playerMipoMap.begin(); it != playerMipoMap.end();) {
        try {
            it->second->refreshMasters();
            ++it;
        } catch (const std::out_of_range&) {
            // The new document no longer has the piece: it leaves the slots with its record.
            for (PlayerMipoData*& slot : myMipoData.slots)
                if (slot == it->second.get()) slot = nullptr;
            // The slots are emptied before this because they hold raw pointers to the record that
            // erase destroys.
            it = playerMipoMap.erase(it);
        }
    }
}

void PlayerData::setMyMipoData(const std::vector<int>& mipoIds) {
    // The old companions are reached through the slots, so their index is reset before the slots
    // are cleared; otherwise they would keep claiming a slot they have left.
    for (PlayerMipoData* slot : myMipoData.slots)
        if (slot) slot->myMipoIndex = -1;
    myMipoData.clear();
    // Ids beyond the number of slots are ignored, and a shorter list leaves the remaining slots
    // empty.
    for (size_t i = 0; i < mipoIds.size() && i < MyMipoData::SLOT_NUM; ++i) {
        PlayerMipoData* piece = playerMipoMap.at(mipoIds[i]).get();
        piece->myMipoIndex = static_cast<int>(i);
        myMipoData.slots[i] = piece;
    }
}

PlayerMipoData* PlayerData::getPlayerMipoDataByIndex(int index) const {
    const std::vector<int> ids = myMipoData.getMyMipoIdList();
    if (index < 0 || index >= static_cast<int>(ids.size()))
        throw std::out_of_range("PlayerData::getPlayerMipoDataByIndex");
    return getPlayerMipoData(ids[index]);
}

void PlayerData::receiveSetMyMipo(const rapidjson::Value& answer) {
    JsonUtil::Every(answer, "playerMipo", [this](const rapidjson::Value& row) { addPlayerMipoData(row); });
}

// An unlock only ever opens slots: a player the server already gave more keeps them.
void PlayerData::expandMyMipoCount() {
    // Matches exactly 3 or 5, so this has an effect only while that map is the last one unlocked;
    // any other value changes nothing.
    if (lastUnlockedNormalMapId == 3)
        myMipoCount = std::max(myMipoCount, 2);
    else if (lastUnlockedNormalMapId == 5)
        myMipoCount = std::max(myMipoCount, 3);
}

// Leaves out the score-ups, unlike getSumMyMipoScore. Integer division drops the remainder: 100
// and 101 average to 100.
int PlayerData::getAvgMyMipoScore() const {
    const std::vector<int> ids = myMipoData.getMyMipoIdList();
    if (ids.empty()) return UNOWNED_MIPO_SCORE;
    int sum = 0;
    for (int id : ids) sum += getMipoScoreWithoutScoreUp(id);
    return sum / static_cast<int>(ids.size());
}

int PlayerData::getSumMyMipoScore() const {
    const std::vector<int> ids = myMipoData.getMyMipoIdList();
    if (ids.empty()) return UNOWNED_MIPO_SCORE;
    int sum = 0;
    for (int id : ids) sum += getMipoScore(id);
    return sum;
}

void PlayerData::setMipoDeckData(const rapidjson::Value& object) {
    // A slot the answer does not mention stays 0, which means empty.
    int ids[3] = {0, 0, 0};
    JsonUtil::Every(object, "mipoIdList", [&ids](const rapidjson::Value& element) {
        const int index = JsonUtil::ExtractInt(element, "mipoIndex", -1);
        // The server sends slots 0 to 2 only; any other index is dropped.
        if (index >= 0 && index < 3) ids[index] = JsonUtil::ExtractInt(element, "mipoId", 0);
    });
    setMipoDeckData(JsonUtil::ExtractInt(object, "deckId", 0), JsonUtil::ExtractInt(object, "backgroundMipoId", 0),
                    ids[0], ids[1], ids[2]);
}

void PlayerData::setMipoDeckData(int deckId, int backgroundMipoId, int id0, int id1, int id2) {
    if (deckId < 1 || deckId > MIPO_DECK_NUM) return;
    std::unique_ptr<MipoDeckData>& slot = mipoDeckList[deckId - 1];
    // Three empty slots delete the formation, so getMipoDeckData returns null for it; a single
    // piece is enough to keep it.
    if (id0 == 0 && id1 == 0 && id2 == 0) {
        slot.reset();
        return;
    }
    if (!slot) slot = std::make_unique<MipoDeckData>();
    slot->set(deckId, backgroundMipoId, id0, id1, id2);
}

MipoDeckData* PlayerData::getMipoDeckData(int deckId) const {
    if (deckId < 1 || deckId > MIPO_DECK_NUM) return nullptr;
    return mipoDeckList[deckId - 1].get();
}

void PlayerData::clearMipoDeckDataAll() {
    for (auto& slot : mipoDeckList) slot.reset();
}

int PlayerData::getMipoScoreWithoutScoreUp(int mipoId) const {
    const PlayerMipoData* piece = getPlayerMipoData(mipoId);
    return piece ? piece->getMipoScore(piece->level) : UNOWNED_MIPO_SCORE;
}

int PlayerData::getMipoScore(int mipoId) const {
    const int score = getMipoScoreWithoutScoreUp(mipoId);
    // Tested before the fest, so a piece with both boosts is only doubled. The fest formula adds 9
    // before dividing by 10 to round up: 101 gives 1524 / 10 = 152, while 100 gives exactly 150.
    if (isScoreUpMipoId(mipoId)) return 2 * score;
    // A fest's boosted piece scores half again, rounded up.
    if (isFestScoreUpMipoId(mipoId)) return (score * 15 + 9) / 10;
    return score;
}

std::vector<PlayerMipoData*> PlayerData::getMipoListOrderedByScoreDesc() const {
    // The map walks in ascending id, and the stable sort keeps that order among equal scores.
    std::vector<std::pair<int, PlayerMipoData*>> scored;
    scored.reserve(playerMipoMap.size());
    // Each score is computed once here, so the sort compares stored numbers rather than searching
    // the boost list again for every comparison.
    for (const auto& [id, piece] : playerMipoMap) scored.emplace_back(getMipoScore(id), piece.get());
    std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<PlayerMipoData*> pieces;
    pieces.reserve(scored.size());
    for (const auto& entry : scored) pieces.push_back(entry.second);
    return pieces;
}

int PlayerData::getScoreUpSkillAppliedMipoScore(int mipoId, int skillMipoId) const {
    const PlayerMipoData& skillPiece = *playerMipoMap.at(skillMipoId);
    // A skill without a growth row at its level leaves the score as it is.
    const float factor = skillPiece.activeSkillGrowthMast ? skillPiece.activeSkillGrowthMast->effectVal : 1.0f;
    // The factor multiplies the score with its score-ups already in, and the cast drops the
    // fraction: 75 at 1.5 gives 112.
    return static_cast<int>(static_cast<float>(getMipoScore(mipoId)) * factor);
}

int PlayerData::getMipoNextLevelScore(int mipoId) const {
    const PlayerMipoData& piece = *playerMipoMap.at(mipoId);
    const MipoMast& mast = mipoMast(mipoId);
    // One level up means (level + 1) - 1 growth steps, which is piece.level.
    return mast.baseScore + mast.growthScore * piece.level;
}

int PlayerData::getMipoPrevLevelScore(int mipoId) const {
    const PlayerMipoData& piece = *playerMipoMap.at(mipoId);
    const MipoMast& mast = mipoMast(mipoId);
    // One level down means (level - 1) - 1 steps: a level 5 piece counts 3. It makes sense from
    // level 2 up.
    return mast.baseScore + mast.growthScore * (piece.level - 2);
}

bool PlayerData::isMipoLevelupAble(int mipoId) const {
    const PlayerMipoData* piece = getPlayerMipoData(mipoId);
    if (!piece) return false;
    // addLimitLevel raises the cap per piece: with maxLv 20 and 5 extra levels, level 24 can still
    // rise and level 25 cannot.
    if (piece->level >= mipoMast(mipoId).maxLv + piece->addLimitLevel) return false;
    const MipoLevelupCostMast* cost =
        GameManager::getInstance()->getMipoInfo()->getMipoLevelupCostMast(mipoId, piece->level);
    // The cost row is looked up by the current level; a missing row or a price of 0 means there is
    // no level-up to buy.
    return cost && cost->levelupCoin > 0;
}

bool PlayerData::isMipoLevelupAbleAtCurrentCoin(int mipoId) const {
    // The order matters: getMipoLevelupCoin throws for an unowned piece or a missing cost row, and
    // the first test rules out both.
    return isMipoLevelupAble(mipoId) && coin >= getMipoLevelupCoin(mipoId);
}

int PlayerData::getMipoLevelupCoin(int mipoId) const {
    const PlayerMipoData& piece = *playerMipoMap.at(mipoId);
    const MipoLevelupCostMast* cost =
        GameManager::getInstance()->getMipoInfo()->getMipoLevelupCostMast(mipoId, piece.level);
    if (!cost) throw std::out_of_range("PlayerData::getMipoLevelupCoin");
    return cost->levelupCoin;
}

bool PlayerData::isFestScoreUpMipoId(int mipoId) const {
    // Reads the list as updateFestScoreUpMipoIdList last built it, so a fest that opens or closes
    // shows in the scores only after that has run again.
    return std::find(festScoreUpMipoIdList.begin(), festScoreUpMipoIdList.end(), mipoId) != festScoreUpMipoIdList.end();
}
