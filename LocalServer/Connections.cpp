// A connection is timed from its first handshake byte until its request is whole, and again from its answer to the
// next request; the watchdog shuts the socket of one past its deadline, which ends whatever read or write waits on it.
#include "Connections.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <string>

#include <deque>
#include <map>
#include <vector>

namespace localserver {
namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
    ConnectionGuard* guard = nullptr;
    int fd = -1;
    std::string peer;  // the address the connection comes from, without its port
    std::thread::id thread;
    Clock::time_point deadline;
    bool answering = false;
    bool ended = false;
};

// The connections being served in the process, by their TLS object. OpenSSL tells of every TLS object freed, of any
// server or client, at any time, so the list lives as long as the process.
struct Registry {
    std::mutex mutex;
    std::map<const SSL*, Connection> open;
};
Registry& registry() {
    static Registry* all = new Registry;
    return *all;
}

thread_local const SSL* currentConnection = nullptr;
thread_local bool closeAtOnce = false;

// A freed TLS object's connection is over; its socket is closed only after this.
void forget(void* parent, void*, CRYPTO_EX_DATA*, int, long, void*) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.open.erase(static_cast<const SSL*>(parent));
}

// The address a socket's peer has, as text without the port; empty when it cannot be told.
std::string peerOf(int fd) {
    sockaddr_storage from{};
    socklen_t size = sizeof from;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&from), &size) != 0) return {};
    char text[INET6_ADDRSTRLEN] = {};
    const void* address = nullptr;
    if (from.ss_family == AF_INET) address = &reinterpret_cast<const sockaddr_in*>(&from)->sin_addr;
    if (from.ss_family == AF_INET6) address = &reinterpret_cast<const sockaddr_in6*>(&from)->sin6_addr;
    if (address == nullptr || ::inet_ntop(from.ss_family, address, text, sizeof text) == nullptr) return {};
    return text;
}

int guardSlot() {
    static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return slot;
}
int endSlot() {
    static const int slot = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, forget);
    return slot;
}

}  // namespace

// Runs each connection on a thread of its own while fewer than MOST_SERVED are served, queues up to MOST_WAITING
// more, and closes the rest at once on a thread kept for that.
class ConnectionPool : public httplib::TaskQueue {
public:
    ConnectionPool() : closer_([this] { closeLoop(); }) {}
    ~ConnectionPool() override { shutdown(); }

    void enqueue(std::function<void()> fn) override {
        std::lock_guard lock(mutex_);
        // The connections that no idle thread will take, this one included.
        const size_t unserved = jobs_.size() + 1 > idle_ ? jobs_.size() + 1 - idle_ : 0;
        if (unserved > 0 && workers_.size() < ConnectionGuard::MOST_SERVED) {
            workers_.emplace_back([this] { work(); });
        } else if (unserved > ConnectionGuard::MOST_WAITING) {
            refused_.push_back(std::move(fn));
            wake_.notify_all();
            return;
        }
        jobs_.push_back(std::move(fn));
        wake_.notify_all();
    }

    void shutdown() override {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return;
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
        closer_.join();
    }

private:
    void work() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                ++idle_;
                wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
                --idle_;
                if (jobs_.empty()) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            job();
        }
    }

    void closeLoop() {
        closeAtOnce = true;
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !refused_.empty(); });
                if (refused_.empty()) return;
                job = std::move(refused_.front());
                refused_.pop_front();
            }
            job();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_, refused_;
    std::vector<std::thread> workers_;
    size_t idle_ = 0;
    bool stopping_ = false;
    std::thread closer_;
};

ConnectionGuard::ConnectionGuard(std::chrono::milliseconds deadline)
    : deadline_(deadline), watchdog_([this] { patrol(); }) {}

ConnectionGuard::~ConnectionGuard() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    watchdog_.join();
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.open, [this](const auto& entry) { return entry.second.guard == this; });
}

void ConnectionGuard::watch(SSL_CTX* context) {
    endSlot();
    SSL_CTX_set_ex_data(context, guardSlot(), this);
    SSL_CTX_set_info_callback(context, onInfo);
}

httplib::TaskQueue* ConnectionGuard::newPool() {
    return new ConnectionPool;
}

void ConnectionGuard::onInfo(const SSL* ssl, int where, int) {
    if ((where & SSL_CB_HANDSHAKE_START) == 0) return;
    auto* guard = static_cast<ConnectionGuard*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), guardSlot()));
    if (guard == nullptr) return;
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto [it, added] = r.open.try_emplace(ssl);
    if (!added) return;
    Connection& c = it->second;
    c.guard = guard;
    c.fd = SSL_get_fd(ssl);
    c.thread = std::this_thread::get_id();
    c.deadline = Clock::now() + guard->deadline_;
    c.peer = peerOf(c.fd);
    currentConnection = ssl;
    const auto sameServedPeer = [&](const auto& entry) {
        const Connection& o = entry.second;
        return o.guard == guard && !o.ended && o.peer == c.peer && entry.first != ssl;
    };
    const auto fromPeer = static_cast<size_t>(std::count_if(r.open.begin(), r.open.end(), sameServedPeer));
    if (closeAtOnce || fromPeer >= MOST_A_PEER) {
        ::shutdown(c.fd, SHUT_RDWR);
        c.ended = true;
    }
}

void ConnectionGuard::setAnswering(bool answering) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.open.find(currentConnection);
    if (it == r.open.end() || it->second.thread != std::this_thread::get_id()) return;
    it->second.answering = answering;
    if (!answering) it->second.deadline = Clock::now() + deadline_;
}

void ConnectionGuard::patrol() {
    constexpr auto ROUND = std::chrono::milliseconds(50);
    std::unique_lock own(mutex_);
    while (!wake_.wait_for(own, ROUND, [this] { return stopping_; })) {
        Registry& r = registry();
        std::lock_guard lock(r.mutex);
        const auto now = Clock::now();
        const auto served = static_cast<size_t>(std::count_if(r.open.begin(), r.open.end(), [this](const auto& entry) {
            return entry.second.guard == this && !entry.second.ended;
        }));
        // While every thread is taken, one that has waited a moment for its request gives way, so that idle clients
        // from many addresses cannot keep the others waiting until their deadline.
        const bool full = served >= MOST_SERVED;
        for (auto& [ssl, c] : r.open) {
            if (c.guard != this || c.answering || c.ended) continue;
            const bool yields = full && now >= c.deadline - deadline_ + GRACE_WHEN_FULL;
            if (now < c.deadline && !yields) continue;
            ::shutdown(c.fd, SHUT_RDWR);
            c.ended = true;
        }
    }
}

ConnectionGuard::Answering::Answering(ConnectionGuard& guard) : guard_(guard) {
    guard_.setAnswering(true);
}

ConnectionGuard::Answering::~Answering() {
    guard_.setAnswering(false);
}

}  // namespace localserver
