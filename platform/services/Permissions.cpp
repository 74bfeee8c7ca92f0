/*
 * Gives each permission kind the name used in its defaults key. Any other value gives "Unknown".
 */
#include "platform/services/Permissions.h"

namespace platform {

std::string permissionKindName(PermissionKind kind) {
    switch (kind) {
    case PermissionKind::Location:
        return "Location";
    case PermissionKind::Camera:
        return "Camera";
    case PermissionKind::Calendar:
        return "Calendar";
    }
    return "Unknown";
}

} // namespace platform
