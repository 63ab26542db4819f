/*
 * Implements a value that holds one of several types and converts between them on reading. Scalars
 * sit directly in data_, while the three container types sit behind owning pointers, so copying
 * and comparing have to look through those. A read that does not fit the held type gives zero,
 * false or something empty instead of failing. The narrower number reads build on the wider ones:
 * asInt on asInt64, and asFloat on asDouble.
 */
#include "Engine/Base/Value.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>

namespace engine {

const Value Value::Null;

namespace {
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntMap;
// Handed out by the non-const accessors when the type does not match. Each such access clears the
// object first, so what was written to it is lost, and mismatched Values on one thread share it.
// Being per thread, it needs no lock.
thread_local ValueVector scratchVector;
thread_local ValueMap scratchMap;
thread_local ValueMapIntKey scratchIntMap;

// A real as the nearest whole number a 64-bit integer holds; one that is no number reads as zero.
int64_t wholeOf(double v) {
    if (std::isnan(v)) return 0;
    // 2^63 itself does not fit; the largest double below it does.
    if (v >= 9223372036854775808.0) return INT64_MAX;
    // -2^63 itself fits, so only values below it are caught here.
    if (v < -9223372036854775808.0) return INT64_MIN;
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int64_t>(v);
}

std::string formatDouble(double v) {
    std::ostringstream out;
    out.precision(17);
    out << v;
    return out.str();
}
}  // namespace

Value::Value(ValueVector v) : data_(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : data_(std::make_unique<ValueMap>(std::move(v))) {}
Value::Value(ValueMapIntKey v) : data_(std::make_unique<ValueMapIntKey>(std::move(v))) {}
Value::Value(Value&& o) noexcept = default;
Value& Value::operator=(Value&& o) noexcept = default;
Value::~Value() = default;

// A deep copy: copying a container copies each Value in it through this same constructor, so the
// two trees share nothing.
Value::Value(const Value& o) {
    switch (o.getType()) {
        case Type::VECTOR:
            data_ = std::make_unique<ValueVector>(o.asValueVector());
            break;
        case Type::MAP:
            data_ = std::make_unique<ValueMap>(o.asValueMap());
            break;
        case Type::INT_KEY_MAP:
            data_ = std::make_unique<ValueMapIntKey>(o.asIntKeyMap());
            break;
        case Type::NONE:
            break;
        case Type::INTEGER:
            data_ = std::get<int>(o.data_);
            break;
        case Type::INT64:
            data_ = std::get<int64_t>(o.data_);
            break;
        case Type::FLOAT:
            data_ = std::get<float>(o.data_);
            break;
        case Type::DOUBLE:
            data_ = std::get<double>(o.data_);
            break;
        case Type::BOOLEAN:
            data_ = std::get<bool>(o.data_);
            break;
        case Type::STRING:
            data_ = std::get<std::string>(o.data_);
            break;
    }
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // Copied in full before the old content goes, because o may live inside this value, as
        // when a vector is assigned one of its own elements.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

int64_t Value::asInt64() const {
    switch (getType()) {
        case Type::INTEGER:
            return std::get<int>(data_);
        case Type::INT64:
            return std::get<int64_t>(data_);
        case Type::FLOAT:
            return wholeOf(std::get<float>(data_));
        case Type::DOUBLE:
            return wholeOf(std::get<double>(data_));
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::STRING:
            // Reads the leading whole number: "12abc" gives 12, "3.7" gives 3 and "abc" gives 0.
            return std::strtoll(std::get<std::string>(data_).c_str(), nullptr, 10);
        default:
            return 0;
    }
}

int Value::asInt() const {
    // Too large a number reads as the nearest an int holds, never as its low bits.
    return static_cast<int>(std::clamp<int64_t>(asInt64(), INT_MIN, INT_MAX));
}

double Value::asDouble() const {
    switch (getType()) {
        case Type::FLOAT:
            return std::get<float>(data_);
        case Type::DOUBLE:
            return std::get<double>(data_);
        case Type::STRING:
            return std::strtod(std::get<std::string>(data_).c_str(), nullptr);
        default:
            // Whole numbers and booleans go through asInt64; beyond 2^53 a double can no longer
            // hold each integer exactly. Containers and NONE give 0.
            return static_cast<double>(asInt64());
    }
}

float Value::asFloat() const {
    // A real beyond what a float holds reads as the nearest float, and one that is no number as zero.
    double value = asDouble();
    if (std::isnan(value)) return 0;
    // Clamped before the cast, as converting a double outside float's range is undefined; infinity
    // becomes FLT_MAX.
    return static_cast<float>(std::clamp<double>(value, -FLT_MAX, FLT_MAX));
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::BOOLEAN:
            return std::get<bool>(data_);
        case Type::STRING: {
            const std::string& s = std::get<std::string>(data_);
            // The words match only in lower case. Other text counts by its leading number: "1" is
            // true, while "0.0", "no" and "True" are false.
            return s == "true" || s == "yes" || (!s.empty() && std::strtod(s.c_str(), nullptr) != 0);
        }
        case Type::FLOAT:
        case Type::DOUBLE:
            // Not read through asInt64, which would cut 0.5 to 0 and make it false.
            return asDouble() != 0;
        default:
            return asInt64() != 0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
        case Type::STRING:
            return std::get<std::string>(data_);
        case Type::INTEGER:
            return std::to_string(std::get<int>(data_));
        case Type::INT64:
            return std::to_string(std::get<int64_t>(data_));
        case Type::FLOAT:
            return formatDouble(std::get<float>(data_));
        case Type::DOUBLE:
            return formatDouble(std::get<double>(data_));
        case Type::BOOLEAN:
            return std::get<bool>(data_) ? "true" : "false";
        default:
            return {};
    }
}

ValueVector& Value::asValueVector() {
    if (getType() != Type::VECTOR) {
        scratchVector.clear();
        return scratchVector;
    }
    return *std::get<VectorBox>(data_);
}
const ValueVector& Value::asValueVector() const {
    // The const accessors return a shared empty container on a mismatch, which is never written
    // to.
    return getType() == Type::VECTOR ? *std::get<VectorBox>(data_) : kEmptyVector;
}
ValueMap& Value::asValueMap() {
    if (getType() != Type::MAP) {
        scratchMap.clear();
        return scratchMap;
    }
    return *std::get<MapBox>(data_);
}
const ValueMap& Value::asValueMap() const {
    return getType() == Type::MAP ? *std::get<MapBox>(data_) : kEmptyMap;
}
ValueMapIntKey& Value::asIntKeyMap() {
    if (getType() != Type::INT_KEY_MAP) {
        scratchIntMap.clear();
        return scratchIntMap;
    }
    return *std::get<IntMapBox>(data_);
}
const ValueMapIntKey& Value::asIntKeyMap() const {
    return getType() == Type::INT_KEY_MAP ? *std::get<IntMapBox>(data_) : kEmptyIntMap;
}

bool Value::operator==(const Value& o) const {
    // No conversion takes place: an INTEGER 1 and an INT64 1 are unequal.
    if (getType() != o.getType()) return false;
    switch (getType()) {
        case Type::NONE:
            return true;
        case Type::VECTOR:
            // Containers are compared by content here, since comparing data_ would compare the
            // owning pointers and make equal copies differ.
            return asValueVector() == o.asValueVector();
        case Type::MAP:
            return asValueMap() == o.asValueMap();
        case Type::INT_KEY_MAP:
            return asIntKeyMap() == o.asIntKeyMap();
        default:
            return data_ == o.data_;
    }
}

// The result refers into the map, so it must not outlive the entry. A missing key and a stored
// null value look the same to the caller.
const Value& valueAt(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? Value::Null : it->second;
}

}  // namespace engine
