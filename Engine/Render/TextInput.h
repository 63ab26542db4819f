// Typed text on its way to the focused edit box. The window feeds it from the keyboard and the input
// method; the scenario driver and tests feed it directly.
#pragma once

#include <functional>
#include <string>

#include "Engine/Base/Types.h"

namespace engine {

// Whoever takes typed text while focused.
class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    // Finished text (UTF-8): a key, or what the input method committed.
    virtual void insertText(const std::string& text) = 0;
    // The input method's text still being composed; empty when composing ended.
    virtual void setComposition(const std::string& text) = 0;
    virtual void deleteBackward() = 0;
    // The return key.
    virtual void confirm() = 0;
};

class TextInput {
public:
    // Makes `target` the focus (null for none); the previous focus is told nothing.
    static void setTarget(TextInputTarget* target, const Rect& designArea = Rect());
    static TextInputTarget* getTarget();
    // Clears the focus only when it is `target`.
    static void release(TextInputTarget* target);

    static void insertText(const std::string& text);
    static void setComposition(const std::string& text);
    static void deleteBackward();
    static void confirm();

    // The window's switch for the keyboard and input method: called with true and the focused area
    // when a target takes the focus, with false when none has it.
    using Backend = std::function<void(bool active, const Rect& designArea)>;
    static void setBackend(Backend backend);
};

}  // namespace engine
