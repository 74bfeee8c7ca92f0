// What the drawer opens: each destination on the selected tab's stack with the drawer closing over it,
// the guard against a second opening, the pop back to a screen already on the stack, the recovery
// from a push the navigation controller dropped, and the check-in from the current location.
#include "DashboardTestSupport.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"
#include "shell/HVSettingsVC_iphone.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

using namespace dashboardtest;
using platform::FakeTransport;

// The fix's coordinates; the check-in test looks for them printed with six decimals in the store
// search URL.
constexpr double kLatitude = 40.7484;
constexpr double kLongitude = -73.9857;

class DashboardDestinationsTest : public DashboardFixture {
protected:
    // Every test here starts as a Pro member with the tabs shown and the drawer open.
    void SetUp() override {
        DashboardFixture::SetUp();
        setUserType(User::kPro);
        showTabs();
        openDrawer();
    }

    // Builds a fix with 20 accuracy stamped now and answers every location start with it, so
    // check-in gets a location at once.
    void deliverFix() {
        platform::Location fix;
        fix.coordinate = {kLatitude, kLongitude};
        fix.horizontalAccuracy = 20;
        fix.timestamp = platform::Date::now();
        locationSource->answerEachStart(fix);
    }

    // A store search answer listing stores at the given distances, in that order.
    static std::string storesAnswer(const std::vector<const char*>& miles) {
        std::string stores;
        // Store numbers count up from 101 in list order, so {"6.0", "3.0", "2.0"} gives stores
        // 101, 102 and 103. Commas go only between entries.
        int id = 101;
        for (const char* distance : miles) {
            if (!stores.empty())
                stores += ",";
            stores += R"({"Store":{"StoreNumber":")" + std::to_string(id++) +
                      R"(","Name":"Lakeside Commons"},"DistanceInMiles":")" + distance + R"("})";
        }
        return R"({"Stores":[)" + stores + "]}";
    }
};

// For each destination: return to the root, reopen the drawer, then call the handler through its
// member pointer. The drawer reports animating during the push. Afterwards the stack is the root
// plus a screen of the expected class, tagged as opened from the dashboard and hiding the bottom
// bar, with the drawer closed over it.
TEST_F(DashboardDestinationsTest, EachDestinationOpensItsScreenOnTheSelectedTab) {
    struct Case {
        const char* name;
        void (HVDashboardVC_iphone::*action)();
        const char* className;
    };
    const Case cases[] = {
        {"trades", &HVDashboardVC_iphone::handleTradesBtn, "HVTradeCenterSavedTradesVC_iphone"},
        {"pre-orders", &HVDashboardVC_iphone::handlePreordersBtn, "HVPreOrders_iphone"},
        {"coupons", &HVDashboardVC_iphone::handleActiveOffersBtn, "HVActiveOfferVC_iphone"},
        {"locker", &HVDashboardVC_iphone::handleDigitalLockerBtn, "HVDigitalLockerVC_iphone"},
        {"library", &HVDashboardVC_iphone::handleLibraryBtn, "HVGameLibrary_iphoneViewController"},
        {"settings", &HVDashboardVC_iphone::handleSettingsBtn, "HVSettingsVC_iphone"},
        {"about", &HVDashboardVC_iphone::handleAboutBtn, "HVAboutVC_iphone"},
        {"avatar", &HVDashboardVC_iphone::handleSelectAvatarBtn, "HVSelectAvatarVC_iphone"},
        {"console", &HVDashboardVC_iphone::handleChooseConsole, "HVChooseConsoleVC_iphone"},
        {"home store", &HVDashboardVC_iphone::handleChooseHomeStore, "HVStoreVC_iphone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a one-screen stack with the drawer shown, so the size check of 2
        // holds for every destination.
        selectedStack()->popToRootViewControllerAnimated(false);
        tabs->showDashboard(true);
        advance(1);
        ((*drawer).*c.action)();
        EXPECT_TRUE(drawer->isAnimating());
        advance(1);
        ASSERT_EQ(stack().size(), 2u);
        EXPECT_EQ(stack().back(), c.className);
        auto opened = selectedStack()->topViewController();
        EXPECT_EQ(opened->view()->tag(), HVNavigationController::kOpenedFromDashboardTag);
        EXPECT_TRUE(opened->hidesBottomBarWhenPushed());
        EXPECT_FALSE(tabs->isDashBoardShowing()) << "the drawer closed over the new screen";
        EXPECT_FALSE(drawer->isAnimating());
    }
    // The home-store chooser opens in its mode, on the list.
    selectedStack()->popToRootViewControllerAnimated(false);
    // A second call afterwards checks that the chooser is a locator set to choosing mode with its
    // list shown.
    drawer->handleChooseHomeStore();
    advance(1);
    auto locator = std::dynamic_pointer_cast<StoreLocatorDouble>(selectedStack()->topViewController());
    ASSERT_TRUE(locator);
    EXPECT_TRUE(locator->choosing);
    EXPECT_TRUE(locator->listShown);
}

// The messages row opens the inbox with the drawer as its delegate and leaves the messages hint
// key unset. Only the header button sets that key.
TEST_F(DashboardDestinationsTest, MessagesOpenTheInboxAndOnlyTheHeaderButtonUsesTheHint) {
    const auto& o = outlets();
    tap(o.messagesBtn);
    advance(1);
    auto inbox = std::dynamic_pointer_cast<InboxDouble>(selectedStack()->topViewController());
    ASSERT_TRUE(inbox);
    EXPECT_EQ(inbox->delegate.lock(), drawer) << "the drawer hears of the inbox";
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey(HVDashboardVC_iphone::kMessagesHintKey));

    selectedStack()->popToRootViewControllerAnimated(false);
    tabs->showDashboard(true);
    advance(1);
    tap(o.profileMessagesBtn);
    advance(1);
    EXPECT_EQ(stack().back(), "HVMessages_iphone");
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(HVDashboardVC_iphone::kMessagesHintKey));
}

// The second call comes while the first opening is under way and is ignored, so only settings is
// pushed. Later, with about on top, settings pops back to the very instance already on the stack
// instead of pushing a new one.
TEST_F(DashboardDestinationsTest, AScreenAlreadyOnTheStackIsPoppedToAndTwoQuickTapsOpenOne) {
    drawer->handleSettingsBtn();
    drawer->handleAboutBtn(); // while the first is opening
    advance(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HVHomeVC_iphone", "HVSettingsVC_iphone"}));

    // Another placeholder is not taken for settings.
    tabs->showDashboard(true);
    advance(1);
    drawer->handleAboutBtn();
    advance(1);
    EXPECT_EQ(stack(),
              (std::vector<std::string>{"HVHomeVC_iphone", "HVSettingsVC_iphone", "HVAboutVC_iphone"}));

    // Settings again: back to the one on the stack, the drawer closed, nothing new.
    auto settings = selectedStack()->viewControllers().at(1);
    tabs->showDashboard(true);
    advance(1);
    drawer->handleSettingsBtn();
    // The pop path does not set the opening guard, so the drawer is not animating right after the
    // call.
    EXPECT_FALSE(drawer->isAnimating());
    advance(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HVHomeVC_iphone", "HVSettingsVC_iphone"}));
    EXPECT_EQ(selectedStack()->topViewController(), settings);
    EXPECT_FALSE(tabs->isDashBoardShowing());
}

// A settings screen of a store's own kind: a subclass, reporting its own class name.
class StoreSettingsVC : public HVSettingsVC_iphone {};

// A subclass of the settings screen on the stack counts as settings, so choosing settings pops
// back to it. A screen of an unrelated class is still pushed anew.
TEST_F(DashboardDestinationsTest, AScreenOfASubclassOnTheStackCountsAsTheDestinationsClass) {
    auto own = std::make_shared<StoreSettingsVC>();
    // The subclass reports its own name, so the match found later cannot rest on the class name
    // string alone.
    ASSERT_EQ(own->className(), "StoreSettingsVC");
    selectedStack()->pushViewController(own, false);
    advance(1);
    selectedStack()->pushViewController(std::make_shared<StandIn>("HVAboutVC_iphone"), false);
    advance(1);
    tabs->showDashboard(true);
    advance(1);

    // Settings: back to the subclass's screen, the drawer closed, nothing new.
    drawer->handleSettingsBtn();
    EXPECT_FALSE(drawer->isAnimating());
    advance(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HVHomeVC_iphone", "StoreSettingsVC"}));
    EXPECT_EQ(selectedStack()->topViewController(), own);
    EXPECT_FALSE(tabs->isDashBoardShowing());

    // A screen of another class on the stack is not taken for the one opened.
    tabs->showDashboard(true);
    advance(1);
    drawer->handleAboutBtn();
    advance(1);
    EXPECT_EQ(stack(), (std::vector<std::string>{"HVHomeVC_iphone", "StoreSettingsVC", "HVAboutVC_iphone"}));
}

// A push right after another one is dropped by the navigation controller's debounce. The drawer
// must clear its guard at once and stay open, and a later settings call, once the debounce has
// passed, pushes normally.
TEST_F(DashboardDestinationsTest, APushTheFilterDropsDoesNotStallTheDrawer) {
    // A screen pushed a moment ago: the filter drops the next push within its debounce.
    selectedStack()->pushViewController(std::make_shared<StandIn>("Pushed"), false);
    drawer->handleSettingsBtn();
    EXPECT_EQ(stack().back(), "Pushed");
    EXPECT_FALSE(drawer->isAnimating()) << "the guard was left set";
    advance(1);
    EXPECT_TRUE(tabs->isDashBoardShowing()) << "a late completion closed the drawer";

    drawer->handleSettingsBtn();
    advance(1);
    EXPECT_EQ(stack().back(), "HVSettingsVC_iphone");
    EXPECT_FALSE(tabs->isDashBoardShowing());
}

TEST_F(DashboardDestinationsTest, CheckInOpensTheFirstStoreInRangeOrSaysWhyNot) {
    struct Case {
        const char* name;
        FakeTransport::Reply reply;
        const char* storeId; // nullptr: no store opened
        const char* alert;
        const char* toast;
    };
    const Case cases[] = {
        {"6, 3 and 2 miles", FakeTransport::Reply::json(storesAnswer({"6.0", "3.0", "2.0"})), "102", nullptr,
         nullptr},
        {"none in range", FakeTransport::Reply::json(storesAnswer({"6.0", "4.6"})), nullptr,
         "No Stores Nearby for Check In", nullptr},
        {"failure", FakeTransport::Reply::status(500), nullptr, nullptr, "Unable to check in."},
    };
    deliverFix();
    // The coordinates go out with a point whatever the program's locale.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::AlertView::dismissAll();
        selectedStack()->popToRootViewControllerAnimated(false);
        tabs->showDashboard(true);
        advance(1);
        transport->clearRequests();
        transport->on("GET", "stores", c.reply);
        tap(outlets().checkInBtn);
        // settle lets the store request answer, and advance lets the resulting push or alert
        // finish.
        settle();
        advance(1);
        auto requests = transport->requestsMatching("stores");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_NE(requests[0].url.find("40.748400"), std::string::npos) << requests[0].url;
        EXPECT_NE(requests[0].url.find("-73.985700"), std::string::npos) << requests[0].url;
        if (c.storeId) {
            auto details =
                std::dynamic_pointer_cast<StoreDetailsDouble>(selectedStack()->topViewController());
            ASSERT_TRUE(details);
            ASSERT_TRUE(details->store);
            EXPECT_EQ(details->store->storeId(), c.storeId);
            EXPECT_TRUE(details->isCheckIn);
            EXPECT_FALSE(tabs->isDashBoardShowing());
        } else {
            EXPECT_EQ(stack().size(), 1u);
        }
        if (c.alert) {
            ASSERT_TRUE(platform::AlertView::visibleAlert());
            EXPECT_EQ(platform::AlertView::visibleAlert()->message(), c.alert);
            // Pressing OK dismisses the alert and clears the drawer's modal flag without touching
            // the member's tier.
            ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("OK"));
            EXPECT_FALSE(drawer->modalShowing());
            EXPECT_EQ(facade->user()->userType(), User::kPro) << "its OK never signs out";
        } else {
            EXPECT_FALSE(platform::AlertView::visibleAlert());
        }
        bool toastShown = false;
        // Toasts sit directly on the window, so its top-level subviews are searched for the
        // failure text.
        for (const auto& subview : shell.window->subviews())
            toastShown = toastShown || shelltest::findLabel(*subview, "Unable to check in.");
        EXPECT_EQ(toastShown, c.toast != nullptr);
        // Lets the toast's time run out so that a toast from this case is gone before the next
        // case looks.
        advance(3);
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
    // Checking in marks the check-in hint as used.
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(HVDashboardVC_iphone::kCheckinHintKey));
}

} // namespace

namespace {

using namespace dashboardtest;

// Unlike the destinations fixture, this one leaves the tier, tabs and drawer to each test.
class DashboardHomeStoreTest : public DashboardFixture {};

// With the Stores tab's root being the locator, the home store button pops back to that root and
// sets it choosing, instead of pushing a second locator.
TEST_F(DashboardHomeStoreTest, SetHomeStoreOnTheStoresTabSetsUpTheLocatorAlreadyThere) {
    // The Stores tab's root is the locator.
    platform::SceneRegistry::shared().registerScene(
        "StoreLocator~iphone", "HVNavigationController",
        [] { return HVNavigationController::create(std::make_shared<StoreLocatorDouble>()); }, true);
    setUserType(User::kPro);
    showTabs();
    // Index 3 is the Stores tab whose root the registered scene supplies.
    tabs->setSelectedIndex(3);
    advance(1);
    auto root = std::dynamic_pointer_cast<StoreLocatorDouble>(selectedStack()->viewControllers().front());
    ASSERT_TRUE(root);
    // Calls the base class's push directly, bypassing any override in HVNavigationController, so
    // the extra screen is really on the stack.
    selectedStack()->platform::NavigationController::pushViewController(std::make_shared<StandIn>("Pushed"),
                                                                        false);
    openDrawer();

    tap(outlets().profileHomeStoreBtn);
    advance(1);
    // One entry only: the pushed screen was popped and the root locator remains.
    EXPECT_EQ(stack(), std::vector<std::string>{"HVStoreVC_iphone"});
    EXPECT_EQ(selectedStack()->topViewController(), root);
    EXPECT_TRUE(root->choosing) << "the locator on the tab was not set up to choose the home store";
    EXPECT_TRUE(root->listShown);
    EXPECT_FALSE(tabs->isDashBoardShowing());
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey(HVDashboardVC_iphone::kHomestoreHintKey));
}

} // namespace
