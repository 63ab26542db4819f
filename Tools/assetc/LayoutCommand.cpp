// `mipomipo-assets layout` compiles a folder of layout sources into one ".ssbp" project, and
// `mipomipo-assets layout-render` draws any frame or label of a built project to a PNG.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "Engine/Anime/AnimeDataStore.h"
#include "Engine/Anime/AnimeFile.h"
#include "Engine/Platform/FileUtils.h"
#include "Tools/assetc/Command.h"
#include "Tools/assetc/LayoutCompiler.h"
#include "Tools/assetc/LayoutRender.h"

namespace assetc {
namespace {

// Connects two subcommands to the layout compiler and the renderer. "layout" compiles a folder to
// a project, serialises it and writes the bytes, with a dependency file on request.
// "layout-render" goes the other way: it reads such a file back, turns its text options into a
// LayoutRenderRequest and saves the image it gets. Both report failure by throwing, which runMain
// turns into a message and an exit code.
struct LayoutOptions {
    std::string folder, root, package, out, depfile;
};

int buildLayout(const LayoutOptions& o) {
    // Without --root, included templates are looked for in the layout folder itself.
    engine::AnimeProject project = compileLayoutFolder(o.folder, o.root.empty() ? o.folder : o.root, o.package);
    std::vector<uint8_t> bytes = engine::writeAnimeProject(project);
    // The string serves as a plain byte container here; writeFile opens in binary mode, so zero
    // bytes and line ends go out unchanged.
    writeFile(o.out, std::string(bytes.begin(), bytes.end()));
    // Has to follow the compilation, because the rule lists the files that readTextFile has noted
    // by then.
    if (!o.depfile.empty()) writeDepfile(o.depfile, o.out);
    return 0;
}

struct RenderOptions {
    std::string file, package, motion, label, out, size, background = "00000000";
    int frame = 0;
};

// Checks its options in turn before anything is drawn, so a malformed size or colour leaves no
// picture behind. Frame and label are both passed on, and the choice between them is left to
// renderLayout.
int renderLayoutFile(const RenderOptions& o) {
    std::string bytes = readTextFile(o.file);
    std::string error;
    auto project = engine::readAnimeProject(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), error);
    if (!project) throw SourceError(o.file, 0, error);
    LayoutRenderRequest request;
    request.motion = o.motion;
    request.frame = o.frame;
    request.label = o.label;
    int w = 0, h = 0;
    // Both numbers must be read: "640x480" passes, "640" yields one and is refused. An empty
    // option skips the test and leaves 0 x 0 in the request.
    if (!o.size.empty() && std::sscanf(o.size.c_str(), "%dx%d", &w, &h) != 2) {
        throw std::runtime_error("--size is written WIDTHxHEIGHT");
    }
    request.size = engine::Size(float(w), float(h));
    unsigned rgba = 0;
    // The scan alone would accept fewer digits, such as "ff", or ignore what follows the eighth;
    // the length test refuses both.
    if (std::sscanf(o.background.c_str(), "%8x", &rgba) != 1 || o.background.size() != 8) {
        throw std::runtime_error("--background is written RRGGBBAA");
    }
    // Each cast keeps the lowest byte of the shifted value, so "ff800040" becomes 255, 128, 0 and
    // 64.
    request.background = {uint8_t(rgba >> 24), uint8_t(rgba >> 16), uint8_t(rgba >> 8), uint8_t(rgba)};
    // The search path belongs to a shared instance, not to the request, so it has to be set before
    // renderLayout runs.
    engine::FileUtils::getInstance().addSearchPath(o.package, true);
    auto image = renderLayout(project, engine::AnimeDataStore::dataKeyOf(o.file), request);
    // saveToFile reports failure by its result; throwing here makes the command end with 1 instead
    // of 0.
    if (!image->saveToFile(o.out)) throw std::runtime_error(o.out + ": cannot be written");
    return 0;
}

// The options that are not required keep their empty strings, which is what buildLayout tests to
// see whether they were given.
const bool layoutRegistered =
    addCommand({"layout", "Compiles a folder of layout sources into a .ssbp project", [](CLI::App& cmd) {
                    auto o = std::make_shared<LayoutOptions>();
                    cmd.add_option("folder", o->folder, "the project's .layout files")->required();
                    cmd.add_option("--root", o->root, "where included templates are found");
                    cmd.add_option("--package", o->package, "the built atlases")->required();
                    cmd.add_option("--out", o->out, "the .ssbp file")->required();
                    cmd.add_option("--depfile", o->depfile, "writes the sources and sheets it read, for the build");
                    return [o] { return buildLayout(*o); };
                }});

// The defaults come from RenderOptions: frame 0, no label, no size, and a background of eight
// zeros, which passes the same check as a given one.
const bool renderRegistered = addCommand(
    {"layout-render", "Draws a frame or label of a built layout to a PNG", [](CLI::App& cmd) {
         auto o = std::make_shared<RenderOptions>();
         cmd.add_option("file", o->file, "the .ssbp file")->required();
         cmd.add_option("--package", o->package, "the package folder its atlases are in")->required();
         cmd.add_option("--motion", o->motion, "pack/motion")->required();
         cmd.add_option("--frame", o->frame, "the frame to draw (0 by default)");
         cmd.add_option("--label", o->label, "draw the first frame of this label instead");
         cmd.add_option("--size", o->size, "WIDTHxHEIGHT of the picture (the motion's canvas by default)");
         cmd.add_option("--background", o->background, "RRGGBBAA behind the layout (transparent by default)");
         cmd.add_option("--out", o->out, "the PNG to write")->required();
         return [o] { return renderLayoutFile(*o); };
     }});

}  // namespace
}  // namespace assetc
