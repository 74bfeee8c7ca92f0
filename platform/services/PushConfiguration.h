#pragma once
// Where the push client's service lives, from the resource "PushConfig.json":
//   {"inboxURL": "https://push.example/inbox/v1/", "inProduction": false}
// The local sample services write an overlay copy that names themselves.
#include <string>

namespace platform {

struct PushConfiguration {
    std::string inboxURL; // ends with '/'
    bool inProduction = false;
    // Whether the person's notifications start switched on before anything was stored.
    bool userNotificationsEnabledByDefault = true;

    // From the main bundle; an empty inboxURL when the resource is missing (every request then fails).
    static PushConfiguration defaultConfiguration();
};

} // namespace platform
