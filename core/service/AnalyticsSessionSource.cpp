#include "core/service/AnalyticsSessionSource.h"

#include "platform/foundation/DeviceInfo.h"
#include "platform/foundation/Uuid.h"

// Both identifiers are new random UUIDs for each instance, so nothing ties one launch to another.
DefaultAnalyticsSessionSource::DefaultAnalyticsSessionSource()
    : m_sessionId(platform::text::uuidString()), m_mobileDeviceId(platform::text::uuidString()) {}

std::string DefaultAnalyticsSessionSource::version() const {
    return "1.0";
}

std::string DefaultAnalyticsSessionSource::osVersion() const {
    return platform::DeviceInfo::systemVersion();
}

std::string DefaultAnalyticsSessionSource::deviceName() const {
    return platform::DeviceInfo::name();
}

platform::NetworkStatus DefaultAnalyticsSessionSource::networkStatus() const {
    // Only two states are reported: connected maps to Wi-Fi and disconnected maps to not
    // reachable.
    return m_connected ? platform::NetworkStatus::ReachableViaWiFi : platform::NetworkStatus::NotReachable;
}
