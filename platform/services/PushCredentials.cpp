/*
 * Loads the device's push channel or makes a new one. A stored channel is reused only when both
 * halves are present and non-empty: the identifier in user defaults and the password in the secret
 * store. Otherwise both are replaced, with the password saved before the identifier.
 */
#include "platform/services/PushCredentials.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/SecretStore.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Uuid.h"

#include <random>

namespace platform {
namespace {
// Each random byte becomes two lower-case hex digits, so 24 bytes give a 48-character password.
std::string randomHex(std::size_t bytes) {
    static const char* digits = "0123456789abcdef";
    std::random_device random;
    std::string text;
    for (std::size_t i = 0; i < bytes; ++i) {
        const auto value = static_cast<unsigned>(random()) & 0xFFu;
        text += digits[value >> 4];
        text += digits[value & 0xF];
    }
    return text;
}
} // namespace

PushCredentials PushCredentials::loadOrCreate(UserDefaults& defaults, SecretStore& secrets) {
    PushCredentials credentials;
    auto channel = defaults.stringForKey(kChannelKey);
    auto password = secrets.load(kPasswordSecret);
    if (channel && !channel->empty() && password && !password->empty()) {
        credentials.channelID = *channel;
        credentials.password = stringFromData(*password);
        return credentials;
    }
    // If either half is missing, both are made anew, so an identifier left without its password is
    // overwritten.
    credentials.channelID = text::toLower(text::uuidString());
    credentials.password = randomHex(24);
    secrets.save(kPasswordSecret, dataFromString(credentials.password));
    defaults.setString(credentials.channelID, kChannelKey);
    return credentials;
}

std::string PushCredentials::authorizationValue() const {
    return "Basic " + text::base64Encode(channelID + ":" + password);
}

} // namespace platform
