/*
 * Test double for the push service that keeps an inbox in memory behind one mutex and records
 * every call. Each operation reads and updates state under the lock, builds a reply closure and
 * hands it to answer(). answer() runs the reply at once on the caller's thread, or queues it while
 * holding is on. releaseNext() and releaseAll() later run queued replies in arrival order.
 * setFailing makes later calls report failure and leave the inbox alone; the setters and getters
 * let a test arrange and inspect state.
 */
#include "platform/services/FakePushService.h"

#include <algorithm>

namespace platform {

void FakePushService::answer(std::function<void()> reply) {
    {
        std::lock_guard lock(m_mutex);
        // The lock is released before reply() runs, so a completion can call back into this fake
        // without deadlocking on the non-recursive mutex.
        if (m_holding) {
            m_held.push_back(std::move(reply));
            return;
        }
    }
    reply();
}

void FakePushService::fetchMessages(MessagesCompletion completion) {
    // The answer is fixed when the call is made, so a held fetch delivers the inbox as it was
    // then, not as it is at release.
    std::optional<std::vector<InboxMessage>> result;
    {
        std::lock_guard lock(m_mutex);
        ++m_fetches;
        // Failure is reported as nullopt.
        if (!m_failing)
            result = m_messages;
    }
    answer([completion = std::move(completion), result = std::move(result)] { completion(result); });
}

void FakePushService::markRead(const std::vector<std::string>& messageIDs, Completion completion) {
    bool succeeded;
    {
        std::lock_guard lock(m_mutex);
        // Calls are recorded even while failing.
        m_markRead.push_back(messageIDs);
        succeeded = !m_failing;
        if (succeeded)
            for (auto& message : m_messages)
                if (std::find(messageIDs.begin(), messageIDs.end(), message.messageID) != messageIDs.end())
                    message.unread = false;
    }
    answer([completion = std::move(completion), succeeded] { completion(succeeded); });
}

void FakePushService::markDeleted(const std::vector<std::string>& messageIDs, Completion completion) {
    bool succeeded;
    {
        std::lock_guard lock(m_mutex);
        m_markDeleted.push_back(messageIDs);
        succeeded = !m_failing;
        if (succeeded)
            std::erase_if(m_messages, [&](const InboxMessage& message) {
                return std::find(messageIDs.begin(), messageIDs.end(), message.messageID) != messageIDs.end();
            });
    }
    answer([completion = std::move(completion), succeeded] { completion(succeeded); });
}

void FakePushService::updateChannel(const PushChannelState& state, Completion completion) {
    bool succeeded;
    {
        std::lock_guard lock(m_mutex);
        m_channelUpdates.push_back(state);
        succeeded = !m_failing;
    }
    answer([completion = std::move(completion), succeeded] {
        // An empty completion is skipped here and in fetchMessageBody.
        if (completion)
            completion(succeeded);
    });
}

void FakePushService::setMessages(std::vector<InboxMessage> messages) {
    std::lock_guard lock(m_mutex);
    m_messages = std::move(messages);
}

void FakePushService::addMessage(InboxMessage message) {
    std::lock_guard lock(m_mutex);
    m_messages.push_back(std::move(message));
}

std::vector<InboxMessage> FakePushService::messages() const {
    std::lock_guard lock(m_mutex);
    return m_messages;
}

void FakePushService::setFailing(bool failing) {
    std::lock_guard lock(m_mutex);
    m_failing = failing;
}

void FakePushService::setHolding(bool holding) {
    std::lock_guard lock(m_mutex);
    m_holding = holding;
}

// The reply is popped under the lock and run outside it. A reply queued during the run goes to the
// back.
bool FakePushService::releaseNext() {
    std::function<void()> reply;
    {
        std::lock_guard lock(m_mutex);
        if (m_held.empty())
            return false;
        reply = std::move(m_held.front());
        m_held.pop_front();
    }
    reply();
    return true;
}

void FakePushService::releaseAll() {
    // Keeps going until the queue is empty, including replies queued while releasing if holding is
    // still on.
    while (releaseNext()) {
    }
}

std::size_t FakePushService::heldCount() const {
    std::lock_guard lock(m_mutex);
    return m_held.size();
}

std::vector<std::vector<std::string>> FakePushService::markReadCalls() const {
    std::lock_guard lock(m_mutex);
    return m_markRead;
}

std::vector<std::vector<std::string>> FakePushService::markDeletedCalls() const {
    std::lock_guard lock(m_mutex);
    return m_markDeleted;
}

std::vector<PushChannelState> FakePushService::channelUpdates() const {
    std::lock_guard lock(m_mutex);
    return m_channelUpdates;
}

int FakePushService::fetchCount() const {
    std::lock_guard lock(m_mutex);
    return m_fetches;
}

void FakePushService::fetchMessageBody(const std::string& url, BodyCompletion completion) {
    std::optional<std::string> body;
    {
        std::lock_guard lock(m_mutex);
        m_bodyFetches.push_back({url, url.starts_with(std::string(kOrigin) + "/")});
        // An unknown address, or any address while failing, answers nullopt.
        if (auto it = m_bodies.find(url); it != m_bodies.end() && !m_failing)
            body = it->second;
    }
    answer([completion = std::move(completion), body = std::move(body)] {
        if (completion)
            completion(body);
    });
}

void FakePushService::setBody(const std::string& url, std::string html) {
    std::lock_guard lock(m_mutex);
    m_bodies[url] = std::move(html);
}

std::vector<FakePushService::BodyFetch> FakePushService::bodyFetches() const {
    std::lock_guard lock(m_mutex);
    return m_bodyFetches;
}

} // namespace platform
