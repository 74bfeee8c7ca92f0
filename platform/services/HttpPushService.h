#pragma once
// The push service over HTTPS. With <inbox> the configuration's inboxURL and <channel> the device's:
//   GET  <inbox>channels/<channel>/messages          -> {"messages": [message, ...]}
//   POST <inbox>channels/<channel>/messages/read     {"messages": [id, ...]}
//   POST <inbox>channels/<channel>/messages/delete   {"messages": [id, ...]}
//   PUT  <inbox>channels/<channel>                   {"alias", "tags", "device_token", "opt_in"}
// A message: {"message_id", "title", "sent", "expiry" (optional), "unread", "message_body_url",
// "extra": {text: text}}, dates as "2026-01-15T17:00:00Z". Every request carries the channel's
// Basic authorization. Answers are decoded on the transport's worker.
#include "platform/net/HttpTransport.h"
#include "platform/services/PushCredentials.h"
#include "platform/services/PushService.h"

#include <memory>
#include <optional>
#include <string_view>

namespace platform {

class HttpPushService : public PushService {
public:
    // `transport` nullptr: HttpTransport::shared() at each request.
    HttpPushService(std::string inboxURL, PushCredentials credentials,
                    std::shared_ptr<HttpTransport> transport = nullptr);

    void fetchMessages(MessagesCompletion completion) override;
    void markRead(const std::vector<std::string>& messageIDs, Completion completion) override;
    void markDeleted(const std::vector<std::string>& messageIDs, Completion completion) override;
    void updateChannel(const PushChannelState& state, Completion completion) override;
    void fetchMessageBody(const std::string& url, BodyCompletion completion) override;
    // Whether the address is https on the inbox's own origin (scheme, host and port).
    bool isOnInboxOrigin(const std::string& url) const;
    std::string authorizationValue() const override;

    // The messages of a list answer; nullopt when it is not one.
    static std::optional<std::vector<InboxMessage>> decodeMessages(std::string_view body);

private:
    std::string channelURL() const;
    void send(std::string method, std::string url, std::string body, std::function<void(HttpResult)> done);
    void mark(const char* action, const std::vector<std::string>& messageIDs, Completion completion);

    std::string m_inboxURL;
    PushCredentials m_credentials;
    std::shared_ptr<HttpTransport> m_transport;
};

} // namespace platform
