// Scenario scripts: one verb a line with its arguments, `#` starting a comment, double quotes around an
// argument that holds spaces or a `#`. `include FILE` is expanded when the script is read, so that every
// line keeps the file and line it came from.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace drive {

struct Line {
    std::string file;
    int number = 0;
    std::string verb;
    std::vector<std::string> args;
    // The line as written, for failure reports.
    std::string text;
};

// A line that cannot be read: names the file and line.
class ScriptError : public std::runtime_error {
public:
    ScriptError(const std::string& file, int line, const std::string& message);
    const std::string file;
    const int line;
};

// Splits one line into words; empty for a blank or comment line. Inside quotes, \" and \\ stand for
// themselves. Throws ScriptError for an unclosed quote.
std::vector<std::string> splitWords(const std::string& text, const std::string& file, int line);

// Reads a script from text; `include` paths are relative to `baseDir`.
std::vector<Line> parseScript(const std::string& text, const std::string& file, const std::string& baseDir);
// Reads a script file.
std::vector<Line> loadScript(const std::string& path);

}  // namespace drive
