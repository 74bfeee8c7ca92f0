#pragma once
// Starts the desktop's handler for a URL that the URLOpener has already checked.
#include <string>

namespace platform {

class HandOffLauncher {
public:
    virtual ~HandOffLauncher() = default;
    // Starts the handler without waiting for it; false when it could not be started.
    virtual bool launch(const std::string& url) = 0;
    // Whether a handler exists at all (the mail composer's can-send).
    virtual bool isAvailable() const = 0;
};

} // namespace platform
