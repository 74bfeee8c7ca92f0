/*
 * Builds the single demo account and checks sign-in secrets against it. fromSettings takes each
 * value from the environment first, then the settings file, and fills a missing password or PIN
 * from randomPassword or randomPin, recording which ones were generated. acceptsBasicAuthorization
 * and acceptsPin then compare the secrets in constant time, after checking that the lengths match.
 */
#include "tools/sample-services/DemoAccount.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Text.h"

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace samples {
namespace {
constexpr const char* kDefaultEmail = "demo@vantorra.example";

// An unset variable and an empty one both give "", so either falls through to the settings file.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A key whose value is not a string counts as missing.
std::string settingText(const nlohmann::json& settings, const char* key) {
    auto it = settings.find(key);
    return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
}
} // namespace

DemoAccount::DemoAccount(std::string email, std::string password, bool passwordGenerated, std::string pin,
                         bool pinGenerated)
    : m_email(std::move(email)), m_password(std::move(password)), m_passwordGenerated(passwordGenerated),
      m_pin(std::move(pin)), m_pinGenerated(pinGenerated) {}

DemoAccount DemoAccount::fromSettings(const std::optional<std::filesystem::path>& settingsFile) {
    nlohmann::json settings = nlohmann::json::object();
    if (settingsFile) {
        std::ifstream in(*settingsFile);
        if (in) {
            // Parsing with exceptions off turns bad JSON into a discarded value, which is not an
            // object, so the settings stay empty.
            auto parsed = nlohmann::json::parse(in, nullptr, false);
            if (parsed.is_object())
                settings = std::move(parsed);
        }
    }
    std::string email = environment("VANTORRA_DEMO_EMAIL");
    if (email.empty())
        email = settingText(settings, "demoEmail");
    // Only the e-mail has a fixed fallback; the password and PIN fall back to random values.
    if (email.empty())
        email = kDefaultEmail;
    std::string password = environment("VANTORRA_DEMO_PASSWORD");
    if (password.empty())
        password = settingText(settings, "demoPassword");
    std::string pin = environment("VANTORRA_DEMO_PIN");
    if (pin.empty())
        pin = settingText(settings, "demoPin");
    // The flags are taken before the empty values are replaced, so callers can tell generated
    // secrets from configured ones.
    const bool passwordGenerated = password.empty();
    const bool pinGenerated = pin.empty();
    return DemoAccount(email, passwordGenerated ? randomPassword() : password, passwordGenerated,
                       pinGenerated ? randomPin() : pin, pinGenerated);
}

// Each of the 4 random bytes becomes one digit by taking it modulo 10; byte 203 gives '3'.
std::string DemoAccount::randomPin() {
    unsigned char bytes[4];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for the demo PIN");
    std::string pin;
    for (unsigned char byte : bytes)
        pin.push_back(static_cast<char>('0' + byte % 10));
    return pin;
}

bool DemoAccount::acceptsPin(std::string_view pin) const {
    // An empty stored PIN never matches, not even an empty attempt; the lengths are compared first
    // because CRYPTO_memcmp compares a fixed number of bytes.
    return !m_pin.empty() && pin.size() == m_pin.size() &&
           CRYPTO_memcmp(pin.data(), m_pin.data(), pin.size()) == 0;
}

std::string DemoAccount::randomPassword() {
    // The 57 characters leave out I, O and l and the digits 0 and 1; sizeof − 1 drops the
    // terminating null from the modulo.
    static constexpr char kAlphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    unsigned char bytes[20];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for the demo password");
    std::string password;
    for (unsigned char byte : bytes)
        password.push_back(kAlphabet[byte % (sizeof kAlphabet - 1)]);
    return password;
}

bool DemoAccount::acceptsBasicAuthorization(std::string_view authorization) const {
    const std::string value = platform::text::trim(authorization);
    if (value.size() < 6 ||
        !platform::text::equalsIgnoringCase(std::string_view(value).substr(0, 6), "Basic "))
        return false;
    auto decoded = platform::text::base64Decode(platform::text::trim(std::string_view(value).substr(6)));
    if (!decoded)
        return false;
    const std::string credentials = platform::stringFromData(*decoded);
    // The split is at the first colon, so a password may contain colons but an e-mail cannot.
    const auto colon = credentials.find(':');
    if (colon == std::string::npos)
        return false;
    const std::string email = credentials.substr(0, colon);
    const std::string password = credentials.substr(colon + 1);
    // Both comparisons always run, whatever the e-mail, before their results are combined.
    const bool emailMatches = platform::text::equalsIgnoringCase(email, m_email);
    const bool passwordMatches = password.size() == m_password.size() &&
                                 CRYPTO_memcmp(password.data(), m_password.data(), password.size()) == 0;
    return emailMatches && passwordMatches;
}

} // namespace samples
