// Reading JSON the way the whole game does: find a member by its exact name, walk an array member, or take a
// number or a text with a default. A member of the wrong type reads as missing, so bad input never trips the
// JSON library's own checks.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <rapidjson/document.h>

class JsonUtil {
public:
    using ElementCallback = std::function<void(const rapidjson::Value&)>;

    // How a JSON value fared when it was read as a number of a given width.
    enum class Conversion { OK, WRONG_TYPE, OUT_OF_RANGE };

    JsonUtil() = delete;

    // Calls back once per element of the array member `name`, in order; nothing when it is missing or no array.
    static void Every(const rapidjson::Document& json, const char* name, const ElementCallback& callback);
    static void Every(const rapidjson::Value& json, const char* name, const ElementCallback& callback);
    // Parses `text` into a document of its own, then walks its member `name`. Throws on malformed text.
    static void ParseEvery(const char* text, const char* name, const ElementCallback& callback);
    // Parses strict JSON into the caller's document; throws std::exception on malformed text.
    static void Parse(const char* text, rapidjson::Document* document);

    // The deepest nesting of arrays and objects and the longest text read from a server, a file or a caller.
    // Nothing the game writes or is sent comes near either; deeper or longer text counts as malformed, since
    // the parse and every walk over the document recurse once per level.
    static constexpr int MAX_DEPTH = 64;
    static constexpr size_t MAX_TEXT_BYTES = size_t{64} << 20;
    // Parses strict JSON of at most MAX_DEPTH levels and MAX_TEXT_BYTES bytes into the caller's document.
    // False for anything else, malformed or too deep or too long, with the document left null.
    static bool ParseBounded(std::string_view text, rapidjson::Document* document);
    // Reads the file at the plain path `path`, no further than one byte past MAX_TEXT_BYTES, and parses it as
    // ParseBounded does. False for a file that is missing or cannot be read as well.
    static bool ParseFileBounded(const std::string& path, rapidjson::Document* document);
    // The deepest nesting of arrays and objects in `text`, counted only until it passes `limit`.
    static int NestingDepth(std::string_view text, int limit);

    // Elements that are no 32-bit integer are left out.
    static std::vector<int> ExtractIntList(const rapidjson::Value& json, const char* name);
    static int ExtractInt(const rapidjson::Value& json, const char* name, const int& defaultValue);
    static int64_t ExtractInt64(const rapidjson::Value& json, const char* name, const int& defaultValue);
    // The member's text up to its first NUL character.
    static std::string ExtractString(const rapidjson::Value& json, const char* name, std::string defaultValue);

    // The first member whose name has exactly these bytes; null when there is none or `object` is no object.
    static const rapidjson::Value* FindMember(const rapidjson::Value& object, std::string_view name);

    // A whole number (also written as a real, such as 3.0) that fits the width is read; anything else is not.
    static Conversion ToInt(const rapidjson::Value& value, int* out);
    static Conversion ToInt64(const rapidjson::Value& value, int64_t* out);
    // Any number that fits a float.
    static Conversion ToFloat(const rapidjson::Value& value, float* out);
};
