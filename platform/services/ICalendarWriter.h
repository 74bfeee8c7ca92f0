#pragma once
// The iCalendar (RFC 5545) text of one event: CRLF line ends, lines folded at 75 bytes, text
// values escaped. All-day events use dates of the given zone; others, UTC times.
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
    // Backslash, semicolon, comma and line breaks escaped for a TEXT value.
    static std::string escapeText(std::string_view text);
};

} // namespace platform
