#include "platform/foundation/DispatchQueue.h"

#include "platform/foundation/BackgroundWork.h"
#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <pthread.h>
#include <thread>
#include <vector>

namespace platform {
namespace {

thread_local const DispatchQueue* t_currentQueue = nullptr;
thread_local const std::string* t_currentLabel = nullptr;

class MainQueue final : public DispatchQueue {
public:
    MainQueue() : DispatchQueue("main") {}
    void async(Task task) override {
        RunLoop::main().post([this, task = std::move(task)] {
            CurrentGuard guard(this, &label());
            task();
        });
    }
};

// A set of worker threads sharing one FIFO of tasks. One worker makes a serial queue.
// The workers share the queue's state, not the queue object, so the last owner may let go of the
// queue from inside one of its own tasks: that worker then finishes the queued work and leaves.
class WorkerQueue final : public DispatchQueue {
public:
    WorkerQueue(std::string label, unsigned workers)
        : DispatchQueue(std::move(label)), m_state(std::make_shared<State>()) {
        m_state->label = this->label();
        for (unsigned i = 0; i < workers; ++i)
            m_threads.emplace_back(
                [state = m_state, self = static_cast<const DispatchQueue*>(this)] { work(state, self); });
    }
    ~WorkerQueue() override {
        {
            std::lock_guard lock(m_state->mutex);
            m_state->stopping = true;
            m_state->owner = nullptr;
        }
        m_state->condition.notify_all();
        for (auto& thread : m_threads) {
            if (thread.get_id() == std::this_thread::get_id())
                thread.detach();
            else
                thread.join();
        }
    }
    void async(Task task) override {
        {
            std::lock_guard lock(m_state->mutex);
            m_state->tasks.push_back(std::move(task));
            // Counted from here, before a worker can take it, until it has run and let go of what it
            // holds.
            BackgroundWork::begin();
        }
        m_state->condition.notify_one();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable condition;
        std::deque<Task> tasks;
        bool stopping = false;
        const DispatchQueue* owner = nullptr;
        std::string label;
    };

    static void work(std::shared_ptr<State> state, const DispatchQueue* self) {
        // Named after the queue (the system keeps 15 characters), not after the thread that made it.
        pthread_setname_np(pthread_self(), ("q-" + state->label).substr(0, 15).c_str());
        {
            std::lock_guard lock(state->mutex);
            if (!state->stopping)
                state->owner = self;
        }
        for (;;) {
            Task task;
            const DispatchQueue* owner;
            {
                std::unique_lock lock(state->mutex);
                state->condition.wait(lock, [&] { return state->stopping || !state->tasks.empty(); });
                if (state->tasks.empty())
                    return; // stopping, and everything queued has run
                task = std::move(state->tasks.front());
                state->tasks.pop_front();
                owner = state->owner;
            }
            {
                // While the queue object lives, tasks see it as the current queue; afterwards, none.
                CurrentGuard guard(owner, &state->label);
                task();
                task = nullptr;
            }
            BackgroundWork::end();
        }
    }

    std::shared_ptr<State> m_state;
    std::vector<std::thread> m_threads;
};

} // namespace

DispatchQueue::CurrentGuard::CurrentGuard(const DispatchQueue* queue, const std::string* label)
    : m_previous(t_currentQueue), m_previousLabel(t_currentLabel) {
    t_currentQueue = queue;
    t_currentLabel = label;
}
DispatchQueue::CurrentGuard::~CurrentGuard() {
    t_currentQueue = m_previous;
    t_currentLabel = m_previousLabel;
}

DispatchQueue& DispatchQueue::main() {
    // Never destroyed, as the run loop it posts to: objects destroyed at exit and threads still
    // running may post to it then.
    static auto* queue = new MainQueue();
    return *queue;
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
    if (t_currentLabel)
        return *t_currentLabel;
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
