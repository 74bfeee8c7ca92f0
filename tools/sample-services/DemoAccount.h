#pragma once
// The one customer the sample services know. Its e-mail and password come from the environment
// ($VANTORRA_DEMO_EMAIL, $VANTORRA_DEMO_PASSWORD) or a settings file ({"demoEmail", "demoPassword"});
// no password is built in: without one, a random password is made for this run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace samples {

class DemoAccount {
public:
    DemoAccount(std::string email, std::string password, bool passwordGenerated);

    // The environment wins over the settings file; a missing or unreadable file counts as empty.
    static DemoAccount fromSettings(const std::optional<std::filesystem::path>& settingsFile);
    static std::string randomPassword();

    const std::string& email() const { return m_email; }
    const std::string& password() const { return m_password; }
    bool passwordGenerated() const { return m_passwordGenerated; }

    // An "Authorization" value "Basic <Base64 of email:password>" naming this account (the e-mail
    // compared ignoring letter case, the password exactly).
    bool acceptsBasicAuthorization(std::string_view authorization) const;

private:
    std::string m_email;
    std::string m_password;
    bool m_passwordGenerated;
};

} // namespace samples
