// The player's coins, rubies, clovers, stage stars and items as the client shows them, against what the local server
// holds: after any run of play the two must agree, however many answers went missing on the way.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace drive {

class Driver;

struct Holdings {
    std::string playerId;
    int coin = 0, ruby = 0, clover = 0;
    std::map<int, int> stars;  // the stages cleared (star above 0), by stage id
    std::map<int, int> items;  // the items in stock (above 0), by commodity id
};

// What the client holds; throws Failure while it holds no player.
Holdings clientHoldings();
// What the server holds of the client's player; throws Failure when the server has no such player.
Holdings serverHoldings(const std::string& playerId);
// The names of the two sides that holdingsDifferences compares, as its lines call them.
struct Sides {
    std::string first = "the client", second = "the server";
};
// One line for each figure that differs, with both values; empty when the two agree.
std::vector<std::string> holdingsDifferences(const Holdings& first, const Holdings& second, const Sides& sides = {});
// Steps the game until `done` holds or `seconds` of the game's time have gone by. While a request to the server is
// on its way no frame is stepped and only the answers are taken in, each such wait at most `seconds` of real time:
// a run takes the same frames however long the server takes to answer or a frame to draw. `beforeFrame` runs
// before each frame stepped. False when the game's time or a wait for the server ran out first.
bool stepUntilAnswered(Driver& driver, double seconds, const std::function<bool()>& done,
                       const std::function<void()>& beforeFrame = nullptr);
// Runs the game until nothing is on its way to or from the server, in at most `seconds` of the game's time (each
// wait for an answer at most as long in real time); false when time ran out.
bool settleRequests(Driver& driver, double seconds);

}  // namespace drive
