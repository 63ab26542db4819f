// Writes and reads ".plist" sprite sheets with pugixml.
#include "Tools/assetc/SpriteSheet.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace assetc {
namespace {

// Converts a SpriteSheet to plist XML and back. A plist dictionary is a flat run of alternating
// key and value elements, so the writer appends them in pairs and the reader finds a key and takes
// the element after it. Rectangles and pairs travel as text in braces, which the reader parses
// strictly. Values that are missing or malformed mostly end in a std::runtime_error.
std::string rectText(const IntRect& r) {
    return "{{" + std::to_string(r.x) + "," + std::to_string(r.y) + "},{" + std::to_string(r.w) + "," +
           std::to_string(r.h) + "}}";
}

std::string pairText(int a, int b) {
    return "{" + std::to_string(a) + "," + std::to_string(b) + "}";
}

void addKey(pugi::xml_node dict, const char* key, const std::string& text) {
    dict.append_child("key").text().set(key);
    dict.append_child("string").text().set(text.c_str());
}

IntRect parseRect(const std::string& text, const std::string& what) {
    IntRect r;
    char tail = 0;
    // sscanf's count says nothing about a literal that fails after the last number, so the closing
    // brace is read as a fifth conversion: "{{1,2},{3,4" converts four and is refused.
    if (std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}%c", &r.x, &r.y, &r.w, &r.h, &tail) != 5 || tail != '}') {
        throw std::runtime_error(what + ": \"" + text + "\" is not a rectangle {{x,y},{w,h}}");
    }
    return r;
}

void parsePair(const std::string& text, int& a, int& b, const std::string& what) {
    char tail = 0;
    if (std::sscanf(text.c_str(), "{%d,%d%c", &a, &b, &tail) != 3 || tail != '}') {
        throw std::runtime_error(what + ": \"" + text + "\" is not a pair {a,b}");
    }
}

// The value element that follows <key>name</key> in a <dict>, or none.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    // A missing key, or a null `dict`, gives a null node, whose name and text pugixml reports as
    // empty. Callers can therefore chain lookups unchecked and let the parsers reject the empty
    // text.
    for (auto key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.text().get()) == name) return key.next_sibling();
    }
    return {};
}

}  // namespace

std::string writeSheet(const SpriteSheet& sheet) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    auto root = plist.append_child("dict");
    root.append_child("key").text().set("frames");
    auto frames = root.append_child("dict");
    // Sorting a copy leaves the caller's order alone and makes the output independent of the order
    // in which distinctly named frames were added.
    auto sorted = sheet.frames;
    std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.name < b.name; });
    for (const auto& f : sorted) {
        frames.append_child("key").text().set(f.name.c_str());
        auto d = frames.append_child("dict");
        addKey(d, "frame", rectText(f.frame));
        addKey(d, "offset", pairText(f.offsetX(), f.offsetY()));
        // A plist boolean is an empty element named true or false, not a string, so addKey does
        // not fit here.
        d.append_child("key").text().set("rotated");
        d.append_child(f.rotated ? "true" : "false");
        addKey(d, "sourceColorRect", rectText(f.sourceColorRect));
        addKey(d, "sourceSize", pairText(f.sourceW, f.sourceH));
    }
    root.append_child("key").text().set("metadata");
    auto meta = root.append_child("dict");
    meta.append_child("key").text().set("format");
    meta.append_child("integer").text().set(2);
    addKey(meta, "size", pairText(sheet.width, sheet.height));
    addKey(meta, "textureFileName", sheet.textureFileName);
    std::ostringstream out;
    doc.save(out, "    ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

SpriteSheet readSheet(const std::string& xml) {
    pugi::xml_document doc;
    // The default flags drop comments and whitespace-only text, so in an indented file the next
    // sibling of a key is its value.
    auto result = doc.load_buffer(xml.data(), xml.size());
    if (!result) throw std::runtime_error(std::string("sheet is not XML: ") + result.description());
    auto root = doc.child("plist").child("dict");
    if (!root) throw std::runtime_error("sheet has no <plist><dict>");
    SpriteSheet sheet;
    auto meta = valueOf(root, "metadata");
    sheet.textureFileName = valueOf(meta, "textureFileName").text().get();
    if (sheet.textureFileName.empty()) throw std::runtime_error("sheet names no textureFileName");
    parsePair(valueOf(meta, "size").text().get(), sheet.width, sheet.height, "size");
    auto frames = valueOf(root, "frames");
    // Without this test a sheet lacking the key would read as one with no frames; an empty
    // dictionary is accepted as just that.
    if (std::string(frames.name()) != "dict") throw std::runtime_error("sheet has no frames dictionary");
    for (auto key = frames.child("key"); key; key = key.next_sibling("key")) {
        auto d = key.next_sibling();
        SheetFrame f;
        f.name = key.text().get();
        f.frame = parseRect(valueOf(d, "frame").text().get(), f.name + " frame");
        f.sourceColorRect = parseRect(valueOf(d, "sourceColorRect").text().get(), f.name + " sourceColorRect");
        parsePair(valueOf(d, "sourceSize").text().get(), f.sourceW, f.sourceH, f.name + " sourceSize");
        // The element's name carries the value, so a frame without this key reads as not rotated.
        f.rotated = std::string(valueOf(d, "rotated").name()) == "true";
        int ox = 0, oy = 0;
        parsePair(valueOf(d, "offset").text().get(), ox, oy, f.name + " offset");
        // The offset is redundant and only checked, which needs the rectangle and source size
        // parsed first. With a 100 x 100 canvas and a trimmed part at 10,10 of 40 x 40, it must be
        // {-20,20}: 10 + 20 - 50 across, and 50 - (10 + 20) up.
        if (ox != f.offsetX() || oy != f.offsetY()) throw std::runtime_error(f.name + ": offset disagrees");
        sheet.frames.push_back(f);
    }
    return sheet;
}

}  // namespace assetc
