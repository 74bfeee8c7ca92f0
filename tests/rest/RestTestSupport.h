#pragma once
// Fakes of what the REST client reaches outside itself, and a recorder of a request's outcome.
#include "core/service/HydratedValue.h"
#include "core/service/RESTCallbacks.h"
#include "core/service/RESTClientServices.h"
#include "core/service/RESTFailureAnalytics.h"
#include "core/service/RESTSessionContext.h"
#include "core/service/RESTTouchLog.h"
#include "platform/foundation/Json.h"
#include "platform/net/FakeTransport.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace resttest {

class FakeSession : public RESTSessionContext {
public:
    void setAccessToken(const std::string& token) override;
    bool isSignedIn() const override { return signedIn; }
    void resetAppState() override { ++resets; }
    void updateUserInformation(const HydratedValue& answer) override { ++userUpdates; }

    std::vector<std::string> tokens() const;

    std::atomic<bool> signedIn{false};
    std::atomic<int> resets{0};
    std::atomic<int> userUpdates{0};

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_tokens;
};

class RecordingAnalytics : public RESTFailureAnalytics {
public:
    void httpNetworkErrorWithCode(const std::string& statusText, const std::string& url) override;
    void isOfflineErrorWithURL(const std::string& url) override;
    // "http <status text> <url>" or "offline <url>", in order.
    std::vector<std::string> events() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

class RecordingTouchLog : public RESTTouchLog {
public:
    void trackTouchEventWithCustomStr(const std::string& text) override;
    std::vector<std::string> entries() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_entries;
};

// The fakes wired together, as a protocol receives them.
struct Fakes {
    Fakes();
    RESTClientServices services() const;

    std::shared_ptr<platform::FakeTransport> transport = std::make_shared<platform::FakeTransport>();
    std::shared_ptr<FakeSession> session = std::make_shared<FakeSession>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingTouchLog> touchLog = std::make_shared<RecordingTouchLog>();
    std::shared_ptr<std::atomic<bool>> offline = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::vector<std::string>> toasts = std::make_shared<std::vector<std::string>>();

    // Notes how many owners the fakes have with no request in flight (the protocols made so far).
    void markIdle() { m_idleOwners = session.use_count(); }
    // Waits until no request holds the fakes any more (every request in flight keeps a copy of the
    // services), running main-queue work meanwhile; then runs what the requests left on the main queue.
    bool waitUntilRequestsFinish() const;

private:
    long m_idleOwners = 1;
};

// Which callback ran, with what, on which queue.
class Outcome {
public:
    Outcome();
    RESTSuccess success() const;
    RESTFailure failure() const;

    int calls() const;
    bool succeeded() const;
    bool failed() const;
    std::string queue() const;
    HydratedValue result() const;
    std::optional<platform::NetError> error() const;
    std::optional<platform::HttpResponse> response() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

// A protocol definition with one environment "test-env" at https://svc.example/api/ and the given
// request entries.
platform::Json protocolDefinition(const platform::Json& requests,
                                  const std::string& environment = "test-env");
// One request entry (the members of the file format), "v1/" as its production version prefix.
platform::Json requestEntry(const std::string& name, const std::string& verb, const std::string& uri,
                            const std::string& authentication = "",
                            const std::string& accept = "application/json");

} // namespace resttest
