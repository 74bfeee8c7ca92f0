// The launch: its order, the installation identifier, the first-launch defaults, the session
// fields, the configuration copied into the user defaults with its push tags, and the banners.
#include "AppDelegateTestSupport.h"

#include "core/model/SortByOption.h"
#include "platform/foundation/Text.h"

#include <algorithm>

using namespace delegatetest;

namespace {

// Adds nothing to DelegateFixture. launch, relaunch, the event helpers and the recorded hooks all
// come from it.
class AppDelegateLaunchTest : public DelegateFixture {};

// Builds a Promo that has only its id set, which is all the banner comparison below needs.
std::shared_ptr<Promo> promo(const std::string& id) {
    auto value = std::make_shared<Promo>();
    value->setPromoId(id);
    return value;
}

// Keeps the order of the ids, because bannersChanged compares the lists position by position.
std::vector<std::shared_ptr<Promo>> promos(const std::vector<std::string>& ids) {
    std::vector<std::shared_ptr<Promo>> list;
    for (const auto& id : ids)
        list.push_back(promo(id));
    return list;
}

} // namespace

// On the first launch, the four flags are written true, and enrolment is the only event queued
// when the reachability watch starts.
TEST_F(AppDelegateLaunchTest, FirstLaunchWritesDefaultsAndEnrolsBeforeTheReachabilityWatch) {
    launch();

    auto& defaults = platform::UserDefaults::standard();
    for (const char* key : {"SettingSetup", "NotificationsActive", "ShowTutorials", "AlreadyLaunched"})
        EXPECT_TRUE(defaults.boolForKey(key)) << key;
    EXPECT_EQ(eventsWhenWatchStarted, std::vector<std::string>{"ti.enroll"});
    // The home screen's event, sent when its view first loads, follows the start event.
    const auto names = eventNames();
    ASSERT_GE(names.size(), 4u);
    // The first four events in order: enrol, start, the home screen's load, then foreground.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"ti.enroll", "ti.start", "HomeScreenLoaded", "ti.foreground"}));
    EXPECT_EQ(reachabilityHost, "api.vantorra.example");
    EXPECT_EQ(reachabilityPort, 443);
    EXPECT_EQ(crashReporterInstalls, 1);
    EXPECT_FALSE(pushInProduction);
    EXPECT_EQ(delegate->deploymentType(), "development");
    EXPECT_EQ(delegate->applicationId(), HVAppDelegate::kApplicationId);
    // Checks the filter cache's default time to live as set at launch.
    EXPECT_EQ(delegate->filterCache()->defaultTimeToLive(), 1200);
    EXPECT_TRUE(delegate->appHasConnectivity());
}

TEST_F(AppDelegateLaunchTest, SecondLaunchNeitherRewritesDefaultsNorEnrolsAgain) {
    launch();
    auto& defaults = platform::UserDefaults::standard();
    // Flipped after the first launch, so that a relaunch which wrote the first-launch defaults
    // again would show up as true.
    defaults.setBool(false, "ShowTutorials");
    defaults.setBool(false, "NotificationsActive");

    relaunch();

    EXPECT_FALSE(defaults.boolForKey("ShowTutorials"));
    EXPECT_FALSE(defaults.boolForKey("NotificationsActive"));
    // Nothing is queued when the watch starts, because enrolment does not happen on a second
    // launch.
    EXPECT_TRUE(eventsWhenWatchStarted.empty());
    EXPECT_EQ(eventCount("ti.enroll"), 0);
    const auto names = eventNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 2),
              (std::vector<std::string>{"ti.start", "HomeScreenLoaded"}));
}

// Run 0 is the first launch and run 1 a relaunch. In both, the first two events carry sequence
// numbers 0 and 1 and the current session id.
TEST_F(AppDelegateLaunchTest, SequenceNumbersStartAtZeroOnEveryLaunch) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 0)
            launch();
        else
            relaunch();
        const auto queued = events();
        ASSERT_GE(queued.size(), 2u);
        // The default of -1 makes a missing "seq" field fail rather than pass.
        EXPECT_EQ(queued[0].value("seq", -1), 0);
        EXPECT_EQ(queued[1].value("seq", -1), 1);
        EXPECT_EQ(queued[0].value("sid", ""), delegate->sessionId());
    }
}

TEST_F(AppDelegateLaunchTest, InstallationIdentifierIsMadeOnlyWhenMissingOrEmpty) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        bool kept;
    };
    const Case cases[] = {
        {"missing", std::nullopt, false},
        {"empty", std::string(), false},
        {"present", std::string("INSTALL-1"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& defaults = platform::UserDefaults::standard();
        // A null optional removes the key, an empty string stores "", and the present case stores
        // "INSTALL-1".
        if (c.stored)
            defaults.setString(*c.stored, HVAppDelegate::kUUIDKey);
        else
            defaults.removeObjectForKey(HVAppDelegate::kUUIDKey);
        relaunch();
        const auto value = defaults.stringForKey(HVAppDelegate::kUUIDKey).value_or("");
        if (c.kept) {
            EXPECT_EQ(value, *c.stored);
        } else {
            // A new identifier is 36 characters long and equal to its own upper-case form.
            EXPECT_EQ(value.size(), 36u);
            EXPECT_EQ(value, platform::text::toUpper(value));
        }
    }
}

// The configuration's lists are copied into the user defaults, with a null value read back as an
// empty text, and the push tags come from the categories.
TEST_F(AppDelegateLaunchTest, ConfigurationIsCopiedWithNullsAsEmptyTexts) {
    launch();

    auto& defaults = platform::UserDefaults::standard();
    const auto filters = defaults.arrayForKey("MessagesFilters");
    ASSERT_TRUE(filters);
    ASSERT_EQ(filters->size(), 3u);
    // The first category's Color is expected to read back as an empty text.
    EXPECT_EQ((*filters)[0], platform::Json::parse(R"({"Key":"deals","Label":"Deals","Color":""})"));
    EXPECT_EQ(defaults.arrayForKey("PreorderStatuses")->size(), 1u);
    // The sort options are read back from the defaults, the same path the screens use.
    const auto sortOptions = SortByOption::loadSortOptions(defaults);
    ASSERT_EQ(sortOptions.size(), 1u);
    EXPECT_EQ(sortOptions[0]->keyValue(), "Title");
    // Every category's tag, whatever the letter case of its "Key".
    EXPECT_EQ(sorted(pushClient->tags()), (std::vector<std::string>{"deals", "orders", "rewards"}));
}

// A 500 answer from the configuration request still leaves categories stored: those of the
// bundle's default configuration.
TEST_F(AppDelegateLaunchTest, FailedConfigurationRequestBringsTheDefaultCategories) {
    transport->on("GET", "app/configuration", platform::FakeTransport::Reply::status(500));
    launch();

    const auto filters = platform::UserDefaults::standard().arrayForKey("MessagesFilters");
    ASSERT_TRUE(filters);
    ASSERT_FALSE(filters->empty());
    EXPECT_EQ((*filters)[0].value("Key", ""), "deals"); // the bundle's default configuration
}

// Whether a list is left out, sent empty or sent as null, it is stored as an empty array, and the
// category tags are all removed.
TEST_F(AppDelegateLaunchTest, AListTheAnswerLeavesOutOrSendsEmptyIsStoredEmpty) {
    struct Case {
        const char* name;
        const char* answer;
    };
    const Case cases[] = {
        {"lists left out", R"({"HomeBanners": []})"},
        {"lists empty", R"({"MessageCategories": [], "HomeBanners": [], "PreOrderStatuses": [],
                            "PreOrderSortBy": []})"},
        {"lists null", R"({"MessageCategories": null, "HomeBanners": null, "PreOrderStatuses": null,
                           "PreOrderSortBy": null})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each time over the full lists of the usual answer.
        transport->on("GET", "app/configuration", platform::FakeTransport::Reply::json(kConfiguration));
        // Each case first relaunches against the full answer, so the empty results below prove the
        // stored lists were overwritten.
        relaunch();
        auto& defaults = platform::UserDefaults::standard();
        ASSERT_EQ(defaults.arrayForKey("MessagesFilters")->size(), 3u);
        ASSERT_EQ(sorted(pushClient->tags()), (std::vector<std::string>{"deals", "orders", "rewards"}));

        transport->on("GET", "app/configuration", platform::FakeTransport::Reply::json(c.answer));
        // The reload is called directly. settle lets the scripted answer land before the checks.
        delegate->loadConfig();
        settle();

        EXPECT_EQ(defaults.arrayForKey("MessagesFilters"), platform::Json::array());
        EXPECT_EQ(defaults.arrayForKey("PreorderStatuses"), platform::Json::array());
        EXPECT_EQ(defaults.arrayForKey("PreorderSortBy"), platform::Json::array());
        EXPECT_TRUE(SortByOption::loadSortOptions(defaults).empty());
        EXPECT_EQ(defaults.arrayForKey("HomeBanners"), platform::Json::array());
        // No category left: the old ones' tags are gone and none is added.
        EXPECT_TRUE(pushClient->tags().empty());
    }
}

// The tags after a reload are every category except those listed in "MessagesNotificationOff".
// "NotificationsActive" has no effect on which tags are set.
TEST_F(AppDelegateLaunchTest, ConfigurationTagsHonourTheCustomersChoice) {
    struct Case {
        const char* name;
        bool notificationsActive;
        std::vector<std::string> off;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"all wanted", true, {}, {"deals", "orders", "rewards"}},
        {"one switched off", true, {"rewards"}, {"deals", "orders"}},
        // The master switch turns delivery off, not the categories.
        {"notifications off", false, {}, {"deals", "orders", "rewards"}},
        {"notifications off, one switched off", false, {"deals"}, {"orders", "rewards"}},
    };
    launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& defaults = platform::UserDefaults::standard();
        defaults.setBool(c.notificationsActive, "NotificationsActive");
        defaults.setObject(platform::Json(c.off), "MessagesNotificationOff");
        // All three tags are added before each reload, so any tag that is missing afterwards was
        // removed by the reload.
        pushClient->addTags(std::vector<std::string>{"deals", "orders", "rewards"});
        delegate->loadConfig();
        settle();
        EXPECT_EQ(sorted(pushClient->tags()), c.expected);
    }
}

// With "rewards" switched off, every channel update that the reload sends must hold exactly deals
// and orders. No update may briefly drop a wanted category.
TEST_F(AppDelegateLaunchTest, AReloadedConfigurationNeverTellsThePushServiceAWantedCategoryIsGone) {
    // Launch and activation both load the configuration; a push sent between the channel updates of a
    // reload must still reach every category the customer wants.
    platform::UserDefaults::standard().setObject(platform::Json::array({"rewards"}),
                                                 "MessagesNotificationOff");
    launch();
    // Only the updates made after this count are checked. Those before it come from the launch.
    const auto before = pushService->channelUpdates().size();
    delegate->loadConfig();
    settle();
    const auto updates = pushService->channelUpdates();
    ASSERT_GT(updates.size(), before);
    // before is converted to a signed offset, so that it can be added to the iterator.
    for (auto update = updates.begin() + static_cast<std::ptrdiff_t>(before); update != updates.end();
         ++update)
        EXPECT_EQ(sorted(update->tags), (std::vector<std::string>{"deals", "orders"}));
}

// A "Sim Test Device" tag stored before launch is gone once the launch has run.
TEST_F(AppDelegateLaunchTest, SimulatorTagIsRemovedAtLaunch) {
    pushClient->addTags(std::string("Sim Test Device"));
    launch();
    const auto tags = pushClient->tags();
    EXPECT_EQ(std::find(tags.begin(), tags.end(), "Sim Test Device"), tags.end());
}

// The cases pin down the rule. Identical lists, or a longer fresh list that agrees with every
// current position, count as unchanged. Any differing position, or a shorter fresh list, counts as
// changed. For example, {"a"} against {"b","a"} is changed because position 0 differs.
TEST_F(AppDelegateLaunchTest, BannerListChangeRule) {
    struct Case {
        std::vector<std::string> current;
        std::vector<std::string> fresh;
        bool changed;
    };
    const Case cases[] = {
        {{}, {"a"}, true},
        {{"a", "b"}, {"a", "b"}, false},
        {{"a", "b"}, {"a", "c"}, true},
        {{"a"}, {"a", "b"}, false}, // longer, agreeing on the shown position
        {{"a"}, {"b", "a"}, true},  // longer, differing
        {{"a", "b"}, {"a", "c", "d"}, true},
        {{"a", "b"}, {"a"}, true}, // shorter
        {{""}, {""}, false},
    };
    for (const auto& c : cases) {
        // The trace names both lists, so a failing case can be seen at once.
        SCOPED_TRACE(::testing::PrintToString(c.current) + " -> " + ::testing::PrintToString(c.fresh));
        EXPECT_EQ(HVAppDelegate::bannersChanged(promos(c.current), promos(c.fresh)), c.changed);
    }
}

// The single configured banner reaches the home screen, and its picture is requested once.
TEST_F(AppDelegateLaunchTest, NewBannersGoToTheHomeScreenAndTheirFirstPictureIsLoaded) {
    launch();

    ASSERT_EQ(home()->promos().size(), 1u);
    EXPECT_EQ(home()->promos()[0]->imgURL(), "https://img.example/banner-1.png");
    EXPECT_EQ(bannerImageRequests, std::vector<std::string>{"https://img.example/banner-1.png"});

    // The same list again changes nothing.
    const auto shown = home()->promos();
    delegate->fetchHomeScreenBanners();
    settle();
    EXPECT_EQ(home()->promos(), shown);
    // The unchanged list requests no picture again.
    EXPECT_EQ(bannerImageRequests.size(), 1u);
}

TEST_F(AppDelegateLaunchTest, MissingBannerPictureOrEmptyListFallsBackToTheBuiltInPromotions) {
    launch();
    // The fixture holds the failure callback of the banner picture request. Calling it acts as a
    // failed load.
    ASSERT_TRUE(bannerImageFailure);
    bannerImageFailure();
    settle();
    EXPECT_TRUE(home()->showsDefaultPromos());

    // The banners are cleared before an empty list is fetched, so the fallback can only come from
    // that empty answer.
    home()->setPromos({});
    transport->on("GET", "app/configuration", platform::FakeTransport::Reply::json(R"({"HomeBanners": []})"));
    delegate->fetchHomeScreenBanners();
    settle();
    EXPECT_TRUE(home()->showsDefaultPromos());
    // The empty list requests no picture. The one request is the one from launch.
    EXPECT_EQ(bannerImageRequests.size(), 1u);
}

// Pro and basic members each get one card load of their own kind at launch. A signed-in customer
// or a guest gets no card view.
TEST_F(AppDelegateLaunchTest, MembersGetTheirCardAtLaunchOthersDoNot) {
    struct Case {
        int userType;
        std::vector<std::string> loads;
    };
    const Case cases[] = {
        {User::kPro, {"pro"}}, {User::kBasic, {"basic"}}, {User::kSignedIn, {}}, {User::kGuest, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.userType);
        relaunchAs(c.userType);
        if (c.loads.empty()) {
            EXPECT_FALSE(delegate->cardView());
        } else {
            ASSERT_TRUE(card);
            EXPECT_EQ(card->loads, c.loads);
            // The card view is added straight to the window and starts out hidden.
            EXPECT_EQ(card->view()->superview(), delegate->window().get());
            EXPECT_TRUE(card->isHidden());
        }
    }
}

TEST_F(AppDelegateLaunchTest, SplashLiesOverTheRootTabBar) {
    launch();
    ASSERT_TRUE(delegate->splash());
    EXPECT_EQ(delegate->splash()->view()->superview(), tabBar()->view().get());
    // The last subview is the one drawn on top.
    EXPECT_EQ(tabBar()->view()->subviews().back(), delegate->splash()->view()) << "on top";
    EXPECT_EQ(platform::Application::shared().windows().front(), delegate->window().get());
    // Laid over with its appearance: on the 568-point screen the logo sits 10 points lower.
    ASSERT_TRUE(delegate->splash()->logoTopConstraint());
    EXPECT_EQ(delegate->splash()->logoTopConstraint()->constant(), 170);
    EXPECT_TRUE(delegate->splash()->isVisible());
}

TEST_F(AppDelegateLaunchTest, LaunchFromAPushOpensTheMessagesOnTheSelectedTab) {
    // Launching with an empty payload under the remote-notification key counts as a launch from a
    // push.
    launch({{platform::kLaunchOptionsRemoteNotificationKey, platform::Json::object()}});
    // The messages screen is opened after a delay, so the run loop is moved on before the checks.
    platform::RunLoop::main().advance(1);

    auto top = tab(0)->topViewController();
    ASSERT_TRUE(top);
    EXPECT_EQ(top->className(), "HVMessages_iphone");
    EXPECT_TRUE(top->hidesBottomBarWhenPushed());
    // Acting on the push is reported once.
    EXPECT_EQ(eventCount("PushNotification_ActedOn"), 1);
}
