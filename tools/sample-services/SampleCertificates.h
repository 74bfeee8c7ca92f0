#pragma once
// The local certificate authority of the sample services and the server certificate it signs for
// "localhost", the services' fixed host name, 127.0.0.1 and ::1. The program trusts the CA
// certificate as its extra CA; the keys never leave the folder (mode 0700, keys 0600).
#include <filesystem>
#include <optional>
#include <string>

namespace samples {

struct SampleCertificates {
    std::filesystem::path caCertificate;     // ca.pem: what the program trusts
    std::filesystem::path caKey;             // ca.key
    std::filesystem::path serverCertificate; // server.pem
    std::filesystem::path serverKey;         // server.key

    static SampleCertificates inFolder(const std::filesystem::path& folder);

    // Creates the folder and whatever is missing, unreadable, mismatched or about to expire.
    // Certificates still good are kept, so a trusted CA stays trusted across runs.
    // Returns an error text, or nullopt on success.
    static std::optional<std::string> ensure(const std::filesystem::path& folder);
};

} // namespace samples
