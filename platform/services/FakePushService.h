#pragma once
// A push service for tests: an inbox held in memory, every call recorded, failures on demand, and
// answers either given at once (on the calling thread) or held until release(). Thread-safe.
#include "platform/services/PushService.h"

#include <deque>
#include <map>
#include <mutex>

namespace platform {

class FakePushService : public PushService {
public:
    void fetchMessages(MessagesCompletion completion) override;
    void markRead(const std::vector<std::string>& messageIDs, Completion completion) override;
    void markDeleted(const std::vector<std::string>& messageIDs, Completion completion) override;
    void updateChannel(const PushChannelState& state, Completion completion) override;
    // Answers with the body set for the address, else nullopt. Records each address and whether it
    // would carry the credential (https on kOrigin).
    void fetchMessageBody(const std::string& url, BodyCompletion completion) override;
    static constexpr const char* kOrigin = "https://push.fake.example";
    void setBody(const std::string& url, std::string html);
    struct BodyFetch {
        std::string url;
        bool withCredential = false;
    };
    std::vector<BodyFetch> bodyFetches() const;
    std::string authorizationValue() const override { return "Basic ZmFrZS1jaGFubmVsOmZha2U="; }

    // The service's inbox (as a refresh will see it).
    void setMessages(std::vector<InboxMessage> messages);
    void addMessage(InboxMessage message);
    std::vector<InboxMessage> messages() const;

    // Every later call fails (the inbox is left unchanged).
    void setFailing(bool failing);
    // Holds answers until release(); releaseAll() answers every held call in order.
    void setHolding(bool holding);
    bool releaseNext();
    void releaseAll();
    std::size_t heldCount() const;

    std::vector<std::vector<std::string>> markReadCalls() const;
    std::vector<std::vector<std::string>> markDeletedCalls() const;
    std::vector<PushChannelState> channelUpdates() const;
    int fetchCount() const;

private:
    void answer(std::function<void()> reply);

    mutable std::mutex m_mutex;
    std::vector<InboxMessage> m_messages;
    bool m_failing = false;
    bool m_holding = false;
    std::deque<std::function<void()>> m_held;
    std::vector<std::vector<std::string>> m_markRead;
    std::vector<std::vector<std::string>> m_markDeleted;
    std::vector<PushChannelState> m_channelUpdates;
    int m_fetches = 0;
    std::map<std::string, std::string> m_bodies;
    std::vector<BodyFetch> m_bodyFetches;
};

} // namespace platform
