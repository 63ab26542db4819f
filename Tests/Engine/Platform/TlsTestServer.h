// An HTTPS server on 127.0.0.1 for network tests, with a certificate made for it on the spot.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "Engine/Platform/TempDir.h"

namespace httplib {
class SSLServer;
struct Request;
struct Response;
}  // namespace httplib

namespace testing_support {

// Writes a fresh self-signed certificate for 127.0.0.1 and localhost, and its key, as PEM files.
void makeCertificate(const std::string& certFile, const std::string& keyFile);

class TlsTestServer {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    TlsTestServer();
    ~TlsTestServer();

    void get(const std::string& pattern, Handler handler);
    void post(const std::string& pattern, Handler handler);
    // Starts listening; call after the routes are set.
    void start();

    // "https://127.0.0.1:PORT"
    std::string url() const;
    // The certificate that clients must trust.
    std::string certFile() const { return dir_ / "cert.pem"; }
    httplib::SSLServer& server() { return *server_; }

private:
    TempDir dir_;
    std::unique_ptr<httplib::SSLServer> server_;
    struct Runner;
    std::unique_ptr<Runner> runner_;
    int port_ = 0;
};

}  // namespace testing_support
