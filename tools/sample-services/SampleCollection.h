#pragma once
// The demo member's collection: pre-orders with their statuses and stores, the game library's
// three lists and its alerts.
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleState.h"

#include <optional>

namespace samples {

// Adds this area's records to the generated world.
void addCollectionData(SampleState& state);
// The library list holding the product ("currentlyown", "wishtoown", "previouslyowned"; "" for none).
std::string libraryListOf(const std::string& productKey, const SampleState& state);
// nullopt when the request name is not one of this area's.
std::optional<SampleResponse> answerCollection(const SampleRequest& request, SampleState& state);

} // namespace samples
