#include "platform/foundation/DispatchQueue.h"

#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

thread_local const DispatchQueue* t_currentQueue = nullptr;

class MainQueue final : public DispatchQueue {
public:
    MainQueue() : DispatchQueue("main") {}
    void async(Task task) override {
        RunLoop::main().post([this, task = std::move(task)] {
            CurrentGuard guard(this);
            task();
        });
    }
};

// A set of worker threads sharing one FIFO of tasks. One worker makes a serial queue.
class WorkerQueue final : public DispatchQueue {
public:
    WorkerQueue(std::string label, unsigned workers) : DispatchQueue(std::move(label)) {
        for (unsigned i = 0; i < workers; ++i)
            m_threads.emplace_back([this] { work(); });
    }
    ~WorkerQueue() override {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_condition.notify_all();
        for (auto& thread : m_threads) {
            if (thread.get_id() == std::this_thread::get_id())
                thread.detach(); // the last owner let go from inside its own task
            else
                thread.join();
        }
    }
    void async(Task task) override {
        {
            std::lock_guard lock(m_mutex);
            m_tasks.push_back(std::move(task));
        }
        m_condition.notify_one();
    }

private:
    void work() {
        CurrentGuard guard(this);
        for (;;) {
            Task task;
            {
                std::unique_lock lock(m_mutex);
                m_condition.wait(lock, [this] { return m_stopping || !m_tasks.empty(); });
                if (m_tasks.empty())
                    return; // stopping, and everything queued has run
                task = std::move(m_tasks.front());
                m_tasks.pop_front();
            }
            task();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_condition;
    std::deque<Task> m_tasks;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace

DispatchQueue::CurrentGuard::CurrentGuard(const DispatchQueue* queue) : m_previous(t_currentQueue) {
    t_currentQueue = queue;
}
DispatchQueue::CurrentGuard::~CurrentGuard() {
    t_currentQueue = m_previous;
}

DispatchQueue& DispatchQueue::main() {
    static MainQueue queue;
    return queue;
}

DispatchQueue& DispatchQueue::global() {
    static WorkerQueue* pool = [] {
        unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
        // Never destroyed: background work may still be finishing while the process exits.
        return new WorkerQueue("global", workers);
    }();
    return *pool;
}

std::shared_ptr<DispatchQueue> DispatchQueue::makeSerial(std::string label) {
    return std::make_shared<WorkerQueue>(std::move(label), 1);
}

void DispatchQueue::asyncAfter(double seconds, Task task) {
    std::weak_ptr<DispatchQueue> owned = weak_from_this();
    if (owned.expired()) {
        // The main queue and the pool live for the whole process.
        RunLoop::main().after(seconds, [this, task = std::move(task)]() mutable { async(std::move(task)); });
        return;
    }
    // A serial queue released before the delay ends drops the call.
    RunLoop::main().after(seconds, [owned, task = std::move(task)]() mutable {
        if (auto queue = owned.lock())
            queue->async(std::move(task));
    });
}

void DispatchQueue::sync(const Task& task) {
    if (isCurrent()) {
        task();
        return;
    }
    std::promise<void> done;
    async([&] {
        task();
        done.set_value();
    });
    done.get_future().wait();
}

bool DispatchQueue::isCurrent() const {
    if (this == &main())
        return isMainThread();
    return t_currentQueue == this;
}

std::string DispatchQueue::currentLabel() {
    if (t_currentQueue)
        return t_currentQueue->label();
    if (isMainThread())
        return "main";
    return "";
}

bool isMainThread() {
    return RunLoop::main().isCurrentThread();
}

void runOnMain(std::function<void()> task) {
    if (isMainThread())
        task();
    else
        DispatchQueue::main().async(std::move(task));
}

} // namespace platform
