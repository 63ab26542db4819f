// The subcommand registry and the builder's own error reporting.
#include "Tools/assetc/Command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace assetc {
namespace {

// Collects the subcommands, runs the one named on the command line, and holds the file reading and
// writing they share. Static initialisers in other files call addCommand, so the map is a local
// static that comes into being on first use, whichever file is initialised first. runMain later
// lets every command declare its options, parses once, and turns exceptions from the chosen one
// into a line on stderr and exit code 1. readTextFile also notes each path it opens, which
// writeDepfile turns into a make rule.
std::map<std::string, CommandInfo>& registry() {
    static std::map<std::string, CommandInfo> all;
    return all;
}

}  // namespace

bool addCommand(CommandInfo info) {
    auto name = info.name;
    // A second command of the same name replaces the first without a message.
    registry()[name] = std::move(info);
    return true;
}

std::vector<const CommandInfo*> commands() {
    std::vector<const CommandInfo*> out;
    // The pointers lead into the map itself. They survive later additions, because a std::map does
    // not move its entries.
    for (auto& [name, info] : registry()) out.push_back(&info);
    return out;
}

// The base class is initialised before the members, so `file` is still whole when the full text is
// built and is moved from afterwards.
SourceError::SourceError(std::string file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message),
      file_(std::move(file)),
      line_(line),
      message_(message) {}

int lineAt(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

namespace {
// One list for the whole process, in order of first reading, shared by readTextFile and
// writeDepfile.
std::vector<std::string>& readPaths() {
    static std::vector<std::string> paths;
    return paths;
}

// A path as a make rule writes it: spaces, '#' and '$' escaped.
std::string ruleEscaped(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#') out += '\\';
        // Make writes a literal dollar as two, so this character is doubled where the others get a
        // backslash.
        if (c == '$') out += '$';
        out += c;
    }
    return out;
}
}  // namespace

void writeDepfile(const std::string& depfile, const std::string& target) {
    // Absolute paths keep the rule independent of the folder make runs in. The list holds what has
    // been read so far, so call this after the work that reads the sources.
    std::string rule = ruleEscaped(std::filesystem::absolute(target).lexically_normal().string()) + ":";
    for (const std::string& path : readPaths())
        rule += " \\\n  " + ruleEscaped(std::filesystem::absolute(path).lexically_normal().string());
    writeFile(depfile, rule + "\n");
}

std::string readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError(path, 0, "cannot be read");
    std::vector<std::string>& paths = readPaths();
    // Noted only once the file is open, and once per spelling of the path.
    if (std::find(paths.begin(), paths.end(), path) == paths.end()) paths.push_back(path);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder to create.
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state, so this one test covers opening as well
    // as writing.
    if (!out) throw std::runtime_error(path + ": cannot be written");
}

int runMain(int argc, char** argv) {
    CLI::App app{"Builds the game's assets from their text sources.", "mipomipo-assets"};
    app.require_subcommand(1);
    std::vector<std::pair<CLI::App*, CommandRun>> runs;
    for (auto* info : commands()) {
        auto* sub = app.add_subcommand(info->name, info->summary);
        // Setup runs for every command before parsing, since the parser must know all options;
        // just one of the returned functions is called later.
        runs.emplace_back(sub, info->setup(*sub));
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // The error, then the usage of the command it came from.
        const CLI::App* failed = &app;
        for (auto& [sub, run] : runs)
            if (sub->parsed()) failed = sub;
        std::fprintf(stderr, "%s\n\n%s", e.what(), failed->help().c_str());
        // A parse error must not end the program with 0, so that code becomes 2.
        return e.get_exit_code() == 0 ? 2 : e.get_exit_code();
    }
    for (auto& [sub, run] : runs) {
        if (!sub->parsed()) continue;
        try {
            return run();
        } catch (const SourceError& e) {
            std::fprintf(stderr, "%s: error: %s\n",
                         e.line() > 0 ? (e.file() + ":" + std::to_string(e.line())).c_str() : e.file().c_str(),
                         e.message().c_str());
            return 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "mipomipo-assets %s: error: %s\n", sub->get_name().c_str(), e.what());
            return 1;
        }
    }
    return 1;
}

}  // namespace assetc
