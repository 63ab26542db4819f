// Value maps and vectors as XML property lists: <dict> of <key> and value pairs, <array>, <integer> (64 bits,
// read back as an int when it fits), <real>, <true/>, <false/> and <string>.
#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>

#include "Engine/Base/Log.h"
#include "Engine/Platform/FileUtils.h"

namespace engine {

namespace {

// The game writes nothing near these; a list past either is refused as a broken one, since reading a level
// takes a level of the stack.
constexpr size_t MAX_BYTES = size_t{16} << 20;
constexpr int MAX_DEPTH = 64;

// Thrown when a document nests deeper than it may; the whole document is then refused.
struct TooDeep {};

Value readNode(const pugi::xml_node& node, int depth);

ValueMap readDict(const pugi::xml_node& node, int depth) {
    if (depth > MAX_DEPTH) throw TooDeep();
    ValueMap map;
    std::string key;
    bool haveKey = false;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "key") == 0) {
            key = child.child_value();
            haveKey = true;
        } else if (haveKey) {
            map[key] = readNode(child, depth);
            haveKey = false;
        }
    }
    return map;
}

ValueVector readArray(const pugi::xml_node& node, int depth) {
    if (depth > MAX_DEPTH) throw TooDeep();
    ValueVector vector;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element) vector.push_back(readNode(child, depth));
    }
    return vector;
}

Value readInteger(const char* text) {
    long long number = std::strtoll(text, nullptr, 10);
    if (number >= INT_MIN && number <= INT_MAX) return Value(static_cast<int>(number));
    return Value(static_cast<int64_t>(number));
}

Value readNode(const pugi::xml_node& node, int depth) {
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) return Value(readDict(node, depth + 1));
    if (std::strcmp(name, "array") == 0) return Value(readArray(node, depth + 1));
    if (std::strcmp(name, "integer") == 0) return readInteger(node.child_value());
    if (std::strcmp(name, "real") == 0) return Value(std::strtod(node.child_value(), nullptr));
    if (std::strcmp(name, "true") == 0) return Value(true);
    if (std::strcmp(name, "false") == 0) return Value(false);
    return Value(std::string(node.child_value()));
}

// The top container read whole, or an empty one with a log line when it nests too deep.
template <typename Container, typename Read>
Container readTop(const pugi::xml_node& top, const std::string& where, Read read) {
    if (!top) return Container();
    try {
        return read(top, 1);
    } catch (const TooDeep&) {
        log("FileUtils: property list %s nests deeper than %d levels", where.c_str(), MAX_DEPTH);
        return Container();
    }
}

// The top container of a document: the first element inside <plist>, or the root itself.
pugi::xml_node topNode(const pugi::xml_document& doc) {
    pugi::xml_node root = doc.document_element();
    if (root && std::strcmp(root.name(), "plist") == 0) {
        for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling()) {
            if (child.type() == pugi::node_element) return child;
        }
        return {};
    }
    return root;
}

// False, with a log line, for a document past the size that is read.
bool fitsPropertyList(int64_t size, const std::string& where) {
    if (size <= int64_t(MAX_BYTES)) return true;
    log("FileUtils: property list %s is larger than %zu bytes", where.c_str(), MAX_BYTES);
    return false;
}

// Parses `data`; logs one line and gives null when it is not a whole document with `want` at its top.
pugi::xml_node parseTop(pugi::xml_document& doc, const char* data, size_t size, const char* want,
                        const std::string& where) {
    if (size == 0) {
        warn("FileUtils: property list %s is empty or missing", where.c_str());
        return {};
    }
    if (!fitsPropertyList(int64_t(size), where)) return {};
    pugi::xml_parse_result result = doc.load_buffer(data, size);
    if (!result) {
        warn("FileUtils: property list %s is corrupt: %s at byte %lld", where.c_str(), result.description(),
             static_cast<long long>(result.offset));
        return {};
    }
    pugi::xml_node top = topNode(doc);
    if (!top || std::strcmp(top.name(), want) != 0) {
        warn("FileUtils: property list %s holds no <%s>", where.c_str(), want);
        return {};
    }
    return top;
}

// The shortest text that reads back as the same number, so that 0.1 is written as 0.1.
template <typename Real>
std::string formatReal(Real value) {
    char buffer[40];
    for (int digits = std::numeric_limits<Real>::digits10; digits <= std::numeric_limits<Real>::max_digits10;
         ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, static_cast<double>(value));
        if (static_cast<Real>(std::strtod(buffer, nullptr)) == value) break;
    }
    return buffer;
}

void writeValue(pugi::xml_node parent, const Value& value);

void writeDict(pugi::xml_node parent, const ValueMap& map) {
    pugi::xml_node dict = parent.append_child("dict");
    std::vector<const ValueMap::value_type*> entries;
    for (const auto& entry : map) {
        if (!entry.second.isNull()) entries.push_back(&entry);
    }
    // Sorted, so that the same map always gives the same file.
    std::sort(entries.begin(), entries.end(), [](auto* a, auto* b) { return a->first < b->first; });
    for (const auto* entry : entries) {
        dict.append_child("key").text().set(entry->first.c_str());
        writeValue(dict, entry->second);
    }
}

void writeValue(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
        case Value::Type::INTEGER:
        case Value::Type::INT64:
            parent.append_child("integer").text().set(std::to_string(value.asInt64()).c_str());
            break;
        case Value::Type::FLOAT:
            parent.append_child("real").text().set(formatReal(value.asFloat()).c_str());
            break;
        case Value::Type::DOUBLE:
            parent.append_child("real").text().set(formatReal(value.asDouble()).c_str());
            break;
        case Value::Type::BOOLEAN:
            parent.append_child(value.asBool() ? "true" : "false");
            break;
        case Value::Type::STRING:
        case Value::Type::NONE:
            parent.append_child("string").text().set(value.asString().c_str());
            break;
        case Value::Type::VECTOR: {
            pugi::xml_node array = parent.append_child("array");
            for (const Value& item : value.asValueVector()) writeValue(array, item);
            break;
        }
        case Value::Type::MAP:
            writeDict(parent, value.asValueMap());
            break;
        case Value::Type::INT_KEY_MAP: {
            ValueMap byName;
            for (const auto& [key, item] : value.asIntKeyMap()) byName[std::to_string(key)] = item;
            writeDict(parent, byName);
            break;
        }
    }
}

template <typename Fill>
std::string toXml(Fill fill) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    fill(plist);
    std::ostringstream out;
    doc.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

}  // namespace

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const {
    pugi::xml_document doc;
    pugi::xml_node top = parseTop(doc, data, size, "dict", "(memory)");
    return readTop<ValueMap>(top, "(memory)", readDict);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    // A file past the limit is not even read.
    if (!fitsPropertyList(getFileSize(name), name)) return ValueMap();
    std::string text = getStringFromFile(name);
    pugi::xml_document doc;
    pugi::xml_node top = parseTop(doc, text.data(), text.size(), "dict", name);
    return readTop<ValueMap>(top, name, readDict);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    if (!fitsPropertyList(getFileSize(name), name)) return ValueVector();
    std::string text = getStringFromFile(name);
    pugi::xml_document doc;
    pugi::xml_node top = parseTop(doc, text.data(), text.size(), "array", name);
    return readTop<ValueVector>(top, name, readArray);
}

std::string FileUtils::valueMapToXml(const ValueMap& map) const {
    return toXml([&](pugi::xml_node plist) { writeDict(plist, map); });
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& path) const {
    return writeStringToFile(valueMapToXml(map), path);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& path) const {
    return writeStringToFile(toXml([&](pugi::xml_node plist) {
                                 pugi::xml_node array = plist.append_child("array");
                                 for (const Value& item : vector) writeValue(array, item);
                             }),
                             path);
}

}  // namespace engine
