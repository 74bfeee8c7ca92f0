/*
 * Table-driven checks of the string helpers in platform::text. These cover trimming with
 * ASCII-only and with Unicode-aware white space, ASCII-only case folding for comparison and
 * search, replacement, prefix and suffix tests, split and join, digit checks, and the replacement
 * of invalid UTF-8. Many cases fix edge behaviour: empty inputs, empty needles or separators,
 * multi-byte sequences that must stay whole, and sequences that are cut short or overlong. The
 * UUID tests check the uppercase version-4 text layout and that strings generated across threads
 * never repeat.
 */
#include "platform/foundation/Text.h"
#include "platform/foundation/Uuid.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

namespace text = platform::text;

namespace {

struct TrimCase {
    std::string input;
    std::string trimmed;              // spaces and tabs only
    std::string trimmedAllWhitespace; // white space and newlines
};

TEST(Text, TrimTables) {
    // The last rows guard byte handling. A trailing 0xA0 counts as space only when it completes
    // the two-byte no-break space, and an incomplete sequence is kept, not removed.
    const std::vector<TrimCase> cases = {
        {"", "", ""},
        {"   ", "", ""},
        {"abc", "abc", "abc"},
        {"  a b  ", "a b", "a b"},
        {"\t x \t", "x", "x"},
        {"\n x \r\n", "\n x \r\n", "x"},
        {" \n x", "\n x", "x"},
        {"\v\fx\f\v", "\v\fx\f\v", "x"},
        {"\xC2\xA0x\xC2\xA0", "\xC2\xA0x\xC2\xA0", "x"},                 // no-break space
        {"\xE2\x80\xA8x\xE2\x80\xA9", "\xE2\x80\xA8x\xE2\x80\xA9", "x"}, // line and paragraph separators
        {"\xE3\x80\x80x\xE2\x80\x83", "\xE3\x80\x80x\xE2\x80\x83", "x"}, // ideographic space, em space
        {"\xC2\xA0\n\xE2\x80\xA8", "\xC2\xA0\n\xE2\x80\xA8", ""},
        {" caf\xC3\xA9 ", "caf\xC3\xA9", "caf\xC3\xA9"}, // é is kept whole
        {"\xC3\xA0 ", "\xC3\xA0", "\xC3\xA0"},           // à ends in 0xA0 but is no space
        {"\xE2\x82\xAC\xE2\x80\xA8", "\xE2\x82\xAC\xE2\x80\xA8", "\xE2\x82\xAC"}, // € then U+2028
        {"\xE2\x80", "\xE2\x80", "\xE2\x80"}, // a cut sequence is left alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        EXPECT_EQ(text::trim(c.input), c.trimmed);
        EXPECT_EQ(text::trimWhitespaceAndNewlines(c.input), c.trimmedAllWhitespace);
    }
}

TEST(Text, CaseInsensitiveComparison) {
    // sign is the expected sign of caseInsensitiveCompare. A string that is a prefix of the other
    // sorts first, as "abc" does before "abcd".
    struct Case {
        std::string a, b;
        int sign;
    };
    const std::vector<Case> cases = {
        {"", "", 0},
        {"abc", "ABC", 0},
        {"Lunar", "lunar", 0},
        {"a", "B", -1},
        {"B", "a", 1},
        {"abc", "abcd", -1},
        {"ABCD", "abc", 1},
        {"", "a", -1},
        {"Starfall", "starfall 2", -1},
        {"caf\xC3\xA9", "CAF\xC3\xA9", 0}, // only the ASCII letters fold
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " vs " + c.b);
        int result = text::caseInsensitiveCompare(c.a, c.b);
        // Only the sign is checked: (r > 0) - (r < 0) maps any positive result to 1 and any
        // negative result to -1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
        EXPECT_EQ(text::equalsIgnoringCase(c.a, c.b), c.sign == 0);
    }
    EXPECT_FALSE(text::equalsIgnoringCase("\xC3\xA9", "\xC3\x89")); // é and É: not folded
}

TEST(Text, ContainsIgnoringCase) {
    EXPECT_TRUE(text::containsIgnoringCase("Call of Duty", "DUTY"));
    EXPECT_TRUE(text::containsIgnoringCase("Call of Duty", "l o"));
    EXPECT_TRUE(text::containsIgnoringCase("abc", "ABC"));
    EXPECT_FALSE(text::containsIgnoringCase("abc", "abcd"));
    EXPECT_FALSE(text::containsIgnoringCase("Call of Duty", "dutyy"));
    // An empty needle never matches, even inside an empty haystack.
    EXPECT_FALSE(text::containsIgnoringCase("abc", ""));
    EXPECT_FALSE(text::containsIgnoringCase("", ""));
}

TEST(Text, ReplaceAll) {
    EXPECT_EQ(text::replaceAll("a-b-c", "-", "+"), "a+b+c");
    EXPECT_EQ(text::replaceAll("aaa", "a", "aa"), "aaaaaa"); // replaced text is not scanned again
    // Matches do not overlap: "aaaa" holds two matches of "aa", at 0 and 2, not three.
    EXPECT_EQ(text::replaceAll("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(text::replaceAll("{id}/{id}", "{id}", ""), "/");
    // An empty pattern replaces nothing; it does not insert between characters.
    EXPECT_EQ(text::replaceAll("unchanged", "", "x"), "unchanged");
    EXPECT_EQ(text::replaceAll("", "a", "b"), "");
    EXPECT_EQ(text::replaceAll("abc", "abcd", "x"), "abc");
}

TEST(Text, PrefixAndSuffix) {
    EXPECT_TRUE(text::hasPrefix("https://x", "https://"));
    EXPECT_FALSE(text::hasPrefix("http://x", "https://"));
    EXPECT_FALSE(text::hasPrefix("ab", "abc"));
    EXPECT_FALSE(text::hasPrefix("abc", "")); // the platform never matches an empty prefix
    EXPECT_TRUE(text::hasSuffix("cover.png", ".png"));
    EXPECT_FALSE(text::hasSuffix("cover.png", ".PNG"));
    EXPECT_FALSE(text::hasSuffix("abc", ""));
}

TEST(Text, SplitAndJoin) {
    struct Case {
        std::string text, separator;
        std::vector<std::string> pieces;
    };
    // Empty pieces are kept wherever two separators meet or a separator starts or ends the text,
    // and an empty text gives one empty piece; this is what lets join invert split.
    const std::vector<Case> cases = {
        {"a,b,c", ",", {"a", "b", "c"}},
        {"a,,b", ",", {"a", "", "b"}},
        {",a,", ",", {"", "a", ""}},
        {"", ",", {""}},
        {"abc", ",", {"abc"}},
        {"a::b::c", "::", {"a", "b", "c"}},
        {"abc", "", {"abc"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " by " + c.separator);
        EXPECT_EQ(text::split(c.text, c.separator), c.pieces);
        if (!c.separator.empty()) {
            EXPECT_EQ(text::join(c.pieces, c.separator), c.text);
        }
    }
    EXPECT_EQ(text::join({}, ","), "");
}

TEST(Text, CaseMappingAndDigits) {
    // Only ASCII letters change case; the two-byte accented letters pass through unchanged.
    EXPECT_EQ(text::toLower("Lunar 4 CAF\xC3\x89"), "lunar 4 caf\xC3\x89");
    EXPECT_EQ(text::toUpper("lunar 4 caf\xC3\xA9"), "LUNAR 4 CAF\xC3\xA9");
    EXPECT_TRUE(text::isAllDigits("0123456789"));
    EXPECT_FALSE(text::isAllDigits(""));
    EXPECT_FALSE(text::isAllDigits("12a"));
    EXPECT_FALSE(text::isAllDigits("-12"));
    EXPECT_FALSE(text::isAllDigits("1 2"));
    EXPECT_FALSE(text::isAllDigits("\xD9\xA3")); // Arabic-Indic three is not an ASCII digit
}

TEST(Text, InvalidUtf8IsReplaced) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        const char* name;
        std::string text;
        std::string valid;
    };
    // Each invalid byte becomes its own replacement character. So an overlong two-byte sequence
    // gives two, and a cut three-byte sequence gives two, while the highest valid four-byte
    // sequence is kept.
    const Case cases[] = {
        {"ASCII", "plain", "plain"},
        {"two to four bytes", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE",
         "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xAE"},
        {"stray continuation",
         "a\x80"
         "b",
         "a" + replacement + "b"},
        {"cut at the end", "a\xE2\x82", "a" + replacement + replacement},
        {"overlong", "\xC0\xAF", replacement + replacement},
        {"overlong three bytes", "\xE0\x80\xAF", replacement + replacement + replacement},
        {"surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"past U+10FFFF", "\xF4\x90\x80\x80", replacement + replacement + replacement + replacement},
        {"highest", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"never in UTF-8", "\xFE\xFF", replacement + replacement},
        {"nul kept", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::validUtf8(c.text), c.valid);
        // Validating the output a second time must change nothing.
        EXPECT_EQ(text::validUtf8(c.valid), c.valid);
    }
    // Gives the byte length of a complete sequence that starts at the index, and 0 when the
    // sequence is cut short or the index is at the end.
    EXPECT_EQ(text::utf8SequenceLength("\xF0\x9F\x8E\xAE", 0), 4u);
    EXPECT_EQ(text::utf8SequenceLength("\xF0\x9F\x8E", 0), 0u);
    EXPECT_EQ(text::utf8SequenceLength("a", 1), 0u);
}

// Accepts only 36 characters in 8-4-4-4-12 groups of uppercase hex, with the digit 4 at index 14
// and one of 8, 9, A or B at index 19.
bool isUuidFormat(const std::string& s) {
    if (s.size() != 36)
        return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-')
                return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) {
            return false;
        }
    }
    return s[14] == '4' && std::string("89AB").find(s[19]) != std::string::npos;
}

TEST(Uuid, FormatIsUpperCaseVersion4) {
    for (int i = 0; i < 200; ++i) {
        std::string uuid = text::uuidString();
        EXPECT_TRUE(isUuidFormat(uuid)) << uuid;
    }
}

TEST(Uuid, UniqueAcrossThreads) {
    constexpr int kThreads = 4;
    constexpr int kPerThread = 2000;
    std::vector<std::vector<std::string>> results(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&results, t] {
            for (int i = 0; i < kPerThread; ++i)
                results[t].push_back(text::uuidString());
        });
    }
    for (auto& thread : threads)
        thread.join();
    std::set<std::string> all;
    for (const auto& list : results)
        all.insert(list.begin(), list.end());
    // Any duplicate, within or across the four threads of 2000 each, would make the set smaller
    // than 8000.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kPerThread));
}

} // namespace
