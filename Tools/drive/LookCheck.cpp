// The look check: the screen read from the scene, and the rules run over it and the picture.
#include "Tools/drive/LookCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

#include "Classes/UI/UiPart.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/TransformedRect.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/ClippingNode.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/LayerColor.h"
#include "Engine/Render/Scale9Sprite.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Utf8.h"
#include "Engine/UI/ScrollView.h"
#include "Tools/drive/PartFinder.h"

namespace drive::look {

namespace {

// Ink may stand this far past its plate or bounds: a letter's soft edge, or a point of rounding.
constexpr float SLACK = 1.5f;
// A pixel within this much of the fill colour, in every channel, shows the fill.
constexpr int FILL_TOLERANCE = 12;
// Fewer fill pixels than this and the text counts as covered.
constexpr int MIN_FILL_PIXELS = 4;
// The width the layouts are drawn for.
constexpr float DESIGN_WIDTH = 750;
// The smallest letters a player reads at arm's length: the game sets its players' names and short notes at 18
// to 19, and shows them a little smaller in a strip or a rail drawn at nine tenths.
constexpr float LEAST_TEXT_SIZE = 17;
// Bold letters over this size may stand at the lower contrast of large text.
constexpr float LARGE_TEXT_SIZE = 24;

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
    return inner.getMinX() >= outer.getMinX() - SLACK && inner.getMaxX() <= outer.getMaxX() + SLACK &&
           inner.getMinY() >= outer.getMinY() - SLACK && inner.getMaxY() <= outer.getMaxY() + SLACK;
}

// Overlaps of a point or so are touching edges, not covering.
bool overlapping(const engine::Rect& a, const engine::Rect& b) {
    float w = std::min(a.getMaxX(), b.getMaxX()) - std::max(a.getMinX(), b.getMinX());
    float h = std::min(a.getMaxY(), b.getMaxY()) - std::max(a.getMinY(), b.getMinY());
    return w > 2 && h > 2;
}

engine::Rect intersection(const engine::Rect& a, const engine::Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX()), y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

std::string describe(const engine::Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f,%.0f %.0fx%.0f)", r.getMinX(), r.getMinY(), r.size.width, r.size.height);
    return text;
}

bool related(const std::vector<uintptr_t>& a, const std::vector<uintptr_t>& b) {
    if (a.empty() || b.empty()) return false;
    return std::find(b.begin(), b.end(), a.front()) != b.end() || std::find(a.begin(), a.end(), b.front()) != a.end();
}

bool isChinese(char32_t c) {
    return (c >= 0x3400 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0x3040 && c <= 0x30ff);
}

bool isLatin(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// LS_MSG_DATA, ui_btn_ok, txt_title2: identifier words joined by underscores.
bool looksLikeKey(const std::string& text) {
    if (text.empty() || !isLatin(text[0])) return false;
    bool underscore = false;
    for (char c : text) {
        if (c == '_') {
            underscore = true;
        } else if (!isLatin(c) && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    return underscore && text.back() != '_';
}

// Terms that the game's Chinese texts write in Latin letters as they stand.
const std::set<std::string>& latinTerms() {
    static const std::set<std::string> terms{"ID", "Wi-Fi", "Apple", "NT$", "VS", "Lv", "Lv.", "English"};
    return terms;
}

// A word of two Latin letters or more that is no known term, or a Latin letter standing alone as the whole text
// (a stray "A"). A run of letters and digits together is a code or a number ("K2JW8Z", "1MB", "x1.5").
std::string latinWord(const std::string& text) {
    if (text.size() == 1 && isLatin(text[0])) return text;
    auto inWord = [](char c) { return isLatin(c) || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '$'; };
    for (size_t i = 0; i < text.size();) {
        if (!inWord(text[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        int letters = 0;
        bool digits = false;
        for (; j < text.size() && inWord(text[j]); ++j) {
            letters += isLatin(text[j]) ? 1 : 0;
            digits = digits || (text[j] >= '0' && text[j] <= '9');
        }
        const std::string word = text.substr(i, j - i);
        if (letters >= 2 && !digits && !latinTerms().count(word)) return word;
        i = j;
    }
    return {};
}

// Pixel rows and columns that a rectangle of screen points covers, clamped to the picture.
struct PixelBox {
    int x0, y0, x1, y1;  // columns [x0, x1), rows [y0, y1) from the top
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
};

PixelBox pixelsOf(const engine::Rect& r, const engine::Image& picture) {
    const int w = picture.getWidth(), h = picture.getHeight();
    PixelBox box{int(std::floor(r.getMinX())), int(std::floor(float(h) - r.getMaxY())), int(std::ceil(r.getMaxX())),
                 int(std::ceil(float(h) - r.getMinY()))};
    box.x0 = std::clamp(box.x0, 0, w);
    box.x1 = std::clamp(box.x1, box.x0, w);
    box.y0 = std::clamp(box.y0, 0, h);
    box.y1 = std::clamp(box.y1, box.y0, h);
    return box;
}

// Marks every cell within `radius` cells (both ways) of a marked one.
std::vector<char> grown(const std::vector<char>& mask, int w, int h, int radius) {
    std::vector<char> rows(mask.size(), 0), out(mask.size(), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!mask[size_t(y * w + x)]) continue;
            for (int k = std::max(0, x - radius); k <= std::min(w - 1, x + radius); ++k) rows[size_t(y * w + k)] = 1;
        }
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!rows[size_t(y * w + x)]) continue;
            for (int k = std::max(0, y - radius); k <= std::min(h - 1, y + radius); ++k) out[size_t(k * w + x)] = 1;
        }
    }
    return out;
}

double channel(uint8_t value) {
    double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relativeLuminance(engine::Color3B color) {
    return 0.2126 * channel(color.r) + 0.7152 * channel(color.g) + 0.0722 * channel(color.b);
}

double contrastRatio(engine::Color3B a, engine::Color3B b) {
    double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double measuredContrast(const Text& text, const engine::Image& picture) {
    const float margin = 4;
    const PixelBox box = pixelsOf(engine::Rect(text.ink.getMinX() - margin, text.ink.getMinY() - margin,
                                               text.ink.size.width + 2 * margin, text.ink.size.height + 2 * margin),
                                  picture);
    const int w = box.width(), h = box.height();
    if (w <= 0 || h <= 0) return -1;
    std::vector<char> fill(size_t(w) * size_t(h), 0);
    int fillCount = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            engine::Color4B p = picture.getPixel(box.x0 + x, box.y0 + y);
            bool near = std::abs(p.r - text.fill.r) <= FILL_TOLERANCE &&
                        std::abs(p.g - text.fill.g) <= FILL_TOLERANCE && std::abs(p.b - text.fill.b) <= FILL_TOLERANCE;
            if (near) {
                fill[size_t(y * w + x)] = 1;
                ++fillCount;
            }
        }
    }
    if (fillCount < MIN_FILL_PIXELS) return -1;
    // One pixel out is the letters' soft edge, a blend of both colours; two and three out is what stands there.
    const std::vector<char> edge = grown(fill, w, h, 1), ring = grown(fill, w, h, 3);
    std::vector<double> ratios;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y * w + x);
            if (!ring[i] || edge[i]) continue;
            engine::Color4B p = picture.getPixel(box.x0 + x, box.y0 + y);
            ratios.push_back(contrastRatio(text.fill, engine::Color3B(p.r, p.g, p.b)));
        }
    }
    // Nothing but the fill around the letters: they stand on their own colour.
    if (ratios.empty()) return 1;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    return ratios[ratios.size() / 2];
}

std::vector<Finding> checkScreen(const Screen& screen, const engine::Image& picture) {
    std::vector<Finding> found;
    std::set<std::pair<std::string, std::string>> seen;
    auto add = [&](const std::string& kind, std::string subject, const std::string& detail) {
        // A script names a text on one line.
        std::replace(subject.begin(), subject.end(), '\n', ' ');
        if (seen.insert({kind, subject}).second) found.push_back({kind, subject, detail});
    };
    bool chinese = false;
    for (const Text& text : screen.texts) {
        for (char32_t c : engine::utf8::decode(text.text)) chinese = chinese || isChinese(c);
    }

    const float sizeScale = screen.pixelsPerPoint;
    std::vector<bool> shown(screen.texts.size(), true);
    for (size_t i = 0; i < screen.texts.size(); ++i) {
        const Text& text = screen.texts[i];
        if (text.hasPlate && !inside(text.ink, text.plate)) {
            add("outside", text.text,
                describe(text.ink) + " stands past its plate " + text.plateName + " " + describe(text.plate));
        } else if (!text.hasPlate && !inside(text.ink, screen.visible)) {
            add("outside", text.text, describe(text.ink) + " stands past the screen " + describe(screen.visible));
        }
        if (text.bounded && !inside(text.ink, text.bounds)) {
            add("clipped", text.text,
                describe(text.ink) + " is cut by " + text.boundsName + " " + describe(text.bounds));
        }
        if (text.opaque) {
            const double ratio = measuredContrast(text, picture);
            shown[i] = ratio >= 0;
            const double least = text.bold && text.sizePx > LARGE_TEXT_SIZE * sizeScale ? 3.0 : 4.5;
            if (shown[i] && !text.covered && ratio < least) {
                char detail[96];
                std::snprintf(detail, sizeof detail, "%.2f:1 against what is behind it, under %.1f:1", ratio, least);
                add("contrast", text.text, detail);
            }
        }
        if (shown[i] && !text.covered && text.sizePx > 0 && text.sizePx / sizeScale < LEAST_TEXT_SIZE - 0.05f) {
            char detail[96];
            std::snprintf(detail, sizeof detail, "letters of %.1f points, under %.0f", text.sizePx / sizeScale,
                          LEAST_TEXT_SIZE);
            // The parts it stands in, nearest first, say where to find it in the layouts.
            std::string where = detail;
            for (size_t k = 0; k < text.partNames.size() && k < 3; ++k)
                where += (k ? " < " : ", in ") + text.partNames[k];
            add("small", text.text, where);
        }
        if (!chinese) continue;
        bool partName = false;
        for (const std::string& name : text.partNames) partName = partName || (!name.empty() && name == text.text);
        if (looksLikeKey(text.text) || (partName && !latinWord(text.text).empty())) {
            add("key", text.text, "a text key or part name on a Chinese screen");
        } else if (std::string word = latinWord(text.text); !word.empty()) {
            add("latin", text.text, "the Latin word \"" + word + "\" on a Chinese screen");
        }
    }

    struct Item {
        std::string subject;
        engine::Rect rect;
        const std::vector<uintptr_t>* lineage;
    };
    std::vector<Item> items;
    for (size_t i = 0; i < screen.texts.size(); ++i) {
        if (shown[i]) items.push_back({screen.texts[i].text, screen.texts[i].ink, &screen.texts[i].lineage});
    }
    for (const Button& button : screen.buttons)
        items.push_back({"[" + button.name + "]", button.area, &button.lineage});
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j) {
            if (!overlapping(items[i].rect, items[j].rect) || related(*items[i].lineage, *items[j].lineage)) continue;
            add("overlap", items[i].subject + " | " + items[j].subject,
                describe(items[i].rect) + " and " + describe(items[j].rect) + " cover " +
                    describe(intersection(items[i].rect, items[j].rect)));
        }
    }
    return found;
}

// --- Reading the scene ----------------------------------------------------------------------------------

namespace {

struct Picture {
    engine::Rect rect;
    std::string name;
    size_t order;
    std::vector<uintptr_t> lineage;
    bool opaque;
    // Filled over all of its box: a layout's sliced plate or a block of colour, where a cell may be a shape
    // with see-through corners or a frame with an open middle, and a nine-slice sprite may be a clear frame.
    bool solid;
};

bool isSolid(const engine::Node* node) {
    if (auto* part = dynamic_cast<const engine::AnimePartSprite*>(node)) {
        const engine::AnimePart* data = part->getPartData();
        return data && data->slice > 0;
    }
    return dynamic_cast<const engine::LayerColor*>(node) != nullptr;
}

std::vector<uintptr_t> lineageOf(const engine::Node* node) {
    std::vector<uintptr_t> ids;
    for (const engine::Node* n = node; n; n = n->getParent()) ids.push_back(reinterpret_cast<uintptr_t>(n));
    return ids;
}

std::string nameOf(const engine::Node* node) {
    if (auto* part = dynamic_cast<const engine::AnimePartSprite*>(node)) {
        if (!part->getPartName().empty()) return part->getPartName();
    }
    if (!node->getName().empty()) return node->getName();
    return "(unnamed)";
}

engine::Rect worldRect(const engine::Node* node, const engine::Rect& local) {
    return engine::transformRect(local, node->getNodeToWorldTransform());
}

// The box a node's picture covers on screen; false for a node that draws no picture.
bool pictureRect(const engine::Node* node, engine::Rect& out) {
    if (auto* part = dynamic_cast<const engine::AnimePartSprite*>(node)) {
        const engine::AnimePlayer* owner = part->getOwner();
        const engine::AnimeProjectPtr project = owner ? owner->getProject() : nullptr;
        if (part->getCell() < 0 || !project) return false;
        const std::vector<engine::AnimeCell>& cells = project->cells;
        if (size_t(part->getCell()) >= cells.size()) return false;
        const engine::AnimeCell& cell = cells[size_t(part->getCell())];
        const engine::AnimePart* data = part->getPartData();
        engine::Size size = part->getPartSize();
        if (data && data->slice > 0 && !(size == cell.canvas)) {
            out = worldRect(node, {-cell.pivot.x * size.width, -cell.pivot.y * size.height, size.width, size.height});
        } else {
            float left = -cell.pivot.x * cell.canvas.width + cell.trim.x;
            float top = (1 - cell.pivot.y) * cell.canvas.height - cell.trim.y;
            out = worldRect(node, {left, top - cell.rect.size.height, cell.rect.size.width, cell.rect.size.height});
        }
        return out.size.width > 0 && out.size.height > 0;
    }
    if (dynamic_cast<const engine::Sprite*>(node) || dynamic_cast<const engine::Scale9Sprite*>(node) ||
        dynamic_cast<const engine::LayerColor*>(node)) {
        const engine::Size& size = node->getContentSize();
        if (size.width <= 0 || size.height <= 0) return false;
        out = worldRect(node, {0, 0, size.width, size.height});
        return true;
    }
    return false;
}

// The tap area of a button part: its "_hit_area", as a finger finds it.
bool buttonArea(const engine::Node* node, engine::Rect& out) {
    auto* part = dynamic_cast<const UiPart*>(node);
    if (!part || !part->getNestedPlayer()) return false;
    engine::AnimePlayer* looks = part->getNestedPlayer();
    if (!looks->hasPart("_hit_area")) return false;
    const engine::AnimePartSprite* area = looks->getPart("_hit_area");
    if (!area->isPartVisible()) return false;
    if (float radius = area->getBoundingRadius(); radius > 0) {
        out = worldRect(area, {-radius, -radius, 2 * radius, 2 * radius});
    } else {
        const engine::Size size = area->getPartSize();
        out = worldRect(area, {0, 0, size.width, size.height});
    }
    return out.size.width > 0 && out.size.height > 0;
}

// How deep the nearest common ancestor of two nodes lies, counted from the scene.
size_t commonDepth(const std::vector<uintptr_t>& a, const std::vector<uintptr_t>& b) {
    size_t depth = 0;
    auto ia = a.rbegin(), ib = b.rbegin();
    while (ia != a.rend() && ib != b.rend() && *ia == *ib) {
        ++depth;
        ++ia;
        ++ib;
    }
    return depth;
}

// A button is seen when it draws a face of its own and no picture drawn later, not its own, covers the middle
// of its tap area: a tap area without a face (a list's flick area, a piece's tap area) is no button to see,
// and a stage button that the map's footer passes over is out of sight.
bool seen(const engine::Node* button, size_t order, const engine::Rect& area, const std::vector<Picture>& pictures) {
    const engine::Vec2 middle(area.getMidX(), area.getMidY());
    const uintptr_t id = reinterpret_cast<uintptr_t>(button);
    bool face = false;
    for (const Picture& picture : pictures) {
        if (picture.order <= order) continue;
        const bool own = std::find(picture.lineage.begin(), picture.lineage.end(), id) != picture.lineage.end();
        face = face || own;
        if (!own && picture.opaque && picture.rect.containsPoint(middle)) return false;
    }
    return face;
}

engine::Color3B multiply(engine::Color3B a, engine::Color3B b) {
    return {uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255)};
}

}  // namespace

Screen readScreen(engine::Node* scene, engine::Size winSize) {
    Screen screen;
    screen.visible = engine::Rect(0, 0, winSize.width, winSize.height);
    screen.pixelsPerPoint = winSize.width / DESIGN_WIDTH;
    const std::vector<engine::Node*> nodes = drawnNodes(scene);
    std::vector<Picture> pictures;
    size_t front = 0;  // the first node of the front window
    for (size_t i = 0; i < nodes.size(); ++i) {
        engine::Rect rect;
        if (!pictureRect(nodes[i], rect) || nodes[i]->getDisplayedOpacity() == 0) continue;
        pictures.push_back({rect, nameOf(nodes[i]), i, lineageOf(nodes[i]), nodes[i]->getDisplayedOpacity() >= 200,
                            isSolid(nodes[i])});
        if (nodes[i]->getDisplayedOpacity() >= 100 && inside(screen.visible, rect)) front = i;
    }
    for (size_t i = front; i < nodes.size(); ++i) {
        engine::Node* node = nodes[i];
        if (engine::Rect area; buttonArea(node, area)) {
            if (seen(node, i, area, pictures)) screen.buttons.push_back({nameOf(node), area, lineageOf(node)});
            continue;
        }
        auto* label = dynamic_cast<engine::Label*>(node);
        if (!label || label->getString().empty() || label->getDisplayedOpacity() == 0) continue;
        const engine::Rect inkLocal = label->getInkBox(true);
        if (inkLocal.size.width <= 0 || inkLocal.size.height <= 0) continue;
        Text text;
        text.text = label->getString();
        text.ink = worldRect(label, inkLocal);
        text.lineage = lineageOf(label);
        const engine::AffineTransform world = label->getNodeToWorldTransform();
        const float scale = std::sqrt(std::abs(world.a * world.d - world.b * world.c));
        text.sizePx = label->getFontSize() * scale;
        text.bold = label->isBold() || label->getFontFile().find("Bold") != std::string::npos;
        engine::Color3B letter = label->getStringLength() > 0 ? label->getLetterColor(0) : engine::Color3B::white();
        const engine::Color4B& own = label->getTextColor();
        text.fill = multiply(multiply(engine::Color3B(own.r, own.g, own.b), label->getDisplayedColor()), letter);
        text.opaque = own.a == 255 && label->getDisplayedOpacity() == 255;

        bool scrolledOut = false;
        if (label->getDimensions().width > 0 || label->getDimensions().height > 0) {
            const engine::Size& box = label->getContentSize();
            text.bounded = true;
            text.bounds = worldRect(label, {0, 0, box.width, box.height});
            text.boundsName = "its label's box";
        }
        for (engine::Node* up = label->getParent(); up; up = up->getParent()) {
            if (auto* part = dynamic_cast<engine::AnimePartSprite*>(up)) text.partNames.push_back(part->getPartName());
            if (auto* clip = dynamic_cast<engine::ClippingRectangleNode*>(up); clip && clip->isClippingEnabled()) {
                const engine::Rect region = worldRect(clip, clip->getClippingRegion());
                text.bounds = text.bounded ? intersection(text.bounds, region) : region;
                if (!text.bounded) text.boundsName = "the clip " + nameOf(clip);
                text.bounded = true;
            }
            // A list shows what lies in its view: a row scrolled out is not drawn, one half out is drawn in part.
            if (auto* list = dynamic_cast<engine::ScrollView*>(up)) {
                const engine::Size& view = list->getViewSize();
                const engine::Rect shown = worldRect(list, {0, 0, view.width, view.height});
                if (!overlapping(text.ink, shown)) scrolledOut = true;
                text.ink = intersection(text.ink, shown);
            }
        }
        if (scrolledOut) continue;

        // A solid plate drawn later over the whole text: a panel that stands in its place, or a shade that
        // dims it on purpose.
        const uintptr_t id = reinterpret_cast<uintptr_t>(label);
        for (const Picture& picture : pictures) {
            if (picture.order <= i || !picture.solid || !inside(text.ink, picture.rect)) continue;
            if (std::find(picture.lineage.begin(), picture.lineage.end(), id) != picture.lineage.end()) continue;
            text.covered = true;
            break;
        }

        // The plate: nearest in the tree, then smallest.
        const engine::Vec2 centre(text.ink.getMidX(), text.ink.getMidY());
        size_t bestDepth = 0;
        float bestArea = 0;
        for (const Picture& picture : pictures) {
            if (picture.order >= i) break;
            if (picture.order < front) continue;
            const size_t depth = commonDepth(text.lineage, picture.lineage);
            // A picture the text hangs under is its plate where it covers any of it: a text laid on a panel
            // that runs off the panel's side is still on that panel.
            const bool under = depth == picture.lineage.size();
            if (!picture.rect.containsPoint(centre) && !(under && overlapping(picture.rect, text.ink))) continue;
            const float area = picture.rect.size.width * picture.rect.size.height;
            if (!text.hasPlate || depth > bestDepth || (depth == bestDepth && area < bestArea)) {
                text.hasPlate = true;
                text.plate = picture.rect;
                text.plateName = picture.name;
                bestDepth = depth;
                bestArea = area;
            }
        }
        screen.texts.push_back(std::move(text));
    }
    return screen;
}

}  // namespace drive::look
