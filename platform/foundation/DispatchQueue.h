#pragma once
// Queues of work: the main queue (the main run loop), serial queues with one worker thread each,
// and a shared background pool. Delayed calls are timed by the main run loop's clock, so they
// follow the virtual clock in tests.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class DispatchQueue : public std::enable_shared_from_this<DispatchQueue> {
public:
    using Task = std::function<void()>;
    virtual ~DispatchQueue() = default;

    static DispatchQueue& main();
    static DispatchQueue& global();
    static std::shared_ptr<DispatchQueue> makeSerial(std::string label);

    virtual void async(Task task) = 0;
    // Runs `task` on this queue after `seconds` on the main run loop's clock.
    void asyncAfter(double seconds, Task task);
    // Runs `task` on this queue and waits for it. Never call on the queue itself.
    void sync(const Task& task);

    const std::string& label() const { return m_label; }
    bool isCurrent() const;
    // The label of the queue running the caller: "main" on the main thread, "" on a thread of no queue.
    static std::string currentLabel();

protected:
    explicit DispatchQueue(std::string label) : m_label(std::move(label)) {}
    // Marks the calling thread as running this queue's work for the life of the guard.
    class CurrentGuard {
    public:
        // `label` must outlive the guard (the queue's own label, or a copy the worker keeps).
        CurrentGuard(const DispatchQueue* queue, const std::string* label);
        ~CurrentGuard();
        CurrentGuard(const CurrentGuard&) = delete;
        CurrentGuard& operator=(const CurrentGuard&) = delete;

    private:
        const DispatchQueue* m_previous;
        const std::string* m_previousLabel;
    };

private:
    std::string m_label;
};

// Runs `task` on the main queue now if already on the main thread, otherwise posts it.
void runOnMain(std::function<void()> task);
bool isMainThread();

} // namespace platform
