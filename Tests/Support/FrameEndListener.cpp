// Every test ends the way a frame does: what was autoreleased during it is dropped, so that the
// leak checker sees only real leaks.
#include <dlfcn.h>
#include <gtest/gtest.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "Engine/Base/Ref.h"

namespace {

class FrameEndListener : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::AutoreleasePool::shared().drain(); }
#if defined(__SANITIZE_ADDRESS__)
    // The leak check runs as the last test ends rather than at exit: during exit the GL driver's threads wind
    // down while the checker walks their thread-local storage, and the checker itself crashes now and then.
    // What a test leaked is as unreachable here as at exit; what the process keeps to its end is still held.
    void OnTestProgramEnd(const testing::UnitTest&) override {
        __lsan_do_leak_check();
    }
#endif
};

// The GL driver is unloaded when a renderer goes away, and what it never freed would then be
// reported without a name. Keeping it loaded lets the suppressions in lsan.supp name it.
void keepGraphicsDriverLoaded() {
    for (const char* library : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libGLESv2.so.2", "libEGL.so.1",
                                "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
    }
}

const bool registered = [] {
    keepGraphicsDriverLoaded();
    testing::UnitTest::GetInstance()->listeners().Append(new FrameEndListener);
    return true;
}();

}  // namespace
