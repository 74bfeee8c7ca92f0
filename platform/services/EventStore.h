#pragma once
// The person's calendar. Access is asked once (remembered like the other permissions); a saved event
// becomes an iCalendar file "<identifier>.ics" in "calendar" in the data folder, which a desktop
// calendar can import. The identifier may come from outside, so its file name is an escaped form
// that always stays inside the folder; files and folder are the owner's only.
#include "platform/services/CalendarEvent.h"
#include "platform/services/Permissions.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class PermissionStore;

class EventStore {
public:
    using AccessCompletion = std::function<void(bool granted, std::optional<CalendarError> error)>;

    // `folder` empty: <data folder>/calendar. `permissions` nullptr: PermissionStore::shared().
    explicit EventStore(std::filesystem::path folder = {}, PermissionStore* permissions = nullptr);

    static AuthorizationStatus authorizationStatus(PermissionStore* permissions = nullptr);

    // Asks the person when access is not determined (on the main thread, whichever thread calls).
    // The completion runs on a background queue, as the phone's calendar answers.
    void requestAccessToEvents(AccessCompletion completion);

    // Any thread. Writes the event and sets its identifier; the error says why it was not saved.
    std::optional<CalendarError> saveEvent(CalendarEvent& event);

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path fileForEvent(const std::string& identifier) const;
    // The identifier with every byte outside letters, digits, '-', '_' and '.' (and a leading '.')
    // written as "%XX": distinct identifiers get distinct names, never a path. Long ones are cut and
    // end in a hash of the whole, so the name fits the file system.
    static std::string fileNameForIdentifier(const std::string& identifier);

private:
    std::filesystem::path m_folder;
    PermissionStore* m_permissions;
};

} // namespace platform
