#pragma once
// Access tokens handed out at sign-in ("X-Access-Token") and checked on later requests.
// The program sends "HV " followed by the Base64 of the token it received; the bare token is
// accepted too, for hand-written requests. Tokens live for the run of the server.
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace samples {

class AccessTokens {
public:
    std::string issue();
    bool acceptsAuthorization(std::string_view authorization) const;
    bool isValid(const std::string& token) const;

private:
    mutable std::mutex m_mutex;
    std::set<std::string> m_tokens;
};

} // namespace samples
