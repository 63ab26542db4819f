// Finding what a script names on screen. A name is a node's name or an animation part's name (a part not
// found is tried again with ':' read as '_'); "a/b" is a b somewhere inside an a. Only what is drawn counts:
// hidden nodes and hidden parts hide everything below them. Of several matches the front one wins, as a
// finger would hit it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Base/Types.h"
#include "Engine/Core/Node.h"

namespace drive {

struct FoundPart {
    engine::Node* node = nullptr;
    // Where a tap lands: a button's hit area centre, else the middle of the part or node, in the world.
    engine::Vec2 centre;
};

std::optional<FoundPart> findVisiblePart(engine::Node* root, const std::string& path);

// Where a tap on the node lands, as FoundPart::centre has it.
engine::Vec2 tapPoint(const engine::Node* node);

// Every drawn node of `root` in drawing order, back first.
std::vector<engine::Node*> drawnNodes(engine::Node* root);

// The scene's top-level nodes and every animation player with its motion, one line each.
void describeWindows(engine::Node* scene, std::vector<std::string>& lines);

// The first node of type T at `root` or below it, depth first, looking at most maxDepth levels down: a window
// sits a few levels under the scene, and a deeper search would only find its copies inside other windows.
template <class T>
T* findNodeOf(engine::Node* root, int maxDepth = 8) {
    if (!root || maxDepth < 0) return nullptr;
    if (auto* hit = dynamic_cast<T*>(root)) return hit;
    for (engine::Node* child : root->getChildren())
        if (T* hit = findNodeOf<T>(child, maxDepth - 1)) return hit;
    return nullptr;
}

}  // namespace drive
