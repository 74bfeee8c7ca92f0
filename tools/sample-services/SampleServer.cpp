/*
 * Runs the sample services as an HTTPS server on 127.0.0.1. SampleServer forwards to an Impl that
 * owns the protocol routes, the fault plan, access tokens, fixtures, handlers, the generated world
 * and the push inbox. start() must come first: it loads the routes, certificates and token key,
 * binds a port, builds the data objects and writes the overlays. run() then blocks while serving,
 * and stop(), called from another thread or the destructor, ends it and cuts injected stalls
 * short. handle() counts and times each request and passes it to dispatch(), which tries control,
 * images, web pages and the inbox before the protocol routes with their faults and authentication.
 */
#include "tools/sample-services/SampleServer.h"

#include "tools/sample-services/AccessTokens.h"
#include "tools/sample-services/FixtureStore.h"
#include "tools/sample-services/ProtocolOverlay.h"
#include "tools/sample-services/ProtocolRoutes.h"
#include "tools/sample-services/SampleCertificates.h"
#include "tools/sample-services/SampleContent.h"
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleImages.h"
#include "tools/sample-services/SampleInbox.h"
#include "tools/sample-services/SampleWorld.h"

#include <sys/socket.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <thread>

namespace samples {
namespace {
constexpr std::string_view kControlPrefix = "/__sample-services/faults";
constexpr std::string_view kLastHoldPath = "/__sample-services/holds/last";
// A body cut off in the middle, as a broken server or connection would leave it.
constexpr const char* kMalformedBody = "{\"Message\": \"this answer stops in the mid";
} // namespace

struct SampleServer::Impl {
    SampleServerOptions options;
    DemoAccount account;
    FaultPlan faults;
    AccessTokens tokens;
    ProtocolRoutes routes;
    std::unique_ptr<FixtureStore> fixtures;
    std::unique_ptr<SampleHandlers> handlers;
    std::unique_ptr<SampleWorld> world; // catalogue, stores, rewards, trade-in and collections
    std::unique_ptr<SampleInbox> inbox; // the push service's inbox, outside the protocol definition
    std::unique_ptr<httplib::SSLServer> server;
    int port = 0;
    int listeningSocket = -1;
    // Incremented in handle from the server's worker threads, hence atomic.
    std::atomic<std::size_t> requests{0};

    // stopping wakes stalled requests under stopMutex. stopRequested keeps a run() that has not
    // yet listened from listening. running tells stop() when listen_after_bind has returned.
    std::mutex stopMutex;
    std::condition_variable stopWake;
    bool stopping = false; // guarded by stopMutex
    std::atomic<bool> stopRequested{false};
    std::atomic<bool> running{false};
    std::mutex logMutex;

    Impl(SampleServerOptions opts, DemoAccount demo) : options(std::move(opts)), account(std::move(demo)) {}

    // The real bound address, used for the protocol overlay; answers themselves carry
    // kPublicOrigin.
    std::string origin() const { return "https://127.0.0.1:" + std::to_string(port); }

    // Sleeps for an injected stall, cut short when the server stops.
    void stall(double seconds) {
        std::unique_lock lock(stopMutex);
        // Returns as soon as stop() sets stopping and notifies, so a long injected delay does not
        // hold up shutdown.
        stopWake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping; });
    }

    std::optional<SampleResponse> control(const httplib::Request& request, std::string_view path) {
        // Without enableControl these paths fall through to the ordinary lookup like any other
        // path.
        if (!options.enableControl)
            return std::nullopt;
        if (path == kLastHoldPath && request.method == "GET")
            return SampleResponse::json(200, world->lastHold());
        if (!path.starts_with(kControlPrefix))
            return std::nullopt;
        const std::string_view rest = path.substr(kControlPrefix.size());
        // DELETE on the prefix itself clears all faults. PUT or POST on prefix/<name> sets one,
        // for example PUT .../faults/GetRewardProduct with the body "delay:2+500".
        if (request.method == "DELETE" && rest.empty()) {
            faults.clear();
            return SampleResponse{204, {}, "application/json", ""};
        }
        if ((request.method == "PUT" || request.method == "POST") && rest.size() > 1 && rest.front() == '/') {
            auto fault = FaultPlan::parseFault(request.body);
            if (!fault)
                return SampleResponse::error(400,
                                             "A fault is 500, delay:2, malformed, or several joined by '+'.");
            // The name is percent-decoded so that it compares equal to the route's request name,
            // which is what faultFor is given.
            faults.set(percentDecode(rest.substr(1)), *fault);
            return SampleResponse{204, {}, "application/json", ""};
        }
        return SampleResponse::error(404, "Unknown control request.");
    }

    SampleResponse dispatch(const httplib::Request& request, std::string& requestName) {
        // Routing ignores the query string; its values reach the handlers through request.params
        // instead.
        const std::string path = request.target.substr(0, request.target.find('?'));
        // Control, images, web pages and the inbox are answered before the route lookup, so
        // injected faults and protocol authentication never apply to them.
        if (auto answer = control(request, path))
            return *answer;
        if (request.method == "GET" &&
            (path.starts_with(SampleImages::kPrefix) || path.starts_with(SampleImages::kSitePrefix))) {
            requestName = "Image";
            if (auto png = SampleImages::forPath(path, options.fixturesFolder))
                return SampleResponse{200, {}, "image/png", *png};
            return SampleResponse{404, {}, "text/plain", "No such picture."};
        }
        if (auto page = answerWebPage(request.method, path)) {
            requestName = "WebPage";
            return *page;
        }
        const std::string credentials = request.get_header_value("Authorization");
        // The inbox gets the raw Authorization header and checks its channel credentials itself.
        if (auto answer = inbox->answer(request.method, path, credentials, request.body)) {
            requestName = "PushInbox";
            return *answer;
        }
        auto match = routes.match(request.method, path);
        if (!match)
            return SampleResponse::error(404, "No request of the protocol definition is served at " +
                                                  request.method + " " + path + ".");
        requestName = match->requestName;
        // Faults are keyed by request name. A delay runs first, and then a status without
        // malformed returns at once: "delay:2+500" sleeps two seconds and answers 500 without
        // calling any handler.
        const auto fault = faults.faultFor(requestName);
        if (fault && fault->delaySeconds > 0)
            stall(fault->delaySeconds);
        if (fault && fault->status != 0 && !fault->malformed)
            return SampleResponse::error(fault->status, "Injected failure.");

        const std::string authorization = request.get_header_value("Authorization");
        const std::string& kind = match->authentication;
        // "basic" checks the demo account, "vantorra" needs a valid token, and "userdefined"
        // accepts no header or a valid token. Any other kind needs nothing.
        const bool authorized = kind == "basic"      ? account.acceptsBasicAuthorization(authorization)
                                : kind == "vantorra" ? tokens.acceptsAuthorization(authorization)
                                : kind == "userdefined"
                                    ? authorization.empty() || tokens.acceptsAuthorization(authorization)
                                    : true;
        if (!authorized)
            return SampleResponse::error(401, "This request needs valid credentials.");

        SampleRequest sample{requestName, request.method, path,        match->pathValues, {},
                             {},          authorization,  request.body};
        for (const auto& [key, value] : request.params)
            sample.query.emplace(key, value);
        // Header names are lower-cased so that headerOf, which lowers the name it looks for, finds
        // them in whatever case the client sent.
        for (const auto& [key, value] : request.headers) {
            std::string lowered = key;
            std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            sample.headers.emplace(std::move(lowered), value);
        }
        // The fixture handlers get the first chance, and the generated world answers what they
        // leave.
        auto answer = handlers->answer(sample);
        if (!answer)
            answer = world->answer(sample);
        if (!answer)
            return SampleResponse::error(404,
                                         "The sample services do not answer \"" + requestName + "\" yet.");
        // A malformed fault lets the handler run, side effects included, then replaces the body
        // with the cut-off JSON and uses the fault's status or 200.
        if (fault && fault->malformed) {
            answer->status = fault->status != 0 ? fault->status : 200;
            answer->contentType = "application/json";
            answer->body = kMalformedBody;
        }
        return *answer;
    }

    void handle(const httplib::Request& request, httplib::Response& response) {
        const auto started = std::chrono::steady_clock::now();
        ++requests;
        // Stays "-" in the log for control requests and for paths that match no route.
        std::string requestName = "-";
        SampleResponse answer = dispatch(request, requestName);
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers)
            response.set_header(name, value);
        // An empty body sets no content, so a 204 goes out without one.
        if (!answer.body.empty())
            response.set_content(answer.body, answer.contentType);
        if (options.logRequests) {
            const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started);
            const std::string path = request.target.substr(0, request.target.find('?'));
            // Lines from concurrent requests are written under logMutex so that they do not
            // interleave.
            std::lock_guard lock(logMutex);
            std::fprintf(stderr, "%s %s %d %lldms %s\n", request.method.c_str(), path.c_str(), answer.status,
                         static_cast<long long>(elapsed.count()), requestName.c_str());
            std::fflush(stderr);
        }
    }

    std::optional<std::string> start() {
        std::ifstream in(options.protocolFile, std::ios::binary);
        if (!in)
            return "cannot read the protocol definition " + options.protocolFile.string();
        const auto protocol = platform::Json::parse(in, nullptr, false);
        if (!protocol.is_object())
            return "the protocol definition " + options.protocolFile.string() + " is not a JSON object";
        routes = ProtocolRoutes::fromDefinition(protocol, "production");

        if (auto error = SampleCertificates::ensure(options.certificatesFolder))
            return error;
        const auto files = SampleCertificates::inFolder(options.certificatesFolder);
        // Tokens signed with a key kept beside the certificates stay good over restarts: a member
        // signed in stays signed in at the next run, as against the retailer's services.
        std::string keyProblem;
        std::string keyReplaced;
        const auto keyFile = options.certificatesFolder / "token.key";
        // When no key can be kept, tokens are not given one; as the message says, its tokens then
        // last only for this run.
        if (auto key = AccessTokens::keptKey(keyFile, &keyProblem, &keyReplaced)) {
            tokens.useKey(*key);
            if (!keyReplaced.empty())
                std::fprintf(stderr,
                             "the access tokens' key %s was %s: a new one is made, so members signed in "
                             "before must sign in again\n",
                             keyFile.string().c_str(), keyReplaced.c_str());
        } else
            std::fprintf(stderr, "the access tokens' key cannot be kept (%s): tokens last for this run\n",
                         keyProblem.c_str());
        server =
            std::make_unique<httplib::SSLServer>(files.serverCertificate.c_str(), files.serverKey.c_str());
        if (!server->is_valid())
            return "cannot load the server certificate from " + options.certificatesFolder.string();
        // The library refuses request bodies above 4 MiB.
        server->set_payload_max_length(4u * 1024u * 1024u);
        server->set_keep_alive_timeout(2); // so that stopping never waits long for idle connections
        server->set_keep_alive_max_count(1000);
        // Answers leave at once: otherwise an answer written in parts waits for the client's delayed
        // acknowledgement, some 40 ms a request.
        server->set_tcp_nodelay(true);
        // Catch-all routes (not the pre-routing hook, which runs before the body is read).
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            handle(request, response);
        };
        server->Get(".*", handler);
        server->Post(".*", handler);
        server->Put(".*", handler);
        server->Patch(".*", handler);
        server->Delete(".*", handler);
        server->Options(".*", handler);

        // The library listens with a backlog of 5: a program opening its first connections all at once
        // would see some reset. The socket is kept here to listen again with a longer queue.
        // Address reuse only: the library's own options would also let a second server share a port
        // that one already listens on (SO_REUSEPORT), and a port asked for must be refused then.
        server->set_socket_options([this](int socket) {
            int yes = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
            listeningSocket = socket;
        });
        // Port 0 means: try each wanted port in order, then any free port. An explicit port must
        // bind, or start fails.
        if (options.port == 0) {
            for (int wanted : options.portsToTry)
                if (wanted > 0 && wanted <= 65535 && server->bind_to_port("127.0.0.1", wanted)) {
                    port = wanted;
                    break;
                }
            if (port <= 0)
                port = server->bind_to_any_port("127.0.0.1");
            if (port <= 0)
                return std::string("cannot bind 127.0.0.1");
        } else {
            if (!server->bind_to_port("127.0.0.1", options.port))
                return "cannot bind 127.0.0.1:" + std::to_string(options.port);
            port = options.port;
        }
        // The socket recorded by the socket-options callback is listened on again with the
        // system's largest backlog.
        if (listeningSocket >= 0)
            ::listen(listeningSocket, SOMAXCONN);
        // Milliseconds since the epoch, from which the fixtures and the world date their records.
        const long long now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        // Every address an answer carries names the fixed host, which the overlay routes to this run's
        // port: what the program stores with them stays good whatever port a later run gets.
        fixtures = std::make_unique<FixtureStore>(options.fixturesFolder, SampleServer::kPublicOrigin, now);
        // start fails with the returned text before the world is built.
        if (auto problem = SampleHandlers::memberProblem(*fixtures, options.member))
            return problem;
        world = std::make_unique<SampleWorld>(SampleServer::kPublicOrigin, now);
        SampleWorld* points = world.get();
        // The handlers read the member's points through the world, which Impl owns alongside them.
        handlers = std::make_unique<SampleHandlers>(*fixtures, account, tokens, options.member,
                                                    [points] { return points->memberPoints(); });
        inbox = std::make_unique<SampleInbox>(*fixtures, SampleServer::kPublicOrigin);
        if (options.overlayFolder) {
            if (auto error = writeOverlay(*options.overlayFolder, pointProtocolAt(protocol, origin())))
                return error;
            // Message bodies are asked with the inbox's authorization, which goes to the inbox's own
            // origin only: both name the fixed host.
            if (auto error = SampleInbox::writeOverlay(*options.overlayFolder, SampleServer::kPublicOrigin))
                return error;
            if (auto error = writeWebSiteOverlay(*options.overlayFolder, SampleServer::kPublicHost))
                return error;
            if (auto error = writeRoutesOverlay(*options.overlayFolder, SampleServer::kPublicHost,
                                                "127.0.0.1:" + std::to_string(port)))
                return error;
        }
        return std::nullopt;
    }
};

SampleServer::SampleServer(SampleServerOptions options, DemoAccount account)
    : m_impl(std::make_unique<Impl>(std::move(options), std::move(account))) {}

// Stops a running server before Impl and the objects it owns are destroyed.
SampleServer::~SampleServer() {
    stop();
}

std::optional<std::string> SampleServer::start() {
    return m_impl->start();
}

void SampleServer::run() {
    // Without a successful start there is no server, and run returns at once.
    if (!m_impl->server)
        return;
    m_impl->running = true;
    // A stop() that came before this point would be ignored by the library, so it is checked here.
    if (!m_impl->stopRequested)
        m_impl->server->listen_after_bind();
    m_impl->running = false;
}

void SampleServer::stop() {
    // Set before anything else so that a run() that has not yet listened skips listening. Setting
    // stopping and notifying wakes every stalled request.
    m_impl->stopRequested = true;
    {
        std::lock_guard lock(m_impl->stopMutex);
        m_impl->stopping = true;
    }
    m_impl->stopWake.notify_all();
    // httplib ignores a stop that comes before it listens, so ask until run() has returned.
    while (m_impl->server && m_impl->running) {
        m_impl->server->stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int SampleServer::port() const {
    return m_impl->port;
}
std::string SampleServer::origin() const {
    return m_impl->origin();
}
std::size_t SampleServer::routeCount() const {
    return m_impl->routes.size();
}
std::size_t SampleServer::requestCount() const {
    return m_impl->requests.load();
}
FaultPlan& SampleServer::faults() {
    return m_impl->faults;
}
const DemoAccount& SampleServer::account() const {
    return m_impl->account;
}

} // namespace samples
