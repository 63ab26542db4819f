// The room book: the owned room backgrounds as a flip book, each slot with the room's picture, the badge of
// the room now set and a new badge. The slots take no touches themselves: the swipe area finds the room under
// a touch and hands it to the window, which makes it a tap, a drag onto the room or a page turn.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "Engine/Base/Types.h"
#include "Feature/Collection/PageFlipBook.h"

class MipoListWnd;
class UiAnime;

class BgListBookHalf {
public:
    BgListBookHalf(MipoListWnd* listWnd, UiAnime* player, int firstIndex);
    virtual ~BgListBookHalf() = default;

    UiAnime* player = nullptr;
    MipoListWnd* listWnd = nullptr;
};

class BgListBook : public PageFlipBook<BgListBookHalf> {
public:
    static BgListBook* createWithPlayer(UiAnime* hostPlayer, MipoListWnd* listWnd);
    bool initWithPlayer(UiAnime* hostPlayer, MipoListWnd* listWnd);
    ~BgListBook() override = default;
    // The room under the touch on the shown spread, or -1.
    int getBackgroundId(engine::Touch* touch);
    // The top edge of the book's swipe area in the world, when the book has one.
    std::optional<float> topOfBook() const;

    int touchedBackgroundId = -1;

protected:
    const mplist::BookLayout& layout() const override;
    int entryCount() const override;
    std::unique_ptr<BgListBookHalf> makeHalf(UiAnime* player, int firstIndex, bool touchable) override;
    void hookSwipeArea(UiPart* area) override;

private:
    struct SlotSquare {
        int slot;  // 0 to 7 on the spread
        engine::Rect rect;
    };
    std::vector<SlotSquare> squares;
};
