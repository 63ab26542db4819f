// The readers of the piece and title lists that every answer naming other players carries in its rows.
#include "Data/Info/PlayerIdLists.h"

#include "Core/JsonUtil.h"
#include "Engine/Base/Log.h"

namespace {

// The ints under `key` of each element of the row's array `list`; an element without it is logged and skipped.
std::vector<int> idsOf(const rapidjson::Value& row, const char* list, const char* key, const char* reader) {
    std::vector<int> ids;
    JsonUtil::Every(row, list, [&](const rapidjson::Value& element) {
        int id = 0;
        const rapidjson::Value* member = JsonUtil::FindMember(element, key);
        if (member != nullptr && JsonUtil::ToInt(*member, &id) == JsonUtil::Conversion::OK) {
            ids.push_back(id);
        } else {
            engine::warn("[%s] Not found key (%s)", reader, key);
        }
    });
    return ids;
}

}  // namespace

namespace PlayerIdLists {

std::vector<int> getMipoIdList(const rapidjson::Value& row) {
    return idsOf(row, "myMipoIdList", "mipoId", "getMipoIdList");
}

std::vector<int> getTitleIdList(const rapidjson::Value& row) {
    if (JsonUtil::FindMember(row, "titleList") == nullptr) {
        engine::warn("[getTitleIdList] Not found key (titleList)");
        return {};
    }
    return idsOf(row, "titleList", "titleId", "getTitleIdList");
}

}  // namespace PlayerIdLists
