// The garden's rules over the garden store: which steps of a piece's tree are done, open or locked, what a
// step rewards, how much of a material the player is shown to hold (the garden tutorial lends some), and the
// steps that can be gardened now. The dialogs draw what these say.
#pragma once

#include <array>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Base/Types.h"

class GardeningInfo;
class GardeningMaterialGroupMast;
class GardeningTreeMast;
class MipoMast;

namespace gardening {

// Reward commodities with a meaning of their own; any other commodity is an item.
enum class Reward : int { ROOM = 811, SCORE_UP = 1201, LIMIT_BREAK = 1202 };

enum class StepState { DONE, OPEN, LOCKED };

bool isDone(int mipoId, int lineNo, int stepNo);
// The step before it: the owned piece for (1, 1), the first step of the line above for a line's first step,
// the step to its left otherwise.
bool predecessorDone(int mipoId, int lineNo, int stepNo);
StepState stepState(int mipoId, int lineNo, int stepNo);

// The piece's tree row of that step, or null when the piece, its tree or the row is missing.
const GardeningTreeMast* treeRow(int mipoId, int lineNo, int stepNo);
const GardeningMaterialGroupMast* groupOf(const GardeningTreeMast* row);
// The group's materials as (id, amount) pairs, in slot order, including empty slots.
std::array<std::pair<int, int>, 4> materials(const GardeningMaterialGroupMast* group);
// Pairs whose material id is above 0.
int materialCount(const GardeningMaterialGroupMast* group);

// The stock shown and compared: the store's, plus the tutorial's send count while it has not been completed.
int shownStock(int materialId);
// Whether every material of the group is in stock as shown; true for no group.
bool inStock(const GardeningMaterialGroupMast* group);

// new, then the given initialisation, then autorelease; null when the initialisation fails.
template <class T, class Init>
T* made(Init&& init) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!init(*object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// A flowerbed's place on the map's origin node.
engine::Vec2 flowerbedPosition(int lineNo, int stepNo);
int flowerbedTag(int lineNo, int stepNo);

struct GardenableStep {
    int mipoId;
    const GardeningTreeMast* row;
    const GardeningMaterialGroupMast* group;
};
// Every step of every owned piece that can be gardened now, piece by piece in display order, then line by
// line and step by step.
std::vector<GardenableStep> gardenableSteps();

}  // namespace gardening
