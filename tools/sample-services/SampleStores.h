#pragma once
// The sample stores: addresses, hours, coordinates and check-in links; store searches by position
// or ZIP code, product availability, holds and check-ins.
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleState.h"

#include <optional>

namespace samples {

// Adds this area's records to the generated world.
void addStoresData(SampleState& state);
// nullopt when the request name is not one of this area's.
std::optional<SampleResponse> answerStores(const SampleRequest& request, SampleState& state);

} // namespace samples
