// One downloadable resource pack.
#pragma once

#include "Data/Mast/MastRecord.h"

#define MIPO_RESOURCE_MAST_COLUMNS(F) \
    F(int, version)                   \
    F(int, langId)                    \
    F(int, osCode)                    \
    F(std::string, filePath)          \
    F(int, fileSize)                  \
    F(int, clientRev)

class ResourceMast {
public:
    MIPO_MAST_RECORD(ResourceMast, "MastResource", MIPO_RESOURCE_MAST_COLUMNS)
    MIPO_MAST_MAKE(ResourceMast)

    // The local resource version list keeps its own copies, and compares them with the master rows.
    ResourceMast(const ResourceMast& other) = default;
    void set(const ResourceMast* other) { *this = *other; }
    ResourceMast& operator=(const ResourceMast& other) = default;
    // The identity of a pack: every column but clientRev.
    bool operator==(const ResourceMast& other) const {
        return version == other.version && langId == other.langId && osCode == other.osCode &&
               filePath == other.filePath && fileSize == other.fileSize;
    }
};
