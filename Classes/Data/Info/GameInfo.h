// Game-wide data. Its master side: the downloadable resource packs and the player titles.
#pragma once

#include <memory>
#include <vector>

#include "Data/Mast/MastTable.h"
#include "Data/Mast/ResourceMast.h"
#include "Data/Mast/TitleMast.h"

class GameInfo {
public:
    static GameInfo* getInstance();
    GameInfo() = default;
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    void clearAllMaster();
    // Keeps the packs of every platform (osCode 0) or of this one (2) that this revision can use, sorted by
    // (version, langId).
    void addResourceMastFromJson(const rapidjson::Value& json);
    void AddTitleMastFromJson(const rapidjson::Value& json);

    TitleMast* getTitleMast(int titleId) const { return titleMastMap.find(titleId); }
    // The packs still to fetch for a language: rows for every language (0) or that one, equal to no held record, in
    // list order. Without a language, the one in use.
    std::vector<ResourceMast*> getNeedsResouceMastList(const std::vector<ResourceMast*>& held, int langId) const;
    std::vector<ResourceMast*> getNeedsResouceMastList(const std::vector<ResourceMast*>& held) const;
    bool isResourceMastExist(const ResourceMast& record) const;

    std::vector<std::unique_ptr<ResourceMast>> resourceMastList;
    mast::SingleTable<&TitleMast::titleId> titleMastMap;
};
