/*
 * Issues and checks self-signed access tokens. A token is 80 lowercase hex characters: 32 from
 * random bytes, 16 for the issue time in seconds as a big-endian 64-bit number, and 32 for the
 * first 16 bytes of an HMAC-SHA256 of those first 48 characters under m_key. issue() builds one;
 * isValid() recomputes the signature and checks the token's age; acceptsAuthorization() unwraps a
 * header value before checking it. keptKey() reads or makes a key file whose text useKey() can
 * install, and tokens verify only under the key they were signed with.
 */
#include "tools/sample-services/AccessTokens.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/FileContents.h"
#include "platform/foundation/Text.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace samples {
namespace {

constexpr std::size_t kRandomHex = 32;    // 16 random bytes
constexpr std::size_t kIssuedHex = 16;    // seconds since the epoch, 64 bits
constexpr std::size_t kSignatureHex = 32; // the first 16 bytes of the HMAC
constexpr std::size_t kKeyHex = 64;

// Each byte becomes two lowercase digits, high nibble first, so 0x3f gives "3f" and the output is
// twice the byte count.
std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 15]);
    }
    return text;
}

// This throws rather than returning anything when OpenSSL cannot supply random bytes; the result
// holds 2·bytes hex characters.
std::string randomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(raw.data()), static_cast<int>(bytes)) != 1)
        throw std::runtime_error("no random bytes for an access token");
    return hex(reinterpret_cast<const unsigned char*>(raw.data()), bytes);
}

// Only lowercase digits count, so a token written in capitals is rejected; empty text passes,
// which is why callers check the length first.
bool isHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

long long nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

// The key is the 64-character hex text itself, and HMAC is fed those characters, not the 32 bytes
// they spell.
AccessTokens::AccessTokens() : m_key(randomHex(kKeyHex / 2)) {}

void AccessTokens::useKey(std::string key) {
    m_key = std::move(key);
}

std::optional<std::string> AccessTokens::keptKey(const std::filesystem::path& file, std::string* problem,
                                                 std::string* replaced) {
    std::string reason;
    std::string wrong;
    if (auto text = platform::files::readText(file, 4096, &reason)) {
        const std::string key = platform::text::trimWhitespaceAndNewlines(*text);
        // After trimming, only exactly 64 lowercase hex characters are accepted; anything else is
        // overwritten with a fresh key.
        if (key.size() == kKeyHex && isHex(key))
            return key;
        wrong = key.empty() ? "empty" : "damaged";
    } else if (reason != "no such file") {
        wrong = "unreadable: " + reason;
    }
    if (replaced)
        *replaced = wrong;
    const std::string key = randomHex(kKeyHex / 2);
    // When the new key cannot be written, no key is returned at all.
    if (!platform::files::writeOwnerOnly(file, key + "\n", problem))
        return std::nullopt;
    return key;
}

std::string AccessTokens::signature(std::string_view body) const {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha256(), m_key.data(), static_cast<int>(m_key.size()),
         reinterpret_cast<const unsigned char*>(body.data()), body.size(), mac, &size);
    // SHA-256 yields 32 bytes; only the first 16 are kept, giving the 32 hex characters of
    // kSignatureHex.
    return hex(mac, std::min<std::size_t>(size, kSignatureHex / 2));
}

std::string AccessTokens::issue() {
    const unsigned long long issued = static_cast<unsigned long long>(nowSeconds());
    unsigned char when[8];
    // Byte 0 holds bits 56–63, so the hex text reads as the number itself, which lets isValid
    // parse it back with base-16 stoull.
    for (int i = 0; i < 8; ++i)
        when[i] = static_cast<unsigned char>(issued >> (56 - 8 * i));
    const std::string body = randomHex(kRandomHex / 2) + hex(when, sizeof when);
    return body + signature(body);
}

bool AccessTokens::isValid(const std::string& token) const {
    // The length check comes before the substr calls and the fixed-size compare, which both rely
    // on the token being exactly 80 characters.
    if (token.size() != kRandomHex + kIssuedHex + kSignatureHex || !isHex(token))
        return false;
    const std::string_view body = std::string_view(token).substr(0, kRandomHex + kIssuedHex);
    const std::string expected = signature(body);
    // CRYPTO_memcmp takes the same time wherever the bytes differ.
    if (CRYPTO_memcmp(expected.data(), token.data() + body.size(), kSignatureHex) != 0)
        return false;
    const long long issued =
        static_cast<long long>(std::stoull(std::string(body.substr(kRandomHex)), nullptr, 16));
    const long long age = nowSeconds() - issued;
    // The check allows a token up to 60 seconds in the future and up to kLifetimeSeconds
    // (2,592,000) old.
    return age >= -60 && age <= kLifetimeSeconds;
}

bool AccessTokens::acceptsAuthorization(std::string_view authorization) const {
    const std::string value = platform::text::trim(authorization);
    if (value.size() < 3 || !platform::text::equalsIgnoringCase(std::string_view(value).substr(0, 3), "HV "))
        return false;
    const std::string credential = platform::text::trim(std::string_view(value).substr(3));
    if (credential.empty())
        return false;
    // The Base64 form is tried first; if it fails to decode or decodes to an invalid token, the
    // credential is checked as a bare token.
    if (auto decoded = platform::text::base64Decode(credential);
        decoded && isValid(platform::stringFromData(*decoded)))
        return true;
    return isValid(credential);
}

} // namespace samples
