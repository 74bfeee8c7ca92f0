#pragma once
// The ZIP codes the store searches take: exactly five ASCII digits. One rule for every screen that
// searches by ZIP code (the store locator, the pick-up list, the home-store chooser) and for the
// deep link's value, so a pasted or linked text can never reach a request unchecked.
#include <string>
#include <string_view>

namespace ZipCode {

inline constexpr std::size_t kLength = 5;
inline constexpr const char* kLengthMessage = "Zip Code must be 5 digits";

// Exactly five characters, each '0' to '9'.
bool isValid(std::string_view text);
// Whether an edit of a ZIP field may stand: the text it would leave is at most five digits (an edit
// that only deletes is always allowed).
bool editAllowed(std::string_view current, std::size_t location, std::size_t length,
                 std::string_view replacement);

} // namespace ZipCode
