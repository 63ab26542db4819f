// The running server's state, shared by the HTTPS front (LocalServer.cpp) and the hooks that tests and scripts
// call to set a scene up (ScriptHooks.cpp): the store, the clock, the queued faults, and the life of one request
// with its common checks, its answer envelope and its resends.
#pragma once

#include <httplib.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <sys/socket.h>

#include "Connections.h"
#include "LocalServer.h"
#include "Players.h"
#include "Protocol.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace fs = std::filesystem;

// This is wall-clock time since the Unix epoch, so it can step backwards or forwards when the
// machine's clock is set.
inline int64_t systemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

inline std::string write(const Json& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// The format may use one or two %s. printf ignores an argument the format does not ask for, so a
// message with a single name can leave b at its default.
inline void serverLog(const char* format, const std::string& a, const std::string& b = "") {
    std::fprintf(stderr, format, a.c_str(), b.c_str());
    std::fputc('\n', stderr);
}

inline constexpr const char* JSON_TYPE = "application/json; charset=utf-8";

// The HTTPS server with a listening queue long enough for many clients connecting at once; the library's own queue
// of five has the sixth wait for a second.
class HttpsFront : public httplib::SSLServer {
public:
    using SSLServer::SSLServer;
    static constexpr int LISTEN_QUEUE = 512;
    // Call this once the server has bound its socket, as svr_sock_ names no socket before that. On
    // Linux a further listen on a listening socket only changes the length of its queue, and the
    // kernel cuts the length to its own limit.
    void lengthenListenQueue() { ::listen(svr_sock_, LISTEN_QUEUE); }
};

// stateMutex is the outer lock: answer holds it while now() takes clockMutex and while the
// accepted map is updated under acceptedMutex. Code that holds one of the smaller mutexes must not
// go on to take stateMutex, or two threads could wait for each other for ever.
struct LocalServer::Impl {
    Options options;
    Started started;
    std::string origin;                      // the address answers name, from the settings and never from a request
    std::unique_ptr<ConnectionGuard> guard;  // outlives http, whose connections it times
    std::unique_ptr<HttpsFront> http;
    std::thread thread;
    std::unique_ptr<Store> db;
    std::unique_ptr<World> world;
    std::map<std::string, Route> routes;
    std::string maintenanceFile;

    std::mutex stateMutex;  // one request at a time touches the state

    mutable std::mutex clockMutex;
    std::optional<int64_t> fixedClock;
    std::function<int64_t()> clockSource;

    std::mutex faultMutex;
    std::deque<Fault> faults;
    int randomOneIn = 0;  // failAtRandom's odds and draws, under faultMutex
    std::mt19937 randomFaults;
    int randomFaultCount = 0;
    std::atomic<bool> news{false};
    std::atomic<bool> packs{false};
    std::atomic<bool> trial{false};
    std::atomic<int> adStageRate{0};
    std::atomic<int64_t> maintenancePlan{0};
    std::atomic<int> giftRefusal{0};
    std::atomic<int64_t> giftRefusalUntil{0};
    AccountBudget newAccounts;  // under stateMutex

    // The body of the last request each path accepted, for tests that check what the game sent.
    mutable std::mutex acceptedMutex;
    std::map<std::string, std::string> accepted;

    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;

    int64_t now() const {
        // A fixed time wins over a clock source, and the system clock serves when neither is set.
        // The source is called with clockMutex held, so it must not call now() itself: the mutex
        // is not recursive.
        std::lock_guard lock(clockMutex);
        if (fixedClock) return *fixedClock;
        if (clockSource) return clockSource();
        return systemMs();
    }

    // A resource pack takes only the faults that name it or the resource folder; a game path never takes those.
    std::optional<Fault> takeFault(const std::string& path) {
        const bool resource = path.rfind(RESOURCE_PATH, 0) == 0;
        std::lock_guard lock(faultMutex);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            // Garble counts as a resource fault even with no path given, since only serveResource
            // acts on it. Any other fault must name a path below RESOURCE_PATH to count as one, so
            // a pathless Http500 waits for a game request and is not used up by a pack.
            const bool forResources = it->kind == Fault::Kind::Garble || it->path.rfind(RESOURCE_PATH, 0) == 0;
            if (resource != forResources) continue;
            // Faults are tried in the order they stand in the queue. An empty path matches any
            // request of the right sort, and RESOURCE_PATH alone matches every pack; otherwise the
            // paths must be equal.
            if (!it->path.empty() && it->path != path && it->path != RESOURCE_PATH) continue;
            // The fault is copied first because erase destroys the queued one. A count of 3 serves
            // three requests; a count of 0 or less still serves one before it is removed.
            Fault fault = *it;
            if (--it->count <= 0) faults.erase(it);
            return fault;
        }
        // The random draw happens only when no queued fault matched, and only for game paths. With
        // randomOneIn at 4, about one request in four fails, and a second draw chooses between an
        // error status and a cut connection. The test for more than 0 switches the feature off and
        // also keeps the remainder from dividing by zero.
        if (!resource && randomOneIn > 0 && randomFaults() % unsigned(randomOneIn) == 0) {
            ++randomFaultCount;
            return randomFaults() % 2 == 0 ? Fault::http500() : Fault::cut();
        }
        return std::nullopt;
    }

    // A fault aimed at this very path; faults for any path leave the maintenance file alone.
    std::optional<Fault> takeNamedFault(const std::string& path) {
        std::lock_guard lock(faultMutex);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (it->path != path) continue;
            Fault fault = *it;
            if (--it->count <= 0) faults.erase(it);
            return fault;
        }
        return std::nullopt;
    }

    // Waits up to ms unless the server is stopping, so a hung answer never outlives stop().
    void pause(int ms) {
        // The predicate makes the wait return at once if the server is already stopping, and keeps
        // it waiting through a wake-up without cause. The callers pause without holding
        // stateMutex, so a hung answer does not hold up the other requests.
        std::unique_lock lock(stopMutex);
        stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    std::string envelope(ResultCode code, rapidjson::Document& answer, int commResult,
                         const std::string& statusOverride = "") {
        // A default-constructed document is null, as the one serve passes for a SystemStatus
        // fault, and members can only be added to an object.
        if (!answer.IsObject()) answer.SetObject();
        auto& a = answer.GetAllocator();
        Json status(rapidjson::kObjectType);
        status.AddMember("serverStatus", 0, a);
        status.AddMember("clientUpdate", 0, a);
        status.AddMember("masterDataUpdate", 0, a);
        status.AddMember("serverDate", now(), a);
        if (!statusOverride.empty()) {
            rapidjson::Document extra;
            extra.Parse(statusOverride.c_str());
            if (extra.IsObject()) {
                // Each member of the override replaces the one of that name or is added as new:
                // {"serverStatus":1} changes that value and leaves the other three. Names and
                // values are copied with the answer's allocator because `extra` is gone before the
                // answer is written. An override that is not a JSON object changes nothing.
                for (auto& m : extra.GetObject()) {
                    status.RemoveMember(m.name.GetString());
                    status.AddMember(Json(m.name, a), Json(m.value, a), a);
                }
            }
        }
        // RapidJSON's AddMember does not look for an existing name, so without these removals a
        // handler that had set one of the three would leave it in the answer twice.
        answer.RemoveMember("commResult");
        answer.RemoveMember("systemStatus");
        answer.RemoveMember("systemResultCode");
        answer.AddMember("commResult", commResult, a);
        answer.AddMember("systemStatus", status, a);
        answer.AddMember("systemResultCode", static_cast<int>(code), a);
        return write(answer);
    }

    // A refusal starts from an empty document, so nothing a handler had already put in its answer
    // reaches the client. answer passes commResult 1 for a request it cannot read and leaves it at
    // 0 for the other refusals.
    std::string refuse(ResultCode code, int commResult = 0) {
        rapidjson::Document answer;
        answer.SetObject();
        return envelope(code, answer, commResult);
    }

    // The whole life of one game request. Returns the answer text.
    std::string answer(const Route& route, const std::string& body) {
        // The depth is checked on the raw text because RapidJSON's usual parser calls itself for
        // each level of nesting, so a very deep body could exhaust the stack before there was a
        // document to check.
        if (nestedDeeperThan(body, MAX_REQUEST_DEPTH)) return refuse(ResultCode::InvalidRequest, 1);
        rapidjson::Document request;
        request.Parse(body.c_str(), body.size());
        if (request.HasParseError() || !request.IsObject()) return refuse(ResultCode::InvalidRequest, 1);
        auto member = [&](const char* name) -> const Json* {
            auto it = request.FindMember(name);
            return it == request.MemberEnd() ? nullptr : &it->value;
        };
        // Resends are recognised by this number, so a request without it is refused. It must be
        // written as an integer: 1.0 is parsed as a double and does not pass IsInt64.
        const Json* seq = member("commSeq");
        if (seq == nullptr || !seq->IsInt64()) return refuse(ResultCode::InvalidRequest, 1);

        // The parsing above needs no shared state and runs outside the lock. From here to the
        // return, requests go one at a time, which also keeps the single transaction below from
        // mixing with another request's.
        std::lock_guard lock(stateMutex);
        std::string playerId;
        if (route.flags & NeedsToken) {
            const Json* id = member("playerId");
            const Json* token = member("token");
            if (id == nullptr || token == nullptr || !id->IsString() || !token->IsString()) {
                return refuse(ResultCode::LoginAgain);
            }
            playerId = id->GetString();
            // The table holds the token's digest, so the sent token is digested before it is
            // compared. An unknown player, a player with no token and a wrong token all get the
            // same code, which sends the client back to login.
            auto stored = db->text("SELECT token FROM players WHERE player_id = ?", playerId);
            if (!stored || stored->empty() || *stored != secretDigest(token->GetString())) {
                return refuse(ResultCode::LoginAgain);
            }
        }

        // A resend carries the same sequence number and the same bytes: it gets the same answer, charged once. Only
        // a caller the token names has answers kept; before login two callers may send the same bytes.
        const std::string sent = std::string(route.path) + '\n' + body;
        // The path is part of the digest, so the same body sent to another path is not taken for a
        // resend.
        std::string digest = sha256Hex(sent);
        int64_t commSeq = seq->GetInt64();
        const bool kept = !playerId.empty();
        if (kept) {
            Query q = db->query("SELECT digest, answer, sealed FROM replies WHERE player_id = ? AND comm_seq = ?",
                                playerId, commSeq);
            // replies has one row per player, so only the latest answer can be repeated. If the
            // number matches but the digest does not, the request is handled as a new one.
            if (q.next() && q.text(0) == digest) {
                if (q.i64(2) == 0) return q.text(1);
                // The sealed text is opened with the request itself, of which the table keeps only
                // the digest. If it cannot be opened, the request goes on to the handler as if it
                // were new.
                if (std::optional<std::string> opened = openAnswer(sent, q.text(1))) return *opened;
            }
        }

        rapidjson::Document out;
        out.SetObject();
        Call call{*db, *world, request, out, now(), playerId, options.veteranPlayer, origin};
        call.news = news.load();
        call.packs = packs.load();
        call.trial = trial.load();
        call.adStageRate = adStageRate.load();
        call.maintenancePlan = maintenancePlan.load();
        call.giftRefusal = giftRefusal.load();
        call.giftRefusalUntil = giftRefusalUntil.load();
        call.newAccounts = &newAccounts;
        std::string text;
        // The handler's changes and the kept answer share one transaction. A resend therefore
        // finds the answer whenever the first request took effect, and finds nothing when it was
        // rolled back.
        db->begin();
        try {
            // The event period is entered before the handler so that the handler works on
            // up-to-date records. The put functions run after it and read the state as it left it.
            if (route.flags & NeedsToken) enterEventPeriod(call);
            route.handle(call);
            if (route.flags & NeedsToken) {
                putCampaigns(call);
                putSales(call);
                putPackSales(call);
                putMaintenancePlan(call);
                putBadgeCounts(call);
            }
            // The text is completed before it is stored, so a resend also repeats the serverDate
            // of the first answer.
            text = envelope(ResultCode::Ok, out, 0);
            if (kept) {
                db->run(
                    "INSERT OR REPLACE INTO replies (player_id, comm_seq, digest, answer, sealed) VALUES (?, ?, ?, ?, "
                    "1)",
                    playerId, commSeq, digest, sealAnswer(sent, text));
            }
        } catch (const Refusal& refusal) {
            db->rollback();
            serverLog("refused %s: %s", route.path, refusal.what());
            return refuse(refusal.code);
        } catch (const std::exception& error) {
            db->rollback();
            serverLog("failed %s: %s", route.path, error.what());
            return refuse(ResultCode::ServerError);
        }
        db->commit();
        {
            std::lock_guard acceptedLock(acceptedMutex);
            accepted[route.path] = body;
        }
        return text;
    }

    void serve(const Route& route, const httplib::Request& req, httplib::Response& res) {
        ConnectionGuard::Answering answering(*guard);
        // The fault is taken before the request is looked at, so a malformed body uses one up too.
        // A Hang only delays: the request is then answered as usual. The kinds handled before the
        // call to answer leave the players' state untouched.
        std::optional<Fault> fault = takeFault(route.path);
        if (fault && fault->kind == Fault::Kind::Hang) pause(fault->delayMs);
        if (fault && fault->kind == Fault::Kind::Http500) {
            res.status = 500;
            return;
        }
        if (fault && fault->kind == Fault::Kind::ResultCode) {
            res.set_content(refuse(static_cast<ResultCode>(fault->resultCode)), JSON_TYPE);
            return;
        }
        if (fault && fault->kind == Fault::Kind::SystemStatus) {
            rapidjson::Document empty;
            res.set_content(envelope(ResultCode::Ok, empty, 0, fault->systemStatus), JSON_TYPE);
            return;
        }
        // For a Cut the request is carried out in full first. The client loses the answer but the
        // change stands, which is the case the kept answers are there for.
        std::string text = answer(route, req.body);
        if (fault && fault->kind == Fault::Kind::Cut) {
            // Promise the whole answer, send half of it, then fail the write: the client sees a cut connection.
            auto shared = std::make_shared<std::string>(std::move(text));
            // The library calls the provider after this function has returned, so the text is held
            // by a shared pointer. For an answer of 200 bytes, the first call sends 100 and the
            // next, at offset 100, returns false, which ends the connection short of the promised
            // length.
            res.set_content_provider(shared->size(), JSON_TYPE,
                                     [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         sink.write(shared->data(), shared->size() / 2);
                                         return true;
                                     });
            return;
        }
        res.set_content(text, JSON_TYPE);
    }

    void serveMaintenance(httplib::Response& res) {
        ConnectionGuard::Answering answering(*guard);
        std::optional<Fault> fault = takeNamedFault(MAINTENANCE_PATH);
        if (fault && fault->kind == Fault::Kind::Hang) pause(fault->delayMs);
        if (fault && fault->kind == Fault::Kind::Http500) {
            res.status = 500;
            return;
        }
        // The file is read anew for each request, so a text written or removed by
        // setMaintenanceText shows without a restart. With no file, the empty notice goes out.
        std::ifstream file(maintenanceFile, std::ios::binary);
        std::string text = "{\"maintenanceText\":\"\"}";
        if (file) {
            std::stringstream buffer;
            buffer << file.rdbuf();
            text = buffer.str();
        }
        res.set_header("Cache-Control", "no-cache");
        res.set_content(text, JSON_TYPE);
    }

    // Serves a file below the resource folder; a path that leads out of it is refused.
    void serveResource(const std::string& relative, httplib::Response& res) {
        ConnectionGuard::Answering answering(*guard);
        std::error_code ec;
        fs::path root = fs::weakly_canonical(options.resourceDir, ec);
        fs::path wanted = fs::weakly_canonical(root / fs::path(relative), ec);
        // Both paths have their dots and links resolved and are then compared part by part. For a
        // root /srv/res, the path /srv/res2/a stops at the last part and is refused, although its
        // text begins with the root's. An absolute `relative` replaces the root when joined and is
        // caught by the same comparison.
        auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), wanted.begin(), wanted.end());
        if (ec || relative.empty() || relative.find('\0') != std::string::npos || rootEnd != root.end() ||
            wanted == root) {
            res.status = 403;
            return;
        }
        std::ifstream file(wanted, std::ios::binary);
        // Opening a directory as a stream can succeed on Linux, so it needs a test of its own to
        // give 404.
        if (!file || fs::is_directory(wanted)) {
            res.status = 404;
            return;
        }
        std::stringstream buffer;
        buffer << file.rdbuf();
        std::string bytes = buffer.str();
        // The fault is taken only once the file has been read, so a request that ends in 403 or
        // 404 does not use one up.
        std::optional<Fault> fault = takeFault(RESOURCE_PATH + relative);
        if (fault && fault->kind == Fault::Kind::Hang) pause(fault->delayMs);
        if (fault && fault->kind == Fault::Kind::Http500) {
            res.status = 500;
            return;
        }
        if (fault && fault->kind == Fault::Kind::Garble) {
            // Every bit is flipped, so 0x50 becomes 0xAF. The length stays the same, and the
            // damage shows only to a client that checks the content.
            for (char& byte : bytes) byte = static_cast<char>(~byte);
        }
        if (fault && fault->kind == Fault::Kind::Cut) {
            auto shared = std::make_shared<std::string>(std::move(bytes));
            res.set_content_provider(shared->size(), "application/octet-stream",
                                     [shared](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         sink.write(shared->data(), shared->size() / 2);
                                         return true;
                                     });
            return;
        }
        res.set_content(bytes, "application/octet-stream");
    }
};

}  // namespace localserver
