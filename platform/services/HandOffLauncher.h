#pragma once
// Starts the desktop's handler for a URL that the URLOpener has already checked.
#include <functional>
#include <string>

namespace platform {

class HandOffLauncher {
public:
    // Told, on any thread, that a URL whose handler started was found to have nothing to open it.
    using NotOpenedReport = std::function<void(const std::string& url)>;

    virtual ~HandOffLauncher() = default;
    // Starts the handler without waiting for it; false when it could not be started.
    virtual bool launch(const std::string& url) = 0;
    // Whether a handler exists at all (the mail composer's can-send).
    virtual bool isAvailable() const = 0;
    // Where a launch that started but could not open its URL is reported; launchers that cannot
    // tell ignore it.
    virtual void setNotOpenedReport(NotOpenedReport) {}
};

} // namespace platform
