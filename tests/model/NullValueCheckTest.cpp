/*
 * Tests the free JSON readers in NullValueCheck. Each takes a value and a key and returns a plain
 * result, with a fixed fallback when the value is not an object, the key is missing or null, or
 * the kind does not fit. Strings are trimmed and numbers are read from numbers, booleans or
 * leading numeric text. Dates are milliseconds, with zero meaning none, and list readers wrap a
 * single value as a one-element list. A few predicates and the two text scanners scanDouble and
 * scanInteger are checked last.
 */
#include "core/util/NullValueCheck.h"

#include "RecordFixtures.h"

#include <gtest/gtest.h>

#include <limits>

using platform::Json;

namespace {

// One dictionary holding every kind the readers meet.
const Json& sample() {
    // The dictionary is parsed once and shared by every test here, so the tests only read from it.
    static const Json dict = Json::parse(R"({
        "text": "  hello\t", "blanks": "   ", "trailingLf": "line\n", "unicodeSpaces": "\u00a0x y\u3000",
        "int": 7, "float": 1.5, "wholeFloat": 7.0, "true": true, "false": false, "null": null,
        "list": ["a", 1, null, {"k": 1}], "dict": {"k": "v"},
        "decimalText": "12.7", "signedText": "-42abc", "exponentText": " 1e3", "word": "abc",
        "hugeText": "99999999999999999999", "hugeNumber": 1e300, "tinyNumber": -1e300, "decimal": 12.7,
        "priceText": "19.99", "ms": 86400000, "msText": "86400000", "zero": 0, "negativeMs": -1000
    })");
    return dict;
}

// Trimming removes blanks, tabs and Unicode spaces at both ends but keeps a trailing line feed.
// Numbers become their shortest text (7.0 gives 7), booleans become 1 or 0, and containers give
// empty text.
TEST(NullValueCheck, StringReader) {
    struct Case {
        const char* key;
        const char* expected;
    } cases[] = {
        {"missing", ""}, {"null", ""},     {"text", "hello"},        {"blanks", ""}, {"trailingLf", "line\n"},
        {"int", "7"},    {"float", "1.5"}, {"wholeFloat", "7"},      {"true", "1"},  {"false", "0"},
        {"list", ""},    {"dict", ""},     {"unicodeSpaces", "x y"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(getStringAttributeForKey(sample(), c.key), c.expected);
    }
}

// A scalar is wrapped as a one-element list. Inside a real list, the string reader turns every
// non-string into empty text, the plain array reader drops only nulls, and the dictionary reader
// keeps only objects, wrapping a lone object too.
TEST(NullValueCheck, ListReaders) {
    using Strings = std::vector<std::string>;
    struct Case {
        const char* key;
        Strings strings;   // getStringArrayAttributeForKey
        const char* array; // getArrayAttributeForKey
        const char* dicts; // getDictionaryArrayAttributeForKey
    } cases[] = {
        {"missing", {}, "[]", "[]"},
        {"null", {}, "[]", "[]"},
        {"text", {"  hello\t"}, R"(["  hello\t"])", "[]"},
        {"int", {"7"}, R"(["7"])", "[]"},
        {"list", {"a", "", "", ""}, R"(["a", 1, {"k": 1}])", R"([{"k": 1}])"},
        {"dict", {}, "[]", R"([{"k": "v"}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(getStringArrayAttributeForKey(sample(), c.key), c.strings);
        EXPECT_EQ(getArrayAttributeForKey(sample(), c.key), Json::parse(c.array));
        EXPECT_EQ(getDictionaryArrayAttributeForKey(sample(), c.key), Json::parse(c.dicts));
    }
}

TEST(NullValueCheck, DictionaryReaderGivesAnEmptyObjectForEveryOtherKind) {
    EXPECT_EQ(getDictionaryAttributeForKey(sample(), "dict"), Json::parse(R"({"k": "v"})"));
    for (const char* key : {"missing", "null", "text", "int", "list"}) {
        SCOPED_TRACE(key);
        Json value = getDictionaryAttributeForKey(sample(), key);
        EXPECT_TRUE(value.is_object());
        EXPECT_TRUE(value.empty());
    }
}

// The double reader accepts numbers, booleans and leading numeric text with an exponent. The
// integer reader cuts toward zero and stops at the int64 limits. For " 1e3" the integer reader
// gives 1 because it stops at the e.
TEST(NullValueCheck, NumberReaders) {
    constexpr auto max = std::numeric_limits<std::int64_t>::max();
    constexpr auto min = std::numeric_limits<std::int64_t>::min();
    struct Case {
        const char* key;
        double asDouble;
        std::int64_t asInteger;
    } cases[] = {
        {"missing", 0, 0},
        {"null", 0, 0},
        {"list", 0, 0},
        {"dict", 0, 0},
        {"word", 0, 0},
        {"int", 7, 7},
        {"float", 1.5, 1},
        {"true", 1, 1},
        {"decimalText", 12.7, 12},
        {"decimal", 12.7, 12},
        {"signedText", -42, -42},
        {"exponentText", 1000, 1},
        {"hugeText", 1e20, max},
        {"hugeNumber", 1e300, max},
        {"tinyNumber", -1e300, min},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_DOUBLE_EQ(getDoubleAttributeForKey(sample(), c.key), c.asDouble);
        EXPECT_FLOAT_EQ(getFloatAttributeForKey(sample(), c.key), static_cast<float>(c.asDouble));
        EXPECT_EQ(getIntegerAttributeForKey(sample(), c.key), c.asInteger);
    }
}

// Numeric text becomes a float JSON number, compared here at float precision. A JSON number or
// boolean keeps its kind. Missing, null and container values give an integer 0.
TEST(NullValueCheck, NumberObjectReader) {
    Json price = getNumberAttributeForKey(sample(), "priceText");
    ASSERT_TRUE(price.is_number_float());
    EXPECT_EQ(static_cast<float>(price.get<double>()), 19.99f);
    EXPECT_EQ(getNumberAttributeForKey(sample(), "int"), Json(7));
    EXPECT_EQ(getNumberAttributeForKey(sample(), "true"), Json(true));
    for (const char* key : {"missing", "null", "list", "dict"}) {
        SCOPED_TRACE(key);
        Json zero = getNumberAttributeForKey(sample(), key);
        EXPECT_TRUE(zero.is_number_integer());
        EXPECT_EQ(zero, Json(0));
    }
}

// Text skips leading blanks. Text starting with y or t in either case is true. Otherwise, an
// optional sign and digits are true only when a digit other than 0 appears, so +007 is true while
// 00 and -0 are false. Numbers are true when not zero, including 0.5. Null and containers are
// false.
TEST(NullValueCheck, BoolReader) {
    struct Case {
        Json value;
        bool expected;
    } cases[] = {
        {"true", true},
        {"Yes", true},
        {"1", true},
        {" +007", true},
        {"t", true},
        {"  y", true},
        {"false", false},
        {"no", false},
        {"0", false},
        {"", false},
        {"00", false},
        {"-0", false},
        {true, true},
        {false, false},
        {2, true},
        {0, false},
        {0.5, true},
        {Json(), false},
        {Json::array({1}), false},
        {Json::object({{"a", 1}}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(getBOOLAttributeForKey(Json::object({{"flag", c.value}}), "flag"), c.expected);
    }
    EXPECT_FALSE(getBOOLAttributeForKey(sample(), "missing"));
}

// Milliseconds are divided by 1000: 86400000 gives 86400 seconds and -1000 gives -1. Numeric text
// is read the same way. Zero and unreadable values give no date.
TEST(NullValueCheck, DateReaderCountsMillisecondsAndTreatsZeroAsNoDate) {
    EXPECT_EQ(getDateAttributeForKey(sample(), "ms"), platform::Date(86400));
    EXPECT_EQ(getDateAttributeForKey(sample(), "msText"), platform::Date(86400));
    EXPECT_EQ(getDateAttributeForKey(sample(), "negativeMs"), platform::Date(-1));
    for (const char* key : {"zero", "missing", "null", "list", "dict", "word"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(getDateAttributeForKey(sample(), key).has_value());
    }
}

// A value that is not an object gives the same fallbacks as a missing key.
TEST(NullValueCheck, ReadersTreatAnythingButAnObjectAsHavingNoKeys) {
    for (const Json& notObject : {Json(), Json("text"), Json::array({1, 2}), Json(3)}) {
        SCOPED_TRACE(notObject.dump());
        EXPECT_EQ(getStringAttributeForKey(notObject, "k"), "");
        EXPECT_EQ(getIntegerAttributeForKey(notObject, "k"), 0);
        EXPECT_TRUE(getArrayAttributeForKey(notObject, "k").empty());
    }
}

// isEmpty is true for an empty object and for any value that is not an object, such as null or
// text.
TEST(NullValueCheck, Predicates) {
    Json null;
    Json text = "x";
    EXPECT_TRUE(isEmpty(Json::object()));
    EXPECT_FALSE(isEmpty(Json::object({{"a", 1}})));
    EXPECT_TRUE(isEmpty(null));
    EXPECT_TRUE(isEmpty(text));
    EXPECT_FALSE(objNull(nullptr));
    EXPECT_TRUE(objNull(&null));
    EXPECT_FALSE(objNull(&text));
    EXPECT_TRUE(objNotNull(nullptr));
    EXPECT_FALSE(objNotNull(&null));
    EXPECT_TRUE(objIsString(&text));
    EXPECT_FALSE(objIsString(&null));
    EXPECT_FALSE(objIsString(nullptr));
}

// scanDouble skips leading whitespace and reads as much as forms a number, so 1e gives 1 and a
// lone minus gives 0; an exponent that overflows gives infinity. scanInteger reads an optional
// sign and digits, stops at the int64 limits, and gives 0 when no number leads.
TEST(NullValueCheck, Scanners) {
    EXPECT_DOUBLE_EQ(scanDouble("\n\t -2.5e2xyz"), -250);
    EXPECT_DOUBLE_EQ(scanDouble(".5"), 0.5);
    EXPECT_DOUBLE_EQ(scanDouble("1e"), 1);
    EXPECT_DOUBLE_EQ(scanDouble("-"), 0);
    EXPECT_EQ(scanDouble("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(scanInteger("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(scanInteger("-99999999999999999999"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(scanInteger("+12 3"), 12);
    EXPECT_EQ(scanInteger("x1"), 0);
}

} // namespace
