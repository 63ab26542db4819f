// Checks an SVG source with pugixml, so that every mistake names its line, then draws it with librsvg.
#include "Tools/assetc/SvgSource.h"

#include "Tools/assetc/Command.h"

#include <cairo.h>
#include <librsvg/rsvg.h>
#include <pugixml.hpp>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace assetc {

// Loads an SVG in two stages and draws its cells. Parsing first walks the text with pugixml to
// check size, ids and references and to build the cell list, then hands the same text to librsvg.
// The resulting handle sits behind a shared pointer, so copies of a source share it and the last
// one releases it. Rendering draws either one element or the whole document through that handle
// onto a fresh cairo surface, and failures surface as SourceError with the path and a line.
struct SvgSource::Handle {
    RsvgHandle* rsvg = nullptr;
    ~Handle() {
        if (rsvg) g_object_unref(rsvg);
    }
};

namespace {

// Elements below <svg> that hold definitions rather than drawing.
const std::set<std::string> kNotDrawn = {"defs",           "style",          "title",    "desc",   "metadata",
                                         "linearGradient", "radialGradient", "clipPath", "mask",   "filter",
                                         "pattern",        "symbol",         "marker",   "script", "font"};

// A length attribute in pixels: a plain number, optionally followed by "px".
bool parsePixels(const char* text, double& out) {
    char* end = nullptr;
    out = std::strtod(text, &end);
    // A missing attribute arrives as an empty string and stops here. Later, "50%" and "3cm" fail
    // on their suffix, and "inf", which strtod accepts, fails the finite test.
    if (end == text) return false;
    std::string rest(end);
    return (rest.empty() || rest == "px") && out > 0 && std::isfinite(out);
}

bool parseNumbers(const std::string& text, std::vector<double>& out) {
    std::string spaced = text;
    for (char& c : spaced)
        if (c == ',') c = ' ';
    std::istringstream in(spaced);
    double v;
    while (in >> v) out.push_back(v);
    // The loop also stops at text that is no number; only reaching the end proves that everything
    // was read. "10;20" stops at the semicolon and is refused. The count is left to the caller.
    return in.eof();
}

void collectIds(const pugi::xml_node& node, std::map<std::string, int>& ids, const std::string& path,
                const std::string& text) {
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        if (auto id = child.attribute("id")) {
            int line = lineAt(text, static_cast<size_t>(child.offset_debug()));
            // emplace leaves an existing entry untouched, so on a duplicate `it->second` is still
            // the line of the first use.
            auto [it, added] = ids.emplace(id.value(), line);
            if (!added) {
                throw SourceError(
                    path, line,
                    std::string("id \"") + id.value() + "\" is already used on line " + std::to_string(it->second));
            }
        }
        collectIds(child, ids, path, text);
    }
}

std::string undefinedReference(const std::string& attribute, const std::string& id) {
    return "\"" + attribute + "\" refers to #" + id + ", which is not defined";
}

// Every "#id" that an href or a url(...) names must be defined: librsvg would silently draw nothing.
void checkReferences(const pugi::xml_node& node, const std::map<std::string, int>& ids, const std::string& path,
                     const std::string& text) {
    // The # must come straight after the optional quote, so url(#a) and url('#a') match, while a
    // reference into another file is not checked.
    static const std::regex url(R"(url\(\s*['"]?#([^)'"\s]+)['"]?\s*\))");
    for (auto child : node.children()) {
        if (child.type() != pugi::node_element) continue;
        for (auto attr : child.attributes()) {
            std::string name = attr.name(), value = attr.value();
            std::vector<std::string> wanted;
            if ((name == "href" || name == "xlink:href") && !value.empty() && value[0] == '#') {
                wanted.push_back(value.substr(1));
            }
            // One value can name several ids: "fill:url(#a);stroke:url(#b)" yields both a and b.
            for (std::sregex_iterator m(value.begin(), value.end(), url), e; m != e; ++m) wanted.push_back((*m)[1]);
            for (auto& id : wanted) {
                if (!ids.count(id)) {
                    throw SourceError(path, lineAt(text, static_cast<size_t>(child.offset_debug())),
                                      undefinedReference(name, id));
                }
            }
        }
        checkReferences(child, ids, path, text);
    }
}

std::string rsvgMessage(GError* error) {
    // Takes ownership of `error`: the text is copied before the free, so the caller must not touch
    // the error afterwards.
    std::string message = error ? error->message : "librsvg failed";
    if (error) g_error_free(error);
    return message;
}

// librsvg's own parse errors say "line N"; keep that line when it is there.
int lineOfMessage(const std::string& message) {
    static const std::regex line(R"(line (\d+))");
    std::smatch m;
    return std::regex_search(message, m, line) ? std::atoi(m[1].str().c_str()) : 1;
}

}  // namespace

bool isAssetName(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        // The cast matters because isalnum is undefined for negative values, which the bytes of
        // non-ASCII characters become where char is signed.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    }
    return true;
}

SvgSource SvgSource::load(const std::string& path) {
    return parse(path, readTextFile(path));
}

SvgSource SvgSource::parse(const std::string& path, const std::string& text) {
    SvgSource source;
    source.path_ = path;
    pugi::xml_document doc;
    auto result = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) throw SourceError(path, lineAt(text, static_cast<size_t>(result.offset)), result.description());
    auto root = doc.document_element();
    int rootLine = lineAt(text, static_cast<size_t>(root.offset_debug()));
    if (std::string(root.name()) != "svg") throw SourceError(path, rootLine, "the root element must be <svg>");
    if (!parsePixels(root.attribute("width").value(), source.width_) ||
        !parsePixels(root.attribute("height").value(), source.height_)) {
        throw SourceError(path, rootLine, "<svg> needs a width and a height in pixels");
    }

    std::map<std::string, int> ids;
    // All ids are gathered before any reference is checked, since an element may refer to one
    // defined further down.
    collectIds(root, ids, path, text);
    checkReferences(root, ids, path, text);

    for (auto child : root.children()) {
        if (child.type() != pugi::node_element || kNotDrawn.count(child.name())) continue;
        std::string id = child.attribute("id").value();
        // Drawn elements without an id, or with a leading underscore, make no cell of their own
        // but still appear when the whole document is rendered.
        if (id.empty() || id[0] == '_') continue;
        SvgCell cell;
        cell.id = id;
        cell.name = id;
        cell.line = lineAt(text, static_cast<size_t>(child.offset_debug()));
        if (!isAssetName(id)) {
            throw SourceError(path, cell.line, "cell id \"" + id + "\" may hold only letters, digits, _ and -");
        }
        cell.w = source.width_;
        cell.h = source.height_;
        if (auto frame = child.attribute("data-frame")) {
            std::vector<double> v;
            if (!parseNumbers(frame.value(), v) || v.size() != 4 || v[2] <= 0 || v[3] <= 0) {
                throw SourceError(path, cell.line, "data-frame must be \"x y width height\" with a positive size");
            }
            cell.x = v[0], cell.y = v[1], cell.w = v[2], cell.h = v[3];
            // librsvg clips group effects (opacity, filters) to the document, so a canvas outside it would
            // lose them without a word.
            if (cell.x < 0 || cell.y < 0 || cell.x + cell.w > source.width_ || cell.y + cell.h > source.height_) {
                std::ostringstream m;
                m << "data-frame reaches outside the document (" << source.width_ << " x " << source.height_ << ")";
                throw SourceError(path, cell.line, m.str());
            }
        }
        source.cells_.push_back(cell);
    }
    // The id stays empty here, and that is what makes render() draw the whole document. For
    // "art/hero.svg" the name is "hero".
    if (source.cells_.empty()) {
        SvgCell whole;
        whole.name = std::filesystem::path(path).stem().string();
        whole.line = rootLine;
        whole.w = source.width_;
        whole.h = source.height_;
        if (!isAssetName(whole.name)) {
            throw SourceError(path, rootLine,
                              "file name \"" + whole.name + "\" may hold only letters, digits, _ and -");
        }
        source.cells_.push_back(whole);
    }

    GError* error = nullptr;
    // Stored in the source before loading, so that a throw below still releases the librsvg
    // handle.
    source.handle_ = std::make_shared<Handle>();
    source.handle_->rsvg = rsvg_handle_new_with_flags(RSVG_HANDLE_FLAGS_NONE);
    GFile* base = g_file_new_for_path(std::filesystem::absolute(path).c_str());
    // The base must be set before the data is read, because librsvg resolves relative links
    // against it; a memory stream has no location of its own.
    rsvg_handle_set_base_gfile(source.handle_->rsvg, base);
    g_object_unref(base);
    // The stream borrows the bytes of `text` without copying, which works because the read
    // finishes before this function returns.
    GInputStream* stream = g_memory_input_stream_new_from_data(text.data(), static_cast<gssize>(text.size()), nullptr);
    gboolean ok = rsvg_handle_read_stream_sync(source.handle_->rsvg, stream, nullptr, &error);
    g_object_unref(stream);
    if (!ok) {
        auto message = rsvgMessage(error);
        throw SourceError(path, lineOfMessage(message), message);
    }
    rsvg_handle_set_dpi(source.handle_->rsvg, 96);
    return source;
}

namespace {

Pixels draw(RsvgHandle* rsvg, const std::string& path, const SvgCell& cell, double docW, double docH, double scale,
            bool onlyCell) {
    // Rounds to the nearest pixel but never to zero: a width of 10.4 at scale 2 gives 21, and 0.2
    // at scale 1 gives 1 instead of an empty surface.
    int w = std::max(1, static_cast<int>(std::lround(cell.w * scale)));
    int h = std::max(1, static_cast<int>(std::lround(cell.h * scale)));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Scaling first keeps the translation in document units. With cell.x 32 and scale 2, document
    // x 40 lands on pixel (40 - 32) * 2 = 16; in the other order it would land on 48.
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -cell.x, -cell.y);
    // The viewport is the document's size even for a small cell; passing the cell's size would
    // make librsvg fit the whole drawing into it.
    RsvgRectangle viewport{0, 0, docW, docH};
    GError* error = nullptr;
    std::string target = "#" + cell.id;
    gboolean ok = onlyCell ? rsvg_handle_render_layer(rsvg, cr, target.c_str(), &viewport, &error)
                           : rsvg_handle_render_document(rsvg, cr, &viewport, &error);
    cairo_destroy(cr);
    if (!ok) {
        // The surface is a plain C object, so it has to be released by hand before the throw as
        // well as on the normal path.
        cairo_surface_destroy(surface);
        throw SourceError(path, cell.line, "cannot be drawn: " + rsvgMessage(error));
    }
    Pixels pixels = pixelsFromSurface(surface);
    cairo_surface_destroy(surface);
    return pixels;
}

}  // namespace

Pixels SvgSource::render(const SvgCell& cell, double scale) const {
    return draw(handle_->rsvg, path_, cell, width_, height_, scale, !cell.id.empty());
}

Pixels SvgSource::renderDocument(double scale) const {
    // With its origin at zero and no id, this cell covers the full document, whatever cells the
    // file defines.
    SvgCell whole;
    whole.w = width_;
    whole.h = height_;
    return draw(handle_->rsvg, path_, whole, width_, height_, scale, false);
}

}  // namespace assetc
