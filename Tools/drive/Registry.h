// What scripts can say: verbs, probes (named values that `check` compares) and the hooks that describe the
// open windows on a failure. Any file linked into the driver adds to them with a static registrar:
//
//     static drive::VerbRegistrar restartVerb{{"restart", "restart", "Ends the app and starts it again", 0, 0,
//                                              [](drive::Driver& d, const drive::Line&) { ... }}};
//
// A verb or probe reports a failure by throwing drive::Failure.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Tools/drive/Script.h"

namespace drive {

class Driver;

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Verb {
    std::string name;
    std::string usage;  // the verb with its arguments, as --help shows it
    std::string help;
    int minArgs = 0;
    int maxArgs = 0;  // -1 for any number
    std::function<void(Driver&, const Line&)> run;
};

// A probe reads one value as text. One that takes an argument is written `name[ARG]`.
struct Probe {
    std::string name;
    std::string help;
    bool takesArg = false;
    std::function<std::string(Driver&, const std::string& arg)> read;
};

class Registry {
public:
    static Registry& get();

    void addVerb(Verb verb);
    void addProbe(Probe probe);
    // Each hook appends lines about what is on screen; the first one is the engine's own.
    void addWindowHook(std::function<void(Driver&, std::vector<std::string>&)> hook);

    // Called on every run after the engine is set up, and before it is torn down (in the reverse order),
    // so that the game can start itself on the driver's clock and stop cleanly.
    void addRunHooks(std::function<void(Driver&)> start, std::function<void(Driver&)> stop);
    // Called after every frame the driver steps.
    void addFrameHook(std::function<void(Driver&)> hook);

    const Verb* findVerb(const std::string& name) const;
    const Probe* findProbe(const std::string& name) const;
    const std::map<std::string, Verb>& verbs() const { return verbs_; }
    const std::map<std::string, Probe>& probes() const { return probes_; }
    const std::vector<std::function<void(Driver&, std::vector<std::string>&)>>& windowHooks() const {
        return windowHooks_;
    }
    struct RunHooks {
        std::function<void(Driver&)> start, stop;
    };
    const std::vector<RunHooks>& runHooks() const { return runHooks_; }
    const std::vector<std::function<void(Driver&)>>& frameHooks() const { return frameHooks_; }

    // The verbs and probes as --help lists them.
    std::string helpText() const;

private:
    std::map<std::string, Verb> verbs_;
    std::map<std::string, Probe> probes_;
    std::vector<std::function<void(Driver&, std::vector<std::string>&)>> windowHooks_;
    std::vector<RunHooks> runHooks_;
    std::vector<std::function<void(Driver&)>> frameHooks_;
};

struct VerbRegistrar {
    explicit VerbRegistrar(Verb verb) { Registry::get().addVerb(std::move(verb)); }
};
struct ProbeRegistrar {
    explicit ProbeRegistrar(Probe probe) { Registry::get().addProbe(std::move(probe)); }
};
struct WindowHookRegistrar {
    explicit WindowHookRegistrar(std::function<void(Driver&, std::vector<std::string>&)> hook) {
        Registry::get().addWindowHook(std::move(hook));
    }
};

struct FrameHookRegistrar {
    explicit FrameHookRegistrar(std::function<void(Driver&)> hook) { Registry::get().addFrameHook(std::move(hook)); }
};

struct RunHookRegistrar {
    RunHookRegistrar(std::function<void(Driver&)> start, std::function<void(Driver&)> stop) {
        Registry::get().addRunHooks(std::move(start), std::move(stop));
    }
};

// Argument readers that fail with a message naming the argument.
float numberArg(const std::string& text, const char* what);
int intArg(const std::string& text, const char* what);

}  // namespace drive
