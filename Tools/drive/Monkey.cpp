// The monkey: taps at random points of the whole screen with random pauses between, and fails on a recorded
// miss or when the screen stops answering. A screen answers when its windows or its drawn nodes change; a
// looping animation alone does not count, so a screen that ignores every tap for the stuck time, and then a tap
// on each of its buttons, fails.
#include "Tools/drive/Monkey.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "DesktopActivity.h"
#include "Engine/Core/Director.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Scene.h"
#include "Tools/drive/GameRun.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"
#include "UI/UiPart.h"

namespace drive {

namespace {

constexpr float DESIGN_WIDTH = 750, DESIGN_HEIGHT = 1334;

int countVisible(const engine::Node* node) {
    if (!node || !node->isVisible()) return 0;
    int count = 1;
    for (const engine::Node* child : node->getChildren()) count += countVisible(child);
    return count;
}

std::string screenState(Driver& driver) {
    std::string state;
    for (const std::string& name : openGameWindows(driver)) state += name + ";";
    return state + std::to_string(countVisible(driver.scene()));
}

// Random taps can miss a small dialog's buttons for a minute, so a screen counts as dead only when none of the
// buttons it draws answers a tap either. Tries them front first; true when one changed the screen.
bool aButtonAnswers(Driver& driver, std::string& lastState) {
    constexpr size_t MOST_BUTTONS = 16;
    std::vector<engine::Vec2> points;
    // The desktop's video panel draws plain buttons of its own above the game.
    for (const char* name : {DesktopActivity::CLOSE_BUTTON, DesktopActivity::WATCH_BUTTON})
        if (std::optional<FoundPart> found = findVisiblePart(driver.scene(), name)) points.push_back(found->centre);
    const std::vector<engine::Node*> nodes = drawnNodes(driver.scene());
    for (auto it = nodes.rbegin(); it != nodes.rend() && points.size() < MOST_BUTTONS; ++it) {
        const auto* button = dynamic_cast<const UiPart*>(*it);
        if (button && button->isEnabledButton() && button->isButtonAction() &&
            (button->tapCallback || button->isTapEvent()))
            points.push_back(tapPoint(button));
    }
    for (engine::Vec2 at : points) {
        driver.tapAt(at);
        driver.waitSeconds(1);
        driver.checkMisses(false);
        std::string state = screenState(driver);
        if (state != lastState) {
            lastState = state;
            return true;
        }
    }
    return false;
}

void report(Driver& driver, int tap, const std::string& message) {
    std::fprintf(stderr, "monkey: tap %d: %s\nopen windows:\n", tap, message.c_str());
    for (const std::string& line : driver.openWindows()) std::fprintf(stderr, "%s\n", line.c_str());
    try {
        std::fprintf(stderr, "picture: %s\n", driver.shot("failure").c_str());
    } catch (const Failure& error) {
        std::fprintf(stderr, "no picture: %s\n", error.what());
    }
}

}  // namespace

int runMonkey(const Options& options, const MonkeyOptions& monkey) {
    Driver driver(options);
    std::mt19937 taps(options.seed);
    std::uniform_real_distribution<float> across(0, DESIGN_WIDTH), up(0, DESIGN_HEIGHT), pause(0.1f, 1.5f);
    int tap = 0;
    try {
        launchGame(driver, monkey.veteran);
        driver.checkMisses(false);
        std::string lastState = screenState(driver);
        float unchanged = 0;
        for (tap = 1; tap <= monkey.taps; ++tap) {
            engine::Vec2 at{across(taps), up(taps)};
            float wait = pause(taps);
            driver.tapAt(at);
            driver.waitSeconds(wait);
            driver.checkMisses(false);
            std::string state = screenState(driver);
            if (state != lastState) {
                lastState = state;
                unchanged = 0;
            } else if ((unchanged += wait + 2 * options.frameSeconds) >= monkey.stuckSeconds) {
                if (aButtonAnswers(driver, lastState)) {
                    unchanged = 0;
                    continue;
                }
                report(driver, tap,
                       "the screen took no input for " + std::to_string(int(monkey.stuckSeconds)) + " game seconds");
                return 1;
            }
        }
        driver.checkMisses(true);
    } catch (const std::exception& error) {
        report(driver, tap, error.what());
        return 1;
    }
    std::printf("monkey: %d taps with seed %u as a %s passed, pictures in %s\n", monkey.taps, options.seed,
                monkey.veteran ? "veteran" : "new player", driver.shotsDir().c_str());
    return 0;
}

}  // namespace drive
