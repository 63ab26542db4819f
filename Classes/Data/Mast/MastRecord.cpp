// What the master-record reader shares: finding a table and its columns, reading a cell into its field, with
// a warning for a cell that does not fit, and writing a field into a record's text.
#include "Data/Mast/MastRecord.h"

#include "Core/JsonUtil.h"
#include "Core/Printed.h"
#include "Engine/Base/Log.h"

namespace mast::detail {

// Holds the parts of the reader that do not depend on the record class, so the templates in the
// header stay thin. readTable finds the table, checks each row, matches each member to a column
// and then calls the `read` overload for the field's type; toString goes through `append`. Data
// that does not fit is logged and passed over, and loading goes on.
const rapidjson::Value* findTable(const rapidjson::Value& masterData, const char* table) {
    const rapidjson::Value* rows = JsonUtil::FindMember(masterData, table);
    if (rows == nullptr) return nullptr;
    if (!rows->IsArray()) {
        engine::warn("[mast::readTable] %s is no array; the table stays empty", table);
        return nullptr;
    }
    return rows;
}

bool isRow(const rapidjson::Value& row, const char* table, size_t index) {
    if (row.IsObject()) return true;
    engine::warn("[mast::readTable] %s[%zu] is no object; the row is skipped", table, index);
    return false;
}

size_t findColumn(const std::string_view* names, size_t count, std::string_view key, size_t hint) {
    // The hint is one past the last column filled: in a coin rate row, after `ruby` (1) it is 2
    // and `coin` matches at once. After the last column it equals count, so the bound is tested
    // first.
    if (hint < count && names[hint] == key) return hint;
    for (size_t i = 0; i < count; ++i) {
        if (names[i] == key) return i;
    }
    // One past the last index means no such column, and readTable then ignores the member.
    return count;
}

namespace {

void logMisfit(JsonUtil::Conversion result, const char* kind, const Origin& origin) {
    const char* what = result == JsonUtil::Conversion::OUT_OF_RANGE ? "is out of range for" : "is no";
    // A string_view need not end in NUL, so its length is passed along.
    engine::warn("[mast::readTable] %s[%zu].%.*s %s %s; it reads as the default", origin.table, origin.row,
                 static_cast<int>(origin.member.size()), origin.member.data(), what, kind);
}

}  // namespace

void read(const rapidjson::Value& value, int& field, const Origin& origin) {
    const JsonUtil::Conversion result = JsonUtil::ToInt(value, &field);
    if (result != JsonUtil::Conversion::OK) logMisfit(result, "a 32-bit integer", origin);
}

void read(const rapidjson::Value& value, int64_t& field, const Origin& origin) {
    const JsonUtil::Conversion result = JsonUtil::ToInt64(value, &field);
    if (result != JsonUtil::Conversion::OK) logMisfit(result, "a 64-bit integer", origin);
}

void read(const rapidjson::Value& value, float& field, const Origin& origin) {
    const JsonUtil::Conversion result = JsonUtil::ToFloat(value, &field);
    if (result != JsonUtil::Conversion::OK) logMisfit(result, "a float", origin);
}

void read(const rapidjson::Value& value, std::string& field, const Origin& origin) {
    if (value.IsString()) {
        field = value.GetString();  // up to the first NUL, as every reader of master texts expects
    } else {
        logMisfit(JsonUtil::Conversion::WRONG_TYPE, "text", origin);
    }
}

void append(std::string& text, int value) {
    text += std::to_string(value);
}

void append(std::string& text, int64_t value) {
    text += std::to_string(value);
}

void append(std::string& text, float value) {
    // "%f" writes six decimals, so 0.5 becomes "0.500000".
    const std::string buffer = printed("%f", static_cast<double>(value));
    text += buffer;
}

void append(std::string& text, const std::string& value) {
    text += value;
}

}  // namespace mast::detail
