// Makes an EC P-256 key and a ten-year self-signed certificate naming localhost, 127.0.0.1 and ::1.
#include "Certificate.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/bn.h>
#include <openssl/rand.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

namespace localserver {
namespace {

template <typename T, void (*Free)(T*)>
struct Freer {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Freer<X509, X509_free>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, Freer<X509_EXTENSION, X509_EXTENSION_free>>;

void fail(const char* what) {
    throw std::runtime_error(std::string("certificate: ") + what);
}

void addExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    ExtPtr ext(X509V3_EXT_conf_nid(nullptr, &ctx, nid, value));
    if (!ext || X509_add_ext(cert, ext.get(), -1) != 1) fail("extension");
}

void writeFile(const std::string& path, mode_t mode, const std::function<bool(FILE*)>& write) {
    std::string temp = path + ".tmp";
    // Made with its mode from the first byte: a left-over temporary file, whatever its mode, is replaced.
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    FILE* file = fd < 0 ? nullptr : ::fdopen(fd, "wb");
    if (file == nullptr) {
        if (fd >= 0) ::close(fd);
        fail("cannot write");
    }
    bool ok = write(file);
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) fail("write");
    std::filesystem::rename(temp, path);
}

// True when the files hold a certificate and the private key that belongs to it.
bool pairLoads(const CertificateFiles& files) {
    std::unique_ptr<FILE, int (*)(FILE*)> certFile(std::fopen(files.certificate.c_str(), "rb"), &std::fclose);
    std::unique_ptr<FILE, int (*)(FILE*)> keyFile(std::fopen(files.privateKey.c_str(), "rb"), &std::fclose);
    if (!certFile || !keyFile) return false;
    CertPtr cert(PEM_read_X509(certFile.get(), nullptr, nullptr, nullptr));
    KeyPtr key(PEM_read_PrivateKey(keyFile.get(), nullptr, nullptr, nullptr));
    return cert && key && X509_check_private_key(cert.get(), key.get()) == 1;
}

}  // namespace

CertificateFiles ensureCertificate(const std::string& dir) {
    CertificateFiles files{dir + "/server-cert.pem", dir + "/server-key.pem"};
    // A pair cut short, spoiled or no longer matching holds nothing of a player's: it is made anew, as a new
    // server's would be, instead of stopping every start.
    if (std::filesystem::exists(files.certificate) && std::filesystem::exists(files.privateKey) && pairLoads(files))
        return files;

    KeyPtr key(EVP_EC_gen("P-256"));
    if (!key) fail("key");
    CertPtr cert(X509_new());
    if (!cert) fail("alloc");
    X509_set_version(cert.get(), 2);
    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1) fail("random");
    serial[0] &= 0x7f;
    BIGNUM* bn = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert.get()));
    BN_free(bn);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 10L * 365 * 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Mipomipo local server"), -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    addExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(cert.get(), NID_subject_key_identifier, "hash");
    addExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) fail("sign");

    std::filesystem::create_directories(dir);
    // The key lands first, so a certificate on disk always has its key beside it.
    writeFile(files.privateKey, 0600,
              [&](FILE* f) { return PEM_write_PrivateKey(f, key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1; });
    writeFile(files.certificate, 0644, [&](FILE* f) { return PEM_write_X509(f, cert.get()) == 1; });
    return files;
}

}  // namespace localserver
