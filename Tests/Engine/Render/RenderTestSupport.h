// Shared pieces of the drawing tests: the hidden device, plain pictures and reading the log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Base/Log.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/SDL/SDLRenderDevice.h"
#include "Engine/Render/Texture2D.h"

namespace enginetest {

// The hidden device, or a skipped test when the machine has no display at all. The argument is the name of the
// variable it declares, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define REQUIRE_RENDER_DEVICE(device)                              \
    engine::RenderDevice* device = engine::RenderDevice::shared(); \
    if (!device) GTEST_SKIP() << "no display for a renderer on this machine"
// NOLINTEND(bugprone-macro-parentheses)

// Pixels the device has sent up to the GPU since its frame began; 0 for a device of another back end.
inline int64_t uploadedPixels(engine::RenderDevice* device) {
    auto* sdl = dynamic_cast<engine::SDLRenderDevice*>(device);
    return sdl ? sdl->getUploadedPixelCount() : 0;
}

// A 64 x 64 device of its own that spreads uploads over frames, as the game's does; null when none opens or the
// one that opens has no uploads to spread.
inline std::unique_ptr<engine::SDLRenderDevice> spreadingDevice() {
    engine::RenderDeviceOptions options;
    options.width = 64;
    options.height = 64;
    options.spreadUploads = true;
    std::unique_ptr<engine::RenderDevice> device = engine::RenderDevice::create(options);
    if (!dynamic_cast<engine::SDLRenderDevice*>(device.get())) return nullptr;
    return std::unique_ptr<engine::SDLRenderDevice>(static_cast<engine::SDLRenderDevice*>(device.release()));
}

// A search-path folder holding the game font under the name the game asks for, and with `withBold` its
// bold face as well.
inline std::string gameFontFolder(bool withBold = false) {
    namespace fs = std::filesystem;
    fs::path folder = fs::path(::testing::TempDir()) / (withBold ? "render_fonts_bold" : "render_fonts");
    std::vector<std::pair<const char*, const char*>> fonts = {{"FangZheng.otf", MIPO_FONT_SOURCE}};
    if (withBold) fonts.emplace_back("FangZheng-Bold.otf", MIPO_FONT_BOLD_SOURCE);
    for (auto [name, source] : fonts) {
        fs::path font = folder / "fonts" / name;
        if (fs::exists(font)) continue;
        fs::create_directories(font.parent_path());
        std::error_code ignored;
        fs::create_symlink(source, font, ignored);
    }
    return folder.string() + "/";
}

// Collects log lines while alive.
class LogCapture {
public:
    LogCapture() {
        previous_ = engine::setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { engine::setLogSink(previous_); }
    std::vector<std::string> lines;

private:
    engine::LogSink previous_;
};

// A quad covering `rect` in plain colour or with the whole of `texture`.
inline void drawRect(engine::Renderer& renderer, engine::Rect rect, engine::Color4B color,
                     engine::Texture2D* texture = nullptr, engine::BlendMode blend = engine::BlendMode::Normal) {
    engine::Vertex quad[4] = {
        {{rect.getMinX(), rect.getMinY()}, color, {0, 1}},
        {{rect.getMaxX(), rect.getMinY()}, color, {1, 1}},
        {{rect.getMinX(), rect.getMaxY()}, color, {0, 0}},
        {{rect.getMaxX(), rect.getMaxY()}, color, {1, 0}},
    };
    renderer.drawQuad(texture, quad, blend);
}

// Pixel (x, y) counted in design points from the bottom-left corner, as the nodes see it.
inline engine::Color4B pixelAt(const engine::Image& image, int x, int y) {
    return image.getPixel(x, image.getHeight() - 1 - y);
}

inline ::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected, int tolerance = 3) {
    auto d = [](int a, int b) { return a > b ? a - b : b - a; };
    if (d(actual.r, expected.r) <= tolerance && d(actual.g, expected.g) <= tolerance &&
        d(actual.b, expected.b) <= tolerance && d(actual.a, expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << "," << int(actual.a) << ") wanted (" << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a) << ")";
}

}  // namespace enginetest
