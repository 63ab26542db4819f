// Where the downloaded resources live: a folder of the device's library folder.
#include "Data/Info/GameInfo.h"
#include "Platform/CommonPlatform.h"

std::string GameInfo::getResourceDirectory() {
    return CommonPlatform::getLibraryDirectoryPath() + RESOURCE_DIRECTORY;
}
