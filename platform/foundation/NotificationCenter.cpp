/*
 * Keeps observers as shared entries in one mutex-guarded list; each entry's shared alive flag is
 * what tokens, removals and in-flight posts agree on. post() copies the matching entries under the
 * lock, then calls their handlers without it, so a handler may add or remove observers, and it
 * checks each flag again right before the call. Owned entries are matched for removal by the
 * owner's address and pruned once their weak owner expires.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace platform {

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        // The observation this token held ends before it takes over the other's; clearing the
        // other's center leaves its destructor nothing to remove.
        remove();
        m_center = other.m_center;
        m_id = other.m_id;
        m_alive = std::move(other.m_alive);
        other.m_center = nullptr;
    }
    return *this;
}

ObserverToken::~ObserverToken() {
    remove();
}

void ObserverToken::remove() {
    // A moved-from or default token has no flag and removes nothing; a second removal finds no
    // entry with that id.
    if (m_center && m_alive)
        m_center->removeId(m_id);
    m_center = nullptr;
    m_alive.reset();
}

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: observers held by other statics are removed during exit too.
    static auto* center = new NotificationCenter();
    return *center;
}

std::uint64_t NotificationCenter::add(Entry entry) {
    std::lock_guard lock(m_mutex);
    entry.id = m_nextId++;
    // Ids count up from 1, one per entry, and the token finds its entry by that id.
    entry.alive = std::make_shared<bool>(true);
    auto id = entry.id;
    m_entries.push_back(std::make_shared<Entry>(std::move(entry)));
    return id;
}

ObserverToken NotificationCenter::addObserver(const std::string& name, Handler handler) {
    Entry entry{0, name, std::move(handler), nullptr, false, {}, nullptr};
    auto id = add(std::move(entry));
    std::shared_ptr<bool> alive;
    {
        std::lock_guard lock(m_mutex);
        alive = m_entries.back()->alive;
    }
    // The token shares the entry's alive flag, so it sees a removal done by any other path.
    return ObserverToken(this, id, alive);
}

ObserverToken NotificationCenter::addObserver(const std::string& name, std::function<void()> handler) {
    return addObserver(name, Handler([handler = std::move(handler)](const Notification&) { handler(); }));
}

void NotificationCenter::addObserver(std::weak_ptr<const void> owner, const std::string& name,
                                     Handler handler) {
    // The address is taken now for removeObserver(); an owner already gone gives null, and the
    // entry is dropped at the next post.
    const void* address = owner.lock().get();
    add(Entry{0, name, std::move(handler), nullptr, true, std::move(owner), address});
}

void NotificationCenter::addObserver(std::weak_ptr<const void> owner, const std::string& name,
                                     std::function<void()> handler) {
    addObserver(std::move(owner), name,
                Handler([handler = std::move(handler)](const Notification&) { handler(); }));
}

void NotificationCenter::removeId(std::uint64_t id) {
    std::shared_ptr<Entry> removed; // destroyed after the lock is released
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const auto& e) { return e->id == id; });
    if (it != m_entries.end()) {
        *(*it)->alive = false;
        removed = *it;
        m_entries.erase(it);
    }
}

void NotificationCenter::removeObserver(const void* owner, const std::string& name) {
    // Declared before the lock so the removed handlers, and whatever they capture, are destroyed
    // after the lock is released.
    std::vector<std::shared_ptr<Entry>> removed;
    std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [&](const std::shared_ptr<Entry>& e) {
        if (!e->hasOwner || e->ownerAddress != owner || (!name.empty() && e->name != name))
            return false;
        *e->alive = false;
        removed.push_back(e);
        return true;
    });
}

void NotificationCenter::post(const std::string& name, std::map<std::string, std::any> userInfo) {
    Notification note{name, std::move(userInfo)};
    std::vector<std::shared_ptr<Entry>> targets;
    {
        std::lock_guard lock(m_mutex);
        // Prunes entries whose owner has expired, for every name, not just the posted one.
        std::erase_if(m_entries, [](const std::shared_ptr<Entry>& e) {
            if (e->hasOwner && e->owner.expired()) {
                *e->alive = false;
                return true;
            }
            return false;
        });
        for (auto& entry : m_entries)
            if (entry->name == name)
                targets.push_back(entry);
    }
    for (auto& entry : targets) {
        std::shared_ptr<const void> owner;
        {
            std::lock_guard lock(m_mutex);
            if (!*entry->alive)
                continue; // removed by an earlier observer of this same post
        }
        if (entry->hasOwner) {
            // Holding the owner keeps it alive for the length of the handler call.
            owner = entry->owner.lock();
            if (!owner)
                continue;
        }
        entry->handler(note);
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    std::lock_guard lock(m_mutex);
    // Counts without pruning: an expired owner's entry is left for the next post but not counted.
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [&](const auto& e) {
        return e->name == name && !(e->hasOwner && e->owner.expired());
    }));
}

void NotificationCenter::removeAllObservers() {
    std::vector<std::shared_ptr<Entry>> removed;
    std::lock_guard lock(m_mutex);
    // Flags every entry dead so tokens and posts in progress skip it; the swap leaves the entries
    // to be destroyed after the lock is released.
    for (auto& e : m_entries)
        *e->alive = false;
    removed.swap(m_entries);
}

} // namespace platform
