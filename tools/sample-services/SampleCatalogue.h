#pragma once
// The sample catalogue: products with variants, prices, ratings and facets; the search, product
// and type-ahead answers.
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleState.h"

#include <optional>

namespace samples {

// Adds this area's records to the generated world.
void addCatalogueData(SampleState& state);
// nullopt when the request name is not one of this area's.
std::optional<SampleResponse> answerCatalogue(const SampleRequest& request, SampleState& state);

} // namespace samples
