#pragma once
// The catalogue, store, rewards, trade-in and collection answers of the sample services, over the
// generated SampleData. State changes (holds, reward orders, saved quotes, game-library moves)
// last for the life of the process. Thread-safe: the server answers on several threads.
#include "tools/sample-services/SampleData.h"
#include "tools/sample-services/SampleHandlers.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace samples {

class SampleWorld {
public:
    static constexpr int kDefaultPageSize = 20;
    // The PIN that unlocks the demo trade-credit card.
    static constexpr const char* kCardPin = "2468";

    SampleWorld(const std::string& origin, long long nowMilliseconds);
    ~SampleWorld();

    // nullopt when the request name is not one of this class's.
    std::optional<SampleResponse> answer(const SampleRequest& request);

    // Counts for tests.
    std::size_t holdCount() const;

private:
    SampleResponse search(const SampleRequest& request) const;
    SampleResponse product(const SampleRequest& request) const;
    SampleResponse typeAhead(const SampleRequest& request) const;
    SampleResponse stores(const SampleRequest& request, bool withVariants) const;
    SampleResponse rewardsSegment(const SampleRequest& request, const std::string& category) const;
    SampleResponse rewardProduct(const SampleRequest& request) const;
    SampleResponse tradeSearch(const SampleRequest& request) const;
    SampleResponse deviceDetail(const SampleRequest& request) const;
    SampleResponse libraryList(const SampleRequest& request, const std::string& list) const;
    SampleResponse changeLibrary(const SampleRequest& request, bool add);
    SampleResponse saveQuote(const SampleRequest& request);

    mutable std::mutex m_mutex;             // guards m_data and the counters below
    std::unique_ptr<platform::Json> m_data; // generateSampleData()
    std::string m_origin;
    long long m_now;
    std::size_t m_holds = 0;
    long long m_nextOrderNumber = 990000;
    long long m_nextQuoteNumber = 5000;
};

} // namespace samples
