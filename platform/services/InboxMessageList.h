#pragma once
// The device's shared inbox list, kept on the main thread: the messages newest sent first (expired
// and deleted ones left out), refreshed from the push service, and marked read or deleted. Marking
// changes the local list at once and tells the service; the completion runs on the main thread once
// the service has answered. A mark the service did not take is undone first (a deleted message is
// back in its place, a read one unread again), and the completion is told it failed. While a mark is
// outstanding the list is batch-updating, and a refresh answer that still holds a message marked
// meanwhile keeps the local change.
//
// A refresh keeps the message objects of messages it already held (updated in place), so callers
// may hold on to them and compare them by identity.
#include "platform/services/InboxMessage.h"
#include "platform/services/PushService.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

class InboxMessageList {
public:
    using Callback = std::function<void()>;
    // `succeeded`: whether the service took the marks.
    using MarkCompletion = std::function<void(bool succeeded)>;
    using MessagePointer = std::shared_ptr<InboxMessage>;

    explicit InboxMessageList(std::shared_ptr<PushService> service);
    ~InboxMessageList();
    InboxMessageList(const InboxMessageList&) = delete;
    InboxMessageList& operator=(const InboxMessageList&) = delete;

    const std::vector<MessagePointer>& messages() const { return m_messages; }
    std::size_t messageCount() const { return m_messages.size(); }
    std::size_t unreadCount() const;
    MessagePointer messageForID(const std::string& messageID) const;

    // Both callbacks run on the main thread; the list is updated before `success`.
    void retrieveMessageList(Callback success, Callback failure);
    void markMessagesRead(const std::vector<MessagePointer>& messages, MarkCompletion completion);
    void markMessagesDeleted(const std::vector<MessagePointer>& messages, MarkCompletion completion);
    bool isBatchUpdating() const { return m_batchUpdates > 0; }

private:
    struct Link;
    void apply(std::vector<InboxMessage> records);
    // `changed`: the messages this mark changed locally (a refusal turns only those back).
    void finishMark(const std::vector<MessagePointer>& messages, const std::vector<MessagePointer>& changed,
                    bool deleting, bool succeeded);

    std::shared_ptr<PushService> m_service;
    std::shared_ptr<Link> m_link;
    std::vector<MessagePointer> m_messages;
    int m_batchUpdates = 0;
    std::multiset<std::string> m_pendingRead;
    std::multiset<std::string> m_pendingDeleted;
};

} // namespace platform
