/*
 * Builds the whole invented world of the sample services as one JSON object, deterministically
 * from an origin URL and a clock value in milliseconds. Helper generators make the catalogue,
 * stores, rewards, trade values and trade-in devices from fixed word tables, using modular
 * arithmetic on a running index, so the same inputs always give the same data. generateSampleData
 * then adds activity, orders, offers, codes, quotes, pre-orders, library entries and alerts.
 * Several of these copy fields from entries built earlier, so the generators must run first. Dates
 * are kept as milliseconds, except in quotes and pre-orders, which hold UTC text.
 */
#include "tools/sample-services/SampleData.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <ctime>

using platform::Json;

namespace samples {
namespace {

// One day in milliseconds. Each date below is now plus or minus a day count times this value, so
// now must also be in milliseconds.
constexpr long long kDay = 86400000LL;

// Title words for products, rewards, trade games and locker codes. Drift is in both word lists, so
// makeProducts skips the pairing where both words match.
constexpr std::array kFirstWords = {"Starfall", "Ember", "Quiet", "Hollow", "Iron",  "Velvet",
                                    "Crimson",  "Lunar", "Drift", "Echo",   "Paper", "Neon"};
constexpr std::array kSecondWords = {"Drift", "Circuit", "Harbor", "Kingdom",
                                     "Rally", "Garden",  "Signal", "Frontier"};
// Display names and ids are paired by position: makeProducts reads both with one index, so the two
// arrays must keep the same length and order.
constexpr std::array kPlatforms = {"Nova 5", "Nova 4", "Pulse X", "Pulse One", "Switchback", "PC"};
constexpr std::array kPlatformIds = {"nova5", "nova4", "pulsex", "pulseone", "switchback", "pc"};
constexpr std::array kGenres = {"Action", "Racing", "Puzzle", "Role-Playing", "Sports", "Strategy"};
constexpr std::array kConditions = {"New", "Used", "Digital", "Refurbished"};
// Indexed by (index + v) % 4, the same value that drives IsInStock and Status below, so A turns up
// twice as often as each other code.
constexpr std::array kAvailabilities = {"A", "A", "PR", "BO"};
constexpr std::array kRatings = {"E", "E10", "T", "M"};
constexpr std::array kCities = {"Brightwater", "Cedar Hollow", "Marrow Bay",     "Fennick",
                                "Oakhaven",    "Pelling",      "Quillford",      "Rosemoor",
                                "Saltmarsh",   "Tamberly",     "Umbridge Falls", "Westerly"};
constexpr std::array kStates = {"OR", "WA", "ID", "NV", "CA", "UT"};
constexpr std::array kStreets = {"Lantern Way", "Copperfield Rd", "Mossgate Ave",
                                 "Juniper Ln",  "Harrow St",      "Kestrel Blvd"};

// Formats a value as two-decimal text, for example 4.4 becomes "4.40"; used wherever a price must
// be sent as a string.
std::string money(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Rounds to cents but keeps a number, for example 13.993 becomes 13.99; used for prices that stay
// JSON numbers.
double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

// Large and small picture URLs for one path. For example, path box/P10000 gives
// origin/images/box/P10000.png and origin/images/box/P10000-small.png.
Json image(const std::string& origin, const std::string& path) {
    return Json{{"LargeUrl", origin + "/images/" + path + ".png"},
                {"SmallUrl", origin + "/images/" + path + "-small.png"}};
}

// Pairs every first word with eight second-word slots. index counts only the products actually
// added and drives the key, price, platform, rating and every other varied field. The Drift row
// skips one pairing, so the catalogue holds 95 products, keys P10000 to P10094. The lookups by
// position in generateSampleData stay inside that range.
Json makeProducts(const std::string& origin, long long now) {
    Json products = Json::array();
    int index = 0;
    for (const char* first : kFirstWords) {
        for (std::size_t s = 0; s < 8; ++s) {
            // Both index and s grow on each step, so the second word moves two slots per product.
            // In the first row, index 0 gets Drift and index 1 gets Harbor.
            const char* second = kSecondWords[(index + s) % kSecondWords.size()];
            // Only the Drift row meets this. At index 64, s 0 would pair Drift with Drift, so that
            // slot is skipped without advancing index.
            if (std::string(first) == second)
                continue;
            // Caps the catalogue at 96 entries, which keeps keys at P10095 or below.
            if (index >= 96)
                break;
            const std::string key = "P" + std::to_string(10000 + index);
            // Every fifth index gets a sequel suffix; for example, index 0 is titled Starfall
            // Drift II.
            const std::string title = std::string(first) + " " + second + (index % 5 == 0 ? " II" : "");
            const std::size_t platform = static_cast<std::size_t>(index) % kPlatforms.size();
            // The base price starts at 9.99 and adds whole dollars below 60. For example, index 10
            // gives 70 % 60 = 10, so 19.99.
            const double price = 9.99 + (index * 7 % 60);
            Json variants = Json::array();
            // One to three variants per product. Condition, availability, stock and status come
            // from index + v, so they differ between variants of one product.
            const int variantCount = 1 + index % 3;
            for (int v = 0; v < variantCount; ++v) {
                const std::string condition =
                    kConditions[static_cast<std::size_t>(index + v) % kConditions.size()];
                // Used copies cost 70 percent, rounded to cents: 19.99 gives 13.993, which becomes
                // 13.99.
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
            // Every third product has a trailer. It is age-restricted only when the product's
            // rating slot is M, that is when index % 4 == 3.
            if (index % 3 == 0)
                videos.push_back({{"Key", "V" + key},
                                  {"Url", origin + "/videos/" + key + ".mp4"},
                                  {"Image", image(origin, "videos/" + key)},
                                  {"isAgeRestricted", std::string(kRatings[index % 4]) == "M"}});
            // Products with index % 4 == 2 release 30 days after now, which matches the Prerelease
            // status of their first variant. The rest released index * 9 days ago.
            const long long release = now + (index % 4 == 2 ? 30 : -(index * 9)) * kDay;
            // AverageRating steps by halves from 1.0 to 5.0 as index % 9 goes from 0 to 8. The
            // library link Url is relative, with no origin in front.
            products.push_back(
                {{"ProductKey", key},
                 {"Title", title},
                 {"Description", "An invented " + std::string(kGenres[index % kGenres.size()]) +
                                     " game made up for the sample services."},
                 {"Platforms", Json::array({kPlatforms[platform]})},
                 {"PlatformIds", Json::array({kPlatformIds[platform]})},
                 {"Genre", kGenres[static_cast<std::size_t>(index) % kGenres.size()]},
                 {"Publisher", std::string(kSecondWords[index % 8]) + " Works"},
                 {"AverageRating", (index % 9) * 0.5 + 1.0},
                 {"EsrbRating", kRatings[static_cast<std::size_t>(index) % 4]},
                 {"ReleaseDate", release},
                 {"BoxArt", image(origin, "box/" + key)},
                 {"ImagePath", "/images/box/" + key + ".png"},
                 {"Links", Json::array({{{"LinkKey", "gamelibrary"}, {"Url", "user/gamelibrary/" + key}}})},
                 {"Videos", videos},
                 {"Variants", variants}});
            // Advances only after a product is added, so a skipped pairing leaves no gap in the
            // keys.
            ++index;
        }
    }
    return products;
}

// Makes thirty-six stores, numbered 1001 to 1036, on a 6 by 6 grid. i % 6 adds 0.35 latitude and
// 0.03 longitude per step; i / 6 adds 0.05 latitude and takes away 0.4 longitude per step. For
// example, i 7 gives 44.40 and -122.37.
Json makeStores(const std::string& origin) {
    Json stores = Json::array();
    for (int i = 0; i < 36; ++i) {
        const int number = 1001 + i;
        const double latitude = 44.0 + (i % 6) * 0.35 + (i / 6) * 0.05;
        const double longitude = -122.0 - (i / 6) * 0.4 + (i % 6) * 0.03;
        Json hours = Json::array();
        // Three opening-hours formats rotate with i % 3: one daily range; a weekday range plus a
        // Sunday range; or one entry per day, with Sunday closed.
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
        stores.push_back(
            {{"StoreNumber", number},
             {"Mall", city + " " + (i % 2 ? "Commons" : "Marketplace")},
             {"PhoneNumber", "(555) 01" + std::to_string(10 + i % 90)},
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
                            {"Url", origin + "/v1/stores/checkins?store=" + std::to_string(number)}}})}});
    }
    return stores;
}

// Makes four categories of 28 rewards each, 112 in all. index runs across categories, so keys
// R5000 to R5111 never repeat. i restarts in each category and sets the title number, the expiry
// and the flags.
Json makeRewards(const std::string& origin, long long now) {
    Json rewards = Json::array();
    const std::array<std::pair<const char*, const char*>, 4> segments = {{{"Physical", "Merch"},
                                                                          {"Coupon", "Coupons"},
                                                                          {"Digital", "Digital Content"},
                                                                          {"Sweepstakes", "Sweeps"}}};
    int index = 0;
    for (const auto& [category, sub] : segments) {
        for (int i = 0; i < 28; ++i, ++index) {
            const std::string key = "R" + std::to_string(5000 + index);
            // PointCost is 500 plus index * 250 wrapped below 12000. For example, index 50 gives
            // 12500 % 12000 = 500, so the cost is 1000. Coupon titles also gain the word Coupon.
            rewards.push_back(
                {{"RewardKey", key},
                 {"Title", std::string(kFirstWords[static_cast<std::size_t>(index) % 12]) + " " +
                               (std::string(category) == "Coupon" ? "Coupon " : "") +
                               kSecondWords[static_cast<std::size_t>(i) % 8] + " " + std::to_string(i + 1)},
                 {"ShortDescription", std::string("A made-up ") + category + " reward."},
                 {"PointCost", 500 + (index * 250) % 12000},
                 {"Category", category},
                 {"SubCategory", sub},
                 {"Image", image(origin, "rewards/" + key)},
                 {"Active", true},
                 {"ExpirationDate", now + (30 + i) * kDay},
                 {"ClearanceFlag", i % 7 == 0},
                 {"LimitedEditionFlag", i % 5 == 0}});
        }
    }
    return rewards;
}

// Makes sixty trade-in entries. The type rotates games, consoles, accessories by i % 3, and the
// platform rotates by i % 6.
Json makeTradeValues(const std::string& origin) {
    Json values = Json::array();
    const std::array<const char*, 3> types = {"games", "consoles", "accessories"};
    for (int i = 0; i < 60; ++i) {
        const char* type = types[static_cast<std::size_t>(i) % 3];
        const std::size_t platform = static_cast<std::size_t>(i) % kPlatforms.size();
        std::string name;
        if (std::string(type) == "games")
            name = std::string(kFirstWords[static_cast<std::size_t>(i) % 12]) + " " +
                   kSecondWords[static_cast<std::size_t>(i / 3) % 8];
        else if (std::string(type) == "consoles")
            name = std::string(kPlatforms[platform]) + " Console " + std::to_string(i);
        else
            name = std::string(kPlatforms[platform]) + " " + (i % 2 ? "Controller" : "Headset") + " " +
                   std::to_string(i);
        // Store credit is a whole-dollar amount from 2 to 41. Cash is 80 percent of it, Pro credit
        // 110 percent and Pro cash 88 percent, all as two-decimal text. For example, i 1 gives
        // 5.00, 4.00, 5.50 and 4.40. Only i 0 and 40 give 2.00, so only they are flagged below the
        // minimum.
        const double credit = 2.0 + (i * 3 % 40);
        values.push_back({{"ProductName", name},
                          {"SKU", "T" + std::to_string(20000 + i)},
                          {"Platform", kPlatforms[platform]},
                          {"ProductType", type},
                          {"CategoryType", type},
                          {"Genre", kGenres[static_cast<std::size_t>(i) % kGenres.size()]},
                          {"Publisher", "Harbor Works"},
                          {"ImageURL", origin + "/images/trade/T" + std::to_string(20000 + i) + ".png"},
                          {"CreditPrice", money(credit)},
                          {"CashPrice", money(credit * 0.8)},
                          {"ProCreditPrice", money(credit * 1.1)},
                          {"ProCashPrice", money(credit * 0.88)},
                          {"BelowMinimumTradeValue", credit < 3.0}});
    }
    return values;
}

// Makes six device models, each with a 64 GB and a 128 GB variant and three condition grades, all
// keyed by the model's position index.
Json makeDevices(const std::string& origin) {
    Json devices = Json::array();
    const std::array<std::array<const char*, 3>, 6> models = {{{"Phones", "Lumen Phone", "Lumen"},
                                                               {"Phones", "Lumen Phone Max", "Lumen"},
                                                               {"Phones", "Corvid One", "Corvid"},
                                                               {"Tablets", "Slate Tab 10", "Slate"},
                                                               {"Tablets", "Slate Tab Mini", "Slate"},
                                                               {"Players", "Tune Pod", "Tune"}}};
    int index = 0;
    for (const auto& [category, model, family] : models) {
        Json variants = Json::array();
        for (int storage : {64, 128}) {
            Json conditions = Json::array();
            int grade = 0;
            for (const char* name : {"Good", "Fair", "Broken"}) {
                // Base credit is storage / 8 plus 20 per model position, scaled by 1.0, 0.6 or 0.2
                // for the grade. For example, model 0 at 64 GB gives 28.00, 16.80 and 5.60, and
                // cash is 80 percent of each.
                const double base = (storage / 8.0 + 20 * (index + 1)) * (grade == 0   ? 1.0
                                                                          : grade == 1 ? 0.6
                                                                                       : 0.2);
                // Ids combine index * 100, storage and grade, so the first model's 64 GB grades
                // are 64, 65 and 66. Every condition gets the same three questions.
                conditions.push_back(
                    {{"Id", std::to_string(index * 100 + storage + grade)},
                     {"Name", name},
                     {"Description", std::string("Device in ") + name + " condition."},
                     {"SKU", "D" + std::to_string(index) + "-" + std::to_string(storage) + "-" +
                                 std::to_string(grade)},
                     {"BaseCreditPrice", money(base)},
                     {"BaseCashPrice", money(base * 0.8)},
                     {"Questions", Json::array({{{"Id", "Q1"},
                                                 {"QuestionString", "Does it power on?"},
                                                 {"PriceAdjustment", "0.00"},
                                                 {"Include", true}},
                                                {{"Id", "Q2"},
                                                 {"QuestionString", "Is the screen cracked?"},
                                                 {"PriceAdjustment", "-15.00"},
                                                 {"Include", true}},
                                                {{"Id", "Q3"},
                                                 {"QuestionString", "Is the charger included?"},
                                                 {"PriceAdjustment", "5.00"},
                                                 {"Include", false}}})}});
                ++grade;
            }
            // The variant id is index * 10 + storage: 64 and 128 for the first model, 74 and 138
            // for the second.
            variants.push_back(
                {{"DeviceVariantId", std::to_string(index * 10 + storage)},
                 {"ProductTitle", std::string(model) + " " + std::to_string(storage) + "GB"},
                 {"ProductOptions",
                  Json::array({{{"Name", "Storage"}, {"Value", std::to_string(storage) + "GB"}},
                               {{"Name", "Carrier"}, {"Value", "Unlocked"}}})},
                 {"Conditions", conditions}});
        }
        devices.push_back(
            {{"ProductName", model},
             {"ModelName", std::string(model) + " (" + std::to_string(2020 + index) + ")"},
             {"Manufacturer", std::string(family) + " Devices"},
             {"DeviceFamily", family},
             {"CategoryType", category},
             {"DueDiligenceRequired", true},
             {"DefectiveReturnOnly", false},
             {"ImageURLs",
              Json::array({{{"URL", origin + "/images/devices/D" + std::to_string(index) + ".png"}}})},
             {"DeviceVariants", variants}});
        ++index;
    }
    return devices;
}

// Integer division drops the milliseconds, then gmtime_r breaks the seconds down in UTC, and the
// text follows the year-month-day, T, time, Z layout.
std::string isoDate(long long milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return buffer;
}

// "MM/dd/yyyy", as the pre-order service writes dates.
std::string dayText(long long milliseconds) {
    const std::time_t seconds = static_cast<std::time_t>(milliseconds / 1000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%m/%d/%Y", &parts);
    return buffer;
}

} // namespace

// The generators run first because the later sections read their output by position: reward orders
// read rewards, quotes read trade values, pre-orders read products and stores, and library entries
// and alerts read products.
Json generateSampleData(const std::string& origin, long long now) {
    Json data = Json::object();
    data["products"] = makeProducts(origin, now);
    data["stores"] = makeStores(origin);
    data["rewards"] = makeRewards(origin, now);
    data["tradeValues"] = makeTradeValues(origin);
    data["devices"] = makeDevices(origin);

    data["cardActivity"] = Json::array();
    // Thirty activity rows, one every three days going back from now. Each row cycles through
    // three kinds, names stores 1001 to 1036 in turn, and every fourth row carries 50 bonus
    // points.
    for (int i = 0; i < 30; ++i)
        data["cardActivity"].push_back(
            {{"Title", i % 3 == 0   ? "In-store purchase"
                       : i % 3 == 1 ? "Online purchase"
                                    : "Trade-in"},
             {"Description", "Store " + std::to_string(1001 + i % 36)},
             {"BasePoints", 100 + i * 10},
             {"BonusPoints", i % 4 == 0 ? 50 : 0},
             {"EventDate", now - i * 3 * kDay},
             {"IconImageUrl", origin + "/images/activity/" + std::to_string(i % 3) + ".png"}});
    data["rewardOrders"] = Json::array();
    for (int i = 0; i < 8; ++i) {
        // i * 13 % 112 picks rewards 0, 13, 26 and so on up to 91, across all categories. The
        // rewards array is not changed after this, so the reference stays valid.
        const auto& reward = data["rewards"][static_cast<std::size_t>(i * 13 % 112)];
        // Every third order is cancelled with a reason, and the rest are shipped with an empty
        // reason. Each order's single item copies the title, cost, key, category and small image
        // of the chosen reward.
        data["rewardOrders"].push_back(
            {{"OrderNumber", 880000 + i},
             {"OrderDate", now - (i + 1) * 11 * kDay},
             {"OrderStatus", i % 3 == 2 ? "Cancelled" : "Shipped"},
             {"StoreNumber", 1001 + i},
             {"CancelReason", i % 3 == 2 ? "Out of stock" : ""},
             {"OrderItems", Json::array({{{"Title", reward["Title"]},
                                          {"SKU", reward["RewardKey"].get<std::string>() + "-1"},
                                          {"Quantity", 1},
                                          {"ItemPoints", reward["PointCost"]},
                                          {"RewardID", reward["RewardKey"]},
                                          {"ReferenceID", "REF" + std::to_string(i)},
                                          {"ProductCategoryType", reward["Category"]},
                                          {"SmallImageUrl", reward["Image"]["SmallUrl"]}}})}});
    }
    data["offers"] = Json::array();
    // Twelve coupons. The discount cycles through 5, 10, 15 and 20 dollars, and end dates fall 7
    // to 18 days ahead.
    for (int i = 0; i < 12; ++i)
        data["offers"].push_back({{"OfferID", "O" + std::to_string(700 + i)},
                                  {"Title", "$" + std::to_string(5 + i % 4 * 5) + " off " +
                                                kGenres[static_cast<std::size_t>(i) % 6] + " games"},
                                  {"Description", "A made-up in-store coupon."},
                                  {"EndDate", now + (7 + i) * kDay},
                                  {"RedemptionInstructions", "Show this coupon at the register."}});
    data["lockerCodes"] = Json::array();
    // Ten codes. kFirstWords[i] is indexed directly, which stays inside its 12 entries only while
    // the count is at most 12.
    for (int i = 0; i < 10; ++i)
        data["lockerCodes"].push_back(
            {{"ProductKey", "L" + std::to_string(300 + i)},
             {"Title", std::string(kFirstWords[static_cast<std::size_t>(i)]) + " Bonus Pack"},
             {"ContentCode", "LMRA-" + std::to_string(1000 + i * 37) + "-QX" + std::to_string(i)},
             {"ContentUID", "U" + std::to_string(9000 + i)},
             {"AcquisitionDate", now - i * 5 * kDay},
             {"RedemptionInstructions", "Enter the code in your console's store."}});

    data["tradePlatforms"] = Json::object();
    // Each trade type lists all six platforms, with the same names for every type.
    for (const char* type : {"games", "consoles", "accessories"}) {
        Json names = Json::array();
        for (const char* platform : kPlatforms)
            names.push_back({{"Name", platform}, {"ProductType", type}});
        data["tradePlatforms"][type] = names;
    }
    data["deviceCategories"] = Json::array({"Phones", "Tablets", "Players"});
    data["deviceFamilies"] = Json::object({{"Phones", Json::array({"Lumen", "Corvid"})},
                                           {"Tablets", Json::array({"Slate"})},
                                           {"Players", Json::array({"Tune"})}});

    data["savedQuotes"] = Json::array();
    for (int i = 0; i < 6; ++i) {
        // i * 7 takes trade values 0, 7 and so on up to 35, which covers each of the three types
        // twice.
        const auto& value = data["tradeValues"][static_cast<std::size_t>(i * 7)];
        // Odd ones expired long ago (before any clock a test may pin), even ones are still good.
        constexpr long long kLongAgo = 1748736000000LL; // 1 June 2025
        // Even quotes expire 5, 7 or 9 days after now; odd ones expire 1, 3 or 5 days before the
        // fixed instant.
        const long long expiry = i % 2 == 0 ? now + (5 + i) * kDay : kLongAgo - i * kDay;
        data["savedQuotes"].push_back({{"TradeProduct",
                                        {{"Title", value["ProductName"]},
                                         {"SKU", value["SKU"]},
                                         {"Condition", "Good"},
                                         {"Platform", value["Platform"]},
                                         {"ImageURL", value["ImageURL"]},
                                         {"ModelName", ""},
                                         {"ProductOptions", Json::array()}}},
                                       {"TradeQuote",
                                        {{"TradeQuoteId", "Q" + std::to_string(4000 + i)},
                                         {"CreditAmount", value["CreditPrice"]},
                                         {"CashAmount", value["CashPrice"]},
                                         {"LmrCreditAmount", value["ProCreditPrice"]},
                                         {"LmrCashAmount", value["ProCashPrice"]},
                                         {"ExpirationDateUTC", isoDate(expiry)}}}});
    }

    // Status cycles with i % 4, so Open appears twice as often. IsOpen below is false exactly
    // where the status is Completed.
    const std::array<const char*, 4> statuses = {"Open", "ReadyForPickup", "Open", "Completed"};
    data["preorders"] = Json::array();
    data["library"] = Json::array();
    data["alerts"] = Json::array();
    for (int i = 0; i < 12; ++i) {
        // i * 8 + 2 picks products 2 to 90. Each of them has index % 4 == 2, so each is one of the
        // future-release Prerelease products.
        const auto& product = data["products"][static_cast<std::size_t>(i * 8 + 2)];
        // Deposits cycle through 0, 5 and 10, and the balance is 59.99 minus the deposit. For
        // example, a deposit of 10 gives 49.99 as a number and $49.99 as text.
        const double deposits = 5.0 * (i % 3);
        data["preorders"].push_back(
            {{"ProductId", product["ProductKey"]},
             {"Title", product["Title"]},
             {"Platforms", product["Platforms"]},
             {"Plaform", product["Platforms"][0]},
             {"BoxShotPath", product["BoxArt"]["LargeUrl"]},
             {"Status", statuses[static_cast<std::size_t>(i) % 4]},
             {"ReleaseDate", dayText(now + (i + 1) * 6 * kDay)},
             {"PreOrderDate", dayText(now - (i + 2) * kDay)},
             {"BasePrice", 59.99},
             {"TotalDeposits", deposits},
             {"Balance", round2(59.99 - deposits)},
             {"BalanceDue", "$" + money(59.99 - deposits)},
             {"PaidInFull", i % 5 == 4},
             {"IsOpen", i % 4 != 3},
             {"DaysLeft", (i + 1) * 6},
             {"ShowCountdownTimer", i % 2 == 0},
             {"ShowReleaseDate", true},
             {"ShowComingSoon", false},
             {"StorePickup", i % 2 == 1},
             {"Store", data["stores"][static_cast<std::size_t>(i) % data["stores"].size()]},
             {"UserAddress", "12 Lantern Way, Brightwater, OR 97001"}});
    }
    const std::array<const char*, 3> lists = {"CurrentlyOwn", "WishToOwn", "PreviouslyOwned"};
    // Takes the odd products 1 to 89 with the lists cycling in order, so each of the three lists
    // gets 15 entries.
    for (int i = 0; i < 45; ++i) {
        const auto& product = data["products"][static_cast<std::size_t>(i * 2 + 1)];
        data["library"].push_back({{"ProductKey", product["ProductKey"]},
                                   {"Title", product["Title"]},
                                   {"Platforms", product["Platforms"]},
                                   {"BoxArt", product["BoxArt"]},
                                   {"List", lists[static_cast<std::size_t>(i) % 3]},
                                   {"Links", product["Links"]}});
    }
    const std::array<const char*, 3> triggers = {"Trade", "Purchase", "Return"};
    for (int i = 0; i < 6; ++i) {
        // Takes products 40 to 65 in steps of five. The suggested list alternates, the trigger
        // cycles by i % 3, and each trigger date is one day earlier than the last.
        const auto& product = data["products"][static_cast<std::size_t>(i * 5 + 40)];
        data["alerts"].push_back({{"ProductKey", product["ProductKey"]},
                                  {"Title", product["Title"]},
                                  {"Platforms", product["Platforms"]},
                                  {"BoxArt", product["BoxArt"]},
                                  {"Links", product["Links"]},
                                  {"Suggestion",
                                   {{"SuggestedList", i % 2 ? "PreviouslyOwned" : "CurrentlyOwn"},
                                    {"Trigger", triggers[static_cast<std::size_t>(i) % 3]},
                                    {"TriggerDate", now - i * kDay}}}});
    }
    return data;
}

} // namespace samples
