/*
 * Keeps two locked tables of functions, one keyed by class and method name, the other by entry
 * point name, and runs what is found in them. A lookup copies the function out under the lock and
 * the call happens after the lock is released, so a running function may register, unregister or
 * call others. Direct calls run on the caller's thread, while posted ones go through the main
 * queue and are looked up only when they run.
 */
#include "Engine/Platform/ActivityBridge.h"

#include <map>
#include <mutex>

#include "Engine/Base/Log.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Core/MainQueue.h"

namespace engine {

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, ActivityBridge::Method> methods;
    std::map<std::string, ActivityBridge::Method> entries;
};

// Built on first use, so code that registers during static initialization finds it ready.
Registry& registry() {
    static Registry instance;
    return instance;
}

// A copy of the registered function, so that it may unregister itself while it runs.
ActivityBridge::Method findMethod(const std::string& className, const std::string& methodName) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // find, not operator[], so that asking for an unknown name adds no empty entry.
    auto it = r.methods.find({className, methodName});
    return it == r.methods.end() ? ActivityBridge::Method() : it->second;
}

ActivityBridge::Method findEntry(const std::string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.entries.find(name);
    return it == r.entries.end() ? ActivityBridge::Method() : it->second;
}

}  // namespace

void ActivityBridge::registerMethod(const std::string& className, const std::string& methodName, Method method) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // A second registration under the same pair of names replaces the first.
    r.methods[{className, methodName}] = std::move(method);
}

void ActivityBridge::unregisterClass(const std::string& className) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (auto it = r.methods.begin(); it != r.methods.end();) {
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        it = it->first.first == className ? r.methods.erase(it) : std::next(it);
    }
}

bool ActivityBridge::hasMethod(const std::string& className, const std::string& methodName) {
    return static_cast<bool>(findMethod(className, methodName));
}

Value ActivityBridge::callStatic(const std::string& className, const std::string& methodName, const Arguments& args) {
    // An empty function stands for "not registered"; calling it would throw, hence the test before
    // the call.
    Method method = findMethod(className, methodName);
    if (!method) {
        MissLog::record("activity method", methodName, className);
        return Value();
    }
    return method(args);
}

bool ActivityBridge::callStaticBool(const std::string& className, const std::string& methodName,
                                    const Arguments& args) {
    return callStatic(className, methodName, args).asBool();
}

std::string ActivityBridge::callStaticString(const std::string& className, const std::string& methodName,
                                             const Arguments& args) {
    return callStatic(className, methodName, args).asString();
}

void ActivityBridge::registerEntryPoint(const std::string& name, Method entry) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries[name] = std::move(entry);
}

void ActivityBridge::unregisterEntryPoint(const std::string& name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.entries.erase(name);
}

// Unlike callStatic, a miss here is only logged, not recorded in MissLog.
Value ActivityBridge::callEntryPoint(const std::string& name, const Arguments& args) {
    Method entry = findEntry(name);
    if (!entry) {
        warn("ActivityBridge: no entry point %s", name.c_str());
        return Value();
    }
    return entry(args);
}

void ActivityBridge::postEntryPoint(const std::string& name, Arguments args) {
    // Looked up when it runs, so that an entry point registered or removed meanwhile is respected.
    MainQueue::post([name, args = std::move(args)] { callEntryPoint(name, args); });
}

// Calls already posted stay queued; unless their name is registered again before they run, they
// end in the warning and a null value.
void ActivityBridge::reset() {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.methods.clear();
    r.entries.clear();
}

}  // namespace engine
