/*
 * Checks how NumberFormatter turns numbers into locale text and back, across decimal, currency and
 * percent styles and several locales. It covers the current locale being taken when a formatter is
 * built, fraction-digit limits that pull each other along, and exact formatting of whole cents.
 * Parsing is checked to reject trailing text, misplaced grouping and text without the style's
 * symbol. formatter() gives every formatter an explicit locale, so the results do not depend on
 * the machine's own locale.
 */
#include "platform/foundation/NumberFormatter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using platform::Locale;
using platform::NumberFormatter;
using Style = platform::NumberFormatter::Style;

namespace {

// The separators some locales use, spelled out so the expectations stay readable.
const std::string kNbsp = "\u00a0";
// French groups thousands with this narrow no-break space but puts an ordinary no-break space
// before its percent sign, per the cases below; the two look alike when printed.
const std::string kNarrowNbsp = "\u202f";

// Returned by value, so each case gets a fresh formatter whose settings never reach another.
NumberFormatter formatter(Style style, const char* locale = "en_US") {
    NumberFormatter f(style);
    f.setLocale(Locale(locale));
    return f;
}

struct FormatCase {
    Style style;
    const char* locale;
    double number;
    std::string expected;
};

TEST(NumberFormatter, StylesAndLocales) {
    // Decimal keeps at most three fraction digits (1.23456 gives 1.235). Currency keeps two,
    // rounding half to even: 0.125 is exact in binary and gives 0.12 because 2 is even. Percent
    // multiplies by 100 and keeps none (0.25 gives 25%).
    const std::vector<FormatCase> cases = {
        {Style::Decimal, "en_US", 12345, "12,345"},
        {Style::Decimal, "en_US", 1234567.891, "1,234,567.891"},
        {Style::Decimal, "en_US", 1.23456, "1.235"},
        {Style::Decimal, "en_US", -1234.5, "-1,234.5"},
        {Style::Decimal, "en_US", 0.5, "0.5"},
        {Style::Currency, "en_US", 5, "$5.00"},
        {Style::Currency, "en_US", -3.5, "-$3.50"},
        {Style::Currency, "en_US", 1234.5, "$1,234.50"},
        {Style::Currency, "en_US", 0.125, "$0.12"}, // half-even
        {Style::Percent, "en_US", 0.25, "25%"},
        {Style::Percent, "en_US", 1.5, "150%"},
        {Style::Percent, "en_US", -0.07, "-7%"},
        {Style::Decimal, "de_DE", 12345.5, "12.345,5"},
        {Style::Currency, "de_DE", 5, "5,00" + kNbsp + "€"},
        {Style::Currency, "de_DE", -3.5, "-3,50" + kNbsp + "€"},
        {Style::Decimal, "fr_FR", 12345.5, "12" + kNarrowNbsp + "345,5"},
        {Style::Percent, "fr_FR", 0.25, "25" + kNbsp + "%"},
        {Style::Currency, "ja_JP", 1234, "￥1,234"},
    };
    for (const auto& c : cases) {
        // All cases share one EXPECT, so the trace names the locale and number of a failing case.
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.number));
        EXPECT_EQ(formatter(c.style, c.locale).stringFromNumber(c.number), c.expected);
    }
}

TEST(NumberFormatter, DefaultsToTheCurrentLocale) {
    Locale::setCurrent(Locale("de_DE"));
    const NumberFormatter f;
    Locale::setCurrent(Locale("en_US"));
    // The locale is taken when the formatter is built, so switching back to en_US afterwards
    // leaves its German grouping in place.
    EXPECT_EQ(f.stringFromNumber(12345.5), "12.345,5");
}

TEST(NumberFormatter, FractionDigitsGroupingAndSymbol) {
    NumberFormatter decimal = formatter(Style::Decimal);
    decimal.setMinimumFractionDigits(2);
    EXPECT_EQ(decimal.stringFromNumber(5), "5.00");
    EXPECT_EQ(decimal.stringFromNumber(5.125), "5.125");
    decimal.setMaximumFractionDigits(1); // lowers the minimum to 1 too
    EXPECT_EQ(decimal.stringFromNumber(5), "5.0");
    // One digit with half-to-even rounding: 5.25 is exact in binary and goes to 5.2, since 2 is
    // even.
    EXPECT_EQ(decimal.stringFromNumber(5.25), "5.2");
    decimal.setMinimumFractionDigits(4); // raises the maximum
    // The maximum rises to 4 with the minimum, so 5.123456 rounds to 5.1235.
    EXPECT_EQ(decimal.stringFromNumber(5.123456), "5.1235");
    decimal.setUsesGroupingSeparator(false);
    // Turning grouping off leaves the four required fraction digits in place.
    EXPECT_EQ(decimal.stringFromNumber(12345), "12345.0000");

    NumberFormatter money = formatter(Style::Currency);
    money.setMaximumFractionDigits(0);
    // No fraction digits on currency: 5.5 rounds half to even, up to 6.
    EXPECT_EQ(money.stringFromNumber(5.5), "$6");
    EXPECT_EQ(money.stringFromNumber(1234), "$1,234");
    money.setCurrencySymbol("€");
    EXPECT_EQ(money.stringFromNumber(1234), "€1,234");
    money.setCurrencySymbol("");
    // An empty symbol drops the symbol and leaves only the grouped number.
    EXPECT_EQ(money.stringFromNumber(1234), "1,234");

    NumberFormatter percent = formatter(Style::Percent);
    percent.setMinimumFractionDigits(1); // the style's maximum is 0: raised to 1
    EXPECT_EQ(percent.stringFromNumber(0.1234), "12.3%");
    const NumberFormatter copy = percent;
    // The copy carries every setting, including the raised fraction digits.
    EXPECT_EQ(copy.stringFromNumber(0.1234), "12.3%");
}

TEST(NumberFormatter, CentsAreFormattedExactly) {
    struct Case {
        std::int64_t cents;
        std::string expected;
    };
    // stringFromCents works from the integer itself: int64 max 9223372036854775807 gives …758.07,
    // and min ends in .08 because its magnitude is one more than max. 9007199254740993 is 2^53+1,
    // which a double cannot hold.
    const std::vector<Case> cases = {
        {1999, "$19.99"},
        {0, "$0.00"},
        {5, "$0.05"},
        {-5, "-$0.05"},
        {-350, "-$3.50"},
        {100, "$1.00"},
        {123456789, "$1,234,567.89"},
        // Beyond a double's 53 bits of precision: through floating point the last digits would be lost.
        {std::numeric_limits<std::int64_t>::max(), "$92,233,720,368,547,758.07"},
        {std::numeric_limits<std::int64_t>::min(), "-$92,233,720,368,547,758.08"},
        {9007199254740993, "$90,071,992,547,409.93"},
    };
    const NumberFormatter f = formatter(Style::Currency);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(f.stringFromCents(c.cents), c.expected);
    }
    EXPECT_EQ(formatter(Style::Currency, "de_DE").stringFromCents(1999), "19,99" + kNbsp + "€");
    // Decimal style places the cents' decimal point the same way but adds no symbol: 123456 gives
    // 1,234.56.
    EXPECT_EQ(formatter(Style::Decimal).stringFromCents(123456), "1,234.56");
}

TEST(NumberFormatter, ParsesWholeTextOnly) {
    struct Case {
        Style style;
        const char* locale;
        std::string text;
        std::optional<double> expected;
    };
    // Whole text only: "12,34" has a misplaced group and "12abc" has trailing text, so both fail,
    // and so does empty text. Currency needs its symbol, and percent needs its sign and divides by
    // 100 (25% gives 0.25).
    const std::vector<Case> cases = {
        {Style::Decimal, "en_US", "12,345", 12345},       {Style::Decimal, "en_US", "12345", 12345},
        {Style::Decimal, "en_US", "12,345.5", 12345.5},   {Style::Decimal, "en_US", "-3.5", -3.5},
        {Style::Decimal, "en_US", "12,34", std::nullopt}, {Style::Decimal, "en_US", "12abc", std::nullopt},
        {Style::Decimal, "en_US", "abc", std::nullopt},   {Style::Decimal, "en_US", "", std::nullopt},
        {Style::Currency, "en_US", "$5.00", 5},           {Style::Currency, "en_US", "-$3.50", -3.5},
        {Style::Currency, "en_US", "$1,234.56", 1234.56}, {Style::Currency, "en_US", "5.00", std::nullopt},
        {Style::Percent, "en_US", "25%", 0.25},           {Style::Percent, "en_US", "25", std::nullopt},
        {Style::Decimal, "de_DE", "12.345,5", 12345.5},   {Style::Currency, "de_DE", "5,00" + kNbsp + "€", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " '" + c.text + "'");
        EXPECT_EQ(formatter(c.style, c.locale).numberFromString(c.text), c.expected);
    }
}

} // namespace
