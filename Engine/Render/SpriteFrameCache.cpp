#include "Engine/Render/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <map>

#include "Engine/Base/Log.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Render/TextureCache.h"

namespace engine {

namespace {

// The members of a property-list <dict>, by key.
std::map<std::string, pugi::xml_node> members(pugi::xml_node dict) {
    std::map<std::string, pugi::xml_node> out;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        if (value) out[key.text().get()] = value;
    }
    return out;
}

bool parsePair(const char* text, float* a, float* b) {
    return std::sscanf(text, " {%f ,%f }", a, b) == 2;
}

bool parseRect(const char* text, Rect* rect) {
    return std::sscanf(text, " {{%f ,%f }, {%f ,%f }}", &rect->origin.x, &rect->origin.y, &rect->size.width,
                       &rect->size.height) == 4;
}

const char* stringOf(const std::map<std::string, pugi::xml_node>& dict, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        auto found = dict.find(key);
        if (found != dict.end() && std::string(found->second.name()) == "string") return found->second.text().get();
    }
    return nullptr;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

struct Sheet {
    std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> frames;
    std::string textureFile;
    std::vector<std::string> names;  // read without an atlas only
};

// Reads a whole sheet or nothing: one bad cell spoils the sheet, so no half atlas is ever shown.
bool readSheet(const std::string& xml, Texture2D* texture, Sheet* sheet, std::string* problem) {
    pugi::xml_document document;
    pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        *problem = std::string("not XML: ") + parsed.description();
        return false;
    }
    pugi::xml_node root = document.child("plist").child("dict");
    if (!root) {
        *problem = "no <plist><dict>";
        return false;
    }
    auto top = members(root);
    if (top.count("metadata")) {
        auto meta = members(top["metadata"]);
        if (const char* name = stringOf(meta, {"textureFileName", "realTextureFileName"})) sheet->textureFile = name;
    }
    if (!top.count("frames") || std::string(top["frames"].name()) != "dict") {
        *problem = "no frames dictionary";
        return false;
    }
    if (!texture) {
        // Only the metadata and the frames' names were wanted.
        for (pugi::xml_node key = top["frames"].child("key"); key; key = key.next_sibling("key"))
            sheet->names.emplace_back(key.text().get());
        return true;
    }
    for (const auto& [name, node] : members(top["frames"])) {
        auto cell = members(node);
        Rect rect;
        const char* frameText = stringOf(cell, {"frame", "textureRect"});
        if (!frameText || !parseRect(frameText, &rect) || rect.size.width < 0 || rect.size.height < 0) {
            *problem = "cell " + name + " has no frame rectangle";
            return false;
        }
        bool rotated = false;
        for (const char* key : {"rotated", "textureRotated"}) {
            if (cell.count(key)) rotated = std::string(cell[key].name()) == "true";
        }
        Vec2 offset;
        if (const char* text = stringOf(cell, {"offset", "spriteOffset"})) {
            if (!parsePair(text, &offset.x, &offset.y)) {
                *problem = "cell " + name + " has a bad offset";
                return false;
            }
        }
        Size original = rect.size;
        if (const char* text = stringOf(cell, {"sourceSize", "spriteSourceSize"})) {
            if (!parsePair(text, &original.width, &original.height)) {
                *problem = "cell " + name + " has a bad source size";
                return false;
            }
        }
        // The offset is rounded in the sheet; the colour rectangle gives the exact placement.
        Rect colorRect;
        if (const char* text = stringOf(cell, {"sourceColorRect"}); text && parseRect(text, &colorRect)) {
            offset = Vec2(colorRect.getMidX() - original.width / 2, original.height / 2 - colorRect.getMidY());
        }
        float wide = rotated ? rect.size.height : rect.size.width, high = rotated ? rect.size.width : rect.size.height;
        if (rect.getMinX() < 0 || rect.getMinY() < 0 || rect.getMinX() + wide > texture->getPixelsWide() + 0.5f ||
            rect.getMinY() + high > texture->getPixelsHigh() + 0.5f) {
            *problem = "cell " + name + " lies outside its atlas";
            return false;
        }
        sheet->frames.emplace_back(name, SpriteFrame::create(texture, rect, rotated, offset, original));
    }
    return true;
}

// The sheet's own atlas: its "textureFileName" beside it, or its name with ".png".
std::string atlasOf(const std::string& plist, const Sheet& meta) {
    if (!meta.textureFile.empty()) return folderOf(plist) + meta.textureFile;
    return plist.substr(0, plist.find_last_of('.')) + ".png";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return addSpriteFramesWithFile(plist, "");
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath) {
    if (isSpriteFramesWithFileLoaded(plist) && partialSheets_.count(plist) == 0) return true;
    FileUtils& files = FileUtils::getInstance();
    std::string full = files.fullPathForFilename(plist);
    if (full.empty()) {
        MissLog::record("sheet", plist);
        return false;
    }
    std::string xml = files.getStringFromFile(full);
    std::string picture = texturePath;
    if (picture.empty()) {
        Sheet meta;
        std::string problem;
        if (!readSheet(xml, nullptr, &meta, &problem)) {
            warn("[SpriteFrameCache::addSpriteFramesWithFile] %s: %s", plist.c_str(), problem.c_str());
            return false;
        }
        picture = atlasOf(plist, meta);
    }
    Texture2D* texture = TextureCache::getInstance().addImage(picture);
    if (!texture) {
        warn("[SpriteFrameCache::addSpriteFramesWithFile] %s: its atlas %s cannot be read", plist.c_str(),
             picture.c_str());
        return false;
    }
    return addSpriteFramesWithData(xml, texture, plist);
}

bool SpriteFrameCache::addSpriteFramesWithData(const std::string& xml, Texture2D* texture,
                                               const std::string& sheetName) {
    Sheet sheet;
    std::string problem;
    if (!texture) problem = "no texture";
    if (!texture || !readSheet(xml, texture, &sheet, &problem)) {
        warn("[SpriteFrameCache::addSpriteFramesWithData] %s: %s", sheetName.c_str(), problem.c_str());
        return false;
    }
    std::vector<std::string>& names = framesOfSheet_[sheetName];
    names.clear();
    partialSheets_.erase(sheetName);
    for (auto& [name, frame] : sheet.frames) {
        frames_[name] = frame;
        names.push_back(name);
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesOfSheet_.count(plist) != 0;
}

bool SpriteFrameCache::sheetListsFrame(const std::string& plist, const std::string& name) const {
    FileUtils& files = FileUtils::getInstance();
    const std::string full = files.fullPathForFilename(plist);
    if (full.empty()) return false;
    Sheet meta;
    std::string problem;
    if (!readSheet(files.getStringFromFile(full), nullptr, &meta, &problem)) return false;
    return std::find(meta.names.begin(), meta.names.end(), name) != meta.names.end() &&
           !files.fullPathForFilename(atlasOf(plist, meta)).empty();
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) MissLog::record("frame", name);
    return frame;
}

void SpriteFrameCache::holdSheet(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) ++heldSheets_[plist];
}

bool SpriteFrameCache::releaseSheet(const std::string& plist) {
    auto held = heldSheets_.find(plist);
    if (held == heldSheets_.end()) return false;
    if (--held->second > 0) return false;
    heldSheets_.erase(held);
    return true;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = framesOfSheet_.find(plist);
    if (sheet == framesOfSheet_.end()) return;
    for (const std::string& name : sheet->second) frames_.erase(name);
    framesOfSheet_.erase(sheet);
    partialSheets_.erase(plist);
}

void SpriteFrameCache::removeUnusedSpriteFrames(bool keepHeld) {
    std::unordered_set<std::string> kept;
    if (keepHeld) {
        for (const auto& [plist, holders] : heldSheets_) {
            auto sheet = framesOfSheet_.find(plist);
            if (sheet != framesOfSheet_.end()) kept.insert(sheet->second.begin(), sheet->second.end());
        }
    }
    std::unordered_set<std::string> dropped;
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second->getReferenceCount() == 1 && kept.count(it->first) == 0) {
            dropped.insert(it->first);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto sheet = framesOfSheet_.begin(); sheet != framesOfSheet_.end();) {
        size_t before = sheet->second.size();
        std::erase_if(sheet->second, [&](const std::string& name) { return dropped.count(name) != 0; });
        // A sheet that lost frames brings all of them back on its next add.
        if (sheet->second.size() != before) partialSheets_.insert(sheet->first);
        if (sheet->second.empty()) {
            partialSheets_.erase(sheet->first);
            sheet = framesOfSheet_.erase(sheet);
        } else {
            ++sheet;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    framesOfSheet_.clear();
    partialSheets_.clear();
    heldSheets_.clear();
}

}  // namespace engine
