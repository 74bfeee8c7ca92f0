#pragma once
// The sample services' own pages (privacy policy, terms; the account pages the sign-in screen opens
// in the browser) and the analytics sink.
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleState.h"

#include <optional>

namespace samples {

// Adds this area's records to the generated world.
void addContentData(SampleState& state);
// nullopt when the request name is not one of this area's.
std::optional<SampleResponse> answerContent(const SampleRequest& request, SampleState& state);
// The web pages of the retailer's site that the program hands to the browser (the account-creation
// and forgotten-password pages); nullopt for any other path.
std::optional<SampleResponse> answerWebPage(const std::string& method, const std::string& path);

} // namespace samples
