#pragma once
// The one customer the sample services know. Its e-mail, password and trade-credit PIN come from the
// environment ($VANTORRA_DEMO_EMAIL, $VANTORRA_DEMO_PASSWORD, $VANTORRA_DEMO_PIN) or a settings file
// ({"demoEmail", "demoPassword", "demoPin"}); no password or PIN is built in: without one, a random
// one is made for this run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace samples {

class DemoAccount {
public:
    // An empty PIN unlocks no card.
    DemoAccount(std::string email, std::string password, bool passwordGenerated, std::string pin = {},
                bool pinGenerated = false);

    // The environment wins over the settings file; a missing or unreadable file counts as empty.
    static DemoAccount fromSettings(const std::optional<std::filesystem::path>& settingsFile);
    static std::string randomPassword();
    // Four random digits.
    static std::string randomPin();

    const std::string& email() const { return m_email; }
    const std::string& password() const { return m_password; }
    bool passwordGenerated() const { return m_passwordGenerated; }
    const std::string& pin() const { return m_pin; }
    bool pinGenerated() const { return m_pinGenerated; }
    // Whether `pin` is the account's trade-credit PIN (compared in constant time).
    bool acceptsPin(std::string_view pin) const;

    // An "Authorization" value "Basic <Base64 of email:password>" naming this account (the e-mail
    // compared ignoring letter case, the password exactly).
    bool acceptsBasicAuthorization(std::string_view authorization) const;

private:
    std::string m_email;
    std::string m_password;
    bool m_passwordGenerated;
    std::string m_pin;
    bool m_pinGenerated;
};

} // namespace samples
