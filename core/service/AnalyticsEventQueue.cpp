/*
 * Keeps the process's analytics events waiting to be sent in one list that only the serial queue's
 * work changes, while setters and readers take the list's lock from any thread. An append puts the
 * event at the end, drops the oldest past 30, and once 15 or more wait it takes the whole list as
 * one batch for the sender. The sender's outcome either rewrites the archive, once the list no
 * longer holds the batch, or puts the batch back ahead of newer events. The user-defaults archive
 * holds each event as JSON text and is loaded back by appending after whatever is already waiting.
 */
#include "core/service/AnalyticsEventQueue.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <mutex>

// Everything the queue's work touches. Work on the serial queue holds it strongly; the sender's
// callbacks, which may come after the queue object is gone, hold it weakly.
struct AnalyticsEventQueue::State : std::enable_shared_from_this<State> {
    std::mutex mutex; // the list's lock, also guarding the sender and connectivity
    std::deque<platform::Json> events;
    Sender sender;
    Connectivity connectivity;
    std::shared_ptr<platform::DispatchQueue> serial;

    void sendAllEventsInQueue();
    void sendOnQueue();
    void putBack(std::vector<platform::Json> batch);
    void persistOnQueue();
};

AnalyticsEventQueue& AnalyticsEventQueue::shared() {
    // Never released: events may still be queued from other threads while the process ends.
    static auto* queue = new AnalyticsEventQueue();
    return *queue;
}

// The shared state gets the same serial queue, so work started from State, such as the sender's
// callbacks, can return to that queue without the outer object.
AnalyticsEventQueue::AnalyticsEventQueue()
    : m_state(std::make_shared<State>()), m_serial(platform::DispatchQueue::makeSerial(kQueueLabel)) {
    m_state->serial = m_serial;
}

// Lets work already submitted finish before the members go.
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
    // The work holds the state strongly, so it runs to the end even if this object goes away
    // before the queue reaches it.
    m_serial->async([state = m_state, event = std::move(event)]() mutable {
        std::size_t count = 0;
        {
            std::lock_guard lock(state->mutex);
            state->events.push_back(std::move(event));
            // With 30 waiting, the 31st append drops the oldest, leaving 30; this only happens
            // while batches cannot go out, because a list of 15 is normally sent at once.
            if (state->events.size() > kCapacity)
                state->events.pop_front();
            count = state->events.size();
        }
        // Runs outside the lock, because sending takes the lock again.
        if (count >= kBatchSize)
            state->sendAllEventsInQueue();
    });
}

void AnalyticsEventQueue::sendAllEventsInQueue() {
    m_state->sendAllEventsInQueue();
}

void AnalyticsEventQueue::State::sendAllEventsInQueue() {
    Connectivity check;
    {
        std::lock_guard lock(mutex);
        // The check is copied under the lock and called outside it, so a slow check never blocks
        // appends or setters.
        check = connectivity;
    }
    // No timer retries: the next append tries again.
    if (!check || !check())
        return;
    // Called by an append on the queue itself: take the batch now, so it holds exactly the events
    // that filled it.
    if (serial->isCurrent())
        sendOnQueue();
    else
        serial->async([self = shared_from_this()] { self->sendOnQueue(); });
}

// The list is emptied before the send, so appends made during the send start a new list, and the
// archive still holds the batch until a callback or another save rewrites it.
void AnalyticsEventQueue::State::sendOnQueue() {
    std::vector<platform::Json> batch;
    Sender send;
    {
        std::lock_guard lock(mutex);
        if (events.empty())
            return;
        batch.assign(std::make_move_iterator(events.begin()), std::make_move_iterator(events.end()));
        events.clear();
        send = sender;
    }
    // Without a sender the batch goes straight back and is archived, so nothing is lost.
    if (!send) {
        putBack(std::move(batch));
        return;
    }
    platform::Json body = platform::Json::array();
    for (const auto& event : batch)
        body.push_back(event);
    // The batch is kept in shared storage so the failure callback can still return it after this
    // function has returned.
    auto kept = std::make_shared<std::vector<platform::Json>>(std::move(batch));
    std::weak_ptr<State> weak = weak_from_this();
    send(
        body,
        // The archive should no longer hold what the server has.
        [weak] {
            if (auto self = weak.lock())
                self->serial->async([self] { self->persistOnQueue(); });
        },
        [weak, kept] {
            if (auto self = weak.lock())
                self->serial->async([self, kept] { self->putBack(std::move(*kept)); });
        });
}

// For example, if A to O were sent and P and Q arrived meanwhile, a failure leaves A to O then P
// and Q, in the original order.
void AnalyticsEventQueue::State::putBack(std::vector<platform::Json> batch) {
    {
        std::lock_guard lock(mutex);
        events.insert(events.begin(), std::make_move_iterator(batch.begin()),
                      std::make_move_iterator(batch.end()));
    }
    persistOnQueue();
}

void AnalyticsEventQueue::persistEventQueue() {
    m_serial->async([state = m_state] { state->persistOnQueue(); });
}

void AnalyticsEventQueue::State::persistOnQueue() {
    // Each event is stored as its JSON text, and loading parses it back from that text.
    platform::Json archive = platform::Json::array();
    {
        std::lock_guard lock(mutex);
        for (const auto& event : events)
            archive.push_back(event.dump());
    }
    auto& defaults = platform::UserDefaults::standard();
    defaults.setObject(archive, kArchiveKey);
    defaults.synchronize();
}

void AnalyticsEventQueue::loadEventQueueFromDisk() {
    m_serial->async([state = m_state] {
        auto archive = platform::UserDefaults::standard().arrayForKey(kArchiveKey);
        if (!archive)
            return;
        std::lock_guard lock(state->mutex);
        for (const auto& item : *archive) {
            // Archive items that are not text, or text that does not parse to an object, are
            // skipped rather than failing the load.
            if (!item.is_string())
                continue;
            // Parsing with exceptions turned off returns a discarded value on bad text, which is
            // not an object, so the next check drops it.
            auto event = platform::Json::parse(item.get<std::string>(), nullptr, false);
            if (event.is_object())
                state->events.push_back(std::move(event));
        }
    });
}

std::vector<platform::Json> AnalyticsEventQueue::queuedEvents() {
    waitUntilIdle();
    std::lock_guard lock(m_state->mutex);
    return {m_state->events.begin(), m_state->events.end()};
}

void AnalyticsEventQueue::waitUntilIdle() {
    // On the queue itself a sync would wait for the very work that is running, so the call returns
    // at once.
    if (m_serial->isCurrent())
        return;
    m_serial->sync([] {});
}

void AnalyticsEventQueue::removeAllEvents() {
    m_serial->sync([state = m_state] {
        std::lock_guard lock(state->mutex);
        state->events.clear();
    });
}
