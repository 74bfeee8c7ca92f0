/*
 * Runs tasks one at a time on the global pool: async appends a task and schedules a drain only
 * when none is running, and drain runs tasks in order until none remain.
 */
#include "core/service/RESTRequestQueue.h"

std::shared_ptr<RESTRequestQueue> RESTRequestQueue::create(std::string label) {
    return std::shared_ptr<RESTRequestQueue>(new RESTRequestQueue(std::move(label)));
}

void RESTRequestQueue::async(Task task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        // A drain that is already running will reach the new task.
        if (m_draining)
            return;
        m_draining = true;
    }
    auto self = std::static_pointer_cast<RESTRequestQueue>(shared_from_this());
    DispatchQueue::global().async([self] { self->drain(); });
}

void RESTRequestQueue::drain() {
    CurrentGuard guard(this, &label());
    for (;;) {
        Task task;
        {
            std::lock_guard lock(m_mutex);
            if (m_tasks.empty()) {
                m_draining = false;
                return;
            }
            task = std::move(m_tasks.front());
            m_tasks.pop_front();
        }
        // The task runs outside the lock, so it may enqueue more tasks.
        task();
    }
}
