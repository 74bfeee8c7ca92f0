#pragma once
// The sample services' own pages (privacy policy, terms) and the analytics sink.
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleState.h"

#include <optional>

namespace samples {

// Adds this area's records to the generated world.
void addContentData(SampleState& state);
// nullopt when the request name is not one of this area's.
std::optional<SampleResponse> answerContent(const SampleRequest& request, SampleState& state);

} // namespace samples
