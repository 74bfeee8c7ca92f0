#pragma once
// Application-wide helpers that need no screen: brand colours, hex colours, text clean-up (HTML and
// XML entities), phone, date and paging-total formatting, the device model and the debug switches.
// The helpers that need the view layer (toasts, resetAppState, the phone and Maps hand-offs, the
// cart button, image tinting and the storyboard getters) belong to the application shell, which
// adds them next to these.
#include "core/util/Color.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class HVUtils {
public:
    // Brand colours, alpha 1.
    static Color RedColor();            // ef3124, the accent
    static Color LightGrayColor();      // dad3d2
    static Color GrayColor();           // 756a66
    static Color DarkGrayColor();       // 383838, the toast background
    static Color OffWhiteColor();       // efebed
    static Color NavBarOffWhiteColor(); // f7f7f7

    // Red, green and blue raised (lighter) or lowered (darker) by 0.2, clamped to 0..1; alpha kept.
    static Color lighterColorForColor(const Color& color);
    static Color darkerColorForColor(const Color& color);

    // "#rrggbb", "#aarrggbb", "0xrrggbb" or the bare digits, either letter case. Anything else
    // (a wrong number of digits, a non-hex character) gives kHexFallbackColor.
    static Color colorWithHexString(std::string_view text);
    // The same reading, with nothing for a text that is not a colour.
    static std::optional<Color> colorFromHexString(std::string_view text);
    // Red from bits 16-23, green 8-15, blue 0-7; alpha 1.
    static Color colorWithHex(std::uint32_t hex);
    static constexpr Color kHexFallbackColor{0, 0, 0, 1}; // opaque black

    // Server HTML to plain text: line breaks of the source dropped, <br> and </li> to one line
    // feed, <p> to two, scripts, styles, comments and other tags removed, runs of line feeds and
    // blanks shortened, leading line feeds and tabs removed, &amp; and &nbsp; decoded.
    static std::string stringByStrippingHTML(std::string_view html);
    // Decodes &amp; &apos; &quot; &lt; &gt; and numeric entities (&#65; &#x41;). A "&#" without a
    // number is kept as it is (and logged); other "&" stay.
    static std::string stringByDecodingXMLEntities(std::string_view text);

    // "1234567890" -> "(123) 456-7890"; characters after the tenth are dropped. A text shorter
    // than ten characters (the empty text included) comes back unchanged.
    static std::string formatPhoneNumber(std::string_view number);
    // The date as "MM/dd/yyyy" in the current time zone and locale.
    static std::string standardDateStrFromDate(platform::Date date);
    static std::optional<std::string> standardDateStrFromDate(const std::optional<platform::Date>& date);
    // The total of a paged list from an "X-Content-Range" value: the integer after the first
    // "count" (blanks skipped, optional sign); 0 when there is none. Pass "" for a missing header.
    static std::int64_t getTotalCountFromHeaderStr(std::string_view header);

    // The hardware model of the machine ("x86_64").
    static std::string getModel();
    // True unless the value is a JSON null; a missing value (nullptr) counts as not null.
    static bool objNotNull(const platform::Json* value);

    // The two fault-injection switches of the debug screen. They start off; the application
    // delegate owns them and sets them through the setters. The REST request and the hydrator
    // read them.
    static bool shouldEnableDebugBadWebservices();
    static bool shouldEnableDebugNullData();
    static void setDebugBadWebservicesEnabled(bool enabled);
    static void setDebugNullDataEnabled(bool enabled);
};
