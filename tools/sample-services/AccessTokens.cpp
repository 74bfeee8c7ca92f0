#include "tools/sample-services/AccessTokens.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/Text.h"

#include <openssl/rand.h>

#include <stdexcept>

namespace samples {

std::string AccessTokens::issue() {
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("no random bytes for an access token");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string token;
    for (unsigned char byte : bytes) {
        token.push_back(kHex[byte >> 4]);
        token.push_back(kHex[byte & 15]);
    }
    std::lock_guard lock(m_mutex);
    m_tokens.insert(token);
    return token;
}

bool AccessTokens::isValid(const std::string& token) const {
    std::lock_guard lock(m_mutex);
    return m_tokens.count(token) > 0;
}

bool AccessTokens::acceptsAuthorization(std::string_view authorization) const {
    const std::string value = platform::text::trim(authorization);
    if (value.size() < 3 || !platform::text::equalsIgnoringCase(std::string_view(value).substr(0, 3), "HV "))
        return false;
    const std::string credential = platform::text::trim(std::string_view(value).substr(3));
    if (credential.empty())
        return false;
    if (auto decoded = platform::text::base64Decode(credential);
        decoded && isValid(platform::stringFromData(*decoded)))
        return true;
    return isValid(credential);
}

} // namespace samples
