/*
 * Tests the standard Base64 encoder and decoder. They check the RFC 4648 vectors through both the
 * string and the byte overloads, round trips of every byte value using only the standard alphabet,
 * and strict rejection of malformed input.
 */
#include "platform/foundation/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text = platform::text;
using platform::Data;

namespace {

TEST(Base64, Rfc4648Vectors) {
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(plain);
        // Each vector goes through both encode overloads and is then decoded back to the same
        // text.
        EXPECT_EQ(text::base64Encode(plain), encoded);
        EXPECT_EQ(text::base64Encode(platform::dataFromString(plain)), encoded);
        auto decoded = text::base64Decode(encoded);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(platform::stringFromData(*decoded), plain);
    }
}

TEST(Base64, AllByteValuesRoundTripWithTheStandardAlphabet) {
    Data bytes;
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i));
    // Lengths 0 to 3 cover every padding case, and 256 covers every byte value.
    for (std::size_t length : {0u, 1u, 2u, 3u, 255u, 256u}) {
        Data slice(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        std::string encoded = text::base64Encode(slice);
        EXPECT_EQ(
            encoded.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
        EXPECT_EQ(text::base64Decode(encoded), slice) << length;
    }
    // The 24 bits of FB FF BF split into the sextets 62, 63, 62, 63, the two alphabet positions
    // that are neither letters nor digits.
    EXPECT_EQ(text::base64Encode(Data{0xFB, 0xFF, 0xBF}), "+/+/");
}

TEST(Base64, RejectsBadInput) {
    // Decoding is strict. Length must be a multiple of four, and padding may appear only at the
    // end and only where the data leaves a gap. Only the standard alphabet is accepted, with no
    // white space, NUL or non-ASCII bytes.
    const std::vector<std::string> bad = {
        "Zg",       // missing padding
        "Zg=",      // short padding
        "Z",        // wrong length
        "Zm9v=",    // wrong length
        "Zg===",    // too much padding
        "Z===",     // one character of data cannot make a byte
        "====",     // padding only
        "Zg==Zm9v", // padding in the middle
        "Z=g=",     // padding in the middle
        "Zm9-",     // URL-safe alphabet is not accepted
        "Zm9_",
        "Zm 9v",  // white space
        "Zm9v\n", // line break
        "Zm9v\r\nYmFy",
        std::string("Zm\0v", 4), // NUL byte
        "Zm9\xC3\xA9",           // non-ASCII
    };
    for (const auto& input : bad) {
        SCOPED_TRACE(::testing::PrintToString(input));
        EXPECT_FALSE(text::base64Decode(input).has_value());
    }
}

} // namespace
