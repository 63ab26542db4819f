// The piece book: the collection's sorted piece list as a flip book, each slot with the piece's picture
// (owned, released but not owned, or not yet released), its badges, its score and its level-up and garden
// buttons. The pictures are registered with the window's companion manager, so that they can be dragged
// into the formation.
#pragma once

#include <memory>
#include <vector>

#include "Engine/Base/Ref.h"
#include "Feature/Collection/PageFlipBook.h"

class Mipo;
class MipoListWnd;
class UiAnime;
class UiPart;

class MplistBookHalf {
public:
    MplistBookHalf(MipoListWnd* listWnd, UiAnime* player, int firstIndex, bool touchable);
    virtual ~MplistBookHalf();
    Mipo* makeMipoImg(int mipoId, bool touchable);

    UiAnime* player = nullptr;
    MipoListWnd* listWnd = nullptr;
    std::vector<engine::RefPtr<Mipo>> mipoImages;
    std::vector<engine::RefPtr<UiPart>> buttons;

private:
    void fillSlot(UiAnime* slot, int index, bool touchable);
};

class MplistBook : public PageFlipBook<MplistBookHalf> {
public:
    static MplistBook* createWithPlayer(UiAnime* hostPlayer, MipoListWnd* listWnd);
    bool initWithPlayer(UiAnime* hostPlayer, MipoListWnd* listWnd);
    ~MplistBook() override = default;
    void enabledLevelUpButton(bool enabled);

protected:
    const mplist::BookLayout& layout() const override;
    int entryCount() const override;
    void beforeRebuild() override;
    std::unique_ptr<MplistBookHalf> makeHalf(UiAnime* player, int firstIndex, bool touchable) override;
    void hookSwipeArea(UiPart* area) override;
};
