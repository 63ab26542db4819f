// A plain-HTTP server on 127.0.0.1 that answers one path and counts who reached it, for tests that show a client
// never speaks to it.
#pragma once

#include <httplib.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>

namespace testing_support {

class PlainHttpServer {
public:
    explicit PlainHttpServer(const std::string& path) : path_(path) {
        server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
            ++reached_;
            res.set_content("plain", "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("plain test server cannot bind");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~PlainHttpServer() {
        server_.stop();
        thread_.join();
    }
    // "http://127.0.0.1:PORT/PATH"
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + path_; }
    int reached() const { return reached_; }

private:
    std::string path_;
    httplib::Server server_;
    std::atomic<int> reached_{0};
    int port_ = 0;
    std::thread thread_;
};

}  // namespace testing_support
