// The fuzz targets' shared set-up.
#include "FuzzSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Engine/Base/Clock.h"
#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Platform/FileUtils.h"

namespace fuzz {

namespace {
// An empty path also marks that setUp has not run yet.
std::string& dir() {
    static std::string path;
    return path;
}
}  // namespace

// The first call decides for the whole process: after setUp(false), a later setUp(true) returns at
// once and starts no scene.
void setUp(bool withScene) {
    if (!dir().empty()) return;
    // mkdtemp writes the folder's final name over the six X's, so it needs this string's own
    // buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "mipomipo-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    // The closing slash lets callers append a bare file name.
    dir() = pattern + "/";
    // The log would drown the fuzzer's own output; the parsers' lines are not what is tested here.
    engine::setLogSink([](const std::string&) {});
    engine::Clock::useSteppedTime(1775012400000);
    engine::FileUtils::getInstance().setWritablePath(dir());
#ifdef MIPO_PACKAGE_DIR
    engine::FileUtils::getInstance().setSearchPaths({std::string(MIPO_PACKAGE_DIR) + "/"});
#endif
    if (withScene) {
        engine::Director* director = engine::Director::getInstance();
        director->setView(std::make_unique<engine::HeadlessView>(engine::Size(750, 1334)));
        director->runWithScene(engine::Scene::create());
        director->stepFrame(1.f / 60, false);
    }
}

const std::string& writableDir() {
    return dir();
}

void writeFile(const std::string& name, const uint8_t* data, size_t size) {
    engine::FileUtils::getInstance().writeDataToFile(data, size, dir() + name);
}

// The cast only changes the pointer's type; the length comes from the string, so zero bytes inside
// it are written too.
void writeFile(const std::string& name, const std::string& bytes) {
    writeFile(name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

void stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->stepFrame(1.f / 60, false);
}

// Without a running scene nothing is removed, but a frame is still stepped, which needs the
// director in either case.
void clearScene() {
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->removeAllChildren();
    stepFrames(1);
}

}  // namespace fuzz
