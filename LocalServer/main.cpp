// mipomipo-server: the local game server on its own, for several clients or a client started elsewhere.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <thread>

#include "LocalServer.h"
#include "Tools/EndWithReason.h"

namespace {
// The one value the handler shares with run. A handler may do little more than write a volatile
// sig_atomic_t, so the shutdown itself is left to the loop in run, which looks at this flag every
// 100 ms.
volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) {
    stopRequested = 1;
}

int run(int argc, char** argv) {
    CLI::App app{"Mipomipo local game server: HTTPS on loopback, state kept in the data folder."};
    localserver::Options options;
    std::string player = "new";
    app.add_option("--data-dir", options.dataDir, "Folder for the state, the certificate and the maintenance notice")
        ->required();
    app.add_option("--port", options.port, "Port to listen on; 0 picks a free one")->default_val(0);
    app.add_option("--host", options.host, "Address to listen on")->default_val("127.0.0.1");
    app.add_option("--public-url", options.publicUrl,
                   "Address clients reach the server by, named in its answers (default: https://HOST:PORT)");
    app.add_option("--resource-dir", options.resourceDir, "Folder of resource packs (default: DATA_DIR/resource)");
    app.add_option("--player", player, "How new players start: new, or veteran with everything unlocked")
        ->check(CLI::IsMember({"new", "veteran"}))
        ->default_val("new");
    // On --help or a bad option this macro returns from run with CLI11's exit code, so no server
    // is started.
    CLI11_PARSE(app, argc, argv);
    options.veteranPlayer = player == "veteran";

    localserver::LocalServer server;
    localserver::Started started = server.start(options);
    std::printf("serving %s\ncertificate %s\n", started.baseUrl.c_str(), started.certificate.c_str());
    // Stdout into a pipe is usually block-buffered; without the flush, a program reading the two
    // lines could wait until the server ends.
    std::fflush(stdout);
    // Until these handlers are set, either signal has its default action and ends the process
    // without reaching server.stop().
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A server that cannot start, or fails while it serves, ends with the reason.
    return endWithReason("mipomipo-server", [&] { return run(argc, argv); });
}
