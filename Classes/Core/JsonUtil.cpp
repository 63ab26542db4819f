// The JSON readers every layer shares: parses bounded in size and depth, array walks, members found by their
// exact name, and number conversions that refuse a fraction or an out-of-range value instead of wrapping it.
#include "Core/JsonUtil.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <fstream>

void JsonUtil::Every(const rapidjson::Document& json, const char* name, const ElementCallback& callback) {
    // The cast picks the overload for plain values. Passing the document as it is would choose
    // this same overload again and recurse without end.
    Every(static_cast<const rapidjson::Value&>(json), name, callback);
}

void JsonUtil::Every(const rapidjson::Value& json, const char* name, const ElementCallback& callback) {
    const rapidjson::Value* array = FindMember(json, name);
    // The type is checked before GetArray, which asserts on a value that is no array, so a wrong
    // type reads as an empty list.
    if (array == nullptr || !array->IsArray()) return;
    for (const rapidjson::Value& element : array->GetArray()) callback(element);
}

void JsonUtil::ParseEvery(const char* text, const char* name, const ElementCallback& callback) {
    // The document lives only for this call, so the elements handed to the callback must not be
    // kept by pointer or reference after it returns.
    rapidjson::Document document;
    Parse(text, &document);
    Every(document, name, callback);
}

void JsonUtil::Parse(const char* text, rapidjson::Document* document) {
    if (text == nullptr || !ParseBounded(text, document)) throw std::exception();
}

bool JsonUtil::ParseBounded(std::string_view text, rapidjson::Document* document) {
    // Depth is counted on the raw text before the parser sees it, because the parser itself
    // recurses once per level. A text nested 65 deep is refused here without being parsed.
    if (text.size() > MAX_TEXT_BYTES || NestingDepth(text, MAX_DEPTH) > MAX_DEPTH) {
        document->SetNull();
        return false;
    }
    // The length is passed along because a string view need not end in a NUL.
    document->Parse(text.data(), text.size());
    if (!document->HasParseError()) return true;
    document->SetNull();
    return false;
}

bool JsonUtil::ParseFileBounded(const std::string& path, rapidjson::Document* document) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    std::vector<char> chunk(size_t{1} << 16);
    // A text of exactly MAX_TEXT_BYTES (1024 chunks of 65536 bytes) still gets one more read. If
    // the file goes on, the text then exceeds the bound and ParseBounded refuses it, instead of a
    // cut-off text being parsed.
    while (in && text.size() <= MAX_TEXT_BYTES) {
        in.read(chunk.data(), std::streamsize(chunk.size()));
        // The last read usually comes up short and ends the loop, so only the bytes it really
        // delivered are appended.
        text.append(chunk.data(), size_t(in.gcount()));
    }
    // A missing file reads nothing, and an empty text is no document.
    return ParseBounded(text, document);
}

// Scans the characters once without recursion. Brackets inside strings do not count: {"a":["]"]}
// gives 2.
int JsonUtil::NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            // Returns limit + 1 at the first level too deep, which is enough for the caller's
            // comparison and spares scanning the rest.
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            // Unbalanced text is the parser's to refuse; the count only has to stay sane.
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

std::vector<int> JsonUtil::ExtractIntList(const rapidjson::Value& json, const char* name) {
    std::vector<int> list;
    Every(json, name, [&list](const rapidjson::Value& element) {
        int value = 0;
        if (ToInt(element, &value) == Conversion::OK) list.push_back(value);
    });
    return list;
}

int JsonUtil::ExtractInt(const rapidjson::Value& json, const char* name, const int& defaultValue) {
    const rapidjson::Value* member = FindMember(json, name);
    int value = 0;
    return member != nullptr && ToInt(*member, &value) == Conversion::OK ? value : defaultValue;
}

int64_t JsonUtil::ExtractInt64(const rapidjson::Value& json, const char* name, const int& defaultValue) {
    const rapidjson::Value* member = FindMember(json, name);
    int64_t value = 0;
    return member != nullptr && ToInt64(*member, &value) == Conversion::OK ? value : int64_t{defaultValue};
}

std::string JsonUtil::ExtractString(const rapidjson::Value& json, const char* name, std::string defaultValue) {
    const rapidjson::Value* member = FindMember(json, name);
    if (member == nullptr || !member->IsString()) return defaultValue;
    return std::string(member->GetString());
}

// Scans the members in order, so the cost grows with the size of the object. The pointer leads
// into the caller's document and is good only while that document lives unchanged.
const rapidjson::Value* JsonUtil::FindMember(const rapidjson::Value& object, std::string_view name) {
    if (!object.IsObject()) return nullptr;
    for (const auto& member : object.GetObject()) {
        const rapidjson::Value& key = member.name;
        // Lengths are compared first, so memcmp never reads past the shorter name, and a key
        // containing a NUL is still compared whole.
        if (key.GetStringLength() == name.size() && std::memcmp(key.GetString(), name.data(), name.size()) == 0) {
            return &member.value;
        }
    }
    return nullptr;
}

namespace {

// A real that holds a whole number inside [lo, hi].
template <class T>
JsonUtil::Conversion wholeReal(double d, double lo, double hi, T* out) {
    // The fraction is tested before the range, so 3000000000.5 is WRONG_TYPE while 3000000000.0
    // read as an int is OUT_OF_RANGE.
    if (!std::isfinite(d) || d != std::trunc(d)) return JsonUtil::Conversion::WRONG_TYPE;
    // This has to come before the cast, since converting a double that does not fit the integer
    // type is undefined behaviour.
    if (d < lo || d > hi) return JsonUtil::Conversion::OUT_OF_RANGE;
    *out = static_cast<T>(d);
    return JsonUtil::Conversion::OK;
}

}  // namespace

JsonUtil::Conversion JsonUtil::ToInt(const rapidjson::Value& value, int* out) {
    if (value.IsInt()) {
        *out = value.GetInt();
        return Conversion::OK;
    }
    // Integers that fit an int were taken above, so what is left here is too wide, such as
    // 2147483648.
    if (value.IsInt64() || value.IsUint64()) return Conversion::OUT_OF_RANGE;
    if (value.IsDouble()) return wholeReal(value.GetDouble(), INT_MIN, INT_MAX, out);
    return Conversion::WRONG_TYPE;
}

JsonUtil::Conversion JsonUtil::ToInt64(const rapidjson::Value& value, int64_t* out) {
    if (value.IsInt64()) {
        *out = value.GetInt64();
        return Conversion::OK;
    }
    // Only values above the int64_t maximum get this far, as smaller unsigned ones also count as
    // Int64.
    if (value.IsUint64()) return Conversion::OUT_OF_RANGE;
    // 2^63 as a double is already out of range; the largest double below it is in.
    if (value.IsDouble()) return wholeReal(value.GetDouble(), -9223372036854775808.0, 9223372036854774784.0, out);
    return Conversion::WRONG_TYPE;
}

// Only the range is checked, not the precision: 16777217 is accepted and becomes 16777216.
JsonUtil::Conversion JsonUtil::ToFloat(const rapidjson::Value& value, float* out) {
    if (!value.IsNumber()) return Conversion::WRONG_TYPE;
    const double d = value.GetDouble();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return Conversion::OUT_OF_RANGE;
    *out = static_cast<float>(d);
    return Conversion::OK;
}
