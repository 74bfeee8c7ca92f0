#pragma once
// The push-notification client: whether the person's notifications are on, the device's tags (one
// per message category it receives), alias and token, the badge, and the shared message inbox.
// Tags, alias, token and the switch are kept in user defaults and sent to the service after each
// change: one update at a time, the next one (carrying the state as it then stands) only once the
// service has answered the last, so that quick changes cannot reach it out of order and leave it
// with an older state. Use it from the main thread.
#include "platform/foundation/Data.h"
#include "platform/services/InboxMessageList.h"
#include "platform/services/PushConfiguration.h"
#include "platform/services/PushService.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class UserDefaults;

class PushClient {
public:
    // The service's own link scheme; message bodies wrap outside links in callbackPrefix().
    static constexpr const char* kLinkScheme = "vantorrapush://";

    static constexpr const char* kEnabledKey = "PushUserNotificationsEnabled";
    static constexpr const char* kTagsKey = "PushTags";
    static constexpr const char* kAliasKey = "PushAlias";
    static constexpr const char* kDeviceTokenKey = "PushDeviceToken";
    static constexpr const char* kBadgeKey = "PushBadge";

    PushClient(UserDefaults& defaults, std::shared_ptr<PushService> service,
               PushConfiguration configuration = {});
    ~PushClient();
    PushClient(const PushClient&) = delete;
    PushClient& operator=(const PushClient&) = delete;

    // The program's client. Before takeOff() it has a service that can reach nothing.
    static PushClient& shared();
    // Starts the program's client on the configuration's service, with the device's channel
    // (PushCredentials on the standard user defaults and the shared secret store).
    static void takeOff(const PushConfiguration& configuration);
    // Replaces the program's client (tests); nullptr forgets it.
    static void setShared(std::shared_ptr<PushClient> client);

    bool userPushNotificationsEnabled() const;
    void setUserPushNotificationsEnabled(bool enabled);

    // A tag already present is not added twice; removing a missing tag does nothing.
    void addTags(const std::string& tag);
    void addTags(const std::vector<std::string>& tags);
    void removeTags(const std::string& tag);
    void removeTags(const std::vector<std::string>& tags);
    std::vector<std::string> tags() const;

    std::string alias() const;
    void setAlias(const std::string& alias);

    // Lower-case hex of the token; empty before one is known.
    std::string deviceToken() const;
    void setDeviceToken(const Data& token);
    // The desktop has no notification server: a token is made once for this installation and
    // handed to `completion` on the main thread.
    void registerForRemoteNotifications(std::function<void(Data token)> completion);

    int badge() const;
    void setBadge(int badge);
    void resetBadge() { setBadge(0); }

    InboxMessageList& messageList() { return *m_messageList; }
    // The message's body page, handed to `completion` on the main thread (nullopt when it could not
    // be fetched, or its address is not https). The credential goes only to the service's own origin.
    void fetchMessageBody(const InboxMessage& message,
                          std::function<void(std::optional<std::string>)> completion);
    // The "Authorization" header value for fetching message bodies.
    std::string inboxAuthorization() const;
    // kLinkScheme followed by "callback/url/?q=".
    std::string callbackPrefix() const;
    bool isInProduction() const { return m_configuration.inProduction; }

private:
    struct ChannelLink;
    void updateChannel();
    void sendChannelState();
    void channelUpdateFinished(bool succeeded);
    void storeTags(const std::vector<std::string>& tags);

    UserDefaults& m_defaults;
    std::shared_ptr<PushService> m_service;
    PushConfiguration m_configuration;
    std::unique_ptr<InboxMessageList> m_messageList;
    std::shared_ptr<ChannelLink> m_channelLink;
    bool m_channelUpdateInFlight = false;
    bool m_channelUpdatePending = false;
};

} // namespace platform
