#include "Engine/Platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <mutex>
#include <thread>

#include "Engine/Base/Log.h"
#include "Engine/Core/Director.h"

namespace engine {

namespace {
std::mutex openerMutex;
// A link may carry the player's key in its path or query, so a log line names only its scheme.
std::string schemeOf(const std::string& url) {
    const std::size_t colon = url.find(':');
    return colon == std::string::npos ? std::string("(no scheme)") : url.substr(0, colon);
}

std::vector<std::string>& opener() {
    static std::vector<std::string> command{"xdg-open"};
    return command;
}
}  // namespace

void Application::setUrlOpener(std::vector<std::string> command) {
    std::lock_guard lock(openerMutex);
    opener() = std::move(command);
}

std::vector<std::string> Application::getUrlOpener() {
    std::lock_guard lock(openerMutex);
    return opener();
}

bool Application::openURL(const std::string& url) {
    std::vector<std::string> command = getUrlOpener();
    if (command.empty() || url.empty()) return false;
    command.push_back(url);
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        warn("Application: cannot open a %s link with %s: %s", schemeOf(url).c_str(), argv[0], std::strerror(error));
        return false;
    }
    // The handler may take its time; reap it off the main thread so that it leaves no zombie.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

void Application::end() {
    Director::getInstance()->end();
}

}  // namespace engine
