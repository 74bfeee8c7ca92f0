/*
 * Saves calendar events as iCalendar files, one per event, in a folder that defaults to "calendar"
 * under the data folder. fileNameForIdentifier escapes an identifier byte by byte and shortens
 * long results with a hash; fileForEvent adds ".ics" under the folder. saveEvent checks
 * permission, title, date order and folder in that order, then writes the ICalendarWriter text. It
 * stores the identifier back into the event only when the write succeeds. Access requests go to
 * the PermissionStore on the main thread, and the answer is delivered from the global dispatch
 * queue.
 */
#include "platform/services/EventStore.h"

#include "platform/foundation/AppPaths.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/FileContents.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Uuid.h"
#include "platform/services/ICalendarWriter.h"
#include "platform/services/PermissionStore.h"

#include <cstdint>
#include <cstdio>

namespace platform {
namespace {

// Names up to this many bytes are kept whole (file systems allow 255, with ".ics.partial" after it).
constexpr std::size_t kMaxNameBytes = 200;

// A '.' is kept only after the first byte, so a name never starts with a dot. ".." becomes "%2E.",
// never a parent reference.
bool keptAsIs(unsigned char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || (c == '.' && !first);
}

// FNV-1a: distinct long identifiers with the same beginning still get distinct names.
std::uint64_t hashOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    // Each byte is xor-ed in and then multiplied; the multiplication wraps modulo 2^64.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

} // namespace

std::string EventStore::fileNameForIdentifier(const std::string& identifier) {
    static const char* digits = "0123456789ABCDEF";
    std::string name;
    // '%' is itself escaped as "%25", so an escaped name cannot equal another identifier's name.
    // For example, "a/b" becomes "a%2Fb".
    for (std::size_t i = 0; i < identifier.size(); ++i) {
        const auto c = static_cast<unsigned char>(identifier[i]);
        if (keptAsIs(c, i == 0)) {
            name += static_cast<char>(c);
        } else {
            name += '%';
            name += digits[c >> 4];
            name += digits[c & 0xF];
        }
    }
    if (name.empty())
        return "%"; // an empty identifier is never saved; this only keeps the name a file's
    if (name.size() > kMaxNameBytes) {
        // 183 bytes are kept, then '~' and 16 hex digits, giving exactly 200. The cut may split a
        // "%XX" group; the hash of the whole identifier still keeps names apart.
        name.resize(kMaxNameBytes - 17);
        char suffix[24];
        // %016llx pads the hash to 16 digits, so the suffix is always 17 bytes.
        std::snprintf(suffix, sizeof suffix, "~%016llx", static_cast<unsigned long long>(hashOf(identifier)));
        name += suffix;
    }
    return name;
}

EventStore::EventStore(std::filesystem::path folder, PermissionStore* permissions)
    : m_folder(std::move(folder)), m_permissions(permissions ? permissions : &PermissionStore::shared()) {
    // With no data folder m_folder stays empty, and saveEvent then refuses to write.
    if (m_folder.empty())
        if (const auto data = AppPaths::dataFolder())
            m_folder = *data / "calendar";
}

AuthorizationStatus EventStore::authorizationStatus(PermissionStore* permissions) {
    return (permissions ? *permissions : PermissionStore::shared()).status(PermissionKind::Calendar);
}

void EventStore::requestAccessToEvents(AccessCompletion completion) {
    // The lambdas capture the permission store pointer, not this EventStore.
    PermissionStore* permissions = m_permissions;
    runOnMain([permissions, completion = std::move(completion)]() mutable {
        permissions->request(PermissionKind::Calendar, AuthorizationStatus::Authorized,
                             [completion = std::move(completion)](AuthorizationStatus status) {
                                 // The error argument is always nullopt; granted comes from
                                 // isAuthorized of the answered status.
                                 DispatchQueue::global().async([completion, status] {
                                     if (completion)
                                         completion(isAuthorized(status), std::nullopt);
                                 });
                             });
    });
}

std::filesystem::path EventStore::fileForEvent(const std::string& identifier) const {
    return m_folder / (fileNameForIdentifier(identifier) + ".ics");
}

std::optional<CalendarError> EventStore::saveEvent(CalendarEvent& event) {
    if (!isAuthorized(m_permissions->status(PermissionKind::Calendar)))
        return CalendarError{CalendarError::kNotAuthorized, "This app does not have access to the calendar."};
    if (text::trimWhitespaceAndNewlines(event.title).empty())
        return CalendarError{CalendarError::kNoTitle, "The event has no title."};
    if (event.endDate < event.startDate)
        return CalendarError{CalendarError::kDatesInverted, "The start date must be before the end date."};
    // Without a data folder nothing is written.
    if (m_folder.empty())
        return CalendarError{CalendarError::kWriteFailed,
                             "The event could not be saved: there is no data folder."};

    // An event that already has an identifier keeps it, so saving it again overwrites the same
    // file.
    const std::string identifier = event.eventIdentifier.empty() ? text::uuidString() : event.eventIdentifier;
    const std::string contents =
        ICalendarWriter::eventText(event, identifier + "@vantorra", Date::now(), TimeZone::current());
    std::error_code error;
    std::filesystem::create_directories(m_folder, error);
    // replace sets exactly owner read, write and execute. Errors are ignored, and the write below
    // decides the result.
    std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, error);
    if (!files::writeOwnerOnly(fileForEvent(identifier), contents))
        return CalendarError{CalendarError::kWriteFailed,
                             "The event could not be written to " + m_folder.string() + "."};
    // Set only after a successful write, so a failed save leaves the event's identifier unchanged.
    event.eventIdentifier = identifier;
    return std::nullopt;
}

} // namespace platform
