/*
 * Tests the analytics event factory by calling its methods and hooks, then reading the JSON events
 * they leave in the fixture's queue. The tests cover the envelope (id, session, timestamp,
 * sequence, deploy type) and the user block for guests and signed-in customers. They also cover
 * each event's own data, including the calls that queue nothing, and the background event's
 * profile block. The remaining tests cover the start event's device data and the hooks and failure
 * reporter installed into REST services.
 */
#include "analytics/AnalyticsTestSupport.h"

#include "core/model/Store.h"
#include "core/service/AnalyticsFailureReporter.h"
#include "core/service/Profile.h"
#include "core/service/User.h"
#include "platform/foundation/TimeZone.h"

#include <regex>

namespace analyticstest {
namespace {

using platform::Json;

// Events are read from the queue; nothing is sent.
class AnalyticsEventFactoryTest : public AnalyticsFixture {
protected:
    // connected is set to false after the base SetUp, so it overrides whatever the fixture set.
    void SetUp() override {
        AnalyticsFixture::SetUp();
        source->connected = false;
    }
};

// Two calls must produce distinct uppercase hex UUID ids and sequence numbers 0 then 1. The
// timestamp must carry milliseconds and a numeric offset such as +0530.
TEST_F(AnalyticsEventFactoryTest, EnvelopeCarriesSessionValuesAndCountsSequence) {
    AnalyticsEventFactory::homeScreenLoaded();
    AnalyticsEventFactory::homeScreenLoaded();
    auto events = queued();
    ASSERT_EQ(events.size(), 2u);
    const auto& event = events[0];
    EXPECT_EQ(event["event"], "HomeScreenLoaded");
    EXPECT_TRUE(std::regex_match(event["id"].get<std::string>(),
                                 std::regex("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}")));
    EXPECT_NE(events[0]["id"], events[1]["id"]);
    EXPECT_EQ(event["sid"], "SESSION-1");
    EXPECT_TRUE(std::regex_match(event["ts"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}[+-]\d{4})")))
        << event["ts"];
    EXPECT_EQ(event["seq"], 0);
    EXPECT_EQ(events[1]["seq"], 1);
    EXPECT_EQ(event["mid"], "MID-1");
    EXPECT_EQ(event["deploytype"], "production");
    EXPECT_EQ(event["data"], (Json{{"user", {{"email", ""}, {"loyaltyCardNumber", ""}}}}));

    // With an empty session id, the envelope drops the sid key rather than sending it empty.
    source->sid.clear();
    AnalyticsEventFactory::homeScreenLoaded();
    EXPECT_FALSE(lastQueued().contains("sid"));
}

// A guest sends both user keys as empty strings. An email set on the user is sent even before
// sign-in. After signIn, both values come from the signed-in account.
TEST_F(AnalyticsEventFactoryTest, UserBlockHoldsOnlyWhatTheCustomerHas) {
    AnalyticsEventFactory::libraryTap();
    EXPECT_EQ(lastQueued()["data"], (Json{{"user", {{"email", ""}, {"loyaltyCardNumber", ""}}}}))
        << "a guest's values are sent empty";
    facade->user()->setEmail("guest@example.com");
    AnalyticsEventFactory::libraryTap();
    EXPECT_EQ(lastQueued()["data"],
              (Json{{"user", {{"email", "guest@example.com"}, {"loyaltyCardNumber", ""}}}}));

    ASSERT_TRUE(signIn(*facade));
    AnalyticsEventFactory::productDetails(std::string("P-1"));
    const Json expectedUser = {{"email", "robin@example.com"}, {"loyaltyCardNumber", "LR0012345678"}};
    EXPECT_EQ(lastQueued()["data"]["product_id"], "P-1");
    EXPECT_EQ(lastQueued()["data"]["user"], expectedUser);

    // appStart carries no user block, while tiEnroll does.
    AnalyticsEventFactory::appStart();
    EXPECT_FALSE(lastQueued()["data"].contains("user"));
    AnalyticsEventFactory::tiEnroll();
    EXPECT_EQ(lastQueued()["data"]["user"], expectedUser);
}

TEST_F(AnalyticsEventFactoryTest, EventsBuildTheirData) {
    using F = AnalyticsEventFactory;
    // none passes an empty optional for an argument the call lacks.
    const std::nullopt_t none = std::nullopt;
    struct Case {
        const char* label;
        std::function<void()> call;
        const char* event; // nullptr: nothing is queued
        Json data;         // the event's own members; the guest's "user" is added to every one
    };
    // The table pins down these rules: a required argument given as none queues nothing, and the
    // Banner button joins its call to action after ": " (left empty when absent). Other buttons
    // drop the call to action, section names are lower-cased, and failing URLs lose their query
    // and fragment.
    const std::vector<Case> cases = {
        {"banner with call to action",
         [] { F::rewardsButtonTap("Banner", "FIND COUPON"); },
         "Reward_RewardsButtonTap",
         {{"button", "Banner: FIND COUPON"}}},
        {"banner without call to action",
         [&] { F::rewardsButtonTap("Banner", none); },
         "Reward_RewardsButtonTap",
         {{"button", "Banner: "}}},
        {"other button",
         [] { F::rewardsButtonTap("View Account", "LEARN MORE"); },
         "Reward_RewardsButtonTap",
         {{"button", "View Account"}}},
        {"button missing", [&] { F::rewardsButtonTap(none, "x"); }, nullptr, nullptr},
        {"activate default",
         [&] { F::activateAccountBtn(none); },
         "Activate_Tap",
         {{"activateStartLocation", "rewards"}}},
        {"hops missing sku", [&] { F::hopsBeginWithStore("101", "P-1", none); }, nullptr, nullptr},
        {"hops complete",
         [] { F::hopsCompleteWithStore("101", "P-1", "S-1"); },
         "HOPS_Complete",
         {{"storeNumber", "101"}, {"product_id", "P-1"}, {"sku", "S-1"}}},
        {"hops personal without phone",
         [&] {
             F::hopsPersonalWithUserFirstName("Robin", "Okafor", none, "robin@vantorra.example", "P", "S");
         },
         "HOPS_PersonalInfo",
         {{"firstName", "Robin"},
          {"lastName", "Okafor"},
          {"email", "robin@vantorra.example"},
          {"product_id", "P"},
          {"sku", "S"}}},
        {"search missing term", [&] { F::productSearch(none); }, nullptr, nullptr},
        {"search", [] { F::productSearch("starfall"); }, "Product_SearchCatalog", {{"term", "starfall"}}},
        {"section lower case",
         [] { F::shopSection("Pre-Owned"); },
         "Shop_Section",
         {{"section_name", "pre-owned"}}},
        {"checkout",
         [] { F::checkoutTap(3, true); },
         "Checkout_Tap",
         {{"numItems", 3}, {"fromProductPage", true}}},
        {"remove from cart", [] { F::removeProductFromCart("P-1"); }, nullptr, nullptr},
        {"banner click missing uri", [&] { F::bannerClicked("img", none, "web", "GO", 2); }, nullptr,
         nullptr},
        {"banner click",
         [] { F::bannerClicked("img", "u", "web", "GO", 2); },
         "BannerClicked",
         {{"imageUri", "img"},
          {"uri", "u"},
          {"uriType", "web"},
          {"callToActionText", "GO"},
          {"displayOrder", 2}}},
        {"video needs both", [&] { F::productViewVideoForProductId("P", none); }, nullptr, nullptr},
        {"network error without query",
         [] {
             F::httpNetworkErrorWithCode("500 internal server error", "https://h/v1/user?pin=1234&token=t#x");
         },
         "httpNetworkError",
         {{"value", "500 internal server error"}, {"failingUrl", "https://h/v1/user"}}},
        {"offline", [] { F::isOfflineErrorWithURL(""); }, "httpNetworkError", {{"failingUrl", ""}}},
        {"push registered",
         [] { F::pushNotificationsRegisteredWithToken("a1b2c3d4"); },
         "PushNotification_Registered",
         {{"deviceToken", "a1b2c3d4"}}},
        {"push acted on",
         [] { F::pushNotificationsActedOnWithToken("a1b2c3d4"); },
         "PushNotification_ActedOn",
         {{"deviceToken", "a1b2c3d4"}}},
        {"push acted on without a token", [&] { F::pushNotificationsActedOnWithToken(none); },
         "PushNotification_ActedOn", Json::object()},
        {"login", [] { F::login("robin"); }, "Login", {{"login", "robin"}}},
        {"card hidden",
         [] { F::tradeCardHidden("user action"); },
         "TradeCard_Hidden",
         {{"reason", "user action"}}},
        {"saved search copies entries",
         [] {
             F::shopSavedSearchSelected(Json{{"status", "launch"}});
         },
         "Shop_Section",
         {{"status", "launch"}}},
        {"foreground", [] { F::foregroundEvent(); }, "ti.foreground", Json::object()},
        {"background of a guest", [] { F::backgroundEvent(); }, "ti.background", Json::object()},
    };
    const Json guest = {{"email", ""}, {"loyaltyCardNumber", ""}};
    // Each case starts from an empty queue. A case with a null event expects the queue to stay
    // empty; any other case expects exactly one event.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        queue().removeAllEvents();
        c.call();
        auto events = queued();
        if (!c.event) {
            EXPECT_TRUE(events.empty());
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0]["event"], c.event);
        Json expected = c.data;
        // The guest block is added here so the table lists only each event's own members.
        expected["user"] = guest;
        EXPECT_EQ(events[0]["data"], expected);
    }
}

// A signed-in customer's background event describes their profile, member by member, and falls
// back to the basic event while the profile holds nothing to report.
TEST_F(AnalyticsEventFactoryTest, BackgroundOfASignedInCustomerCarriesTheirProfile) {
    ASSERT_TRUE(signIn(*facade));
    settle();
    auto profile = facade->user()->profile();
    ASSERT_TRUE(profile);
    const Json user = {{"email", "robin@example.com"}, {"loyaltyCardNumber", "LR0012345678"}};
    auto store = std::make_shared<Store>();
    store->setStoreId("4127");
    struct Step {
        const char* label;
        std::function<void()> change;
        Json adds; // the members this change adds to the reported profile
    };
    const std::vector<Step> steps = {
        {"nothing set", [] {}, Json::object()},
        {"empty console name and platforms",
         [&] {
             profile->setPrimaryConsoleName("");
             profile->setPlatforms({});
         },
         Json::object()},
        {"primary console",
         [&] { profile->setPrimaryConsoleName("Pulse X"); },
         {{"primaryConsole", "Pulse X"}}},
        {"platforms",
         [&] {
             profile->setPlatforms({"Pulse X", "Nova 5"});
         },
         {{"allConsoles", {"Pulse X", "Nova 5"}}}},
        {"avatar", [&] { profile->setAvatarImageName("avatar_comet"); }, {{"avatar", "avatar_comet_ios"}}},
        {"home store", [&] { profile->setHomeStore(store); }, {{"homeStoreNumber", "4127"}}},
        {"no credit is left out", [&] { profile->setCredit(0); }, Json::object()},
        {"trade credit", [&] { profile->setCredit(12.5); }, {{"tradeCredit", 12.5}}},
    };
    // expected accumulates across steps because each change stays on the profile. Empty names,
    // empty platform lists and a zero credit add nothing, and the avatar name is reported with a
    // suffix appended.
    Json expected = Json::object();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change();
        for (auto it = step.adds.begin(); it != step.adds.end(); ++it)
            expected[it.key()] = it.value();
        settle();
        // The queue is cleared after settle, so lastQueued reads the event from this step's own
        // backgroundEvent call.
        queue().removeAllEvents();
        AnalyticsEventFactory::backgroundEvent();
        const Json event = lastQueued();
        EXPECT_EQ(event["event"], "ti.background");
        // With nothing to report, the profile key is absent rather than an empty object.
        if (expected.empty())
            EXPECT_EQ(event["data"], (Json{{"user", user}}));
        else
            EXPECT_EQ(event["data"], (Json{{"profile", expected}, {"user", user}}));
    }
}

TEST_F(AnalyticsEventFactoryTest, StartEventDescribesTheDevice) {
    // The current zone is saved and restored afterwards, so later tests keep it.
    const auto saved = platform::TimeZone::current();
    struct Case {
        const char* zone;
        std::optional<int> tz;
    };
    // tz is the offset in minutes: Kolkata's +5:30 gives 330, while UTC's zero offset leaves the
    // key out.
    for (const Case& c : {Case{"Asia/Kolkata", 330}, Case{"UTC", std::nullopt}}) {
        SCOPED_TRACE(c.zone);
        platform::TimeZone::setCurrent(*platform::TimeZone::named(c.zone));
        AnalyticsEventFactory::appStart();
        const Json data = lastQueued()["data"];
        EXPECT_EQ(data["platform"], "iOS");
        EXPECT_EQ(data["app_version"], "4.2");
        EXPECT_EQ(data["osver"], "9.1");
        EXPECT_EQ(data["nettype"], "WIFI");
        EXPECT_EQ(data["un"], "Robin's phone");
        if (c.tz)
            EXPECT_EQ(data["tz"], *c.tz);
        else
            EXPECT_FALSE(data.contains("tz"));
    }
    platform::TimeZone::setCurrent(saved);

    // An unreachable network drops the nettype key.
    source->status = platform::NetworkStatus::NotReachable;
    AnalyticsEventFactory::appStart();
    EXPECT_FALSE(lastQueued()["data"].contains("nettype"));
}

// Hooks queue the same events as the factory calls. installInto sets services.analytics, and
// failures reported through it have the query removed from failingUrl.
TEST_F(AnalyticsEventFactoryTest, HooksAndFailureReportsQueueEvents) {
    hooks.addProductToCart("P-9");
    EXPECT_EQ(lastQueued()["data"]["product_id"], "P-9");
    hooks.tradeCardHidden("card number change");
    EXPECT_EQ(lastQueued()["event"], "TradeCard_Hidden");

    RESTClientServices services;
    AnalyticsEventFactory::installInto(services);
    ASSERT_TRUE(services.analytics);
    services.analytics->httpNetworkErrorWithCode("404 not found", "https://h/v1/p?email=a@b.c");
    EXPECT_EQ(lastQueued()["data"]["failingUrl"], "https://h/v1/p");
}

} // namespace
} // namespace analyticstest
