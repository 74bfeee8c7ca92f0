#include "tools/sample-services/SampleStores.h"

#include "tools/sample-services/SampleAvailability.h"
#include "tools/sample-services/SampleCatalogue.h"
#include "tools/sample-services/SampleRequestValues.h"
#include "tools/sample-services/SampleRewards.h"
#include "tools/sample-services/SampleWords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

using platform::Json;

namespace samples {
namespace {

// A customer can check in at a store this close; farther ones are not offered.
constexpr double kCheckInRadiusMiles = 4.5;
constexpr double kUnknownDistance = 1e9;

// The store whose answers carry no check-in link, and the one whose answers carry no position.
constexpr int kStoreWithoutCheckInLink = 1035;
constexpr int kStoreWithoutGeoCode = 1036;

// Check-in answers: the day's first check-in earns points, later ones that day do not.
constexpr long long kCheckInPoints = 5;
constexpr const char* kFirstCheckInMessage = "You just scored 5 bonus points for checking in!";
constexpr const char* kLaterCheckInMessage =
    "You're checked in again today. Points are earned once per day, so come back tomorrow!";
constexpr long long kDayMillis = 24LL * 60 * 60 * 1000;

// Area codes of the sample world's states, in the order of kStates.
constexpr std::array<const char*, 6> kAreaCodes = {"503", "206", "208", "702", "916", "801"};

Json makeStores(const std::string& origin) {
    Json stores = Json::array();
    for (int i = 0; i < 36; ++i) {
        const int number = 1001 + i;
        const double latitude = 44.0 + (i % 6) * 0.35 + (i / 6) * 0.05;
        const double longitude = -122.0 - (i / 6) * 0.4 + (i % 6) * 0.03;
        Json hours = Json::array();
        if (i % 3 == 0) {
            hours.push_back("Sun-Sat 10:00AM-9:00PM");
        } else if (i % 3 == 1) {
            hours.push_back("Mon-Sat 10AM-9PM");
            hours.push_back("Sun 11AM-6PM");
        } else {
            for (const char* day : {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"})
                hours.push_back(std::string(day) +
                                (std::string(day) == "Sun" ? " Closed-Closed" : " 09:30AM-08:00PM"));
        }
        const std::string city = kCities[static_cast<std::size_t>(i) % kCities.size()];
        Json store = {
            {"StoreNumber", number},
            {"Mall", city + " " + (i % 2 ? "Commons" : "Marketplace")},
            // Ten digits, in the range kept for fiction.
            {"PhoneNumber", std::string(kAreaCodes[static_cast<std::size_t>(i) % 6]) + "55501" +
                                std::to_string(10 + i % 90)},
            {"Hours", hours},
            {"Location",
             {{"GeoCode", {{"Latitude", latitude}, {"Longitude", longitude}}},
              {"Address",
               {{"Line1", std::to_string(100 + i * 17) + " " + kStreets[static_cast<std::size_t>(i) % 6]},
                {"Line2", i % 4 == 0 ? "Suite " + std::to_string(10 + i) : ""},
                {"Line3", ""},
                {"Line4", ""},
                {"City", city},
                {"StateOrProvince", kStates[static_cast<std::size_t>(i) % 6]},
                {"PostalCode", std::to_string(97001 + i * 11)}}}}},
            {"Links",
             Json::array({{{"LinkKey", "store-checkin"},
                           {"Url", origin + "/v1/stores/checkins?store=" + std::to_string(number)}}})}};
        if (number == kStoreWithoutCheckInLink)
            store["Links"] = Json::array();
        if (number == kStoreWithoutGeoCode)
            store["Location"].erase("GeoCode");
        stores.push_back(std::move(store));
    }
    return stores;
}

// A hold: one known store, a SKU, an e-mail with text on both sides of its "@" and a phone of ten
// digits. The accepted hold is remembered for tests.
SampleResponse hold(const SampleRequest& request, SampleState& state) {
    const Json body = Json::parse(request.body.empty() ? std::string("{}") : request.body, nullptr, false);
    if (!body.is_object())
        return SampleResponse::error(400, "A hold is a JSON object.");
    if (valueOf(request, "SKU").empty())
        return SampleResponse::error(400, "A hold needs a SKU.");
    const auto numbers = body.find("StoreNumbers");
    if (numbers == body.end() || !numbers->is_array() || numbers->size() != 1 ||
        !(*numbers)[0].is_number_integer())
        return SampleResponse::error(400, "A hold names one store number.");
    const auto number = (*numbers)[0].get<long long>();
    const auto& stores = state.data["stores"];
    if (std::none_of(stores.begin(), stores.end(),
                     [&](const Json& store) { return store["StoreNumber"].get<long long>() == number; }))
        return SampleResponse::error(404, "No store has the number " + std::to_string(number) + ".");
    const std::string email = valueOf(request, "EmailAddress");
    const auto at = email.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == email.size())
        return SampleResponse::error(400, "The e-mail address is not valid.");
    const std::string phone = valueOf(request, "PhoneNumber");
    if (phone.size() != 10 ||
        !std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return SampleResponse::error(400, "The phone number is not ten digits.");
    ++state.holds;
    state.lastHold = body;
    return SampleResponse::json(
        200, {{"HoldNumber", "H" + std::to_string(7000 + state.holds)}, {"Status", "Confirmed"}});
}

// Where a ZIP code lies: at the store of that very code, else at the first store of its area (the
// codes that share its first three digits); nullopt for anything but five digits and for an area
// without a store. Stores without a position place nothing.
std::optional<std::pair<double, double>> placeOfZip(const std::string& zip, const Json& stores) {
    if (zip.size() != 5 || !std::all_of(zip.begin(), zip.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::optional<std::pair<double, double>> area;
    for (const auto& store : stores) {
        const auto geo = store["Location"].find("GeoCode");
        if (geo == store["Location"].end())
            continue;
        const std::string code = store["Location"]["Address"]["PostalCode"].get<std::string>();
        const std::pair<double, double> at{(*geo)["Latitude"].get<double>(),
                                           (*geo)["Longitude"].get<double>()};
        if (code == zip)
            return at;
        if (!area && code.compare(0, 3, zip, 0, 3) == 0)
            area = at;
    }
    return area;
}

SampleResponse stores(const SampleRequest& request, bool withVariants, const SampleState& state) {
    const std::string latText = valueOf(request, "lat");
    const std::string lonText = valueOf(request, "lon");
    const std::string zip = valueOf(request, "q");
    double lat = 44.5, lon = -122.5;
    try {
        if (!latText.empty() && !lonText.empty()) {
            lat = std::stod(latText);
            lon = std::stod(lonText);
        }
    } catch (...) {
        return SampleResponse::error(400, "The coordinates are not numbers.");
    }
    const Json* product = nullptr;
    if (withVariants) {
        const std::string key = valueOf(request, "PRODUCTKEY");
        product = findProduct(state, key);
        if (!product)
            return SampleResponse::error(404, "No product has the key " + key + ".");
    }
    // A ZIP search centres on the place of that code; a code of no known place is answered without a
    // centre.
    const bool byZip = latText.empty() && !zip.empty();
    if (byZip) {
        const auto place = placeOfZip(zip, state.data["stores"]);
        if (!place)
            return pagedAnswer(Json::array(), request, "Stores");
        lat = place->first;
        lon = place->second;
    }
    std::vector<std::pair<double, const Json*>> found;
    for (const auto& store : state.data["stores"]) {
        const auto& address = store["Location"]["Address"];
        // A ZIP code finds the stores of its area: those whose code shares its first three digits.
        if (byZip && address["PostalCode"].get<std::string>().substr(0, 3) != zip.substr(0, 3))
            continue;
        // A store without a position has no distance: it comes last.
        const auto geo = store["Location"].find("GeoCode");
        found.emplace_back(geo == store["Location"].end()
                               ? kUnknownDistance
                               : distanceMiles(lat, lon, (*geo)["Latitude"], (*geo)["Longitude"]),
                           &store);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Json entries = Json::array();
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto& [miles, store] = found[i];
        Json entry = {{"Store", *store}};
        if (miles != kUnknownDistance) {
            char distance[16];
            std::snprintf(distance, sizeof distance, "%.1f", miles);
            entry["DistanceInMiles"] = distance;
        }
        entry["isAvailableForCheckin"] = miles <= kCheckInRadiusMiles;
        if (product)
            entry["Variants"] = availabilityAtStore(*product, (*store)["StoreNumber"].get<long long>());
        entries.push_back(std::move(entry));
    }
    return pagedAnswer(entries, request, "Stores", {{"Center", {{"Latitude", lat}, {"Longitude", lon}}}});
}

// The store a check-in link names ("...?store=1001"), or null.
const Json* storeOfLink(const std::string& link, const SampleState& state) {
    const auto at = link.find("store=");
    if (at == std::string::npos)
        return nullptr;
    const std::string number = link.substr(at + 6, link.find('&', at) - at - 6);
    for (const auto& store : state.data["stores"])
        if (std::to_string(store["StoreNumber"].get<long long>()) == number)
            return store["Links"].empty() ? nullptr : &store;
    return nullptr;
}

// A check-in: the store comes from its link, the position sent must be within the check-in radius of
// it. The day's first check-in earns points; the answer carries the points as they now stand.
SampleResponse checkIn(const SampleRequest& request, SampleState& state) {
    const Json* store = storeOfLink(valueOf(request, "STOREURL"), state);
    if (!store)
        return SampleResponse::error(404, "The check-in link names no store.");
    const auto geo = (*store)["Location"].find("GeoCode");
    if (geo == (*store)["Location"].end())
        return SampleResponse::error(409, "This store cannot take check-ins at the moment.");
    double lat = 0, lon = 0;
    try {
        lat = std::stod(valueOf(request, "Latitude"));
        lon = std::stod(valueOf(request, "Longitude"));
    } catch (...) {
        return SampleResponse::error(400, "The check-in needs the device's latitude and longitude.");
    }
    if (distanceMiles(lat, lon, (*geo)["Latitude"], (*geo)["Longitude"]) > kCheckInRadiusMiles)
        return SampleResponse::error(409, "You are too far from this store to check in. Check in when you "
                                          "are at the store.");
    const long long number = (*store)["StoreNumber"].get<long long>();
    const long long today = state.now / kDayMillis;
    bool first = true;
    for (const auto& day : state.data["checkInDays"])
        if (day.get<long long>() == today)
            first = false;
    if (first) {
        state.data["checkInDays"].push_back(today);
        addPoints(state, kCheckInPoints, "Check-in at store " + std::to_string(number));
    }
    return SampleResponse::json(200, {{"DisplayMessage", first ? kFirstCheckInMessage : kLaterCheckInMessage},
                                      {"StoreNumber", number},
                                      {"Points", memberPoints(state)}});
}

} // namespace

void addStoresData(SampleState& state) {
    state.data["stores"] = makeStores(state.origin);
    state.data["checkInDays"] = Json::array();
}

std::optional<SampleResponse> answerStores(const SampleRequest& request, SampleState& state) {
    const std::string& name = request.requestName;
    if (name == "StoreSearch")
        return stores(request, false, state);
    if (name == "CheckProductAvailability")
        return stores(request, true, state);
    if (name == "SetHoldProduct")
        return hold(request, state);
    if (name == "StoreCheckIn")
        return checkIn(request, state);
    return std::nullopt;
}

} // namespace samples
