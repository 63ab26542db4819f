// The room book's halves and the search for the room under a touch.
#include "Feature/Collection/BgListBook.h"

#include <vector>

#include "Core/GameManager.h"
#include "Core/Printed.h"
#include "Core/ResourcesManager.h"
#include "Core/UserDefaultKey.h"
#include "Data/Info/GardeningInfo.h"
#include "Data/Info/PlayerMipoData.h"
#include "Engine/Core/Touch.h"
#include "Feature/Collection/MipoListRules.h"
#include "Feature/Collection/MipoListWnd.h"
#include "Feature/Garden/GardenRules.h"

namespace {

// The names serve twice: layout() returns them for the book, and getBackgroundId looks up the
// resting halves by restLeft and restRight. They have to match the part names in the animation
// data.
const mplist::BookLayout ROOM_BOOK{
    "set_mplist_book_half_bg_l",  "set_mplist_book_half_bg_r",       "set_mplist_book_bg_l_1",
    "set_mplist_book_bg_r_1",     "set_mplist_book_bg_l_2",          "set_mplist_book_bg_r_2",
    "set_mplist_book_bg/book_bg", "anm_book_flip_bg/book_flip_turn", "anm_book_flip_bg/book_flip_return"};

// Half the side of a slot's touch square, in world units: a slot at (300, 200) takes touches from
// 245 to 355 across and from 145 to 255 up.
constexpr float SQUARE_HALF = 55;

}  // namespace

BgListBook* BgListBook::createWithPlayer(UiAnime* hostPlayer, MipoListWnd* listWnd) {
    return gardening::made<BgListBook>([&](BgListBook& made) { return made.initWithPlayer(hostPlayer, listWnd); });
}

bool BgListBook::initWithPlayer(UiAnime* hostPlayer, MipoListWnd* listWnd) {
    return initBook(hostPlayer, listWnd, 0);
}

const mplist::BookLayout& BgListBook::layout() const {
    return ROOM_BOOK;
}

int BgListBook::entryCount() const {
    return static_cast<int>(listWnd->getBgList().size());
}

// The half fills its slots in its constructor, so it is complete when returned. The flag is
// ignored, as both sides are filled alike.
std::unique_ptr<BgListBookHalf> BgListBook::makeHalf(UiAnime* player, int firstIndex, bool) {
    return std::make_unique<BgListBookHalf>(listWnd, player, firstIndex);
}

// The room is looked up once, when the touch begins, and its id is kept for the whole gesture.
// Moves and the end therefore go to the room first touched, even when the finger has slid over
// another one. Id 0 is a real room, the default one, so only a negative id means that no room was
// hit.
void BgListBook::hookSwipeArea(UiPart* area) {
    // The window decides whether a touch on a room is a tap, a drag or a page turn.
    area->touchBegan = [this](engine::Touch* touch, engine::Event* event) {
        touchedBackgroundId = getBackgroundId(touch);
        if (touchedBackgroundId >= 0) listWnd->onBgTouchBegan(touchedBackgroundId, touch, event);
    };
    area->touchMoved = [this](engine::Touch* touch, engine::Event* event) {
        if (touchedBackgroundId >= 0) listWnd->onBgTouchMoved(touchedBackgroundId, touch, event);
    };
    area->touchEnded = [this](engine::Touch* touch, engine::Event* event) {
        if (touchedBackgroundId >= 0) listWnd->onBgTouchEnded(touchedBackgroundId, touch, event);
    };
}

// Finds the slot square under the touch and turns it into a room id by way of the current page;
// returns -1 for a null touch, a miss or a slot beyond the end of the list.
int BgListBook::getBackgroundId(engine::Touch* touch) {
    // Measured once from the book at rest, as the slots never move. A flip layout has no halves at rest:
    // measuring it would leave no square for good.
    if (squares.empty() && bookPlayer && halfLeft1 && !halfLeft2) {
        std::string name;
        // Runs on across both halves, so the left one has slots 0 to 3 and the right one 4 to 7.
        // It advances in the loop header, so a missing part does not shift the numbers of the
        // slots after it.
        int slot = 0;
        for (const char* half : {ROOM_BOOK.restLeft, ROOM_BOOK.restRight}) {
            UiAnime* halfPlayer = bookPlayer->hasPart(half) ? bookPlayer->playerOfPart(half) : nullptr;
            for (int n = 1; n <= 4; ++n, ++slot) {
                name = printed("set_mplist_bg_%d", n);
                UiPart* part = halfPlayer ? halfPlayer->spriteOfPart(name) : nullptr;
                if (!part) continue;
                const engine::Vec2 p = part->convertToWorldSpace(engine::Vec2());
                squares.push_back(
                    {slot, engine::Rect(p.x - SQUARE_HALF, p.y - SQUARE_HALF, 2 * SQUARE_HALF, 2 * SQUARE_HALF)});
            }
        }
    }
    // Checked only after the measuring, so a call with a null touch can still fill the squares.
    if (!touch) return -1;
    for (const SlotSquare& square : squares) {
        if (!square.rect.containsPoint(touch->getLocation())) continue;
        const auto& list = listWnd->getBgList();
        // With six rooms on page 0, slot 5 gives the last room, while slot 6 gives index 6, which
        // is outside the list and yields -1.
        const int index = mplist::PAGE_SIZE * currentPage + square.slot;
        return index >= 0 && size_t(index) < list.size() ? list[size_t(index)]->getMipoId() : -1;
    }
    return -1;
}

// Returns the world height of the flick area's upper edge, or nothing while the book, the area or
// its hit part is missing. A round hit area counts from its origin, so y 400 with radius 30 gives
// 430; one without a radius uses the top of its part size.
std::optional<float> BgListBook::topOfBook() const {
    UiPart* area = bookPlayer ? bookPlayer->spriteOfPart("button_mplist:book_area_flick_1") : nullptr;
    engine::AnimePartSprite* hit =
        area && area->getNestedPlayer() ? area->getNestedPlayer()->getPart("_hit_area") : nullptr;
    if (!hit) return std::nullopt;
    if (hit->getBoundingRadius() > 0) return hit->convertToWorldSpace({}).y + hit->getBoundingRadius();
    return hit->convertToWorldSpace({0, hit->getPartSize().height}).y;
}

// Fills up to four slots with the rooms from firstIndex on and hides the rest: with six rooms and
// firstIndex 4, the first two slots show rooms 4 and 5 of the list and the other two disappear.
BgListBookHalf::BgListBookHalf(MipoListWnd* wnd, UiAnime* half, int firstIndex) : player(half), listWnd(wnd) {
    const int settingId = GameManager::getInstance()->getGardeningInfo()->getSettingBackgroundId();
    const auto& list = listWnd->getBgList();
    const auto& shown = listWnd->getBgShownMap();
    std::string name;
    for (int k = 0; k < 4; ++k) {
        name = printed("set_mplist_bg_%d", k + 1);
        if (!player->hasPart(name)) continue;
        UiAnime* slot = player->playerOfPart(name);
        if (!slot) continue;
        const int index = firstIndex + k;
        if (index < static_cast<int>(list.size())) {
            const int id = list[index]->getMipoId();
            if (engine::Texture2D* room = ResourcesManager::getInstance()->loadRoomBgTexture(id))
                slot->changeCellMapTexture("ui_dummy_ro", room);
            slot->setPartVisible("ui_badge_attendant-bg", id == settingId);
            // Hidden first, because the code below only ever switches the badge on.
            slot->setPartVisible("ui_badge_new_2", false);
            // A room without an entry counts as new, just like one whose flag is false.
            const auto flag = shown.find(id);
            // The default room is never new.
            if (id != 0 && (flag == shown.end() || !flag->second)) {
                slot->setPartVisible("ui_badge_new_2", true);
                UserDefaultKey::displayNewlyBg(id);
            }
        } else {
            player->setPartVisible(name, false);
            slot->setPartVisible("ui_badge_attendant-bg", false);
            slot->setPartVisible("ui_badge_new_2", false);
        }
        slot->update(0);
    }
}
