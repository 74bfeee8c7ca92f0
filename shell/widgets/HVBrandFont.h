#pragma once
// The retailer's typeface as the shared widgets ask for it: the font table's face for a brand name,
// or the system font with a debug log line when the table does not know the name.
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"

#include <optional>
#include <string>

namespace HVBrandFont {

constexpr const char* kBook = "SolidoHV-Book";
constexpr const char* kBold = "SolidoHV-Bold";
constexpr const char* kCondensedBook = "ZavediVudavudezIV-Orar";
constexpr const char* kCondensedBold = "SolidoCondensedHV-Bold";

// `logAs` names the class that asked, for the log line of a missing face (empty: no log line).
platform::Font fontWithName(const std::string& name, double pointSize, const std::string& logAs = {});

// A frame at `point` as wide as the phrase on one line in the face (at most `maxWidth`) and as high as
// the line, rounded up to whole points; no phrase measures as zero.
platform::Rect frameForPhrase(const std::string& fontName, platform::Point point,
                              const std::optional<std::string>& phrase, double pointSize, double maxWidth);

// The value when it is a text, else the empty text.
std::string textOrEmpty(const platform::Json& value);

} // namespace HVBrandFont
