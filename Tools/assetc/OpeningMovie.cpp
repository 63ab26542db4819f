// The "movie" subcommand: the opening movie. Over the map's sky the six pieces pop up one by one, the logo
// drops in and squashes as it lands, the pieces bob and a few stars twinkle. Four seconds at 30 frames.
#include "Tools/assetc/Command.h"
#include "Tools/assetc/MovieWriter.h"
#include "Tools/assetc/SvgSource.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

namespace assetc {
namespace {

constexpr int kWidth = 750, kHeight = 1334, kFps = 30;
constexpr double kSeconds = 4.0;
constexpr double kPi = 3.141592653589793;
// Pieces are drawn from art made at this scale, so that popping past full size stays sharp.
constexpr double kPieceArtScale = 1.6;

struct Art {
    cairo_surface_t* surface = nullptr;
    int width = 0, height = 0;
};

double clamp01(double v) {
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

// Overshoots and settles: the pop of a piece.
double easeOutBack(double p) {
    const double c = 1.9;
    p -= 1;
    return 1 + (c + 1) * p * p * p + c * p * p;
}

// A damped wobble that starts at 1 and dies away: how much a landed thing is squashed.
double wobble(double t, double rate, double damping) {
    return std::cos(2 * kPi * rate * t) * std::exp(-damping * t);
}

class Opening {
public:
    Opening(const std::string& artDir, const std::string& piecesSvg) {
        auto backdrop = SvgSource::load((std::filesystem::path(artDir) / "backdrop.svg").string());
        backdrop_ = toArt(backdrop.renderDocument(1.0));
        auto logo = SvgSource::load((std::filesystem::path(artDir) / "logo.svg").string());
        for (const auto& cell : logo.cells()) cells_[cell.name] = toArt(logo.render(cell, 1.0));
        auto pieces = SvgSource::load(piecesSvg);
        for (const char* name : {"mipo_berry", "mipo_citrus", "mipo_leaf", "mipo_drop", "mipo_plum", "mipo_peach"}) {
            const SvgCell* found = nullptr;
            for (const auto& cell : pieces.cells())
                if (cell.name == name) found = &cell;
            if (!found) throw SourceError(piecesSvg, 1, std::string("the movie needs the piece \"") + name + "\"");
            pieces_.push_back(toArt(pieces.render(*found, kPieceArtScale)));
        }
        for (const char* name : {"logo", "sparkle", "glow"}) {
            if (!cells_.count(name)) {
                throw SourceError((std::filesystem::path(artDir) / "logo.svg").string(), 1,
                                  std::string("the movie needs the cell \"") + name + "\"");
            }
        }
    }

    ~Opening() {
        cairo_surface_destroy(backdrop_.surface);
        for (auto& [name, art] : cells_) cairo_surface_destroy(art.surface);
        for (auto& art : pieces_) cairo_surface_destroy(art.surface);
    }

    void drawFrame(int index, Pixels& pixels) const {
        double t = static_cast<double>(index) / kFps;
        cairo_surface_t* target = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pixels.data.data()), CAIRO_FORMAT_ARGB32, kWidth, kHeight, kWidth * 4);
        cairo_t* cr = cairo_create(target);
        cairo_set_source_surface(cr, backdrop_.surface, 0, 0);
        cairo_paint(cr);

        double logoLanded = 1.45 + 0.35;
        // The glow behind the logo swells once it has landed.
        double glow = clamp01((t - logoLanded) / 0.5);
        if (glow > 0) drawArt(cr, cells_.at("glow"), 375, 520, 0.8 + 0.2 * glow, 0.8 + 0.2 * glow, glow * 0.9);

        for (size_t i = 0; i < pieces_.size(); ++i) drawPiece(cr, i, t);
        drawLogo(cr, t, logoLanded);
        drawSparkles(cr, t);

        // Fade in from white at the start.
        double white = 1.0 - clamp01(t / 0.4);
        if (white > 0) {
            cairo_set_source_rgba(cr, 1, 1, 1, white);
            cairo_paint(cr);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(target);
    }

private:
    static Art toArt(const Pixels& pixels) { return {surfaceFromPixels(pixels), pixels.width, pixels.height}; }

    // Draws art centred on (x, y), its bottom centre when `fromBottom`, scaled and faded.
    static void drawArt(cairo_t* cr, const Art& art, double x, double y, double sx, double sy, double alpha,
                        double artScale = 1.0, bool fromBottom = false) {
        if (sx <= 0.001 || sy <= 0.001 || alpha <= 0) return;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, sx / artScale, sy / artScale);
        double oy = fromBottom ? -art.height : -art.height / 2.0;
        cairo_set_source_surface(cr, art.surface, -art.width / 2.0, oy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }

    void drawPiece(cairo_t* cr, size_t i, double t) const {
        double start = 0.35 + 0.16 * static_cast<double>(i);
        double p = clamp01((t - start) / 0.45);
        if (p <= 0) return;
        // An arc of pieces under the logo, standing on their bottoms so that they squash onto the ground.
        double x = 125 + 100.0 * static_cast<double>(i);
        double y = 900 - 60 * std::sin(kPi * static_cast<double>(i) / 5.0);
        double s = 1.15 * easeOutBack(p);
        double squash = 0;
        if (p >= 1) squash = 0.12 * wobble(t - start - 0.45, 2.2, 5.0);
        // From half way through the movie they bob, each a little after its neighbour.
        double bob = 0;
        if (t > 2.2)
            bob = 14 * std::sin(2 * kPi * 1.4 * (t - 2.2) - 0.8 * static_cast<double>(i)) * clamp01((t - 2.2) / 0.4);
        double stretch = bob < 0 ? -bob / 140.0 : 0;
        drawArt(cr, pieces_[i], x, y + 55 + std::min(bob, 0.0), s * (1 + squash - stretch),
                s * (1 - squash + stretch * 1.5), clamp01(p * 3), kPieceArtScale, true);
    }

    void drawLogo(cairo_t* cr, double t, double landed) const {
        double fallStart = 1.45;
        if (t < fallStart) return;
        double y = 520;
        double sx = 1, sy = 1;
        if (t < landed) {
            double p = (t - fallStart) / (landed - fallStart);
            y = -200 + (520 + 200) * p * p;
            sx = 0.9, sy = 1.12;  // stretched as it falls
        } else {
            double k = 0.22 * wobble(t - landed, 2.0, 4.5);
            sx = 1 + k;
            sy = 1 - k;
        }
        // Squash about the logo's bottom edge, so that it sits on its landing line.
        const auto& logo = cells_.at("logo");
        drawArt(cr, logo, 375, y + logo.height / 2.0, sx, sy, 1.0, 1.0, true);
    }

    void drawSparkles(cairo_t* cr, double t) const {
        static const double kPlaces[][3] = {{140, 400, 2.0}, {610, 380, 2.25}, {660, 610, 2.5},
                                            {100, 640, 2.7}, {380, 330, 2.9},  {540, 700, 3.1}};
        for (const auto& place : kPlaces) {
            double age = t - place[2];
            if (age <= 0) continue;
            double s = 0.6 + 0.5 * std::abs(std::sin(2 * kPi * 0.9 * age)) * clamp01(age / 0.2);
            drawArt(cr, cells_.at("sparkle"), place[0], place[1], s, s, clamp01(age / 0.2));
        }
    }

    Art backdrop_;
    std::map<std::string, Art> cells_;
    std::vector<Art> pieces_;
};

struct MovieOptions {
    std::string art;
    std::string pieces;
    std::string out;
    std::string still;
    double stillAt = 3.5;
};

int buildMovie(const MovieOptions& o) {
    Opening opening(o.art, o.pieces);
    MovieFormat movie{kWidth, kHeight, kFps, static_cast<int>(kSeconds * kFps)};
    if (!o.still.empty()) {
        // One frame as a PNG, to look at the movie without playing it.
        Pixels pixels(kWidth, kHeight);
        std::fill(pixels.data.begin(), pixels.data.end(), 0xff000000u);
        opening.drawFrame(static_cast<int>(o.stillAt * kFps), pixels);
        writeFile(o.still, encodePng(pixels));
        return 0;
    }
    std::filesystem::create_directories(std::filesystem::path(o.out).parent_path());
    auto tmp = o.out + ".tmp.mp4";
    writeMovie(tmp, movie, [&](int i, Pixels& pixels) { opening.drawFrame(i, pixels); });
    std::filesystem::rename(tmp, o.out);
    return 0;
}

const bool registered =
    addCommand({"movie", "Draws and encodes the opening movie", [](CLI::App& cmd) {
                    auto o = std::make_shared<MovieOptions>();
                    cmd.add_option("--art", o->art, "folder with backdrop.svg and logo.svg")->required();
                    cmd.add_option("--pieces", o->pieces, "SVG file with the piece cells")->required();
                    cmd.add_option("--out", o->out, "MP4 file");
                    cmd.add_option("--still", o->still, "write one frame to this PNG instead");
                    cmd.add_option("--at", o->stillAt, "time of that frame in seconds");
                    return [o] {
                        if (o->out.empty() && o->still.empty()) throw std::runtime_error("give --out or --still");
                        return buildMovie(*o);
                    };
                }});

}  // namespace
}  // namespace assetc
