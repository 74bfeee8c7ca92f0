/*
 * Scripts HTTP answers for tests. Rules added with on() or onRegex() are kept newest last. send()
 * records every request, takes the newest matching rule (or else the fallback, or else a 404) and
 * turns its Reply into an HttpResult. It then delivers the result through a DispatchQueue, after a
 * delay on the main RunLoop or a sleep on a background worker when the Reply asks for one. The
 * mutex guards the rules, the fallback and the request log; the pending counter is shared with
 * each queued delivery.
 */
#include "platform/net/FakeTransport.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/RunLoop.h"

#include <chrono>
#include <thread>

namespace platform {

FakeTransport::Reply FakeTransport::Reply::status(int statusCode, std::string body) {
    Reply reply;
    reply.m_response = HttpResponse{};
    reply.m_response->statusCode = statusCode;
    reply.m_response->body = std::move(body);
    return reply;
}

FakeTransport::Reply FakeTransport::Reply::json(std::string body, int statusCode) {
    Reply reply = status(statusCode, std::move(body));
    reply.m_response->headers.set("Content-Type", "application/json");
    return reply;
}

FakeTransport::Reply FakeTransport::Reply::failure(NetError error) {
    Reply reply;
    reply.m_error = std::move(error);
    return reply;
}

// A failure reply has no response, so headers given to it are dropped.
FakeTransport::Reply& FakeTransport::Reply::header(std::string name, std::string value) {
    if (m_response)
        m_response->headers.set(name, value);
    return *this;
}

FakeTransport::Reply& FakeTransport::Reply::after(double seconds) {
    m_delay = seconds;
    m_realTime = false;
    return *this;
}

FakeTransport::Reply& FakeTransport::Reply::afterRealTime(double seconds) {
    m_delay = seconds;
    m_realTime = true;
    return *this;
}

FakeTransport::Reply& FakeTransport::Reply::onMainQueue() {
    m_mainQueue = true;
    return *this;
}

// A count of 0 or below is never counted down in send(), so such a rule keeps answering.
FakeTransport::Reply& FakeTransport::Reply::times(int count) {
    m_remaining = count;
    return *this;
}

void FakeTransport::on(std::string method, std::string urlSubstring, Reply reply) {
    std::lock_guard lock(m_mutex);
    m_rules.push_back(Rule{std::move(method), std::move(urlSubstring), std::nullopt, std::move(reply)});
}

void FakeTransport::onRegex(std::string method, const std::string& urlPattern, Reply reply) {
    std::lock_guard lock(m_mutex);
    m_rules.push_back(Rule{std::move(method), {}, std::regex(urlPattern), std::move(reply)});
}

void FakeTransport::setFallback(Reply reply) {
    std::lock_guard lock(m_mutex);
    m_fallback = std::move(reply);
}

void FakeTransport::removeAllRules() {
    std::lock_guard lock(m_mutex);
    m_rules.clear();
}

// An empty substring matches every URL, and regex_search matches anywhere in the URL unless the
// pattern is anchored. The method comparison is case-sensitive.
bool FakeTransport::matches(const Rule& rule, const HttpRequest& request) const {
    if (!rule.method.empty() && rule.method != "*" && rule.method != request.method)
        return false;
    if (rule.pattern)
        return std::regex_search(request.url, *rule.pattern);
    return request.url.find(rule.substring) != std::string::npos;
}

void FakeTransport::send(HttpRequest request, Completion completion) {
    Reply reply;
    {
        std::lock_guard lock(m_mutex);
        m_requests.push_back(request);
        bool found = false;
        // Newest rule first: after on("GET", "/a", json(...)) and then on("*", "/a",
        // status(500).times(1)), the first GET /a gets the 500 and drops that rule, and the next
        // one gets the JSON.
        for (auto it = m_rules.rbegin(); it != m_rules.rend(); ++it) {
            if (!matches(*it, request))
                continue;
            reply = it->reply;
            if (it->reply.m_remaining > 0 && --it->reply.m_remaining == 0)
                m_rules.erase(std::next(it).base());
            found = true;
            break;
        }
        if (!found)
            reply = m_fallback.value_or(Reply::status(404));
    }

    HttpResult result;
    // A default-constructed Reply, holding neither a response nor an error, answers as a 404.
    if (!reply.m_error && !reply.m_response)
        reply = Reply::status(404);
    if (reply.m_error) {
        result.error = reply.m_error;
    } else {
        result.response = reply.m_response;
        // The response reports the URL that was requested, whatever the rule matched on.
        result.response->url = request.url;
    }

    // Captures nothing of the transport, so a fake released early still lets its answers arrive.
    auto pending = m_pending;
    // The counter goes up before the delivery is queued and down only after the completion
    // returns, so pendingReplies() reaches zero once every completion has finished.
    ++*pending;
    auto deliver = [pending, result = std::move(result), completion = std::move(completion)]() mutable {
        completion(std::move(result));
        --*pending;
    };
    auto dispatch = [mainQueue = reply.m_mainQueue](std::function<void()> task) {
        if (mainQueue)
            DispatchQueue::main().async(std::move(task));
        else
            DispatchQueue::global().async(std::move(task));
    };

    if (reply.m_delay <= 0) {
        dispatch(std::move(deliver));
    } else if (reply.m_realTime) {
        DispatchQueue::global().async(
            [delay = reply.m_delay, dispatch, deliver = std::move(deliver)]() mutable {
                std::this_thread::sleep_for(std::chrono::duration<double>(delay));
                dispatch(std::move(deliver));
            });
    } else {
        // Virtual-time delays wait on the main run loop's timer, then hand delivery to the chosen
        // queue.
        RunLoop::main().after(reply.m_delay, [dispatch, deliver = std::move(deliver)]() mutable {
            dispatch(std::move(deliver));
        });
    }
}

std::vector<HttpRequest> FakeTransport::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::size_t FakeTransport::requestCount() const {
    std::lock_guard lock(m_mutex);
    return m_requests.size();
}

std::optional<HttpRequest> FakeTransport::lastRequest() const {
    std::lock_guard lock(m_mutex);
    if (m_requests.empty())
        return std::nullopt;
    return m_requests.back();
}

std::vector<HttpRequest> FakeTransport::requestsMatching(const std::string& urlSubstring) const {
    std::lock_guard lock(m_mutex);
    std::vector<HttpRequest> found;
    for (const auto& request : m_requests)
        if (request.url.find(urlSubstring) != std::string::npos)
            found.push_back(request);
    return found;
}

void FakeTransport::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

} // namespace platform
