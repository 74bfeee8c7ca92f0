#pragma once
// The HTTPS server of the sample services, on 127.0.0.1 only. It routes each request to a request
// name through the application's protocol definition, applies the fault plan, checks the
// definition's authentication kind and answers from the fixtures. Each request is logged on one
// line to stderr: method, path without query, status, milliseconds and request name; never
// credentials, tokens or bodies.
#include "tools/sample-services/DemoAccount.h"
#include "tools/sample-services/FaultPlan.h"

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace samples {

struct SampleServerOptions {
    std::filesystem::path certificatesFolder; // made when missing (SampleCertificates)
    std::filesystem::path fixturesFolder;
    std::filesystem::path protocolFile; // the application's HVRestProtocol.json
    std::optional<std::filesystem::path> overlayFolder;
    int port = 0; // 0: any free port
    // With port 0, tried in order before any free port: each is taken when it is free.
    std::vector<int> portsToTry;
    // Accept "PUT /__sample-services/faults/<Name>" (body: a fault, as in FaultPlan) and
    // "DELETE /__sample-services/faults", so tests can change faults while the server runs; and
    // "GET /__sample-services/holds/last" (the last accepted hold), so tests can see what arrived.
    bool enableControl = false;
    bool logRequests = true;
    // The demo customer's membership (a key of the fixture "members").
    std::string member = "pro";
};

class SampleServer {
public:
    // The name every address in the answers carries (pictures, pages, videos, message bodies): no
    // port, so what the program keeps stays good between runs. The overlay routes it to the port of
    // the run; the certificate names it.
    static constexpr const char* kPublicHost = "sample.vantorra.test";
    static constexpr const char* kPublicOrigin = "https://sample.vantorra.test";

    SampleServer(SampleServerOptions options, DemoAccount account);
    ~SampleServer();
    SampleServer(const SampleServer&) = delete;
    SampleServer& operator=(const SampleServer&) = delete;

    // Reads the protocol definition, makes the certificates, binds and writes the overlay (the
    // protocol definition pointed at origin(), the inbox and the web site at kPublicHost, and the
    // route of kPublicHost to origin()).
    // Returns an error text, or nullopt once ready to run.
    std::optional<std::string> start();
    // Serves until stop() (from any thread, or a signal handler's thread).
    void run();
    void stop();

    int port() const;
    std::string origin() const; // "https://127.0.0.1:PORT": where this run listens
    std::size_t routeCount() const;
    std::size_t requestCount() const; // requests received, whatever their answer
    FaultPlan& faults();
    const DemoAccount& account() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace samples
