#include "platform/services/ICalendarWriter.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Text.h"

#include <cstdio>

namespace platform {
namespace {

std::string dateValue(Date date, const TimeZone& zone) {
    const auto c = Calendar::components(date, zone);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", c.year, c.month, c.day);
    return buffer;
}

std::string utcValue(Date date) {
    const auto c = Calendar::components(date, TimeZone::utc());
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02dT%02d%02d%02dZ", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return buffer;
}

// Folds a content line into pieces of at most 75 bytes, never inside a UTF-8 sequence. The line is
// valid UTF-8 (the values are made so), so a cut moves back at most three bytes; each piece still
// takes at least one byte, so folding always ends.
void appendLine(std::string& out, std::string_view line) {
    std::size_t limit = 75;
    while (line.size() > limit) {
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        if (cut == 0)
            cut = limit;
        out.append(line.substr(0, cut));
        out.append("\r\n ");
        line.remove_prefix(cut);
        limit = 74; // the leading space counts
    }
    out.append(line);
    out.append("\r\n");
}

} // namespace

std::string ICalendarWriter::escapeText(std::string_view raw) {
    // Bytes that are not UTF-8 become U+FFFD: the file must be UTF-8, and folding relies on it.
    const std::string text = text::validUtf8(raw);
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ';':
            out += "\\;";
            break;
        case ',':
            out += "\\,";
            break;
        case '\r':
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += "\\n";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            // Other control characters are not allowed in a TEXT value.
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
                out += c;
        }
    }
    return out;
}

std::string ICalendarWriter::eventText(const CalendarEvent& event, const std::string& uid, Date stamp,
                                       const TimeZone& zone) {
    std::string out;
    appendLine(out, "BEGIN:VCALENDAR");
    appendLine(out, "VERSION:2.0");
    appendLine(out, "PRODID:-//Vantorra//Vantorra Desktop//EN");
    appendLine(out, "CALSCALE:GREGORIAN");
    appendLine(out, "BEGIN:VEVENT");
    appendLine(out, "UID:" + escapeText(uid));
    appendLine(out, "DTSTAMP:" + utcValue(stamp));
    if (event.allDay) {
        // The end date of an all-day event is exclusive: the day after the last day.
        appendLine(out, "DTSTART;VALUE=DATE:" + dateValue(event.startDate, zone));
        appendLine(out, "DTEND;VALUE=DATE:" + dateValue(Calendar::addingDays(event.endDate, 1, zone), zone));
        appendLine(out, "TRANSP:TRANSPARENT");
    } else {
        appendLine(out, "DTSTART:" + utcValue(event.startDate));
        appendLine(out, "DTEND:" + utcValue(event.endDate));
    }
    appendLine(out, "SUMMARY:" + escapeText(event.title));
    appendLine(out, "END:VEVENT");
    appendLine(out, "END:VCALENDAR");
    return out;
}

} // namespace platform
