// Hit targets by name, walked in drawing order so that the last match is the front one.
#include "Tools/drive/PartFinder.h"

#include <algorithm>
#include <typeinfo>

#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Core/Node.h"

namespace drive {

namespace {

// A part has a visibility of its own besides the node's flag, and both must be on. Only this node
// is tested here; walk applies the result to everything below it.
bool drawn(const engine::Node* node) {
    if (!node->isVisible()) return false;
    if (auto* part = dynamic_cast<const engine::AnimePartSprite*>(node)) return part->isPartVisible();
    return true;
}

// Depth first, back to front. Returning before the children are visited is what drops the whole
// subtree of a hidden node.
void walk(engine::Node* node, std::vector<engine::Node*>& out) {
    if (!drawn(node)) return;
    node->sortAllChildren();
    const std::vector<engine::Node*>& children = node->getChildren();
    // Children with a negative z order are drawn behind their parent, so they go into the list
    // before it and the rest after it. This relies on the sort above, as the first loop stops at
    // the first child whose order is not negative.
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walk(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) walk(children[i], out);
}

bool nameMatches(const engine::Node* node, const std::string& want) {
    auto same = [&](const std::string& name) {
        // An unnamed node matches nothing, so a path with an empty segment, such as "a//b" or
        // "a/", finds nothing.
        if (name.empty()) return false;
        if (name == want) return true;
        // The replacement works one way: a wanted "a:b" also finds "a_b", but a wanted "a_b" does
        // not find "a:b".
        std::string alt = want;
        std::replace(alt.begin(), alt.end(), ':', '_');
        return name == alt;
    };
    if (same(node->getName())) return true;
    if (auto* part = dynamic_cast<const engine::AnimePartSprite*>(node)) return same(part->getPartName());
    return false;
}

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> segments;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        // For the last segment `slash` is npos, and substr cuts the huge length down to what is
        // left. "a/b" gives "a" and "b"; a path without a slash gives itself.
        segments.push_back(path.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return segments;
}

bool pathMatches(const engine::Node* node, const std::vector<std::string>& segments) {
    if (!nameMatches(node, segments.back())) return false;
    // `want` counts the segments still to be found above the node. Ancestors that match none are
    // skipped, so "a/b" also finds a b whose parent is x and whose grandparent is a.
    size_t want = segments.size() - 1;
    for (const engine::Node* up = node->getParent(); up && want > 0; up = up->getParent()) {
        if (nameMatches(up, segments[want - 1])) --want;
    }
    return want == 0;
}

engine::Vec2 middleOf(const engine::Node* node) {
    if (auto* part = dynamic_cast<const engine::AnimePartSprite*>(node)) {
        if (engine::AnimePlayer* nested = part->getNestedPlayer()) {
            // hasPart first: asking for a part that is not there would be recorded as a miss.
            engine::AnimePartSprite* area = nested->hasPart("_hit_area") ? nested->getPart("_hit_area") : nullptr;
            // A hidden hit area is passed over, and the point then comes from the part's own
            // radius or size.
            if (area && area->isPartVisible()) return middleOf(area);
        }
        if (part->getBoundingRadius() > 0) return part->convertToWorldSpace({});
        engine::Size size = part->getPartSize();
        // A picture is drawn around its pivot; a part without one spans its size from its origin, as the
        // game's hit areas do.
        engine::Vec2 pivot = part->getCell() >= 0 ? part->getPivot() : engine::Vec2(0, 0);
        // The offset runs from the pivot to the middle: with size 100 by 40, a pivot of (0.5, 0.5)
        // gives (0, 0), and a part without a cell gives (50, 20).
        return part->convertToWorldSpace({(0.5f - pivot.x) * size.width, (0.5f - pivot.y) * size.height});
    }
    engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

std::string className(const engine::Node* node) {
    std::string name = typeid(*node).name();
    // Itanium names: a length, then the name, nested names wrapped in N...E.
    size_t i = 0;
    std::string last;
    // Keeps the last name read: "N6engine4NodeE" yields "engine", then "Node", and the letters
    // between are skipped.
    while (i < name.size()) {
        if (std::isdigit(static_cast<unsigned char>(name[i]))) {
            size_t length = 0;
            while (i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])))
                length = length * 10 + size_t(name[i++] - '0');
            last = name.substr(i, length);
            i += length;
        } else {
            ++i;
        }
    }
    return last.empty() ? name : last;
}

void describePlayers(engine::Node* node, int depth, std::vector<std::string>& lines) {
    for (engine::Node* child : node->getChildren()) {
        if (auto* player = dynamic_cast<engine::AnimePlayer*>(child)) {
            std::string motion = player->getMotionName().empty() ? "(none)" : player->getMotionName();
            std::string line(size_t(depth) * 2 + 4, ' ');
            line += "player";
            if (!player->getName().empty()) line.append(" \"").append(player->getName()).append("\"");
            line.append(" motion ").append(motion);
            if (!player->isVisible()) line += " (hidden)";
            lines.push_back(line);
            // The search stops at a player, so players nested inside it get no line.
            continue;
        }
        describePlayers(child, depth, lines);
    }
}

}  // namespace

std::vector<engine::Node*> drawnNodes(engine::Node* root) {
    std::vector<engine::Node*> out;
    if (root) walk(root, out);
    return out;
}

engine::Vec2 tapPoint(const engine::Node* node) {
    return middleOf(node);
}

std::optional<FoundPart> findVisiblePart(engine::Node* root, const std::string& path) {
    if (!root || path.empty()) return std::nullopt;
    std::vector<std::string> segments = splitPath(path);
    std::vector<engine::Node*> nodes = drawnNodes(root);
    // The list runs back to front, so walking it in reverse meets the front match first.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (pathMatches(*it, segments)) return FoundPart{*it, middleOf(*it)};
    }
    return std::nullopt;
}

void describeWindows(engine::Node* scene, std::vector<std::string>& lines) {
    if (!scene) {
        lines.push_back("  no running scene");
        return;
    }
    // Goes through the children directly instead of drawnNodes, so that hidden windows are listed
    // too, marked as such.
    for (engine::Node* child : scene->getChildren()) {
        std::string name = child->getName().empty() ? "" : " \"" + child->getName() + "\"";
        lines.push_back("  " + className(child) + name + (child->isVisible() ? "" : " (hidden)"));
        if (auto* player = dynamic_cast<engine::AnimePlayer*>(child)) {
            lines.back() += " motion " + (player->getMotionName().empty() ? "(none)" : player->getMotionName());
            continue;
        }
        describePlayers(child, 0, lines);
    }
}

}  // namespace drive
