// What the app asks of the desktop: opening a link with the user's own handler, and ending itself.
// Life-cycle hooks (background, foreground) are the director's.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Application {
public:
    // Hands the URL to the desktop's handler as one argument, with no shell between; true when it started.
    static bool openURL(const std::string& url);
    // The program and leading arguments that the URL is appended to; "xdg-open" by default.
    static void setUrlOpener(std::vector<std::string> command);
    static std::vector<std::string> getUrlOpener();
    // Ends the app: the director finishes the frame and leaves its loop.
    static void end();
};

}  // namespace engine
