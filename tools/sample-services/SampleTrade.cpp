/*
 * Builds the trade-in part of the sample world and answers its requests. addTradeData fills the
 * shared state with trade values for games, consoles and accessories, devices with storage
 * variants and condition grades, search hits derived from those devices, platform, category and
 * family lists, and a set of saved quotes. It must run before answerTrade, because every answer
 * reads these keys of state.data. The saved quotes point at fixed positions of the values and
 * devices built here. answerTrade picks a handler by request name; only saving, deleting and
 * refreshing quotes change the state, through savedQuotes and nextQuoteNumber.
 */
#include "tools/sample-services/SampleTrade.h"

#include "tools/sample-services/SampleRequestValues.h"
#include "tools/sample-services/SampleWords.h"

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/TimeZone.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

using platform::Json;

namespace samples {
namespace {

// Games (every third value) that the saved quotes do not use.
constexpr int kWorthlessGame = 3;
// Both indices are multiples of three, so in the mixed range they fall on the type "games": index
// 3 gets a credit of 0, and index 6 gets PRO prices of 0 while its regular credit stays 2 + 18 =
// 20.
constexpr int kNoProValueGame = 6;

// The first values mix games, consoles and accessories; the games of the "Saga" series follow, so
// that one word of the games reaches past a page.
constexpr int kMixedValues = 60;
// With the index ranges below, the values run 0–59 mixed, 60–89 Saga, 90–114 Nova consoles and
// 115–126 accessories, 127 in all.
constexpr int kSagaGames = 30;
// Then consoles of the Nova roll-up (so that one roll-up holds more than a page) and accessories on
// every platform.
constexpr int kNovaConsoles = 25;
constexpr int kPlatformAccessories = 12;

// The platforms each roll-up stands for.
const std::vector<std::pair<std::string, std::vector<std::string>>>& rollupPlatforms() {
    // The order of this list is the order of the roll-up answer in answerTrade.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> map = {
        {"Nova", {"Nova 5", "Nova 4"}},
        {"Pulse", {"Pulse X", "Pulse One"}},
        {"Switchback", {"Switchback"}},
        {"PC", {"PC"}}};
    return map;
}

// A roll-up name not in the list matches no platform. The platform must match a listed name
// exactly, case included.
bool inRollup(const std::string& rollup, const std::string& platform) {
    for (const auto& [name, platforms] : rollupPlatforms())
        if (name == rollup)
            return std::find(platforms.begin(), platforms.end(), platform) != platforms.end();
    return false;
}

// Folds case byte by byte, so only single-byte letters compare without regard to case; the cast to
// unsigned char keeps std::tolower defined for bytes above 127.
bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// A twelve-digit retail code with its check digit, different for every value.
std::string retailCode(int index) {
    // Eleven digits: "74" and a nine-digit number, which stays nine digits for any index below
    // 690000000.
    const std::string body = "74" + std::to_string(310000000 + index);
    // Weights 3 on even positions and 1 on odd ones, as in the UPC-A check digit. For index 0 the
    // body "74310000000" sums to 7·3 + 4 + 3·3 + 1 = 35, so the check digit is (10 − 5) % 10 = 5
    // and the code is "743100000005".
    int sum = 0;
    for (std::size_t i = 0; i < body.size(); ++i)
        sum += (body[i] - '0') * (i % 2 == 0 ? 3 : 1);
    return body + std::to_string((10 - sum % 10) % 10);
}

Json makeTradeValues(const std::string& origin) {
    Json values = Json::array();
    const std::array<const char*, 3> types = {"games", "consoles", "accessories"};
    // Every value gets an SKU "T" + (20000 + i), so search hits and saved quotes can find one by
    // SKU.
    for (int i = 0; i < kMixedValues + kSagaGames + kNovaConsoles + kPlatformAccessories; ++i) {
        const bool saga = i >= kMixedValues && i < kMixedValues + kSagaGames;
        const bool nova = i >= kMixedValues + kSagaGames && i < kMixedValues + kSagaGames + kNovaConsoles;
        const bool accessory = i >= kMixedValues + kSagaGames + kNovaConsoles;
        // Inside the three named ranges the range decides the type; in the mixed range the type
        // cycles games, consoles, accessories by i % 3.
        const char* type = saga        ? "games"
                           : nova      ? "consoles"
                           : accessory ? "accessories"
                                       : types[static_cast<std::size_t>(i) % 3];
        std::size_t platform = static_cast<std::size_t>(i) % kPlatforms.size();
        // Nova consoles alternate between the first two platforms by the parity of i, whatever
        // kPlatforms holds beyond them.
        if (nova)
            platform = static_cast<std::size_t>(i) % 2;
        std::string name;
        if (nova) {
            name = std::string(kPlatforms[platform]) + " Console " +
                   kSecondWords[static_cast<std::size_t>(i) % 8] + " Edition " + std::to_string(i);
        } else if (accessory) {
            name = std::string(kPlatforms[platform]) + (i % 2 ? " Charging Dock " : " Travel Case ") +
                   std::to_string(i);
        } else if (saga) {
            // A Saga name repeats every 24 entries, the lowest common multiple of 12 and 8, so j =
            // 0 and j = 24 both get kFirstWords[0] and kSecondWords[0]; the " II" on j ≥ 24 keeps
            // those six names apart.
            const auto j = static_cast<std::size_t>(i - kMixedValues);
            name =
                std::string(kFirstWords[j % 12]) + " Saga: " + kSecondWords[j % 8] + (j >= 24 ? " II" : "");
        } else if (std::string(type) == "games")
            name = std::string(kFirstWords[static_cast<std::size_t>(i) % 12]) + " " +
                   kSecondWords[static_cast<std::size_t>(i / 3) % 8];
        else if (std::string(type) == "consoles")
            name = std::string(kPlatforms[platform]) + " Console " + std::to_string(i);
        else
            name = std::string(kPlatforms[platform]) + " " + (i % 2 ? "Controller" : "Headset") + " " +
                   std::to_string(i);
        // One game is worth nothing in trade; another has no PRO value of its own.
        const bool worthless = i == kWorthlessGame;
        const bool noProValue = i == kNoProValueGame;
        // i * 3 % 40 is 0 only when i is a multiple of 40, because 3 and 40 share no factor. So i
        // = 0, 40, 80 and 120 get a credit of 2.0 and are marked below the minimum, together with
        // the worthless index 3. For i = 5 the credit is 17.0, cash 13.6, PRO credit 18.7 and PRO
        // cash 14.96.
        const double credit = worthless ? 0.0 : 2.0 + (i * 3 % 40);
        const double proCredit = noProValue ? 0.0 : credit * 1.1;
        const double proCash = noProValue ? 0.0 : credit * 0.88;
        values.push_back({{"ProductName", name},
                          {"SKU", "T" + std::to_string(20000 + i)},
                          {"UPC", retailCode(i)},
                          {"Platform", kPlatforms[platform]},
                          {"ProductType", type},
                          {"CategoryType", type},
                          {"Genre", kGenres[static_cast<std::size_t>(i) % kGenres.size()]},
                          {"Publisher", "Harbor Works"},
                          {"ImageURL", origin + "/images/trade/T" + std::to_string(20000 + i) + ".png"},
                          {"CreditPrice", money(credit)},
                          {"CashPrice", money(credit * 0.8)},
                          {"BestBaseCreditPrice", money(credit)},
                          {"BestBaseCashPrice", money(credit * 0.8)},
                          {"ProCreditPrice", money(proCredit)},
                          {"ProCashPrice", money(proCash)},
                          {"BelowMinimumTradeValue", credit < 3.0}});
    }
    return values;
}

// One device of the sample world: where it is listed and the condition count of each variant (0:
// none); `sameTitles` gives the first two variants one title.
struct DeviceSpec {
    // One of "Phones", "Tablets", "Players" or "other"; addTradeData lists categories in the order
    // they first appear here.
    const char* category;
    const char* model;
    const char* family;
    // One entry per storage variant: variant v gets 64 · 2^v GB, and its number is the count of
    // grades made for it.
    std::vector<int> conditionCounts;
    bool sameTitles = false;
};

// Grades numbered 1 (best) up to `count` (at most 3), as the estimate's slider expects; every
// question has an id of its own across the whole catalogue.
Json makeConditions(int index, int storage, int count) {
    Json conditions = Json::array();
    // For device 0 at 64 GB the best price is 64/8 + 20 = 28. The grades then get 28, 16.8 and
    // 5.6, the shares 1.0, 0.6 and 0.2 of it.
    const double best = storage / 8.0 + 20 * (index + 1);
    const std::array<double, 3> shares = {1.0, 0.6, 0.2};
    const std::array<const char*, 3> names = {"Good", "Fair", "Broken"};
    const std::array<const char*, 3> descriptions = {
        "Powers on, works as it should, and shows only light signs of use.",
        "Powers on and works, with visible scratches, scuffs or a worn casing.",
        "Does not power on, or has damage that stops it from working as it should."};
    // A count of 0 gives an empty list, a count of 1 only "Good", and counts above 3 stop at
    // "Broken".
    for (int grade = 1; grade <= std::min(count, 3); ++grade) {
        const double base = best * shares[static_cast<std::size_t>(grade - 1)];
        // For device 0 at 64 GB, grade 1 gives (640 + 3) · 10 = 6430, so its questions are 6431 to
        // 6433; grade 2 gives 6460, so 6461 and 6462.
        const long long questionBase = (index * 1000LL + storage * 10LL + grade * 3LL) * 10;
        Json questions = Json::array();
        // Captures questions and questionBase by reference, so each call adds to this grade's list
        // with this grade's ids.
        const auto question = [&](int k, const char* text, const char* adjustment, bool include) {
            questions.push_back({{"Id", questionBase + k},
                                 {"QuestionString", text},
                                 {"PriceAdjustment", adjustment},
                                 {"Include", include}});
        };
        if (grade == 1) {
            question(1, "Is the screen cracked?", "-15.00", false);
            question(2, "Is the original charger included?", "5.00", false);
            question(3, "Does the battery hold a full day's charge?", "-10.00", true);
        } else if (grade == 2) {
            // Both answered yes take a cheap device to nothing.
            question(1, "Is the screen cracked?", "-15.00", false);
            question(2, "Is it still locked to another account?", "-25.00", false);
        }
        // The broken grade asks nothing.
        conditions.push_back({{"Id", grade},
                              {"Name", names[static_cast<std::size_t>(grade - 1)]},
                              {"Description", descriptions[static_cast<std::size_t>(grade - 1)]},
                              {"SKU", "D" + std::to_string(index) + "-" + std::to_string(storage) + "-" +
                                          std::to_string(grade)},
                              {"BaseCreditPrice", money(base)},
                              {"BaseCashPrice", money(base * 0.8)},
                              {"Questions", questions}});
    }
    return conditions;
}

const std::vector<DeviceSpec>& deviceSpecs() {
    static const std::vector<DeviceSpec> specs = {
        {"Phones", "Lumen Phone", "Lumen", {3, 3}},
        {"Phones", "Lumen Phone Max", "Lumen", {3, 3}},
        {"Phones", "Corvid One", "Corvid", {3, 3}},
        {"Tablets", "Slate Tab 10", "Slate", {3, 3}},
        {"Tablets", "Slate Tab Mini", "Slate", {3, 3}},
        {"Players", "Tune Pod", "Tune", {3, 3}},
        // One variant: straight to the estimate.
        {"Phones", "Corvid One Mini", "Corvid", {3}},
        // Three variants: two share a title, the last has a single condition.
        {"Phones", "iPrism 7", "iPrism", {3, 3, 1}, true},
        // No way to price it: a lone variant with one condition, or no variant at all.
        {"Tablets", "Slate Tab Lite", "Slate", {1}},
        {"Players", "Tune Pod Classic", "Tune", {}},
        {"other", "Beacon Band", "Beacon", {3, 2}},
    };
    return specs;
}

Json makeDevices(const std::string& origin) {
    Json devices = Json::array();
    int index = 0;
    for (const auto& device : deviceSpecs()) {
        Json variants = Json::array();
        int storage = 64;
        // Storage doubles with each variant: 64, 128, then 256 GB.
        for (std::size_t v = 0; v < device.conditionCounts.size(); ++v, storage *= 2) {
            // With sameTitles, variant 1 is titled with the previous storage, so the first two
            // variants of "iPrism 7" both read "64GB" and differ only by carrier. Their
            // DeviceVariantId and condition SKUs still use the real storage: for index 7, ids
            // 70064 and 70128.
            const bool shared = device.sameTitles && v == 1;
            const int titled = shared ? storage / 2 : storage;
            variants.push_back(
                {{"DeviceVariantId", std::to_string(index * 10000 + storage)},
                 {"ProductTitle", std::string(device.model) + " " + std::to_string(titled) + "GB"},
                 {"ProductOptions",
                  Json::array({{{"Name", "Storage"}, {"Value", std::to_string(titled) + "GB"}},
                               {{"Name", "Carrier"}, {"Value", shared ? "Northwind" : "Unlocked"}}})},
                 {"Conditions", makeConditions(index, storage, device.conditionCounts[v])}});
        }
        devices.push_back(
            {{"ProductName", device.model},
             {"ModelName", std::string(device.model) + " (" + std::to_string(2020 + index % 6) + ")"},
             {"Manufacturer", std::string(device.family) + " Devices"},
             {"DeviceFamily", device.family},
             {"CategoryType", device.category},
             {"DueDiligenceRequired", true},
             {"DefectiveReturnOnly", false},
             {"ImageURLs",
              Json::array({{{"URL", origin + "/images/devices/D" + std::to_string(index) + ".png"}}})},
             {"DeviceVariants", variants}});
        // The index is the position in deviceSpecs. It also names the pictures, variant ids and
        // condition SKUs, and is the "D" SKU of makeDeviceValues.
        ++index;
    }
    return devices;
}

// The search hits of the devices: "devices" products named as their detail, with their category and
// family, valued at their best condition.
Json makeDeviceValues(const Json& devices) {
    Json values = Json::array();
    int index = 0;
    for (const auto& device : devices) {
        // A device without variants, such as "Tune Pod Classic", keeps a best value of 0.
        double best = 0;
        for (const auto& variant : device["DeviceVariants"])
            for (const auto& condition : variant["Conditions"])
                best = std::max(best, std::stod(condition["BaseCreditPrice"].get<std::string>()));
        // The SKU "D" + index follows the order of the devices list, which is the order of
        // deviceSpecs.
        values.push_back({{"ProductName", device["ProductName"]},
                          {"SKU", "D" + std::to_string(index)},
                          {"Platform", device["Manufacturer"]},
                          {"ProductType", "devices"},
                          {"CategoryType", device["CategoryType"]},
                          {"DeviceFamily", device["DeviceFamily"]},
                          {"ImageURL", device["ImageURLs"][0]["URL"]},
                          {"BestBaseCreditPrice", money(best)},
                          {"BestBaseCashPrice", money(best * 0.8)}});
        ++index;
    }
    return values;
}

SampleResponse tradeSearch(const SampleRequest& request, const SampleState& state) {
    const std::string keyword = valueOf(request, "keyword");
    const std::string type = valueOf(request, "productType");
    const std::string platform = valueOf(request, "platform");
    const std::string rollup = valueOf(request, "platformRollup");
    const std::string upc = valueOf(request, "upc");
    // In "UPC" mode the keyword is a scanned retail code, matched whole.
    const bool byCode = valueOf(request, "searchMode") == "UPC";
    // A family's devices are asked for by category and family, either matched without regard to case.
    const std::string category = valueOf(request, "deviceCategory");
    const std::string family = valueOf(request, "deviceFamily");
    // "devices" searches only the device hits, which carry CategoryType and DeviceFamily; any
    // other type, or none, searches the trade values.
    const Json& pool = type == "devices" ? state.data["deviceValues"] : state.data["tradeValues"];
    Json results = Json::array();
    // Every filter that is given must hold; an empty parameter filters nothing.
    for (const auto& value : pool) {
        if (!category.empty() && !sameText(value.value("CategoryType", std::string()), category))
            continue;
        if (!family.empty() && !sameText(value.value("DeviceFamily", std::string()), family))
            continue;
        if (byCode && value.value("UPC", std::string()) != keyword)
            continue;
        if (!byCode && !keyword.empty() && !containsText(value["ProductName"].get<std::string>(), keyword))
            continue;
        if (!type.empty() && value["ProductType"] != type)
            continue;
        if (!platform.empty() && value["Platform"] != platform)
            continue;
        if (!rollup.empty() && !inRollup(rollup, value["Platform"].get<std::string>()))
            continue;
        // The "upc" parameter is compared with the value's SKU.
        if (!upc.empty() && value["SKU"] != upc)
            continue;
        results.push_back(value);
    }
    // A negative offset counts as 0; the page size is held between 1 and 200. With 45 hits, offset
    // 20 and numRecords 20, items 20 to 39 are returned with a total of "45", the full count of
    // hits as text.
    const int offset = std::max(0, numberOr(valueOf(request, "offset"), 0));
    const int count = std::clamp(numberOr(valueOf(request, "numRecords"), kDefaultPageSize), 1, 200);
    Json page = Json::array();
    for (std::size_t i = static_cast<std::size_t>(offset);
         i < results.size() && page.size() < static_cast<std::size_t>(count); ++i)
        page.push_back(results[i]);
    return SampleResponse::json(
        200, {{"Results", page}, {"TotalNumberOfResults", std::to_string(results.size())}});
}

SampleResponse deviceDetail(const SampleRequest& request, const SampleState& state) {
    const std::string name = valueOf(request, "productName");
    // The first device whose name matches exactly, case included, is returned whole.
    for (const auto& device : state.data["devices"])
        if (device["ProductName"] == name)
            return SampleResponse::json(200, device);
    return SampleResponse::error(404, "No device is named " + name + ".");
}

// An estimate holds for the rest of the business day it is made (or refreshed) on: it ends at the
// last second of that day where the services run, which is where the customer is.
std::string endOfToday() {
    const auto zone = platform::TimeZone::current();
    const auto start = platform::Calendar::startOfDay(platform::Date::now(), zone);
    // Start of today in the current zone, plus one day, less one second: the last second of today.
    const auto end = platform::Calendar::addingDays(start, 1, zone).dateByAddingTimeInterval(-1);
    // The date has whole seconds, turned to milliseconds for isoDate.
    return isoDate(static_cast<long long>(end.timeIntervalSince1970()) * 1000);
}

SampleResponse saveQuote(const SampleRequest& request, SampleState& state) {
    // A SKU the world does not know is still saved, with the SKU as its title and no platform.
    const std::string sku = headerOf(request, "X-SKU");
    if (sku.empty())
        return SampleResponse::error(400, "A quote needs the X-SKU header.");
    Json product = {{"Title", sku},
                    {"SKU", sku},
                    {"Condition", "Good"},
                    {"Platform", ""},
                    {"ImageURL", state.origin + "/images/trade/" + sku + ".png"},
                    {"ModelName", ""},
                    {"ProductOptions", Json::array()}};
    // A trade value with this SKU gives the quote its name and platform.
    for (const auto& value : state.data["tradeValues"])
        if (value["SKU"] == sku) {
            product["Title"] = value["ProductName"];
            product["Platform"] = value["Platform"];
        }
    // A device's grade: the device, its model, the variant's carrier and storage, the grade's name.
    for (const auto& device : state.data["devices"])
        for (const auto& variant : device["DeviceVariants"])
            for (const auto& condition : variant["Conditions"]) {
                // Condition SKUs read "D<index>-<storage>-<grade>", so they never equal a trade
                // value's "T" SKU.
                if (condition["SKU"] != sku)
                    continue;
                product["Title"] = device["ProductName"];
                product["ModelName"] = device["ModelName"];
                product["Condition"] = condition["Name"];
                product["ImageURL"] = device["ImageURLs"][0]["URL"];
                Json options = Json::array();
                // Options are taken carrier first, then storage, whatever their order in the
                // variant, as in the seeded device quote.
                for (const char* name : {"Carrier", "Storage"})
                    for (const auto& option : variant["ProductOptions"])
                        if (option["Name"] == name)
                            options.push_back(option);
                product["ProductOptions"] = options;
            }
    // The first save of a run gets "Q5000" from the starting counter, above the seeded ids Q4000
    // to Q4008.
    const std::string id = "Q" + std::to_string(state.nextQuoteNumber++);
    const std::string expiry = endOfToday();
    // The amounts are copied as sent in their headers, and are empty text when a header is
    // missing.
    Json quote = {{"TradeProduct", product},
                  {"TradeQuote",
                   {{"TradeQuoteId", id},
                    {"CreditAmount", headerOf(request, "X-Credit-Amount")},
                    {"CashAmount", headerOf(request, "X-Cash-Amount")},
                    {"LmrCreditAmount", headerOf(request, "X-Lmr-Credit-Amount")},
                    {"LmrCashAmount", headerOf(request, "X-Lmr-Cash-Amount")},
                    {"ExpirationDateUTC", expiry}}}};
    // Inserted at the front, so the newest saved quote is listed first.
    state.data["savedQuotes"].insert(state.data["savedQuotes"].begin(), quote);
    return SampleResponse::json(
        200, {{"TradeQuoteId", id},
              {"CreateTradeQuoteResponse", {{"TradeQuoteId", id}, {"ExpirationDateUTC", expiry}}}});
}

} // namespace

void addTradeData(SampleState& state) {
    state.data["tradeValues"] = makeTradeValues(state.origin);
    state.data["devices"] = makeDevices(state.origin);
    // Must follow makeDevices, because the device hits are read from the stored devices.
    state.data["deviceValues"] = makeDeviceValues(state.data["devices"]);
    state.data["tradePlatforms"] = Json::object();
    // All three types list the same full platform list.
    for (const char* type : {"games", "consoles", "accessories"}) {
        Json names = Json::array();
        for (const char* platform : kPlatforms)
            names.push_back(platform);
        state.data["tradePlatforms"][type] = names;
    }
    // Answer order, as the hub receives it; the families of a category are listed once each.
    state.data["deviceCategories"] = Json::array();
    state.data["deviceFamilies"] = Json::object();
    for (const auto& device : deviceSpecs()) {
        auto& categories = state.data["deviceCategories"];
        if (std::find(categories.begin(), categories.end(), device.category) == categories.end())
            categories.push_back(device.category);
        auto& families = state.data["deviceFamilies"][device.category];
        // Indexing a missing category leaves a null, so it is turned into an array before the
        // search.
        if (families.is_null())
            families = Json::array();
        if (std::find(families.begin(), families.end(), device.family) == families.end())
            families.push_back(device.family);
    }

    state.data["savedQuotes"] = Json::array();
    constexpr long long kLongAgo = 1748736000000LL; // 1 June 2025, before any clock a test may pin
    const auto quoteOf = [&](const Json& product, const std::string& id, const Json& credit, const Json& cash,
                             const Json& proCredit, const Json& proCash, long long expiry) {
        state.data["savedQuotes"].push_back({{"TradeProduct", product},
                                             {"TradeQuote",
                                              {{"TradeQuoteId", id},
                                               {"CreditAmount", credit},
                                               {"CashAmount", cash},
                                               {"LmrCreditAmount", proCredit},
                                               {"LmrCashAmount", proCash},
                                               {"ExpirationDateUTC", isoDate(expiry)}}}});
    };
    // Indices 0, 7, 14, 21, 28 and 35 stay clear of the worthless index 3 and the index 6 without
    // PRO values. Even i is good for 5 + i days from the start of the services, so i = 0 ends
    // after 5 days and i = 4 after 9.
    for (int i = 0; i < 6; ++i) {
        const auto& value = state.data["tradeValues"][static_cast<std::size_t>(i * 7)];
        // Odd ones expired long ago, even ones are still good.
        const long long expiry = i % 2 == 0 ? state.now + (5 + i) * kDay : kLongAgo - i * kDay;
        quoteOf({{"Title", value["ProductName"]},
                 {"SKU", value["SKU"]},
                 {"Condition", "Good"},
                 {"Platform", value["Platform"]},
                 // One quote was saved without a picture.
                 {"ImageURL", i == 4 ? Json("") : value["ImageURL"]},
                 {"ModelName", ""},
                 {"ProductOptions", Json::array()}},
                "Q" + std::to_string(4000 + i), value["CreditPrice"], value["CashPrice"],
                value["ProCreditPrice"], value["ProCashPrice"], expiry);
    }
    // A device quote with its model and options, and quotes whose PRO values equal the regular ones.
    const auto& phone = state.data["devices"][0];
    // Device 0 is "Lumen Phone"; variant 1 is its 128 GB variant, and condition 1 is its "Fair"
    // grade.
    const auto& variant = phone["DeviceVariants"][1];
    const auto& fair = variant["Conditions"][1];
    // Options are put carrier first, then storage, by swapping the variant's two options.
    quoteOf({{"Title", phone["ProductName"]},
             {"SKU", fair["SKU"]},
             {"Condition", fair["Name"]},
             {"Platform", ""},
             {"ImageURL", phone["ImageURLs"][0]["URL"]},
             {"ModelName", phone["ModelName"]},
             {"ProductOptions", Json::array({variant["ProductOptions"][1], variant["ProductOptions"][0]})}},
            "Q4006", fair["BaseCreditPrice"], fair["BaseCashPrice"], fair["BaseCreditPrice"],
            fair["BaseCashPrice"], state.now + 9 * kDay);
    for (int i = 0; i < 2; ++i) {
        // Values 44 and 47: Q4007 is good for 3 days, Q4008 expired long ago.
        const auto& value = state.data["tradeValues"][static_cast<std::size_t>(44 + i * 3)];
        quoteOf({{"Title", value["ProductName"]},
                 {"SKU", value["SKU"]},
                 {"Condition", "Good"},
                 {"Platform", value["Platform"]},
                 {"ImageURL", value["ImageURL"]},
                 {"ModelName", ""},
                 {"ProductOptions", Json::array()}},
                "Q" + std::to_string(4007 + i), value["CreditPrice"], value["CashPrice"],
                value["CreditPrice"], value["CashPrice"],
                i == 0 ? state.now + 3 * kDay : kLongAgo - 40 * kDay);
    }
}

std::optional<SampleResponse> answerTrade(const SampleRequest& request, SampleState& state) {
    const std::string& name = request.requestName;
    if (name == "GetTCPlatforms") {
        const std::string type = valueOf(request, "productType");
        // An unknown or empty productType gets the games list.
        const Json& list = state.data["tradePlatforms"].contains(type)
                               ? state.data["tradePlatforms"][type]
                               : state.data["tradePlatforms"]["games"];
        return SampleResponse::json(200, list);
    }
    if (name == "GetTCPlatformsRollups") {
        Json rollups = Json::array();
        for (const auto& entry : rollupPlatforms())
            rollups.push_back(entry.first);
        return SampleResponse::json(200, rollups);
    }
    if (name == "GetTCDeviceCategories")
        return SampleResponse::json(200, state.data["deviceCategories"]);
    if (name == "GetTCDeviceFamilies") {
        const std::string category = valueOf(request, "deviceCategory");
        Json families = Json::array();
        // An empty category gathers the families of every category; otherwise the category is
        // matched without regard to case.
        for (const auto& [key, list] : state.data["deviceFamilies"].items())
            if (category.empty() || sameText(key, category))
                for (const auto& family : list)
                    families.push_back(family);
        return SampleResponse::json(200, families);
    }
    if (name == "GetTCDeviceDetail")
        return deviceDetail(request, state);
    if (name == "GetTCSearch")
        return tradeSearch(request, state);
    // The saved quotes go out whole, expired ones included, inside the nesting the answer expects.
    if (name == "GetSavedOffers")
        return SampleResponse::json(
            200, {{"GetExtendedProfilesByOpenIDResponse",
                   {{"ExtendedProfiles",
                     {{"TradeQuotes", {{"ProductTradeQuote", state.data["savedQuotes"]}}}}}}}});
    if (name == "DeleteTradeOffer") {
        if (valueOf(request, "ids").empty())
            return SampleResponse::error(400, "Name at least one quote to delete.");
        // Commas on both ends let each id be matched whole. ",Q4001,Q4003," holds ",Q4001," but
        // not ",Q400,". Ids with spaces around the commas match nothing.
        const std::string ids = "," + valueOf(request, "ids") + ",";
        auto& quotes = state.data["savedQuotes"];
        const auto before = quotes.size();
        quotes.erase(
            std::remove_if(quotes.begin(), quotes.end(),
                           [&](const Json& quote) {
                               return ids.find("," + quote["TradeQuote"]["TradeQuoteId"].get<std::string>() +
                                               ",") != std::string::npos;
                           }),
            quotes.end());
        // Ids that name no quote are passed over; the answer is still 200, with the number
        // actually removed.
        return SampleResponse::json(200, {{"Deleted", before - quotes.size()}});
    }
    if (name == "RefreshTradeOffer") {
        const std::string id = valueOf(request, "TRADEQUOTEID");
        for (auto& quote : state.data["savedQuotes"]) {
            if (quote["TradeQuote"]["TradeQuoteId"] != id)
                continue;
            // Any quote found, even one that expired long ago, becomes good to the end of today.
            quote["TradeQuote"]["ExpirationDateUTC"] = endOfToday();
            return SampleResponse::json(200, quote);
        }
        return SampleResponse::error(404, "No saved quote has that id.");
    }
    if (name == "SaveTradeItem")
        return saveQuote(request, state);
    // Not a trade request; another area may answer it.
    return std::nullopt;
}

} // namespace samples
