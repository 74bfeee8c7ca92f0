/*
 * Checks the two percent-escaping functions and the decoder against each other. A table gives, for
 * each input, what the strict and the legacy escaper must produce, and each escaped form must
 * decode back to that input. A sweep over all 256 single bytes fixes which bytes the strict form
 * leaves alone, and that every other byte becomes a three-character uppercase hex escape. Further
 * cases cover what the decoder accepts, such as either hex case and a literal plus, and the
 * malformed sequences for which it returns no value.
 */
#include "platform/foundation/PercentEscaping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace text = platform::text;

namespace {

// Expected outputs for one input. Strict escapes every byte outside the unreserved set, while
// legacy leaves URL delimiters such as & = / ? # + as they are.
struct EscapeCase {
    std::string input;
    std::string strict;
    std::string legacy;
};

TEST(PercentEscaping, StrictAndLegacyTable) {
    const std::vector<EscapeCase> cases = {
        {"", "", ""},
        {"&", "%26", "&"},
        {"=", "%3D", "="},
        {" ", "%20", "%20"},
        {"/", "%2F", "/"},
        {"?", "%3F", "?"},
        {"#", "%23", "#"},
        {"+", "%2B", "+"},
        {"%", "%25", "%25"},
        {"caf\xC3\xA9", "caf%C3%A9", "caf%C3%A9"},
        {"\xF0\x9F\x8E\xAE", "%F0%9F%8E%AE", "%F0%9F%8E%AE"}, // 🎮
        {"AZaz09-._~", "AZaz09-._~", "AZaz09-._~"},
        {"!*'();:@$,[]", "%21%2A%27%28%29%3B%3A%40%24%2C%5B%5D", "!*'();:@$,[]"},
        {"\"<>\\^`{|}", "%22%3C%3E%5C%5E%60%7B%7C%7D", "%22%3C%3E%5C%5E%60%7B%7C%7D"},
        {"\t\n\x7F", "%09%0A%7F", "%09%0A%7F"},
        {std::string(1, '\0'), "%00", "%00"},
        {"lunar&page=2", "lunar%26page%3D2", "lunar&page=2"},
        {"a b/c?d", "a%20b%2Fc%3Fd", "a%20b/c?d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        EXPECT_EQ(text::percentEscapeStrict(c.input), c.strict);
        EXPECT_EQ(text::percentEscapeLegacy(c.input), c.legacy);
        // Both escaped forms must decode to the same input, so the decoder cannot depend on which
        // escaper produced its text.
        EXPECT_EQ(text::percentDecode(c.strict), c.input);
        EXPECT_EQ(text::percentDecode(c.legacy), c.input);
    }
}

TEST(PercentEscaping, StrictLeavesOnlyUnreservedBytes) {
    for (int b = 0; b < 256; ++b) {
        std::string input(1, static_cast<char>(b));
        std::string escaped = text::percentEscapeStrict(input);
        bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') ||
                          b == '-' || b == '.' || b == '_' || b == '~';
        if (unreserved) {
            EXPECT_EQ(escaped, input) << b;
        } else {
            ASSERT_EQ(escaped.size(), 3u) << b;
            EXPECT_EQ(escaped[0], '%');
            // Only uppercase hex digits pass, so an escape written as %2f would fail here.
            EXPECT_EQ(escaped.substr(1).find_first_not_of("0123456789ABCDEF"), std::string::npos) << escaped;
            EXPECT_EQ(text::percentDecode(escaped), input);
        }
    }
}

TEST(PercentEscaping, DecodeAcceptsEitherCaseAndKeepsPlus) {
    EXPECT_EQ(text::percentDecode("caf%c3%a9"), "caf\xC3\xA9");
    EXPECT_EQ(text::percentDecode("a+b"), "a+b");
    EXPECT_EQ(text::percentDecode("%2525"), "%25"); // decoded once only
    EXPECT_EQ(text::percentDecode(""), "");
}

TEST(PercentEscaping, DecodeRejectsMalformedSequences) {
    // Each string has a % that is not followed by two hex digits, and for it the decoder must give
    // an empty optional instead of passing the text through.
    for (const std::string bad : {"%", "%2", "abc%", "%G0", "%0G", "%%", "a%2", "%-1", "% 20"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(text::percentDecode(bad).has_value());
    }
}

} // namespace
