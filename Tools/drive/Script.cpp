// Reading scenario scripts into lines of words.
#include "Tools/drive/Script.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace drive {

namespace {

// Turns script text into one flat list of lines. loadScript starts from a file and parseScript
// from text; both reach parseNested, which expands the environment references of each line, splits
// it into words and, on an include, calls loadNested, which calls parseNested again for that file.
// The stack of open files is passed by reference through this recursion and starts empty at either
// entry. The first bad line throws ScriptError and ends the whole read, so no partial list comes
// back.
std::string where(const std::string& file, int line) {
    return file + ":" + std::to_string(line);
}

// Declared ahead because loadNested and parseNested call each other.
std::vector<Line> parseNested(const std::string& text, const std::string& file, const std::string& baseDir,
                              std::vector<std::string>& including);

// "${NAME}" stands for the environment's NAME, so that runs which share a server can hand each other what one
// of them was given, such as a player's friend code.
std::string withEnvironment(const std::string& raw, const std::string& file, int line) {
    // With CODE set to A1, "add ${CODE} x" has open at 4 and close at 10: "add " and A1 go to the
    // output, i becomes 11, and " x" is added at the end. The inserted value is not searched
    // again, so a "${" inside it stays as it is.
    std::string out;
    size_t i = 0;
    while (i < raw.size()) {
        size_t open = raw.find("${", i);
        if (open == std::string::npos) break;
        size_t close = raw.find('}', open);
        if (close == std::string::npos) throw ScriptError(file, line, "a \"${\" is not closed");
        const std::string name = raw.substr(open + 2, close - open - 2);
        if (name.empty() || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") != std::string::npos)
            throw ScriptError(file, line, "\"${" + name + "}\" names no environment variable (capitals, digits, _)");
        const char* value = std::getenv(name.c_str());
        if (!value) throw ScriptError(file, line, "the environment has no " + name);
        out += raw.substr(i, open - i) + value;
        i = close + 1;
    }
    return out + raw.substr(i);
}

// `from` is the include line that asked for the file, and null only for the top script. The stack
// is empty in that case, so the loop check never uses a null `from`.
std::vector<Line> loadNested(const std::string& path, std::vector<std::string>& including, const Line* from) {
    // One spelling for each file, so that "a/../b" and "b" are seen as the same in the loop check.
    std::string canonical = std::filesystem::weakly_canonical(path).string();
    for (const std::string& open : including) {
        if (open == canonical) throw ScriptError(from->file, from->number, "include loops back to " + path);
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (from) throw ScriptError(from->file, from->number, "cannot read " + path);
        throw ScriptError(path, 0, "cannot read the script");
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    including.push_back(canonical);
    std::vector<Line> lines =
        parseNested(buffer.str(), path, std::filesystem::path(path).parent_path().string(), including);
    // Only files still being read stay on the stack: including one file twice in a row is allowed,
    // including it from within itself is not.
    including.pop_back();
    return lines;
}

std::vector<Line> parseNested(const std::string& text, const std::string& file, const std::string& baseDir,
                              std::vector<std::string>& including) {
    std::vector<Line> lines;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // The file is read as binary, so the carriage return of a Windows line ending is still
        // there.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        // Expansion comes before splitting: a value with spaces becomes several words unless the
        // reference stands in quotes, and a reference in a comment must resolve too.
        raw = withEnvironment(raw, file, number);
        std::vector<std::string> words = splitWords(raw, file, number);
        if (words.empty()) continue;
        Line line{file, number, words[0], {words.begin() + 1, words.end()}, raw};
        if (line.verb == "include") {
            if (line.args.size() != 1) throw ScriptError(file, number, "include takes one file");
            std::filesystem::path target = line.args[0];
            // Relative to the folder of the including file, not the working folder or the top
            // script.
            if (target.is_relative()) target = std::filesystem::path(baseDir) / target;
            std::vector<Line> included = loadNested(target.string(), including, &line);
            // The included lines take the place of the include line, which itself never reaches
            // the list.
            lines.insert(lines.end(), included.begin(), included.end());
            continue;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

ScriptError::ScriptError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(where(file, line) + ": " + message), file(file), line(line) {}

std::vector<std::string> splitWords(const std::string& text, const std::string& file, int line) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char q = text[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // A backslash escapes only a quote or another backslash; before anything else it
                // is kept, so "a\b" stays three characters.
                if (q == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) q = text[i++];
                word += q;
            }
            if (!closed) throw ScriptError(file, line, "unclosed quote");
            // Refuses "a"b, which could be read as one word or two.
            if (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '#')
                throw ScriptError(file, line, "a quoted word must end at a space");
        } else {
            // A # ends an unquoted word even without a space before it: a#b gives the word a and a
            // comment.
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '#') {
                if (text[i] == '"') throw ScriptError(file, line, "a quote inside a word");
                word += text[i++];
            }
        }
        // An empty pair of quotes gets here as an empty word, which is how a script passes an
        // empty argument.
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<Line> parseScript(const std::string& text, const std::string& file, const std::string& baseDir) {
    std::vector<std::string> including;
    return parseNested(text, file, baseDir, including);
}

std::vector<Line> loadScript(const std::string& path) {
    std::vector<std::string> including;
    return loadNested(path, including, nullptr);
}

}  // namespace drive
