// The scenario runner: sets up the engine on stepped time and a seed, runs a script line by line, checks the
// record of misses after every line, and on a failure prints the line and the open windows and leaves a
// picture. Frames are stepped as fast as they go and drawn only for pictures, unless a window is asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Engine/Base/Types.h"
#include "Tools/drive/Script.h"

namespace engine {
class RenderDevice;
class Scene;
class View;
}  // namespace engine

namespace drive {

struct Options {
    uint32_t seed = 1;
    // Pictures go here; empty for a fresh temporary folder.
    std::string shotsDir;
    // The package folder that layouts, fonts and sounds are read from.
    std::string packageDir;
    // The run's writable folder, kept at the end; empty for a fresh temporary one that is removed.
    std::string dataDir;
    // A game server that runs outside this run (mipomipo-server), and the certificate to trust it by; empty for
    // a local server of the run's own.
    std::string serverUrl;
    std::string caFile;
    bool window = false;
    // Every frame drawn into a hidden window of the layout's size, stepped as fast as it goes (for measuring what
    // drawing costs, memory included); ignored with `window`.
    bool drawn = false;
    // Called with each stepped frame to run it, so that a caller can measure the frame alone.
    std::function<void(const std::function<void()>& frame)> runFrame;
    // Called with each touch the finger makes, to dispatch it: the game reads its touches at the start of a frame,
    // so a caller measuring frames counts a touch's work with the frame that follows it.
    std::function<void(const std::function<void()>& touch)> runTouch;
    // The engine clock at the start: 2026-04-01 03:00 UTC, a weekday noon in UTC+9.
    int64_t startMs = 1775012400000;
    float frameSeconds = 1.f / 60;
    // Look findings of a `shot` are written to the standard output as excuse lines instead of failing the
    // script, so that every screen's findings can be read in one run.
    bool listLook = false;
    // Pictures asked for in the background are decoded at once on the main thread, so that they reach their atlas
    // pages in the order asked and every run draws the same pixels; off, they decode on the task pool's worker as
    // in the game, and a frame that waits for one shows it (for measuring what a player's frames cost).
    bool decodeAtOnce = true;
};

class Driver {
public:
    explicit Driver(Options options);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // 0 when every line passed, 1 at the first failing line.
    int run(const std::vector<Line>& lines);

    // --- For verbs ---------------------------------------------------------------------------------------
    const Options& options() const { return options_; }
    const std::string& shotsDir() const { return shotsDir_; }
    // This run's writable folder, removed at the end.
    const std::string& dataDir() const { return dataDir_; }
    engine::View* view() const;
    engine::Scene* scene() const;
    // Shows a new empty scene at once (a game layer above the camera) and returns it; throws Failure when a scene
    // change of the game's own, made in the same frame, shows another.
    engine::Scene* freshScene();

    void step(int frames = 1);
    void waitSeconds(float seconds);
    // Steps until `done` holds; false when `seconds` of game time ran out first.
    bool waitUntil(const std::function<bool()>& done, float seconds);

    // A point written against the 750 x 1334 layout, as it stands on this screen: the game centres its layout
    // on a taller or wider screen, so the point moves by half of the design area the screen adds.
    engine::Vec2 layoutPoint(engine::Vec2 at) const;
    // One finger, in design points.
    void press(engine::Vec2 at);
    void moveTo(engine::Vec2 at);
    void release(engine::Vec2 at);
    void tapAt(engine::Vec2 at);
    // A part's tap point; throws Failure when no such part is drawn.
    engine::Vec2 partCentre(const std::string& path) const;
    // A part name, or "X,Y" in design points.
    engine::Vec2 pointOf(const std::string& partOrPoint) const;

    // Draws the screen into NAME.png under the shots folder and returns the path. With `lookCheck`, the picture
    // is then checked for texts outside their plates, clipped, unreadable or too small, overlaps and raw keys (see
    // LookCheck.h); a finding that no excuse covers throws Failure.
    std::string shot(const std::string& name, bool lookCheck = false);

    // Excuses one later miss of this kind and name.
    void excuseMiss(const std::string& kind, const std::string& name, const std::string& reason, const Line& line);
    // Fails on a recorded miss that no excuse covers; with `atEnd`, also on an excuse never used.
    void checkMisses(bool atEnd);
    // Excuses every later look finding of this kind and subject; the script fails at its end when none came.
    void excuseLook(const std::string& kind, const std::string& subject, const std::string& reason, const Line& line);

    // The open windows, as a failure prints them.
    std::vector<std::string> openWindows();
    // Files a window class as opened in this run; the run ends by writing every class filed, one a line, into
    // windows.txt of the shots folder.
    void noteWindow(const std::string& className) { windowsSeen_.insert(className); }

private:
    void setUp();
    void tearDown();
    void fail(const Line& line, const std::string& message);
    void writeWindowsSeen() const;
    void dispatchTouch(const std::function<void()>& touch);

    struct Excuse {
        std::string kind, name, reason, where;
        bool used = false;
    };

    Options options_;
    std::string shotsDir_;
    std::string dataDir_;  // the writable folder of this run, removed at the end unless it was given
    std::unique_ptr<engine::RenderDevice> device_;
    std::vector<Excuse> excuses_;
    std::vector<Excuse> lookExcuses_;
    std::set<std::string> windowsSeen_;
    size_t missesSeen_ = 0;
    int touchId_ = 1;
    bool fingerDown_ = false;
};

// Runs the verb of one line; throws Failure for a bad line or an unmet check.
void runLine(Driver& driver, const Line& line);

}  // namespace drive
