#pragma once
// The program's HTTP transport, on libcurl. One worker thread drives a curl multi handle, so
// connections to the same host are kept and reused; completions are handed to the background pool,
// never run on the main thread. The system's trusted certificates are read once and kept for every
// later connection, and new connections resume the TLS session of an earlier one.
//
// TLS certificates and host names are always verified. An extra trusted CA (the local sample
// services' own) can be given: it is added to OpenSSL's store beside the system's certificates,
// so trusting it never means trusting less of the system store or writing a bundle file anywhere.
//
// Only http and https are fetched; redirects stay on http/https, and an https request is never
// redirected to plain http. Redirects are followed here, hop by hop, as each request's policy
// allows (HttpRequest::Redirects): one that leaves the origin is either answered with the redirect
// itself or followed without the caller's headers. Bodies and header values are never logged.
#include "platform/net/HttpTransport.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class CurlTransport final : public HttpTransport {
public:
    // The name of the thread that runs the transfers (it sleeps while there are none).
    static constexpr const char* kWorkerThreadName = "hv-transfers";

    struct Options {
        // A PEM file of one or more CA certificates trusted in addition to the system's.
        std::optional<std::filesystem::path> extraCAFile;
        long maxConnectionsPerHost = 6;
        std::string userAgent = "Vantorra";
        // Answers larger than this fail (kUnknown) instead of filling memory.
        std::size_t maxBodyBytes = 64u * 1024u * 1024u;
    };

    CurlTransport();
    explicit CurlTransport(Options options);
    // Stops the worker; requests still pending complete with kCancelled.
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void send(HttpRequest request, Completion completion) override;

    // How many certificates of the extra CA file were loaded (0 without one, or when unreadable).
    std::size_t extraCACertificateCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
