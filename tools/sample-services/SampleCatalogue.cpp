#include "tools/sample-services/SampleCatalogue.h"

#include "tools/sample-services/SampleRequestValues.h"
#include "tools/sample-services/SampleWords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

using platform::Json;

namespace samples {
namespace {

Json makeProducts(const std::string& origin, long long now) {
    Json products = Json::array();
    int index = 0;
    for (const char* first : kFirstWords) {
        for (std::size_t s = 0; s < 8; ++s) {
            const char* second = kSecondWords[(index + s) % kSecondWords.size()];
            if (std::string(first) == second)
                continue;
            if (index >= 96)
                break;
            const std::string key = "P" + std::to_string(10000 + index);
            const std::string title = std::string(first) + " " + second + (index % 5 == 0 ? " II" : "");
            const std::size_t platform = static_cast<std::size_t>(index) % kPlatforms.size();
            const double price = 9.99 + (index * 7 % 60);
            Json variants = Json::array();
            const int variantCount = 1 + index % 3;
            for (int v = 0; v < variantCount; ++v) {
                const std::string condition =
                    kConditions[static_cast<std::size_t>(index + v) % kConditions.size()];
                const double variantPrice = round2(condition == "Used" ? price * 0.7 : price);
                Json variant = {{"Sku", key + "-" + std::to_string(v + 1)},
                                {"Condition", condition},
                                {"Availability", kAvailabilities[static_cast<std::size_t>(index + v) % 4]},
                                {"Price", variantPrice},
                                {"IsInStock", (index + v) % 4 != 3},
                                {"IsHopsEnabled", condition != "Digital"},
                                {"IsOnlineOnly", condition == "Digital"},
                                {"Status", (index + v) % 4 == 2 ? "Prerelease" : "Available"}};
                // Members pay less for about half of the catalogue.
                if (index % 2 == 0)
                    variant["LmrPrice"] = round2(variantPrice * 0.9);
                variants.push_back(std::move(variant));
            }
            Json videos = Json::array();
            if (index % 3 == 0)
                videos.push_back({{"Key", "V" + key},
                                  {"Url", origin + "/videos/" + key + ".mp4"},
                                  {"Image", image(origin, "videos/" + key)},
                                  {"isAgeRestricted", std::string(kRatings[index % 4]) == "M"}});
            // Screenshots for every other product, three to seven of them.
            Json screenshots = Json::array();
            if (index % 2 == 0)
                for (int n = 1; n <= 3 + index % 5; ++n)
                    screenshots.push_back(image(origin, "screens/" + key + "-" + std::to_string(n)));
            const long long release = now + (index % 4 == 2 ? 30 : -(index * 9)) * kDay;
            products.push_back(
                {{"ProductKey", key},
                 {"Title", title},
                 {"Description", "An invented " + std::string(kGenres[index % kGenres.size()]) +
                                     " game made up for the sample services."},
                 {"Platforms", Json::array({kPlatforms[platform]})},
                 {"PlatformIds", Json::array({kPlatformIds[platform]})},
                 {"Genre", kGenres[static_cast<std::size_t>(index) % kGenres.size()]},
                 {"Publisher", std::string(kSecondWords[index % 8]) + " Works"},
                 {"Developer", std::string(kFirstWords[(index / 8 + 3) % kFirstWords.size()]) + " Studio"},
                 {"EsrbDescriptors",
                  index % 4 == 0 ? Json::array() : Json::array({kDescriptors[index % kDescriptors.size()]})},
                 {"AverageRating", (index % 9) * 0.5 + 1.0},
                 {"EsrbRating", kRatings[static_cast<std::size_t>(index) % 4]},
                 {"ReleaseDate", release},
                 {"BoxArt", image(origin, "box/" + key)},
                 {"ImagePath", "/images/box/" + key + ".png"},
                 {"Links", Json::array({{{"LinkKey", "gamelibrary"}, {"Url", "user/gamelibrary/" + key}}})},
                 {"Videos", videos},
                 {"Images", screenshots},
                 {"Variants", variants}});
            ++index;
        }
    }
    return products;
}

Json variant(const std::string& sku, const char* condition, const char* availability, double price,
             std::optional<double> memberPrice, bool onlineOnly = false) {
    Json made = {{"Sku", sku},
                 {"Condition", condition},
                 {"Availability", availability},
                 {"Price", price},
                 {"IsInStock", std::string(availability) == "A"},
                 {"IsHopsEnabled", std::string(condition) != "Digital" && !onlineOnly},
                 {"IsOnlineOnly", onlineOnly || std::string(condition) == "Digital"},
                 {"Status", std::string(availability) == "PR" ? "Prerelease" : "Available"}};
    if (memberPrice)
        made["LmrPrice"] = *memberPrice;
    return made;
}

std::string longDescription() {
    static const char* const paragraphs[] = {
        "Tides & Tempests sends a lighthouse keeper's crew across the Saltmarsh archipelago, where the "
        "weather is the oldest enemy and every harbour keeps a secret of its own.",
        "Chart the islands one storm at a time: read the clouds, trim the sails and pick the moment to "
        "run for shelter before the swell turns the channel into a wall of white water.",
        "Each island has its own people and its own trade. Barter lantern oil for rope in Copperfield, "
        "rebuild the signal towers of Quillford and win the trust of the Mossgate fishers, who will "
        "only share their charts with a captain who has weathered a gale beside them.",
        "Your crew grows with every voyage. Recruit a navigator who can smell a squall a day away, a "
        "carpenter who patches a hull under fire and a cook whose chowder keeps morale afloat when the "
        "fog settles for a week.",
        "When the great tempest comes, every choice you made along the way decides who reaches the "
        "last lighthouse in time to light it.",
        "Features: a living sea whose currents and winds change by the hour; forty islands to chart; "
        "a crew of twelve with skills that grow; a photo mode for the calm after the storm; and a "
        "harbour-master's log that remembers every rescue.",
    };
    std::string text;
    for (const char* paragraph : paragraphs)
        text += std::string(text.empty() ? "" : "<br/><br/>") + paragraph;
    return "<p>" + text + "</p>";
}

// Products made by hand so that every page the product page can show has a product: each
// condition, member prices equal to the price, of 0 and absent, ratings at the scale's ends and
// missing, an age rating with texts and a stray number among its descriptors, a title with an
// entity and a product whose box art is the placeholder.
void addShowcaseProducts(Json& products, const std::string& origin, long long now) {
    auto product = [&](const std::string& key, const std::string& title, const char* platform,
                       std::vector<Json> variants) {
        return Json{
            {"ProductKey", key},
            {"Title", title},
            {"Description", "An invented game made up for the sample services."},
            {"Platforms", Json::array({platform})},
            {"PlatformIds", Json::array({slug(platform)})},
            {"Genre", "Action"},
            {"Publisher", "Lanternfish Works"},
            {"Developer", "Copperfield Studio"},
            {"EsrbRating", "T"},
            {"EsrbDescriptors", Json::array({"Fantasy Violence", "Mild Language"})},
            {"ReleaseDate", now - 40 * kDay},
            {"BoxArt", image(origin, "box/" + key)},
            {"ImagePath", "/images/box/" + key + ".png"},
            {"Links", Json::array({{{"LinkKey", "gamelibrary"}, {"Url", "user/gamelibrary/" + key}}})},
            {"Videos", Json::array()},
            {"Variants", Json(variants)}};
    };
    // Pre-owned with a member price, new and an available download; rated 9 of 10.
    Json all =
        product("P10096", "Tides &amp; Tempests", "Nova 5",
                {variant("P10096-U", "Used", "A", 39.99, 35.99), variant("P10096-N", "New", "A", 59.99, {}),
                 variant("P10096-D", "Digital", "A", 54.99, {})});
    all["AverageRating"] = 9;
    all["EsrbDescriptors"] = Json::array({"Fantasy Violence", "Mild Language", 3});
    // A description far taller than the details tab shows at first, two videos (one for adults
    // only) and five screenshots.
    all["Description"] = longDescription();
    all["Videos"] = Json::array({{{"Key", "VP10096-1"},
                                  {"Url", origin + "/videos/P10096-trailer.mp4"},
                                  {"Image", image(origin, "videos/P10096-trailer")},
                                  {"isAgeRestricted", false}},
                                 {{"Key", "VP10096-2"},
                                  {"Url", origin + "/videos/P10096-mature.mp4"},
                                  {"Image", image(origin, "videos/P10096-mature")},
                                  {"isAgeRestricted", true}}});
    all["Images"] = Json::array();
    for (int n = 1; n <= 5; ++n)
        all["Images"].push_back(image(origin, "screens/P10096-" + std::to_string(n)));
    products.push_back(std::move(all));
    // Refurbished whose member price is the price itself; rated 7.
    Json refurbished = product("P10097", "Clockwork Lantern", "Pulse X",
                               {variant("P10097-R", "Refurbished", "A", 24.99, 24.99),
                                variant("P10097-N", "New", "A", 44.99, 40.49)});
    refurbished["AverageRating"] = 7;
    refurbished["EsrbRating"] = "E";
    products.push_back(std::move(refurbished));
    // Not released yet: pre-orders of the new copy and the download; no rating.
    Json coming = product(
        "P10098", "Harrowgate Rising", "Nova 5",
        {variant("P10098-N", "New", "PR", 69.99, 62.99), variant("P10098-D", "Digital", "PR", 69.99, {})});
    coming["ReleaseDate"] = now + 60 * kDay;
    coming["EsrbRating"] = "Rating Pending";
    coming["EsrbDescriptors"] = Json::array();
    products.push_back(std::move(coming));
    // Sold online only; the new copy is on back order; member price 0; rated 10.
    Json online = product(
        "P10099", "Quillford Racers", "Switchback",
        {variant("P10099-N", "New", "BO", 49.99, 0.0, true), variant("P10099-D", "Digital", "A", 44.99, {})});
    online["AverageRating"] = 10;
    online["EsrbRating"] = "E10";
    products.push_back(std::move(online));
    // A download on back order beside a pre-owned copy; the rating is -1 (none yet).
    Json backOrder = product(
        "P10100", "Saltmarsh Siege", "PC",
        {variant("P10100-U", "Used", "A", 19.99, {}), variant("P10100-D", "Digital", "BO", 29.99, {})});
    backOrder["AverageRating"] = -1;
    backOrder["EsrbRating"] = "M";
    products.push_back(std::move(backOrder));
    // The placeholder box art; no rating at all and no age rating.
    Json plain =
        product("P10101", "Mossgate Gardener", "Pulse One", {variant("P10101-N", "New", "A", 14.99, {})});
    plain["BoxArt"] = {{"LargeUrl", origin + "/images/no_image.png"},
                       {"SmallUrl", origin + "/images/no_image.png"}};
    plain.erase("EsrbRating");
    plain.erase("EsrbDescriptors");
    // Not a game the library can hold: no library link.
    plain["Links"] = Json::array();
    products.push_back(std::move(plain));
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
                   {"AverageOverallRating", product.value("AverageRating", Json())},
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

SampleResponse search(const SampleRequest& request, const SampleState& state) {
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
    for (const auto& product : state.data["products"]) {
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
            return product->value("AverageRating", Json());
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

SampleResponse product(const SampleRequest& request, const SampleState& state) {
    std::string key = valueOf(request, "productID");
    // Pre-orders name their products with the catalogue's "com-" prefix, or "loy-" for the loyalty
    // catalogue's; the key itself follows it.
    const std::string prefix = lower(key.substr(0, 4));
    if (prefix == "com-" || prefix == "loy-")
        key = key.substr(4);
    for (const auto& product : state.data["products"]) {
        if (product["ProductKey"] != key)
            continue;
        Json record = product;
        record.erase("ImagePath");
        record.erase("PlatformIds");
        // Released products carry their day; those still to come say so.
        const long long release = product["ReleaseDate"].get<long long>();
        record["ReleaseDateString"] = release > state.now ? "Coming soon" : dayText(release);
        // A signed-in member sees which list of the library holds the game.
        if (!request.authorization.empty())
            for (const auto& entry : state.data["library"])
                if (entry["ProductKey"] == key) {
                    record["GameLibraryList"] = entry["List"];
                    break;
                }
        return SampleResponse::json(200, {{"Product", record}});
    }
    return SampleResponse::error(404, "No product has the key " + key + ".");
}

SampleResponse typeAhead(const SampleRequest& request, const SampleState& state) {
    const std::string text = valueOf(request, "search");
    Json titles = Json::array();
    std::set<std::string> seen;
    for (const auto& product : state.data["products"]) {
        const std::string title = product["Title"].get<std::string>();
        if (text.empty() || !containsText(title, text) || !seen.insert(title).second)
            continue;
        titles.push_back({{"Title", title}});
        if (titles.size() == 10)
            break;
    }
    return SampleResponse::json(200, titles);
}

} // namespace

void addCatalogueData(SampleState& state) {
    state.data["products"] = makeProducts(state.origin, state.now);
    addShowcaseProducts(state.data["products"], state.origin, state.now);
}

std::optional<SampleResponse> answerCatalogue(const SampleRequest& request, SampleState& state) {
    const std::string& name = request.requestName;
    if (name == "EnhancedProductSearch")
        return search(request, state);
    if (name == "GetProduct")
        return product(request, state);
    if (name == "TypeAhead")
        return typeAhead(request, state);
    return std::nullopt;
}

} // namespace samples
