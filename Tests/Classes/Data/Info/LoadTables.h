// Loads a master document made of the given tables, as the master-data answer would carry them.
#pragma once

#include <string>

#include <rapidjson/document.h>

#include "Core/GameManager.h"
#include "Core/JsonUtil.h"

namespace testing_support {

// `tables` is the inside of the "masterData" object; "" empties every table.
inline void loadTables(const std::string& tables) {
    rapidjson::Document answer;
    JsonUtil::Parse((R"({"masterVersion": "t", "masterData": {)" + tables + "}}").c_str(), &answer);
    GameManager::getInstance()->setMaster(answer);
}

}  // namespace testing_support
