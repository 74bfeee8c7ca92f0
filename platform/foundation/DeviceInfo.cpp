#include "platform/foundation/DeviceInfo.h"

#include <sys/utsname.h>

namespace platform {
namespace {
utsname systemInfo() {
    utsname info{};
    if (uname(&info) != 0)
        return utsname{};
    return info;
}
} // namespace

std::string DeviceInfo::name() {
    return systemInfo().nodename;
}
std::string DeviceInfo::model() {
    return systemInfo().machine;
}
std::string DeviceInfo::systemName() {
    return systemInfo().sysname;
}

std::string DeviceInfo::systemVersion() {
    std::string release = systemInfo().release;
    // Keep the numeric part ("6.1.0-18-amd64" -> "6.1.0"), so it compares as a version.
    auto end = release.find_first_not_of("0123456789.");
    return end == std::string::npos ? release : release.substr(0, end);
}

} // namespace platform
