// The readers of the piece and title lists that every answer naming other players carries in its rows.
#pragma once

#include <vector>

#include <rapidjson/document.h>

namespace PlayerIdLists {

// The chosen pieces of a row that names another player.
std::vector<int> getMipoIdList(const rapidjson::Value& row);
// Its titles; a row without the list is logged and has none.
std::vector<int> getTitleIdList(const rapidjson::Value& row);

}  // namespace PlayerIdLists
