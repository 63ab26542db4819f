// Finding what a script names on screen. A name is a node's name or an animation part's name (a part not
// found is tried again with ':' read as '_'); "a/b" is a b somewhere inside an a. Only what is drawn counts:
// hidden nodes and hidden parts hide everything below them. Of several matches the front one wins, as a
// finger would hit it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Engine/Base/Types.h"

namespace engine {
class Node;
}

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

}  // namespace drive
