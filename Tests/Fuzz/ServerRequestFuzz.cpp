// Requests to the local server: the first line of an input is a path, the rest the body posted to it, in which
// "@PLAYER@" and "@TOKEN@" stand for a player made when the target starts. The server runs in this process on
// loopback with a data folder of its own; whatever it is sent, it answers with a result code and never crashes.
#include <httplib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "LocalServer.h"

namespace {

constexpr size_t LONGEST_PATH = 80;

struct Target {
    localserver::LocalServer server;
    localserver::Started started;
    std::unique_ptr<httplib::SSLClient> client;
    std::string player, token;

    httplib::Result post(const std::string& path, const std::string& body) {
        return client->Post(path, body, "application/json; charset=utf-8");
    }
};

// Takes a member's text out of an answer without a parser of its own, which the inputs must not share.
std::string member(const std::string& answer, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const size_t at = answer.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size();
    return answer.substr(from, answer.find('"', from) - from);
}

Target& target() {
    static Target* made = [] {
        auto* t = new Target;
        localserver::Options options;
        options.dataDir = fuzz::writableDir() + "server";
        t->started = t->server.start(options);
        t->client = std::make_unique<httplib::SSLClient>("127.0.0.1", t->started.port);
        t->client->set_ca_cert_path(t->started.certificate);
        t->client->enable_server_certificate_verification(true);
        t->client->set_keep_alive(true);
        t->client->set_tcp_nodelay(true);
        auto login = t->post("/login/login",
                             "{\"clientVersion\":\"1.0.3\",\"masterVersion\":\"\",\"osType\":2,\"userKey\":\"\","
                             "\"eventCode\":\"\",\"friendCode\":\"\",\"commSeq\":1,\"clientDate\":0,"
                             "\"playerId\":\"\",\"token\":\"\",\"dailyMissionIsValid\":0}");
        if (!login || login->status != 200) {
            std::fprintf(stderr, "fuzz: the server did not log a player in\n");
            std::abort();
        }
        t->player = member(login->body, "playerId");
        t->token = member(login->body, "token");
        return t;
    }();
    return *made;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp(false);
    Target& t = target();
    std::string input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    if (newline == std::string::npos || newline > LONGEST_PATH || input[0] != '/') return 0;
    const std::string path = input.substr(0, newline);
    std::string body = input.substr(newline + 1);
    replaceAll(body, "@PLAYER@", t.player);
    replaceAll(body, "@TOKEN@", t.token);
    auto answer = t.post(path, body);
    // A closed connection is opened again by the next post; a server that no longer listens is a failure.
    if (!answer && !t.server.running()) std::abort();
    if (answer && answer->status == 200 && answer->body.find("\"systemResultCode\":") == std::string::npos) {
        std::fprintf(stderr, "fuzz: an answer without a result code\n");
        std::abort();
    }
    return 0;
}
