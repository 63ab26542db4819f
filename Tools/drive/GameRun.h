// The real game inside the driver: started on the run's data folder against a local server of its own.
#pragma once

#include <string>
#include <vector>

namespace localserver {
class LocalServer;
}

namespace drive {

class Driver;

// Starts the local server and the app, unless they run already.
void launchGame(Driver& driver, bool veteran);
// The local server of the launched game; throws Failure before launch.
localserver::LocalServer& gameServer();
// The class names of the game's open scenes, layers and windows, back to front.
std::vector<std::string> openGameWindows(Driver& driver);

}  // namespace drive
