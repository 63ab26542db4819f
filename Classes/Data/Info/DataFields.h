// Records whose scalar fields each have a virtual getter and setter. A record lists its fields once, as
// F(type, Name, field, initial) lines in field order, and these write the accessor pairs and the members.
#pragma once

#include <utility>

#define MIPO_DATA_ACCESSORS(Type, Name, field, initial) \
    virtual Type get##Name() const {                    \
        return field;                                   \
    }                                                   \
    virtual void set##Name(Type value) {                \
        (field) = std::move(value);                     \
    }

#define MIPO_DATA_MEMBER(Type, Name, field, initial) Type field = initial;
