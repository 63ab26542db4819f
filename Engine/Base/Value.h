// A dynamically typed value with converting getters, and the maps and vectors built of it.
// Event payloads, property-list files and the key-value store all speak in these.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using ValueMapIntKey = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type { NONE, INTEGER, INT64, FLOAT, DOUBLE, BOOLEAN, STRING, VECTOR, MAP, INT_KEY_MAP };

    Value() = default;
    Value(int v) : data_(v) {}
    Value(unsigned v) : data_(static_cast<int64_t>(v)) {}
    Value(int64_t v) : data_(v) {}
    Value(long long v) : data_(static_cast<int64_t>(v)) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(bool v) : data_(v) {}
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(ValueVector v);
    Value(ValueMap v);
    Value(ValueMapIntKey v);
    Value(const Value& o);
    Value(Value&& o) noexcept;
    Value& operator=(const Value& o);
    Value& operator=(Value&& o) noexcept;
    ~Value();

    static const Value Null;

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::NONE; }

    // Conversions never throw: text is parsed as far as it goes, and anything else gives zero.
    int asInt() const;
    int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    // "1", "true", "yes" and non-zero numbers read as true.
    bool asBool() const;
    std::string asString() const;

    // The container getters give an empty container when the value is of another type.
    ValueVector& asValueVector();
    const ValueVector& asValueVector() const;
    ValueMap& asValueMap();
    const ValueMap& asValueMap() const;
    ValueMapIntKey& asIntKeyMap();
    const ValueMapIntKey& asIntKeyMap() const;

    bool operator==(const Value& o) const;
    bool operator!=(const Value& o) const { return !(*this == o); }

private:
    // Containers are boxed so that Value can hold containers of itself.
    using VectorBox = std::unique_ptr<ValueVector>;
    using MapBox = std::unique_ptr<ValueMap>;
    using IntMapBox = std::unique_ptr<ValueMapIntKey>;
    std::variant<std::monostate, int, int64_t, float, double, bool, std::string, VectorBox, MapBox, IntMapBox> data_;
};

// Reads a member of a map with a default, for payloads and settings.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace engine
