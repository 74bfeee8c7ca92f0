#pragma once
// The iCalendar (RFC 5545) text of one event: CRLF line ends, lines folded at 75 bytes, text
// values (the title and the identifier) escaped, with bytes that are not UTF-8 replaced by U+FFFD.
// All-day events use dates of the given zone; others, UTC times.
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"
#include "platform/services/CalendarEvent.h"

#include <string>
#include <string_view>

namespace platform {

class ICalendarWriter {
public:
    // `uid` names the event; `stamp` is when the file was made.
    static std::string eventText(const CalendarEvent& event, const std::string& uid, Date stamp,
                                 const TimeZone& zone);
    // Backslash, semicolon, comma and line breaks escaped for a TEXT value; other control characters
    // dropped, invalid UTF-8 replaced.
    static std::string escapeText(std::string_view text);
};

} // namespace platform
