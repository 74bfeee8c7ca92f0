#pragma once
// What the person allowed the program to use, as the phone keeps it: asked once per kind, the answer
// remembered in user defaults, and the same numbering as the phone's statuses for every kind.
#include <string>

namespace platform {

enum class PermissionKind { Location, Camera, Calendar };

enum class AuthorizationStatus {
    NotDetermined = 0,
    Restricted = 1,
    Denied = 2,
    Authorized = 3,          // camera and calendar; "always" for the location
    AuthorizedWhenInUse = 4, // the location only
};

inline bool isAuthorized(AuthorizationStatus status) {
    return status == AuthorizationStatus::Authorized || status == AuthorizationStatus::AuthorizedWhenInUse;
}

// "Location", "Camera", "Calendar".
std::string permissionKindName(PermissionKind kind);

} // namespace platform
