// A sheet of one frame covering its whole atlas, written into a folder: `<sheet>.plist` and `<sheet>.png`, for
// a test that needs a sheet the package lacks or one that arrives while a screen is open.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "Engine/Render/Image.h"

namespace testing_support {

inline bool writeOneFrameSheet(const std::string& folder, const std::string& sheet, const std::string& frame,
                               int side = 8) {
    const std::filesystem::path plist = std::filesystem::path(folder) / (sheet + ".plist");
    std::filesystem::create_directories(plist.parent_path());
    const std::string size = "{" + std::to_string(side) + "," + std::to_string(side) + "}";
    std::ofstream(plist) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                         << "<key>frames</key><dict><key>" << frame << "</key><dict>"
                         << "<key>frame</key><string>{{0,0}," << size << "}</string>"
                         << "<key>rotated</key><false/><key>sourceSize</key><string>" << size << "</string>"
                         << "</dict></dict>\n</dict></plist>\n";
    return engine::Image::createBlank(side, side, {200, 40, 40, 255})
        ->saveToFile((std::filesystem::path(folder) / (sheet + ".png")).string());
}

}  // namespace testing_support
