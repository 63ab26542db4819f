// The event buttons' rail beside a map, as drawn: each button's pictures (face, caption plate, time plate, term
// tag) stand in from the screen's sides and clear of the next button's.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/GameManager.h"
#include "Data/Info/EventData.h"
#include "Data/Info/EventInfo.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Core/Director.h"
#include "Engine/Render/Label.h"
#include "Map/EventButtonInfo.h"
#include "UI/UiAnime.h"

namespace eventrail {

// The events whose buttons stand on a rail, named by id, on a clock of their own (the time another test left
// would start or end them): "ev1" an area mission ending in 23 hours, "fes" a ranking fest in 3 days, "ev2", "ev3"
// and "ev4" three-area missions in 13, 5 and 9 days.
inline void addEvents(const std::vector<std::string>& ids) {
    struct Row {
        const char* id;
        EventData::EEventType type;
        int64_t startDate;  // long past; apart so that the rail's order is fixed
        int64_t lasts;
    };
    constexpr int64_t HOUR = 3'600'000LL, DAY = 24 * HOUR;
    static const Row rows[] = {{"ev1", EventData::ALL_AREA_MISSION, 0, 23 * HOUR},
                               {"fes", EventData::RANKING_FEST, 1, 3 * DAY},
                               {"ev2", EventData::ALL_AREA_MISSION_3, 2, 13 * DAY},
                               {"ev3", EventData::ALL_AREA_MISSION_3, 3, 5 * DAY},
                               {"ev4", EventData::ALL_AREA_MISSION_3, 4, 9 * DAY}};
    const int64_t now = 1'785'542'400'000;
    GameManager::getInstance()->setServerTime(now);
    for (const std::string& id : ids) {
        const Row* row = std::find_if(std::begin(rows), std::end(rows), [&](const Row& r) { return id == r.id; });
        ASSERT_NE(row, std::end(rows)) << id;
        EventInfo::getInstance()->addEventData(row->id, 1, row->type, row->startDate, now + row->lasts, 0, 1, 0, 0,
                                               false, {}, {});
    }
}

// {left, bottom, right, top} in the world.
using Box = std::array<float, 4>;

inline void grow(Box& box, engine::Vec2 a, engine::Vec2 b) {
    box = {std::min({box[0], a.x, b.x}), std::min({box[1], a.y, b.y}), std::max({box[2], a.x, b.x}),
           std::max({box[3], a.y, b.y})};
}

// What the node and the shown nodes under it draw: the stored picture of each part's cell (a sliced part at its
// own size) and the letters of each caption.
inline void addDrawn(const engine::Node* node, Box& box) {
    if (!node->isVisible() || node->getDisplayedOpacity() == 0) return;
    if (auto* part = dynamic_cast<const engine::AnimePartSprite*>(node)) {
        if (!part->isPartVisible()) return;
        const engine::AnimePlayer* owner = part->getOwner();
        if (part->getCell() >= 0 && owner && owner->getProject()) {
            const engine::AnimeCell& cell = owner->getProject()->cells[size_t(part->getCell())];
            const engine::AnimePart* data = part->getPartData();
            const engine::Size size = part->getPartSize();
            float left, bottom, width, height;
            if (data && data->slice > 0 && !(size == cell.canvas)) {
                left = -cell.pivot.x * size.width;
                bottom = -cell.pivot.y * size.height;
                width = size.width;
                height = size.height;
            } else {
                left = -cell.pivot.x * cell.canvas.width + cell.trim.x;
                const float top = (1 - cell.pivot.y) * cell.canvas.height - cell.trim.y;
                width = cell.rect.size.width;
                height = cell.rect.size.height;
                bottom = top - height;
            }
            grow(box, node->convertToWorldSpace({left, bottom}),
                 node->convertToWorldSpace({left + width, bottom + height}));
        }
    } else if (auto* label = dynamic_cast<const engine::Label*>(node)) {
        const engine::Rect ink = label->getInkBox(true);
        if (!label->getString().empty() && ink.size.width > 0)
            grow(box, node->convertToWorldSpace({ink.getMinX(), ink.getMinY()}),
                 node->convertToWorldSpace({ink.getMaxX(), ink.getMaxY()}));
    }
    for (const engine::Node* child : node->getChildren()) addDrawn(child, box);
}

// What a node draws, as a box; empty (left past right) when it draws nothing.
inline Box drawnBox(const engine::Node* node) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    if (node) addDrawn(node, box);
    return box;
}

// Each shown button's box, in rail order.
inline std::vector<Box> buttonBoxes(const std::vector<std::unique_ptr<EventButtonInfo>>& buttons) {
    std::vector<Box> boxes;
    for (const auto& button : buttons) {
        UiAnime* player = button->getPlayer();
        UiPart* part = player ? player->spriteOfPart(button->getButtonName()) : nullptr;
        if (!part || !part->isPartVisible()) continue;
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        addDrawn(part, box);
        if (box[0] < box[2]) boxes.push_back(box);
    }
    return boxes;
}

// Plates closer than this read as touching.
constexpr float GAP = 10;
// A plate closer than this to the screen's side reads as running off it.
constexpr float EDGE = 16;

// The fest's term tag (or its counting tag) stands clear of the trophy on its face.
inline void expectTermTagOffTheFace(const std::vector<std::unique_ptr<EventButtonInfo>>& buttons) {
    const auto fest = std::find_if(buttons.begin(), buttons.end(),
                                   [](const auto& b) { return b->getType() == EventButtonInfo::RANKING_FEST; });
    ASSERT_NE(fest, buttons.end()) << "a fest on the rail";
    UiAnime* player = (*fest)->getPlayer();
    UiPart* part = player ? player->spriteOfPart((*fest)->getButtonName()) : nullptr;
    engine::AnimePlayer* looks = part ? part->getNestedPlayer() : nullptr;
    ASSERT_NE(looks, nullptr);
    const Box face = drawnBox(looks->getPart("face"));
    ASSERT_LT(face[0], face[2]) << "the face is drawn";
    int shown = 0;
    for (const char* name :
         {"ui_badge_fes_stageA", "ui_badge_fes_stageB", "ui_badge_fes_stageC", "ui_badge_fes_calculate"}) {
        const Box tag = drawnBox(looks->getPart(name));
        if (tag[0] >= tag[2]) continue;
        ++shown;
        EXPECT_GE(tag[1], face[3]) << name << " from " << int(tag[1]) << " up stands over the face, whose top is at "
                                   << int(face[3]);
    }
    EXPECT_EQ(shown, 1) << "one tag shown";
}

inline void expectApartAndOnScreen(const std::vector<std::unique_ptr<EventButtonInfo>>& buttons, size_t expected) {
    const std::vector<Box> boxes = buttonBoxes(buttons);
    ASSERT_EQ(boxes.size(), expected) << "buttons shown on the rail, of " << buttons.size();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Box& b = boxes[i];
        const std::string which = "button " + std::to_string(i + 1) + " at (" + std::to_string(int(b[0])) + "," +
                                  std::to_string(int(b[1])) + ")-(" + std::to_string(int(b[2])) + "," +
                                  std::to_string(int(b[3])) + ")";
        EXPECT_GE(b[0], EDGE) << which << " stands in from the screen's side";
        EXPECT_LE(b[2], win.width - EDGE) << which << " stands in from the screen's side";
        EXPECT_GE(b[1], 0) << which;
        EXPECT_LE(b[3], win.height) << which;
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& o = boxes[j];
            const bool apart = b[2] + GAP <= o[0] || o[2] + GAP <= b[0] || b[3] + GAP <= o[1] || o[3] + GAP <= b[1];
            EXPECT_TRUE(apart) << which << " stands clear of button " << j + 1 << " at (" << int(o[0]) << ","
                               << int(o[1]) << ")-(" << int(o[2]) << "," << int(o[3]) << ")";
        }
    }
}

}  // namespace eventrail
