#pragma once
// The device's channel at the push service: an identifier (kept in user defaults) and a password
// (kept in the secret store) that together authorise the inbox requests. Made on first use; when
// the password is gone (a memory-only secret store after a restart) a new channel is made, since
// the service would not accept the old one without it.
#include <string>

namespace platform {

class SecretStore;
class UserDefaults;

struct PushCredentials {
    static constexpr const char* kChannelKey = "PushChannelID";
    static constexpr const char* kPasswordSecret = "push.channel.password";

    std::string channelID;
    std::string password;

    static PushCredentials loadOrCreate(UserDefaults& defaults, SecretStore& secrets);
    // "Basic " and the Base64 of "channel:password".
    std::string authorizationValue() const;
};

} // namespace platform
