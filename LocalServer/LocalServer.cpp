// The HTTPS front: route table, the common request checks, the answer envelope, resends, the clock and faults.
#include "LocalServer.h"

#include <httplib.h>
#include <openssl/sha.h>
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
#include <stdexcept>
#include <thread>

#include "Certificate.h"
#include "Players.h"
#include "Protocol.h"
#include "Schema.h"
#include "Store.h"
#include "World.h"

namespace localserver {
namespace fs = std::filesystem;

namespace {

int64_t systemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string sha256Hex(const std::string& data) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned char c : digest) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out;
}

std::string write(const Json& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

void serverLog(const char* format, const std::string& a, const std::string& b = "") {
    std::fprintf(stderr, format, a.c_str(), b.c_str());
    std::fputc('\n', stderr);
}

const char* JSON_TYPE = "application/json; charset=utf-8";

// The packs the resource folder holds: every zip file below it, by its path relative to the folder.
std::vector<std::pair<std::string, int64_t>> resourcePacks(const std::string& dir) {
    std::vector<std::pair<std::string, int64_t>> packs;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == ".zip") {
            packs.emplace_back(fs::relative(it->path(), dir).generic_string(), static_cast<int64_t>(it->file_size()));
        }
    }
    std::sort(packs.begin(), packs.end());
    return packs;
}

}  // namespace

struct LocalServer::Impl {
    Options options;
    Started started;
    std::unique_ptr<httplib::SSLServer> http;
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

    // The body of the last request each path accepted, for tests that check what the game sent.
    mutable std::mutex acceptedMutex;
    std::map<std::string, std::string> accepted;

    std::mutex stopMutex;
    std::condition_variable stopSignal;
    bool stopping = false;

    int64_t now() const {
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
            const bool forResources = it->kind == Fault::Kind::Garble || it->path.rfind(RESOURCE_PATH, 0) == 0;
            if (resource != forResources) continue;
            if (!it->path.empty() && it->path != path && it->path != RESOURCE_PATH) continue;
            Fault fault = *it;
            if (--it->count <= 0) faults.erase(it);
            return fault;
        }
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
        std::unique_lock lock(stopMutex);
        stopSignal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    std::string envelope(ResultCode code, rapidjson::Document& answer, int commResult,
                         const std::string& statusOverride = "") {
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
                for (auto& m : extra.GetObject()) {
                    status.RemoveMember(m.name.GetString());
                    status.AddMember(Json(m.name, a), Json(m.value, a), a);
                }
            }
        }
        answer.RemoveMember("commResult");
        answer.RemoveMember("systemStatus");
        answer.RemoveMember("systemResultCode");
        answer.AddMember("commResult", commResult, a);
        answer.AddMember("systemStatus", status, a);
        answer.AddMember("systemResultCode", static_cast<int>(code), a);
        return write(answer);
    }

    std::string refuse(ResultCode code, int commResult = 0) {
        rapidjson::Document answer;
        answer.SetObject();
        return envelope(code, answer, commResult);
    }

    // The whole life of one game request. Returns the answer text.
    std::string answer(const Route& route, const std::string& body, const std::string& origin) {
        rapidjson::Document request;
        request.Parse(body.c_str(), body.size());
        if (request.HasParseError() || !request.IsObject()) return refuse(ResultCode::InvalidRequest, 1);
        auto member = [&](const char* name) -> const Json* {
            auto it = request.FindMember(name);
            return it == request.MemberEnd() ? nullptr : &it->value;
        };
        const Json* seq = member("commSeq");
        if (seq == nullptr || !seq->IsInt64()) return refuse(ResultCode::InvalidRequest, 1);

        std::lock_guard lock(stateMutex);
        std::string playerId;
        if (route.flags & NeedsToken) {
            const Json* id = member("playerId");
            const Json* token = member("token");
            if (id == nullptr || token == nullptr || !id->IsString() || !token->IsString()) {
                return refuse(ResultCode::LoginAgain);
            }
            playerId = id->GetString();
            auto stored = db->text("SELECT token FROM players WHERE player_id = ?", playerId);
            if (!stored || stored->empty() || *stored != token->GetString()) return refuse(ResultCode::LoginAgain);
        }

        // A resend carries the same sequence number and the same bytes: it gets the same answer, charged once.
        std::string digest = sha256Hex(std::string(route.path) + '\n' + body);
        int64_t commSeq = seq->GetInt64();
        {
            Query q =
                db->query("SELECT digest, answer FROM replies WHERE player_id = ? AND comm_seq = ?", playerId, commSeq);
            if (q.next() && q.text(0) == digest) return q.text(1);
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
        std::string text;
        db->begin();
        try {
            if (route.flags & NeedsToken) enterEventPeriod(call);
            route.handle(call);
            if (route.flags & NeedsToken) {
                putCampaigns(call);
                putSales(call);
                putPackSales(call);
                putMaintenancePlan(call);
                putBadgeCounts(call);
            }
            text = envelope(ResultCode::Ok, out, 0);
        } catch (const Refusal& refusal) {
            db->rollback();
            serverLog("refused %s: %s", route.path, refusal.what());
            return refuse(refusal.code);
        } catch (const std::exception& error) {
            db->rollback();
            serverLog("failed %s: %s", route.path, error.what());
            return refuse(ResultCode::ServerError);
        }
        db->run("INSERT OR REPLACE INTO replies (player_id, comm_seq, digest, answer) VALUES (?, ?, ?, ?)",
                call.playerId, commSeq, digest, text);
        db->commit();
        {
            std::lock_guard acceptedLock(acceptedMutex);
            accepted[route.path] = body;
        }
        return text;
    }

    void serve(const Route& route, const httplib::Request& req, httplib::Response& res) {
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
        std::string text = answer(route, req.body, "https://" + req.get_header_value("Host"));
        if (fault && fault->kind == Fault::Kind::Cut) {
            // Promise the whole answer, send half of it, then fail the write: the client sees a cut connection.
            auto shared = std::make_shared<std::string>(std::move(text));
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
        std::optional<Fault> fault = takeNamedFault(MAINTENANCE_PATH);
        if (fault && fault->kind == Fault::Kind::Hang) pause(fault->delayMs);
        if (fault && fault->kind == Fault::Kind::Http500) {
            res.status = 500;
            return;
        }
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
        std::error_code ec;
        fs::path root = fs::weakly_canonical(options.resourceDir, ec);
        fs::path wanted = fs::weakly_canonical(root / fs::path(relative), ec);
        auto [rootEnd, _] = std::mismatch(root.begin(), root.end(), wanted.begin(), wanted.end());
        if (ec || relative.empty() || relative.find('\0') != std::string::npos || rootEnd != root.end() ||
            wanted == root) {
            res.status = 403;
            return;
        }
        std::ifstream file(wanted, std::ios::binary);
        if (!file || fs::is_directory(wanted)) {
            res.status = 404;
            return;
        }
        std::stringstream buffer;
        buffer << file.rdbuf();
        std::string bytes = buffer.str();
        std::optional<Fault> fault = takeFault(RESOURCE_PATH + relative);
        if (fault && fault->kind == Fault::Kind::Hang) pause(fault->delayMs);
        if (fault && fault->kind == Fault::Kind::Http500) {
            res.status = 500;
            return;
        }
        if (fault && fault->kind == Fault::Kind::Garble) {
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

LocalServer::LocalServer() : impl_(std::make_unique<Impl>()) {}

LocalServer::~LocalServer() {
    stop();
}

Started LocalServer::start(const Options& options) {
    if (running()) throw std::runtime_error("local server already running");
    Impl& s = *impl_;
    s.options = options;
    if (s.options.dataDir.empty()) throw std::runtime_error("local server needs a data folder");
    if (s.options.resourceDir.empty()) s.options.resourceDir = s.options.dataDir + "/resource";
    fs::create_directories(s.options.dataDir);
    fs::create_directories(s.options.resourceDir);
    s.maintenanceFile = s.options.dataDir + "/maintenance.json";

    CertificateFiles cert = ensureCertificate(s.options.dataDir);
    s.db = std::make_unique<Store>(s.options.dataDir + "/state.sqlite");
    createSchema(*s.db);
    s.world = std::make_unique<World>(World::sample());
    s.world->setResourcePacks(resourcePacks(s.options.resourceDir));
    seedCompanions(*s.db, *s.world, s.now());
    s.routes.clear();
    for (Route& route : allRoutes()) s.routes.emplace(route.path, std::move(route));

    s.http = std::make_unique<httplib::SSLServer>(cert.certificate.c_str(), cert.privateKey.c_str());
    if (!s.http->is_valid()) throw std::runtime_error("local server: TLS set-up failed");
    s.http->set_tcp_nodelay(true);
    s.http->set_read_timeout(10);
    s.http->set_write_timeout(10);
    s.http->set_payload_max_length(size_t{8} * 1024 * 1024);
    for (auto& [path, route] : s.routes) {
        const Route* r = &route;
        s.http->Post(path,
                     [this, r](const httplib::Request& req, httplib::Response& res) { impl_->serve(*r, req, res); });
    }
    s.http->Get(MAINTENANCE_PATH,
                [this](const httplib::Request&, httplib::Response& res) { impl_->serveMaintenance(res); });
    s.http->Get(LOGIN_CHECK_PATH, [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(publisherLoginPasses(req.get_param_value("app"), req.get_param_value("sdk"),
                                             req.get_param_value("uin"), req.get_param_value("sess"))
                            ? "success"
                            : "failure",
                        "text/plain");
    });
    s.http->Get(std::string(RESOURCE_PATH) + "(.*)", [this](const httplib::Request& req, httplib::Response& res) {
        impl_->serveResource(req.matches[1], res);
    });

    int port = options.port == 0 ? s.http->bind_to_any_port(options.host)
                                 : (s.http->bind_to_port(options.host, options.port) ? options.port : -1);
    if (port <= 0) throw std::runtime_error("local server: cannot listen on " + options.host);
    {
        std::lock_guard lock(s.stopMutex);
        s.stopping = false;
    }
    s.thread = std::thread([this] { impl_->http->listen_after_bind(); });
    // stop() only reaches a server that is already accepting, so start() returns once it is.
    for (int waited = 0; !s.http->is_running() && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!s.http->is_running()) {
        s.thread.join();
        s.http.reset();
        throw std::runtime_error("local server: did not start listening");
    }
    s.started = Started{port, cert.certificate, "https://" + options.host + ":" + std::to_string(port)};
    return s.started;
}

void LocalServer::stop() {
    Impl& s = *impl_;
    if (!s.http) return;
    {
        std::lock_guard lock(s.stopMutex);
        s.stopping = true;
    }
    s.stopSignal.notify_all();
    s.http->stop();
    if (s.thread.joinable()) s.thread.join();
    s.http.reset();
    s.db.reset();
}

bool LocalServer::running() const {
    return impl_->http != nullptr;
}

void LocalServer::setClock(int64_t ms) {
    std::lock_guard lock(impl_->clockMutex);
    impl_->fixedClock = ms;
}

void LocalServer::advanceClock(int64_t ms) {
    int64_t current = now();
    std::lock_guard lock(impl_->clockMutex);
    impl_->fixedClock = current + ms;
}

void LocalServer::followClock(std::function<int64_t()> source) {
    std::lock_guard lock(impl_->clockMutex);
    impl_->fixedClock.reset();
    impl_->clockSource = std::move(source);
}

int64_t LocalServer::now() const {
    return impl_->now();
}

void LocalServer::injectFault(const Fault& fault) {
    std::lock_guard lock(impl_->faultMutex);
    impl_->faults.push_back(fault);
}

void LocalServer::clearFaults() {
    std::lock_guard lock(impl_->faultMutex);
    impl_->faults.clear();
}

void LocalServer::failAtRandom(int oneIn, uint32_t seed) {
    std::lock_guard lock(impl_->faultMutex);
    impl_->randomOneIn = std::max(0, oneIn);
    impl_->randomFaults.seed(seed);
}

int LocalServer::randomFaultCount() const {
    std::lock_guard lock(impl_->faultMutex);
    return impl_->randomFaultCount;
}

namespace {

// The players the clients have made, oldest first.
std::vector<std::string> madePlayerIds(Store& db) {
    std::vector<std::string> ids;
    for (Query q = db.query("SELECT player_id FROM players WHERE made = 1 ORDER BY created, rowid"); q.next();)
        ids.push_back(q.text(0));
    return ids;
}

// Runs `work` as a call the server's owner makes, for a player or (with no id) on no client's behalf: an empty
// request, an answer nobody reads.
template <typename Work>
auto ownCall(Store& db, const World& world, int64_t now, bool veteran, Work work, const std::string& playerId = "") {
    rapidjson::Document body, out;
    body.SetObject();
    out.SetObject();
    Call call{db, world, body, out, now, playerId, veteran, ""};
    return work(call);
}

// Runs a step for each made player, oldest first, as a call of that player's.
template <class Step>
void forEachMadePlayer(Store& db, const World& world, int64_t now, bool veteran, Step step) {
    for (const std::string& id : madePlayerIds(db)) ownCall(db, world, now, veteran, step, id);
}

}  // namespace

std::vector<PlayerHoldings> LocalServer::holdings() const {
    Impl& s = *impl_;
    std::lock_guard lock(s.stateMutex);
    std::vector<PlayerHoldings> all;
    forEachMadePlayer(*s.db, *s.world, s.now(), s.options.veteranPlayer, [&](Call& call) {
        const Wallet w = wallet(call);
        PlayerHoldings held{call.playerId, w.coin, w.ruby, w.freeRuby, w.clover, {}, {}};
        for (Query q = s.db->query("SELECT stage_id, star FROM stage_records WHERE player_id = ?", call.playerId);
             q.next();)
            held.stars[q.i32(0)] = q.i32(1);
        for (Query q = s.db->query("SELECT commodity_id, number FROM items WHERE player_id = ? AND number > 0",
                                   call.playerId);
             q.next();)
            held.items[q.i32(0)] = q.i32(1);
        all.push_back(std::move(held));
    });
    return all;
}

void LocalServer::setMaintenancePlan(int64_t startMs) {
    impl_->maintenancePlan = startMs;
}

void LocalServer::setGiftRefusal(int code, int64_t untilMs) {
    impl_->giftRefusal = code;
    impl_->giftRefusalUntil = untilMs;
}

void LocalServer::sendGiftToAll(int type, int commodityId, int paramId, int amount, int mapId,
                                const std::string& fromPlayer) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->db->run(
        "INSERT INTO gifts (player_id, gift_type, commodity_id, param_id, map_id, amount, message, from_player, "
        "created, expires) SELECT player_id, ?, ?, ?, ?, ?, '', ?, ?, ? FROM players WHERE made = 1",
        type, commodityId, paramId, mapId, amount, fromPlayer, now(), now() + GIFT_LIFETIME_MS);
}

bool LocalServer::inviteNextNewcomer(const std::string& inviterCode, int listsFull) {
    Impl& s = *impl_;
    std::lock_guard lock(s.stateMutex);
    return ownCall(*s.db, *s.world, s.now(), s.options.veteranPlayer,
                   [&](Call& call) { return fileInvitation(call, "", inviterCode, listsFull); });
}

std::string LocalServer::addInvitedNewcomer(const std::string& inviterCode, const std::string& name, int listsFull) {
    // Pictures the newcomers wear in turn: pieces none of the computer-run friends wears.
    static constexpr int PICTURES[] = {4, 6, 7, 11, 12};
    Impl& s = *impl_;
    std::lock_guard lock(s.stateMutex);
    return ownCall(*s.db, *s.world, s.now(), s.options.veteranPlayer, [&](Call& call) {
        s.db->begin();
        try {
            call.playerId = createAccount(call);
            const int64_t made = s.db->number("SELECT COUNT(*) FROM players WHERE made = 1").value_or(0);
            s.db->run(
                "UPDATE players SET made = 1, user_name = ?, picture_id = ?, last_unlocked_map = ? WHERE player_id = ?",
                name, PICTURES[made % std::size(PICTURES)], s.world->firstMapId(), call.playerId);
            if (!fileInvitation(call, call.playerId, inviterCode, listsFull)) {
                s.db->rollback();
                return std::string();
            }
            putInviter(call);
            s.db->commit();
        } catch (...) {
            s.db->rollback();
            throw;
        }
        return call.playerId;
    });
}

void LocalServer::setNews(bool on) {
    impl_->news = on;
}

void LocalServer::setTrial(bool on) {
    impl_->trial = on;
}

void LocalServer::setAdStageRate(int percent) {
    impl_->adStageRate = percent;
}

void LocalServer::setPacks(bool on) {
    impl_->packs = on;
}

void LocalServer::recordPackPurchase(const std::string& packSaleId) {
    std::lock_guard lock(impl_->stateMutex);
    recordPackPurchaseForAll(*impl_->db, *impl_->world, packSaleId);
}

void LocalServer::setEventStageStar(int eventStageId, int star) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->db->run(
        "INSERT OR REPLACE INTO event_stage_records (player_id, event_id, event_stage_id, score, star) "
        "SELECT player_id, ?, ?, ?, ? FROM players WHERE made = 1",
        std::string(SAMPLE_EVENT_ID), eventStageId, star * 1000, star);
    stampEventPeriodForAll(*impl_->db, now());
}

void LocalServer::setStageStar(int stageId, int star) {
    std::lock_guard lock(impl_->stateMutex);
    impl_->db->run(
        "INSERT OR REPLACE INTO stage_records (player_id, stage_id, score, star, continue_count, cleared_at) "
        "SELECT player_id, ?, ?, ?, 0, ? FROM players WHERE made = 1",
        stageId, star * 1000, star, now());
}

void LocalServer::setFestTermRank(int term, int rank) {
    if (term < 1 || term > 3) throw std::invalid_argument("a fest term is 1, 2 or 3");
    if (rank < 1) throw std::invalid_argument("a fest rank is 1 or more");
    Impl& s = *impl_;
    std::lock_guard lock(s.stateMutex);
    forEachMadePlayer(*s.db, *s.world, s.now(), s.options.veteranPlayer,
                      [&](Call& call) { placeInFestTerm(call, term, rank); });
}

void LocalServer::setClovers(int clovers) {
    std::lock_guard lock(impl_->stateMutex);
    const int held = std::clamp(clovers, 0, World::MAX_CLOVER);
    const int64_t next = held < World::MAX_CLOVER ? now() + World::CLOVER_RECOVERY_MS : 0;
    impl_->db->run("UPDATE players SET clover = ?, next_clover_time = ? WHERE made = 1", held, next);
}

void LocalServer::setMaintenanceText(const std::string& text) {
    std::error_code ignored;
    if (text.empty()) {
        fs::remove(impl_->maintenanceFile, ignored);
        return;
    }
    rapidjson::Document notice;
    notice.SetObject();
    notice.AddMember("maintenanceText", Json(text.c_str(), notice.GetAllocator()), notice.GetAllocator());
    std::ofstream(impl_->maintenanceFile, std::ios::binary | std::ios::trunc) << write(notice);
}

std::string LocalServer::lastAccepted(const std::string& path) const {
    std::lock_guard lock(impl_->acceptedMutex);
    auto found = impl_->accepted.find(path);
    return found == impl_->accepted.end() ? std::string() : found->second;
}

}  // namespace localserver
