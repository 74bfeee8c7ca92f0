/*
 * Formats an optional date with a shared formatter, switching its pattern only when it differs.
 */
#include "core/model/DateText.h"

std::string dateText(platform::DateFormatter& formatter, const std::optional<platform::Date>& date,
                     std::string_view pattern) {
    if (!date)
        return {};
    if (formatter.dateFormat() != pattern)
        formatter.setDateFormat(std::string(pattern));
    return formatter.stringFromDate(*date);
}
