#pragma once
// Reading a sample request (query, JSON body, path values, headers, the paging header) and writing
// paged answers; shared by every area of the sample services.
#include "tools/sample-services/SampleHandlers.h"

#include <nlohmann/json.hpp>

#include <string>

namespace samples {

inline constexpr int kDefaultPageSize = 20;

std::string lower(std::string text);
bool containsText(const std::string& haystack, const std::string& needle);
// Letters and digits only, lower-cased: "Pulse X" gives "pulsex".
std::string slug(const std::string& text);
// A JSON scalar as text; "" for anything else.
std::string textOf(const platform::Json& value);

// A request value from the query, the JSON body or the path, in that order.
std::string valueOf(const SampleRequest& request, const std::string& key);
std::string headerOf(const SampleRequest& request, const std::string& name);
int numberOr(const std::string& text, int fallback);

struct PageRange {
    int page = 1; // from 1; a page 0 is read as the first
    int size = kDefaultPageSize;
};
// "x-range: page=P,size=S".
PageRange rangeOf(const SampleRequest& request);

// One page of `list` under `member`, with the total in "X-Content-Range".
SampleResponse pagedAnswer(const platform::Json& list, const SampleRequest& request,
                           const std::string& member, platform::Json answer = platform::Json::object());

double distanceMiles(double lat1, double lon1, double lat2, double lon2);

} // namespace samples
