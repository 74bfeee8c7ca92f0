#pragma once
// A scripted transport for tests: canned answers chosen by method and URL (a substring or a
// regular expression), every request recorded, answers delayed on the run loop's clock (virtual in
// tests) or in real time, transport failures, and completion on a background worker (the default,
// as the real transport) or on the main queue.
//
//   fake->on("GET", "/catalog/search", FakeTransport::Reply::json(R"({"SearchResult":{}})"));
//   fake->onRegex("POST", "trade/quotes$", FakeTransport::Reply::failure({.code =
//   NetError::kTimedOut}).after(2));
//
// The rule added last is tried first, so a test can override a general answer with a special one;
// a rule given times(n) answers n requests and is then dropped. A request no rule matches gets the
// fallback answer (a 404 with an empty body unless set).
#include "platform/net/HttpTransport.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace platform {

class FakeTransport : public HttpTransport {
public:
    class Reply {
    public:
        static Reply status(int statusCode, std::string body = {});
        // A status with "Content-Type: application/json".
        static Reply json(std::string body, int statusCode = 200);
        static Reply failure(NetError error);

        Reply& header(std::string name, std::string value);
        // Answers after `seconds` on the main run loop's clock (advance it in tests).
        Reply& after(double seconds);
        // Answers after `seconds` of real time.
        Reply& afterRealTime(double seconds);
        // Calls the completion on the main queue instead of a background worker.
        Reply& onMainQueue();
        // Answers this many requests, then the rule is dropped.
        Reply& times(int count);

    private:
        friend class FakeTransport;
        std::optional<HttpResponse> m_response;
        std::optional<NetError> m_error;
        double m_delay = 0;
        bool m_realTime = false;
        bool m_mainQueue = false;
        int m_remaining = -1; // -1: for ever
    };

    // `method` "" or "*" matches every method.
    void on(std::string method, std::string urlSubstring, Reply reply);
    void onRegex(std::string method, const std::string& urlPattern, Reply reply);
    void setFallback(Reply reply);
    void removeAllRules();

    void send(HttpRequest request, Completion completion) override;

    // Every request sent, in order.
    std::vector<HttpRequest> requests() const;
    std::size_t requestCount() const;
    std::optional<HttpRequest> lastRequest() const;
    // The requests whose URL holds `urlSubstring`.
    std::vector<HttpRequest> requestsMatching(const std::string& urlSubstring) const;
    void clearRequests();
    // Answers not delivered yet (waiting for their delay or their thread).
    std::size_t pendingReplies() const { return *m_pending; }

private:
    struct Rule {
        std::string method;
        std::string substring;
        std::optional<std::regex> pattern;
        Reply reply;
    };
    bool matches(const Rule& rule, const HttpRequest& request) const;

    mutable std::mutex m_mutex;
    std::vector<Rule> m_rules;
    std::optional<Reply> m_fallback;
    std::vector<HttpRequest> m_requests;
    std::shared_ptr<std::atomic<std::size_t>> m_pending = std::make_shared<std::atomic<std::size_t>>(0);
};

} // namespace platform
