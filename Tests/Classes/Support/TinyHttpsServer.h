// A small HTTPS server on loopback for client tests: it answers each listed path with its body and every other
// path with 404, and counts the requests. While it lives, the client trusts its certificate.
#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <string>

#include "Engine/Platform/HttpClient.h"
#include "Engine/Platform/TlsTestServer.h"

namespace testing_support {

class TinyHttpsServer {
public:
    explicit TinyHttpsServer(std::map<std::string, std::string> bodies)
        : bodies_(std::move(bodies)), trusted_(engine::HttpClient::getDefaultCaFile()) {
        server_.get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            ++requests_;
            auto it = bodies_.find(req.path);
            if (it == bodies_.end()) {
                res.status = 404;
                res.set_content("not found", "text/plain");
                return;
            }
            res.set_content(it->second, "application/octet-stream");
        });
        server_.start();
        engine::HttpClient::setDefaultCaFile(server_.certFile());
    }
    ~TinyHttpsServer() { engine::HttpClient::setDefaultCaFile(trusted_); }
    TinyHttpsServer(const TinyHttpsServer&) = delete;
    TinyHttpsServer& operator=(const TinyHttpsServer&) = delete;

    std::string url(const std::string& path) const { return server_.url() + path; }
    int requests() const { return requests_; }

private:
    std::map<std::string, std::string> bodies_;
    std::string trusted_;
    std::atomic<int> requests_{0};
    TlsTestServer server_;
};

}  // namespace testing_support
