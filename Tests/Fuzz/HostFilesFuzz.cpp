// The desktop host's own files in the data folder. The first line of an input names the file, "settings" for
// the host's settings or "account" for the publisher's local account, and the rest is its content. Any bytes
// are read or refused as a whole, never a crash.
#include <string>

#include "DesktopPublisherLogin.h"
#include "FuzzSupport.h"
#include "HostSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp(false);
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t newline = input.find('\n');
    if (newline == std::string::npos) return 0;
    const std::string kind = input.substr(0, newline), body = input.substr(newline + 1);
    const std::string dir = fuzz::writableDir().substr(0, fuzz::writableDir().size() - 1);
    if (kind == "settings") {
        HostSettings settings;
        settings.dataDir = dir;
        fuzz::writeFile(settings.settingsFilePath().substr(dir.size() + 1), body);
        settings.loadFile();
    } else if (kind == "account") {
        fuzz::writeFile(DesktopPublisherLogin::ACCOUNT_FILE, body);
        DesktopPublisherLogin(dir, "fuzz").account();
    }
    return 0;
}
