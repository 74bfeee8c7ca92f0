#pragma once
// Starts the desktop's handler for a URL that the URLOpener has already checked.
#include <functional>
#include <string>

namespace platform {

// How one launch ended: its URL reached something that shows it, or the handler found nothing to
// open it with.
enum class LaunchOutcome { HandedOn, NotOpened };

class HandOffLauncher {
public:
    // Told once per started launch, on any thread.
    using OutcomeReport = std::function<void(LaunchOutcome)>;

    virtual ~HandOffLauncher() = default;
    // Starts the handler without waiting for it; false when it could not be started (`outcome` is
    // then never told). A started launch tells `outcome`, when given, exactly once how it ended.
    virtual bool launch(const std::string& url, OutcomeReport outcome = {}) = 0;
    // Whether a handler exists at all (the mail composer's can-send).
    virtual bool isAvailable() const = 0;
};

} // namespace platform
