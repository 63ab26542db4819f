// The HTTPS front: start and stop, the routes bound to the life of a request, the clock and the queued faults.
#include "LocalServer.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "Certificate.h"
#include "Players.h"
#include "Protocol.h"
#include "Schema.h"
#include "ServerImpl.h"
#include "Store.h"
#include "World.h"

namespace localserver {

namespace {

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

LocalServer::LocalServer() : impl_(std::make_unique<Impl>()) {}

LocalServer::~LocalServer() {
    stop();
}

bool isHttpsUrl(const std::string& url) {
    constexpr std::string_view SCHEME = "https://";
    if (url.size() <= SCHEME.size()) return false;
    for (size_t i = 0; i < SCHEME.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != SCHEME[i]) return false;
    }
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; })) return false;
    const std::string authority = url.substr(SCHEME.size(), url.find_first_of("/?#", SCHEME.size()) - SCHEME.size());
    if (authority.find('@') != std::string::npos) return false;
    const size_t close = authority.rfind(']');
    const size_t colon = authority.find(':', close == std::string::npos ? 0 : close);
    const std::string host = authority.substr(0, colon);
    if (host.empty() || host == "[]") return false;
    if (colon == std::string::npos) return true;
    const std::string port = authority.substr(colon + 1);
    return !port.empty() && port.size() <= 5 &&
           std::all_of(port.begin(), port.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
           std::stoi(port) >= 1 && std::stoi(port) <= 65535;
}

Started LocalServer::start(const Options& options) {
    if (running()) throw std::runtime_error("local server already running");
    if (!options.publicUrl.empty() && !isHttpsUrl(options.publicUrl)) {
        throw std::runtime_error("local server: the public address must be an https URL with a host, not \"" +
                                 options.publicUrl + "\"");
    }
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
    digestSignIns(*s.db);
    s.routes.clear();
    for (Route& route : allRoutes()) s.routes.emplace(route.path, std::move(route));

    s.guard = std::make_unique<ConnectionGuard>(std::chrono::milliseconds(std::max(1, options.requestDeadlineMs)));
    s.http = std::make_unique<HttpsFront>(cert.certificate.c_str(), cert.privateKey.c_str());
    if (!s.http->is_valid()) throw std::runtime_error("local server: TLS set-up failed");
    s.guard->watch(s.http->ssl_context());
    s.http->new_task_queue = [guard = s.guard.get()] { return guard->newPool(); };
    s.http->set_tcp_nodelay(true);
    s.http->set_read_timeout(10);
    s.http->set_write_timeout(10);
    s.http->set_payload_max_length(size_t{1} << 20);
    for (auto& [path, route] : s.routes) {
        const Route* r = &route;
        s.http->Post(path,
                     [this, r](const httplib::Request& req, httplib::Response& res) { impl_->serve(*r, req, res); });
    }
    s.http->Get(MAINTENANCE_PATH,
                [this](const httplib::Request&, httplib::Response& res) { impl_->serveMaintenance(res); });
    s.http->Get(LOGIN_CHECK_PATH, [this](const httplib::Request& req, httplib::Response& res) {
        ConnectionGuard::Answering answering(*impl_->guard);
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
    s.http->lengthenListenQueue();
    {
        std::lock_guard lock(s.stopMutex);
        s.stopping = false;
    }
    s.started = Started{port, cert.certificate, "https://" + options.host + ":" + std::to_string(port)};
    s.origin = options.publicUrl.empty() ? s.started.baseUrl : options.publicUrl;
    s.thread = std::thread([this] { impl_->http->listen_after_bind(); });
    // stop() only reaches a server that is already accepting, so start() returns once it is.
    for (int waited = 0; !s.http->is_running() && waited < 5000; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!s.http->is_running()) {
        s.thread.join();
        s.http.reset();
        s.guard.reset();
        throw std::runtime_error("local server: did not start listening");
    }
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
    s.guard.reset();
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

int LocalServer::pendingFaultCount() const {
    std::lock_guard lock(impl_->faultMutex);
    int count = 0;
    for (const Fault& fault : impl_->faults) count += fault.count;
    return count;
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

}  // namespace localserver
