// The ZIP fields of the store screens: what an edit may leave in the field, and the five characters
// the store locator and the home-store chooser search with.
#include "core/util/ZipCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// hasFiveCharacters counts characters, not bytes or digits: a letter or a trailing line feed fills
// a place like a digit, so "9701\n" is searched while "97012\n" has six characters and is not, and
// the Arabic-Indic case is six bytes yet five characters.
TEST(ZipCodeTest, TheLocatorAndTheChooserSearchOnlyFiveCharacters) {
    struct Case {
        std::string text;
        bool searched;
    };
    for (const auto& c : std::vector<Case>{{"97012", true},
                                           {"00000", true},
                                           {"9701a", true},
                                           {"9701\n", true},
                                           {"\xd9\xa9"
                                            "7012",
                                            true}, // an Arabic-Indic digit is one character
                                           {"9701", false},
                                           {"970123", false},
                                           {"97012\n", false},
                                           {"", false}})
        EXPECT_EQ(ZipCode::hasFiveCharacters(c.text), c.searched) << c.text;
}

// editAllowed judges the text the edit would leave, with `length` characters from `location`
// replaced. "a sixth digit" would leave six characters and is refused. A replacement ending in a
// line feed stands whatever its length. In the two-byte cases the count is in characters: four
// such characters plus "12" makes six, so that edit is refused.
TEST(ZipCodeTest, AnEditStandsWhenItLeavesAtMostFiveCharactersOrPastesALine) {
    struct Case {
        const char* name;
        std::string current;
        // A range that starts beyond the current text, such as 5 in "97", is refused rather than
        // clamped.
        std::size_t location;
        std::size_t length;
        std::string replacement;
        bool allowed;
    };
    for (const auto& c : std::vector<Case>{
             {"a digit typed", "970", 3, 0, "1", true},
             {"the fifth digit", "9701", 4, 0, "2", true},
             {"a sixth digit", "97012", 5, 0, "3", false},
             {"a letter", "970", 3, 0, "a", true},
             {"a line feed after five", "97012", 5, 0, "\n", true},
             {"a pasted code with a line feed", "", 0, 0, "97012\n", true},
             {"a long pasted line", "97", 2, 0, "0123456789\n", true},
             {"a pasted code", "", 0, 0, "97012", true},
             {"a pasted long number", "", 0, 0, "970123", false},
             {"replacing all", "12345", 0, 5, "97012", true},
             {"deleting", "97012", 4, 1, "", true},
             {"a fifth character of two bytes", "9701", 4, 0, "\xd9\xa9", true},
             {"a sixth character after two-byte ones", "\xd9\xa9\xd9\xa9\xd9\xa9\xd9\xa9", 4, 0, "12", false},
             {"a range past the end", "97", 5, 0, "1", false},
         })
        EXPECT_EQ(ZipCode::editAllowed(c.current, c.location, c.length, c.replacement), c.allowed) << c.name;
}

} // namespace
