/*
 * Keeps the inbox on the main thread. Service answers arrive on any thread and are posted to the
 * main queue, where a weak link decides whether the list still exists. A mark changes the shared
 * message objects at once and records their IDs as pending. finishMark later clears one pending
 * entry per ID and, on failure, turns back only what that mark changed. A refresh goes through
 * apply, which checks the pending sets so that an answer made before a mark reached the service
 * does not undo it.
 */
#include "platform/services/InboxMessageList.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/Log.h"

#include <algorithm>
#include <map>

namespace platform {

// Lets answers arriving after the list is gone be dropped.
struct InboxMessageList::Link {
    // Cleared by the destructor; callbacks hold only a weak pointer to the link, so a late answer
    // finds null and does nothing.
    InboxMessageList* list = nullptr;
};

InboxMessageList::InboxMessageList(std::shared_ptr<PushService> service)
    : m_service(std::move(service)), m_link(std::make_shared<Link>()) {
    m_link->list = this;
}

InboxMessageList::~InboxMessageList() {
    m_link->list = nullptr;
}

std::size_t InboxMessageList::unreadCount() const {
    return static_cast<std::size_t>(std::count_if(m_messages.begin(), m_messages.end(),
                                                  [](const auto& message) { return message->unread; }));
}

InboxMessageList::MessagePointer InboxMessageList::messageForID(const std::string& messageID) const {
    for (const auto& message : m_messages)
        if (message->messageID == messageID)
            return message;
    return nullptr;
}

void InboxMessageList::retrieveMessageList(Callback success, Callback failure) {
    std::weak_ptr<Link> link = m_link;
    m_service->fetchMessages([link, success = std::move(success), failure = std::move(failure)](
                                 std::optional<std::vector<InboxMessage>> records) {
        // Moves to the main thread before touching the list, since the service may answer on its
        // worker.
        DispatchQueue::main().async([link, success, failure, records = std::move(records)]() mutable {
            auto alive = link.lock();
            if (!alive || !alive->list)
                return;
            if (!records) {
                if (failure)
                    failure();
                return;
            }
            alive->list->apply(std::move(*records));
            if (success)
                success();
        });
    });
}

void InboxMessageList::apply(std::vector<InboxMessage> records) {
    std::map<std::string, MessagePointer> held;
    for (const auto& message : m_messages)
        held.emplace(message->messageID, message);
    const Date now = Date::now();
    // Messages held locally but absent from this answer are not carried over.
    std::vector<MessagePointer> fresh;
    for (auto& record : records) {
        // Expired means an expiry at or before now; a message with a delete still pending stays
        // out even if the answer lists it.
        if (record.deleted || record.isExpired(now) || m_pendingDeleted.contains(record.messageID))
            continue;
        if (m_pendingRead.contains(record.messageID))
            record.unread = false;
        MessagePointer message;
        // A held message is updated in place so callers' pointers stay valid; an ID repeated in
        // the answer is listed once.
        if (auto it = held.find(record.messageID); it != held.end()) {
            message = it->second;
            *message = std::move(record);
        } else {
            message = std::make_shared<InboxMessage>(std::move(record));
        }
        if (std::none_of(fresh.begin(), fresh.end(),
                         [&](const auto& other) { return other->messageID == message->messageID; }))
            fresh.push_back(std::move(message));
    }
    // Stable, so messages with equal sent dates keep the answer's order.
    std::stable_sort(fresh.begin(), fresh.end(),
                     [](const auto& a, const auto& b) { return a->sentDate > b->sentDate; });
    m_messages = std::move(fresh);
}

void InboxMessageList::markMessagesRead(const std::vector<MessagePointer>& messages,
                                        MarkCompletion completion) {
    std::vector<MessagePointer> marked;
    std::vector<MessagePointer> wereUnread; // what a refused mark turns back
    std::vector<std::string> ids;
    for (const auto& message : messages) {
        if (!message)
            continue;
        // Only messages that were unread are remembered, so a refused mark does not make
        // already-read ones unread.
        if (message->unread)
            wereUnread.push_back(message);
        message->unread = false;
        marked.push_back(message);
        ids.push_back(message->messageID);
        m_pendingRead.insert(message->messageID);
    }
    // Counted even when every entry was null and no IDs are sent; finishMark takes it back only if
    // the list still exists by then.
    ++m_batchUpdates;
    std::weak_ptr<Link> link = m_link;
    m_service->markRead(ids, [link, marked, wereUnread, completion = std::move(completion)](bool succeeded) {
        DispatchQueue::main().async([link, marked, wereUnread, completion, succeeded] {
            auto alive = link.lock();
            if (!alive || !alive->list)
                return;
            if (!succeeded)
                log::warning("the push service did not take the read marks");
            alive->list->finishMark(marked, wereUnread, false, succeeded);
            if (completion)
                completion(succeeded);
        });
    });
}

void InboxMessageList::markMessagesDeleted(const std::vector<MessagePointer>& messages,
                                           MarkCompletion completion) {
    std::vector<MessagePointer> marked;
    std::vector<std::string> ids;
    for (const auto& message : messages) {
        if (!message)
            continue;
        message->deleted = true;
        marked.push_back(message);
        ids.push_back(message->messageID);
        m_pendingDeleted.insert(message->messageID);
    }
    // The messages leave the list at once; each marked object is kept in `marked` in case it must
    // be restored.
    std::erase_if(m_messages, [](const MessagePointer& message) { return message->deleted; });
    ++m_batchUpdates;
    std::weak_ptr<Link> link = m_link;
    m_service->markDeleted(ids, [link, marked, completion = std::move(completion)](bool succeeded) {
        DispatchQueue::main().async([link, marked, completion, succeeded] {
            auto alive = link.lock();
            if (!alive || !alive->list)
                return;
            if (!succeeded)
                log::warning("the push service did not take the deletions");
            // For deletions every marked message was changed, so `marked` is passed as both lists.
            alive->list->finishMark(marked, marked, true, succeeded);
            if (completion)
                completion(succeeded);
        });
    });
}

void InboxMessageList::finishMark(const std::vector<MessagePointer>& messages,
                                  const std::vector<MessagePointer>& changed, bool deleting, bool succeeded) {
    // The pending sets are multisets: each mark adds one entry per ID and this removes one, so
    // with two marks of a message in flight the ID stays pending until both finish.
    auto& pending = deleting ? m_pendingDeleted : m_pendingRead;
    for (const auto& message : messages)
        if (auto it = pending.find(message->messageID); it != pending.end())
            pending.erase(it);
    --m_batchUpdates;
    if (succeeded)
        return;
    // The service still holds these as they were: so does the list, unless another mark of the same
    // message is still on its way.
    bool restored = false;
    for (const auto& message : changed) {
        if (pending.contains(message->messageID))
            continue;
        if (deleting) {
            message->deleted = false;
            // A restored message is appended only if a refresh has not already brought it back,
            // and the list is then re-sorted below.
            if (!messageForID(message->messageID)) {
                m_messages.push_back(message);
                restored = true;
            }
        } else if (auto listed = messageForID(message->messageID)) {
            listed->unread = true;
        }
    }
    if (restored)
        std::stable_sort(m_messages.begin(), m_messages.end(),
                         [](const auto& a, const auto& b) { return a->sentDate > b->sentDate; });
}

} // namespace platform
