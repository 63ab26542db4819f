// Reading layout sources: includes, templates, repeats and {arithmetic}, expanded into plain
// statement lines that remember where they came from. What the statements mean is LayoutCompiler's.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace assetc {

// Where a line came from: its file and line, and the `use` lines that expanded it, innermost first.
struct SourceLocation {
    std::string file;
    int line = 0;
    std::vector<std::pair<std::string, int>> usedAt;
    std::string describe() const;
};

struct Token {
    std::string text;                   // quotes removed
    size_t equals = std::string::npos;  // position of a key=value '=' outside quotes
    bool quoted = false;
    bool isKeyValue() const { return equals != std::string::npos; }
    std::string key() const { return text.substr(0, equals); }
    std::string value() const { return text.substr(equals + 1); }
};

struct SourceLine {
    int indent = 0;
    std::vector<Token> tokens;
    SourceLocation where;
    std::string text;  // after expansion, for comparing repeated definitions
};

[[noreturn]] void failAt(const SourceLocation& where, const std::string& message);

// Splits a line into words; double quotes keep spaces, \" and \\ escape inside them.
std::vector<Token> tokenize(const std::string& text, const SourceLocation& where);

// Replaces every {expression} of + - * / ( ) over numbers by its value.
std::string evaluateBraces(const std::string& text, const SourceLocation& where);

class LayoutSource {
public:
    // `root` is where include paths are tried after the including file's own folder.
    explicit LayoutSource(std::string root) : root_(std::move(root)) {}

    // Reads one file (and what it includes) and appends its expanded statements.
    void addFile(const std::string& path);
    // For tests: a text as if it were the file `name`.
    void addText(const std::string& name, const std::string& text);

    const std::vector<SourceLine>& lines() const { return lines_; }

private:
    struct Template {
        std::string name;
        std::vector<std::pair<std::string, std::string>> params;   // name, default ("\x01" when required)
        std::vector<std::pair<std::string, SourceLocation>> body;  // raw text with its indentation
        SourceLocation where;
    };
    struct RawLine {
        std::string text;  // without comment, with indentation
        SourceLocation where;
    };

    void readText(const std::string& name, const std::string& text);
    std::string resolveInclude(const std::string& from, const std::string& path, const SourceLocation& where);
    // Expands lines[begin, end) at the given base indentation and appends the result.
    void expand(const std::vector<RawLine>& raw, size_t begin, size_t end, int depth);
    void expandUse(const SourceLine& use, int depth);

    std::string root_;
    std::set<std::string> included_;
    std::map<std::string, Template> templates_;
    std::vector<SourceLine> lines_;
};

int indentOf(const std::string& text);

}  // namespace assetc
