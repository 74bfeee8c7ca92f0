/*
 * Tests Money, an amount kept in whole cents. Money is built from doubles, text, JSON values or
 * cents, printed as dollar text with or without the sign, and compared and combined
 * arithmetically. fromText and fromJson report input they cannot use as an empty optional, while
 * fromDouble gives zero for NaN and infinity.
 */
#include "core/util/Money.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cmath>

using platform::Json;

namespace {

// Rounding follows the decimal as written, so 1.005 gives 101 cents even though the nearest double
// is slightly below 1.005. A half rounds away from zero, so -3.505 gives -351.
TEST(Money, FromDoubleRoundsHalfAwayFromZeroAsWritten) {
    struct Case {
        double amount;
        std::int64_t cents;
    } cases[] = {
        {19.99, 1999},  {0.005, 1},  {1.005, 101},      {-3.505, -351}, {0, 0},
        {59.994, 5999}, {1e-300, 0}, {std::nan(""), 0}, {INFINITY, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(Money::fromDouble(c.amount).cents(), c.cents);
    }
}

// A dollar sign, thousands commas, surrounding blanks and a minus before or after the $ are
// accepted. Extra decimals round, so 1.999 gives 200 and 0.004 gives 0. Trailing letters, no
// digits, or a value too large for cents give nullopt.
TEST(Money, FromText) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> cents;
    } cases[] = {
        {"19.99", 1999},
        {"$1,299.00", 129900},
        {" 5 ", 500},
        {"-$3.50", -350},
        {"$-3.50", -350},
        {".5", 50},
        {"1.999", 200},
        {"0.004", 0},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {"12abc", std::nullopt},
        {"$", std::nullopt},
        {"99999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto money = Money::fromText(c.text);
        ASSERT_EQ(money.has_value(), c.cents.has_value());
        if (money) {
            EXPECT_EQ(money->cents(), *c.cents);
        }
    }
}

TEST(Money, FromJsonReadsNumbersAndNumericTextOnly) {
    EXPECT_EQ(Money::fromJson(Json(59))->cents(), 5900);
    EXPECT_EQ(Money::fromJson(Json(19.99))->cents(), 1999);
    EXPECT_EQ(Money::fromJson(Json("44.99"))->cents(), 4499);
    // Null, booleans, containers, non-numeric text and a number too large to hold in cents are
    // refused.
    for (const Json& value : {Json(), Json(true), Json::array(), Json::object(), Json("free"), Json(1e300)}) {
        SCOPED_TRACE(value.dump());
        EXPECT_FALSE(Money::fromJson(value).has_value());
    }
}

// formatted puts the minus before the $ and groups thousands. plainText drops the $ and always
// shows two decimals, so 5 cents gives 0.05.
TEST(Money, Texts) {
    EXPECT_EQ(Money::fromCents(1999).formatted(), "$19.99");
    EXPECT_EQ(Money::fromCents(-350).formatted(), "-$3.50");
    EXPECT_EQ(Money::fromCents(129900).formatted(), "$1,299.00");
    EXPECT_EQ(Money::fromCents(1999).plainText(), "19.99");
    EXPECT_EQ(Money::fromCents(-350).plainText(), "-3.50");
    EXPECT_EQ(Money::fromCents(5).plainText(), "0.05");
}

TEST(Money, Arithmetic) {
    // 1999 × 3 is 5997 cents, and taking away 97 leaves 5900.
    Money total = Money::fromCents(1999) * 3;
    total -= Money::fromCents(97);
    EXPECT_EQ(total, Money::fromCents(5900));
    EXPECT_LT(Money::fromCents(1), Money::fromCents(2));
}

} // namespace
