// The writers of a request's body that every request family uses, on the body itself or on the request that
// holds it. A member's name is not copied, so it has to outlive the body: the families pass literals.
#pragma once

#include <cstdint>
#include <string>

#include "Net/HttpData.h"

namespace HttpBody {

inline void addInt(rapidjson::Document& body, const char* name, int value) {
    body.AddMember(rapidjson::StringRef(name), value, body.GetAllocator());
}

inline void addInt64(rapidjson::Document& body, const char* name, int64_t value) {
    body.AddMember(rapidjson::StringRef(name), value, body.GetAllocator());
}

inline void addText(rapidjson::Document& body, const char* name, const std::string& value) {
    auto& a = body.GetAllocator();
    body.AddMember(rapidjson::StringRef(name), rapidjson::Value(value.c_str(), a), a);
}

inline void addInt(HttpData* data, const char* name, int value) {
    addInt(data->_requestJson, name, value);
}

inline void addInt64(HttpData* data, const char* name, int64_t value) {
    addInt64(data->_requestJson, name, value);
}

inline void addText(HttpData* data, const char* name, const std::string& value) {
    addText(data->_requestJson, name, value);
}

}  // namespace HttpBody
