// Readies a new counted object with one of its own init steps, as createWithInit does with init(): the object is
// autoreleased when the step succeeds, and released when it fails, which gives null. The caller makes the object,
// so that a class whose constructor only its own create functions may call can use it too. The step is a member
// function, or a callable that takes the object where the step's name stands for several overloads.
#pragma once

#include <functional>
#include <utility>

namespace engine {

template <typename T, typename Step, typename... Args>
T* readied(T* object, Step step, Args&&... args) {
    if (std::invoke(step, object, std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

}  // namespace engine
