#include "core/service/AnalyticsEventQueue.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <mutex>

struct AnalyticsEventQueue::State {
    std::mutex mutex; // the list's lock, also guarding the sender and connectivity
    std::deque<platform::Json> events;
    Sender sender;
    Connectivity connectivity;
};

AnalyticsEventQueue& AnalyticsEventQueue::shared() {
    // Never released: events may still be queued from other threads while the process ends.
    static auto* queue = new AnalyticsEventQueue();
    return *queue;
}

AnalyticsEventQueue::AnalyticsEventQueue()
    : m_state(std::make_shared<State>()), m_serial(platform::DispatchQueue::makeSerial(kQueueLabel)) {}

AnalyticsEventQueue::~AnalyticsEventQueue() {
    waitUntilIdle();
}

void AnalyticsEventQueue::setSender(Sender sender) {
    std::lock_guard lock(m_state->mutex);
    m_state->sender = std::move(sender);
}

void AnalyticsEventQueue::setConnectivity(Connectivity connectivity) {
    std::lock_guard lock(m_state->mutex);
    m_state->connectivity = std::move(connectivity);
}

void AnalyticsEventQueue::queueEvent(platform::Json event) {
    m_serial->async([this, event = std::move(event)]() mutable {
        std::size_t count = 0;
        {
            std::lock_guard lock(m_state->mutex);
            m_state->events.push_back(std::move(event));
            if (m_state->events.size() > kCapacity)
                m_state->events.pop_front();
            count = m_state->events.size();
        }
        if (count >= kBatchSize)
            sendAllEventsInQueue();
    });
}

void AnalyticsEventQueue::sendAllEventsInQueue() {
    Connectivity connectivity;
    {
        std::lock_guard lock(m_state->mutex);
        connectivity = m_state->connectivity;
    }
    // No timer retries: the next append tries again.
    if (!connectivity || !connectivity())
        return;
    // Called by an append on the queue itself: take the batch now, so it holds exactly the events
    // that filled it.
    if (m_serial->isCurrent())
        sendOnQueue();
    else
        m_serial->async([this] { sendOnQueue(); });
}

void AnalyticsEventQueue::sendOnQueue() {
    std::vector<platform::Json> batch;
    Sender sender;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->events.empty())
            return;
        batch.assign(std::make_move_iterator(m_state->events.begin()),
                     std::make_move_iterator(m_state->events.end()));
        m_state->events.clear();
        sender = m_state->sender;
    }
    if (!sender) {
        putBack(std::move(batch));
        return;
    }
    platform::Json body = platform::Json::array();
    for (const auto& event : batch)
        body.push_back(event);
    auto kept = std::make_shared<std::vector<platform::Json>>(std::move(batch));
    sender(
        body,
        // The archive should no longer hold what the server has.
        [this] { m_serial->async([this] { persistOnQueue(); }); },
        [this, kept] { m_serial->async([this, kept] { putBack(std::move(*kept)); }); });
}

void AnalyticsEventQueue::putBack(std::vector<platform::Json> batch) {
    {
        std::lock_guard lock(m_state->mutex);
        m_state->events.insert(m_state->events.begin(), std::make_move_iterator(batch.begin()),
                               std::make_move_iterator(batch.end()));
    }
    persistOnQueue();
}

void AnalyticsEventQueue::persistEventQueue() {
    m_serial->async([this] { persistOnQueue(); });
}

void AnalyticsEventQueue::persistOnQueue() {
    platform::Json archive = platform::Json::array();
    {
        std::lock_guard lock(m_state->mutex);
        for (const auto& event : m_state->events)
            archive.push_back(event.dump());
    }
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(archive, kArchiveKey);
    defaults.synchronize();
}

void AnalyticsEventQueue::loadEventQueueFromDisk() {
    m_serial->async([this] {
        auto archive = platform::UserDefaults::standard().arrayForKey(kArchiveKey);
        if (!archive)
            return;
        std::lock_guard lock(m_state->mutex);
        for (const auto& item : *archive) {
            if (!item.is_string())
                continue;
            auto event = platform::Json::parse(item.get<std::string>(), nullptr, false);
            if (event.is_object())
                m_state->events.push_back(std::move(event));
        }
    });
}

std::vector<platform::Json> AnalyticsEventQueue::queuedEvents() {
    waitUntilIdle();
    std::lock_guard lock(m_state->mutex);
    return {m_state->events.begin(), m_state->events.end()};
}

void AnalyticsEventQueue::waitUntilIdle() {
    if (m_serial->isCurrent())
        return;
    m_serial->sync([] {});
}

void AnalyticsEventQueue::removeAllEvents() {
    m_serial->sync([this] {
        std::lock_guard lock(m_state->mutex);
        m_state->events.clear();
    });
}
