/*
 * Exercises the static helpers of HVUtils: fixed colours, hex numbers and text turned into Color,
 * lighter and darker shades, phone number layout, a count read from a header, date text in the
 * current zone, HTML stripping, XML entity decoding, two debug switches and the device model.
 * Colours are doubles from 0 to 1 and are compared channel by channel. The entity tests install a
 * log sink that collects warning lines and reset the level and sink afterwards, because logging
 * settings are shared by every test in the process.
 */
#include "core/util/HVUtils.h"

#include "platform/foundation/Log.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// EXPECT_NEAR is used because a channel such as 239/255 has no exact binary value.
void expectColor(const Color& actual, const Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6);
    EXPECT_NEAR(actual.g, expected.g, 1e-6);
    EXPECT_NEAR(actual.b, expected.b, 1e-6);
    EXPECT_NEAR(actual.a, expected.a, 1e-6);
}

// Red, green and blue out of 255.
Color rgb(int red, int green, int blue) {
    // For example, rgb(239, 49, 36) gives about 0.937, 0.192 and 0.141, with alpha 1.
    return Color{red / 255.0, green / 255.0, blue / 255.0, 1};
}

TEST(HVUtilsColors, BrandColours) {
    struct Case {
        const char* name;
        Color actual;
        Color expected;
    } cases[] = {
        {"red", HVUtils::RedColor(), rgb(239, 49, 36)},
        {"light grey", HVUtils::LightGrayColor(), rgb(218, 211, 210)},
        {"grey", HVUtils::GrayColor(), rgb(117, 106, 102)},
        {"dark grey", HVUtils::DarkGrayColor(), rgb(56, 56, 56)},
        {"off-white", HVUtils::OffWhiteColor(), rgb(239, 235, 237)},
        {"navigation bar off-white", HVUtils::NavBarOffWhiteColor(), rgb(247, 247, 247)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectColor(c.actual, c.expected);
    }
}

TEST(HVUtilsColors, HexNumbers) {
    // 0xef3124 splits into the bytes ef, 31 and 24, which are 239, 49 and 36, the same as the red
    // brand colour.
    expectColor(HVUtils::colorWithHex(0xef3124), rgb(239, 49, 36));
    expectColor(HVUtils::colorWithHex(0x2680cd), rgb(38, 128, 205));
    // Bits above 23 are not read.
    expectColor(HVUtils::colorWithHex(0xff000000), rgb(0, 0, 0));
}

// On any bad input colorWithHexString falls back to opaque black, while colorFromHexString returns
// an empty optional, so each row checks both. Eight digits are read with alpha first and six give
// an opaque colour. Surrounding blanks and one # or 0x prefix are accepted; three or four digits,
// a non-hex letter, a doubled prefix or trailing text are refused.
TEST(HVUtilsColors, HexStrings) {
    const Color black{0, 0, 0, 1};
    struct Case {
        const char* text;
        Color expected;
        bool valid;
    } cases[] = {
        {"#ffef3124", rgb(239, 49, 36), true},
        {"0x383838", rgb(56, 56, 56), true},
        {"#2680cd", rgb(38, 128, 205), true},
        {"2680CD", rgb(38, 128, 205), true},
        {" #2680cd ", rgb(38, 128, 205), true},
        {"#80ff0000", Color{1, 0, 0, 128 / 255.0}, true},
        {"#fff", black, false},
        {"#ff", black, false},
        {"#2680cg", black, false},
        {"##2680cd", black, false},
        {"0x", black, false},
        {"", black, false},
        {"#12345678 9", black, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        expectColor(HVUtils::colorWithHexString(c.text), c.expected);
        EXPECT_EQ(HVUtils::colorFromHexString(c.text).has_value(), c.valid);
    }
}

// Lighter adds 0.2 to each colour channel and stops at 1, so 0.9 becomes 1. Darker takes white to
// 0.8 and leaves black at 0. Both keep alpha unchanged.
TEST(HVUtilsColors, LighterAndDarkerClampAndKeepAlpha) {
    expectColor(HVUtils::darkerColorForColor({1, 1, 1, 1}), {0.8, 0.8, 0.8, 1});
    expectColor(HVUtils::darkerColorForColor({0, 0, 0, 1}), {0, 0, 0, 1});
    expectColor(HVUtils::lighterColorForColor({1, 1, 1, 1}), {1, 1, 1, 1});
    expectColor(HVUtils::lighterColorForColor({0.1, 0.5, 0.9, 0.3}), {0.3, 0.7, 1, 0.3});
}

// Ten or more characters are laid out as (3) 3-4 from the first ten, and the rest is dropped.
// Shorter input comes back unchanged. The row with a two-byte character shows that length is
// counted in characters: ten characters in eleven bytes are all kept.
TEST(HVUtilsText, FormatPhoneNumber) {
    struct Case {
        const char* number;
        const char* expected;
    } cases[] = {
        {"1234567890", "(123) 456-7890"},
        {"", ""},
        {"12345678901234", "(123) 456-7890"},
        {"123456789", "123456789"},
        {"555-1234", "555-1234"},
        {"12345678\xC3\xA9"
         "0",
         "(123) 456-78\xC3\xA9"
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(HVUtils::formatPhoneNumber(c.number), c.expected);
    }
}

// The result is the integer after the word count and any whitespace, line feeds included, and only
// the first number is read. The match is case-sensitive, and a sign is allowed. The result is 0
// when count is not followed directly by whitespace, as in count=57 or countcount 9. Too many
// digits stop at the int64 maximum.
TEST(HVUtilsText, TotalCountFromContentRange) {
    struct Case {
        const char* header;
        std::int64_t expected;
    } cases[] = {
        {"items 0-19 count 57", 57},
        {"count=57", 0},
        {"", 0},
        {"items 0-19", 0},
        {"count -3", -3},
        {"count 12 of 40", 12},
        {"Count 5", 0},
        {"count \n 8", 8},
        {"countcount 9", 0},
        {"count 99999999999999999999", std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        EXPECT_EQ(HVUtils::getTotalCountFromHeaderStr(c.header), c.expected);
    }
}

// The text is month/day/year in the current zone, New York here. The pinned instant is 17:00 UTC
// on the 15th, so adding ten hours gives 03:00 UTC on the 16th. An empty optional date gives an
// empty result.
TEST(HVUtilsText, StandardDateTextUsesTheCurrentZone) {
    EXPECT_EQ(HVUtils::standardDateStrFromDate(platform::Date(testsupport::kPinnedEpoch)), "01/15/2026");
    // 03:00 UTC on the 16th is still the evening of the 15th in New York.
    EXPECT_EQ(HVUtils::standardDateStrFromDate(platform::Date(testsupport::kPinnedEpoch + 10 * 3600)),
              "01/15/2026");
    EXPECT_FALSE(HVUtils::standardDateStrFromDate(std::optional<platform::Date>()).has_value());
}

// Paragraph ends and br tags become line feeds. Runs of more than two line feeds shrink to two,
// and leading ones are removed. Line breaks in the source are dropped, scripts, styles and
// comments are removed with their content, and all other tags are removed. Blanks and tabs
// collapse to one space. &amp; is undone repeatedly, but no other entity is: &amp;lt; ends as
// &lt;. The joined-tag rows show that a tag pieced together from text left after a removal is
// still removed, and a < with no closing > stays.
TEST(HVUtilsText, StripHtml) {
    struct Case {
        const char* name;
        std::string html;
        std::string expected;
    } cases[] = {
        {"paragraph, breaks and list", "<p>Intro</p><br/><br/><ul><li>A</li></ul>", "Intro\n\nA\n"},
        {"paragraphs", "<p>A</p><p class=\"x\">B</p>", "A\n\nB"},
        {"runs of line feeds shortened", "a<br><br><br><br>b", "a\n\nb"},
        {"leading line feeds removed", "<br><br><br><p>x", "x"},
        {"source line breaks dropped", "Line one\r\nLine two\nthree\rfour", "Line oneLine twothreefour"},
        {"scripts, styles and comments",
         "a<script type=\"x\">var s = '<b>';</script>b<style>p{}</style>c<!-- n -->d", "abcd"},
        {"other tags", "<div><span>Hi</span> <b>there</b></div>", "Hi there"},
        {"blanks and tabs", "a  \t  b", "a b"},
        {"double-escaped ampersand", "Tom &amp;amp; Jerry &amp;lt;", "Tom & Jerry &lt;"},
        {"no-break space", "a&nbsp;b",
         "a\xC2\xA0"
         "b"},
        {"break joined across a replacement", "< <br>br>x", "x"},
        {"unclosed script is an ordinary tag", "a<script>b", "ab"},
        {"script joined across a removal", "<scr<script></script>ipt>x</script>y", "y"},
        {"unclosed tag stays", "a < b", "a < b"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HVUtils::stringByStrippingHTML(c.html), c.expected);
    }
}

// Each of the 100,000 copies leaves item followed by two line feeds, six characters in all. This
// checks both the result and that stripping finishes on an input of several megabytes.
TEST(HVUtilsText, StripHtmlOfALongDocument) {
    std::string html;
    for (int i = 0; i < 100000; ++i)
        html += "<li>item</li><br><!-- c --><script>x</script>";
    std::string text = HVUtils::stringByStrippingHTML(html);
    EXPECT_EQ(text.substr(0, 10), "item\n\nitem");
    EXPECT_EQ(text.size(), 100000u * 6);
}

// A function-local static lets the sink lambda, which captures nothing, reach the vector. Lines
// persist across tests, so each test clears it first.
std::vector<std::string>& capturedLog() {
    static std::vector<std::string> lines;
    return lines;
}

// Hex and decimal numeric entities and the five named entities decode, and a number of digits may
// end without a semicolon, as in &#65x. A surrogate, zero or out-of-range code point becomes the
// same three replacement bytes. A numeric entity with no digits stays as written and logs exactly
// one warning. Unknown names and a lone ampersand pass through without a log. Decoding makes one
// pass, so &amp;amp; gives &amp;.
TEST(HVUtilsText, DecodeXmlEntities) {
    struct Case {
        const char* text;
        const char* expected;
        bool logs;
    } cases[] = {
        {"no entities", "no entities", false},
        {"&#x41;&#66;", "AB", false},
        {"&amp;&apos;&quot;&lt;&gt;", "&'\"<>", false},
        {"&#zz;", "&#zz;", true},
        {"&#x;", "&#x;", true},
        {"&#xg and", "&#xg and", true},
        {"&#x1F600;", "\xF0\x9F\x98\x80", false},
        {"&#128512;", "\xF0\x9F\x98\x80", false},
        {"&#xD800;", "\xEF\xBF\xBD", false},
        {"&#0;", "\xEF\xBF\xBD", false},
        {"&#99999999999;", "\xEF\xBF\xBD", false},
        {"&#65x", "Ax", false},
        {"AT&T &nbsp;", "AT&T &nbsp;", false},
        {"&amp;amp;", "&amp;", false},
        {"trailing &", "trailing &", false},
    };
    // The level is lowered to Warning so warnings reach the sink. The two calls after the loop
    // restore Error and remove the sink, so later tests do not write into this vector.
    platform::log::setMinimumLevel(platform::log::Level::Warning);
    platform::log::setSink(
        [](platform::log::Level, std::string_view line) { capturedLog().emplace_back(line); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        capturedLog().clear();
        EXPECT_EQ(HVUtils::stringByDecodingXMLEntities(c.text), c.expected);
        EXPECT_EQ(capturedLog().size(), c.logs ? 1u : 0u);
    }
    platform::log::setSink(nullptr);
    platform::log::setMinimumLevel(platform::log::Level::Error);
}

TEST(HVUtilsText, DecodeXmlEntitiesLogsTheUnreadEntity) {
    platform::log::setMinimumLevel(platform::log::Level::Warning);
    platform::log::setSink(
        [](platform::log::Level, std::string_view line) { capturedLog().emplace_back(line); });
    capturedLog().clear();
    HVUtils::stringByDecodingXMLEntities("&#zz;");
    platform::log::setSink(nullptr);
    platform::log::setMinimumLevel(platform::log::Level::Error);
    ASSERT_EQ(capturedLog().size(), 1u);
    // The warning quotes the entity text it could not read.
    EXPECT_EQ(capturedLog()[0], "Expected numeric character entity but got &#zz;");
}

// The switches are process-wide state. The test assumes both start off and switches each off
// again, so later tests also see them off.
TEST(HVUtilsOther, DebugSwitchesStartOffAndFollowTheirSetters) {
    EXPECT_FALSE(HVUtils::shouldEnableDebugBadWebservices());
    EXPECT_FALSE(HVUtils::shouldEnableDebugNullData());
    HVUtils::setDebugBadWebservicesEnabled(true);
    EXPECT_TRUE(HVUtils::shouldEnableDebugBadWebservices());
    EXPECT_FALSE(HVUtils::shouldEnableDebugNullData());
    HVUtils::setDebugBadWebservicesEnabled(false);
    HVUtils::setDebugNullDataEnabled(true);
    EXPECT_TRUE(HVUtils::shouldEnableDebugNullData());
    HVUtils::setDebugNullDataEnabled(false);
}

TEST(HVUtilsOther, DeviceModelIsKnown) {
    // The only requirement is that the machine running the tests reports some model text.
    EXPECT_FALSE(HVUtils::getModel().empty());
}

} // namespace
