#pragma once
// The sample catalogue: games, consoles, accessories and electronics with variants, prices, ratings
// on the 0 to 10 scale, a popularity rank and the seven facets of the shop's filter panel; the
// search, product and type-ahead answers.
//
// One key scheme: a product is stored under "ProductKey" "COM-<id>", its search hit carries the bare
// id, and every request that names a product accepts "COM-<id>" in any letter case.
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleState.h"

#include <optional>
#include <string>

namespace samples {

inline constexpr const char* kProductKeyPrefix = "COM-";

// Adds this area's records to the generated world.
void addCatalogueData(SampleState& state);
// nullopt when the request name is not one of this area's.
std::optional<SampleResponse> answerCatalogue(const SampleRequest& request, SampleState& state);

// "COM-<id>" for a key written "com-<id>" in any letter case; "" for anything else.
std::string canonicalProductKey(const std::string& key);
// The product stored under the key (any letter case of its prefix), or null.
const platform::Json* findProduct(const SampleState& state, const std::string& key);

} // namespace samples
