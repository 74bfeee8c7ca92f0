#pragma once
// The session facts every analytics event carries, and whether the network can be reached. The
// application delegate implements it; until one is installed, a stand-in with its own session
// identifier, a launch-local counter and "reachable" serves.
#include "platform/net/Reachability.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

class AnalyticsSessionSource {
public:
    virtual ~AnalyticsSessionSource() = default;

    // Envelope values; an empty text leaves its member out of the event.
    virtual std::string sessionId() const = 0;
    virtual std::string mobileDeviceId() const = 0;
    virtual std::string deploymentType() const = 0;
    // The next "seq": 0 for the first event of a launch. nullopt leaves "seq" out.
    virtual std::optional<std::int64_t> getNextAnalyticsEventSequenceNumber() = 0;

    // Facts of the start event; empty texts are left out.
    virtual std::string version() const = 0;
    virtual std::string osVersion() const = 0;
    virtual std::string deviceName() const = 0;
    virtual platform::NetworkStatus networkStatus() const = 0;

    // True when the host can be reached by any network; batches wait otherwise.
    virtual bool appHasConnectivity() const = 0;
};

// The stand-in: a fresh session, the machine's facts, and a connectivity switch.
class DefaultAnalyticsSessionSource : public AnalyticsSessionSource {
public:
    DefaultAnalyticsSessionSource();

    std::string sessionId() const override { return m_sessionId; }
    std::string mobileDeviceId() const override { return m_mobileDeviceId; }
    std::string deploymentType() const override { return "development"; }
    std::optional<std::int64_t> getNextAnalyticsEventSequenceNumber() override { return m_sequence++; }
    std::string version() const override;
    std::string osVersion() const override;
    std::string deviceName() const override;
    platform::NetworkStatus networkStatus() const override;
    bool appHasConnectivity() const override { return m_connected; }

    void setConnected(bool connected) { m_connected = connected; }

private:
    std::string m_sessionId;
    std::string m_mobileDeviceId;
    std::atomic<std::int64_t> m_sequence{0};
    std::atomic<bool> m_connected{true};
};
