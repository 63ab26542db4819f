// The server's own TLS identity: a self-signed certificate for the loopback names, made once per data folder.
#pragma once

#include <string>

namespace localserver {

struct CertificateFiles {
    std::string certificate;  // PEM; the one file a client trusts
    std::string privateKey;   // PEM, readable by the owner only
};

// Returns the certificate and key in dir, making them first when either is missing. Throws on failure.
CertificateFiles ensureCertificate(const std::string& dir);

}  // namespace localserver
