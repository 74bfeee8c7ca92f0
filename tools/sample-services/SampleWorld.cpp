#include "tools/sample-services/SampleWorld.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>

using platform::Json;

namespace samples {
namespace {

std::string lower(std::string text) {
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
    if (value.is_number())
        return std::to_string(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? "true" : "false";
    return {};
}

// A request value from the query, the JSON body or the path, in that order.
std::string valueOf(const SampleRequest& request, const std::string& key) {
    if (auto it = request.query.find(key); it != request.query.end())
        return it->second;
    if (!request.body.empty()) {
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
        const int value = std::stoi(text, &used);
        return used == text.size() ? value : fallback;
    } catch (...) {
        return fallback;
    }
}

struct Range {
    int page = 1; // from 1; a page 0 is read as the first
    int size = SampleWorld::kDefaultPageSize;
};

// "x-range: page=P,size=S".
Range rangeOf(const SampleRequest& request) {
    Range range;
    const std::string header = headerOf(request, "x-range");
    for (std::size_t start = 0; start < header.size();) {
        const auto comma = std::min(header.find(',', start), header.size());
        const std::string part = header.substr(start, comma - start);
        if (part.starts_with("page="))
            range.page = std::max(1, numberOr(part.substr(5), 1));
        else if (part.starts_with("size="))
            range.size = std::clamp(numberOr(part.substr(5), SampleWorld::kDefaultPageSize), 1, 200);
        start = comma + 1;
    }
    return range;
}

// One page of `list` under `member`, with the total in "X-Content-Range".
SampleResponse pagedAnswer(const Json& list, const SampleRequest& request, const std::string& member,
                           Json answer = Json::object()) {
    const Range range = rangeOf(request);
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

std::vector<std::string> facetIdsOf(const Json& product) {
    std::vector<std::string> ids;
    for (const auto& platform : product["Platforms"])
        ids.push_back("platform-" + slug(platform.get<std::string>()));
    ids.push_back("genre-" + slug(product["Genre"].get<std::string>()));
    for (const auto& variant : product["Variants"])
        ids.push_back("condition-" + slug(variant["Condition"].get<std::string>()));
    return ids;
}

// The search hit of a product: its first variant, flattened.
Json searchEntity(const Json& product) {
    const Json& variant = product["Variants"][0];
    Json entity = {{"DisplayName", product["Title"]},
                   {"BaseCatalogProductId", product["ProductKey"]},
                   {"BaseCatalogSku", variant["Sku"]},
                   {"AverageOverallRating", product["AverageRating"]},
                   {"ImageLargeBox", product["ImagePath"]},
                   {"PlatformShortNames", product["Platforms"]},
                   {"Condition", variant["Condition"]},
                   {"Availability", variant["Availability"]},
                   {"Price", variant["Price"]},
                   {"Status", variant["Status"]},
                   {"IsInStock", variant["IsInStock"]}};
    if (variant.contains("LmrPrice"))
        entity["LmrPrice"] = variant["LmrPrice"];
    return entity;
}

double distanceMiles(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kRadians = 3.14159265358979323846 / 180.0;
    const double dLat = (lat2 - lat1) * kRadians;
    const double dLon = (lon2 - lon1) * kRadians;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) + std::cos(lat1 * kRadians) *
                                                                   std::cos(lat2 * kRadians) *
                                                                   std::sin(dLon / 2) * std::sin(dLon / 2);
    return 3958.8 * 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
}

const std::map<std::string, std::string>& libraryLists() {
    static const std::map<std::string, std::string> lists = {
        {"currentlyown", "CurrentlyOwn"}, {"wishtoown", "WishToOwn"}, {"previouslyowned", "PreviouslyOwned"}};
    return lists;
}

std::string legalPage(const std::string& title) {
    return "<html><body><h1>" + title +
           "</h1><p>This text belongs to the sample services and is made up.</p>"
           "<p>Questions? Write to <a href=\"mailto:help@vantorra.example\">help@vantorra.example</a>.</p>"
           "</body></html>";
}

} // namespace

SampleWorld::~SampleWorld() = default;

SampleWorld::SampleWorld(const std::string& origin, long long nowMilliseconds)
    : m_data(std::make_unique<Json>(generateSampleData(origin, nowMilliseconds))), m_origin(origin),
      m_now(nowMilliseconds) {}

std::size_t SampleWorld::holdCount() const {
    std::lock_guard lock(m_mutex);
    return m_holds;
}

std::optional<SampleResponse> SampleWorld::answer(const SampleRequest& request) {
    const std::string& name = request.requestName;
    std::unique_lock lock(m_mutex);
    if (name == "EnhancedProductSearch")
        return search(request);
    if (name == "GetProduct")
        return product(request);
    if (name == "TypeAhead")
        return typeAhead(request);
    if (name == "StoreSearch")
        return stores(request, false);
    if (name == "CheckProductAvailability")
        return stores(request, true);
    if (name == "SetHoldProduct") {
        if (valueOf(request, "SKU").empty())
            return SampleResponse::error(400, "A hold needs a SKU.");
        ++m_holds;
        return SampleResponse::json(
            200, {{"HoldNumber", "H" + std::to_string(7000 + m_holds)}, {"Status", "Confirmed"}});
    }
    if (name == "StoreCheckIn")
        return SampleResponse::json(200, {{"Status", "CheckedIn"}, {"PointsEarned", 25}});
    if (name == "GetStoreCredit" || name == "GetLoyaltyCardBalance")
        return SampleResponse::json(200, {{"Balance", 42.5}, {"CurrencyCode", "USD"}});
    if (name == "GetLoyaltyCard") {
        if (valueOf(request, "pin") != kCardPin) {
            auto response = SampleResponse::error(400, "The PIN is not right.");
            response.headers.emplace_back("x-error-message", "The PIN you entered is not correct.");
            return response;
        }
        return SampleResponse::json(200, {{"CardNumber", "6006 1234 5678 9012"}, {"Balance", 42.5}});
    }
    if (name == "GetDigitalLocker")
        return pagedAnswer((*m_data)["lockerCodes"], request, "DigitalProducts");
    if (name == "GetCardActivity")
        return pagedAnswer((*m_data)["cardActivity"], request, "Entries");
    if (name == "GetRewardsHistory")
        return pagedAnswer((*m_data)["rewardOrders"], request, "Orders");
    if (name == "GetInStoreOffers")
        return pagedAnswer((*m_data)["offers"], request, "Offers");
    if (name == "GetPhysicalRewards")
        return rewardsSegment(request, "Physical");
    if (name == "GetCouponRewards")
        return rewardsSegment(request, "Coupon");
    if (name == "GetDigitalRewards")
        return rewardsSegment(request, "Digital");
    if (name == "GetSweepsRewards")
        return rewardsSegment(request, "Sweepstakes");
    if (name == "GetSearchRewards")
        return rewardsSegment(request, "");
    if (name == "GetRewardProduct")
        return rewardProduct(request);
    if (name == "PlaceOrderRewardsItem") {
        const std::string sku = valueOf(request, "SKU");
        if (sku.empty())
            return SampleResponse::error(400, "An order needs a SKU.");
        const long long number = m_nextOrderNumber++;
        (*m_data)["rewardOrders"].insert(
            (*m_data)["rewardOrders"].begin(),
            Json{{"OrderNumber", number},
                 {"OrderDate", m_now},
                 {"OrderStatus", "Placed"},
                 {"StoreNumber", 0},
                 {"CancelReason", ""},
                 {"OrderItems", Json::array({{{"Title", "Reward " + sku},
                                              {"SKU", sku},
                                              {"Quantity", 1},
                                              {"ItemPoints", 0},
                                              {"RewardID", sku},
                                              {"ReferenceID", "REF" + std::to_string(number)},
                                              {"ProductCategoryType", valueOf(request, "CATEGORY")},
                                              {"SmallImageUrl", m_origin + "/images/rewards/order.png"}}})}});
        return SampleResponse::json(200, {{"OrderNumber", number}, {"Status", "Placed"}});
    }
    if (name == "GetPreorders" || name == "GetNewPreorders") {
        Json list = Json::array();
        const std::string filter = valueOf(request, "filter");
        for (const auto& preorder : (*m_data)["preorders"])
            if (filter.empty() || filter.find(preorder["Status"].get<std::string>()) != std::string::npos)
                list.push_back(preorder);
        if (valueOf(request, "sortBy") == "Title")
            std::sort(list.begin(), list.end(),
                      [](const Json& a, const Json& b) { return a["Title"] < b["Title"]; });
        // Both names share one path; the live screens read a plain list.
        return SampleResponse::json(200, list);
    }
    if (name == "GetGameLibraryHave")
        return libraryList(request, "CurrentlyOwn");
    if (name == "GetGameLibraryWant")
        return libraryList(request, "WishToOwn");
    if (name == "GetGameLibraryHad")
        return libraryList(request, "PreviouslyOwned");
    if (name == "GetGameLibraryAlerts")
        return SampleResponse::json(200, {{"GameLibrary", (*m_data)["alerts"]}});
    if (name == "GameLibraryAdd")
        return changeLibrary(request, true);
    if (name == "GameLibraryDelete")
        return changeLibrary(request, false);
    if (name == "GetPrivacyPolicy" || name == "GetTermsAndConditions") {
        SampleResponse response;
        response.contentType = "text/html";
        response.body = legalPage(name == "GetPrivacyPolicy" ? "Privacy Policy" : "Terms and Conditions");
        return response;
    }
    if (name == "GetTCPlatforms") {
        const std::string type = valueOf(request, "productType");
        const Json& list = (*m_data)["tradePlatforms"].contains(type) ? (*m_data)["tradePlatforms"][type]
                                                                      : (*m_data)["tradePlatforms"]["games"];
        return SampleResponse::json(200, {{"Platforms", list}});
    }
    if (name == "GetTCPlatformsRollups") {
        Json rollups = Json::array();
        for (const char* family : {"Nova", "Pulse", "Switchback", "PC"})
            rollups.push_back({{"Name", family}});
        return SampleResponse::json(200, {{"PlatformRollups", rollups}});
    }
    if (name == "GetTCDeviceCategories")
        return SampleResponse::json(200, {{"DeviceCategories", (*m_data)["deviceCategories"]}});
    if (name == "GetTCDeviceFamilies") {
        const std::string category = valueOf(request, "deviceCategory");
        Json families = Json::array();
        for (const auto& [key, list] : (*m_data)["deviceFamilies"].items())
            if (category.empty() || key == category)
                for (const auto& family : list)
                    families.push_back(family);
        return SampleResponse::json(200, {{"DeviceFamilies", families}});
    }
    if (name == "GetTCDeviceDetail")
        return deviceDetail(request);
    if (name == "GetTCSearch")
        return tradeSearch(request);
    if (name == "GetSavedOffers")
        return SampleResponse::json(
            200,
            {{"GetExtendedProfilesByOpenIDResponse",
              {{"ExtendedProfiles", {{"TradeQuotes", {{"ProductTradeQuote", (*m_data)["savedQuotes"]}}}}}}}});
    if (name == "DeleteTradeOffer") {
        const std::string ids = "," + valueOf(request, "ids") + ",";
        auto& quotes = (*m_data)["savedQuotes"];
        const auto before = quotes.size();
        quotes.erase(
            std::remove_if(quotes.begin(), quotes.end(),
                           [&](const Json& quote) {
                               return ids.find("," + quote["TradeQuote"]["TradeQuoteId"].get<std::string>() +
                                               ",") != std::string::npos;
                           }),
            quotes.end());
        return SampleResponse::json(200, {{"Deleted", before - quotes.size()}});
    }
    if (name == "RefreshTradeOffer") {
        const std::string id = valueOf(request, "TRADEQUOTEID");
        for (auto& quote : (*m_data)["savedQuotes"]) {
            if (quote["TradeQuote"]["TradeQuoteId"] != id)
                continue;
            quote["TradeQuote"]["ExpirationDateUTC"] = "2099-01-01T00:00:00Z";
            return SampleResponse::json(200, quote);
        }
        return SampleResponse::error(404, "No saved quote has that id.");
    }
    if (name == "SaveTradeItem")
        return saveQuote(request);
    if (name == "AnalyticsEvent")
        return SampleResponse::json(200, Json::object());
    return std::nullopt;
}

SampleResponse SampleWorld::search(const SampleRequest& request) const {
    const std::string term = valueOf(request, "search");
    const bool byCode = valueOf(request, "searchMode") == "UPC";
    std::vector<std::string> wanted;
    {
        const std::string filters = valueOf(request, "filters");
        std::size_t start = 0;
        while (start < filters.size()) {
            const auto end = std::min(filters.find_first_of(",|", start), filters.size());
            if (end > start)
                wanted.push_back(filters.substr(start, end - start));
            start = end + 1;
        }
    }
    std::vector<const Json*> matches;
    for (const auto& product : (*m_data)["products"]) {
        if (!term.empty()) {
            const bool hit = byCode ? product["Variants"][0]["Sku"] == term || product["ProductKey"] == term
                                    : containsText(product["Title"].get<std::string>(), term) ||
                                          containsText(product["Genre"].get<std::string>(), term);
            if (!hit)
                continue;
        }
        const auto ids = facetIdsOf(product);
        const bool allFacets = std::all_of(wanted.begin(), wanted.end(), [&](const std::string& id) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        });
        if (allFacets)
            matches.push_back(&product);
    }
    const std::string sortBy = lower(valueOf(request, "sortBy"));
    const bool descending = lower(valueOf(request, "sortDirection")).starts_with("desc");
    auto key = [&](const Json* product) -> Json {
        if (sortBy.find("price") != std::string::npos)
            return (*product)["Variants"][0]["Price"];
        if (sortBy.find("release") != std::string::npos || sortBy.find("date") != std::string::npos)
            return (*product)["ReleaseDate"];
        if (sortBy.find("rating") != std::string::npos)
            return (*product)["AverageRating"];
        if (sortBy.find("title") != std::string::npos || sortBy.find("name") != std::string::npos)
            return (*product)["Title"];
        return nullptr;
    };
    if (!sortBy.empty())
        std::stable_sort(matches.begin(), matches.end(), [&](const Json* a, const Json* b) {
            return descending ? key(b) < key(a) : key(a) < key(b);
        });

    // Facets over the matches, with counts.
    std::map<std::string, std::map<std::string, int>> counts;
    for (const Json* product : matches) {
        for (const auto& platform : (*product)["Platforms"])
            ++counts["Platform"][platform.get<std::string>()];
        ++counts["Genre"][(*product)["Genre"].get<std::string>()];
        std::set<std::string> conditions;
        for (const auto& variant : (*product)["Variants"])
            conditions.insert(variant["Condition"].get<std::string>());
        for (const auto& condition : conditions)
            ++counts["Condition"][condition];
    }
    Json filters = Json::array();
    for (const auto& [facet, values] : counts) {
        Json list = Json::array();
        for (const auto& [value, count] : values) {
            const std::string id = lower(facet) + "-" + slug(value);
            list.push_back({{"Name", value},
                            {"Id", id},
                            {"Count", count},
                            {"Used", std::find(wanted.begin(), wanted.end(), id) != wanted.end()}});
        }
        filters.push_back({{"Name", facet}, {"FilterValues", list}});
    }

    const int perPage = std::clamp(numberOr(valueOf(request, "resultsPerPage"), kDefaultPageSize), 1, 200);
    const int offset = std::max(0, numberOr(valueOf(request, "offset"), 0));
    Json entities = Json::array();
    for (std::size_t i = static_cast<std::size_t>(offset);
         i < matches.size() && entities.size() < static_cast<std::size_t>(perPage); ++i)
        entities.push_back(searchEntity(*matches[i]));
    Json answer = {{"SearchResult",
                    {{"EntityList", entities},
                     {"Pagination",
                      {{"PageNumber", offset / perPage + 1},
                       {"ResultsPerPage", perPage},
                       {"TotalResults", matches.size()}}}}}};
    if (valueOf(request, "includeNavigation") != "False")
        answer["Navigation"] = {{"Filters", filters}};
    return SampleResponse::json(200, answer);
}

SampleResponse SampleWorld::product(const SampleRequest& request) const {
    std::string key = valueOf(request, "productID");
    for (const auto& product : (*m_data)["products"]) {
        if (product["ProductKey"] != key)
            continue;
        Json record = product;
        record.erase("ImagePath");
        record.erase("PlatformIds");
        record["ReleaseDateString"] = product["ReleaseDate"].get<long long>() > m_now ? "Coming soon" : "";
        return SampleResponse::json(200, {{"Product", record}});
    }
    return SampleResponse::error(404, "No product has the key " + key + ".");
}

SampleResponse SampleWorld::typeAhead(const SampleRequest& request) const {
    const std::string text = valueOf(request, "search");
    Json titles = Json::array();
    std::set<std::string> seen;
    for (const auto& product : (*m_data)["products"]) {
        const std::string title = product["Title"].get<std::string>();
        if (text.empty() || !containsText(title, text) || !seen.insert(title).second)
            continue;
        titles.push_back({{"Title", title}});
        if (titles.size() == 10)
            break;
    }
    return SampleResponse::json(200, titles);
}

SampleResponse SampleWorld::stores(const SampleRequest& request, bool withVariants) const {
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
        for (const auto& entry : (*m_data)["products"])
            if (entry["ProductKey"] == key)
                product = &entry;
        if (!product)
            return SampleResponse::error(404, "No product has the key " + key + ".");
    }
    std::vector<std::pair<double, const Json*>> found;
    for (const auto& store : (*m_data)["stores"]) {
        const auto& address = store["Location"]["Address"];
        // A ZIP code finds the stores whose code shares its first three digits.
        if (latText.empty() && !zip.empty() &&
            address["PostalCode"].get<std::string>().substr(0, 3) != zip.substr(0, 3))
            continue;
        const auto& geo = store["Location"]["GeoCode"];
        found.emplace_back(distanceMiles(lat, lon, geo["Latitude"], geo["Longitude"]), &store);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Json entries = Json::array();
    for (std::size_t i = 0; i < found.size(); ++i) {
        const auto& [miles, store] = found[i];
        char distance[16];
        std::snprintf(distance, sizeof distance, "%.1f", miles);
        Json entry = {
            {"Store", *store}, {"DistanceInMiles", distance}, {"isAvailableForCheckin", miles < 1.0}};
        if (product) {
            Json variants = Json::array();
            for (const auto& variant : (*product)["Variants"]) {
                Json copy = variant;
                copy["IsInStock"] = (i + variants.size()) % 3 != 0;
                variants.push_back(std::move(copy));
            }
            entry["Variants"] = variants;
        }
        entries.push_back(std::move(entry));
    }
    return pagedAnswer(entries, request, "Stores", {{"Center", {{"Latitude", lat}, {"Longitude", lon}}}});
}

SampleResponse SampleWorld::rewardsSegment(const SampleRequest& request, const std::string& category) const {
    const std::string term = valueOf(request, "q");
    Json list = Json::array();
    for (const auto& reward : (*m_data)["rewards"])
        if ((category.empty() || reward["Category"] == category) &&
            (term.empty() || containsText(reward["Title"].get<std::string>(), term)))
            list.push_back(reward);
    return pagedAnswer(list, request, "Rewards");
}

SampleResponse SampleWorld::rewardProduct(const SampleRequest& request) const {
    const std::string key = valueOf(request, "REWARDKEY");
    for (const auto& reward : (*m_data)["rewards"]) {
        if (reward["RewardKey"] != key)
            continue;
        Json record = reward;
        record["FullDescription"] = "<p>A made-up reward of the sample services.</p>";
        record["LegalText"] = "No purchase necessary. Made up for testing.";
        record["MarketingText"] = "Members only.";
        record["RequiresAddress"] = reward["Category"] == "Physical";
        Json variants = Json::array();
        for (const char* size : {"S", "M", "L", "XL"})
            variants.push_back(
                {{"Sku", key + "-" + size}, {"Name", size}, {"IsInStock", std::string(size) != "XL"}});
        record["Variants"] = variants;
        return SampleResponse::json(200, {{"Reward", record}});
    }
    return SampleResponse::error(404, "No reward has the key " + key + ".");
}

SampleResponse SampleWorld::tradeSearch(const SampleRequest& request) const {
    const std::string keyword = valueOf(request, "keyword");
    const std::string type = valueOf(request, "productType");
    const std::string platform = valueOf(request, "platform");
    const std::string upc = valueOf(request, "upc");
    Json results = Json::array();
    for (const auto& value : (*m_data)["tradeValues"]) {
        if (!keyword.empty() && !containsText(value["ProductName"].get<std::string>(), keyword))
            continue;
        if (!type.empty() && value["ProductType"] != type)
            continue;
        if (!platform.empty() && value["Platform"] != platform)
            continue;
        if (!upc.empty() && value["SKU"] != upc)
            continue;
        results.push_back(value);
    }
    const int offset = std::max(0, numberOr(valueOf(request, "offset"), 0));
    const int count = std::clamp(numberOr(valueOf(request, "numRecords"), kDefaultPageSize), 1, 200);
    Json page = Json::array();
    for (std::size_t i = static_cast<std::size_t>(offset);
         i < results.size() && page.size() < static_cast<std::size_t>(count); ++i)
        page.push_back(results[i]);
    return SampleResponse::json(
        200, {{"Results", page}, {"TotalNumberOfResults", std::to_string(results.size())}});
}

SampleResponse SampleWorld::deviceDetail(const SampleRequest& request) const {
    const std::string name = valueOf(request, "productName");
    for (const auto& device : (*m_data)["devices"])
        if (device["ProductName"] == name)
            return SampleResponse::json(200, device);
    return SampleResponse::error(404, "No device is named " + name + ".");
}

SampleResponse SampleWorld::libraryList(const SampleRequest& request, const std::string& list) const {
    Json entries = Json::array();
    for (const auto& entry : (*m_data)["library"])
        if (entry["List"] == list)
            entries.push_back(entry);
    return pagedAnswer(entries, request, "GameLibrary");
}

SampleResponse SampleWorld::changeLibrary(const SampleRequest& request, bool add) {
    const std::string key = valueOf(request, "PRODUCTKEY");
    const auto list = libraryLists().find(lower(valueOf(request, "List")));
    if (key.empty() || list == libraryLists().end())
        return SampleResponse::error(400, "A game-library change needs a product key and a list.");
    auto& library = (*m_data)["library"];
    // A game is on one list at a time: adding moves it.
    library.erase(std::remove_if(library.begin(), library.end(),
                                 [&](const Json& entry) {
                                     return entry["ProductKey"] == key &&
                                            (add || entry["List"] == list->second);
                                 }),
                  library.end());
    if (add) {
        for (const auto& product : (*m_data)["products"]) {
            if (product["ProductKey"] != key)
                continue;
            library.insert(library.begin(), Json{{"ProductKey", key},
                                                 {"Title", product["Title"]},
                                                 {"Platforms", product["Platforms"]},
                                                 {"BoxArt", product["BoxArt"]},
                                                 {"List", list->second},
                                                 {"Links", product["Links"]}});
            break;
        }
    }
    return SampleResponse::json(
        200, {{"ProductKey", key}, {"List", list->second}, {"Action", add ? "add" : "delete"}});
}

SampleResponse SampleWorld::saveQuote(const SampleRequest& request) {
    const std::string sku = headerOf(request, "X-SKU");
    if (sku.empty())
        return SampleResponse::error(400, "A quote needs the X-SKU header.");
    Json product = {{"Title", sku},
                    {"SKU", sku},
                    {"Condition", "Good"},
                    {"Platform", ""},
                    {"ImageURL", m_origin + "/images/trade/" + sku + ".png"},
                    {"ModelName", ""},
                    {"ProductOptions", Json::array()}};
    for (const auto& value : (*m_data)["tradeValues"])
        if (value["SKU"] == sku) {
            product["Title"] = value["ProductName"];
            product["Platform"] = value["Platform"];
        }
    const std::string id = "Q" + std::to_string(m_nextQuoteNumber++);
    Json quote = {{"TradeProduct", product},
                  {"TradeQuote",
                   {{"TradeQuoteId", id},
                    {"CreditAmount", headerOf(request, "X-Credit-Amount")},
                    {"CashAmount", headerOf(request, "X-Cash-Amount")},
                    {"LmrCreditAmount", headerOf(request, "X-Lmr-Credit-Amount")},
                    {"LmrCashAmount", headerOf(request, "X-Lmr-Cash-Amount")},
                    {"ExpirationDateUTC", "2099-01-01T00:00:00Z"}}}};
    (*m_data)["savedQuotes"].insert((*m_data)["savedQuotes"].begin(), quote);
    return SampleResponse::json(200, {{"TradeQuoteId", id}});
}

} // namespace samples
