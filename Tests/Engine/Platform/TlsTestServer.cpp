/*
 * Runs a cpp-httplib TLS server for tests under a self-signed certificate generated by each
 * instance. The constructor writes the certificate and key into the instance's temporary folder
 * and loads them from there. Routes are added next; start() then binds a free port and hands the
 * accept loop to a background thread. The destructor stops that loop before joining the thread.
 */
#include "Engine/Platform/TlsTestServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {
// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the extension made here is still ours to free.
void addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}
}  // namespace

void makeCertificate(const std::string& certFile, const std::string& keyFile) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    // X.509 counts versions from zero: 2 means v3, the version that allows extensions.
    X509_set_version(cert, 2);
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    // Valid from an hour ago until a day from now, so a small clock difference does not reject it.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    addExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    // The signature covers every field set above, so signing comes last.
    X509_sign(cert, key, EVP_sha256());

    std::FILE* out = std::fopen(certFile.c_str(), "w");
    PEM_write_X509(out, cert);
    std::fclose(out);
    out = std::fopen(keyFile.c_str(), "w");
    PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(out);
    X509_free(cert);
    EVP_PKEY_free(key);
}

struct TlsTestServer::Runner {
    std::thread thread;
};

TlsTestServer::TlsTestServer() {
    makeCertificate(dir_ / "cert.pem", dir_ / "key.pem");
    server_ = std::make_unique<httplib::SSLServer>((dir_ / "cert.pem").c_str(), (dir_ / "key.pem").c_str());
    if (!server_->is_valid()) throw std::runtime_error("test server cannot use its certificate");
    server_->set_tcp_nodelay(true);
}

TlsTestServer::~TlsTestServer() {
    server_->stop();
    // Without a start() there is no runner. A thread still joinable when destroyed would terminate
    // the process.
    if (runner_ && runner_->thread.joinable()) runner_->thread.join();
}

void TlsTestServer::get(const std::string& pattern, Handler handler) {
    server_->Get(pattern, std::move(handler));
}

void TlsTestServer::post(const std::string& pattern, Handler handler) {
    server_->Post(pattern, std::move(handler));
}

void TlsTestServer::start() {
    // Binding on the calling thread fixes the port before the loop starts, so url() is right once
    // start() returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("test server cannot bind");
    runner_ = std::make_unique<Runner>();
    runner_->thread = std::thread([this] { server_->listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string TlsTestServer::url() const {
    return "https://127.0.0.1:" + std::to_string(port_);
}

}  // namespace testing_support
