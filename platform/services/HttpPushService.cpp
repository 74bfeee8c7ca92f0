/*
 * Talks to the push inbox over HTTP. Each public call builds a request, sends it through the
 * injected transport or HttpTransport::shared(), and reports through its completion on the
 * transport's thread. Any 2xx answer is success; a missing response or any other status is
 * failure. List answers are decoded field by field into InboxMessage values. Requests under the
 * inbox URL carry the Authorization header, but a message body gets it only when it comes from the
 * inbox's https origin. The state is the normalized inbox URL, the credentials and the optional
 * transport, none changed after construction.
 */
#include "platform/services/HttpPushService.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/JsonMembers.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/URL.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

// Parses one fixed UTC form with a POSIX locale, so the user's locale settings cannot change how
// the text is read; missing or unmatched text gives nullopt.
std::optional<Date> parseTimestamp(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    DateFormatter formatter("yyyy-MM-dd'T'HH:mm:ss'Z'");
    formatter.setTimeZone(TimeZone::utc());
    formatter.setLocale(Locale::posix());
    return formatter.dateFromString(*text);
}

// Extras are texts; a number or a boolean there is kept as its JSON text.
std::string textOf(const Json& value) {
    if (value.is_string())
        return value.get_ref<const std::string&>();
    if (value.is_null())
        return {};
    // Compact JSON text, so 3 becomes "3" and true becomes "true"; invalid UTF-8 is replaced
    // rather than thrown on.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool succeeded(const HttpResult& result) {
    // A transport failure leaves no response, which counts as failure like any status outside 200
    // to 299.
    return result.response && result.response->statusCode >= 200 && result.response->statusCode < 300;
}

} // namespace

HttpPushService::HttpPushService(std::string inboxURL, PushCredentials credentials,
                                 std::shared_ptr<HttpTransport> transport)
    : m_inboxURL(std::move(inboxURL)), m_credentials(std::move(credentials)),
      m_transport(std::move(transport)) {
    if (!m_inboxURL.empty() && m_inboxURL.back() != '/')
        m_inboxURL += '/';
}

std::string HttpPushService::authorizationValue() const {
    return m_credentials.authorizationValue();
}

std::string HttpPushService::channelURL() const {
    // Strict escaping keeps a slash or other reserved character in the channel ID from changing
    // the path.
    return m_inboxURL + "channels/" + text::percentEscapeStrict(m_credentials.channelID);
}

void HttpPushService::send(std::string method, std::string url, std::string body,
                           std::function<void(HttpResult)> done) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.headers.set("Authorization", authorizationValue());
    request.headers.set("Accept", "application/json");
    // GET requests pass an empty body, so they go without a body or Content-Type.
    if (!body.empty()) {
        request.headers.set("Content-Type", "application/json");
        request.body = std::move(body);
    }
    request.timeoutSeconds = 30;
    // Chosen per request, so a null transport uses whatever HttpTransport::shared() returns at
    // that moment.
    auto transport = m_transport ? m_transport : HttpTransport::shared();
    transport->send(std::move(request), std::move(done));
}

// Runs on the transport's worker: every field is read by kind, and a field of another kind reads as
// absent, so no answer can throw here.
std::optional<std::vector<InboxMessage>> HttpPushService::decodeMessages(std::string_view body) {
    // Parsing without exceptions turns a malformed body into a discarded value, which has no
    // "messages" array and so gives nullopt.
    const Json json = Json::parse(body, nullptr, false);
    const Json* list = json::arrayMember(json, "messages");
    if (!list)
        return std::nullopt;
    std::vector<InboxMessage> messages;
    for (const auto& item : *list) {
        // An item without a text message_id is skipped; other fields fall back to an empty title
        // and body URL, Date() for a missing or unreadable sent time, no expiry, unread and not
        // deleted.
        auto messageID = json::stringMember(item, "message_id");
        if (!messageID)
            continue;
        InboxMessage message;
        message.messageID = std::move(*messageID);
        message.title = json::stringMember(item, "title").value_or("");
        message.sentDate = parseTimestamp(json::stringMember(item, "sent")).value_or(Date());
        message.expirationDate = parseTimestamp(json::stringMember(item, "expiry"));
        message.unread = json::boolMember(item, "unread").value_or(true);
        message.deleted = json::boolMember(item, "deleted").value_or(false);
        message.bodyURL = json::stringMember(item, "message_body_url").value_or("");
        if (const Json* extra = json::objectMember(item, "extra"))
            for (const auto& [key, value] : extra->items())
                message.extras[key] = textOf(value);
        messages.push_back(std::move(message));
    }
    return messages;
}

void HttpPushService::fetchMessages(MessagesCompletion completion) {
    send("GET", channelURL() + "/messages", {}, [completion = std::move(completion)](HttpResult result) {
        if (!succeeded(result)) {
            completion(std::nullopt);
            return;
        }
        completion(decodeMessages(result.response->body));
    });
}

// Posts {"messages": [ids]} to .../messages/<action>; an empty ID list still sends a request. The
// completion may be empty.
void HttpPushService::mark(const char* action, const std::vector<std::string>& messageIDs,
                           Completion completion) {
    Json body = Json::object();
    body["messages"] = messageIDs;
    send("POST", channelURL() + "/messages/" + action,
         body.dump(-1, ' ', false, Json::error_handler_t::replace),
         [completion = std::move(completion)](HttpResult result) {
             if (completion)
                 completion(succeeded(result));
         });
}

void HttpPushService::markRead(const std::vector<std::string>& messageIDs, Completion completion) {
    mark("read", messageIDs, std::move(completion));
}

void HttpPushService::markDeleted(const std::vector<std::string>& messageIDs, Completion completion) {
    mark("delete", messageIDs, std::move(completion));
}

namespace {

// "scheme://host:port" with the scheme's default port filled in; nullopt for anything else.
std::optional<std::string> originOf(const std::string& address) {
    const auto url = URL::parse(address);
    if (!url || !url->scheme() || !url->host() || url->host()->empty())
        return std::nullopt;
    const std::string scheme = text::toLower(*url->scheme());
    if (scheme != "https" && scheme != "http")
        return std::nullopt;
    std::string port = url->port().value_or("");
    if (port.empty())
        port = scheme == "https" ? "443" : "80";
    return scheme + "://" + text::toLower(*url->host()) + ":" + port;
}

} // namespace

bool HttpPushService::isOnInboxOrigin(const std::string& url) const {
    const auto origin = originOf(url);
    return origin && origin->starts_with("https://") && origin == originOf(m_inboxURL);
}

void HttpPushService::fetchMessageBody(const std::string& url, BodyCompletion completion) {
    // Bodies come over https only, from any host; a plain-http or other address is not requested.
    const auto origin = originOf(url);
    if (!origin || !origin->starts_with("https://")) {
        if (completion)
            completion(std::nullopt);
        return;
    }
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = 60;
    request.headers.set("Accept", "text/html");
    // The credential goes only to the service's own origin, and no request follows a redirect off
    // its origin (so it never drops to plain http either).
    if (isOnInboxOrigin(url))
        request.headers.set("Authorization", authorizationValue());
    request.redirects = HttpRequest::Redirects::SameOrigin;
    auto transport = m_transport ? m_transport : HttpTransport::shared();
    transport->send(std::move(request), [completion = std::move(completion)](HttpResult result) {
        if (!completion)
            return;
        if (!succeeded(result))
            completion(std::nullopt);
        else
            completion(result.response->body);
    });
}

// The PUT goes to the channel itself, not .../messages, and all four fields are always sent.
void HttpPushService::updateChannel(const PushChannelState& state, Completion completion) {
    Json body = Json::object();
    body["alias"] = state.alias;
    body["tags"] = state.tags;
    body["device_token"] = state.deviceToken;
    body["opt_in"] = state.optIn;
    send("PUT", channelURL(), body.dump(-1, ' ', false, Json::error_handler_t::replace),
         [completion = std::move(completion)](HttpResult result) {
             if (completion)
                 completion(succeeded(result));
         });
}

} // namespace platform
