/*
 * Builds the sample catalogue into state.data["products"] and answers product search, product
 * detail and type-ahead requests from it. addCatalogueData fills the list in a fixed order: up to
 * 96 generated games, six handmade showcase products, 240 more games and 28 hardware items. It
 * then gives every variant a UPC from its position, so that order fixes both the codes and the
 * unsorted search order. Search filters by text or code and by facet ids built from each product's
 * facet display names, then sorts, counts facets over the matches and returns one page.
 * answerCatalogue dispatches by request name.
 */
#include "tools/sample-services/SampleCatalogue.h"

#include "tools/sample-services/SampleCollection.h"
#include "tools/sample-services/SampleRequestValues.h"
#include "tools/sample-services/SampleWords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <set>
#include <vector>

using platform::Json;

namespace samples {
namespace {

// A product record with the fields every kind shares.
Json record(const std::string& id, const std::string& title, const std::string& type,
            const std::string& category, Json platforms, const std::string& origin) {
    // PlatformIds holds each platform name passed through slug, in the same order as Platforms.
    Json ids = Json::array();
    for (const auto& platform : platforms)
        ids.push_back(slug(platform.get<std::string>()));
    // ImagePath is a server-relative path that searchEntity reports as ImageLargeBox, while BoxArt
    // comes from image(); the gamelibrary link names the full product key.
    return {{"ProductKey", kProductKeyPrefix + id},
            {"Title", title},
            {"ProductType", type},
            {"Genre", category},
            {"Platforms", std::move(platforms)},
            {"PlatformIds", std::move(ids)},
            {"BoxArt", image(origin, "box/" + id)},
            {"ImagePath", "/images/box/" + id + ".png"},
            {"Links", Json::array({{{"LinkKey", "gamelibrary"},
                                    {"Url", std::string("user/gamelibrary/") + kProductKeyPrefix + id}}})},
            {"Videos", Json::array()},
            {"Images", Json::array()}};
}

// A rating on the 0 to 10 scale in half steps; every tenth product has none yet (-1), a few 0.
Json ratingFor(int index) {
    // Example: index 19 gets -1; index 4 gives (28 % 21) * 0.5 = 3.5; index 3 gives 21 % 21 = 0,
    // which is where the zeros come from.
    if (index % 10 == 9)
        return -1;
    return ((index * 7) % 21) * 0.5;
}

// Higher is more popular; distinct for every product.
int popularityFor(int index) {
    // 1009 is prime and 389 is not a multiple of it, so indexes 0 to 1008 map to different values;
    // example: index 3 gives 1167 % 1009 = 158.
    return (index * 389) % 1009;
}

Json makeGames(const std::string& origin, long long now) {
    Json products = Json::array();
    int index = 0;
    // Pairs each first word with eight second words, starting at an offset that moves with index.
    // A pair of equal words is skipped without using up an index.
    for (const char* first : kFirstWords) {
        for (std::size_t s = 0; s < 8; ++s) {
            const char* second = kSecondWords[(index + s) % kSecondWords.size()];
            if (std::string(first) == second)
                continue;
            // The break ends only the inner loop, and every later first word breaks at once, so
            // indexes stop at 95 and ids at 10095; the showcase products start at 10096.
            if (index >= 96)
                break;
            const std::string id = std::to_string(10000 + index);
            // Every fifth product, starting at index 0, gets " II" appended to its title.
            const std::string title = std::string(first) + " " + second + (index % 5 == 0 ? " II" : "");
            const std::size_t platform = static_cast<std::size_t>(index) % kPlatforms.size();
            // Example: index 3 gives 9.99 + 21 = 30.99; because index * 7 % 60 runs from 0 to 59,
            // prices lie between 9.99 and 68.99.
            const double price = 9.99 + (index * 7 % 60);
            Json variants = Json::array();
            // One to three variants, whose condition, availability, stock and status rotate with
            // index + v; a Used copy costs 70 % of the base price, rounded by round2.
            const int variantCount = 1 + index % 3;
            for (int v = 0; v < variantCount; ++v) {
                const std::string condition =
                    kConditions[static_cast<std::size_t>(index + v) % kConditions.size()];
                const double variantPrice = round2(condition == "Used" ? price * 0.7 : price);
                Json variant = {{"Sku", id + "-" + std::to_string(v + 1)},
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
            Json product =
                record(id, title, "Games", kGenres[static_cast<std::size_t>(index) % kGenres.size()],
                       Json::array({kPlatforms[platform]}), origin);
            // Every third product gets one video, which is age-restricted when the product's own
            // rating code (kRatings at index % 4, as set below) is "M".
            if (index % 3 == 0)
                product["Videos"].push_back({{"Key", "V" + id},
                                             {"Url", origin + "/videos/" + id + ".mp4"},
                                             {"Image", image(origin, "videos/" + id)},
                                             {"isAgeRestricted", std::string(kRatings[index % 4]) == "M"}});
            // Screenshots for every other product, three to seven of them.
            if (index % 2 == 0)
                for (int n = 1; n <= 3 + index % 5; ++n)
                    product["Images"].push_back(image(origin, "screens/" + id + "-" + std::to_string(n)));
            product["Description"] = "An invented " + std::string(kGenres[index % kGenres.size()]) +
                                     " game made up for the sample services.";
            product["Publisher"] = std::string(kSecondWords[index % 8]) + " Works";
            product["Developer"] = std::string(kFirstWords[(index / 8 + 3) % kFirstWords.size()]) + " Studio";
            product["EsrbDescriptors"] =
                index % 4 == 0 ? Json::array() : Json::array({kDescriptors[index % kDescriptors.size()]});
            product["AverageRating"] = ratingFor(index);
            product["Popularity"] = popularityFor(index);
            product["EsrbRating"] = kRatings[static_cast<std::size_t>(index) % 4];
            // The products whose first variant is marked Prerelease (index % 4 == 2) are dated 30
            // kDay ahead; all others lie index * 9 kDay in the past.
            product["ReleaseDate"] = now + (index % 4 == 2 ? 30 : -(index * 9)) * kDay;
            product["Variants"] = std::move(variants);
            products.push_back(std::move(product));
            ++index;
        }
    }
    return products;
}

// Builds one sellable copy: in stock only when availability is "A", Prerelease only for "PR", and
// holdable only when it is neither Digital nor online only. LmrPrice is written whenever
// memberPrice has a value, including 0, and left out otherwise.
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
    // Popularity continues the index sequence at 96, in step with the ids 10096 to 10101.
    int next = 96;
    auto product = [&](const std::string& id, const std::string& title, const char* platform,
                       std::vector<Json> variants) {
        Json made = record(id, title, "Games", "Action", Json::array({platform}), origin);
        made["Description"] = "An invented game made up for the sample services.";
        made["Publisher"] = "Lanternfish Works";
        made["Developer"] = "Copperfield Studio";
        made["EsrbRating"] = "T";
        made["EsrbDescriptors"] = Json::array({"Fantasy Violence", "Mild Language"});
        made["ReleaseDate"] = now - 40 * kDay;
        made["Popularity"] = popularityFor(next++);
        // Json(variants) turns the vector of variants into a JSON array.
        made["Variants"] = Json(variants);
        return made;
    };
    // Pre-owned with a member price, new and an available download; rated 9 of 10.
    Json all =
        product("10096", "Tides &amp; Tempests", "Nova 5",
                {variant("10096-U", "Used", "A", 39.99, 35.99), variant("10096-N", "New", "A", 59.99, {}),
                 variant("10096-D", "Digital", "A", 54.99, {})});
    all["AverageRating"] = 9;
    all["EsrbDescriptors"] = Json::array({"Fantasy Violence", "Mild Language", 3});
    // A description far taller than the details tab shows at first, two videos (one for adults
    // only) and five screenshots.
    all["Description"] = longDescription();
    all["Videos"] = Json::array({{{"Key", "V10096-1"},
                                  {"Url", origin + "/videos/10096-trailer.mp4"},
                                  {"Image", image(origin, "videos/10096-trailer")},
                                  {"isAgeRestricted", false}},
                                 {{"Key", "V10096-2"},
                                  {"Url", origin + "/videos/10096-mature.mp4"},
                                  {"Image", image(origin, "videos/10096-mature")},
                                  {"isAgeRestricted", true}}});
    all["Images"] = Json::array();
    for (int n = 1; n <= 5; ++n)
        all["Images"].push_back(image(origin, "screens/10096-" + std::to_string(n)));
    products.push_back(std::move(all));
    // Refurbished whose member price is the price itself; rated 7.
    Json refurbished = product(
        "10097", "Clockwork Lantern", "Pulse X",
        {variant("10097-R", "Refurbished", "A", 24.99, 24.99), variant("10097-N", "New", "A", 44.99, 40.49)});
    refurbished["AverageRating"] = 7;
    refurbished["EsrbRating"] = "E";
    products.push_back(std::move(refurbished));
    // Not released yet: pre-orders of the new copy and the download; no rating.
    Json coming = product(
        "10098", "Harrowgate Rising", "Nova 5",
        {variant("10098-N", "New", "PR", 69.99, 62.99), variant("10098-D", "Digital", "PR", 69.99, {})});
    coming["ReleaseDate"] = now + 60 * kDay;
    coming["EsrbRating"] = "Rating Pending";
    coming["EsrbDescriptors"] = Json::array();
    products.push_back(std::move(coming));
    // Sold online only; the new copy is on back order; member price 0; rated 10.
    Json online = product(
        "10099", "Quillford Racers", "Switchback",
        {variant("10099-N", "New", "BO", 49.99, 0.0, true), variant("10099-D", "Digital", "A", 44.99, {})});
    online["AverageRating"] = 10;
    online["EsrbRating"] = "E10";
    products.push_back(std::move(online));
    // A download on back order beside a pre-owned copy; the rating is -1 (none yet).
    Json backOrder =
        product("10100", "Saltmarsh Siege", "PC",
                {variant("10100-U", "Used", "A", 19.99, {}), variant("10100-D", "Digital", "BO", 29.99, {})});
    backOrder["AverageRating"] = -1;
    backOrder["EsrbRating"] = "M";
    products.push_back(std::move(backOrder));
    // The placeholder box art; no rating at all and no age rating.
    Json plain =
        product("10101", "Mossgate Gardener", "Pulse One", {variant("10101-N", "New", "A", 14.99, {})});
    plain["BoxArt"] = {{"LargeUrl", origin + "/images/no_image.png"},
                       {"SmallUrl", origin + "/images/no_image.png"}};
    // With EsrbRating removed, esrbName gets an empty code, so this product has no ESRB facet
    // value.
    plain.erase("EsrbRating");
    plain.erase("EsrbDescriptors");
    // Not a game the library can hold: no library link.
    plain["Links"] = Json::array();
    products.push_back(std::move(plain));
}

inline constexpr std::array kEditions = {"Legends", "Origins", "Remastered", "Deluxe", "Reforged"};

// More games, so that the catalogue pages through hundreds of products: three-word titles, one
// platform each, one or two variants.
void addMoreGames(Json& products, const std::string& origin, long long now) {
    // Ids run from 10200 to 10439. The first word changes with every n, the second word once per
    // pass over the first words, and the edition once per pass over both word lists.
    for (int n = 0; n < 240; ++n) {
        const int index = 200 + n;
        const std::string id = std::to_string(10000 + index);
        const std::string title =
            std::string(kFirstWords[n % kFirstWords.size()]) + " " +
            kSecondWords[(n / kFirstWords.size()) % kSecondWords.size()] + " " +
            kEditions[(n / (kFirstWords.size() * kSecondWords.size())) % kEditions.size()];
        const auto platform = static_cast<std::size_t>(n * 5 + 1) % kPlatforms.size();
        Json product = record(id, title, "Games", kGenres[static_cast<std::size_t>(n * 7) % kGenres.size()],
                              Json::array({kPlatforms[platform]}), origin);
        // Prices run from 4.99 to 69.99, since n * 13 % 66 is 0 to 65. Every third item has a 90 %
        // member price, and every even one adds a Used copy at 70 %.
        const double price = round2(4.99 + (n * 13 % 66));
        const char* availability = kAvailabilities[static_cast<std::size_t>(n) % 4];
        Json variants = Json::array(
            {variant(id + "-1", kConditions[static_cast<std::size_t>(n) % kConditions.size()], availability,
                     price, n % 3 == 0 ? std::optional<double>(round2(price * 0.9)) : std::nullopt)});
        if (n % 2 == 0)
            variants.push_back(variant(id + "-2", "Used", "A", round2(price * 0.7), std::nullopt));
        product["Description"] = "An invented game made up for the sample services.";
        product["Publisher"] = std::string(kSecondWords[n % 8]) + " Works";
        product["Developer"] = std::string(kFirstWords[(n + 5) % kFirstWords.size()]) + " Studio";
        product["EsrbRating"] = kRatings[static_cast<std::size_t>(n) % 4];
        product["EsrbDescriptors"] =
            Json::array({kDescriptors[static_cast<std::size_t>(n) % kDescriptors.size()]});
        product["AverageRating"] = ratingFor(index);
        product["Popularity"] = popularityFor(index);
        // Pre-release items are dated 20 to 59 kDay ahead; the others lie 5n + 3 kDay back.
        product["ReleaseDate"] =
            now + (std::string(availability) == "PR" ? 20 + n % 40 : -(n * 5 + 3)) * kDay;
        product["Variants"] = std::move(variants);
        products.push_back(std::move(product));
    }
}

// Consoles, accessories and electronics; some electronics are sold for a console and as a device of
// their own, so they list two platforms, the second "ELECT".
void addHardware(Json& products, const std::string& origin, long long now) {
    struct Item {
        const char* title;
        const char* type;
        std::vector<const char*> platforms;
        double price;
        const char* availability;
    };
    const std::vector<Item> items = {
        {"Nova 5 Console", "Consoles", {"Nova 5"}, 499.99, "A"},
        {"Nova 5 Console Starlight Bundle", "Consoles", {"Nova 5"}, 569.99, "PR"},
        {"Nova 4 Slim Console", "Consoles", {"Nova 4"}, 299.99, "A"},
        {"Pulse X Console", "Consoles", {"Pulse X"}, 479.99, "A"},
        {"Pulse One Console", "Consoles", {"Pulse One"}, 249.99, "BO"},
        {"Switchback Console", "Consoles", {"Switchback"}, 329.99, "A"},
        {"Switchback Lite Console", "Consoles", {"Switchback"}, 199.99, "A"},
        {"Nova 5 Wireless Controller", "Accessories", {"Nova 5"}, 69.99, "A"},
        {"Nova 5 Charging Dock", "Accessories", {"Nova 5"}, 29.99, "A"},
        {"Nova 4 Wireless Controller", "Accessories", {"Nova 4"}, 49.99, "A"},
        {"Pulse X Controller", "Accessories", {"Pulse X"}, 59.99, "A"},
        {"Pulse X Play and Charge Kit", "Accessories", {"Pulse X"}, 24.99, "BO"},
        {"Pulse One Controller", "Accessories", {"Pulse One"}, 39.99, "A"},
        {"Switchback Joy Grips", "Accessories", {"Switchback"}, 79.99, "A"},
        {"Switchback Travel Case", "Accessories", {"Switchback"}, 19.99, "A"},
        {"PC Mechanical Keyboard", "Accessories", {"PC"}, 89.99, "A"},
        {"PC Precision Mouse", "Accessories", {"PC"}, 44.99, "A"},
        {"Kestrel Gaming Headset", "Electronics", {"Nova 5", "ELECT"}, 99.99, "A"},
        {"Kestrel Gaming Headset Pro", "Electronics", {"Pulse X", "ELECT"}, 149.99, "PR"},
        {"Lumen Wireless Earbuds", "Electronics", {"ELECT"}, 79.99, "A"},
        {"Lumen Bluetooth Speaker", "Electronics", {"ELECT"}, 59.99, "A"},
        {"Harrow 10 Tablet", "Electronics", {"ELECT"}, 229.99, "A"},
        {"Harrow 8 Tablet", "Electronics", {"ELECT"}, 149.99, "BO"},
        {"Juniper Smart Watch", "Electronics", {"ELECT"}, 199.99, "A"},
        {"Copperfield Streaming Stick", "Electronics", {"Switchback", "ELECT"}, 49.99, "A"},
        {"Moss Portable Charger", "Electronics", {"ELECT"}, 34.99, "A"},
        {"Fennick Action Camera", "Electronics", {"ELECT"}, 179.99, "A"},
        {"Oakhaven Smart Phone 12", "Electronics", {"ELECT"}, 399.99, "A"},
    };
    for (std::size_t n = 0; n < items.size(); ++n) {
        const auto& item = items[n];
        // Ids 10500 to 10527, one for each of the 28 items, in list order.
        const int index = 500 + static_cast<int>(n);
        const std::string id = std::to_string(10000 + index);
        Json platforms = Json::array();
        for (const char* platform : item.platforms)
            platforms.push_back(platform);
        // The type doubles as the genre, so hardware falls under the Category values Consoles,
        // Accessories or Electronics.
        Json product = record(id, item.title, item.type, item.type, std::move(platforms), origin);
        // Even positions get a 95 % member price. Consoles and accessories at positions divisible
        // by three add a Used copy at 75 %, and electronics at positions 1, 4, 7 and so on add a
        // Refurbished copy at 80 %.
        Json variants = Json::array(
            {variant(id + "-1", "New", item.availability, item.price,
                     n % 2 == 0 ? std::optional<double>(round2(item.price * 0.95)) : std::nullopt)});
        if (std::string(item.type) != "Electronics" && n % 3 == 0)
            variants.push_back(variant(id + "-2", "Used", "A", round2(item.price * 0.75), std::nullopt));
        if (std::string(item.type) == "Electronics" && n % 3 == 1)
            variants.push_back(
                variant(id + "-2", "Refurbished", "A", round2(item.price * 0.8), std::nullopt));
        product["Description"] = "An invented device made up for the sample services.";
        product["Publisher"] = "Vantorra Hardware";
        product["Developer"] = std::string(kFirstWords[n % kFirstWords.size()]) + " Devices";
        product["AverageRating"] = ratingFor(index);
        // Game popularity stays below 1009, so the added 400 moves hardware up in popularity
        // sorting.
        product["Popularity"] = popularityFor(index) + 400; // hardware sells well
        const bool coming = std::string(item.availability) == "PR";
        product["ReleaseDate"] = now + (coming ? 45 : -(static_cast<long long>(n) * 11 + 20)) * kDay;
        product["Variants"] = std::move(variants);
        products.push_back(std::move(product));
    }
}

// MARK: Facets

// The facets of the catalogue, in the order its answers list them: not the order the screens show
// them in, which they impose themselves.
inline constexpr std::array kFacets = {"Platform", "Price",    "Condition",   "Products",
                                       "ESRB",     "Category", "Availability"};

// Any code other than PR, BO or A is shown as Not For Sale.
std::string availabilityName(const std::string& code) {
    if (code == "PR")
        return "Pre-Release";
    if (code == "BO")
        return "Back Order";
    if (code == "A")
        return "Available";
    return "Not For Sale";
}

// Each band includes its lower bound: 19.99 is Under $20, both 20 and 39.99 fall in $20 - $39.99,
// and 60 is $60 and Over.
std::string priceBand(double price) {
    if (price < 20)
        return "Under $20";
    if (price < 40)
        return "$20 - $39.99";
    if (price < 60)
        return "$40 - $59.99";
    return "$60 and Over";
}

// An unknown code gives an empty name, which facetValuesOf treats as having no ESRB value.
std::string esrbName(const std::string& code) {
    static const std::map<std::string, std::string> names = {{"EC", "Early Childhood"},
                                                             {"E", "Everyone"},
                                                             {"E10", "Everyone 10+"},
                                                             {"T", "Teen"},
                                                             {"M", "Mature"},
                                                             {"AO", "Adults Only"},
                                                             {"Rating Pending", "Rating Pending"}};
    auto it = names.find(code);
    return it == names.end() ? std::string() : it->second;
}

// The values a product has in each facet (display names).
std::map<std::string, std::vector<std::string>> facetValuesOf(const Json& product) {
    // Condition lists each distinct condition once, in variant order. Availability and Price come
    // from the first variant only, so a product listing a cheap Used copy before a dear New one
    // falls into the Used copy's price band.
    std::map<std::string, std::vector<std::string>> values;
    values["Products"].push_back(product.value("ProductType", "Games"));
    for (const auto& platform : product["Platforms"]) {
        const std::string name = platform.get<std::string>();
        // ELECT is shown as Electronics; every other platform keeps its own name.
        values["Platform"].push_back(name == "ELECT" ? "Electronics" : name);
    }
    std::set<std::string> conditions;
    for (const auto& variant : product["Variants"])
        if (conditions.insert(variant["Condition"].get<std::string>()).second)
            values["Condition"].push_back(variant["Condition"].get<std::string>());
    values["Category"].push_back(product["Genre"].get<std::string>());
    // Every product built in this file has at least one variant, and both this line and
    // searchEntity rely on that.
    const Json& first = product["Variants"][0];
    values["Availability"].push_back(availabilityName(first["Availability"].get<std::string>()));
    values["Price"].push_back(priceBand(first["Price"].get<double>()));
    if (const std::string esrb = esrbName(product.value("EsrbRating", "")); !esrb.empty())
        values["ESRB"].push_back(esrb);
    return values;
}

std::string facetValueId(const std::string& facet, const std::string& value) {
    return lower(facet) + "-" + slug(value);
}

// The facet a value id belongs to: the text before its first "-".
std::string facetOfId(const std::string& id) {
    // For example "abc-def-g" gives "abc"; an id without any '-' is taken whole.
    return id.substr(0, id.find('-'));
}

// The ids asked for: the screens' "filter" (joined with "+", which a form decoder may turn into a
// blank) and the older "filters" (joined with "," or "|").
std::vector<std::string> wantedIds(const SampleRequest& request) {
    // Both keys are read and their ids appended in that order. The separators are '+', blank, ','
    // and '|', and empty pieces between adjacent separators are skipped, so "a+b,,c" gives a, b
    // and c.
    std::vector<std::string> wanted;
    for (const char* key : {"filter", "filters"}) {
        const std::string list = valueOf(request, key);
        std::size_t start = 0;
        while (start < list.size()) {
            const auto end = std::min(list.find_first_of("+ ,|", start), list.size());
            if (end > start)
                wanted.push_back(list.substr(start, end - start));
            start = end + 1;
        }
    }
    return wanted;
}

// Ticked values of one facet widen the list; ticked values of different facets narrow it.
bool matchesFacets(const std::map<std::string, std::vector<std::string>>& values,
                   const std::map<std::string, std::set<std::string>>& wantedByFacet) {
    // Each facet group named in the request must be met by at least one of the product's values,
    // where a value of any facet counts if its id is in that group's set. With nothing requested,
    // every product passes.
    for (const auto& [facet, ids] : wantedByFacet) {
        bool any = false;
        for (const auto& [name, names] : values)
            for (const auto& value : names)
                any = any || ids.count(facetValueId(name, value)) > 0;
        if (!any)
            return false;
    }
    return true;
}

// The search hit of a product: its first variant, flattened, under the product's bare id.
Json searchEntity(const Json& product) {
    // Uses only the first variant, as facetValuesOf does for price and availability;
    // BaseCatalogProductId is the key with kProductKeyPrefix cut off.
    const Json& variant = product["Variants"][0];
    const std::string key = product["ProductKey"];
    Json entity = {{"DisplayName", product["Title"]},
                   {"BaseCatalogProductId", key.substr(std::string(kProductKeyPrefix).size())},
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

// "1" (or a word starting "desc") sorts descending; "0" (or anything else) ascending.
bool isDescending(const std::string& direction) {
    const std::string text = lower(direction);
    return text == "1" || text.starts_with("desc");
}

// sortBy arrives lower-cased and is matched by substring in this order, so a name containing both
// "price" and "date" sorts by price. An unknown name returns null for every product; all keys are
// then equal and stable_sort keeps catalogue order. A missing rating also gives null.
Json sortKey(const Json& product, const std::string& sortBy) {
    if (sortBy.find("price") != std::string::npos)
        return product["Variants"][0]["Price"];
    if (sortBy.find("release") != std::string::npos || sortBy.find("date") != std::string::npos)
        return product["ReleaseDate"];
    if (sortBy.find("popular") != std::string::npos || sortBy.find("seller") != std::string::npos)
        return product.value("Popularity", 0);
    if (sortBy.find("rating") != std::string::npos)
        return product.value("AverageRating", Json());
    if (sortBy.find("title") != std::string::npos || sortBy.find("name") != std::string::npos)
        return product["Title"];
    return nullptr;
}

SampleResponse search(const SampleRequest& request, const SampleState& state) {
    const std::string term = valueOf(request, "search");
    // In UPC mode the term must equal a variant's Upc or Sku exactly; otherwise it is looked for
    // in the title and the genre. An empty term skips text matching altogether.
    const bool byCode = valueOf(request, "searchMode") == "UPC";
    std::map<std::string, std::set<std::string>> wantedByFacet;
    // Ids are grouped by the text before their first '-'. Ids of one facet share a set and widen
    // the result, while separate sets narrow it, as matchesFacets applies.
    for (const auto& id : wantedIds(request))
        wantedByFacet[facetOfId(id)].insert(id);

    std::vector<const Json*> matches;
    // Products are scanned in catalogue order; matches keeps pointers into state.data that stay
    // valid for the rest of this call.
    for (const auto& product : state.data["products"]) {
        if (!term.empty()) {
            bool hit = false;
            if (byCode) {
                for (const auto& variant : product["Variants"])
                    hit = hit || variant.value("Upc", "") == term || variant["Sku"] == term;
            } else {
                hit = containsText(product["Title"].get<std::string>(), term) ||
                      containsText(product["Genre"].get<std::string>(), term);
            }
            if (!hit)
                continue;
        }
        if (matchesFacets(facetValuesOf(product), wantedByFacet))
            matches.push_back(&product);
    }
    const std::string sortBy = lower(valueOf(request, "sortBy"));
    const bool descending = isDescending(valueOf(request, "sortDirection"));
    if (!sortBy.empty())
        std::stable_sort(matches.begin(), matches.end(), [&](const Json* a, const Json* b) {
            const Json left = sortKey(*a, sortBy);
            const Json right = sortKey(*b, sortBy);
            // Descending swaps the operands instead of negating the comparison, which keeps the
            // strict ordering stable_sort needs.
            return descending ? right < left : left < right;
        });

    // Facets over the matches, with counts, in the panel's order.
    std::map<std::string, std::map<std::string, int>> counts;
    // Counts cover all matches, not just the page shown; within a facet the std::map orders values
    // by name.
    for (const Json* product : matches)
        for (const auto& [facet, names] : facetValuesOf(*product))
            for (const auto& name : names)
                ++counts[facet][name];
    Json filters = Json::array();
    // Facets are listed in kFacets order, and a facet with no values among the matches is left
    // out.
    for (const char* facet : kFacets) {
        auto found = counts.find(facet);
        if (found == counts.end())
            continue;
        Json list = Json::array();
        for (const auto& [value, count] : found->second) {
            const std::string id = facetValueId(facet, value);
            // The count check runs first, so operator[] only reads an existing set and never adds
            // an empty one to wantedByFacet.
            const bool ticked = wantedByFacet.count(facetOfId(id)) && wantedByFacet[facetOfId(id)].count(id);
            list.push_back({{"Name", value}, {"Id", id}, {"Count", count}, {"Used", ticked}});
        }
        filters.push_back({{"Name", facet}, {"FilterValues", list}});
    }

    // Page size is clamped to 1..200, with kDefaultPageSize given as numberOr's fallback, and a
    // negative offset becomes 0. Example: offset 50 with 24 per page gives PageNumber 50 / 24 + 1
    // = 3. An offset past the matches gives an empty list while TotalResults still counts them
    // all.
    const int perPage = std::clamp(numberOr(valueOf(request, "resultsPerPage"), kDefaultPageSize), 1, 200);
    const int offset = std::max(0, numberOr(valueOf(request, "offset"), 0));
    Json entities = Json::array();
    for (std::size_t i = static_cast<std::size_t>(offset);
         i < matches.size() && entities.size() < static_cast<std::size_t>(perPage); ++i)
        entities.push_back(searchEntity(*matches[i]));
    Json answer = {{"SearchResult",
                    {{"EntityList", entities},
                     {"Pagination",
                      {{"offset", offset},
                       {"PageNumber", offset / perPage + 1},
                       {"ResultsPerPage", perPage},
                       {"TotalResults", matches.size()}}}}}};
    // Only the exact text "False" leaves the facet panel out.
    if (valueOf(request, "includeNavigation") != "False")
        answer["Navigation"] = {{"Filters", filters}};
    return SampleResponse::json(200, answer);
}

SampleResponse product(const SampleRequest& request, const SampleState& state) {
    const std::string key = valueOf(request, "productID");
    const Json* found = findProduct(state, key);
    if (!found)
        return SampleResponse::error(404, "No product has the key " + key + ".");
    // Works on a copy, so the catalogue entry keeps ImagePath, PlatformIds, ProductType and
    // Popularity, which search and sorting read.
    Json record = *found;
    record.erase("ImagePath");
    record.erase("PlatformIds");
    record.erase("ProductType");
    record.erase("Popularity");
    // Released products carry their day; those still to come say so.
    const long long release = (*found)["ReleaseDate"].get<long long>();
    // A release later than state.now reads "Coming soon"; a release at or before now is formatted
    // by dayText.
    record["ReleaseDateString"] = release > state.now ? "Coming soon" : dayText(release);
    // A signed-in member sees which list of the library holds the game.
    if (!request.authorization.empty())
        for (const auto& entry : state.data["library"])
            if (entry["ProductKey"] == (*found)["ProductKey"]) {
                // Only a request with a non-empty authorization looks in the library, and the
                // first entry with the same ProductKey supplies the list name.
                record["GameLibraryList"] = entry["List"];
                break;
            }
    return SampleResponse::json(200, {{"Product", record}});
}

SampleResponse typeAhead(const SampleRequest& request, const SampleState& state) {
    const std::string text = valueOf(request, "search");
    Json titles = Json::array();
    std::set<std::string> seen;
    for (const auto& product : state.data["products"]) {
        const std::string title = product["Title"].get<std::string>();
        // An empty text returns an empty list. A title already listed is skipped, and at most ten
        // titles come back, in catalogue order.
        if (text.empty() || !containsText(title, text) || !seen.insert(title).second)
            continue;
        titles.push_back({{"Title", title}});
        if (titles.size() == 10)
            break;
    }
    return SampleResponse::json(200, titles);
}

} // namespace

// Accepts the prefix in any letter case and returns it in kProductKeyPrefix's own casing, followed
// by the rest of the key. A key no longer than the prefix, or not starting with it, gives an empty
// string.
std::string canonicalProductKey(const std::string& key) {
    const std::string prefix = kProductKeyPrefix;
    if (key.size() <= prefix.size() || lower(key.substr(0, prefix.size())) != lower(prefix))
        return {};
    return prefix + key.substr(prefix.size());
}

const Json* findProduct(const SampleState& state, const std::string& key) {
    const std::string canonical = canonicalProductKey(key);
    if (canonical.empty())
        return nullptr;
    // Linear scan by exact canonical key; the pointer refers into state.data and holds only while
    // the product list is unchanged.
    for (const auto& product : state.data["products"])
        if (product["ProductKey"] == canonical)
            return &product;
    return nullptr;
}

// The digits are the product position times ten plus the variant position, zero-padded to ten
// digits after a leading 7, then followed by a check digit. Example: product 3, variant 1 gives
// "70000000031"; with weights 3 and 1 alternating from the first digit the sum is 7*3 + 3*1 + 1*3
// = 27, so the check digit is 3 and the code is 700000000313.
static std::string upcCode(std::size_t product, std::size_t variant) {
    std::string digits = std::to_string(product * 10 + variant);
    digits = "7" + std::string(10 - std::min<std::size_t>(10, digits.size()), '0') + digits;
    // UPC-A's check digit: three times the odd places plus the even places, up to a multiple of ten.
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i)
        sum += (digits[i] - '0') * (i % 2 == 0 ? 3 : 1);
    return digits + std::to_string((10 - sum % 10) % 10);
}

void addCatalogueData(SampleState& state) {
    // The order of these calls fixes each product's position, which sets its UPC below and its
    // place in unsorted search results.
    state.data["products"] = makeGames(state.origin, state.now);
    addShowcaseProducts(state.data["products"], state.origin, state.now);
    addMoreGames(state.data["products"], state.origin, state.now);
    addHardware(state.data["products"], state.origin, state.now);
    // Every sellable copy has its own product code, as printed under its barcode.
    auto& products = state.data["products"];
    for (std::size_t p = 0; p < products.size(); ++p)
        for (std::size_t v = 0; v < products[p]["Variants"].size(); ++v)
            products[p]["Variants"][v]["Upc"] = upcCode(p, v);
}

std::optional<SampleResponse> answerCatalogue(const SampleRequest& request, SampleState& state) {
    const std::string& name = request.requestName;
    // Any other request name gets no response from here.
    if (name == "EnhancedProductSearch")
        return search(request, state);
    if (name == "GetProduct")
        return product(request, state);
    if (name == "TypeAhead")
        return typeAhead(request, state);
    return std::nullopt;
}

} // namespace samples
