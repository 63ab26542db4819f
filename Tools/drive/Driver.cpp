// The runner's set-up, stepping, fingers, pictures and the miss check.
#include "Tools/drive/Driver.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Base/Ref.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/Downloader.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/TaskPool.h"
#include "Engine/Render/GlyphAtlas.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/SpriteFrameCache.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/Render/WindowView.h"
#include "Tools/drive/LookCheck.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"

namespace drive {

namespace {

// The size scripts write their points against. Both kinds of view are given it as their design
// resolution, and layoutPoint() measures a larger screen's surplus from it.
constexpr float DESIGN_WIDTH = 750, DESIGN_HEIGHT = 1334;

engine::Director* director() {
    return engine::Director::getInstance();
}

// The six X are the pattern mkdtemp requires: it overwrites them in place with a unique ending and
// makes the folder, so the string returned names a folder that already exists.
std::string makeTempDir(const char* stem) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data())) throw Failure("cannot make a temporary folder");
    return pattern;
}

}  // namespace

Driver::Driver(Options options) : options_(std::move(options)) {
    setUp();
}

// The engine's clock, caches and director are shared by the whole process, so a run must hand them
// back before the next Driver is made.
Driver::~Driver() {
    tearDown();
}

void Driver::setUp() {
    shotsDir_ = options_.shotsDir.empty() ? makeTempDir("mipomipo-shots") : options_.shotsDir;
    std::filesystem::create_directories(shotsDir_);
    // Time, decoding and the seed are settled before the first scene exists, since anything made
    // earlier would take its time or random numbers from outside the run.
    engine::Clock::useSteppedTime(options_.startMs);
    engine::TextureCache::getInstance().setDecodeAtOnce(options_.decodeAtOnce);
    engine::TextureCache::getInstance().setDrawsDecodeInBackground(!options_.decodeAtOnce);
    engine::Random::seed(options_.seed);
    // missesSeen_ starts at 0, so misses left in the shared log by an earlier run would otherwise
    // be charged to the first line of this script.
    engine::MissLog::clear();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!options_.packageDir.empty()) files.setSearchPaths({options_.packageDir + "/"});
    dataDir_ = options_.dataDir.empty() ? makeTempDir("mipomipo-drive-data") : options_.dataDir;
    std::filesystem::create_directories(dataDir_);
    files.setWritablePath(dataDir_ + "/");

    std::unique_ptr<engine::View> view;
    if (options_.window || options_.drawn) {
        engine::WindowOptions window;
        // A window to watch is half the layout each way, 375 x 667. The hidden one has the full
        // 750 x 1334.
        window.width = int(DESIGN_WIDTH) / (options_.window ? 2 : 1);
        window.height = int(DESIGN_HEIGHT) / (options_.window ? 2 : 1);
        window.visible = options_.window;
        window.resizable = options_.window;
        // Pictures left to the worker come up over frames, as in the game; else each frame shows all it has.
        window.spreadUploads = !options_.decodeAtOnce;
        std::string error;
        view = engine::WindowView::create(window, &error);
        if (!view) throw Failure("cannot open a window: " + error);
    } else {
        view = std::make_unique<engine::HeadlessView>(engine::Size(DESIGN_WIDTH, DESIGN_HEIGHT));
    }
    view->setDesignResolutionSize(DESIGN_WIDTH, DESIGN_HEIGHT, engine::ResolutionPolicy::ShowAll);
    director()->setView(std::move(view));
    director()->runWithScene(engine::Scene::create());
    step(1);
    // Start hooks come last, when the view, the writable folder and a running scene are there for
    // them to use.
    for (const Registry::RunHooks& hooks : Registry::get().runHooks()) {
        if (hooks.start) hooks.start(*this);
    }
}

// The names come from a set, so they are sorted and each class appears once. A run that opened no
// window leaves an empty file.
void Driver::writeWindowsSeen() const {
    std::ofstream out(shotsDir_ + "/windows.txt");
    for (const std::string& name : windowsSeen_) out << name << '\n';
}

void Driver::tearDown() {
    writeWindowsSeen();
    // A script may end with the finger still down. The touch is cancelled, not ended, so that it
    // doesn't count as a tap, and this must come before the director is reset, while the view is
    // still there.
    if (fingerDown_) view()->touchCancelledAt(touchId_, {});
    const std::vector<Registry::RunHooks>& hooks = Registry::get().runHooks();
    // Stopped in the reverse of the starting order, so a hook may still rely on those started
    // before it. The scene and view last until all have stopped.
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) {
        if (it->stop) it->stop(*this);
    }
    director()->reset();
    // Nothing loaded survives the run: small pictures share atlas pages in the order they load, so a second
    // run draws the same pixels only when it starts from empty pages too.
    engine::AnimeDataStore::getInstance().removeAllData();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::GlyphAtlas::getInstance().clear();
    engine::AutoreleasePool::shared().drain();
    engine::Clock::useRealTime();
    engine::TextureCache::getInstance().setDecodeAtOnce(false);
    engine::TextureCache::getInstance().setDrawsDecodeInBackground(false);
    // The error code form of remove_all reports a failure without throwing, which matters because
    // this runs in the destructor. Only a data folder made by this run is removed; a given one
    // stays, and so do the pictures, even in a temporary folder.
    std::error_code ignored;
    if (!dataDir_.empty() && options_.dataDir.empty()) std::filesystem::remove_all(dataDir_, ignored);
}

engine::View* Driver::view() const {
    return director()->getView();
}

engine::Scene* Driver::scene() const {
    return director()->getRunningScene();
}

engine::Scene* Driver::freshScene() {
    // Holding the scene here keeps it alive if the game replaces it during the step. Its address
    // then can't be reused by another scene, so the comparison below is reliable.
    engine::RefPtr<engine::Scene> next(engine::Scene::create());
    director()->replaceScene(next.get());
    step(1);
    // A scene change that the game makes in the same frame lands in place of this one, which is then freed.
    if (scene() != next.get()) throw Failure("the game changed the scene in the frame that was to show a new one");
    return next.get();
}

namespace {

// The game's frames, and with them its clock, are held while work off the main thread is on its way: the server's
// answers, downloads, unpacking and animation data read in the background. Everything they post then runs in the
// next frame, so what a script sees does not depend on how fast the server answers or how the bytes of a download
// happen to arrive.
void waitForBackgroundWork() {
    const auto busy = [] {
        // The shared client is not made here: it takes the authorities in force when it is made.
        return (engine::HttpClient::hasInstance() && engine::HttpClient::getInstance()->unansweredCount() > 0) ||
               engine::TaskPool::getInstance().pendingCount() > 0 || engine::Downloader::unfinishedTaskCount() > 0;
    };
    // Measured on the steady clock, because the engine's clock stands still while no frame is
    // stepped. Once 30 seconds are over the wait ends without a failure and the frame runs with
    // whatever has arrived.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (busy() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    // Animation data has its own worker, which the counts above don't cover.
    engine::AnimeDataStore::getInstance().waitForWorker();
}

}  // namespace

void Driver::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // A closed window or a signal to end stops the run: the video layer's own handler takes the signal, so
        // nothing else would.
        if (view()->quitRequested()) throw Failure("stopped: the window was closed or the run was asked to end");
        if (options_.window) {
            // Watching: real frame pacing, and every frame drawn.
            auto start = std::chrono::steady_clock::now();
            view()->pollEvents();
            director()->stepFrame(options_.frameSeconds, true);
            // The time the frame took is part of the wait: a 5 ms frame at 60 a second sleeps
            // about 11 ms more. A frame that overran doesn't sleep, and the next is timed from its
            // own start, so lost time is not caught up.
            std::this_thread::sleep_until(start + std::chrono::duration<double>(options_.frameSeconds));
        } else {
            waitForBackgroundWork();
            const bool draw = options_.drawn;
            const auto frame = [this, draw] { director()->stepFrame(options_.frameSeconds, draw); };
            // The background wait above stays outside the callback, so a caller that measures
            // frames doesn't count time spent on the server or the disk.
            if (options_.runFrame) {
                options_.runFrame(frame);
            } else {
                frame();
            }
        }
        // Runs after every frame in both modes, and a Failure thrown by a hook leaves step() and
        // fails the script line being run.
        for (const auto& hook : Registry::get().frameHooks()) hook(*this);
    }
}

void Driver::waitSeconds(float seconds) {
    // Rounded to the nearest whole frame: at 60 frames a second 0.5 gives 30 frames, while 0.005
    // gives none.
    int frames = int(std::lround(seconds / options_.frameSeconds));
    step(frames);
}

bool Driver::waitUntil(const std::function<bool()>& done, float seconds) {
    int frames = int(std::lround(seconds / options_.frameSeconds));
    // Asks once more than it steps: one second at 60 frames a second makes 61 checks around 60
    // frames. A condition that already holds costs no frame, and one met by the last frame still
    // counts.
    for (int i = 0; i <= frames; ++i) {
        if (done()) return true;
        if (i < frames) step(1);
    }
    return false;
}

void Driver::press(engine::Vec2 at) {
    // There is one finger, so a press while it is down first lifts it at the new point. Each press
    // then takes a new id, which its moves and its release share.
    if (fingerDown_) release(at);
    ++touchId_;
    fingerDown_ = true;
    dispatchTouch([this, at] { view()->touchBeganAt(touchId_, at); });
}

void Driver::moveTo(engine::Vec2 at) {
    if (fingerDown_) dispatchTouch([this, at] { view()->touchMovedTo(touchId_, at); });
}

void Driver::release(engine::Vec2 at) {
    if (!fingerDown_) return;
    // Cleared before the dispatch, so a second release does nothing and tearDown() has no touch to
    // cancel.
    fingerDown_ = false;
    dispatchTouch([this, at] { view()->touchEndedAt(touchId_, at); });
}

void Driver::dispatchTouch(const std::function<void()>& touch) {
    if (options_.runTouch) {
        options_.runTouch(touch);
    } else {
        touch();
    }
}

engine::Vec2 Driver::layoutPoint(engine::Vec2 at) const {
    const engine::Size design = view()->getDesignResolutionSize(), laidOut = view()->getRequestedDesignSize();
    // With a design area of 750 x 1624 on a tall screen, 290 points are added to the height, and
    // the layout's y 100 becomes 245. On a screen of the layout's own shape the point is
    // unchanged.
    return {at.x + (design.width - laidOut.width) / 2, at.y + (design.height - laidOut.height) / 2};
}

void Driver::tapAt(engine::Vec2 at) {
    press(at);
    // The frame between press and release lets the game see the finger down before it lifts. The
    // second frame lets it act on the tap before the next script line runs.
    step(1);
    release(at);
    step(1);
}

engine::Vec2 Driver::partCentre(const std::string& path) const {
    std::optional<FoundPart> found = findVisiblePart(scene(), path);
    if (!found) throw Failure("no visible part \"" + path + "\"");
    return found->centre;
}

engine::Vec2 Driver::pointOf(const std::string& partOrPoint) const {
    size_t comma = partOrPoint.find(',');
    // A visible part whose name contains a comma wins over reading the text as a point.
    if (comma != std::string::npos && findVisiblePart(scene(), partOrPoint) == std::nullopt) {
        char* end = nullptr;
        float x = std::strtof(partOrPoint.c_str(), &end);
        // The first number must end exactly at the comma and the second at the end of the text. So
        // 10,20 is a point, while 10,20px is looked up as a part name and fails with that name in
        // the message.
        if (end == partOrPoint.c_str() + comma) {
            const char* ys = partOrPoint.c_str() + comma + 1;
            float y = std::strtof(ys, &end);
            if (end != ys && *end == '\0') return layoutPoint({x, y});
        }
    }
    return partCentre(partOrPoint);
}

namespace {

// A word as a script line reads it back.
std::string quoted(const std::string& word) {
    std::string out = "\"";
    for (char c : word) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

std::string Driver::shot(const std::string& name, bool lookCheck) {
    std::string path = (std::filesystem::path(shotsDir_) / (name + ".png")).string();
    engine::RefPtr<engine::Image> picture = engine::RenderTexture::captureScreen();
    // The picture is on disk before any look check, so a script that fails on a finding still
    // leaves the image to look at.
    if (!picture || !picture->saveToFile(path)) throw Failure("cannot draw the picture " + path);
    if (!lookCheck) return path;
    const engine::Size size(float(picture->getWidth()), float(picture->getHeight()));
    std::string unexcused;
    for (const look::Finding& finding : look::checkScreen(look::readScreen(scene(), size), *picture)) {
        bool excused = false;
        for (Excuse& excuse : lookExcuses_) {
            // No break and no test of used: one look excuse covers every finding of its kind and
            // subject, unlike an excuse for a miss, which is spent on one.
            if (excuse.kind == finding.kind && excuse.name == finding.subject) excuse.used = excused = true;
        }
        if (!excused)
            unexcused +=
                "\n    expect-look " + finding.kind + " " + quoted(finding.subject) + " REASON  # " + finding.detail;
    }
    if (unexcused.empty()) return path;
    if (!options_.listLook) throw Failure("look findings in " + name + ".png:" + unexcused);
    std::printf("look findings in %s.png:%s\n", name.c_str(), unexcused.c_str());
    std::fflush(stdout);
    return path;
}

void Driver::excuseMiss(const std::string& kind, const std::string& name, const std::string& reason, const Line& line) {
    if (reason.empty()) throw Failure("an excused miss needs a reason");
    excuses_.push_back({kind, name, reason, line.file + ":" + std::to_string(line.number)});
}

void Driver::excuseLook(const std::string& kind, const std::string& subject, const std::string& reason,
                        const Line& line) {
    static const std::set<std::string> kinds{"outside", "clipped", "overlap", "contrast", "key", "latin", "small"};
    // A misspelt kind could match no finding and would surface only at the end of the script, so
    // it is refused on its own line.
    if (!kinds.count(kind)) throw Failure("no look finding is of the kind \"" + kind + "\"");
    if (reason.empty()) throw Failure("an excused look finding needs a reason");
    lookExcuses_.push_back({kind, subject, reason, line.file + ":" + std::to_string(line.number)});
}

void Driver::checkMisses(bool atEnd) {
    std::vector<engine::Miss> misses = engine::MissLog::all();
    std::string unexcused;
    // Starts where the last check stopped: with 3 seen and 5 recorded, only the entries at 3 and 4
    // are looked at. An excuse must therefore be in place by the end of the line that causes the
    // miss.
    for (size_t i = missesSeen_; i < misses.size(); ++i) {
        const engine::Miss& miss = misses[i];
        bool excused = false;
        for (Excuse& excuse : excuses_) {
            // An excuse is used up by one miss, so two equal misses need two excuses. The break
            // keeps the first miss from spending both.
            if (!excuse.used && excuse.kind == miss.kind && excuse.name == miss.name) {
                excuse.used = excused = true;
                break;
            }
        }
        if (!excused) {
            unexcused += (unexcused.empty() ? "" : "; ") + miss.kind + " \"" + miss.name + "\"";
            if (!miss.where.empty()) unexcused += " in \"" + miss.where + "\"";
        }
    }
    // Moved on before the throw, so a reported miss is not reported again by a later check.
    missesSeen_ = misses.size();
    if (!unexcused.empty()) throw Failure("recorded miss: " + unexcused);
    if (!atEnd) return;
    // An excuse that covered nothing fails the script too, so outdated excuses can't stay behind
    // and hide a later miss.
    for (const Excuse& excuse : excuses_) {
        if (!excuse.used)
            throw Failure("the miss excused at " + excuse.where + " (" + excuse.kind + " \"" + excuse.name +
                          "\") never happened");
    }
    std::string unused;
    for (const Excuse& excuse : lookExcuses_) {
        if (!excuse.used) unused += "\n    " + excuse.where + ": " + excuse.kind + " " + quoted(excuse.name);
    }
    if (unused.empty()) return;
    if (!options_.listLook) throw Failure("look findings excused but never found:" + unused);
    std::printf("look findings excused but never found:%s\n", unused.c_str());
}

std::vector<std::string> Driver::openWindows() {
    std::vector<std::string> lines;
    for (const auto& hook : Registry::get().windowHooks()) hook(*this, lines);
    return lines;
}

void Driver::fail(const Line& line, const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s: %s\n", line.file.c_str(), line.number, line.verb.c_str(), message.c_str());
    if (!line.text.empty()) std::fprintf(stderr, "    %s\n", line.text.c_str());
    std::fprintf(stderr, "open windows:\n");
    for (const std::string& text : openWindows()) std::fprintf(stderr, "%s\n", text.c_str());
    // The picture is an extra: if it can't be drawn, the reason is printed and the messages above
    // still stand. The look check is left off, so findings can't take the place of the real
    // failure.
    try {
        std::string picture = shot("failure");
        std::fprintf(stderr, "picture: %s\n", picture.c_str());
    } catch (const Failure& error) {
        std::fprintf(stderr, "no picture: %s\n", error.what());
    }
}

void runLine(Driver& driver, const Line& line) {
    const Verb* verb = Registry::get().findVerb(line.verb);
    if (!verb) throw Failure("unknown verb (see --help)");
    int count = int(line.args.size());
    // A negative maxArgs means no upper limit. The test is repeated here because runLine() can
    // also be called without run(), which checks the whole script beforehand.
    if (count < verb->minArgs || (verb->maxArgs >= 0 && count > verb->maxArgs)) throw Failure("usage: " + verb->usage);
    verb->run(driver, line);
}

int Driver::run(const std::vector<Line>& lines) {
    // A misspelt verb or a wrong count fails before anything runs.
    for (const Line& line : lines) {
        const Verb* verb = Registry::get().findVerb(line.verb);
        int count = int(line.args.size());
        if (!verb) {
            fail(line, "unknown verb (see --help)");
            return 1;
        }
        if (count < verb->minArgs || (verb->maxArgs >= 0 && count > verb->maxArgs)) {
            fail(line, "usage: " + verb->usage);
            return 1;
        }
    }
    for (const Line& line : lines) {
        try {
            runLine(*this, line);
            // Checked after each line, so a miss is reported against the line that caused it.
            checkMisses(false);
        } catch (const std::exception& error) {
            fail(line, error.what());
            return 1;
        }
    }
    try {
        checkMisses(true);
    } catch (const std::exception& error) {
        // The closing check belongs to no line, so it borrows the file and number of the last one,
        // or script and 0 for an empty script. The empty text keeps fail() from printing a source
        // line.
        Line end{lines.empty() ? std::string("script") : lines.back().file,
                 lines.empty() ? 0 : lines.back().number,
                 "end of script",
                 {},
                 ""};
        fail(end, error.what());
        return 1;
    }
    return 0;
}

}  // namespace drive
