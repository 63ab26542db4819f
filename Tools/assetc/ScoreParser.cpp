// Reads sound scores. A line is a setting ("tempo 96"), a voice ("voice lead pluck decay=0.4") or notes
// ("play lead: c5/8 e5 g5/4. | r/2 c6+e6/2 |").
#include "Tools/assetc/Command.h"
#include "Tools/assetc/Score.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace assetc {
namespace {

// Text is read in one pass, line by line, into a Parser that holds the growing score and a
// separate time position for each voice, so voices written one after another sound together. A
// voice must be defined before a line plays it, and later play lines carry on where that voice
// stopped. Checks on the whole score wait until the last line is in. Errors are thrown with the
// line then being read.
const std::map<std::string, VoiceKind> kVoiceKinds = {
    {"pluck", VoiceKind::Pluck},   {"bell", VoiceKind::Bell},   {"pad", VoiceKind::Pad},  {"sine", VoiceKind::Sine},
    {"square", VoiceKind::Square}, {"noise", VoiceKind::Noise}, {"drum", VoiceKind::Drum}};

// The enum value is stored as the note's pitch, and the synthesiser casts it back.
const std::map<std::string, DrumKind> kDrums = {{"kick", DrumKind::Kick}, {"snare", DrumKind::Snare},
                                                {"hat", DrumKind::Hat},   {"tom", DrumKind::Tom},
                                                {"clap", DrumKind::Clap}, {"shaker", DrumKind::Shaker}};

struct Parser {
    explicit Parser(const std::string& file) : path(file) {}
    // A reference: the string given to the constructor must outlive the parser.
    const std::string& path;
    int line = 0;
    Score score;
    // Indexes into score.voices, which stay right because voices are only ever appended.
    std::map<std::string, int> voiceIndex;
    // Per voice: where its next note starts, the length last written, and the beats since its last bar line.
    std::map<int, double> cursor, lastLength, sinceBar;

    [[noreturn]] void fail(const std::string& message) const { throw SourceError(path, line, message); }

    double number(const std::string& text, const std::string& what, double low, double high) const {
        size_t used = 0;
        double v = 0;
        try {
            v = std::stod(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        // stod stops at the first character it cannot use, so "96bpm" uses 2 of 5 and is refused.
        // It also accepts "inf" and "nan", which isfinite turns away.
        if (used != text.size() || !std::isfinite(v)) fail(what + " must be a number, not \"" + text + "\"");
        if (v < low || v > high) {
            std::ostringstream range;
            range << what << " must be from " << low << " to " << high;
            fail(range.str());
        }
        return v;
    }

    void setting(const std::string& word, const std::vector<std::string>& args) {
        // Called before args is indexed, so that a short line fails with a message instead of
        // reading past the end.
        auto want = [&](size_t n) {
            if (args.size() != n) fail("\"" + word + "\" takes " + std::to_string(n) + " value(s)");
        };
        if (word == "tempo") {
            want(1);
            score.tempo = number(args[0], "tempo", 20, 400);
        } else if (word == "meter") {
            want(1);
            // A bar line is checked against the meter known when it is read, so this setting has
            // to come before the play lines it governs.
            score.meter = static_cast<int>(number(args[0], "meter", 1, 16));
        } else if (word == "bars") {
            want(1);
            score.bars = static_cast<int>(number(args[0], "bars", 1, 512));
        } else if (word == "loop") {
            want(1);
            if (args[0] != "yes" && args[0] != "no") fail("loop is \"yes\" or \"no\"");
            score.loop = args[0] == "yes";
        } else if (word == "gain") {
            want(1);
            score.gain = number(args[0], "gain", 0, 4);
        } else if (word == "echo") {
            want(3);
            score.echoTime = number(args[0], "echo time", 0.01, 2);
            // Kept below 1 so that each repeat is weaker than the one before.
            score.echoFeedback = number(args[1], "echo feedback", 0, 0.9);
            score.echoMix = number(args[2], "echo mix", 0, 1);
        } else {
            fail("unknown word \"" + word + "\"");
        }
    }

    void voice(const std::vector<std::string>& args) {
        if (args.size() < 2) fail("a voice needs a name and a kind: voice NAME KIND [key=value ...]");
        Voice v;
        v.name = args[0];
        v.line = line;
        if (voiceIndex.count(v.name)) fail("voice \"" + v.name + "\" is already defined");
        auto kind = kVoiceKinds.find(args[1]);
        if (kind == kVoiceKinds.end()) fail("unknown voice kind \"" + args[1] + "\"");
        v.kind = kind->second;
        // Percussive kinds ring out by themselves; the others hold while the note does.
        if (v.kind == VoiceKind::Pad) v.attack = 0.25, v.decay = 0.5, v.sustain = 0.8, v.release = 0.6;
        // Defaults by kind go in before the key=value loop, so that what the line says wins. Kinds
        // not named here keep the defaults of Voice.
        if (v.kind == VoiceKind::Square || v.kind == VoiceKind::Sine) v.sustain = 0.6, v.decay = 0.2;
        if (v.kind == VoiceKind::Bell) v.decay = 1.2, v.release = 0.4;
        // Maps each key to the field of v it sets and its inclusive bounds. The pointers aim at
        // the local v, so v is copied into the score only after the loop.
        const std::map<std::string, std::pair<double*, std::pair<double, double>>> keys = {
            {"attack", {&v.attack, {0.001, 4}}},   {"decay", {&v.decay, {0.005, 8}}}, {"sustain", {&v.sustain, {0, 1}}},
            {"release", {&v.release, {0.005, 8}}}, {"volume", {&v.volume, {0, 2}}},   {"pan", {&v.pan, {-1, 1}}},
            {"legato", {&v.legato, {0.05, 1}}},    {"slide", {&v.slide, {-48, 48}}},  {"vibrato", {&v.vibrato, {0, 2}}},
            {"tone", {&v.tone, {0, 1}}},           {"ratio", {&v.ratio, {0.25, 16}}}, {"index", {&v.index, {0, 20}}},
            {"detune", {&v.detune, {0, 1}}}};
        for (size_t i = 2; i < args.size(); ++i) {
            auto eq = args[i].find('=');
            if (eq == std::string::npos) fail("\"" + args[i] + "\" is not key=value");
            auto key = args[i].substr(0, eq), value = args[i].substr(eq + 1);
            // Handled apart because octave is an int and the table points at doubles.
            if (key == "octave") {
                v.octave = static_cast<int>(number(value, "octave", -4, 4));
                continue;
            }
            auto k = keys.find(key);
            if (k == keys.end()) fail("unknown voice setting \"" + key + "\"");
            *k->second.first = number(value, key, k->second.second.first, k->second.second.second);
        }
        // Taken before push_back, so the size is the index the voice is about to get.
        voiceIndex[v.name] = static_cast<int>(score.voices.size());
        score.voices.push_back(v);
    }

    int pitch(const std::string& text, const Voice& v) const {
        if (v.kind == VoiceKind::Drum) {
            auto d = kDrums.find(text);
            if (d == kDrums.end()) fail("\"" + text + "\" is not a drum (kick, snare, hat, tom, clap, shaker)");
            return static_cast<int>(d->second);
        }
        // Counted in semitones from c, where an octave starts, so a is 9 and a4 lies above c4.
        static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        if (text.size() < 2 || text[0] < 'a' || text[0] > 'g') fail("\"" + text + "\" is not a note like c4 or f#5");
        int semitone = kSteps[text[0] - 'a'];
        size_t i = 1;
        // A "b" is a flat only after the note letter and with something following it: "b4" is
        // plain b, "bb4" is 11 - 1 = 10 semitones above c4.
        if (text[i] == '#')
            semitone++, i++;
        else if (text[i] == 'b' && i + 1 < text.size())
            semitone--, i++;
        // Exactly one digit must be left, so "c10" is refused.
        if (i + 1 != text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
            fail("\"" + text + "\" is not a note like c4 or f#5");
        }
        // MIDI numbering puts c4 at 60: 12 * (4 + 1) + 0. f#5 gives 12 * 6 + 6 = 78, and cb4 gives
        // 60 - 1 = 59, the same key as b3.
        return 12 * (text[i] - '0' + 1 + v.octave) + semitone;
    }

    // Gives beats, with a quarter note as one beat whatever the meter.
    double duration(const std::string& text) const {
        bool dotted = !text.empty() && text.back() == '.';
        auto digits = dotted ? text.substr(0, text.size() - 1) : text;
        // The triplet lengths divide 4 beats as the others do: three "/12" notes of 1/3 fill one
        // beat.
        static const std::map<std::string, double> kLengths = {{"1", 4},       {"2", 2},       {"4", 1},
                                                               {"8", 0.5},     {"16", 0.25},   {"32", 0.125},
                                                               {"3", 4 / 3.0}, {"6", 2 / 3.0}, {"12", 1 / 3.0}};
        auto it = kLengths.find(digits);
        if (it == kLengths.end()) fail("\"/" + text + "\" is not a length (1 2 4 8 16 32, or 3 6 12 for triplets)");
        // A dot adds half: "4." is 1 * 1.5 = 1.5 beats.
        return dotted ? it->second * 1.5 : it->second;
    }

    void play(const std::string& rest) {
        auto colon = rest.find(':');
        if (colon == std::string::npos) fail("notes are written \"play VOICE: notes\"");
        std::istringstream nameIn(rest.substr(0, colon));
        std::string name;
        nameIn >> name;
        auto found = voiceIndex.find(name);
        if (found == voiceIndex.end()) fail("voice \"" + name + "\" is not defined");
        int vi = found->second;
        const Voice& v = score.voices[static_cast<size_t>(vi)];
        // A voice's first note without a length is a quarter; after that the last length carries
        // over, from one play line to the next too.
        if (!lastLength.count(vi)) lastLength[vi] = 1;
        std::istringstream in(rest.substr(colon + 1));
        std::string token;
        while (in >> token) {
            if (token == "|") {
                // In meter 4, "r/2 c6+e6/2 |" adds up to 2 + 2 and passes. The tolerance absorbs
                // the rounding of triplets, and an empty bar is let through, so a line may open
                // with "|" after one that closed with it.
                if (std::abs(sinceBar[vi] - score.meter) > 1e-9 && sinceBar[vi] > 1e-9) {
                    std::ostringstream m;
                    m << "this bar of \"" << name << "\" holds " << sinceBar[vi] << " beats, not " << score.meter;
                    fail(m.str());
                }
                // Starting again from exactly 0 keeps rounding errors from building up over bars.
                sinceBar[vi] = 0;
                continue;
            }
            auto slash = token.find('/');
            auto head = token.substr(0, slash);
            // "c5/8" splits into "c5" and 0.5 beats; without a slash head is the whole token.
            double length = slash == std::string::npos ? lastLength[vi] : duration(token.substr(slash + 1));
            // Rests count here too: in "r/2 c6" the c6 also lasts 2 beats.
            lastLength[vi] = length;
            // A rest adds no note but still moves the voice on below.
            if (head != "r") {
                Note note;
                note.voice = vi;
                note.start = cursor[vi];
                note.length = length;
                note.line = line;
                std::istringstream chord(head);
                // The pitches of a chord share one Note, and so one start and length.
                std::string one;
                while (std::getline(chord, one, '+')) note.pitches.push_back(pitch(one, v));
                score.notes.push_back(note);
            }
            cursor[vi] += length;
            sinceBar[vi] += length;
            // The furthest point of any voice, trailing rests included.
            score.beats = std::max(score.beats, cursor[vi]);
        }
    }

    void parseLine(const std::string& raw) {
        // A comment starts with "#" at the start of a line or after a space, so f#5 stays a note.
        size_t comment = 0;
        while ((comment = raw.find('#', comment)) != std::string::npos) {
            if (comment == 0 || std::isspace(static_cast<unsigned char>(raw[comment - 1]))) break;
            ++comment;
        }
        // With no comment found the position is npos, which keeps the whole line.
        auto text = raw.substr(0, comment);
        std::istringstream in(text);
        std::string word;
        if (!(in >> word)) return;
        if (word == "play") {
            std::string rest;
            // Kept as one string because play splits it at the colon itself.
            std::getline(in, rest);
            play(rest);
            return;
        }
        std::vector<std::string> args;
        for (std::string a; in >> a;) args.push_back(a);
        if (word == "voice")
            voice(args);
        else
            setting(word, args);
    }
};

}  // namespace

Score parseScore(const std::string& path, const std::string& text) {
    Parser p(path);
    p.score.path = path;
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        // Counted before parsing, so that errors number lines from 1.
        p.line++;
        p.parseLine(raw);
    }
    p.line = std::max(p.line, 1);
    if (p.score.notes.empty()) p.fail("the score plays no note");
    if (p.score.loop && p.score.bars == 0) {
        // A loop needs a bar count, since renderScore takes its length from it. 14 beats in meter
        // 4 make 3.5, so 4 bars; the small subtraction keeps a rounding error from adding a bar.
        p.score.bars = static_cast<int>(std::ceil(p.score.beats / p.score.meter - 1e-9));
    }
    // Also holds for scores that do not loop: 9 beats in 2 bars of 4 fail, as 9 > 8.
    if (p.score.bars > 0 && p.score.beats > p.score.bars * p.score.meter + 1e-9) {
        p.fail("the notes run past the " + std::to_string(p.score.bars) + " bars the score is given");
    }
    return p.score;
}

}  // namespace assetc
