/*
 * Helpers that every sample-service area uses to read a request and shape its answer: case folding
 * and substring matching, JSON scalars as text, a key looked up across query, body and path, the
 * paging header, and one page cut out of a list. pagedAnswer reads the paging header itself
 * through rangeOf, so a handler passes only the full list and the member name.
 */
#include "tools/sample-services/SampleRequestValues.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using platform::Json;

namespace samples {

std::string lower(std::string text) {
    // Each byte goes through unsigned char before tolower, because a negative char value is not a
    // valid argument to it.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool containsText(const std::string& haystack, const std::string& needle) {
    return lower(haystack).find(lower(needle)) != std::string::npos;
}

std::string slug(const std::string& text) {
    std::string out;
    for (unsigned char c : text)
        if (std::isalnum(c))
            out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

std::string textOf(const Json& value) {
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<long long>());
    // A number that is not an integer keeps std::to_string's six decimals, so 1.5 gives
    // "1.500000".
    if (value.is_number())
        return std::to_string(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    return {};
}

std::string valueOf(const SampleRequest& request, const std::string& key) {
    if (auto it = request.query.find(key); it != request.query.end())
        return it->second;
    if (!request.body.empty()) {
        // The body is parsed without exceptions on every call. A body that is not JSON yields a
        // discarded value, which is not an object, so the lookup goes on to the path values.
        const auto body = Json::parse(request.body, nullptr, false);
        if (body.is_object())
            if (auto it = body.find(key); it != body.end())
                return textOf(*it);
    }
    if (auto it = request.pathValues.find(key); it != request.pathValues.end())
        return it->second;
    return {};
}

std::string headerOf(const SampleRequest& request, const std::string& name) {
    if (auto it = request.headers.find(lower(name)); it != request.headers.end())
        return it->second;
    return {};
}

int numberOr(const std::string& text, int fallback) {
    try {
        std::size_t used = 0;
        // The whole text must be the number: "12a" uses 2 of 3 characters and gives the fallback.
        // An empty text, or one beyond int's range, throws and also gives the fallback.
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : fallback;
    } catch (...) {
        return fallback;
    }
}

PageRange rangeOf(const SampleRequest& request) {
    PageRange range;
    const std::string header = headerOf(request, "x-range");
    // Parts are split on commas and matched from their first character. "page=0,size=500" gives
    // page 1 and size 200, and a size that is not a number gives 20.
    for (std::size_t start = 0; start < header.size();) {
        const auto comma = std::min(header.find(',', start), header.size());
        const std::string part = header.substr(start, comma - start);
        if (part.starts_with("page="))
            range.page = std::max(1, numberOr(part.substr(5), 1));
        else if (part.starts_with("size="))
            range.size = std::clamp(numberOr(part.substr(5), kDefaultPageSize), 1, 200);
        start = comma + 1;
    }
    return range;
}

SampleResponse pagedAnswer(const Json& list, const SampleRequest& request, const std::string& member,
                           Json answer) {
    const PageRange range = rangeOf(request);
    // With 45 items, page 3 and size 20, first is 40 and last is 45, so the header reads "items
    // 40-44 count 45". A page past the end gives an empty slice, and an empty list gives "items
    // 0-0 count 0".
    const std::size_t first = std::min(list.size(), static_cast<std::size_t>(range.page - 1) * range.size);
    const std::size_t last = std::min(list.size(), first + static_cast<std::size_t>(range.size));
    Json page = Json::array();
    for (std::size_t i = first; i < last; ++i)
        page.push_back(list[i]);
    answer[member] = std::move(page);
    auto response = SampleResponse::json(200, answer);
    response.headers.emplace_back("X-Content-Range", "items " + std::to_string(first) + "-" +
                                                         std::to_string(last == 0 ? 0 : last - 1) +
                                                         " count " + std::to_string(list.size()));
    return response;
}

double distanceMiles(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    const double dLat = (lat2 - lat1) * kRadians;
    const double dLon = (lon2 - lon1) * kRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(lat1 * kRadians) *
                                                                   std::cos(lat2 * kRadians) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    // The haversine distance on a sphere of radius 3958.8 miles; all inputs are in degrees.
    return 3958.8 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

} // namespace samples
