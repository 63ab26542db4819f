// The asset builder's subcommands. Each one registers itself from its own file, so a new kind of asset
// adds a file and touches nothing else:
//
//     static const bool registered = assetc::addCommand({"atlas", "Packs SVG cells into an atlas",
//         [](CLI::App& cmd) {
//             auto options = std::make_shared<AtlasOptions>();
//             cmd.add_option("sources", options->sources)->required();
//             return [options] { return buildAtlas(*options); };
//         }});
#pragma once

#include <CLI/CLI.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetc {

// What a subcommand does once its options are parsed: returns the process exit code.
using CommandRun = std::function<int()>;

struct CommandInfo {
    std::string name;
    std::string summary;
    // Declares the subcommand's options on `cmd` and returns the function that runs it.
    std::function<CommandRun(CLI::App& cmd)> setup;
};

// Registers a subcommand; called from a static initialiser. Returns true so it can initialise a constant.
bool addCommand(CommandInfo info);

// Every registered subcommand, sorted by name.
std::vector<const CommandInfo*> commands();

// Parses the command line and runs the chosen subcommand; prints errors as "file:line: message".
int runMain(int argc, char** argv);

// A mistake in a source file. The builder stops and reports where it is.
class SourceError : public std::runtime_error {
public:
    SourceError(std::string file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    // The message alone, without the place.
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    std::string message_;
};

// The 1-based line of a byte offset into a text.
int lineAt(const std::string& text, size_t offset);

// Reads a whole file or throws SourceError naming it.
std::string readTextFile(const std::string& path);

// Writes a make-style dependency file: `target` depends on every file that readTextFile has read in this run.
void writeDepfile(const std::string& depfile, const std::string& target);

// Writes a whole file, creating its folder; throws std::runtime_error on failure.
void writeFile(const std::string& path, const std::string& bytes);

}  // namespace assetc
