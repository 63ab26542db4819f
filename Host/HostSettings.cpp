// Command-line options and the settings file of the desktop host.
#include "HostSettings.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "Core/JsonUtil.h"
#include "Engine/Base/Log.h"
#include "Engine/Platform/CurlTransfer.h"

// Tries XDG_DATA_HOME, then HOME, then the temporary folder. A variable that is set but empty
// counts as unset; otherwise the path would start at the root.
std::string HostSettings::defaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/mipomipo";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/mipomipo";
    return (std::filesystem::temp_directory_path() / "mipomipo").string();
}

bool HostSettings::loadFile() {
    rapidjson::Document doc;
    if (!JsonUtil::ParseFileBounded(settingsFilePath(), &doc) || !doc.IsObject()) return false;
    // A key that is absent or not a string leaves the field as it was, so a file with only
    // helpWebPage keeps the built-in analytics values.
    const auto readText = [&doc](const char* key, std::string& into) {
        auto it = doc.FindMember(key);
        if (it != doc.MemberEnd() && it->value.IsString()) into = it->value.GetString();
    };
    readText("analyticsBaseUrl", analyticsBaseUrl);
    readText("analyticsAppKey", analyticsAppKey);
    readText("helpWebPage", helpWebPage);
    return true;
}

void HostSettings::loadOrCreateFile() {
    if (loadFile()) return;
    std::error_code error;
    // Only a file known to be missing is created. If the check itself fails, for instance for lack
    // of permission, the file may exist, so it is not written over.
    if (!std::filesystem::exists(settingsFilePath(), error) && !error) {
        saveFile();
        return;
    }
    engine::log("HostSettings: %s cannot be read and is left as it is; the built-in settings are used",
                settingsFilePath().c_str());
}

bool HostSettings::saveFile() const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("analyticsBaseUrl");
    writer.String(analyticsBaseUrl.c_str());
    writer.Key("analyticsAppKey");
    writer.String(analyticsAppKey.c_str());
    writer.Key("helpWebPage");
    writer.String(helpWebPage.c_str());
    writer.EndObject();
    std::error_code error;
    // An output stream does not create folders, so the data folder must exist first. The error is
    // not looked at here: if the folder is still missing, opening the file fails and the result is
    // false.
    std::filesystem::create_directories(dataDir, error);
    std::ofstream out(settingsFilePath());
    out << buffer.GetString() << "\n";
    return static_cast<bool>(out);
}

ParsedArgs parseArgs(const std::vector<std::string>& args) {
    ParsedArgs parsed;
    HostSettings& s = parsed.settings;
    // Set before the options are registered, since capture_default_str takes the value at that
    // moment for the help text. The options write straight into this struct by reference.
    s.dataDir = HostSettings::defaultDataDir();
    CLI::App app{"Mipomipo: the hex-board puzzle game, with its game server inside unless --server is given.",
                 "mipomipo"};
    app.add_option("--data-dir", s.dataDir, "Folder for saves, settings and the local server's state")
        ->capture_default_str();
    app.add_option("--server", s.serverUrl,
                   "Game server base URL, https only (default: the local server in this process)")
        ->check(CLI::Validator(
            [](const std::string& url) {
                return engine::isHttpsUrl(url) ? std::string()
                                               : "the game is spoken to over TLS only: " + url + " is no https URL";
            },
            "HTTPS URL"));
    app.add_option("--ca-file", s.caFile,
                   "Certificate file the client trusts (default: the local server's; with --server, the system's)");
    app.add_option("--player", s.player, "Starting player on a new local server")
        ->check(CLI::IsMember({"new", "veteran"}))
        ->capture_default_str();
    // An option and not a flag, so it takes a value: "--window false" runs without a window.
    app.add_option("--window", s.window, "Open a window (false: headless frames)")->capture_default_str();
    // Both ends are allowed: 100 and 8192 pass, 99 is an error.
    app.add_option("--width", s.windowWidth, "Window width in pixels")
        ->check(CLI::Range(100, 8192))
        ->capture_default_str();
    app.add_option("--height", s.windowHeight, "Window height in pixels")
        ->check(CLI::Range(100, 8192))
        ->capture_default_str();
    app.add_option("--seconds", s.runSeconds, "Quit after this many seconds (0: run until closed)");
    app.add_option("--shot", s.shots, "Save a picture of the screen: SECONDS:FILE (repeatable)");
    app.add_flag("--tell-first-frame", s.tellFirstFrame,
                 "Print \"first frame\" on stdout once the first frame is drawn, and once a frame on the screen "
                 "shows the title taking taps, how long after its last answer arrived");
    app.add_flag("--verbose", s.verbose,
                 "Show every log line on the terminal, not only warnings and errors (all go to mipomipo.log in the "
                 "data folder)");
    // The vector form of CLI11's parse takes its arguments from the back, so they are handed over
    // reversed: "--width 800" goes in as "800", "--width".
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        parsed.exitCode = 0;
        parsed.message = app.help();
    } catch (const CLI::ParseError& e) {
        // A parse error that carries code 0 becomes 2, so the process does not report success.
        // After a good parse exitCode stays empty, which tells the caller to go on.
        parsed.exitCode = e.get_exit_code() == 0 ? 2 : e.get_exit_code();
        parsed.message = std::string(e.what()) + "\n\n" + app.help();
    }
    return parsed;
}
