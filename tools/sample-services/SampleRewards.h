#pragma once
// The sample rewards programme: the demo member's card and trade credit, the rewards catalogue
// by segment, reward products and orders, card activity, order history, coupons and the locker.
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleState.h"

#include <optional>

namespace samples {

// Adds this area's records to the generated world.
void addRewardsData(SampleState& state);
// nullopt when the request name is not one of this area's.
std::optional<SampleResponse> answerRewards(const SampleRequest& request, SampleState& state);

} // namespace samples
