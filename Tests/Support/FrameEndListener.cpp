// Every test ends the way a frame does: what was autoreleased during it is dropped, so that the
// leak checker sees only real leaks.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "Engine/Base/Ref.h"

namespace {

class FrameEndListener : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::AutoreleasePool::shared().drain(); }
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
