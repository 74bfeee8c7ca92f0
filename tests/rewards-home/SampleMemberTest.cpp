// The sample services' side of the Rewards tab: fixture dates relative to the start, the demo
// member's variants, and the one points ledger that the member's answers and the orders share.
#include "tools/sample-services/AccessTokens.h"
#include "tools/sample-services/DemoAccount.h"
#include "tools/sample-services/FixtureStore.h"
#include "tools/sample-services/SampleHandlers.h"
#include "tools/sample-services/SampleWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace {

using platform::Json;
using samples::FixtureStore;

// A fixed start time in milliseconds, given to relativeDate, the fixture store and the sample
// world alike, so every expected date is an exact sum and nothing depends on the clock.
constexpr long long kNow = 1700000000000LL;
// One day in milliseconds, 86400 seconds times 1000: "${now+15d}" must become kNow + 15 * kDayMs,
// and "${now-20d}" kNow - 20 * kDayMs.
constexpr long long kDayMs = 86400000LL;

TEST(SampleMemberTest, RelativeDatesBecomeMillisecondsAndOtherTextsStay) {
    // Only "${now}" and "${now}" plus or minus a whole count of days resolve; a missing count,
    // another unit, another operator, a count with a letter in it, another placeholder or text
    // without the braces all give no value.
    const struct {
        const char* text;
        std::optional<long long> expected;
    } cases[] = {
        {"${now}", kNow},
        {"${now+15d}", kNow + 15 * kDayMs},
        {"${now-20d}", kNow - 20 * kDayMs},
        {"${now+d}", std::nullopt},
        {"${now+15h}", std::nullopt},
        {"${now*2d}", std::nullopt},
        {"${now+1x5d}", std::nullopt},
        {"${origin}/images", std::nullopt},
        {"now+15d", std::nullopt},
    };
    // The text goes into the failure message, so a failing case names itself without SCOPED_TRACE.
    for (const auto& c : cases)
        EXPECT_EQ(FixtureStore::relativeDate(c.text, kNow), c.expected) << c.text;
}

// gtest builds a new fixture for each test, so each test's world is a new object made from the
// same address and start time.
class SampleMemberRecordTest : public ::testing::Test {
protected:
    // The sign-in answer of the demo customer for `member`, with the world's points.
    Json signInAnswer(const std::string& member) {
        // Handlers are built for each call with the chosen variant, and the points come through a
        // callback into world, so the answer reports whatever the ledger holds when asked: the
        // same ledger the orders spend from.
        samples::SampleHandlers handlers(fixtures, account, tokens, member,
                                         [this] { return world.memberPoints(); });
        samples::SampleRequest request;
        request.requestName = "GetUserInformation";
        request.authorization =
            "Basic ZGVtb0B2YW50b3JyYS5leGFtcGxlOnNlY3JldC1wYXNz"; // demo@vantorra.example:secret-pass
        auto response = handlers.answer(request);
        // With no response the test fails, and an empty Json is returned rather than reading
        // through a null response.
        EXPECT_TRUE(response);
        return response ? Json::parse(response->body) : Json();
    }
    // An order as the summary sends it for a reward that is shipped.
    static Json order(const std::string& sku) {
        // The body as the shipping form sends it: names, e-mail, quantity one, the Physical
        // category, the SKU and an address with three blank extra lines; the third test changes
        // one field of it at a time.
        return {{"FirstName", "Robin"},
                {"LastName", "Okafor"},
                {"Email", "robin@example.com"},
                {"Quantity", 1},
                {"CATEGORY", "Physical"},
                {"SKU", sku},
                {"Address",
                 {{"Line1", "1200 Larkspur Lane"},
                  {"Line2", ""},
                  {"Line3", ""},
                  {"Line4", ""},
                  {"PostalCode", "97477"},
                  {"City", "Springfield"},
                  {"StateOrProvince", "OR"}}}};
    }
    // Orders go to world and not to a SampleHandlers, so they spend from the ledger that
    // signInAnswer reads; status 0 means no response at all.
    Json placeOrderBody(const Json& body, int& status) {
        samples::SampleRequest request;
        request.requestName = "PlaceOrderRewardsItem";
        request.body = body.dump();
        auto response = world.answer(request);
        status = response ? response->status : 0;
        return response ? Json::parse(response->body) : Json();
    }
    Json placeOrder(const std::string& sku, int& status) { return placeOrderBody(order(sku), status); }
    // Unlike placeOrderBody, any answer other than 200 here fails the test.
    Json answerOf(const std::string& name, const Json& body) {
        samples::SampleRequest request;
        request.requestName = name;
        request.body = body.dump();
        auto response = world.answer(request);
        EXPECT_TRUE(response && response->status == 200) << name;
        return response ? Json::parse(response->body) : Json();
    }

    FixtureStore fixtures{HV_SAMPLE_FIXTURES, "https://127.0.0.1:1", kNow};
    samples::DemoAccount account{"demo@vantorra.example", "secret-pass", false};
    samples::AccessTokens tokens;
    samples::SampleWorld world{"https://127.0.0.1:1", kNow};
};

TEST_F(SampleMemberRecordTest, EachMemberVariantHasItsTierDateAndPoints) {
    const struct {
        const char* member;
        const char* tier; // null: no membership
        // Days from kNow; unused when tier is null.
        long long expiresInDays;
    } cases[] = {
        {"pro", "Pro", 200},     {"basic", "Basic", 120},    {"pro-lapsed", "Pro", -20},
        {"pro-soon", "Pro", 15}, {"non-member", nullptr, 0}, {"pro-no-state", "Pro", 200},
    };
    // Read once before the loop, because each variant must report these same points and signing in
    // must not change them.
    const Json points = world.memberPoints();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const Json answer = signInAnswer(c.member);
        const Json& customer = answer["Customer"];
        EXPECT_EQ(customer["EmailAddress"], "demo@vantorra.example");
        if (!c.tier) {
            EXPECT_FALSE(customer.contains("LoyaltyMembership"));
            EXPECT_FALSE(answer.contains("Points"));
            continue;
        }
        EXPECT_EQ(customer["LoyaltyMembership"]["Tier"], c.tier);
        // For "pro", 200 days ahead: 1700000000000 + 200 * 86400000 = 1717280000000.
        EXPECT_EQ(customer["LoyaltyMembership"]["TierExpirationDate"], kNow + c.expiresInDays * kDayMs);
        EXPECT_EQ(customer["LoyaltyMembership"]["CardNumber"], "LR0012345678");
        EXPECT_EQ(answer["Points"], points);
        EXPECT_FALSE(customer["LoyaltyMembership"].contains("Address"));
        // Only the member without a state lacks one; the rest of the address stays.
        EXPECT_EQ(customer["Address"]["StateOrProvince"],
                  std::string(c.member) == "pro-no-state" ? "" : "OR");
        EXPECT_EQ(customer["Address"]["City"], "Springfield");
    }
    // The test expects memberProblem to be false for a variant the fixtures have and true for
    // "gold", which none of the cases above uses.
    EXPECT_FALSE(samples::SampleHandlers::memberProblem(fixtures, "pro"));
    EXPECT_TRUE(samples::SampleHandlers::memberProblem(fixtures, "gold"));
}

TEST_F(SampleMemberRecordTest, OrdersSpendFromTheLedgerAndAreRefusedWithoutEnoughPoints) {
    const Json before = world.memberPoints();
    // Lifetime above Available lets the check below tell the two totals apart after a spend.
    EXPECT_GT(before["Lifetime"].get<long long>(), before["Available"].get<long long>());
    int status = 0;
    // R5001 costs 750 points.
    Json answer = placeOrder("R5001-M", status);
    ASSERT_EQ(status, 200);
    // With 5000 available, for instance, 4250 would remain.
    EXPECT_EQ(answer["Points"]["Available"], before["Available"].get<long long>() - 750);
    EXPECT_EQ(answer["Points"]["Lifetime"], before["Lifetime"]) << "spending leaves the lifetime points";
    EXPECT_EQ(world.memberPoints(), answer["Points"]);

    placeOrder("R9999-M", status);
    EXPECT_EQ(status, 400) << "an unknown reward";
    // Spend until the points run short: the order that would overdraw is refused and costs nothing.
    long long available = answer["Points"]["Available"].get<long long>();
    // Set to 200 so the loop runs at least once; the cap of 100 orders ends the loop even if no
    // order is ever refused.
    status = 200;
    for (int i = 0; i < 100 && status != 400; ++i)
        available =
            placeOrder("R5001-M", status).value("Points", Json::object()).value("Available", available);
    // One more order after the first refusal must be refused too.
    placeOrder("R5001-M", status);
    EXPECT_EQ(status, 400);
    // The refusal comes only once fewer than 750 points remain, and the balance never goes below
    // zero.
    EXPECT_LT(world.memberPoints()["Available"].get<long long>(), 750);
    EXPECT_GE(world.memberPoints()["Available"].get<long long>(), 0);
}

// An order for a reward that is shipped is taken only with the names, an e-mail address and a full
// address that the shipping form asks for; a refused one costs nothing. A new order lists with the
// reward's key and picture, as the earlier orders do.
TEST_F(SampleMemberRecordTest, AShippedRewardNeedsContactAndAddressAndListsLikeTheEarlierOrders) {
    struct Case {
        const char* name;
        // An empty field leaves the body as built, "Address" removes the whole address,
        // "Address/X" sets X inside it, and any other name sets that top-level field.
        const char* field; // in the address when it starts with "Address/"
        Json value;
        int status;
    };
    // Accepted ZIP codes are five digits, or nine with or without a dash after the fifth; accepted
    // states are two letters in any case.
    const Case cases[] = {
        {"complete", "", nullptr, 200},
        {"ZIP+4", "Address/PostalCode", "97477-1234", 200},
        {"ZIP+4 without the dash", "Address/PostalCode", "974771234", 200},
        {"state in lower case", "Address/StateOrProvince", "or", 200},
        {"state in mixed case", "Address/StateOrProvince", "oR", 200},
        {"no address", "Address", nullptr, 400},
        {"state spelled out", "Address/StateOrProvince", "Oregon", 400},
        {"state of one letter", "Address/StateOrProvince", "O", 400},
        {"state with a digit", "Address/StateOrProvince", "O1", 400},
        {"short ZIP code", "Address/PostalCode", "9747", 400},
        {"ZIP code of 8 digits", "Address/PostalCode", "97477123", 400},
        {"dash out of place", "Address/PostalCode", "9747-71234", 400},
        {"ZIP code with a blank", "Address/PostalCode", "97477 1234", 400},
        {"no city", "Address/City", "", 400},
        {"no first line", "Address/Line1", "", 400},
        {"no last name", "LastName", "", 400},
        {"no e-mail", "Email", "", 400},
    };
    const long long before = world.memberPoints()["Available"].get<long long>();
    int accepted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json body = order("R5001-M");
        const std::string field = c.field;
        if (field == "Address")
            body.erase("Address");
        else if (field.starts_with("Address/"))
            body["Address"][field.substr(8)] = c.value;
        else if (!field.empty())
            body[field] = c.value;
        int status = 0;
        placeOrderBody(body, status);
        EXPECT_EQ(status, c.status);
        // Five cases are accepted (complete, both ZIP+4 forms, both state cases), so the balance
        // must fall by 5 * 750 = 3750.
        accepted += status == 200 ? 1 : 0;
    }
    EXPECT_EQ(world.memberPoints()["Available"].get<long long>(), before - accepted * 750)
        << "R5001 costs 750 points; a refused order costs nothing";

    // The reward's own record, fetched by key, supplies the picture address the history line must
    // repeat.
    const Json reward = answerOf("GetRewardProduct", {{"REWARDKEY", "R5001"}})["Reward"];
    const Json history = answerOf("GetRewardsHistory", Json::object());
    ASSERT_FALSE(history["Orders"].empty());
    // The first order in the history is expected to be one of those just placed, carrying the
    // reward key R5001 and the full SKU R5001-M.
    const Json line = history["Orders"][0]["OrderItems"][0];
    EXPECT_EQ(line["RewardID"], "R5001");
    EXPECT_EQ(line["SKU"], "R5001-M");
    EXPECT_EQ(line["SmallImageUrl"], reward["Image"]["SmallUrl"]);
}

} // namespace
