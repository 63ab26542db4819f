// The companion slots: filling, replacing, swapping and removing companions as pieces are dropped, the
// attendant badges of the book and the poses each slot plays for its room's formation.
#include "Feature/Collection/MyMipoManager.h"

#include <algorithm>

#include "Core/AudioManager.h"
#include "Core/EventManager.h"
#include "Core/GameManager.h"
#include "Data/Info/PlayerData.h"
#include "Engine/Core/Touch.h"
#include "Feature/Collection/MipoListRules.h"
#include "Game/Mipo/Piece/Mipo.h"
#include "UI/UIManager.h"
#include "UI/UiAnime.h"

namespace {

PlayerData* me() {
    return GameManager::getInstance()->getMyPlayerData();
}

using PoseLookup = void (*)(int, int&, int&, int&);

}  // namespace

// The status panel is filled only when the piece's id is in the player's saved companion list; a
// slot without a piece keeps just its players.
MyMipoManager::_MipoBoxData::_MipoBoxData(Mipo* piece, UiAnime* slot, UiAnime* status, UiAnime* effect)
    : mipo(piece), slotPlayer(slot), setEffectPlayer(effect) {
    statusBox.setBox(status);
    if (!piece) return;
    const std::vector<int> mine = me()->myMipoData.getMyMipoIdList();
    if (std::find(mine.begin(), mine.end(), piece->getMipoId()) != mine.end()) statusBox.setMipo(piece);
}

// The badge and the flag change together. The flag is what isMyMipo reads, so the answer holds
// even for an entry without a slot player.
void MyMipoManager::_MyMipoData::setMyMipo() {
    if (slotPlayer) slotPlayer->setPartVisible(badgePartName, true);
    isMyMipo = true;
}

void MyMipoManager::_MyMipoData::unsetMyMipo() {
    if (slotPlayer) slotPlayer->setPartVisible(badgePartName, false);
    isMyMipo = false;
}

MyMipoManager::MyMipoManager() {
    makeOtomosetAreaRect();
}

MyMipoManager::~MyMipoManager() = default;

void MyMipoManager::makeOtomosetAreaRect() {
    // The constants give the area's centre while the rectangle starts at a corner, hence the half
    // sizes: centre 300 and width 200 start at 200.
    otomosetAreaRect = engine::Rect(SET_AREA_X - SET_AREA_W / 2, SET_AREA_Y - SET_AREA_H / 2, SET_AREA_W, SET_AREA_H);
}

void MyMipoManager::setFormationId(int formationId) {
    // Formations 1 to 4 become indexes 0 to 3; anything else falls back to the first. So 3 gives
    // 2, and both 0 and 7 give 0.
    formationIndex = formationId >= 1 && formationId <= 4 ? formationId - 1 : 0;
}

// Adds an empty slot at the end, so the order of calls sets the slot order. The invalid id marks
// the piece as empty, and the visible set effect marks the slot as free. filledCount is left
// alone; addMyMipo fills the slots later.
void MyMipoManager::addMyMipoBox(Mipo* mipo, UiAnime* slotPlayer, UiAnime* statusPlayer, UiAnime* setEffectPlayer) {
    if (mipo) mipo->setMipoId(MipoBase::MIPO_ID_INVALID, mipo->getGimmickId());
    auto box = std::make_unique<_MipoBoxData>(mipo, slotPlayer, statusPlayer, setEffectPlayer);
    box->statusBox.unsetMipo();
    if (setEffectPlayer) setEffectPlayer->setVisible(true);
    if (statusPlayer) statusPlayer->resumeAnime();
    boxes.push_back(std::move(box));
}

// Empties and drops the slots but leaves the book's entries and their badges, which
// clearManageData and clearMyMipoBadge handle.
void MyMipoManager::clearMyMipo() {
    for (auto& box : boxes) {
        if (box->mipo) {
            box->mipo->setMipoId(MipoBase::MIPO_ID_INVALID, box->mipo->getGimmickId());
            box->mipo->removeFromParent();
        }
        box->statusBox.unsetMipo();
        if (box->setEffectPlayer) box->setEffectPlayer->setVisible(true);
    }
    boxes.clear();
    filledCount = 0;
    // Both pointers refer to pieces in the slots just dropped, so a drag under way must not keep
    // them.
    dropTarget = dragSource = nullptr;
}

void MyMipoManager::addMipo(Mipo* mipo, UiAnime* slotPlayer) {
    // The first entry for an id wins; a second piece with the same id is ignored and its slot gets
    // no badge.
    if (!mipo || mipoDataMap.count(mipo->getMipoId())) return;
    mipoDataMap.emplace(mipo->getMipoId(), std::make_unique<_MyMipoData>(mipo, slotPlayer));
}

void MyMipoManager::clearManageData() {
    mipoDataMap.clear();
}

void MyMipoManager::setMyMipoBadge(int mipoId) {
    auto it = mipoDataMap.find(mipoId);
    if (it != mipoDataMap.end()) it->second->setMyMipo();
}

void MyMipoManager::clearMyMipoBadge() {
    for (auto& [id, data] : mipoDataMap) data->unsetMyMipo();
}

bool MyMipoManager::isMyMipo(int mipoId) const {
    auto it = mipoDataMap.find(mipoId);
    return it != mipoDataMap.end() && it->second->isMyMipo;
}

// Searches every slot, including a free one that previews a dragged piece, and returns the
// capacity when nothing matches. Callers therefore compare with filledCount: with 3 of 5 slots
// filled, a preview gives 3 and an absent piece 5, and neither counts as a companion.
int MyMipoManager::getMyMipoIndex(int mipoId) const {
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->mipo && boxes[i]->mipo->getMipoId() == mipoId) return static_cast<int>(i);
    return getCapacity();
}

// Finds the slot by the piece object, which stays unambiguous even while two slots briefly carry
// the same id during a swap.
int MyMipoManager::getMyMipoIndex(const Mipo* mipo) const {
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->mipo == mipo) return static_cast<int>(i);
    return getCapacity();
}

// Stricter than the index lookup: the player must own the piece, and previews in free slots are
// not searched.
Mipo* MyMipoManager::getMyMipo(int mipoId) const {
    if (!me()->getPlayerMipoData(mipoId)) return nullptr;
    for (int i = 0; i < filledCount && i < getCapacity(); ++i)
        if (boxes[i]->mipo && boxes[i]->mipo->getMipoId() == mipoId) return boxes[i]->mipo;
    return nullptr;
}

std::vector<int> MyMipoManager::getMyMipoIdList() const {
    std::vector<int> ids;
    for (int i = 0; i < filledCount && i < getCapacity(); ++i) ids.push_back(boxes[i]->mipo->getMipoId());
    return ids;
}

// Fills the next free slot and does nothing when all are full. It sends no event, so the caller
// announces the edit.
void MyMipoManager::addMyMipo(int mipoId) {
    if (filledCount >= getCapacity()) return;
    _MipoBoxData& box = *boxes[filledCount];
    // Counted before the pose is played, because playMyMipoAnime gives the rest pose to any slot
    // at or beyond filledCount. For the first companion, index 0 against a count of 1 gives the
    // first pose.
    ++filledCount;
    box.mipo->setMipoId(mipoId, GimmickId(1));
    playMyMipoSet(box.mipo);
    box.statusBox.setMipo(box.mipo);
    if (box.setEffectPlayer) box.setEffectPlayer->setVisible(false);
    setMyMipoBadge(mipoId);
}

// Turns the companion fromId into toId in place: the slot and its piece object stay, and the id,
// badges, pose and status follow.
void MyMipoManager::changeMyMipo(int fromId, int toId) {
    Mipo* piece = getMyMipo(fromId);
    if (!piece) {
        // The free slot previewing the dropped piece is not a companion yet.
        const int index = getMyMipoIndex(fromId);
        // Searches the slots again without the ownership test of getMyMipo, but still accepts only
        // a slot counted as filled.
        if (index < filledCount) piece = boxes[index]->mipo;
    }
    if (!piece) return;
    auto from = mipoDataMap.find(fromId);
    // The old badge goes before the new one is set. When a preview is confirmed both ids are the
    // same, and the reverse order would leave the new companion without a badge.
    if (from != mipoDataMap.end()) from->second->unsetMyMipo();
    setMyMipoBadge(toId);
    piece->setMipoId(toId, GimmickId(1));
    playMyMipoSet(piece);
    refreshMyMipoStatus(piece);
    EventManager::dispatch(GameEvent::CHANGE_MY_MIPO);
}

void MyMipoManager::refreshMyMipoStatus(Mipo* mipo) {
    const int index = getMyMipoIndex(mipo);
    if (index >= getCapacity()) return;
    boxes[index]->statusBox.setMipo(mipo);
    if (boxes[index]->setEffectPlayer) boxes[index]->setEffectPlayer->setVisible(false);
}

void MyMipoManager::refreshMyMipoStatus(int mipoId) {
    if (Mipo* piece = getMyMipo(mipoId)) refreshMyMipoStatus(piece);
}

// Fills the slots with the player's highest-scoring pieces, best first, then announces the edit
// once for the whole set.
void MyMipoManager::setOmakase() {
    std::vector<int> ordered;
    for (const PlayerMipoData* piece : me()->getMipoListOrderedByScoreDesc()) ordered.push_back(piece->mipoId);
    const int capacity = getCapacity();
    if (filledCount >= capacity) {
        // With full slots that already match the ranking nothing is done, not even the sound.
        // Order counts: slots 7, 3, 9 match a ranking of 7, 3, 9, 2, but 3, 7, 9 are filled again.
        bool same = true;
        for (int i = 0; i < filledCount && i < static_cast<int>(ordered.size()); ++i)
            same = same && boxes[i]->mipo->getMipoId() == ordered[i];
        if (same) return;
    }
    // Resetting the count makes addMyMipo start over at the first slot and overwrite the pieces
    // there; the badges must be cleared first, as replaced pieces would keep theirs.
    filledCount = 0;
    clearMyMipoBadge();
    for (int i = 0; i < capacity && i < static_cast<int>(ordered.size()); ++i) addMyMipo(ordered[i]);
    EventManager::dispatch(GameEvent::EDIT_MPLST_MY_MIPO);
    AudioManager::getInstance()->playSE(AudioManager::SE_OTOMOSET);
}

void MyMipoManager::setBtnEnabled(bool enabled) {
    for (auto& box : boxes)
        if (MipoStatusBox::StatusLvScore* panel = box->statusBox.getLvScore()) panel->setBtnEnabled(enabled);
}

// --- Poses -------------------------------------------------------------------------------------------------

void MyMipoManager::playMyMipoAnime(Mipo* mipo, int first, int second, int rest, bool loop,
                                    const PlayerCallback& done) {
    if (!mipo) return;
    const int index = getMyMipoIndex(mipo);
    // Slot 0 takes the first pose, slot 1 the second and later ones the rest. A slot not yet
    // filled, such as one showing a preview, takes the rest pose whatever its index.
    const int kind = index >= filledCount ? rest : index == 0 ? first : index == 1 ? second : rest;
    mipo->playMplistAnime(static_cast<EAnimeType>(kind), loop, done);
}

void MyMipoManager::playMyMipoAnime(int first, int second, int rest, bool loop, const PlayerCallback& done) {
    for (int i = 0; i < getCapacity(); ++i) {
        Mipo* piece = boxes[i]->mipo;
        if (!piece) continue;
        // Unlike the single-piece version, free slots are hidden here instead of posed, so playing
        // a pose for the whole room also clears their look.
        if (i >= filledCount) {
            playMyMipoHide(piece);
            continue;
        }
        const int kind = i == 0 ? first : i == 1 ? second : rest;
        piece->playMplistAnime(static_cast<EAnimeType>(kind), loop, done);
    }
}

namespace {

void lookup(PoseLookup pose, int formation, int& first, int& second, int& rest) {
    pose(formation, first, second, rest);
}

}  // namespace

void MyMipoManager::playMyMipoSet(Mipo* mipo) {
    int a, b, c;
    lookup(&UIManager::getMipoSetAnimeType, formationIndex, a, b, c);
    // The set pose plays once, and its end puts the whole room into the looping wait pose, not
    // just this piece.
    playMyMipoAnime(mipo, a, b, c, false, [this](engine::AnimePlayer*) { playMyMipoWait(); });
}

void MyMipoManager::playMyMipoStop(Mipo* mipo) {
    int a, b, c;
    lookup(&UIManager::getMipoStopAnimeType, formationIndex, a, b, c);
    playMyMipoAnime(mipo, a, b, c, false, nullptr);
}

void MyMipoManager::playMyMipoSelect(Mipo* mipo) {
    int a, b, c;
    lookup(&UIManager::getMipoSelectedAnimeType, formationIndex, a, b, c);
    playMyMipoAnime(mipo, a, b, c, false, nullptr);
}

void MyMipoManager::playMyMipoInvisible(Mipo* mipo) {
    int a, b, c;
    lookup(&UIManager::getMipoInbisibleAnimeType, formationIndex, a, b, c);
    playMyMipoAnime(mipo, a, b, c, false, nullptr);
}

void MyMipoManager::playMyMipoHide(Mipo* mipo) {
    if (mipo) mipo->playMplistAnime(MipoBase::ANIME_MPLIST_HIDE, false, nullptr);
}

void MyMipoManager::playMyMipoStop() {
    int a, b, c;
    lookup(&UIManager::getMipoStopAnimeType, formationIndex, a, b, c);
    playMyMipoAnime(a, b, c, false, nullptr);
}

void MyMipoManager::playMyMipoWait() {
    int a, b, c;
    lookup(&UIManager::getMipoWaitAnimeType, formationIndex, a, b, c);
    playMyMipoAnime(a, b, c, true, nullptr);
}

// --- Drags -------------------------------------------------------------------------------------------------

engine::Rect MyMipoManager::touchBoxAt(const engine::Vec2& location) {
    return engine::Rect(location.x - TOUCH_BOX_W / 2, location.y - TOUCH_BOX_H / 2, TOUCH_BOX_W, TOUCH_BOX_H);
}

engine::Rect MyMipoManager::slotBoxOf(const _MipoBoxData& box) {
    // The slot's origin is taken to world space so that it can be compared with the touch
    // location, whatever the slot's parents are.
    const engine::Vec2 centre = box.slotPlayer ? box.slotPlayer->convertToWorldSpace(engine::Vec2()) : engine::Vec2();
    return engine::Rect(centre.x - SLOT_BOX_W / 2, centre.y - SLOT_BOX_H / 2, SLOT_BOX_W, SLOT_BOX_H);
}

bool MyMipoManager::isIntersectsMyMipo(const engine::Rect& touchBox, const _MipoBoxData& box) const {
    return touchBox.intersectsRect(slotBoxOf(box));
}

void MyMipoManager::onMipoTouchBegan() {
    dropTarget = nullptr;
    playMyMipoStop();
}

// Runs on every move. It first undoes the look of the previous target, then picks a new one from
// scratch, so no slot stays selected after the finger has left it.
void MyMipoManager::updateDropTarget(const engine::Rect& touchBox, Mipo* dragged) {
    if (dropTarget) {
        // The dragged companion's own slot turns invisible once the finger leaves it, another
        // companion returns to its stop pose, and a free slot loses its preview and its borrowed
        // id.
        if (dropTarget == dragSource) {
            playMyMipoInvisible(dropTarget);
        } else if (getMyMipoIndex(dropTarget->getMipoId()) < filledCount) {
            playMyMipoStop(dropTarget);
        } else {
            playMyMipoHide(dropTarget);
            dropTarget->setMipoId(MipoBase::MIPO_ID_INVALID, dropTarget->getGimmickId());
        }
        dropTarget = nullptr;
    }
    const int capacity = getCapacity();
    const int draggedIndex = getMyMipoIndex(dragged->getMipoId());
    int candidate = -1;
    // For a piece that is not yet a companion, the whole set area counts as the first free slot.
    // It is a fallback: a slot touched directly in the loop below replaces it. With 3 filled, the
    // area gives 3, but touching slot 1 gives 1.
    if (filledCount < capacity && draggedIndex >= filledCount && touchBox.intersectsRect(otomosetAreaRect))
        candidate = filledCount;
    for (int i = 0; i < std::min(capacity, filledCount + 1); ++i) {
        // A piece that is already a companion cannot be aimed at the free slot, which would put it
        // in two slots.
        if (i >= filledCount && draggedIndex < filledCount) continue;
        if (isIntersectsMyMipo(touchBox, *boxes[i])) candidate = i;
    }
    if (candidate < 0) return;
    dropTarget = boxes[candidate]->mipo;
    // A free slot borrows the dragged piece's id as a preview. It stays outside filledCount until
    // the drop is confirmed.
    if (candidate >= filledCount) dropTarget->setMipoId(dragged->getMipoId(), GimmickId(1));
    playMyMipoSelect(dropTarget);
}

void MyMipoManager::onMipoTouchMoved(engine::Touch* touch, Mipo* dragged) {
    if (!dragged || !touch) return;
    updateDropTarget(touchBoxAt(touch->getLocation()), dragged);
}

void MyMipoManager::onMipoTouchEnded(int mipoId) {
    if (!dropTarget) {
        playMyMipoWait();
        return;
    }
    const int targetId = dropTarget->getMipoId();
    // A target beyond the filled slots is the preview. It is counted before changeMyMipo, which
    // looks for filled slots and picks the pose by the count. With 2 filled, the preview at index
    // 2 becomes the third companion.
    if (getMyMipoIndex(targetId) >= filledCount) ++filledCount;
    changeMyMipo(targetId, mipoId);
    dropTarget = nullptr;
    EventManager::dispatch(GameEvent::EDIT_MPLST_MY_MIPO);
    AudioManager::getInstance()->playSE(AudioManager::SE_OTOMOSET);
}

void MyMipoManager::onMyMipoTouchBegan(Mipo* mipo) {
    // The piece starts as its own target, so a tap without a move ends as a drop on itself and
    // changes nothing.
    dropTarget = dragSource = mipo;
    playMyMipoStop();
    // Must follow the stop, which poses the whole room and would wipe out the selection.
    playMyMipoSelect(mipo);
}

void MyMipoManager::onMyMipoTouchMoved(engine::Touch* touch) {
    if (!dragSource || !touch) return;
    // The source is a companion, so updateDropTarget offers it the filled slots but neither the
    // set area nor the free slot.
    updateDropTarget(touchBoxAt(touch->getLocation()), dragSource);
}

// Needs an index below filledCount. Ids move down one slot while the piece objects stay: removing
// index 1 from 10, 20, 30, 40 leaves 10, 30, 40 and an empty slot.
void MyMipoManager::removeCompanion(int index) {
    // The badge is looked up before the shift, which overwrites the removed id in this slot.
    auto badge = mipoDataMap.find(boxes[index]->mipo->getMipoId());
    if (badge != mipoDataMap.end()) badge->second->unsetMyMipo();
    for (int i = index; i + 1 < filledCount; ++i) {
        _MipoBoxData& to = *boxes[i];
        to.mipo->setMipoId(boxes[i + 1]->mipo->getMipoId(), GimmickId(1));
        to.statusBox.setMipo(to.mipo);
        if (to.setEffectPlayer) to.setEffectPlayer->setVisible(false);
    }
    _MipoBoxData& last = *boxes[filledCount - 1];
    last.mipo->setMipoId(MipoBase::MIPO_ID_INVALID, last.mipo->getGimmickId());
    last.statusBox.unsetMipo();
    if (last.setEffectPlayer) last.setEffectPlayer->setVisible(true);
    // Lowered before the wait pose, so that the emptied last slot is treated as free and hidden.
    --filledCount;
    playMyMipoWait();
}

void MyMipoManager::onMyMipoTouchEnded() {
    if (!dragSource) {
        playMyMipoWait();
        return;
    }
    Mipo* source = dragSource;
    dragSource = nullptr;
    // Three outcomes: dropped on itself it settles back, dropped on another companion the two
    // swap, and dropped outside the slots it is removed.
    if (dropTarget == source) {
        playMyMipoSet(source);
    } else if (dropTarget) {
        // Both ids are read before either is written, since the first write would lose the
        // target's. The badges need no change, as both pieces stay companions.
        const int sourceId = source->getMipoId(), targetId = dropTarget->getMipoId();
        dropTarget->setMipoId(sourceId, GimmickId(1));
        playMyMipoSet(dropTarget);
        refreshMyMipoStatus(dropTarget);
        source->setMipoId(targetId, GimmickId(1));
        playMyMipoSet(source);
        refreshMyMipoStatus(source);
        EventManager::dispatch(GameEvent::EDIT_MPLST_MY_MIPO);
        AudioManager::getInstance()->playSE(AudioManager::SE_OTOMOSET);
    } else {
        const int index = getMyMipoIndex(source);
        if (index < filledCount) removeCompanion(index);
        EventManager::dispatch(GameEvent::EDIT_MPLST_MY_MIPO);
        AudioManager::getInstance()->playSE(AudioManager::SE_OTOMOOFF);
    }
    dropTarget = nullptr;
}
