#include "platform/services/HttpPushService.h"

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/PercentEscaping.h"

#include <nlohmann/json.hpp>

namespace platform {
namespace {

std::optional<Date> parseTimestamp(const Json& value) {
    if (!value.is_string())
        return std::nullopt;
    DateFormatter formatter("yyyy-MM-dd'T'HH:mm:ss'Z'");
    formatter.setTimeZone(TimeZone::utc());
    formatter.setLocale(Locale::posix());
    return formatter.dateFromString(value.get<std::string>());
}

std::string textOf(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_null())
        return {};
    return value.dump();
}

bool succeeded(const HttpResult& result) {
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
    return m_inboxURL + "channels/" + text::percentEscapeStrict(m_credentials.channelID);
}

void HttpPushService::send(std::string method, std::string url, std::string body,
                           std::function<void(HttpResult)> done) {
    HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.headers.set("Authorization", authorizationValue());
    request.headers.set("Accept", "application/json");
    if (!body.empty()) {
        request.headers.set("Content-Type", "application/json");
        request.body = std::move(body);
    }
    request.timeoutSeconds = 30;
    auto transport = m_transport ? m_transport : HttpTransport::shared();
    transport->send(std::move(request), std::move(done));
}

std::optional<std::vector<InboxMessage>> HttpPushService::decodeMessages(std::string_view body) {
    const Json json = Json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("messages") || !json["messages"].is_array())
        return std::nullopt;
    std::vector<InboxMessage> messages;
    for (const auto& item : json["messages"]) {
        if (!item.is_object() || !item.contains("message_id") || !item["message_id"].is_string())
            continue;
        InboxMessage message;
        message.messageID = item["message_id"].get<std::string>();
        message.title = textOf(item.value("title", Json()));
        message.sentDate = parseTimestamp(item.value("sent", Json())).value_or(Date());
        message.expirationDate = parseTimestamp(item.value("expiry", Json()));
        message.unread = item.value("unread", true);
        message.deleted = item.value("deleted", false);
        message.bodyURL = textOf(item.value("message_body_url", Json()));
        if (const auto extra = item.find("extra"); extra != item.end() && extra->is_object())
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

void HttpPushService::mark(const char* action, const std::vector<std::string>& messageIDs,
                           Completion completion) {
    Json body = Json::object();
    body["messages"] = messageIDs;
    send("POST", channelURL() + "/messages/" + action, body.dump(),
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

void HttpPushService::updateChannel(const PushChannelState& state, Completion completion) {
    Json body = Json::object();
    body["alias"] = state.alias;
    body["tags"] = state.tags;
    body["device_token"] = state.deviceToken;
    body["opt_in"] = state.optIn;
    send("PUT", channelURL(), body.dump(), [completion = std::move(completion)](HttpResult result) {
        if (completion)
            completion(succeeded(result));
    });
}

} // namespace platform
