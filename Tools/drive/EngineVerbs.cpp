// The verbs and probes that need only the engine: fingers, keys, typing, time, the seed, checks, pictures
// and excused misses. The game's own verbs live beside the game's code and register the same way.
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

#include "Engine/Anime/AnimePlayer.h"
#include "Engine/Base/Clock.h"
#include "Engine/Base/MissLog.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/View.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Label.h"
#include "Engine/Render/RenderTexture.h"
#include "Engine/Render/TextInput.h"
#include "Engine/UI/EditBox.h"
#include "Engine/UI/ScrollView.h"
#include "Tools/drive/Driver.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"
#include "Tools/drive/TimeText.h"

namespace drive {

namespace {

// Frames between the ends of a drag, so that scroll views see a finger that moves.
constexpr int DRAG_STEPS = 12;

// Runs 14 frames in all: one after the press, one for each of the twelve moves and one after the
// release. The last move has t = 1 and so lands on the end point before the finger lifts. From
// (100, 100) to (100, 700) the finger goes up 50 points a frame.
void dragBetween(Driver& d, engine::Vec2 from, engine::Vec2 to) {
    d.press(from);
    d.step(1);
    for (int i = 1; i <= DRAG_STEPS; ++i) {
        float t = float(i) / DRAG_STEPS;
        d.moveTo(from + (to - from) * t);
        d.step(1);
    }
    d.release(to);
    d.step(1);
}

// Compares as numbers only when both texts are numbers to their last character, and otherwise as
// plain texts. So 10 == 10.0 holds, while 1.0.2 and 1.0.20 are compared letter by letter. The word
// contains is settled first and looks at the texts alone.
bool compare(const std::string& actual, const std::string& op, const std::string& expected) {
    if (op == "contains") return actual.find(expected) != std::string::npos;
    char* endA = nullptr;
    char* endE = nullptr;
    double a = std::strtod(actual.c_str(), &endA);
    double e = std::strtod(expected.c_str(), &endE);
    // For an empty text strtod stops at its closing zero at once, which would pass for a number
    // read to the end, so empty texts are ruled out separately.
    bool numbers = !actual.empty() && !expected.empty() && *endA == '\0' && *endE == '\0';
    if (op == "==") return numbers ? a == e : actual == expected;
    if (op == "!=") return numbers ? a != e : actual != expected;
    // Order is defined for numbers alone: a probe that answers with a name or a date fails here
    // rather than being sorted as text.
    if (!numbers) throw Failure("\"" + op + "\" compares numbers, not \"" + actual + "\" and \"" + expected + "\"");
    if (op == "<") return a < e;
    if (op == "<=") return a <= e;
    if (op == ">") return a > e;
    if (op == ">=") return a >= e;
    throw Failure("unknown comparison \"" + op + "\"");
}

// "name[arg]" into its probe and argument.
std::string readProbe(Driver& d, const std::string& text) {
    // Reads name[arg] from the first '[' to the ']' at the very end, so an argument may hold
    // brackets itself. For visible[a] the bracket is at 7 and the size is 10, which leaves one
    // letter, a. Without a bracket the whole text is the name and the argument stays empty.
    std::string name = text, arg;
    size_t open = text.find('[');
    if (open != std::string::npos) {
        if (text.back() != ']') throw Failure("a probe argument ends with ']': " + text);
        name = text.substr(0, open);
        arg = text.substr(open + 1, text.size() - open - 2);
    }
    const Probe* probe = Registry::get().findProbe(name);
    if (!probe) throw Failure("unknown probe \"" + name + "\" (see --help)");
    // Both directions are checked before the probe runs, so its read function can count on an
    // argument exactly when it asked for one. An empty pair of brackets counts as none for a probe
    // that needs an argument, but is still refused by one that takes none.
    if (probe->takesArg && arg.empty()) throw Failure("probe " + name + " needs an argument: " + name + "[ARG]");
    if (!probe->takesArg && open != std::string::npos) throw Failure("probe " + name + " takes no argument");
    return probe->read(d, arg);
}

std::string number(double value) {
    char text[32];
    // Six significant digits without trailing zeros: 10 prints as 10 and 0.5 as 0.5, but 12345.67
    // becomes 12345.7. The longest result is well under the 32 bytes.
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Turns a missing part into a Failure, so the probes below can use the node without a test. The
// pointer is for use at once, before another frame runs: a frame may remove the node.
engine::Node* partNode(Driver& d, const std::string& path) {
    std::optional<FoundPart> found = findVisiblePart(d.scene(), path);
    if (!found) throw Failure("no visible part \"" + path + "\"");
    return found->node;
}

// A part's own scroll view, player or label may lie any depth below it.
template <typename T>
T* findBelow(engine::Node* node) {
    return findNodeOf<T>(node, std::numeric_limits<int>::max());
}

// Rounded to hundredths, so that a check need not spell out float noise.
engine::Vec2 scrollOffset(Driver& d, const std::string& path) {
    // An offset of -333.3333 becomes -333.33. Halves round away from zero, and a tiny negative
    // offset becomes -0, which still equals 0 in compare because both are read as numbers.
    auto* view = findBelow<engine::ScrollView>(partNode(d, path));
    if (!view) throw Failure("no scroll view at \"" + path + "\"");
    engine::Vec2 offset = view->getContentOffset();
    return {std::round(offset.x * 100) / 100, std::round(offset.y * 100) / 100};
}

const VerbRegistrar verbs[] = {
    VerbRegistrar{{"tap", "tap PART", "Taps the front visible part or node of that name (or a/b path)", 1, 1,
                   [](Driver& d, const Line& l) { d.tapAt(d.partCentre(l.args[0])); }}},
    VerbRegistrar{{"tap-at", "tap-at X Y",
                   "Taps a point of the 750 x 1334 layout (origin bottom left), which a taller screen centres", 2, 2,
                   [](Driver& d, const Line& l) {
                       d.tapAt(d.layoutPoint({numberArg(l.args[0], "X"), numberArg(l.args[1], "Y")}));
                   }}},
    VerbRegistrar{{"hold", "hold PART SECONDS", "Presses a part, waits, and lets go", 2, 2,
                   [](Driver& d, const Line& l) {
                       // The place is found once, and the number read, before the finger goes
                       // down: a bad SECONDS leaves no finger pressed, and a part that moves while
                       // held does not drag the finger along.
                       engine::Vec2 at = d.partCentre(l.args[0]);
                       float seconds = numberArg(l.args[1], "SECONDS");
                       d.press(at);
                       d.waitSeconds(seconds);
                       d.release(at);
                       d.step(1);
                   }}},
    VerbRegistrar{{"drag", "drag FROM TO",
                   "Drags between two parts or layout points \"X,Y\" (as tap-at), moving on every frame", 2, 2,
                   [](Driver& d, const Line& l) { dragBetween(d, d.pointOf(l.args[0]), d.pointOf(l.args[1])); }}},
    VerbRegistrar{{"type", "type TEXT", "Types text into the focused edit box", 1, 1,
                   [](Driver& d, const Line& l) {
                       if (!engine::TextInput::getTarget()) throw Failure("no edit box has the focus");
                       engine::TextInput::insertText(l.args[0]);
                       d.step(1);
                   }}},
    VerbRegistrar{{"erase", "erase COUNT", "Deletes COUNT letters before the caret of the focused edit box", 1, 1,
                   [](Driver& d, const Line& l) {
                       if (!engine::TextInput::getTarget()) throw Failure("no edit box has the focus");
                       for (int k = intArg(l.args[0], "COUNT"); k > 0; --k) engine::TextInput::deleteBackward();
                       d.step(1);
                   }}},
    VerbRegistrar{{"back", "back", "Presses and releases the back key", 0, 0,
                   [](Driver& d, const Line&) {
                       // Down and up fall in different frames, so the game sees a key that is held
                       // for one frame and then let go.
                       d.view()->handleKey(engine::KeyCode::Back, true);
                       d.step(1);
                       d.view()->handleKey(engine::KeyCode::Back, false);
                       d.step(1);
                   }}},
    VerbRegistrar{{"wait", "wait SECONDS", "Runs the game for that many game seconds", 1, 1,
                   [](Driver& d, const Line& l) {
                       float seconds = numberArg(l.args[0], "SECONDS");
                       if (seconds < 0) throw Failure("SECONDS must not be negative");
                       d.waitSeconds(seconds);
                   }}},
    VerbRegistrar{{"wait-for", "wait-for PART [TIMEOUT]", "Runs the game until the part is visible (10 s)", 1, 2,
                   [](Driver& d, const Line& l) {
                       float timeout = l.args.size() > 1 ? numberArg(l.args[1], "TIMEOUT") : 10.f;
                       // The part is looked up again on each test, because the scene can change
                       // while the game runs; nothing found earlier is kept.
                       bool seen =
                           d.waitUntil([&] { return findVisiblePart(d.scene(), l.args[0]).has_value(); }, timeout);
                       if (!seen) throw Failure("\"" + l.args[0] + "\" not visible after " + number(timeout) + " s");
                   }}},
    VerbRegistrar{{"clock", "clock +DURATION | clock set DATE",
                   "Moves the engine clock on (+90s, +5m, +1h30m, +2d) or sets it (2026-04-01T12:00:00, UTC)", 1, 2,
                   [](Driver& d, const Line& l) {
                       if (l.args.size() == 2) {
                           if (l.args[0] != "set") throw Failure("usage: clock +DURATION | clock set DATE");
                           std::optional<int64_t> ms = parseDateUtc(l.args[1]);
                           if (!ms) throw Failure("DATE is YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS], not " + l.args[1]);
                           // A date is taken as it is, earlier or later than the present time,
                           // while a duration moves on from the clock as it stands. The frame at
                           // the end lets the game run once under the new time.
                           engine::Clock::setNowMs(*ms);
                       } else {
                           std::optional<int64_t> ms = parseDuration(l.args[0]);
                           if (!ms) throw Failure("DURATION is +N with s, m, h or d, not " + l.args[0]);
                           engine::Clock::advanceMs(*ms);
                       }
                       d.step(1);
                   }}},
    VerbRegistrar{{"seed", "seed N", "Seeds the engine's random numbers", 1, 1,
                   [](Driver&, const Line& l) { engine::Random::seed(uint32_t(intArg(l.args[0], "N"))); }}},
    VerbRegistrar{{"check", "check PROBE OP VALUE", "Compares a probe with a value", 3, 3,
                   [](Driver& d, const Line& l) {
                       // The value is kept in a variable so that the failure reports the same
                       // reading that was compared; a second read could differ.
                       std::string actual = readProbe(d, l.args[0]);
                       if (!compare(actual, l.args[1], l.args[2]))
                           throw Failure(l.args[0] + " is \"" + actual + "\", wanted " + l.args[1] + " \"" + l.args[2] +
                                         "\"");
                   }}},
    VerbRegistrar{{"check-probes", "check-probes PROBE OP PROBE", "Compares a probe with another probe", 3, 3,
                   [](Driver& d, const Line& l) {
                       // Both probes are read one after the other with no frame run in between, so
                       // the two values belong to the same moment of the game.
                       std::string actual = readProbe(d, l.args[0]);
                       std::string other = readProbe(d, l.args[2]);
                       if (!compare(actual, l.args[1], other))
                           throw Failure(l.args[0] + " is \"" + actual + "\", wanted " + l.args[1] + " " + l.args[2] +
                                         " \"" + other + "\"");
                   }}},
    VerbRegistrar{{"print", "print PROBE...", "Writes a line \"PROBE VALUE\" for each probe to the standard output", 1,
                   -1,
                   [](Driver& d, const Line& l) {
                       for (const std::string& probe : l.args)
                           std::printf("%s %s\n", probe.c_str(), readProbe(d, probe).c_str());
                       // Standard output is held back in a buffer when it goes to a file or pipe;
                       // the flush hands the lines on now, in step with the script and even if the
                       // run ends abruptly later.
                       std::fflush(stdout);
                   }}},
    VerbRegistrar{{"shot", "shot NAME",
                   "Draws the screen into NAME.png in the shots folder and checks its look (texts in their plates, "
                   "unclipped, readable, not overlapping, no raw keys)",
                   1, 1,
                   [](Driver& d, const Line& l) {
                       // The name becomes NAME.png in the shots folder; a slash would make it a
                       // path with folders of its own.
                       if (l.args[0].find('/') != std::string::npos) throw Failure("NAME is a plain file name");
                       d.shot(l.args[0], true);
                   }}},
    VerbRegistrar{
        {"expect-look", "expect-look KIND TEXT REASON",
         "Excuses every later look finding of a kind (outside, clipped, overlap, contrast, key, latin, small) "
         "on a text (\"A | B\" for an overlap, \"[name]\" for a button)",
         3, 3, [](Driver& d, const Line& l) { d.excuseLook(l.args[0], l.args[1], l.args[2], l); }}},
    VerbRegistrar{{"expect-miss", "expect-miss KIND NAME REASON",
                   "Excuses one later recorded miss (kind part, motion, label, cell, texture, sound, text)", 3, 3,
                   [](Driver& d, const Line& l) { d.excuseMiss(l.args[0], l.args[1], l.args[2], l); }}},
    VerbRegistrar{{"include", "include FILE", "Runs another script's lines here (relative to this one)", 1, 1,
                   [](Driver&, const Line&) {}}},
};

const ProbeRegistrar probes[] = {
    ProbeRegistrar{{"frames", "Frames run so far", false,
                    [](Driver&, const std::string&) {
                        return std::to_string(engine::Director::getInstance()->getTotalFrames());
                    }}},
    ProbeRegistrar{{"time", "The engine clock, milliseconds since the epoch", false,
                    [](Driver&, const std::string&) { return std::to_string(engine::Clock::nowMs()); }}},
    ProbeRegistrar{{"date", "The engine clock as YYYY-MM-DDTHH:MM:SS in UTC", false,
                    [](Driver&, const std::string&) { return formatDateUtc(engine::Clock::nowMs()); }}},
    ProbeRegistrar{{"misses", "Misses recorded so far, excused ones too", false,
                    [](Driver&, const std::string&) { return std::to_string(engine::MissLog::count()); }}},
    ProbeRegistrar{{"light", "Red, green and blue added up (0 to 765) at X,Y of the screen, from its top left", true,
                    [](Driver&, const std::string& point) {
                        // For light[12,34] the comma is at 2, which gives x = 12 and y = 34. The
                        // rest after the first comma goes whole to the second number.
                        const size_t comma = point.find(',');
                        if (comma == std::string::npos) throw Failure("light[X,Y], not light[" + point + "]");
                        const int x = intArg(point.substr(0, comma), "X");
                        const int y = intArg(point.substr(comma + 1), "Y");
                        engine::RefPtr<engine::Image> screen = engine::RenderTexture::captureScreen();
                        if (!screen) throw Failure("cannot draw the screen");
                        // The last column is the width less one: on a picture 750 wide, 749 is
                        // read and 750 fails. The test has to come before getPixel.
                        if (x < 0 || y < 0 || x >= screen->getWidth() || y >= screen->getHeight())
                            throw Failure("light[" + point + "] is off the screen");
                        const engine::Color4B pixel = screen->getPixel(x, y);
                        // The floor colour of the engine screens (250, 236, 210) gives 696, black
                        // 0 and white 765. Alpha is left out.
                        return std::to_string(int(pixel.r) + int(pixel.g) + int(pixel.b));
                    }}},
    ProbeRegistrar{
        {"visible", "1 when the part is drawn, else 0", true,
         [](Driver& d, const std::string& path) { return std::string(findVisiblePart(d.scene(), path) ? "1" : "0"); }}},
    ProbeRegistrar{{"motion", "The motion of the animation player at or below a visible part or node", true,
                    [](Driver& d, const std::string& path) {
                        engine::Node* node = partNode(d, path);
                        // A part that carries a nested player answers with that player's motion,
                        // and only otherwise is the tree below searched. The test for null after
                        // the cast sends a part without a nested player on to the search.
                        if (auto* part = dynamic_cast<engine::AnimePartSprite*>(node); part && part->getNestedPlayer())
                            return part->getNestedPlayer()->getMotionName();
                        auto* player = findBelow<engine::AnimePlayer>(node);
                        if (!player) throw Failure("no animation player at \"" + path + "\"");
                        return player->getMotionName();
                    }}},
    ProbeRegistrar{{"text", "The text of a visible label, text part or edit box", true,
                    [](Driver& d, const std::string& path) {
                        engine::Node* node = partNode(d, path);
                        // The order decides whose text is read: an edit box gives its own content,
                        // a text part its caption, and any other node the label that the search
                        // finds below it. Searching first could answer with a label that merely
                        // lies inside the box.
                        if (auto* box = dynamic_cast<engine::EditBox*>(node)) return box->getText();
                        if (auto* part = dynamic_cast<engine::AnimePartSprite*>(node); part && part->getCaption())
                            return part->getCaption()->getString();
                        auto* label = findBelow<engine::Label>(node);
                        if (!label) throw Failure("no text at \"" + path + "\"");
                        return label->getString();
                    }}},
    ProbeRegistrar{{"scroll-x", "The content offset x of a visible scroll or table view", true,
                    [](Driver& d, const std::string& path) { return number(scrollOffset(d, path).x); }}},
    ProbeRegistrar{{"scroll-y", "The content offset y of a visible scroll or table view", true,
                    [](Driver& d, const std::string& path) { return number(scrollOffset(d, path).y); }}},
};

const WindowHookRegistrar engineWindows{
    [](Driver& d, std::vector<std::string>& lines) { describeWindows(d.scene(), lines); }};

}  // namespace

}  // namespace drive
