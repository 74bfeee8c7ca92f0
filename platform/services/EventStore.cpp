#include "platform/services/EventStore.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Uuid.h"
#include "platform/services/ICalendarWriter.h"
#include "platform/services/PermissionStore.h"

#include <fstream>

namespace platform {

EventStore::EventStore(std::filesystem::path folder, PermissionStore* permissions)
    : m_folder(folder.empty() ? AppPaths::dataFolder() / "calendar" : std::move(folder)),
      m_permissions(permissions ? permissions : &PermissionStore::shared()) {}

AuthorizationStatus EventStore::authorizationStatus(PermissionStore* permissions) {
    return (permissions ? *permissions : PermissionStore::shared()).status(PermissionKind::Calendar);
}

void EventStore::requestAccessToEvents(AccessCompletion completion) {
    PermissionStore* permissions = m_permissions;
    runOnMain([permissions, completion = std::move(completion)]() mutable {
        permissions->request(PermissionKind::Calendar, AuthorizationStatus::Authorized,
                             [completion = std::move(completion)](AuthorizationStatus status) {
                                 DispatchQueue::global().async([completion, status] {
                                     if (completion)
                                         completion(isAuthorized(status), std::nullopt);
                                 });
                             });
    });
}

std::filesystem::path EventStore::fileForEvent(const std::string& identifier) const {
    return m_folder / (identifier + ".ics");
}

std::optional<CalendarError> EventStore::saveEvent(CalendarEvent& event) {
    if (!isAuthorized(m_permissions->status(PermissionKind::Calendar)))
        return CalendarError{CalendarError::kNotAuthorized, "This app does not have access to the calendar."};
    if (text::trimWhitespaceAndNewlines(event.title).empty())
        return CalendarError{CalendarError::kNoTitle, "The event has no title."};
    if (event.endDate < event.startDate)
        return CalendarError{CalendarError::kDatesInverted, "The start date must be before the end date."};

    const std::string identifier = event.eventIdentifier.empty() ? text::uuidString() : event.eventIdentifier;
    const std::string contents =
        ICalendarWriter::eventText(event, identifier + "@vantorra", Date::now(), TimeZone::current());
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    const auto file = fileForEvent(identifier);
    const auto partial = m_folder / (identifier + ".ics.partial");
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << contents;
        out.flush();
        if (!out)
            return CalendarError{CalendarError::kWriteFailed,
                                 "The event could not be written to " + m_folder.string() + "."};
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return CalendarError{CalendarError::kWriteFailed,
                             "The event could not be written to " + m_folder.string() + "."};
    }
    event.eventIdentifier = identifier;
    return std::nullopt;
}

} // namespace platform
