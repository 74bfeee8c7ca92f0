#pragma once
// An event of the person's calendar, as the program saves it.
#include "platform/foundation/Date.h"

#include <string>

namespace platform {

struct CalendarEvent {
    std::string title;
    Date startDate;
    Date endDate;
    // An all-day event covers the local calendar days from the start's to the end's, both included.
    bool allDay = false;
    // Set when saved.
    std::string eventIdentifier;
};

struct CalendarError {
    static constexpr int kNotAuthorized = 1;
    static constexpr int kNoTitle = 2;
    static constexpr int kDatesInverted = 3;
    static constexpr int kWriteFailed = 4;

    int code = 0;
    std::string localizedDescription;
};

} // namespace platform
