#pragma once
// Named notifications. Most carry no payload; platform notifications (keyboard frames, ...) may
// carry a small user-info map. Observers are removed when their token is destroyed, or when the
// owner they were registered with is gone. Delivery happens on the posting thread.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

struct Notification {
    std::string name;
    std::map<std::string, std::any> userInfo;
};

class NotificationCenter;

// Keeps an observation alive; destroying it removes the observer.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(ObserverToken&&) noexcept = default;
    ObserverToken& operator=(ObserverToken&&) noexcept;
    ~ObserverToken();
    void remove();
    explicit operator bool() const { return static_cast<bool>(m_alive); }

private:
    friend class NotificationCenter;
    ObserverToken(NotificationCenter* center, std::uint64_t id, std::shared_ptr<bool> alive)
        : m_center(center), m_id(id), m_alive(std::move(alive)) {}
    NotificationCenter* m_center = nullptr;
    std::uint64_t m_id = 0;
    std::shared_ptr<bool> m_alive;
};

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    [[nodiscard]] ObserverToken addObserver(const std::string& name, Handler handler);
    [[nodiscard]] ObserverToken addObserver(const std::string& name, std::function<void()> handler);
    // The observer lives as long as `owner`; it is skipped and then dropped once the owner is gone.
    void addObserver(std::weak_ptr<const void> owner, const std::string& name, Handler handler);
    void addObserver(std::weak_ptr<const void> owner, const std::string& name, std::function<void()> handler);
    // Removes every observer registered with `owner` (for `name`, or all names when empty).
    void removeObserver(const void* owner, const std::string& name = {});

    void post(const std::string& name, std::map<std::string, std::any> userInfo = {});

    std::size_t observerCount(const std::string& name) const;
    void removeAllObservers();

private:
    friend class ObserverToken;
    struct Entry {
        std::uint64_t id;
        std::string name;
        Handler handler;
        std::shared_ptr<bool> alive; // guarded by m_mutex; false once removed
        bool hasOwner = false;
        std::weak_ptr<const void> owner;
        const void* ownerAddress = nullptr;
    };
    std::uint64_t add(Entry entry);
    void removeId(std::uint64_t id);

    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;
    std::uint64_t m_nextId = 1;
};

} // namespace platform
