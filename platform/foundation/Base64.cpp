/*
 * Encodes bytes three at a time into four alphabet characters and pads the tail with '='. Decodes
 * through a 256-entry table built at compile time, shifting six bits per character into a small
 * buffer and emitting a byte whenever eight are ready.
 */
#include "platform/foundation/Base64.h"

#include <array>
#include <cstdint>

namespace platform::text {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kInvalid = -1;

// Every entry starts as kInvalid, so '=', white space and bytes above 127 fail the lookup; only
// the 64 alphabet characters map to 0..63.
constexpr std::array<std::int8_t, 256> makeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table)
        entry = kInvalid;
    for (int i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto kDecodeTable = makeDecodeTable();

std::string encodeBytes(const std::uint8_t* bytes, std::size_t size) {
    std::string out;
    // Four characters per started group of three: 5 bytes reserve (5 + 2) / 3 * 4 = 8.
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        std::uint32_t n = (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(kAlphabet[(n >> 6) & 63]);
        out.push_back(kAlphabet[n & 63]);
    }
    std::size_t rest = size - i;
    // Tail example: "Ma" gives n = 0x4D6100, whose first three sextets 19, 22, 4 are T, W, E, then
    // '='; a single byte yields two characters and "==".
    if (rest > 0) {
        std::uint32_t n = std::uint32_t(bytes[i]) << 16;
        if (rest == 2)
            n |= std::uint32_t(bytes[i + 1]) << 8;
        out.push_back(kAlphabet[(n >> 18) & 63]);
        out.push_back(kAlphabet[(n >> 12) & 63]);
        out.push_back(rest == 2 ? kAlphabet[(n >> 6) & 63] : '=');
        out.push_back('=');
    }
    return out;
}

} // namespace

std::string base64Encode(const Data& data) {
    return encodeBytes(data.data(), data.size());
}

std::string base64Encode(std::string_view bytes) {
    return encodeBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

std::optional<Data> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    // Padding is read only from the last two characters; an '=' further in stays in the data range
    // and fails the table lookup.
    if (!text.empty() && text.back() == '=')
        padding = (text[text.size() - 2] == '=') ? 2 : 1;

    Data out;
    out.reserve(text.size() / 4 * 3);
    std::size_t dataChars = text.size() - padding;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        std::int8_t value = kDecodeTable[static_cast<unsigned char>(text[i])];
        if (value == kInvalid)
            return std::nullopt; // includes '=' anywhere but the end
        buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
        bits += 6;
        // Each character adds six bits and a byte is taken once eight are there, so the buffer
        // holds at most 13 bits.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(buffer >> bits));
            buffer &= (1u << bits) - 1;
        }
    }
    return out;
}

} // namespace platform::text
