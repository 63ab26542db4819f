// A reference to a counted object that does not keep it alive. A callback held by an object's own children
// (a motion's end, a button's tap) that held a RefPtr to that object would keep both alive for ever once the
// object left its parent; with a WeakRef the callback finds the object gone and does nothing.
#pragma once

#include <memory>

#include "Engine/Base/Ref.h"

// Carried by the object as a member: the WeakRefs made from it read empty once the object is destroyed.
class WeakRefSource {
public:
    WeakRefSource() = default;
    WeakRefSource(const WeakRefSource&) = delete;
    WeakRefSource& operator=(const WeakRefSource&) = delete;
    std::weak_ptr<const void> token() const { return token_; }

private:
    std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object, const WeakRefSource& source) : object_(object), token_(source.token()) {}

    // The object, kept alive for the caller's call; empty once it is destroyed, or while its destructor runs.
    engine::RefPtr<T> lock() const {
        if (!object_ || token_.expired() || object_->getReferenceCount() == 0) return nullptr;
        return engine::RefPtr<T>(object_);
    }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> token_;
};
