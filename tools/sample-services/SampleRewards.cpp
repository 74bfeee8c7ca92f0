/*
 * Builds and serves the sample rewards programme from the shared SampleState. addRewardsData fills
 * state.data with a generated catalogue, card activity, order history, a points ledger, coupons
 * and locker codes. answerRewards maps request names onto paged lists, segment searches, product
 * detail and order placement. No balance is stored: memberPoints sums "pointsLedger" on each call,
 * so seeding, addPoints and placed orders only append entries. An order checks the SKU, stock,
 * shipping details and available points in that order before it debits the ledger and puts the new
 * order first in "rewardOrders".
 */
#include "tools/sample-services/SampleRewards.h"

#include "tools/sample-services/SampleRequestValues.h"
#include "tools/sample-services/SampleWords.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <utility>

using platform::Json;

namespace samples {
namespace {

// What the demo member earned before the card activity the services list.
constexpr long long kCarriedOverPoints = 40500;

// Each entry records one change to the points. A positive Points value earns and a negative one
// spends.
void addLedgerEntry(SampleState& state, long long date, long long points, const std::string& reason) {
    state.data["pointsLedger"].push_back({{"Date", date}, {"Points", points}, {"Reason", reason}});
}

// The reward an order's SKU ("R5001-M") belongs to; null when none.
const Json* rewardForSku(const SampleState& state, const std::string& sku) {
    // The key is the SKU up to its first dash, so "R5001-M" gives "R5001". A SKU with no dash is
    // taken whole.
    const std::string key = sku.substr(0, sku.find('-'));
    for (const auto& reward : state.data["rewards"])
        if (reward["RewardKey"] == key)
            return &reward;
    return nullptr;
}

// Entries per segment: more than one page of 20 in every segment, and more than two pages of
// coupons, whose titles all hold "Coupon".
int segmentSize(const std::string& category) {
    // The four segments hold 28, 45, 28 and 28 entries, 129 rewards in all with keys R5000 to
    // R5128. Physical takes indices 0-27, Coupon 28-72, Digital Content 73-100 and Sweepstakes
    // 101-128.
    return category == "Coupon" ? 45 : 28;
}

// index counts across all segments and i counts within one. Coupons at i 4, 19 and 34 and the
// digital reward at i 6 get "Renew Pro" titles, for example "Renew Pro Coupon 5".
std::string rewardTitle(const std::string& category, int index, int i) {
    // A few rewards renew a Pro membership: the rewards home's "Renew" promotion finds them.
    if ((category == "Coupon" && i % 15 == 4) || (category == "Digital Content" && i == 6))
        return std::string("Renew Pro ") + (category == "Coupon" ? "Coupon " : "Month ") +
               std::to_string(i + 1);
    // Other titles cycle through 12 first words by overall index and 8 second words by position in
    // the segment. They end with i + 1, so no two titles in a segment are the same.
    return std::string(kFirstWords[static_cast<std::size_t>(index) % 12]) + " " +
           (category == "Coupon" ? "Coupon " : "") + kSecondWords[static_cast<std::size_t>(i) % 8] + " " +
           std::to_string(i + 1);
}

// Most rewards are within the demo member's reach; a few cost more than they have.
long long rewardCost(const std::string& category, int index, int i) {
    // Physical rewards at i 20 and 24 cost 110000 and 114000 points, and the sweepstake at i 3
    // costs 93000.
    if ((category == "Physical" && (i == 20 || i == 24)) || (category == "Sweepstakes" && i == 3))
        return 90000 + i * 1000;
    // Every other reward costs 500 plus a multiple of 250 below 12000. Index 39 gives 500 + 9750 =
    // 10250, index 52 gives 500 + 13000 % 12000 = 1500, and the most any of them can cost is
    // 12250.
    return 500 + (index * 250) % 12000;
}

Json makeRewards(const std::string& origin, long long now) {
    Json rewards = Json::array();
    const std::array<std::pair<const char*, const char*>, 4> segments = {{{"Physical", "Merch"},
                                                                          {"Coupon", "Coupons"},
                                                                          {"Digital Content", "Digital"},
                                                                          {"Sweepstakes", "Sweeps"}}};
    int index = 0;
    for (const auto& [category, sub] : segments) {
        for (int i = 0; i < segmentSize(category); ++i, ++index) {
            const std::string key = "R" + std::to_string(5000 + index);
            // Each reward expires 30 days plus its position in the segment after now. Every
            // seventh reward in a segment is on clearance and every fifth is a limited edition,
            // both counting from the first.
            rewards.push_back({{"RewardKey", key},
                               {"Title", rewardTitle(category, index, i)},
                               {"ShortDescription", std::string("A made-up ") + sub + " reward."},
                               {"PointCost", rewardCost(category, index, i)},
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

SampleResponse rewardsSegment(const SampleRequest& request, const std::string& category,
                              const SampleState& state) {
    // The term "q" may come from the query, the body or the path. It matches any case-insensitive
    // substring of the title, and an empty category lets every segment through.
    const std::string term = valueOf(request, "q");
    Json list = Json::array();
    for (const auto& reward : state.data["rewards"])
        if ((category.empty() || reward["Category"] == category) &&
            (term.empty() || containsText(reward["Title"].get<std::string>(), term)))
            list.push_back(reward);
    return pagedAnswer(list, request, "Rewards");
}

// The reward's variants: merchandise comes in four sizes, XL sold out (the last T-shirt sold out in
// every size); any other reward has one variant named after itself.
Json rewardVariants(const Json& reward) {
    const std::string key = reward["RewardKey"].get<std::string>();
    Json variants = Json::array();
    if (reward["Category"] != "Physical") {
        variants.push_back({{"Sku", key + "-1"}, {"Description", reward["Title"]}, {"IsInStock", true}});
        return variants;
    }
    // R5027 is the last Physical reward (index 27), so all four of its sizes are out of stock;
    // every other Physical reward is out of stock in XL only.
    const bool soldOut = key == kSoldOutRewardKey;
    for (const char* size : {"S", "M", "L", "XL"})
        variants.push_back({{"Sku", key + "-" + size},
                            {"Description", size},
                            {"IsInStock", !soldOut && std::string(size) != "XL"}});
    return variants;
}

SampleResponse rewardProduct(const SampleRequest& request, const SampleState& state) {
    const std::string key = valueOf(request, "REWARDKEY");
    for (const auto& reward : state.data["rewards"]) {
        if (reward["RewardKey"] != key)
            continue;
        // A copy of the catalogue entry, so the detail fields added below never reach the stored
        // catalogue or the segment lists.
        Json record = reward;
        // One reward says nothing about itself, another has no legal text.
        record["FullDescription"] =
            key == kNoDescriptionRewardKey
                ? ""
                : "<p>" + reward["Title"].get<std::string>() +
                      ": a Lumora Rewards exclusive, made for the members of the Vantorra sample world.</p>";
        record["LegalText"] =
            key == kNoLegalTextRewardKey
                ? ""
                : "One per member. No cash value. Points are deducted when the order is placed.";
        record["MarketingText"] = "Members only.";
        record["RequiresAddress"] = reward["Category"] == "Physical";
        record["Variants"] = rewardVariants(reward);
        return SampleResponse::json(200, {{"Reward", record}});
    }
    return SampleResponse::error(404, "No reward has the key " + key + ".");
}

// The contact and shipping fields of an order for a reward that is shipped: names and an e-mail
// address, and an address with its first line, city, a two-letter state in either case (the form keeps
// the letters as typed) and a ZIP code of 5 or 9 digits, the 9 with or without the dash after the fifth.
bool shippingComplete(const SampleRequest& request) {
    const Json body = Json::parse(request.body, nullptr, false);
    // Gives the string value, or "" when the object, the key or a string value is missing. A body
    // that is not JSON therefore fails the first check.
    const auto text = [](const Json& object, const char* key) {
        return object.is_object() && object.contains(key) && object[key].is_string()
                   ? object[key].get<std::string>()
                   : std::string();
    };
    const std::string email = text(body, "Email");
    if (text(body, "FirstName").empty() || text(body, "LastName").empty() ||
        email.find('@') == std::string::npos)
        return false;
    const Json address = body.is_object() && body.contains("Address") ? body["Address"] : Json();
    const std::string state = text(address, "StateOrProvince");
    std::string zip = text(address, "PostalCode");
    // A 10-character ZIP with a dash at position 5, such as "12345-6789", becomes "123456789". A
    // dash anywhere else leaves 10 characters, and the ZIP fails.
    if (zip.size() == 10 && zip[5] == '-')
        zip.erase(5, 1);
    const bool zipOk = (zip.size() == 5 || zip.size() == 9) &&
                       std::all_of(zip.begin(), zip.end(), [](char c) { return c >= '0' && c <= '9'; });
    const bool stateOk = state.size() == 2 && std::all_of(state.begin(), state.end(), [](char c) {
                             return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                         });
    return !text(address, "Line1").empty() && !text(address, "City").empty() && stateOk && zipOk;
}

} // namespace

void addPoints(SampleState& state, long long points, const std::string& reason) {
    addLedgerEntry(state, state.now, points, reason);
}

Json memberPoints(const SampleState& state) {
    // Available sums every entry, while Lifetime sums only the positive ones. Spending lowers
    // Available and never Lifetime.
    long long available = 0;
    long long lifetime = 0;
    if (auto ledger = state.data.find("pointsLedger"); ledger != state.data.end())
        for (const auto& entry : *ledger) {
            const long long points = entry["Points"].get<long long>();
            available += points;
            lifetime += points > 0 ? points : 0;
        }
    return {{"Available", available}, {"Lifetime", lifetime}};
}

void addRewardsData(SampleState& state) {
    state.data["rewards"] = makeRewards(state.origin, state.now);
    state.data["cardActivity"] = Json::array();
    // Thirty entries three days apart. Each earns 100 + 10·i base points, plus 50 bonus points
    // when i is a multiple of 4, for 7750 points in all.
    for (int i = 0; i < 30; ++i)
        state.data["cardActivity"].push_back(
            {{"Title", i % 3 == 0   ? "In-store purchase"
                       : i % 3 == 1 ? "Online purchase"
                                    : "Trade-in"},
             {"Description", "Store " + std::to_string(1001 + i % 36)},
             {"BasePoints", 100 + i * 10},
             {"BonusPoints", i % 4 == 0 ? 50 : 0},
             {"EventDate", state.now - i * 3 * kDay},
             {"IconImageUrl", state.origin + "/images/activity/" + std::to_string(i % 3) + ".png"}});
    state.data["rewardOrders"] = Json::array();
    for (int i = 0; i < 8; ++i) {
        // The seeded orders take the rewards at indices 0, 13, 26, 39, 52, 65, 78 and 91. Orders 2
        // and 5 are cancelled and the rest are shipped; order 0 is the most recent.
        const auto& reward = state.data["rewards"][static_cast<std::size_t>(i * 13 % 112)];
        state.data["rewardOrders"].push_back(
            {{"OrderNumber", 880000 + i},
             {"OrderDate", state.now - (i + 1) * 11 * kDay},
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
    // The points ledger: what was carried over, what the card activity earned, what the orders spent
    // (a cancelled order gave its points back).
    state.data["pointsLedger"] = Json::array();
    // Seeded this way, the ledger holds 40500 carried over plus 7750 earned, less 35250 for the
    // six orders not cancelled. That leaves 13000 available and 48250 lifetime, enough for any
    // reward but the three priced above 90000.
    addLedgerEntry(state, state.now - 400 * kDay, kCarriedOverPoints, "Points carried over");
    for (const auto& entry : state.data["cardActivity"])
        addLedgerEntry(state, entry["EventDate"].get<long long>(),
                       entry["BasePoints"].get<long long>() + entry["BonusPoints"].get<long long>(),
                       entry["Title"].get<std::string>());
    for (const auto& order : state.data["rewardOrders"])
        if (order["OrderStatus"] != "Cancelled")
            addLedgerEntry(state, order["OrderDate"].get<long long>(),
                           -order["OrderItems"][0]["ItemPoints"].get<long long>(),
                           "Order " + std::to_string(order["OrderNumber"].get<long long>()));
    // Coupons: more than a page, and one the services give no code (it shows without a barcode).
    state.data["offers"] = Json::array();
    // Offer IDs step by 13 from LRC40700, and offer 5 gets an empty ID. Discounts cycle through
    // $5, $10, $15 and $20, and every fifth offer carries the long restrictions text.
    for (int i = 0; i < kOfferCount; ++i)
        state.data["offers"].push_back(
            {{"OfferID", i == kOfferWithoutCode ? "" : "LRC" + std::to_string(40700 + i * 13)},
             {"Title", "$" + std::to_string(5 + i % 4 * 5) + " off " +
                           kGenres[static_cast<std::size_t>(i) % 6] + " games"},
             {"Description", i % 5 == 0
                                 ? "Limit one per member. Not valid with other coupons, on gift cards or "
                                   "on pre-order deposits."
                                 : "A made-up in-store coupon."},
             {"EndDate", state.now + (7 + i) * kDay},
             {"RedemptionInstructions", "Show this coupon at the register."}});
    // The locker: more than a page, one item whose code is still to come and one with a long title.
    state.data["lockerCodes"] = Json::array();
    for (int i = 0; i < kLockerCount; ++i) {
        std::string title = std::string(kFirstWords[static_cast<std::size_t>(i) % 12]) + " Bonus Pack";
        if (i == kLockerLongTitle)
            title = "Starfall Frontier: Complete Season Pass with the Lunar Garden Expansion and Three "
                    "Bonus Racing Circuits";
        // Locker item 7 gets an empty ContentCode and item 12 the long title. Acquisition dates go
        // back five days per item.
        state.data["lockerCodes"].push_back(
            {{"ProductKey", "L" + std::to_string(300 + i)},
             {"Title", title},
             {"ContentCode", i == kLockerWithoutCode
                                 ? ""
                                 : "LMRA-" + std::to_string(1000 + i * 37) + "-QX" + std::to_string(i)},
             {"ContentUID", "U" + std::to_string(9000 + i)},
             {"AcquisitionDate", state.now - i * 5 * kDay},
             {"RedemptionInstructions", "Enter the code in your console's store."}});
    }
}

std::optional<SampleResponse> answerRewards(const SampleRequest& request, SampleState& state) {
    const std::string& name = request.requestName;
    // Both balance names answer with the same fixed trade-credit balance.
    if (name == "GetStoreCredit" || name == "GetLoyaltyCardBalance")
        return SampleResponse::json(200, {{"Balance", kTradeCreditBalance}, {"CurrencyCode", "USD"}});
    if (name == "GetDigitalLocker")
        return pagedAnswer(state.data["lockerCodes"], request, "DigitalProducts");
    if (name == "GetCardActivity")
        return pagedAnswer(state.data["cardActivity"], request, "Entries");
    if (name == "GetRewardsHistory")
        return pagedAnswer(state.data["rewardOrders"], request, "Orders");
    if (name == "GetInStoreOffers")
        return pagedAnswer(state.data["offers"], request, "Offers");
    if (name == "GetPhysicalRewards")
        return rewardsSegment(request, "Physical", state);
    if (name == "GetCouponRewards")
        return rewardsSegment(request, "Coupon", state);
    if (name == "GetDigitalRewards")
        return rewardsSegment(request, "Digital Content", state);
    if (name == "GetSweepsRewards")
        return rewardsSegment(request, "Sweepstakes", state);
    // An empty category makes the search span all four segments.
    if (name == "GetSearchRewards")
        return rewardsSegment(request, "", state);
    if (name == "GetRewardProduct")
        return rewardProduct(request, state);
    if (name == "PlaceOrderRewardsItem") {
        const std::string sku = valueOf(request, "SKU");
        if (sku.empty())
            return SampleResponse::error(400, "An order needs a SKU.");
        // reward and variant stay null when the key prefix or the full SKU is unknown. variant
        // points into the local variants array, which lives until the function returns.
        const Json* reward = rewardForSku(state, sku);
        const Json* variant = nullptr;
        const Json variants = reward ? rewardVariants(*reward) : Json::array();
        for (const auto& each : variants)
            if (each["Sku"] == sku)
                variant = &each;
        // Both kinds of miss give the same 400: "R5001-Q" names a reward but no variant of it.
        if (!reward || !variant)
            return SampleResponse::error(400, "No reward has the SKU " + sku + ".");
        // A known variant that is out of stock gives 409, before the shipping and points checks
        // run.
        if (!(*variant)["IsInStock"].get<bool>())
            return SampleResponse::error(409, "This reward is out of stock.");
        if ((*reward)["Category"] == "Physical" && !shippingComplete(request))
            return SampleResponse::error(
                400, "A reward that is shipped needs a name, an e-mail address and a full US address.");
        const long long cost = (*reward)["PointCost"].get<long long>();
        // Checked against the ledger's current sum: with the seeded 13000 points, a 110000-point
        // reward is refused here.
        if (memberPoints(state)["Available"].get<long long>() < cost)
            return SampleResponse::error(400, "You do not have enough points for this reward.");
        // The number is drawn only after every check has passed, so a rejected order uses none.
        const long long number = state.nextOrderNumber++;
        addLedgerEntry(state, state.now, -cost, "Order " + std::to_string(number));
        // Inserted at the front so that GetRewardsHistory pages, like the seeded orders, run
        // newest first.
        state.data["rewardOrders"].insert(
            state.data["rewardOrders"].begin(),
            Json{{"OrderNumber", number},
                 {"OrderDate", state.now},
                 {"OrderStatus", "Placed"},
                 {"StoreNumber", 0},
                 {"CancelReason", ""},
                 {"OrderItems", Json::array({{{"Title", (*reward)["Title"]},
                                              {"SKU", sku},
                                              {"Quantity", 1},
                                              {"ItemPoints", cost},
                                              {"RewardID", (*reward)["RewardKey"]},
                                              {"ReferenceID", "REF" + std::to_string(number)},
                                              {"ProductCategoryType", (*reward)["Category"]},
                                              {"SmallImageUrl", (*reward)["Image"]["SmallUrl"]}}})}});
        // The answer carries the points recomputed from the ledger, which are now less by the
        // cost.
        return SampleResponse::json(
            200, {{"OrderNumber", number}, {"Status", "Placed"}, {"Points", memberPoints(state)}});
    }
    // Any other request name is left for the other areas to answer.
    return std::nullopt;
}

} // namespace samples
