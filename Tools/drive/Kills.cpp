// The kill runner. The parent never starts the engine: it forks a child for each start, reads the child's report
// lines from a pipe, and kills it. A child signs in, reports its account and any figure that differs from the
// server's, then plays stages and reports each clear the server has stored, until it is killed. Half of the
// kills fall at any moment from the fork, start-up and sign-in included; the other half only once the start has
// been checked, so that every kill is followed by a checked start. Now and then a child comes to rest after a play
// and is killed there: the next start must find every figure the server reported at rest.
#include "Tools/drive/Kills.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include "Core/GameManager.h"
#include "Engine/Base/Clock.h"
#include "Engine/Core/Scene.h"
#include "Map/MapWnd.h"
#include "Tools/drive/GameRun.h"
#include "Tools/drive/Holdings.h"
#include "Tools/drive/PartFinder.h"
#include "Tools/drive/Registry.h"
#include "Tools/drive/StageRun.h"

namespace drive {

namespace {

// Each start comes this much later on the game's clock than the last one, as a phone's clock would run on.
constexpr int64_t START_EVERY_MS = 3LL * 3600 * 1000;
// The game time a start may take to sign in and settle, and the real time it gives each answer of the server.
constexpr double START_SECONDS = 60;

void say(int fd, const std::string& line) {
    const std::string text = line + "\n";
    for (size_t done = 0; done < text.size();) {
        const ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put <= 0) return;
        done += size_t(put);
    }
}

// " ID:COUNT" for each pair: stages with their stars, items with their stock.
std::string pairsText(const std::map<int, int>& pairs) {
    std::string text;
    for (auto [id, count] : pairs) text += " " + std::to_string(id) + ":" + std::to_string(count);
    return text;
}

// The lines that tell what the server holds: "PREFIXwallet COINS RUBIES", "PREFIXheld S:STAR..." and
// "PREFIXitems ID:COUNT...".
void sayHoldings(int fd, const std::string& prefix, const Holdings& held) {
    say(fd, prefix + "wallet " + std::to_string(held.coin) + " " + std::to_string(held.ruby));
    say(fd, prefix + "held" + pairsText(held.stars));
    say(fd, prefix + "items" + pairsText(held.items));
}

std::string probe(Driver& driver, const char* name, const std::string& arg) {
    const Probe* found = Registry::get().findProbe(name);
    if (!found) throw Failure(std::string("no probe ") + name);
    return found->read(driver, arg);
}

// Starts as a player does: the title's tap, and the pack download's confirmation whenever it asks (on the first
// start, and again after a start killed in the middle of the download), until the player data has loaded and the
// map has opened.
void signInByTaps(Driver& driver) {
    GameManager* manager = GameManager::getInstance();
    const auto started = [&] {
        return manager->hasToken() && manager->getMyPlayerData() && !manager->getMyPlayerId().empty() &&
               findNodeOf<MapWnd>(driver.scene()) != nullptr;
    };
    for (double waited = 0; !started(); waited += 0.5) {
        if (waited > START_SECONDS) throw Failure("the start did not sign in");
        if (probe(driver, "window", "DownloadConfirmDialog") != "0") {
            driver.tapAt(driver.partCentre("button_common:ok_1"));
        } else if (probe(driver, "window", "TitleWnd") != "0" && probe(driver, "visible", "tapstart") == "1") {
            driver.tapAt({375, 600});
        }
        driver.waitSeconds(0.5f);
    }
}

// One start of the game in the child: "account ID", a "differs WHAT" line for each figure that disagrees with
// the server, the lines of what the server holds (sayHoldings), then "checked". Unless `checkOnly`, it then plays
// stages, saying "clock MS" after each and "cleared S:STAR..." each time the clears the server holds change,
// until it is killed; after one play in four it sends nothing more, says what the server holds with the prefix
// "rest-" and then "rest", and waits for its kill.
int childStart(const Options& options, int fd, bool checkOnly) {
    Driver driver(options);
    try {
        launchGame(driver, true);
        signInByTaps(driver);
        if (!settleRequests(driver, START_SECONDS)) throw Failure("the start's requests got no answer");
        const Holdings client = clientHoldings();
        const Holdings server = serverHoldings(client.playerId);
        say(fd, "account " + client.playerId);
        for (const std::string& line : holdingsDifferences(client, server)) say(fd, "differs " + line);
        sayHoldings(fd, "", server);
        say(fd, "checked");
        if (checkOnly) return 0;
        std::mt19937 picks(options.seed);
        std::map<int, int> stored = server.stars;
        for (int stageId = 1 + int(picks() % 30);; stageId = nextAutoplayStage(stageId)) {
            autoplayStage(driver, stageId, picks, true);
            say(fd, "clock " + std::to_string(engine::Clock::nowMs()));
            const Holdings now = serverHoldings(client.playerId);
            if (now.stars != stored) say(fd, "cleared" + pairsText(stored = now.stars));
            if (picks() % 4 != 0) continue;
            if (!settleRequests(driver, START_SECONDS)) throw Failure("the requests after a play got no answer");
            sayHoldings(fd, "rest-", serverHoldings(client.playerId));
            say(fd, "rest");
            for (;;) pause();
        }
    } catch (const std::exception& error) {
        say(fd, std::string("failed ") + error.what());
        return 1;
    }
}

std::map<int, int> readPairs(std::istringstream& in) {
    std::map<int, int> stars;
    std::string pair;
    while (in >> pair) {
        const size_t colon = pair.find(':');
        if (colon != std::string::npos) stars[std::stoi(pair.substr(0, colon))] = std::stoi(pair.substr(colon + 1));
    }
    return stars;
}

struct Round {
    std::string account;
    std::vector<std::string> faults;
    Holdings held;  // the server's, at the start's check
    std::map<int, int> cleared;
    Holdings rest;        // the server's, when the child came to rest before its kill
    int64_t clockMs = 0;  // the game's clock after the last play, which waits for clovers to come back
    bool checked = false;
    bool rested = false;
    bool exited = false;
    int status = 0;
};

void readLine(const std::string& line, Round& round) {
    std::istringstream in(line);
    std::string word;
    in >> word;
    if (word == "account") {
        in >> round.account;
    } else if (word == "differs" || word == "failed") {
        round.faults.push_back(line);
    } else if (word == "clock") {
        in >> round.clockMs;
    } else if (word == "wallet" || word == "rest-wallet") {
        Holdings& held = word == "wallet" ? round.held : round.rest;
        in >> held.coin >> held.ruby;
    } else if (word == "held" || word == "rest-held") {
        (word == "held" ? round.held : round.rest).stars = readPairs(in);
    } else if (word == "items" || word == "rest-items") {
        (word == "items" ? round.held : round.rest).items = readPairs(in);
    } else if (word == "checked") {
        round.checked = true;
    } else if (word == "rest") {
        round.rested = true;
    } else if (word == "cleared") {
        round.cleared = readPairs(in);
    }
}

// Runs one child to its end or to its kill. With `killAfter`, the child is killed that many real seconds after
// the fork, or after its check when `afterCheck`, or at once when it comes to rest; without it, the child runs
// its check and ends by itself.
Round runChild(const Options& options, bool checkOnly, double killAfter, bool afterCheck) {
    int fds[2];
    if (pipe(fds) != 0) throw Failure("no pipe for the child");
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) throw Failure("cannot fork");
    if (pid == 0) {
        close(fds[0]);
        // The game's own log would drown the runner's report.
        if (std::FILE* quiet = std::freopen("/dev/null", "w", stdout)) (void)quiet;
        const int code = childStart(options, fds[1], checkOnly);
        close(fds[1]);
        std::fflush(nullptr);
        _exit(code);
    }
    close(fds[1]);
    Round round;
    std::string pending;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(killAfter);
    bool open = true;
    while (open) {
        if (!checkOnly && !(afterCheck && !round.checked) && std::chrono::steady_clock::now() >= deadline) break;
        pollfd wait{fds[0], POLLIN, 0};
        if (poll(&wait, 1, 20) <= 0) continue;
        char buffer[4096];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            open = false;
            break;
        }
        pending.append(buffer, size_t(got));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const bool wasChecked = round.checked;
            readLine(pending.substr(0, end), round);
            if (afterCheck && round.checked && !wasChecked)
                deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(killAfter);
        }
        if (round.rested) break;
    }
    close(fds[0]);
    if (open) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that ended by itself before its kill crashed or failed, unless it only had to check.
    round.exited = !open;
    round.status = status;
    return round;
}

std::string statusText(int status) {
    if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

int runKills(const Options& options, int kills) {
    const std::string dataDir =
        options.dataDir.empty()
            ? (std::filesystem::temp_directory_path() / ("mipomipo-kills-" + std::to_string(getpid()))).string()
            : options.dataDir;
    std::filesystem::create_directories(dataDir);
    std::mt19937 moments(options.seed);
    std::string account;
    std::map<int, int> confirmed;
    std::optional<Holdings> atRest;  // what the server held when the last start came to rest before its kill
    int64_t startMs = options.startMs;
    const auto began = std::chrono::steady_clock::now();
    int result = 0;
    for (int start = 0; start <= kills && result == 0; ++start) {
        Options child = options;
        child.dataDir = dataDir;
        if (child.shotsDir.empty()) child.shotsDir = dataDir + "/shots";
        child.seed = options.seed + unsigned(start);
        child.startMs = startMs;
        const bool last = start == kills;
        const bool afterCheck = start == 0 || moments() % 2 == 0;
        // A kill after the check may wait long enough for a few plays, so that what they buy and earn is at stake.
        const double killAfter =
            std::uniform_real_distribution<double>(afterCheck ? 0.2 : 0.5, afterCheck ? 30 : 6)(moments);
        const Round round = runChild(child, last, killAfter, afterCheck);
        // A start that waited for clovers has moved the clock on; the next one must not go back before that.
        startMs = std::max(startMs, round.clockMs) + START_EVERY_MS;
        std::vector<std::string> faults = round.faults;
        if (round.checked) {
            if (account.empty()) account = round.account;
            if (round.account != account)
                faults.push_back("the start signed in to account " + round.account + ", not " + account);
            for (auto [stageId, star] : confirmed) {
                auto held = round.held.stars.find(stageId);
                if (held == round.held.stars.end() || held->second < star)
                    faults.push_back("stage " + std::to_string(stageId) + " lost the star " + std::to_string(star) +
                                     " that the server had confirmed");
            }
            // Nothing went to the server between the rest and the kill: every figure must be as it was then (the
            // clovers come back with the clock, which has moved on).
            if (atRest) {
                Holdings expected = *atRest;
                expected.playerId = round.held.playerId;
                expected.clover = round.held.clover;
                for (const std::string& line : holdingsDifferences(round.held, expected, {"the server now", "at rest"}))
                    faults.push_back("after a kill at rest, " + line);
            }
            for (auto [stageId, star] : round.cleared) confirmed[stageId] = std::max(confirmed[stageId], star);
            for (auto [stageId, star] : round.held.stars) confirmed[stageId] = std::max(confirmed[stageId], star);
        } else if (afterCheck || last) {
            faults.push_back("the start was not checked");
        }
        // A start killed before its check may have sent anything: only the next start is held to the rest.
        if (round.rested) {
            atRest = round.rest;
        } else {
            atRest.reset();
        }
        if (round.exited && !(last && round.status == 0))
            faults.push_back("the child ended by itself: " + statusText(round.status));
        std::printf("kills: start %d: %s%s, account %s, %zu stages cleared, %d coins, %d rubies\n", start,
                    last ? "checked, not killed"
                         : (round.rested ? "killed at rest" : (afterCheck ? "killed after its check" : "killed")),
                    round.checked ? "" : " before its check", round.account.empty() ? "-" : round.account.c_str(),
                    confirmed.size(), round.checked ? round.held.coin : -1, round.checked ? round.held.ruby : -1);
        for (const std::string& fault : faults) std::fprintf(stderr, "kills: start %d: %s\n", start, fault.c_str());
        if (!faults.empty()) result = 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    if (options.dataDir.empty()) std::filesystem::remove_all(dataDir);
    std::printf("kills: %d kills with seed %u %s in %.0f s\n", kills, options.seed, result == 0 ? "passed" : "FAILED",
                seconds);
    return result;
}

}  // namespace drive
