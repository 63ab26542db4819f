// Sprite frames by name, loaded from ".plist" sheets: a "frames" dictionary of cells and a "metadata"
// dictionary naming the atlas picture. A sheet that cannot be read adds nothing and logs one line.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/Render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache& getInstance();

    // The atlas is the sheet's "textureFileName", beside the sheet, or the sheet's name with ".png".
    // False when the sheet or its picture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& texturePath);
    // From the text of a sheet, for a texture already loaded.
    bool addSpriteFramesWithData(const std::string& xml, Texture2D* texture, const std::string& sheetName);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Whether the sheet lists a frame of that name and its atlas is there, read from the sheet's text: the atlas
    // is neither decoded nor loaded to answer.
    bool sheetListsFrame(const std::string& plist, const std::string& name) const;

    // Null, and a recorded miss, for an unknown name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // Null without recording anything.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    // A sheet loaded on purpose, for a screen that takes frames of it by name later (a map button's event sheet):
    // the sweep after a window closes keeps all its frames while anything holds it. Holds are counted, one for
    // each holder; a loaded sheet only.
    void holdSheet(const std::string& plist);
    // Lets go of one hold; true when that was the last, so that the next sweep may take the sheet's unused frames.
    // A sheet nothing holds is left as it is.
    bool releaseSheet(const std::string& plist);
    bool isSheetHeld(const std::string& plist) const { return heldSheets_.count(plist) != 0; }

    // Drops the sheet's frames at once; its holds stay with their holders.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Drops the frames that only the cache still holds; a sheet left with none is forgotten. With `keepHeld`, as
    // after a window closed, the frames of held sheets stay; a scene change drops their unused ones too, and the
    // holds stay for the sheet's next add.
    void removeUnusedSpriteFrames(bool keepHeld = false);
    void removeSpriteFrames();

    size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::unordered_map<std::string, std::vector<std::string>> framesOfSheet_;
    // Sheets that lost unused frames: their next add reads them again.
    std::unordered_set<std::string> partialSheets_;
    // Holders by sheet.
    std::unordered_map<std::string, int> heldSheets_;
};

}  // namespace engine
