#pragma once
// A transport that passes every request on and counts those still waiting for their answer, so the
// gallery knows when a screen's first requests have been answered.
#include "platform/net/HttpTransport.h"

#include <atomic>
#include <cstddef>
#include <memory>

namespace gallery {

class CountingTransport : public platform::HttpTransport {
public:
    explicit CountingTransport(std::shared_ptr<platform::HttpTransport> inner);

    void send(platform::HttpRequest request, Completion completion) override;

    // Requests sent whose completion has not finished yet.
    std::size_t inFlight() const { return m_counts->inFlight.load(); }
    // Requests sent so far.
    std::size_t sent() const { return m_counts->sent.load(); }

private:
    struct Counts {
        std::atomic<std::size_t> inFlight{0};
        std::atomic<std::size_t> sent{0};
    };
    std::shared_ptr<platform::HttpTransport> m_inner;
    // Shared with the answers under way, which may land after this transport is gone.
    std::shared_ptr<Counts> m_counts = std::make_shared<Counts>();
};

} // namespace gallery
