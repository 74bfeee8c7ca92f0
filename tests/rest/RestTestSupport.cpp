/*
 * Implements the test doubles for the REST client: a session that records each access token it is
 * given, an analytics sink and a touch log that append strings, and an Outcome recorder. Fakes
 * bundles shared pointers to these and hands them to a protocol as RESTClientServices. Each copy
 * of those services holds the session, so waitUntilRequestsFinish compares the session's use count
 * with the count noted by markIdle. Every recorder locks its own mutex, so callbacks may write
 * from any queue while the test reads. protocolDefinition and requestEntry build the JSON a
 * protocol is loaded from.
 */
#include "RestTestSupport.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

#include <nlohmann/json.hpp>

namespace resttest {

void FakeSession::setAccessToken(const std::string& token) {
    std::lock_guard lock(m_mutex);
    // Appends rather than replaces, so a test can count every token set, duplicates included.
    m_tokens.push_back(token);
}

std::vector<std::string> FakeSession::tokens() const {
    std::lock_guard lock(m_mutex);
    // Returns a copy taken under the lock, so the caller can inspect it while requests keep
    // appending.
    return m_tokens;
}

void RecordingAnalytics::httpNetworkErrorWithCode(const std::string& statusText, const std::string& url) {
    std::lock_guard lock(m_mutex);
    m_events.push_back("http " + statusText + " " + url);
}

void RecordingAnalytics::isOfflineErrorWithURL(const std::string& url) {
    std::lock_guard lock(m_mutex);
    m_events.push_back("offline " + url);
}

std::vector<std::string> RecordingAnalytics::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

void RecordingTouchLog::trackTouchEventWithCustomStr(const std::string& text) {
    std::lock_guard lock(m_mutex);
    m_entries.push_back(text);
}

std::vector<std::string> RecordingTouchLog::entries() const {
    std::lock_guard lock(m_mutex);
    return m_entries;
}

Fakes::Fakes() {
    // A request the test did not script still gets a reply, with the body {}.
    transport->setFallback(platform::FakeTransport::Reply::json("{}"));
}

RESTClientServices Fakes::services() const {
    RESTClientServices services;
    services.transport = transport;
    services.session = session;
    services.analytics = analytics;
    services.touchLog = touchLog;
    // Captures the shared pointer, not the flag's value, so the flag is read at each call and a
    // test can go offline after services() was built.
    services.isOffline = [offline = offline] { return offline->load(); };
    services.displayToast = [toasts = toasts](const std::string& text) { toasts->push_back(text); };
    return services;
}

bool Fakes::waitUntilRequestsFinish() const {
    bool finished =
        platform::RunLoop::main().runUntil([this] { return session.use_count() <= m_idleOwners; });
    // Callbacks the requests posted to the main queue may still be pending after the last owner
    // let go; this runs them, so the Outcome has recorded before the test reads it.
    platform::RunLoop::main().runPending();
    return finished;
}

// Shared by the Outcome and every callback it hands out, so a callback still has somewhere to
// write even if it outlives the Outcome object.
struct Outcome::State {
    std::mutex mutex;
    int calls = 0;
    bool success = false;
    std::string queue;
    HydratedValue result;
    std::optional<platform::NetError> error;
    std::optional<platform::HttpResponse> response;
};

Outcome::Outcome() : m_state(std::make_shared<State>()) {}

RESTSuccess Outcome::success() const {
    return [state = m_state](const HydratedValue& result, const platform::HttpResponse& response) {
        std::lock_guard lock(state->mutex);
        ++state->calls;
        state->success = true;
        // Records the delivering queue's label, so tests can check which queue ran the callback.
        state->queue = platform::DispatchQueue::currentLabel();
        state->result = result;
        state->response = response;
    };
}

RESTFailure Outcome::failure() const {
    return [state = m_state](const std::optional<platform::NetError>& error,
                             const std::optional<platform::HttpResponse>& response) {
        std::lock_guard lock(state->mutex);
        ++state->calls;
        // A second call of either kind overwrites the flag but raises calls to 2, so succeeded()
        // and failed() both return false.
        state->success = false;
        state->queue = platform::DispatchQueue::currentLabel();
        state->error = error;
        state->response = response;
    };
}

int Outcome::calls() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->calls;
}

bool Outcome::succeeded() const {
    std::lock_guard lock(m_state->mutex);
    // True only for exactly one call, and that call a success.
    return m_state->calls == 1 && m_state->success;
}

bool Outcome::failed() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->calls == 1 && !m_state->success;
}

std::string Outcome::queue() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->queue;
}

HydratedValue Outcome::result() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->result;
}

std::optional<platform::NetError> Outcome::error() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->error;
}

std::optional<platform::HttpResponse> Outcome::response() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->response;
}

platform::Json protocolDefinition(const platform::Json& requests, const std::string& environment) {
    platform::Json definition;
    // The environment supplies the base URI, host name and a header sent with its requests.
    definition["environments"][environment] = {
        {"baseUri", "https://svc.example/api/"},
        {"hostName", "svc.example"},
        {"headers", {{"x-client", "environment"}}},
    };
    definition["requests"] = requests;
    return definition;
}

platform::Json requestEntry(const std::string& name, const std::string& verb, const std::string& uri,
                            const std::string& authentication, const std::string& accept) {
    // Every entry is a RESTRequest sending JSON, with no response class mappings and no stored
    // response; the production and beta environments get different version prefixes.
    return {
        {"requestName", name},
        {"requestClassName", "RESTRequest"},
        {"uri", uri},
        {"baseUri", ""},
        {"httpVerb", verb},
        {"accept", accept},
        {"contentType", "application/json"},
        {"serviceVersionMapping", {{"production", "v1/"}, {"beta", "v9/"}}},
        {"responseClassMappings", platform::Json::object()},
        {"authentication", authentication},
        {"storeResponse", "no"},
    };
}

} // namespace resttest
