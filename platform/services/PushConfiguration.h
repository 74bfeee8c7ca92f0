#pragma once
// Where the push client's service lives, from the resource "PushConfig.json":
//   {"inboxURL": "https://push.example/inbox/v1/", "inProduction": false,
//    "userNotificationsEnabledByDefault": true}
// The local sample services write an overlay copy that names themselves.
#include "platform/foundation/Json.h"

#include <string>

namespace platform {

struct PushConfiguration {
    std::string inboxURL; // ends with '/'
    bool inProduction = false;
    // Whether the person's notifications start switched on before anything was stored.
    bool userNotificationsEnabledByDefault = true;

    // From the main bundle; an empty inboxURL when the resource is missing (every request then fails).
    // A damaged overlay copy is reported and the resources folder's copy is used.
    static PushConfiguration defaultConfiguration();
    // The members that are of their kind; another kind reads as absent.
    static PushConfiguration fromJson(const Json& file);
    // What makes the file unusable (not an object, a member of the wrong kind); empty when usable.
    static std::string problemIn(const Json& file);
};

} // namespace platform
