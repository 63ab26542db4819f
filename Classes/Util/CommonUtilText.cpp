// Text helpers: UTF-8 characters, display texts, wrapping to a width and the URL helpers.
#include "Core/LocalizedManager.h"
#include "Core/Printed.h"
#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Ref.h"
#include "Engine/Render/Label.h"
#include "Util/CommonUtil.h"

namespace {

// The byte length of the character that starts with `lead`.
size_t utf8Length(unsigned char lead) {
    // A stray continuation byte (0x80 to 0xBF) also counts as one character, so a walk over
    // damaged text still moves forward with each step.
    if (lead < 0xC0) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    if (lead < 0xF8) return 4;
    if (lead < 0xFC) return 5;
    return 6;
}

// The byte offset where the last character of `text` begins.
size_t lastCharStart(const std::string& text) {
    // Walks from the front, as the lengths come from the lead bytes. For one ASCII letter followed
    // by a three-byte character the result is 1; for an empty text it is 0.
    size_t pos = 0, last = 0;
    while (pos < text.size()) {
        last = pos;
        pos += utf8Length(static_cast<unsigned char>(text[pos]));
    }
    return last;
}

bool isEnglish() {
    return LocalizedManager::getInstance()->getCurrentLanguage() == LocalizedManager::LANGUAGE_ENGLISH;
}

// Builds a fresh label for each measurement, which matters to callers that measure in a loop. The
// RefPtr holds it until the width has been read.
float measureWithLabel(const std::string& text, int fontSize) {
    engine::RefPtr<engine::Label> label(engine::Label::createWithTTF("", engine::Label::GAME_FONT, float(fontSize),
                                                                     engine::Size(), engine::TextHAlignment::LEFT,
                                                                     engine::TextVAlignment::TOP));
    label->setString(text);
    return label->getContentSize().width;
}

// The one measuring function behind all wrapping and font fitting here; setTextMeasure swaps it.
CommonUtil::TextMeasure& textMeasure() {
    static CommonUtil::TextMeasure measure = measureWithLabel;
    return measure;
}

// Indexed by tm_mon, which starts at 0 for January.
const char* const MONTHS[] = {"Jan.", "Feb.", "Mar.", "Apr.", "May ", "Jun.",
                              "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
// Indexed by the day of the month, so slot 0 is a filler and the table runs to 31. Days 11 to 13
// take "th", unlike 21 to 23.
const char* const DAY_SUFFIXES[] = {"",   "st", "nd", "rd", "th", "th", "th", "th", "th", "th", "th",
                                    "th", "th", "th", "th", "th", "th", "th", "th", "th", "th", "st",
                                    "nd", "rd", "th", "th", "th", "th", "th", "th", "th", "st"};

// Uses the device's time zone and drops the milliseconds. localtime_r fills the caller's struct
// rather than a buffer shared between threads.
struct tm localFields(int64_t ms) {
    time_t seconds = time_t(ms / 1000);
    struct tm fields {};
    localtime_r(&seconds, &fields);
    return fields;
}

}  // namespace

// Cuts after `count` characters, not bytes: two characters of a letter, a three-byte character and
// another letter are 4 bytes. The final min matters when the text ends inside a character, since
// pos then lies past the end. A count of zero or less gives an empty text.
std::string CommonUtil::createUTF8SubString(const std::string& text, int count) {
    size_t pos = 0;
    for (int i = 0; i < count && pos < text.size(); ++i) pos += utf8Length(static_cast<unsigned char>(text[pos]));
    return text.substr(0, std::min(pos, text.size()));
}

int CommonUtil::getCountUTF8String(const std::string& text) {
    int single = 0, multi = 0;
    getCountUTF8String(text, single, multi);
    return single + multi;
}

// Separates one-byte characters from longer ones; both counters are reset first, so earlier values
// do not add up. A character cut off at the end still counts once.
void CommonUtil::getCountUTF8String(const std::string& text, int& singleCount, int& multiCount) {
    singleCount = 0;
    multiCount = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t length = utf8Length(static_cast<unsigned char>(text[pos]));
        ++(length == 1 ? singleCount : multiCount);
        pos += length;
    }
}

// Removes the character wherever it stands, not just at the ends: "a b c" without blanks becomes
// "abc". It compares single bytes, so ch should be an ASCII character.
std::string CommonUtil::trim(const std::string& text, char ch) {
    std::string out;
    for (char c : text)
        if (c != ch) out += c;
    return out;
}

// Turns full-width spaces into ordinary ones throughout the text, inner ones included, and then
// strips the given characters from both ends. The converted spaces are stripped only if chars
// contains a blank.
std::string CommonUtil::trimlr(const std::string& text, const char* chars) {
    static const std::string FULL_WIDTH_SPACE = "\xE3\x80\x80";
    std::string out;
    for (size_t pos = 0; pos < text.size();) {
        if (text.compare(pos, 3, FULL_WIDTH_SPACE) == 0) {
            out += ' ';
            pos += 3;
        } else {
            out += text[pos++];
        }
    }
    size_t first = out.find_first_not_of(chars);
    if (first == std::string::npos) return "";
    size_t last = out.find_last_not_of(chars);
    return out.substr(first, last - first + 1);
}

// The localized format must fit the arguments of its language: English passes month name, day,
// suffix, hour and minute, the others four numbers. The third of March at 9:05 gives "Mar.", 3,
// "rd", 9, 5 or 3, 3, 9, 5.
std::string CommonUtil::timeToSmartString(int64_t ms) {
    struct tm t = localFields(ms);
    std::string format = getLocalizedString("LS_TEXT_FORMAT_DATE_AND_TIME");
    std::string buffer;
    if (isEnglish()) {
        buffer = printed(format.c_str(), MONTHS[t.tm_mon], t.tm_mday, DAY_SUFFIXES[t.tm_mday], t.tm_hour, t.tm_min);
    } else {
        buffer = printed(format.c_str(), t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
    }
    return buffer;
}

std::string CommonUtil::timeToSmartStringFull(int64_t ms) {
    struct tm t = localFields(ms);
    // tm_year counts from 1900 and tm_mon from 0. The milliseconds are a fixed ".000", whatever
    // the input held.
    std::string buffer = printed("%d-%02d-%02d %02d:%02d:%02d.000", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                                 t.tm_hour, t.tm_min, t.tm_sec);
    return buffer;
}

std::string CommonUtil::separate(int64_t value) {
    // Through the unsigned magnitude, so that the smallest 64-bit value groups too.
    uint64_t magnitude = value < 0 ? uint64_t(0) - uint64_t(value) : uint64_t(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits still to come form whole groups of three: in 1234567
        // before the 2 (six left) and before the 5 (three left). The i > 0 test keeps "123" from
        // starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

// "a\n\nb" gives "a" and "b", with an empty line between them if keepEmpty is set. A newline at
// the very end adds no empty last line in either mode.
std::vector<std::string> CommonUtil::SplitText(const std::string& text, bool keepEmpty) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        if (end > pos || keepEmpty) lines.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return lines;
}

// Adds at most one line break, after the longest start of the text found to fit; SplitText repeats
// the call for the rest. English drops whole words from the end, other languages single
// characters.
std::string CommonUtil::AddLineFeedCode(const std::string& text, int fontSize, int width) {
    const bool english = isEnglish();
    std::string candidate = text;
    while (!candidate.empty() && measureText(candidate, fontSize) > float(width)) {
        size_t blank = english ? candidate.rfind(' ') : std::string::npos;
        // A word wider than the line has no blank to break at; it is then cut between letters.
        candidate.resize(blank != std::string::npos ? blank : lastCharStart(candidate));
    }
    if (candidate.size() == text.size()) return text;
    std::string out = text;
    size_t p = candidate.size();
    // The blank at the break becomes the newline, so the next line does not start with a blank:
    // "hello big world", fitting up to "big", becomes "hello big\nworld". A break between
    // characters inserts the newline and loses nothing.
    if (english && out[p] == ' ') {
        out[p] = '\n';
    } else {
        out.insert(p, 1, '\n');
    }
    return out;
}

// Breaks each line once, then wraps both pieces again until they fit. Each piece is shorter than
// its line, which ends the recursion. Empty lines are dropped.
std::vector<std::string> CommonUtil::SplitText(const std::string& text, int fontSize, int width) {
    std::vector<std::string> result;
    for (const std::string& line : SplitText(text, false)) {
        std::vector<std::string> pieces = SplitText(AddLineFeedCode(line, fontSize, width), false);
        // One piece means the line fits, or that not even its first character does. In that case
        // the break landed at the very front and split nothing, so the line is kept whole and left
        // to overflow.
        if (pieces.size() == 1) {
            result.push_back(pieces.front());
            continue;
        }
        for (const std::string& piece : pieces) {
            std::vector<std::string> wrapped = SplitText(piece, fontSize, width);
            result.insert(result.end(), wrapped.begin(), wrapped.end());
        }
    }
    return result;
}

// Without the player or the part the width is 0, where no text fits, so lines are divided just at
// their own newlines.
std::vector<std::string> CommonUtil::SplitText(const std::string& text, int fontSize, engine::AnimePlayer* player,
                                               const std::string& partName) {
    return SplitText(text, fontSize, getPartWidth(player, partName));
}

// Tries one size after another downwards, measuring each time: if 24 to 21 are too wide and 20
// fits, the result is 20. It never returns more than fontSize.
int CommonUtil::checkFontSize(const std::string& text, int fontSize, int width) {
    int size = fontSize;
    // Size 1 is the floor: a text too wide even then is left to overflow.
    while (size > 1 && measureText(text, size) > float(width)) --size;
    return size;
}

int CommonUtil::checkFontSize(engine::AnimePlayer* player, const std::string& text, int fontSize,
                              const std::string& partName) {
    int width = getPartWidth(player, partName);
    // A width of 0 means there is no usable part, so the wanted size is kept instead of shrinking
    // to 1.
    return width == 0 ? fontSize : checkFontSize(text, fontSize, width);
}

int CommonUtil::getPartWidth(engine::AnimePlayer* player, const std::string& partName) {
    engine::AnimePartSprite* part = player ? player->getPart(partName) : nullptr;
    if (!part) return 0;
    // The part's own horizontal scale is counted in, and the fraction is cut off: a width of 75 at
    // scale 1.5 gives 112.
    return int(part->getPartSize().width * part->getState().scale.x);
}

// Returns the previous function so that a caller can put it back later. An empty one restores the
// label measurement, so measureText has something to call.
CommonUtil::TextMeasure CommonUtil::setTextMeasure(TextMeasure measure) {
    TextMeasure previous = std::move(textMeasure());
    textMeasure() = measure ? std::move(measure) : TextMeasure(measureWithLabel);
    return previous;
}

float CommonUtil::measureText(const std::string& text, int fontSize) {
    return textMeasure()(text, fontSize);
}

// Mixes the input in blocks of eight bytes, then the tail. Changing a constant or a step changes
// the keys createKey makes. It is no cryptographic hash.
uint64_t CommonUtil::murmurHash64A(const void* data, size_t length, uint64_t seed) {
    const uint64_t m = 0xc6a4a7935bd1e995ULL;
    const int r = 47;
    uint64_t h = seed ^ (uint64_t(length) * m);
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t blocks = length / 8;
    for (size_t i = 0; i < blocks; ++i) {
        uint64_t k = 0;
        for (int b = 7; b >= 0; --b) k = (k << 8) | bytes[i * 8 + b];  // little-endian, whatever the host
        k *= m;
        k ^= k >> r;
        k *= m;
        h ^= k;
        h *= m;
    }
    const uint8_t* tail = bytes + blocks * 8;
    size_t rest = length & 7;
    if (rest > 0) {
        // Eleven bytes leave a tail of three, shifted by 16, 8 and 0 bits. The test comes before
        // the decrement because b is unsigned and could not go below zero.
        for (size_t b = rest; b-- > 0;) h ^= uint64_t(tail[b]) << (8 * b);
        h *= m;
    }
    // Multiplying carries bits upwards only; the shifts bring the high bits back down so that they
    // affect the whole result.
    h ^= h >> r;
    h *= m;
    h ^= h >> r;
    return h;
}

// The decimal form of a hash with a fixed seed: equal texts give equal keys, but two different
// texts can in principle share one.
std::string CommonUtil::createKey(const std::string& text) {
    return std::to_string(murmurHash64A(text.data(), text.size(), 0xc70f6907ULL));
}

std::string CommonUtil::url_encode(const std::string& text) {
    static const char* HEX = "0123456789abcdef";
    std::string out;
    // The unsigned type keeps bytes from 0x80 up positive, as isalnum and the table index below
    // need. A blank becomes "%20", and the bytes C3 A9 become "%c3%a9".
    for (unsigned char c : text) {
        if (isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

int CommonUtil::hex2dec(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

std::string CommonUtil::percent2str(const std::string& text) {
    // The text ends at its first NUL byte, as the link that carries it would.
    const std::string in = text.substr(0, text.find('\0'));
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        // An escape cut off by the end of the text stays as written; any other "%" and the two characters after
        // it make one byte, a character that is no hexadecimal digit counting as -1.
        if (in[i] == '%' && i + 2 < in.size()) {
            // "%41" gives 16 * 4 + 1 = 65, the letter A. "%G1" gives -16 + 1 = -15, which the mask
            // turns into 241.
            out += char((16 * hex2dec(in[i + 1]) + hex2dec(in[i + 2])) & 0xFF);
            i += 2;
        } else {
            // A plus sign is copied too and does not become a blank.
            out += in[i];
        }
    }
    return out;
}

// Takes what follows the first `start`, up to the nearest of the characters in `stops`, which is a
// set and not a word. From "?id=42&x=1" with "id=" and "&" it takes "42". A missing start and an
// empty value both give an empty text; without a stop the rest is taken.
std::string CommonUtil::extractString(const std::string& text, const std::string& start, const std::string& stops) {
    size_t at = text.find(start);
    if (at == std::string::npos) return "";
    size_t from = at + start.size();
    size_t end = text.find_first_of(stops, from);
    return text.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// Splits at any one of the separator characters and keeps empty pieces, unlike SplitText without
// keepEmpty: "a,,b" gives "a", "" and "b". The result has at least one piece, even for an empty
// text.
std::vector<std::string> CommonUtil::splitString(const std::string& text, const std::string& separators) {
    std::vector<std::string> pieces;
    size_t pos = 0;
    while (true) {
        size_t end = text.find_first_of(separators, pos);
        if (end == std::string::npos) {
            pieces.push_back(text.substr(pos));
            return pieces;
        }
        pieces.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
}
