// The tables of verbs and probes, filled by registrars before main runs.
#include "Tools/drive/Registry.h"

#include <cstdlib>

namespace drive {

// Keeps the one table set of the process: verbs and probes in maps keyed by name, hooks in vectors
// in the order they were added. Registrars fill it through get(), scripts' names are looked up by
// findVerb and findProbe, and helpText lists both maps in name order. The argument readers at the
// end turn a script's words into numbers and throw Failure on a bad one.
Registry& Registry::get() {
    // Built on the first call, so a static registrar in another source file can use it whatever
    // order the statics are set up in.
    static Registry registry;
    return registry;
}

void Registry::addVerb(Verb verb) {
    std::string name = verb.name;
    // A second verb of the same name replaces the first.
    verbs_[name] = std::move(verb);
}

void Registry::addProbe(Probe probe) {
    std::string name = probe.name;
    probes_[name] = std::move(probe);
}

void Registry::addWindowHook(std::function<void(Driver&, std::vector<std::string>&)> hook) {
    windowHooks_.push_back(std::move(hook));
}

void Registry::addFrameHook(std::function<void(Driver&)> hook) {
    frameHooks_.push_back(std::move(hook));
}

void Registry::addRunHooks(std::function<void(Driver&)> start, std::function<void(Driver&)> stop) {
    runHooks_.push_back({std::move(start), std::move(stop)});
}

const Verb* Registry::findVerb(const std::string& name) const {
    auto it = verbs_.find(name);
    // Points into the map; adding other names later does not move it.
    return it == verbs_.end() ? nullptr : &it->second;
}

const Probe* Registry::findProbe(const std::string& name) const {
    auto it = probes_.find(name);
    return it == probes_.end() ? nullptr : &it->second;
}

std::string Registry::helpText() const {
    std::string text = "Verbs:\n";
    for (const auto& [name, verb] : verbs_) {
        std::string usage = "  " + verb.usage;
        // Pads to 34 columns so the help texts line up; a longer usage is kept whole and its help
        // follows after one space.
        if (usage.size() < 34) usage.resize(34, ' ');
        text += usage + " " + verb.help + "\n";
    }
    text += "Probes (check PROBE OP VALUE, OP one of == != < <= > >= contains):\n";
    for (const auto& [name, probe] : probes_) {
        std::string usage = "  " + name + (probe.takesArg ? "[ARG]" : "");
        if (usage.size() < 34) usage.resize(34, ' ');
        text += usage + " " + probe.help + "\n";
    }
    return text;
}

float numberArg(const std::string& text, const char* what) {
    char* end = nullptr;
    float value = std::strtof(text.c_str(), &end);
    // The whole text must be used up: "12px" stops at the p and fails. Empty text needs its own
    // test, since there the end is reached at once.
    if (text.empty() || *end != '\0') throw Failure(std::string(what) + " must be a number, not \"" + text + "\"");
    return value;
}

int intArg(const std::string& text, const char* what) {
    char* end = nullptr;
    // Base 10 only, so "010" is ten and "0x10" fails at the x.
    long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0')
        throw Failure(std::string(what) + " must be a whole number, not \"" + text + "\"");
    return int(value);
}

}  // namespace drive
