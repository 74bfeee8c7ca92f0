#pragma once
// The catalogue, store, rewards, trade-in and collection answers of the sample services, over the
// generated world. Each area of the world lives in its own file (SampleCatalogue, SampleStores,
// SampleRewards, SampleTrade, SampleCollection, SampleContent) with its records and its answers;
// this class owns the state and the lock. Thread-safe: the server answers on several threads.
#include "tools/sample-services/SampleData.h"
#include "tools/sample-services/SampleHandlers.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace samples {

struct SampleState;

class SampleWorld {
public:
    SampleWorld(const std::string& origin, long long nowMilliseconds);
    ~SampleWorld();

    // nullopt when the request name is not one of the world's.
    std::optional<SampleResponse> answer(const SampleRequest& request);

    // The member's points from the points ledger ({"Available", "Lifetime"}).
    platform::Json memberPoints() const;

    // Counts for tests.
    std::size_t holdCount() const;
    // The body of the last accepted "SetHoldProduct" (null before the first).
    platform::Json lastHold() const;

private:
    mutable std::mutex m_mutex; // guards the state: every answer runs under it
    std::unique_ptr<SampleState> m_state;
};

} // namespace samples
