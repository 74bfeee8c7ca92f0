#pragma once
// The sample trade-in values: games, consoles and accessories with regular and PRO values, devices
// with variants, condition grades and questions, platforms, and the demo member's saved quotes.
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleState.h"

#include <optional>

namespace samples {

// Adds this area's records to the generated world.
void addTradeData(SampleState& state);
// nullopt when the request name is not one of this area's.
std::optional<SampleResponse> answerTrade(const SampleRequest& request, SampleState& state);

} // namespace samples
