/*
 * Keeps the push settings (enabled flag, tags, alias, device token and badge) in user defaults,
 * and mirrors all but the badge to a PushService as one channel state. Each setter that changes
 * the channel calls updateChannel. While a send is out, later changes only mark it pending, and
 * channelUpdateFinished then sends once more with the current settings. Service answers are moved
 * to the main thread with runOnMain and reach the client through the ChannelLink, so answers that
 * arrive after destruction are dropped. shared() creates a default client lazily, and takeOff
 * replaces it.
 */
#include "platform/services/PushClient.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HttpPushService.h"
#include "platform/services/PushCredentials.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>
#include <random>

namespace platform {
namespace {

std::mutex g_sharedMutex;
std::shared_ptr<PushClient> g_shared;

// Each byte becomes two lowercase digits, high nibble first, so 0xA3 gives "a3" and empty data
// gives "".
std::string hexOf(const Data& data) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (auto byte : data) {
        text += digits[byte >> 4];
        text += digits[byte & 0xF];
    }
    return text;
}

// Digits of either case are accepted. Empty text, odd length or any non-hex character gives
// nullopt. For example, "0aFF" gives {0x0A, 0xFF}, while "abc" is rejected.
std::optional<Data> dataOfHex(const std::string& text) {
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    Data data;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        const int high = nibble(text[i]), low = nibble(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // The high digit is weighted by 16, so 'F','F' gives 15*16+15 = 255.
        data.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return data;
}

} // namespace

// Lets a channel answer arriving after the client is gone be dropped.
struct PushClient::ChannelLink {
    PushClient* client = nullptr;
};

PushClient::PushClient(UserDefaults& defaults, std::shared_ptr<PushService> service,
                       PushConfiguration configuration)
    : m_defaults(defaults), m_service(std::move(service)), m_configuration(std::move(configuration)),
      m_messageList(std::make_unique<InboxMessageList>(m_service)),
      m_channelLink(std::make_shared<ChannelLink>()) {
    // The link is cleared in the destructor, and every queued answer checks it.
    m_channelLink->client = this;
}

PushClient::~PushClient() {
    m_channelLink->client = nullptr;
}

PushClient& PushClient::shared() {
    std::lock_guard lock(g_sharedMutex);
    if (!g_shared) {
        // Not taken off yet: a client whose requests fail until the program starts the real one.
        g_shared = std::make_shared<PushClient>(UserDefaults::standard(),
                                                std::make_shared<HttpPushService>("", PushCredentials{}));
    }
    return *g_shared;
}

void PushClient::takeOff(const PushConfiguration& configuration) {
    // The credentials come from the standard defaults and the secret store, created there when
    // they are absent.
    auto credentials = PushCredentials::loadOrCreate(UserDefaults::standard(), SecretStore::shared());
    auto service = std::make_shared<HttpPushService>(configuration.inboxURL, std::move(credentials));
    auto client = std::make_shared<PushClient>(UserDefaults::standard(), std::move(service), configuration);
    // The new client uses the same standard defaults as the lazily made one, so its stored
    // settings carry over. Only later calls to shared() see the new client.
    setShared(std::move(client));
}

void PushClient::setShared(std::shared_ptr<PushClient> client) {
    std::lock_guard lock(g_sharedMutex);
    g_shared = std::move(client);
}

bool PushClient::userPushNotificationsEnabled() const {
    // An unset key falls back to the configuration's default. Once the setter has run, the stored
    // value wins.
    if (!m_defaults.hasKey(kEnabledKey))
        return m_configuration.userNotificationsEnabledByDefault;
    return m_defaults.boolForKey(kEnabledKey);
}

void PushClient::setUserPushNotificationsEnabled(bool enabled) {
    m_defaults.setBool(enabled, kEnabledKey);
    updateChannel();
}

std::vector<std::string> PushClient::tags() const {
    std::vector<std::string> tags;
    // A missing array gives no tags, and any entry that is not a string is skipped.
    if (auto stored = m_defaults.arrayForKey(kTagsKey))
        for (const auto& tag : *stored)
            if (tag.is_string())
                tags.push_back(tag.get<std::string>());
    return tags;
}

void PushClient::storeTags(const std::vector<std::string>& tags) {
    // Every tag change rewrites the whole list and sends the channel, even when the list is
    // unchanged.
    m_defaults.setObject(Json(tags), kTagsKey);
    updateChannel();
}

void PushClient::addTags(const std::string& tag) {
    addTags(std::vector<std::string>{tag});
}

// Order is kept, and empty or duplicate tags are skipped. For example, current ["a"] with added
// ["b","a",""] gives ["a","b"].
void PushClient::addTags(const std::vector<std::string>& added) {
    auto current = tags();
    for (const auto& tag : added)
        if (!tag.empty() && std::find(current.begin(), current.end(), tag) == current.end())
            current.push_back(tag);
    storeTags(current);
}

void PushClient::removeTags(const std::string& tag) {
    removeTags(std::vector<std::string>{tag});
}

// Every occurrence of each listed tag is removed, and tags that are not present are ignored.
void PushClient::removeTags(const std::vector<std::string>& removed) {
    auto current = tags();
    std::erase_if(current, [&](const std::string& tag) {
        return std::find(removed.begin(), removed.end(), tag) != removed.end();
    });
    storeTags(current);
}

std::string PushClient::alias() const {
    return m_defaults.stringForKey(kAliasKey).value_or("");
}

void PushClient::setAlias(const std::string& alias) {
    m_defaults.setString(alias, kAliasKey);
    updateChannel();
}

std::string PushClient::deviceToken() const {
    return m_defaults.stringForKey(kDeviceTokenKey).value_or("");
}

void PushClient::setDeviceToken(const Data& token) {
    // The token is kept as hex text, so bytes 0x01 0xFF are stored and sent as "01ff".
    m_defaults.setString(hexOf(token), kDeviceTokenKey);
    updateChannel();
}

void PushClient::registerForRemoteNotifications(std::function<void(Data token)> completion) {
    // A stored token that parses as hex is reused. Otherwise 32 random bytes are made, but they
    // are not stored here, so they persist only if the caller passes them to setDeviceToken.
    auto token = dataOfHex(deviceToken());
    if (!token) {
        std::random_device random;
        token = Data(32);
        for (auto& byte : *token)
            byte = static_cast<std::uint8_t>(random() & 0xFFu);
    }
    // The completion always runs later on the main queue, even when the token was already stored.
    DispatchQueue::main().async([completion = std::move(completion), token = *token] {
        if (completion)
            completion(token);
    });
}

int PushClient::badge() const {
    return static_cast<int>(m_defaults.integerForKey(kBadgeKey));
}

void PushClient::setBadge(int badge) {
    // The badge is not part of the channel state, so changing it sends nothing.
    m_defaults.setInteger(badge, kBadgeKey);
}

void PushClient::fetchMessageBody(const InboxMessage& message,
                                  std::function<void(std::optional<std::string>)> completion) {
    // The body is delivered on the main thread, and only while the client is alive and a
    // completion was given.
    std::weak_ptr<ChannelLink> link = m_channelLink;
    m_service->fetchMessageBody(
        message.bodyURL, [link, completion = std::move(completion)](std::optional<std::string> html) mutable {
            runOnMain([link, completion = std::move(completion), html = std::move(html)]() mutable {
                auto alive = link.lock();
                if (alive && alive->client && completion)
                    completion(std::move(html));
            });
        });
}

std::string PushClient::inboxAuthorization() const {
    return m_service->authorizationValue();
}

std::string PushClient::callbackPrefix() const {
    // The result is the link scheme followed by "callback/url/?q=".
    return std::string(kLinkScheme) + "callback/url/?q=";
}

void PushClient::updateChannel() {
    // While an update is out, later changes wait for its answer and then go as one update.
    if (m_channelUpdateInFlight) {
        // For example, three changes made during one send trigger only one more send after the
        // answer, and that send carries all three.
        m_channelUpdatePending = true;
        return;
    }
    sendChannelState();
}

void PushClient::sendChannelState() {
    // The state is read from the defaults at send time, so a single send carries every change that
    // was held back.
    PushChannelState state;
    state.alias = alias();
    state.tags = tags();
    state.deviceToken = deviceToken();
    state.optIn = userPushNotificationsEnabled();
    // The flags are set before the service is called, so a change made during the call is held as
    // pending instead of starting a second send.
    m_channelUpdateInFlight = true;
    m_channelUpdatePending = false;
    std::weak_ptr<ChannelLink> link = m_channelLink;
    m_service->updateChannel(state, [link](bool succeeded) {
        auto finish = [link, succeeded] {
            auto alive = link.lock();
            if (alive && alive->client)
                alive->client->channelUpdateFinished(succeeded);
        };
        // A service that answers at once on the main thread is finished with before the next change.
        runOnMain(std::move(finish));
    });
}

void PushClient::channelUpdateFinished(bool succeeded) {
    m_channelUpdateInFlight = false;
    // A failure with no pending change is only logged, not retried. When changes are pending, the
    // new send carries the whole state anyway.
    if (!succeeded && !m_channelUpdatePending)
        log::info("the push service did not take the channel's settings; they are sent again with the next "
                  "change");
    if (m_channelUpdatePending)
        sendChannelState();
}

} // namespace platform
