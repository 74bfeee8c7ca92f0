#pragma once
// Access tokens handed out at sign-in ("X-Access-Token") and checked on later requests.
// The program sends "HV " followed by the Base64 of the token it received; the bare token is
// accepted too, for hand-written requests. A token carries its own signature (HMAC-SHA256 with the
// services' key) and the time it was issued: it stays good for 30 days, and, with a key kept in the
// services' folder, over every restart of the services, as a member's sign-in does against the
// retailer's own. Without a kept key, tokens live for the run.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace samples {

class AccessTokens {
public:
    static constexpr long long kLifetimeSeconds = 30LL * 24 * 3600;

    // Signs with a random key of its own until useKey() names another.
    AccessTokens();
    void useKey(std::string key);
    // The key kept in `file` (owner-only), made there when missing or damaged; nullopt, with the
    // reason in `problem`, when it can be neither read nor written. When a file that was there is
    // replaced, `replaced` says what was wrong with it ("empty", "damaged", "unreadable: ...").
    static std::optional<std::string> keptKey(const std::filesystem::path& file,
                                              std::string* problem = nullptr,
                                              std::string* replaced = nullptr);

    std::string issue();
    bool acceptsAuthorization(std::string_view authorization) const;
    bool isValid(const std::string& token) const;

private:
    std::string signature(std::string_view body) const;
    std::string m_key;
};

} // namespace samples
