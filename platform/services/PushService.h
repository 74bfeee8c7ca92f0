#pragma once
// The push service as the client sees it: the device's channel (alias, tags, token, opt-in) and its
// message inbox. The program talks HTTP to it (HttpPushService); tests use FakePushService.
// Completions may run on any thread.
#include "platform/services/InboxMessage.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct PushChannelState {
    std::string alias;
    std::vector<std::string> tags;
    std::string deviceToken;
    bool optIn = true;
};

class PushService {
public:
    using MessagesCompletion = std::function<void(std::optional<std::vector<InboxMessage>> messages)>;
    using Completion = std::function<void(bool succeeded)>;
    // The page's HTML, or nullopt when it could not be fetched.
    using BodyCompletion = std::function<void(std::optional<std::string> html)>;
    virtual ~PushService() = default;

    // The inbox, newest first or in any order; nullopt when it could not be fetched.
    virtual void fetchMessages(MessagesCompletion completion) = 0;
    virtual void markRead(const std::vector<std::string>& messageIDs, Completion completion) = 0;
    virtual void markDeleted(const std::vector<std::string>& messageIDs, Completion completion) = 0;
    virtual void updateChannel(const PushChannelState& state, Completion completion) = 0;
    // A message's body page. Only an https address is fetched (any other fails as an unreachable page
    // does); the device's credential goes only with one on the service's own origin, and a body
    // request never follows a redirect off its origin.
    virtual void fetchMessageBody(const std::string& url, BodyCompletion completion) = 0;

    // The "Authorization" header value with which message bodies are fetched for this device.
    virtual std::string authorizationValue() const = 0;
};

} // namespace platform
