// The desktop host's settings: where the data folder is, which server to talk to and whom to trust, the
// starting player for the local server, the window, the analytics service's address and app key, and the help
// centre's web page.
// Addresses and keys live in "host-settings.json" in the data folder; the command line wins over it.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct HostSettings {
    std::string dataDir;
    std::string serverUrl;  // empty: the local server inside this process
    std::string caFile;     // the certificate to trust; the local server's own when it runs here
    std::string player = "new";
    int windowWidth = 750;
    int windowHeight = 1334;
    bool window = true;
    double runSeconds = 0;           // 0: until the window closes
    std::vector<std::string> shots;  // "SECONDS:FILE": a picture of the screen at that time
    bool tellFirstFrame = false;     // print "first frame" once the first frame is drawn, for the start-up bench
    bool verbose = false;            // the terminal shows every log line, not only the warnings
    std::string analyticsBaseUrl = "https://analytics.invalid/";
    std::string analyticsAppKey = "7e41bd03fa9c2e68d50b17c4a3f9e82d";
    // The help desk's web help centre, opened when the server switches the help over to the web.
    static constexpr const char* HELP_WEB_PAGE = "https://help.invalid/mipomipo/";
    std::string helpWebPage = HELP_WEB_PAGE;

    static std::string defaultDataDir();
    std::string settingsFilePath() const { return dataDir + "/host-settings.json"; }
    // Every log line of the last run, warnings and traces alike.
    std::string logFilePath() const { return dataDir + "/mipomipo.log"; }
    // Reads the addresses and keys kept in the data folder; false when the file is missing or unreadable.
    bool loadFile();
    bool saveFile() const;
    // At start: reads the file, or writes one with the built-in values when there is none. A file that cannot
    // be read is left as it is, for its owner to mend, and the built-in values are used meanwhile.
    void loadOrCreateFile();
};

// Parses the command line. An error or --help gives the exit code and the text to print instead.
struct ParsedArgs {
    HostSettings settings;
    std::optional<int> exitCode;
    std::string message;
};
ParsedArgs parseArgs(const std::vector<std::string>& args);
