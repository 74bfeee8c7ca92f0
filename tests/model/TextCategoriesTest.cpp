// The small text categories: percent encoding, case-insensitive comparison and number formatting.
#include "core/util/CaseInsenstiveEquality.h"
#include "core/util/HVNumberFormatterUtils.h"
#include "core/util/PercentEncoding.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

// Only %20 is decoded; other escapes, including %25, are left as they are, so %2520 does not turn
// into %20.
TEST(PercentEncoding, RemovingDecodesOnlyEscapedBlanks) {
    EXPECT_EQ(StringByRemovingPercentEncoding("a%20b%21c%2520"), "a b%21c%2520");
    EXPECT_EQ(StringByRemovingPercentEncoding("%20%20"), "  ");
}

TEST(PercentEncoding, EncodingEscapesDelimitersQuotesAndBlanks) {
    // Every character other than letters, digits and -._~ is escaped with upper-case hex, the
    // percent sign included, and a multi-byte UTF-8 character is escaped byte by byte.
    EXPECT_EQ(StringByPercentEncoding("a b&c=d/e?f#g[h]'\"!*();:@+$,%"),
              "a%20b%26c%3Dd%2Fe%3Ff%23g%5Bh%5D%27%22%21%2A%28%29%3B%3A%40%2B%24%2C%25");
    EXPECT_EQ(StringByPercentEncoding("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(StringByPercentEncoding("-._~AZaz09"), "-._~AZaz09");
}

TEST(CaseInsenstiveEquality, ComparisonsAndContainment) {
    EXPECT_TRUE(isEqualIgnoringCase("Pro", "PRO"));
    EXPECT_FALSE(isEqualIgnoringCase("Pro", "Pros"));
    EXPECT_TRUE(containsString("Hello", "ell"));
    EXPECT_FALSE(containsString("Hello", "ELL"));
    // An empty needle counts as not contained, for both the exact search and the case-insensitive
    // one.
    EXPECT_FALSE(containsString("Hello", ""));
    EXPECT_TRUE(containsStringCaseInsensitive("Hello", "ELL"));
    EXPECT_FALSE(containsStringCaseInsensitive("Hello", ""));
    EXPECT_FALSE(containsStringCaseInsensitive("", "a"));
}

TEST(HVNumberFormatterUtils, CurrencyAndThousands) {
    HVNumberFormatterUtils::initMoneyFormatter();
    HVNumberFormatterUtils::initThousandFormatter();
    EXPECT_EQ(HVNumberFormatterUtils::getFormattedCurrencyStringFromNumber(19.99), "$19.99");
    EXPECT_EQ(HVNumberFormatterUtils::getFormattedCurrencyStringFromNumber(platform::Json(1299)),
              "$1,299.00");
    // For a negative amount the minus sign goes before the currency sign.
    EXPECT_EQ(HVNumberFormatterUtils::getFormattedCurrencyStringFromNumber(Money::fromCents(-350)), "-$3.50");
    // Only JSON numbers, plain numbers and Money are formatted; a null or a numeric text gives
    // empty text, as an array does for the thousands form below.
    EXPECT_EQ(HVNumberFormatterUtils::getFormattedCurrencyStringFromNumber(platform::Json()), "");
    EXPECT_EQ(HVNumberFormatterUtils::getFormattedCurrencyStringFromNumber(platform::Json("12")), "");
    EXPECT_EQ(HVNumberFormatterUtils::getThousandFormattedStringFromNumber(12345), "12,345");
    // The thousands form keeps the fraction as given, so 1234.5 shows one decimal.
    EXPECT_EQ(HVNumberFormatterUtils::getThousandFormattedStringFromNumber(platform::Json(1234.5)),
              "1,234.5");
    EXPECT_EQ(HVNumberFormatterUtils::getThousandFormattedStringFromNumber(platform::Json::array()), "");
}

} // namespace
