/*
 * Expands layout text into a flat list of statement lines. Comments and blank lines go first, then
 * blocks are found by indentation and walked by expand, which calls itself for the copies made by
 * repeats and template uses. Names are replaced as text while a body is copied, and braces are
 * evaluated later, so arithmetic works on the values. Templates, included paths and finished lines
 * build up in one LayoutSource, which is why a template must be defined before the line that uses
 * it. Each line keeps its place of origin, so an error can name both the template line and its
 * uses.
 */
#include "Tools/assetc/LayoutSource.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "Tools/assetc/Command.h"

namespace assetc {

namespace {

// Ends a template that uses itself, directly or through others. Repeats do not count towards it,
// as their ranges are finite.
constexpr int MAX_TEMPLATE_DEPTH = 16;
// Marks a parameter without a default. It differs from the empty string, so "name=" can still
// declare an empty default.
const char* const REQUIRED = "\x01";

std::string trimLeft(const std::string& s) {
    size_t i = s.find_first_not_of(' ');
    return i == std::string::npos ? std::string() : s.substr(i);
}

std::string firstWord(const std::string& s) {
    std::string t = trimLeft(s);
    size_t end = t.find_first_of(" \t");
    return t.substr(0, end);
}

// A '#' at the start of a line or after a blank starts a comment; "#ff8800" after '=' does not.
std::string stripComment(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        if (c == '#' && !quoted && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    }
    return line;
}

std::string rtrim(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// Moves a line from a body based at column `from` to one based at `to`, keeping its depth within
// the body: with from 4 and to 2, a line indented by 6 ends up at 4. A line that would land left
// of the margin stops at 0.
std::string reindent(const std::string& text, int from, int to) {
    int own = indentOf(text);
    return std::string(size_t(std::max(0, to + own - from)), ' ') + trimLeft(text);
}

// Replaces $name and ${name} by their values; other '$' words are left for an outer pass.
std::string substitute(const std::string& text, const std::map<std::string, std::string>& values) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '$') {
            out += text[i++];
            continue;
        }
        size_t start = i + 1, end;
        bool braced = start < text.size() && text[start] == '{';
        if (braced) {
            end = text.find('}', start);
            if (end == std::string::npos) {
                out += text[i++];
                continue;
            }
            ++start;
        } else {
            // The name is the longest run of letters, digits and underscores, so "$i2" looks up
            // "i2"; "${i}2" is the way to put a digit right after the value of i.
            end = start;
            while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
                ++end;
        }
        auto found = values.find(text.substr(start, end - start));
        if (found == values.end()) {
            // Only the '$' is copied here. The scan goes on with the name itself as plain text, so
            // the whole word survives for a later pass.
            out += text[i++];
            continue;
        }
        // The value is not scanned again, so a '$' inside it is not replaced in this pass.
        out += found->second;
        i = end + (braced ? 1 : 0);
    }
    return out;
}

// A recursive descent parser: sum calls product, product calls unary, and a parenthesis leads back
// to sum. This gives * and / precedence over + and -, and the loops make equal operators group
// from the left: 2+3*4 is 14 and 10-4-3 is 3. Values are doubles throughout, so 7/2 is 3.5.
class Expression {
public:
    Expression(const std::string& text, const SourceLocation& where) : s_(text), where_(where) {}
    double parse() {
        double v = sum();
        skip();
        // Text left over after a complete sum is an error; without this test "3 4" would quietly
        // be 3.
        if (pos_ != s_.size()) fail("unexpected '" + s_.substr(pos_) + "'");
        return v;
    }

private:
    void skip() {
        while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
    }
    [[noreturn]] void fail(const std::string& what) { failAt(where_, "in {" + s_ + "}: " + what); }
    double sum() {
        double v = product();
        for (;;) {
            skip();
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) {
                char op = s_[pos_++];
                double r = product();
                v = op == '+' ? v + r : v - r;
            } else {
                return v;
            }
        }
    }
    double product() {
        double v = unary();
        for (;;) {
            skip();
            if (pos_ < s_.size() && (s_[pos_] == '*' || s_[pos_] == '/')) {
                char op = s_[pos_++];
                double r = unary();
                if (op == '/' && r == 0) fail("division by zero");
                v = op == '*' ? v * r : v / r;
            } else {
                return v;
            }
        }
    }
    double unary() {
        skip();
        if (pos_ < s_.size() && s_[pos_] == '-') {
            ++pos_;
            // Calling itself lets signs stack and bind tighter than the operators around them:
            // 2*-3 is -6 and --3 is 3.
            return -unary();
        }
        if (pos_ < s_.size() && s_[pos_] == '(') {
            ++pos_;
            double v = sum();
            skip();
            if (pos_ >= s_.size() || s_[pos_] != ')') fail("a ')' is missing");
            ++pos_;
            return v;
        }
        size_t start = pos_;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '.')) ++pos_;
        if (start == pos_) fail(pos_ < s_.size() ? "unexpected '" + s_.substr(pos_, 1) + "'" : "a number is missing");
        // A lone "." gets through the scan above, and stod throws on it.
        try {
            return std::stod(s_.substr(start, pos_ - start));
        } catch (const std::exception&) {
            fail("'" + s_.substr(start, pos_ - start) + "' is not a number");
        }
    }

    std::string s_;
    size_t pos_ = 0;
    // Kept by reference, so the location must outlive the expression.
    const SourceLocation& where_;
};

// A value within 1e-9 of a whole number is written without decimals, which hides rounding residue
// from the arithmetic. Others get the stream's default six significant digits: 6/4*2 gives "3",
// 7/2 gives "3.5" and 10/3 gives "3.33333".
std::string formatNumber(double v) {
    if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(static_cast<long long>(std::llround(v)));
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

std::string SourceLocation::describe() const {
    std::string text = file + ":" + std::to_string(line);
    for (const auto& [f, l] : usedAt) text += " (used at " + f + ":" + std::to_string(l) + ")";
    return text;
}

// The file and line are handed to SourceError separately, so only the chain of uses is added to
// the message.
void failAt(const SourceLocation& where, const std::string& message) {
    std::string text = message;
    for (const auto& [f, l] : where.usedAt) text += " (in a template used at " + f + ":" + std::to_string(l) + ")";
    throw SourceError(where.file, where.line, text);
}

// Counts spaces only; a tab would end the count. Text made of nothing but spaces counts with its
// full length.
int indentOf(const std::string& text) {
    size_t i = text.find_first_not_of(' ');
    return i == std::string::npos ? int(text.size()) : int(i);
}

std::vector<Token> tokenize(const std::string& text, const SourceLocation& where) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        Token token;
        bool quoted = false;
        // Quotes may open in the middle of a word, and blanks inside them do not end it: text="a
        // b" becomes the single token text=a b, with equals at 4.
        while (i < text.size() && (quoted || (text[i] != ' ' && text[i] != '\t'))) {
            char c = text[i++];
            if (c == '"') {
                quoted = !quoted;
                token.quoted = true;
            } else if (quoted && c == '\\' && i < text.size()) {
                token.text += text[i++];
            } else {
                // Just the first '=' outside quotes splits the token, so a=b=c has key a and value
                // b=c. The position is taken in the text without quotes, which is what key() and
                // value() cut.
                if (c == '=' && !quoted && token.equals == std::string::npos) token.equals = token.text.size();
                token.text += c;
            }
        }
        if (quoted) failAt(where, "a quote is not closed");
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Quoted stretches are copied unchanged, so braces in a text stay as written. Elsewhere x={10+2*3}
// becomes x=16. An expression ends at the first '}', so braces do not nest.
std::string evaluateBraces(const std::string& text, const SourceLocation& where) {
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '"') quoted = !quoted;
        if (c != '{' || quoted) {
            out += c;
            continue;
        }
        size_t end = text.find('}', i);
        if (end == std::string::npos) failAt(where, "a '{' is not closed");
        out += formatNumber(Expression(text.substr(i + 1, end - i - 1), where).parse());
        i = end;
    }
    return out;
}

void LayoutSource::addFile(const std::string& path) {
    std::string canonical = std::filesystem::weakly_canonical(path).string();
    // The path is recorded before the file is read, so files that include each other come to an
    // end. The canonical form makes two spellings of one path count as the same file.
    if (!included_.insert(canonical).second) return;
    readText(path, readTextFile(path));
}

void LayoutSource::addText(const std::string& name, const std::string& text) {
    readText(name, text);
}

std::string LayoutSource::resolveInclude(const std::string& from, const std::string& path,
                                         const SourceLocation& where) {
    namespace fs = std::filesystem;
    // The including file's folder comes before the root, so a local file hides one of the same
    // name there. The path returned becomes the file name of the lines read, so includes inside it
    // start from its own folder.
    for (const fs::path& base : {fs::path(from).parent_path(), fs::path(root_)}) {
        fs::path candidate = base / path;
        if (fs::is_regular_file(candidate)) return candidate.string();
    }
    failAt(where, "cannot find the included file \"" + path + "\"");
}

void LayoutSource::readText(const std::string& name, const std::string& text) {
    std::vector<RawLine> raw;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        SourceLocation where{name, number, {}};
        std::string stripped = rtrim(stripComment(line));
        if (trimLeft(stripped).empty()) continue;
        // True when a tab comes before the first other character. Block depth is counted in
        // spaces, so such a line would get the wrong depth. Tabs further along are accepted as
        // blanks between words.
        if (stripped.find('\t') < stripped.find_first_not_of(" \t")) failAt(where, "indent with spaces, not tabs");
        raw.push_back({stripped, where});
    }
    expand(raw, 0, raw.size(), 0);
}

void LayoutSource::expand(const std::vector<RawLine>& raw, size_t begin, size_t end, int depth) {
    for (size_t i = begin; i < end; ++i) {
        const RawLine& line = raw[i];
        int indent = indentOf(line.text);
        std::string word = firstWord(line.text);
        // The block is the run of following lines indented deeper than this one. The branches for
        // template and repeat consume it; for other statements the loop simply goes on into the
        // block, and each child is expanded in its turn.
        size_t blockEnd = i + 1;
        while (blockEnd < end && indentOf(raw[blockEnd].text) > indent) ++blockEnd;

        if (word == "include") {
            std::vector<Token> tokens = tokenize(line.text, line.where);
            if (tokens.size() != 2) failAt(line.where, "include takes one quoted file name");
            // A filled usedAt means that the line came out of a template body.
            if (indent != 0 || !line.where.usedAt.empty()) failAt(line.where, "include only at the top of a file");
            addFile(resolveInclude(line.where.file, tokens[1].text, line.where));
        } else if (word == "template") {
            std::vector<Token> tokens = tokenize(line.text, line.where);
            if (tokens.size() < 2) failAt(line.where, "a template needs a name");
            if (indent != 0 || !line.where.usedAt.empty()) failAt(line.where, "templates are defined at the top level");
            Template t;
            t.name = tokens[1].text;
            t.where = line.where;
            for (size_t k = 2; k < tokens.size(); ++k) {
                const Token& p = tokens[k];
                // A bare word is a required parameter and name=value gives a default. The default
                // is kept as text, so braces in it are evaluated only after it has been put into a
                // body line.
                t.params.emplace_back(p.isKeyValue() ? p.key() : p.text, p.isKeyValue() ? p.value() : REQUIRED);
            }
            if (blockEnd == i + 1) failAt(line.where, "template '" + t.name + "' has no lines");
            // The body is stored unexpanded, with its '$' names and nested repeat or use lines,
            // because each use may give other values.
            for (size_t k = i + 1; k < blockEnd; ++k) t.body.emplace_back(raw[k].text, raw[k].where);
            if (templates_.count(t.name)) {
                failAt(line.where,
                       "template '" + t.name + "' is already defined at " + templates_[t.name].where.describe());
            }
            templates_[t.name] = std::move(t);
            i = blockEnd - 1;
        } else if (word == "repeat") {
            // Braces are evaluated before splitting, so a bound can be computed: "repeat i 1
            // {2*3}" runs six times, as both ends are included. A range that ends below its start
            // produces nothing.
            std::vector<Token> tokens = tokenize(evaluateBraces(line.text, line.where), line.where);
            int from = 0, to = 0;
            try {
                if (tokens.size() != 4) throw std::invalid_argument("count");
                from = std::stoi(tokens[2].text);
                to = std::stoi(tokens[3].text);
            } catch (const std::exception&) {
                failAt(line.where, "repeat takes a name and two whole numbers: repeat i 1 6");
            }
            if (blockEnd == i + 1) failAt(line.where, "repeat has no lines");
            if (to - from > 1000) failAt(line.where, "repeat runs more than 1000 times");
            int bodyIndent = indentOf(raw[i + 1].text);
            for (int v = from; v <= to; ++v) {
                std::vector<RawLine> copy;
                for (size_t k = i + 1; k < blockEnd; ++k) {
                    // Nested lines are substituted too, before they are expanded, so an inner
                    // repeat can use the outer counter in its bounds.
                    std::string text = substitute(raw[k].text, {{tokens[1].text, std::to_string(v)}});
                    // Copies move out to the indentation of the repeat line itself, so they become
                    // children of whatever encloses the repeat.
                    copy.push_back({reindent(text, bodyIndent, indent), raw[k].where});
                }
                expand(copy, 0, copy.size(), depth);
            }
            i = blockEnd - 1;
        } else {
            SourceLine out;
            out.indent = indent;
            out.where = line.where;
            std::string text = trimLeft(line.text);
            size_t dollar = text.find('$');
            // By now repeats and templates have put in their values, so a remaining '$' is a name
            // that none of them knew. It is let through when a double quote stands before it on
            // the line, as in text="$5".
            if (dollar != std::string::npos && !(text.find('"') < dollar)) {
                failAt(line.where, "unknown name '" + firstWord(text.substr(dollar)) + "'");
            }
            // Evaluated after substitution: with i at 3, {$i*10} has become {3*10} and gives 30.
            // Arguments of a use line are evaluated here as well, so the template receives the
            // result: n={1+2} passes 3.
            out.text = evaluateBraces(text, line.where);
            out.tokens = tokenize(out.text, line.where);
            if (word == "use") {
                expandUse(out, depth);
            } else {
                lines_.push_back(std::move(out));
            }
        }
    }
}

void LayoutSource::expandUse(const SourceLine& use, int depth) {
    if (use.tokens.size() < 2) failAt(use.where, "use needs a template name");
    auto found = templates_.find(use.tokens[1].text);
    if (found == templates_.end()) failAt(use.where, "unknown template '" + use.tokens[1].text + "'");
    if (depth >= MAX_TEMPLATE_DEPTH) failAt(use.where, "templates nest too deep");
    const Template& t = found->second;

    std::map<std::string, std::string> values;
    // Counts the unnamed values only; named ones do not move it on. For parameters a and b, "use t
    // b=1 2" gives 2 to a, while "use t a=1 2" fails because a is given twice.
    size_t positional = 0;
    for (size_t k = 2; k < use.tokens.size(); ++k) {
        const Token& arg = use.tokens[k];
        std::string name;
        if (arg.isKeyValue()) {
            name = arg.key();
            bool known = false;
            for (const auto& p : t.params) known = known || p.first == name;
            if (!known) failAt(use.where, "template '" + t.name + "' has no parameter '" + name + "'");
        } else {
            if (positional >= t.params.size()) failAt(use.where, "too many values for template '" + t.name + "'");
            name = t.params[positional++].first;
        }
        if (values.count(name)) failAt(use.where, "parameter '" + name + "' is given twice");
        values[name] = arg.isKeyValue() ? arg.value() : arg.text;
    }
    for (const auto& [name, fallback] : t.params) {
        if (values.count(name)) continue;
        if (fallback == REQUIRED) failAt(use.where, "template '" + t.name + "' needs a value for '" + name + "'");
        values[name] = fallback;
    }
    // The first body line sets the base column, which is moved to the column of the use line.
    int bodyIndent = indentOf(t.body.front().first);
    std::vector<RawLine> body;
    for (const auto& [text, where] : t.body) {
        SourceLocation at = where;
        at.usedAt = use.where.usedAt;
        // The line keeps its own place in the template, and this use goes in front of those that
        // led to it, which keeps the list innermost first.
        at.usedAt.insert(at.usedAt.begin(), {use.where.file, use.where.line});
        body.push_back({reindent(substitute(text, values), bodyIndent, use.indent), at});
    }
    expand(body, 0, body.size(), depth + 1);
}

}  // namespace assetc
