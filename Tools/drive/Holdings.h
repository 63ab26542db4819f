// The player's coins, rubies, clovers, stage stars and items as the client shows them, against what the local server
// holds: after any run of play the two must agree, however many answers went missing on the way.
#pragma once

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
// Runs the game until nothing is on its way to or from the server (real seconds); false when time ran out.
bool settleRequests(Driver& driver, double seconds);

}  // namespace drive
