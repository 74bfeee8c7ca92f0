#pragma once
// The queue a request's answer is handled on: serial, labelled after the request, and run by the
// shared background pool rather than a thread of its own, so a request costs no thread.
#include "platform/foundation/DispatchQueue.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>

class RESTRequestQueue final : public platform::DispatchQueue {
public:
    static std::shared_ptr<RESTRequestQueue> create(std::string label);
    void async(Task task) override;

private:
    explicit RESTRequestQueue(std::string label) : DispatchQueue(std::move(label)) {}
    void drain();

    std::mutex m_mutex;
    std::deque<Task> m_tasks;
    bool m_draining = false;
};
