// The short readers of an answer's rows that every answer step uses: a member that is missing or of another
// type reads as 0 or as an empty text, so one bad field never stops the rest of the row.
#pragma once

#include <cstdint>
#include <string>

#include "Core/JsonUtil.h"

namespace HttpRow {

inline int num(const rapidjson::Value& row, const char* name) {
    return JsonUtil::ExtractInt(row, name, 0);
}

inline int64_t num64(const rapidjson::Value& row, const char* name) {
    return JsonUtil::ExtractInt64(row, name, 0);
}

inline std::string text(const rapidjson::Value& row, const char* name) {
    return JsonUtil::ExtractString(row, name, "");
}

// Writes the balances an answer carries (coins, rubies, clovers, gacha points, the unlimited-clover end, the item
// stock) into the local player; one the answer leaves out stays as it is. The caller tells the screens.
void fileHeldBalances(const rapidjson::Value& answer);

}  // namespace HttpRow
