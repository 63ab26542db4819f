// The connections of the HTTPS front: each is served on a thread of its own, up to a bound in all and a smaller one
// for each peer address, and one that takes too long to bring a whole request or to take its answer is ended, so
// that idle or slow clients hold a thread for a bounded time and one address's clients never stop another's.
#pragma once

#include <httplib.h>
#include <openssl/ssl.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace localserver {

class ConnectionGuard {
public:
    // Connections served at once; those beyond wait their turn, and beyond a queue of waiting ones are closed. One
    // peer address has at most MOST_A_PEER served at once: a connection beyond that is closed as it starts, so the
    // waiting ones of a crowding address pass quickly and the threads left serve the others.
    static constexpr size_t MOST_SERVED = 128;
    static constexpr size_t MOST_WAITING = 1024;
    static constexpr size_t MOST_A_PEER = 32;
    // How long a connection may wait for its request while the server is full, whatever its deadline.
    static constexpr std::chrono::milliseconds GRACE_WHEN_FULL{1000};

    explicit ConnectionGuard(std::chrono::milliseconds deadline);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    // Times every connection the context accepts from its first handshake byte on.
    void watch(SSL_CTX* context);
    // The pool the server's connections run on.
    httplib::TaskQueue* newPool();

    // Marks the connection of the calling thread as being answered, which stops its clock, and starts it again
    // for the next request once the answer is made.
    class Answering {
    public:
        explicit Answering(ConnectionGuard& guard);
        ~Answering();

    private:
        ConnectionGuard& guard_;
    };

private:
    friend class ConnectionPool;
    static void onInfo(const SSL* ssl, int where, int ret);
    void setAnswering(bool answering);
    void patrol();

    const std::chrono::milliseconds deadline_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread watchdog_;
};

}  // namespace localserver
