// The game's way to the platform's activity and back. The game calls the activity's static methods by
// class and method name with text, int and bool arguments; the activity answers late through named entry
// points of the game, from any thread. On the desktop the host registers the methods it offers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Engine/Base/Value.h"

namespace engine {

class ActivityBridge {
public:
    // Each argument and result is a text, an int or a bool; a method without a result gives null.
    using Arguments = std::vector<Value>;
    using Method = std::function<Value(const Arguments& args)>;

    // The activity's side.
    static void registerMethod(const std::string& className, const std::string& methodName, Method method);
    static void unregisterClass(const std::string& className);
    static bool hasMethod(const std::string& className, const std::string& methodName);
    // Runs the method on the calling thread. A method the activity does not offer gives null and a recorded
    // (and logged) miss.
    static Value callStatic(const std::string& className, const std::string& methodName, const Arguments& args = {});
    static bool callStaticBool(const std::string& className, const std::string& methodName, const Arguments& args = {});
    static std::string callStaticString(const std::string& className, const std::string& methodName,
                                        const Arguments& args = {});

    // The game's side: what the activity may call back.
    static void registerEntryPoint(const std::string& name, Method entry);
    static void unregisterEntryPoint(const std::string& name);
    // At once, on the calling thread, for the activity's questions (a text looked up, say).
    static Value callEntryPoint(const std::string& name, const Arguments& args = {});
    // From any thread; the entry point runs on the main thread at the next frame.
    static void postEntryPoint(const std::string& name, Arguments args = {});

    // Forgets every method and entry point.
    static void reset();
};

}  // namespace engine
