// The companion slots of the collection window's room: the piece standing in each slot with its poses, the
// status panel under it and the attendant badges on the book's pictures of companions. Every change of the
// formation goes through here: a book piece dropped into a free slot or onto a companion, a companion dragged
// onto another (they swap) or out of the slots (it leaves), and the auto-pick of the best scores.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/Types.h"
#include "Feature/Collection/MipoStatusBox.h"
#include "Game/Mipo/Piece/MipoBase.h"

namespace engine {
class Touch;
}
class Mipo;
class UiAnime;

class MyMipoManager {
public:
    static constexpr float TOUCH_BOX_W = 25, TOUCH_BOX_H = 30;
    static constexpr float SLOT_BOX_W = 160, SLOT_BOX_H = 114;
    static constexpr float SET_AREA_W = 621, SET_AREA_H = 475.2f;
    static constexpr float SET_AREA_X = 375, SET_AREA_Y = 955;

    // The name the game's code knows this class by; no library uses it.
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    struct _MipoBoxData {
        _MipoBoxData(Mipo* mipo, UiAnime* slotPlayer, UiAnime* statusPlayer, UiAnime* setEffectPlayer);
        Mipo* mipo;
        UiAnime* slotPlayer;
        MipoStatusBox statusBox;
        UiAnime* setEffectPlayer;
    };
    // The name the game's code knows this class by; no library uses it.
    // NOLINTNEXTLINE(bugprone-reserved-identifier)
    struct _MyMipoData : _MipoBoxData {
        _MyMipoData(Mipo* mipo, UiAnime* slotPlayer) : _MipoBoxData(mipo, slotPlayer, nullptr, nullptr) {}
        void setMyMipo();
        void unsetMyMipo();
        std::string badgePartName = "ui_badge_attendant";
        bool isMyMipo = false;
    };

    MyMipoManager();
    ~MyMipoManager();
    void makeOtomosetAreaRect();
    void setFormationId(int formationId);
    void addMyMipoBox(Mipo* mipo, UiAnime* slotPlayer, UiAnime* statusPlayer, UiAnime* setEffectPlayer);
    void clearMyMipo();

    void addMipo(Mipo* mipo, UiAnime* slotPlayer);
    void clearManageData();
    void setMyMipoBadge(int mipoId);
    void clearMyMipoBadge();
    bool isMyMipo(int mipoId) const;

    int getMyMipoIndex(int mipoId) const;
    int getMyMipoIndex(const Mipo* mipo) const;
    Mipo* getMyMipo(int mipoId) const;
    std::vector<int> getMyMipoIdList() const;
    virtual int getMyMipoCount() const { return filledCount; }
    int getCapacity() const { return static_cast<int>(boxes.size()); }
    const _MipoBoxData* getBox(int index) const { return boxes.at(index).get(); }

    void addMyMipo(int mipoId);
    void changeMyMipo(int fromId, int toId);
    void refreshMyMipoStatus(Mipo* mipo);
    void refreshMyMipoStatus(int mipoId);
    void setOmakase();
    void setBtnEnabled(bool enabled);

    using EAnimeType = MipoBase::EAnimeType;
    using PlayerCallback = MipoBase::PlayerCallback;
    void playMyMipoAnime(Mipo* mipo, int first, int second, int rest, bool loop, const PlayerCallback& done);
    void playMyMipoAnime(int first, int second, int rest, bool loop, const PlayerCallback& done);
    void playMyMipoSet(Mipo* mipo);
    void playMyMipoStop(Mipo* mipo);
    void playMyMipoSelect(Mipo* mipo);
    void playMyMipoInvisible(Mipo* mipo);
    void playMyMipoHide(Mipo* mipo);
    void playMyMipoStop();
    void playMyMipoWait();

    void onMipoTouchBegan();
    void onMipoTouchMoved(engine::Touch* touch, Mipo* dragged);
    void onMipoTouchEnded(int mipoId);
    void onMyMipoTouchBegan(Mipo* mipo);
    void onMyMipoTouchMoved(engine::Touch* touch);
    void onMyMipoTouchEnded();
    bool isIntersectsMyMipo(const engine::Rect& touchBox, const _MipoBoxData& box) const;

    // The 25 x 30 box centred on a point.
    static engine::Rect touchBoxAt(const engine::Vec2& location);
    // The slot box around a slot player's world origin.
    static engine::Rect slotBoxOf(const _MipoBoxData& box);

private:
    // Moves the drop target under the finger: the candidate slot for the touch box, or none.
    void updateDropTarget(const engine::Rect& touchBox, Mipo* dragged);
    void removeCompanion(int index);

    int filledCount = 0;
    engine::Rect otomosetAreaRect;
    std::map<int, std::unique_ptr<_MyMipoData>> mipoDataMap;
    std::vector<std::unique_ptr<_MipoBoxData>> boxes;
    Mipo* dropTarget = nullptr;
    Mipo* dragSource = nullptr;
    int formationIndex = 0;
};
