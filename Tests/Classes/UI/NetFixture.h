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
#include "Core/GameManager.h"
#include "Data/Info/GameData.h"
#include "Engine/Platform/FileUtils.h"
#include "Engine/Platform/HttpClient.h"
#include "LocalServer/LocalServer.h"
#include "Net/HttpInfo.h"
#include "Net/NetServices.h"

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

    // The shared client, and every client made from now on, trust the server's own certificate.
    void trustServerEverywhere() {
        savedCaFile_ = engine::HttpClient::getDefaultCaFile();
        engine::HttpClient::setDefaultCaFile(started_.certificate);
        engine::HttpClient::getInstance()->setSslVerification(started_.certificate);
    }
    void restoreTrust() {
        engine::HttpClient::setDefaultCaFile(savedCaFile_);
        engine::HttpClient::getInstance()->setSslVerification(savedCaFile_);
    }

    static inline std::filesystem::path dir_;
    static inline localserver::LocalServer* server_ = nullptr;
    static inline localserver::Started started_;

private:
    std::string savedCaFile_;
};

// A server screen with a request manager of its own on a client of its own, writing under the suite's "game"
// folder, on the normal map with no event.
class ClientScreen : public ServerScreen {
protected:
    void SetUp() override {
        ServerScreen::SetUp();
        previousWritable_ = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath((dir_ / "game").string() + "/");
        client_ = makeClient(3);
        HttpInfo::SERVER_URL = HttpInfo::serverUrl = started_.baseUrl;
        NetServices::reset();
        NetServices::get().getMyPlayerId = [] { return GameManager::getInstance()->getMyPlayerId(); };
        info_ = std::make_unique<HttpInfo>(client_.get());
    }
    void TearDown() override {
        info_.reset();
        client_.reset();
        NetServices::reset();
        game()->isTrialStage = false;
        HttpInfo::SERVER_URL = HttpInfo::serverUrl = "https://127.0.0.1:10443";
        engine::FileUtils::getInstance().setWritablePath(previousWritable_);
        ServerScreen::TearDown();
    }
    // Back on the normal map, with no event and no trial stage.
    static void onTheNormalMap() {
        game()->lastMapType = MapInfo::NORMAL;
        game()->lastEventId.clear();
        game()->isTrialStage = false;
    }
    static GameData* game() { return GameManager::getInstance()->getGameData(); }

    std::unique_ptr<engine::HttpClient> client_;
    std::unique_ptr<HttpInfo> info_;

private:
    std::string previousWritable_;
};

}  // namespace nettest
