#pragma once
// The process-wide list of analytics events waiting to be sent, oldest first. Every change runs on
// one serial queue, so events keep the order they were submitted in. An append that leaves 15 or
// more waiting (with the network reachable) sends them all as one batch; a failed batch goes back
// ahead of newer events. The list is archived in the user defaults at each save and reloaded at
// start, so events survive a restart.
#include "platform/foundation/Json.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class DispatchQueue;
}

class AnalyticsEventQueue {
public:
    static constexpr std::size_t kBatchSize = 15;
    static constexpr std::size_t kCapacity = 30;
    static constexpr const char* kArchiveKey = "eventArchive";
    static constexpr const char* kQueueLabel = "com.vantorra.lumora.analytics_serial_queue";

    // Hands a batch to the server. Calls `delivered` or `putBack` (from any thread) once the
    // outcome is known, or neither when the batch could not be sent at all.
    using Sender = std::function<void(const platform::Json& batch, std::function<void()> delivered,
                                      std::function<void()> putBack)>;
    using Connectivity = std::function<bool()>;

    // The queue of the process, created on first use and never released.
    static AnalyticsEventQueue& shared();

    AnalyticsEventQueue();
    ~AnalyticsEventQueue();
    AnalyticsEventQueue(const AnalyticsEventQueue&) = delete;
    AnalyticsEventQueue& operator=(const AnalyticsEventQueue&) = delete;

    void setSender(Sender sender);
    void setConnectivity(Connectivity connectivity);

    // Appends at the end, drops the oldest beyond the cap, and sends once a batch is full.
    void queueEvent(platform::Json event);
    // Sends everything waiting when the network is reachable.
    void sendAllEventsInQueue();
    // Replaces the archive with the waiting events.
    void persistEventQueue();
    // Appends the archived events (no cap, no send).
    void loadEventQueueFromDisk();

    // The waiting events, after everything submitted so far has run.
    std::vector<platform::Json> queuedEvents();
    // Returns once everything submitted so far has run.
    void waitUntilIdle();
    // Empties the list (tests).
    void removeAllEvents();

    std::shared_ptr<platform::DispatchQueue> serialQueue() const { return m_serial; }

private:
    struct State;
    std::shared_ptr<State> m_state;
    std::shared_ptr<platform::DispatchQueue> m_serial;
};
