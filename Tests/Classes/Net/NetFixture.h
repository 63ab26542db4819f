// A game screen with the local server running for the whole suite, its client trusting the server's own
// certificate, and a way to step frames until an answer has come back.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "Classes/UI/UiFixture.h"
#include "Engine/Platform/HttpClient.h"
#include "LocalServer/LocalServer.h"

namespace nettest {

class ServerScreen : public uitest::UiScreen {
protected:
    // The server's state lives under `dataDir` of the suite's folder.
    static void startServer(const std::string& name, const std::string& dataDir = "") {
        dir_ = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        server_ = new localserver::LocalServer();
        localserver::Options options;
        options.dataDir = dataDir.empty() ? dir_.string() : (dir_ / dataDir).string();
        started_ = server_->start(options);
    }
    static void stopServer() {
        server_->stop();
        delete server_;
        server_ = nullptr;
        std::filesystem::remove_all(dir_);
    }
    std::unique_ptr<engine::HttpClient> makeClient(int readTimeout) const {
        auto client = std::make_unique<engine::HttpClient>();
        client->setSslVerification(started_.certificate);
        client->setTimeoutForRead(readTimeout);
        return client;
    }

    // Steps frames until `done` holds, for at most `seconds` of real time.
    bool until(const std::function<bool()>& done, double seconds = 10) {
        auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    static inline std::filesystem::path dir_;
    static inline localserver::LocalServer* server_ = nullptr;
    static inline localserver::Started started_;
};

}  // namespace nettest
