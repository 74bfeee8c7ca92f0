/*
 * Holds the account-side sample data (preorders, a game library in three lists, and library
 * suggestions called alerts) in state.data, and answers the requests that read and change it.
 * addCollectionData builds these arrays from state.data["products"] and ["stores"], so it has to
 * run after those exist. answerCollection dispatches on the request name. Adds and deletes change
 * the library and alerts in place, so later reads in the same state see the change. Product keys
 * are brought to the catalogue's "COM-<id>" form before any comparison.
 */
#include "tools/sample-services/SampleCollection.h"

#include "tools/sample-services/SampleCatalogue.h"
#include "tools/sample-services/SampleRequestValues.h"
#include "tools/sample-services/SampleWords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

using platform::Json;

namespace samples {
namespace {

// Maps lower-cased list names to their stored spelling; callers look up lower(listName), so any
// letter case is accepted.
const std::map<std::string, std::string>& libraryLists() {
    static const std::map<std::string, std::string> lists = {
        {"currentlyown", "CurrentlyOwn"}, {"wishtoown", "WishToOwn"}, {"previouslyowned", "PreviouslyOwned"}};
    return lists;
}

// "MM/dd/yyyy" as "yyyyMMdd", so that days sort in order; a text that is not a day sorts last.
std::string daySortKey(const std::string& day) {
    // Reorders month, day and year into year, month, day. A text such as "TBA" becomes "~TBA"; '~'
    // sorts after every digit in ASCII, so it lands last.
    if (day.size() != 10 || day[2] != '/' || day[5] != '/')
        return "~" + day;
    return day.substr(6, 4) + day.substr(0, 2) + day.substr(3, 2);
}

// Keeps only entries whose stored List equals the given spelling, then pages them under
// "GameLibrary".
SampleResponse libraryList(const SampleRequest& request, const std::string& list, const SampleState& state) {
    Json entries = Json::array();
    for (const auto& entry : state.data["library"])
        if (entry["List"] == list)
            entries.push_back(entry);
    return pagedAnswer(entries, request, "GameLibrary");
}

SampleResponse changeLibrary(const SampleRequest& request, bool add, SampleState& state) {
    // Any letter case of the key's prefix names the same product.
    const std::string key = canonicalProductKey(valueOf(request, "PRODUCTKEY"));
    // An empty key means the value was not a "COM-<id>" key; both branches below reject it.
    const std::string listName = valueOf(request, "List");
    auto& alerts = state.data["alerts"];
    // Removes every alert for the key and reports whether at least one was removed.
    const auto removeAlert = [&alerts, &key] {
        const auto before = alerts.size();
        alerts.erase(std::remove_if(alerts.begin(), alerts.end(),
                                    [&key](const Json& alert) { return alert["ProductKey"] == key; }),
                     alerts.end());
        return alerts.size() != before;
    };
    // Deleting from the list "None" dismisses the game's suggestion.
    if (!add && lower(listName) == "none") {
        // 404 when the key is empty or no alert carried it.
        if (key.empty() || !removeAlert())
            return SampleResponse::error(404, "No library alert has the key " + key + ".");
        return SampleResponse::json(200, {{"ProductKey", key}, {"List", "None"}, {"Action", "delete"}});
    }
    const auto list = libraryLists().find(lower(listName));
    // An unknown list name gets 400, even on delete.
    if (key.empty() || list == libraryLists().end())
        return SampleResponse::error(400, "A game-library change needs a product key and a list.");
    auto& library = state.data["library"];
    // A game is on one list at a time: adding moves it.
    library.erase(std::remove_if(library.begin(), library.end(),
                                 [&](const Json& entry) {
                                     return entry["ProductKey"] == key &&
                                            (add || entry["List"] == list->second);
                                 }),
                  library.end());
    if (add) {
        // When no product has the key, nothing is inserted, but the removal above stands and the
        // answer is still 200. New entries go to the front.
        if (const Json* product = findProduct(state, key))
            library.insert(library.begin(), Json{{"ProductKey", key},
                                                 {"Title", (*product)["Title"]},
                                                 {"Platforms", (*product)["Platforms"]},
                                                 {"BoxArt", (*product)["BoxArt"]},
                                                 {"List", list->second},
                                                 {"Links", (*product)["Links"]}});
        // An accepted suggestion is done with.
        removeAlert();
    }
    return SampleResponse::json(
        200, {{"ProductKey", key}, {"List", list->second}, {"Action", add ? "add" : "delete"}});
}

} // namespace

void addCollectionData(SampleState& state) {
    // Cycled by i % 4: i = 0 Open, 1 ReadyForPickup, 2 Open, 3 Completed.
    const std::array<const char*, 4> statuses = {"Open", "ReadyForPickup", "Open", "Completed"};
    state.data["preorders"] = Json::array();
    state.data["library"] = Json::array();
    state.data["alerts"] = Json::array();
    for (int i = 0; i < 12; ++i) {
        // Every eighth product starting at index 2; i = 11 reads index 90.
        const auto& product = state.data["products"][static_cast<std::size_t>(i * 8 + 2)];
        // Deposits cycle 0, 5, 10; i = 2 gives a balance of 49.99.
        const double deposits = 5.0 * (i % 3);
        // The store is copied, so erasing GeoCode for i = 9 leaves the shared store record
        // untouched.
        Json store = state.data["stores"][static_cast<std::size_t>(i) % state.data["stores"].size()];
        std::string status = statuses[static_cast<std::size_t>(i) % 4];
        // Release falls (i + 1) * 6 days ahead, the same count as DaysLeft.
        std::string release = dayText(state.now + (i + 1) * 6 * kDay);
        // The odd ones the screens must bear: a status in another letter case, one the configuration
        // does not know, a release day that is not a date, a pick-up store without a position.
        if (i == 5)
            status = "readyforpickup";
        if (i == 6)
            status = "OnHold";
        if (i == 7)
            release = "TBA";
        if (i == 9 && store.contains("Location"))
            store["Location"].erase("GeoCode");
        state.data["preorders"].push_back({{"ProductId", product["ProductKey"]},
                                           {"Title", product["Title"]},
                                           {"Platforms", product["Platforms"]},
                                           {"Plaform", product["Platforms"][0]},
                                           {"BoxShotPath", product["BoxArt"]["LargeUrl"]},
                                           {"Status", status},
                                           {"ReleaseDate", release},
                                           {"PreOrderDate", dayText(state.now - (i + 2) * kDay)},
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
                                           {"Store", store},
                                           {"UserAddress", "12 Lantern Way, Brightwater, OR 97001"}});
    }
    // The library: 45 games owned (three pages), 12 wanted, 8 once owned.
    const auto addEntry = [&state](std::size_t productIndex, const char* list) {
        // The modulo wraps the index when there are fewer products than it asks for.
        const auto& product = state.data["products"][productIndex % state.data["products"].size()];
        state.data["library"].push_back({{"ProductKey", product["ProductKey"]},
                                         {"Title", product["Title"]},
                                         {"Platforms", product["Platforms"]},
                                         {"BoxArt", product["BoxArt"]},
                                         {"List", list},
                                         {"Links", product["Links"]}});
    };
    // Owned games use indices 1 to 89, wished ones 100 to 122, and once-owned ones 130 to 144, so
    // no game is on two lists.
    for (std::size_t i = 0; i < 45; ++i)
        addEntry(i * 2 + 1, "CurrentlyOwn");
    for (std::size_t i = 0; i < 12; ++i)
        addEntry(i * 2 + 100, "WishToOwn");
    for (std::size_t i = 0; i < 8; ++i)
        addEntry(i * 2 + 130, "PreviouslyOwned");
    // Suggestions after a trade, a purchase and a return; one for the wish list and one without a day.
    const std::array<const char*, 3> triggers = {"Trade", "Purchase", "Return"};
    const std::array<const char*, 3> suggested = {"CurrentlyOwn", "PreviouslyOwned", "WishToOwn"};
    // Uses products 40 to 65 in steps of 5. The list and trigger cycle together, so i and i + 3
    // share both; i = 4 has no TriggerDate.
    for (int i = 0; i < 6; ++i) {
        const auto& product = state.data["products"][static_cast<std::size_t>(i * 5 + 40)];
        Json suggestion = {{"SuggestedList", suggested[static_cast<std::size_t>(i) % 3]},
                           {"Trigger", triggers[static_cast<std::size_t>(i) % 3]}};
        if (i != 4)
            suggestion["TriggerDate"] = state.now - i * kDay;
        state.data["alerts"].push_back({{"ProductKey", product["ProductKey"]},
                                        {"Title", product["Title"]},
                                        {"Platforms", product["Platforms"]},
                                        {"BoxArt", product["BoxArt"]},
                                        {"Links", product["Links"]},
                                        {"Suggestion", suggestion}});
    }
}

// The first matching entry's list in lower case, or "" when the game is not in the library. The
// key is compared exactly, so it must already be in canonical form.
std::string libraryListOf(const std::string& productKey, const SampleState& state) {
    for (const auto& entry : state.data["library"])
        if (entry["ProductKey"] == productKey)
            return lower(entry["List"].get<std::string>());
    return "";
}

std::optional<SampleResponse> answerCollection(const SampleRequest& request, SampleState& state) {
    const std::string& name = request.requestName;
    if (name == "GetPreorders" || name == "GetNewPreorders") {
        // "filter" lists status keys joined by ","; a status matches in any letter case.
        std::vector<std::string> wanted;
        const std::string filter = valueOf(request, "filter");
        // Using <= handles the last piece, and empty pieces are skipped: "Open,,completed" gives
        // open and completed. An empty filter leaves wanted empty, which matches every preorder.
        for (std::size_t start = 0; start <= filter.size();) {
            const std::size_t comma = std::min(filter.find(',', start), filter.size());
            if (comma > start)
                wanted.push_back(lower(filter.substr(start, comma - start)));
            start = comma + 1;
        }
        Json list = Json::array();
        for (const auto& preorder : state.data["preorders"])
            if (wanted.empty() || std::find(wanted.begin(), wanted.end(),
                                            lower(preorder["Status"].get<std::string>())) != wanted.end())
                list.push_back(preorder);
        const std::string sortBy = valueOf(request, "sortBy");
        // Builds a comparator on one string field. Stable sorting keeps the stored order among
        // equal values, and an unknown sortBy keeps the stored order entirely.
        const auto byKey = [](const char* key, bool asDay) {
            return [key, asDay](const Json& a, const Json& b) {
                const std::string left = a[key].get<std::string>();
                const std::string right = b[key].get<std::string>();
                return asDay ? daySortKey(left) < daySortKey(right) : left < right;
            };
        };
        if (sortBy == "Title")
            std::stable_sort(list.begin(), list.end(), byKey("Title", false));
        else if (sortBy == "ReleaseDate")
            std::stable_sort(list.begin(), list.end(), byKey("ReleaseDate", true));
        else if (sortBy == "OrderDate")
            std::stable_sort(list.begin(), list.end(), byKey("PreOrderDate", true));
        // Both names share one path; the live screens read a plain list.
        return SampleResponse::json(200, list);
    }
    if (name == "GetGameLibraryHave")
        return libraryList(request, "CurrentlyOwn", state);
    if (name == "GetGameLibraryWant")
        return libraryList(request, "WishToOwn", state);
    if (name == "GetGameLibraryHad")
        return libraryList(request, "PreviouslyOwned", state);
    if (name == "GetGameLibraryAlerts")
        return SampleResponse::json(200, {{"GameLibrary", state.data["alerts"]}});
    if (name == "GameLibraryAdd")
        return changeLibrary(request, true, state);
    if (name == "GameLibraryDelete")
        return changeLibrary(request, false, state);
    return std::nullopt;
}

} // namespace samples
