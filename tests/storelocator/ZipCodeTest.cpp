// The one ZIP code rule of the store searches: five ASCII digits, typed, pasted or linked.
#include "core/util/ZipCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ZipCodeTest, OnlyFiveAsciiDigitsAreAZipCode) {
    struct Case {
        std::string text;
        bool valid;
    };
    for (const auto& c : std::vector<Case>{{"97012", true},
                                           {"00000", true},
                                           {"9701", false},
                                           {"970123", false},
                                           {"", false},
                                           {"9701a", false},
                                           {"97 12", false},
                                           {"9701\n", false},
                                           {"\xd9\xa9"
                                            "7012",
                                            false}, // an Arabic-Indic digit
                                           {"-9701", false}})
        EXPECT_EQ(ZipCode::isValid(c.text), c.valid) << c.text;
}

TEST(ZipCodeTest, AnEditStandsOnlyWhenItLeavesAtMostFiveDigits) {
    struct Case {
        const char* name;
        std::string current;
        std::size_t location;
        std::size_t length;
        std::string replacement;
        bool allowed;
    };
    for (const auto& c : std::vector<Case>{
             {"a digit typed", "970", 3, 0, "1", true},
             {"the fifth digit", "9701", 4, 0, "2", true},
             {"a sixth digit", "97012", 5, 0, "3", false},
             {"a letter", "970", 3, 0, "a", false},
             {"a line feed", "97012", 5, 0, "\n", false},
             {"a pasted code with a line feed", "", 0, 0, "97012\n", false},
             {"a pasted code", "", 0, 0, "97012", true},
             {"a pasted long number", "", 0, 0, "970123", false},
             {"replacing all", "12345", 0, 5, "97012", true},
             {"deleting", "97012", 4, 1, "", true},
             {"a range past the end", "97", 5, 0, "1", false},
         })
        EXPECT_EQ(ZipCode::editAllowed(c.current, c.location, c.length, c.replacement), c.allowed) << c.name;
}

} // namespace
