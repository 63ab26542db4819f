// Files of the data folder spoiled as a failing disk, another program or a hostile hand would leave them, so
// that a script can start the game on each and see it refuse the file and go on, keeping what it must keep.
#include <cstdint>
#include <filesystem>
#include <string>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "Core/JsonUtil.h"
#include "Engine/Platform/FileUtils.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/Registry.h"

namespace drive {

namespace {

// Past every reader's limit: the texts, the property lists and the saved key.
constexpr size_t HUGE_BYTES = (size_t{64} << 20) + 1;
// Opening brackets or array tags written in a row, none of them closed.
constexpr int DEEP_LEVELS = 200000;

engine::FileUtils& files() {
    return engine::FileUtils::getInstance();
}

// Picks the form of the damage for "deep" and "retype": a plist tag anywhere counts, a dict tag
// only at the very start. Other text is handled as JSON.
bool isPropertyList(const std::string& text) {
    return text.find("<plist") != std::string::npos || text.rfind("<dict", 0) == 0;
}

std::string repeated(const std::string& unit, int times) {
    std::string text;
    text.reserve(unit.size() * size_t(times));
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

// Values of other types than any reader of the file expects, in turn.
engine::Value otherValue(size_t i) {
    // The same order as OTHER_JSON: map, string, 1e300, -1, list. The sixth value is a map again.
    switch (i % 5) {
        case 0:
            return engine::Value(engine::ValueMap{{"k", engine::Value(1)}});
        case 1:
            return engine::Value("x");
        case 2:
            return engine::Value(1e300);
        case 3:
            return engine::Value(-1);
        default:
            return engine::Value(engine::ValueVector{engine::Value(true)});
    }
}

const char* const OTHER_JSON[] = {R"({"k": 1})", R"("x")", "1e300", "-1", "[true]"};

// Keeps the top-level keys and replaces each value, so the file still parses and only the types
// are wrong. Text that is neither a property list nor a JSON object gets changed bytes instead.
std::string retyped(const std::string& path, const std::string& text) {
    if (isPropertyList(text)) {
        engine::ValueMap map = files().getValueMapFromFile(path);
        if (map.empty()) throw Failure("the file holds no property list to retype");
        size_t i = 0;
        for (auto& [key, value] : map) value = otherValue(i++);
        return files().valueMapToXml(map);
    }
    rapidjson::Document document;
    if (!JsonUtil::ParseBounded(text, &document) || !document.IsObject()) {
        // A scrambled file: a byte changed in each of its first bytes.
        std::string bytes = text;
        // Flipping one bit always changes the byte: 0x41 becomes 0x61. A file shorter than eight
        // bytes has all of them changed.
        for (size_t i = 0; i < bytes.size() && i < 8; ++i) bytes[i] = char(bytes[i] ^ 0x20);
        return bytes;
    }
    size_t i = 0;
    for (auto& member : document.GetObject()) {
        rapidjson::Document other;
        other.Parse(OTHER_JSON[i++ % std::size(OTHER_JSON)]);
        // A deep copy into the document's own allocator, since `other` is gone at the end of this
        // pass.
        member.value.CopyFrom(other, document.GetAllocator());
    }
    rapidjson::StringBuffer out;
    rapidjson::Writer<rapidjson::StringBuffer> writer(out);
    document.Accept(writer);
    return out.GetString();
}

// An xorshift generator with a fixed start, so each run writes the same bytes. The start must not
// be zero, or the state would stay zero.
std::string garbage(size_t size) {
    std::string bytes(size, '\0');
    uint32_t state = 2463534242u;
    for (char& c : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = char(state);
    }
    return bytes;
}

// Reads the present text, builds the damaged one and writes it over the file. "deep", "huge" and
// "garbage" can also work from empty text, while "retype" and "cut" need something to change.
void spoil(Driver& d, const std::string& name, const std::string& how) {
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
        throw Failure("spoil takes a file inside the data folder, not \"" + name + "\"");
    const std::string path = d.dataDir() + "/" + name;
    const std::string text = files().getStringFromFile(path);
    std::error_code error;
    std::string spoiled;
    if (how == "folder") {
        std::filesystem::remove(path, error);
        // This call resets `error`, so only its own result is judged: a file that could not be
        // removed makes it fail, and a folder left by an earlier spoil does not. The inner folder
        // keeps the outer one from being empty, so a plain remove does not take it away.
        std::filesystem::create_directories(path + "/inside", error);
        if (error) throw Failure("no folder could be put at " + name);
        return;
    } else if (how == "deep") {
        spoiled = isPropertyList(text) ? "<plist><dict><key>k</key>" + repeated("<array>", DEEP_LEVELS) + "</plist>"
                                       : R"({"k": )" + std::string(size_t(DEEP_LEVELS), '[');
    } else if (how == "huge") {
        // The original text stays whole in front of the spaces, so the size is what changes.
        spoiled = text + std::string(HUGE_BYTES, ' ');
    } else if (how == "retype") {
        spoiled = retyped(path, text);
    } else if (how == "cut") {
        // Rounds down: 101 bytes leave 50, and a single byte leaves an empty file.
        spoiled = text.substr(0, text.size() / 2);
    } else if (how == "garbage") {
        spoiled = garbage(4096);
    } else {
        throw Failure("spoil takes deep, huge, retype, cut, garbage or folder, not \"" + how + "\"");
    }
    // Tested before the write, so a mistyped name fails here and no empty file is created under
    // it.
    if (text.empty() && (how == "retype" || how == "cut")) throw Failure("there is no " + name + " to spoil");
    if (!files().writeStringToFile(spoiled, path)) throw Failure("the spoiled " + name + " was not written");
}

// Building this array registers the verb. The lambda reads both arguments without a test of its
// own and relies on the counts 2, 2.
const VerbRegistrar verbs[] = {
    VerbRegistrar{{"spoil", "spoil FILE deep|huge|retype|cut|garbage|folder",
                   "Spoils FILE of the run's data folder (game/config.dat, game/usr, publisher-account.json, ...): "
                   "nested past any reader's depth, grown past any reader's size, each value of another type (each "
                   "of the first bytes changed in a scrambled file), cut in half, random bytes, or a folder in its "
                   "place",
                   2, 2, [](Driver& d, const Line& l) { spoil(d, l.args[0], l.args[1]); }}},
};

}  // namespace

}  // namespace drive
