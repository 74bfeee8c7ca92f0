// libFuzzer entry: the bytes as an event's title and identifier, written as an iCalendar file. The
// writer must end, write UTF-8 lines of at most 75 bytes ending in CRLF, and the identifier's file
// name must be a plain name that stays in its folder.
#include "platform/foundation/Text.h"
#include "platform/services/EventStore.h"
#include "platform/services/ICalendarWriter.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    platform::CalendarEvent event;
    event.title = input;
    event.startDate = platform::Date(1773964800.0);
    event.endDate = event.startDate;
    event.allDay = size % 2 == 0;
    const std::string text = platform::ICalendarWriter::eventText(
        event, input + "@vantorra", platform::Date(1768496400.0), platform::TimeZone::utc());
    if (platform::text::validUtf8(text) != text)
        __builtin_trap();
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find("\r\n", start);
        if (end == std::string::npos || end - start > 75)
            __builtin_trap();
        if (text.find_first_of("\r\n", start) != end)
            __builtin_trap(); // a bare line break inside a line
        start = end + 2;
    }

    const std::string name = platform::EventStore::fileNameForIdentifier(input);
    if (name.empty() || name.size() > 200 || name == "." || name == ".." ||
        name.find_first_of(std::string("/\0", 2)) != std::string::npos)
        __builtin_trap();
    return 0;
}
