/*
 * Builds the sample world and answers requests against it. generateSampleData fills a fresh
 * SampleState by running each area's add function in a fixed order, then returns only its JSON.
 * SampleWorld keeps that data in its own state, together with the origin and the time. Every query
 * and answer runs under the one mutex. answer offers the request to each area in the order of
 * kAreas, and the first area that returns a response wins.
 */
#include "tools/sample-services/SampleWorld.h"

#include "tools/sample-services/SampleCatalogue.h"
#include "tools/sample-services/SampleCollection.h"
#include "tools/sample-services/SampleContent.h"
#include "tools/sample-services/SampleRewards.h"
#include "tools/sample-services/SampleStores.h"
#include "tools/sample-services/SampleTrade.h"

#include <nlohmann/json.hpp>

namespace samples {
namespace {

using AnswerArea = std::optional<SampleResponse> (*)(const SampleRequest&, SampleState&);

// If two areas claimed the same request name, the one listed earlier would answer.
constexpr AnswerArea kAreas[] = {answerCatalogue, answerStores,     answerRewards,
                                 answerTrade,     answerCollection, answerContent};

} // namespace

platform::Json generateSampleData(const std::string& origin, long long nowMilliseconds) {
    SampleState state;
    state.origin = origin;
    state.now = nowMilliseconds;
    state.data = platform::Json::object();
    // In this order: later areas build on the products and stores of the earlier ones.
    addCatalogueData(state);
    addStoresData(state);
    addRewardsData(state);
    addTradeData(state);
    addCollectionData(state);
    addContentData(state);
    return std::move(state.data);
}

SampleWorld::~SampleWorld() = default;

SampleWorld::SampleWorld(const std::string& origin, long long nowMilliseconds)
    : m_state(std::make_unique<SampleState>()) {
    // The state used for generating is dropped once its data is moved out, so origin and now are
    // set again here for the answers to use.
    m_state->data = generateSampleData(origin, nowMilliseconds);
    m_state->origin = origin;
    m_state->now = nowMilliseconds;
}

platform::Json SampleWorld::memberPoints() const {
    std::lock_guard lock(m_mutex);
    return samples::memberPoints(*m_state);
}

std::size_t SampleWorld::holdCount() const {
    std::lock_guard lock(m_mutex);
    return m_state->holds;
}

platform::Json SampleWorld::lastHold() const {
    std::lock_guard lock(m_mutex);
    return m_state->lastHold;
}

std::optional<SampleResponse> SampleWorld::answer(const SampleRequest& request) {
    std::lock_guard lock(m_mutex);
    for (AnswerArea area : kAreas)
        if (auto response = area(request, *m_state))
            return response;
    return std::nullopt;
}

} // namespace samples
