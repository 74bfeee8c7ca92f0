// The home-store chooser: the stores near the device, a ZIP search that replaces them from page 1,
// paging through the more-results row, one tick at a time with the save bar, saving, and whole miles.
#include "analytics/AnalyticsTestSupport.h"
#include "shell/ShellTestSupport.h"

#include "stores/HVChooseHomeStoreVC_iphone.h"
#include "stores/HVHomeStoreCell.h"
#include "stores/HVStoreScenes.h"
#include "stores/views/HVStoreViewsScenes.h"

#include "shell/widgets/HVActivityIndicator.h"

#include "core/model/Store.h"
#include "core/service/LocationService.h"
#include "core/service/Profile.h"
#include "core/service/User.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedLocationSource.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using platform::FakeTransport;

// A "StoreSearch" page of stores numbered from `first`, with the total in its header.
FakeTransport::Reply page(int first, int count, int total, double miles = 3.4) {
    // Builds count stores numbered from first, all at one spot with one distance printed to a
    // single decimal, so 3.4 becomes "3.4".
    platform::Json stores = platform::Json::array();
    for (int n = first; n < first + count; ++n) {
        char distance[16];
        std::snprintf(distance, sizeof distance, "%.1f", miles);
        stores.push_back({{"Store",
                           {{"StoreNumber", n},
                            {"Mall", "Store " + std::to_string(n)},
                            {"Location",
                             {{"GeoCode", {{"Latitude", 44.0}, {"Longitude", -122.0}}},
                              {"Address",
                               {{"Line1", "1 Main St"},
                                {"City", "Brightwater"},
                                {"StateOrProvince", "OR"},
                                {"PostalCode", "97001"}}}}}}},
                          {"DistanceInMiles", distance}});
    }
    // The "X-Content-Range: count N" header carries the total over all pages. With 35 in all and
    // 20 per page, the screen knows a second page exists.
    return FakeTransport::Reply::json(
               platform::Json{{"Center", {{"Latitude", 44.0}, {"Longitude", -122.0}}}, {"Stores", stores}}
                   .dump())
        .header("X-Content-Range", "count " + std::to_string(total));
}

class ChooseHomeStoreTest : public analyticstest::AnalyticsFixture {
protected:
    void SetUp() override {
        AnalyticsFixture::SetUp();
        // Keeps analytics events queued, as the store-detail fixture does.
        source->connected = false;
        registerStoreViewsScenes();
        registerStoreScenes();
        ASSERT_TRUE(signIn(*facade, "Basic"));
        facade->user()->setProfile(Profile::create());
        transport->clearRequests();
        // Location is allowed, and every start of locating is answered at once with a fix at
        // (44.01, -122.0) with 20 m accuracy, stamped now. The service is installed as the shared
        // one before any screen opens.
        permissions.setStatus(platform::PermissionKind::Location,
                              platform::AuthorizationStatus::AuthorizedWhenInUse);
        platform::Location fix;
        fix.coordinate = {44.01, -122.0};
        fix.horizontalAccuracy = 20;
        fix.timestamp = platform::Date::now();
        locationSource->answerEachStart(fix);
        LocationService::setSharedInstance(LocationService::create(locationSource, &permissions));
    }
    // Timers run out first, then the overlay and alerts are cleared and the navigation is
    // detached, and only then is the shared location service removed.
    void TearDown() override {
        advance(1);
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        platform::AlertView::dismissAll();
        if (navigation)
            platform::ViewController::setRootViewController(*shell.window, nullptr);
        navigation.reset();
        LocationService::setSharedInstance(nullptr);
        AnalyticsFixture::TearDown();
    }
    static void advance(double seconds) { platform::RunLoop::main().advance(seconds); }
    // drain sits between two half-second advances so work set off by what it lets through also
    // gets to run.
    void settleAnswers() {
        advance(0.5);
        drain();
        advance(0.5);
    }

    std::shared_ptr<HVChooseHomeStoreVC_iphone> open() {
        auto screen = std::dynamic_pointer_cast<HVChooseHomeStoreVC_iphone>(
            platform::SceneRegistry::shared().instantiate(HVChooseHomeStoreVC_iphone::kStoryboard,
                                                          HVChooseHomeStoreVC_iphone::kIdentifier));
        if (!screen)
            return nullptr;
        navigation =
            std::make_shared<platform::NavigationController>(std::make_shared<shelltest::StandIn>("Root"));
        platform::ViewController::setRootViewController(*shell.window, navigation);
        navigation->pushViewController(screen, false);
        settleAnswers();
        return screen;
    }

    // Only GET requests to "/stores" count as searches.
    std::vector<platform::HttpRequest> searches() const {
        std::vector<platform::HttpRequest> result;
        for (const auto& request : transport->requestsMatching("/stores"))
            if (request.method == "GET")
                result.push_back(request);
        return result;
    }
    // The "x-range" header of a request, or an empty string when there is none.
    static std::string rangeOf(const platform::HttpRequest& request) {
        return request.headers.get("x-range").value_or("");
    }

    // Returns nullptr when row index of section 0 has no cell on screen or its cell is not an
    // HVHomeStoreCell.
    std::shared_ptr<HVHomeStoreCell> row(HVChooseHomeStoreVC_iphone& screen, int index) {
        return std::dynamic_pointer_cast<HVHomeStoreCell>(
            screen.tableView()->cellForRowAtIndexPath({0, index}));
    }
    // Waits the slide duration plus 0.2 s so the save bar's movement has finished before the test
    // measures it.
    void tapRow(HVChooseHomeStoreVC_iphone& screen, int index) {
        screen.tableViewDidSelectRowAtIndexPath(*screen.tableView(), {0, index});
        advance(HVChooseHomeStoreVC_iphone::kSlideDuration + 0.2);
    }

    shelltest::ShellWindow shell;
    std::unique_ptr<platform::UserDefaults> permissionDefaults = platform::UserDefaults::inMemory();
    platform::PermissionStore permissions{*permissionDefaults};
    std::shared_ptr<platform::ScriptedLocationSource> locationSource =
        std::make_shared<platform::ScriptedLocationSource>();
    std::shared_ptr<platform::NavigationController> navigation;
};

TEST_F(ChooseHomeStoreTest, ListsTheStoresNearTheDeviceAndPagesThroughTheMoreRow) {
    // The later rule answers first: page 1 once, then page 2.
    transport->on("GET", "lat=", page(2021, 15, 35));
    // The rule added last answers first. Its times(1) means the first search gets stores 2001 to
    // 2020 and later searches fall through to 2021 to 2035.
    transport->on("GET", "lat=", page(2001, 20, 35).times(1));
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), "HOME STORE");
    ASSERT_EQ(searches().size(), 1u);
    // The latitude is sent with six decimals, so the fix's 44.01 appears as 44.010000.
    EXPECT_NE(searches()[0].url.find("lat=44.010000"), std::string::npos) << searches()[0].url;
    EXPECT_EQ(screen->stores().size(), 20u);
    // There are 21 rows: 20 stores plus the more row, because 20 is below the total of 35.
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(*screen->tableView(), 0), 21)
        << "20 stores and the more row";
    screen->moreSearchResults();
    screen->moreSearchResults(); // the row shown again while the page is on its way asks nothing more
    settleAnswers();
    ASSERT_EQ(searches().size(), 2u);
    // The second page is asked as "page=2,size=20". Its 15 stores bring the list to 35, which
    // reaches the total, so the more row goes away.
    EXPECT_EQ(rangeOf(searches()[1]), "page=2,size=20");
    EXPECT_EQ(screen->stores().size(), 35u);
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(*screen->tableView(), 0), 35) << "no more row";
}

TEST_F(ChooseHomeStoreTest, AZipSearchChecksTheCodeAndReplacesTheListFromPageOne) {
    transport->on("GET", "lat=", page(2001, 20, 35));
    transport->on("GET", "q=97012", page(3001, 20, 22));
    auto screen = open();
    ASSERT_TRUE(screen);
    // A row is ticked first so the test can show that the ZIP answer clears both the tick and the
    // save bar.
    tapRow(*screen, 2);
    ASSERT_TRUE(screen->isSaveBarShown());
    struct Case {
        std::string text;
        const char* query; // what the request carries, or nullptr when nothing is sent
    };
    for (const auto& c : std::vector<Case>{
             {"9701", nullptr}, {"970123", nullptr}, {"9701a", "q=9701a"}, {"97012", "q=97012"}}) {
        SCOPED_TRACE(c.text);
        const auto before = searches().size();
        screen->searchTextField()->setText(c.text);
        screen->onSearch();
        settleAnswers();
        if (!c.query) {
            auto alert = platform::AlertView::visibleAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title() + "|" + alert->message(), "Error|ZIP Code must be 5 digits");
            platform::AlertView::dismissAll();
            EXPECT_EQ(searches().size(), before);
        } else {
            ASSERT_EQ(searches().size(), before + 1);
            EXPECT_NE(searches().back().url.find(c.query), std::string::npos) << searches().back().url;
            // Every ZIP search that is sent starts again at page 1.
            EXPECT_EQ(rangeOf(searches().back()), "page=1,size=20");
        }
    }
    ASSERT_EQ(screen->stores().size(), 20u);
    // The last answer, stores 3001 to 3020, replaced the list instead of being appended to it.
    EXPECT_EQ(screen->stores().front()->storeId(), "3001") << "the ZIP answer replaced the list";
    EXPECT_EQ(screen->lastSelectedIdx(), -1);
    EXPECT_FALSE(screen->isSaveBarShown());
}

TEST_F(ChooseHomeStoreTest, ALocationAnswerAfterAZipSearchLeavesTheZipsListTickAndSaveBar) {
    // The device's position comes only when the test gives it, after the customer searched a ZIP code.
    locationSource->answerEachStart(std::nullopt);
    transport->on("GET", "lat=", page(2001, 20, 35));
    transport->on("GET", "q=97012", page(3001, 4, 4));
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(searches().empty());
    screen->searchTextField()->setText("97012");
    screen->onSearch();
    settleAnswers();
    ASSERT_EQ(screen->stores().size(), 4u);
    tapRow(*screen, 1);
    ASSERT_TRUE(screen->isSaveBarShown());

    platform::Location fix;
    fix.coordinate = {44.01, -122.0};
    fix.horizontalAccuracy = 20;
    fix.timestamp = platform::Date::now();
    // The late fix sends no "lat=" request and leaves the ZIP list, the tick on row 1 and the save
    // bar as they were.
    ASSERT_TRUE(locationSource->deliver(fix));
    settleAnswers();
    advance(HVChooseHomeStoreVC_iphone::kSlideDuration + 0.2);
    EXPECT_EQ(searches().size(), 1u) << "the older query sends nothing";
    ASSERT_EQ(screen->stores().size(), 4u);
    EXPECT_EQ(screen->stores().front()->storeId(), "3001");
    EXPECT_EQ(screen->lastSelectedIdx(), 1);
    EXPECT_TRUE(screen->isSaveBarShown());
    // Laying out the view and table makes the cell for row 1 available to check its tick.
    screen->view()->layoutIfNeeded();
    screen->tableView()->layoutIfNeeded();
    auto ticked = row(*screen, 1);
    ASSERT_TRUE(ticked);
    EXPECT_TRUE(ticked->checkMarkImgView()->isHighlighted());
}

TEST_F(ChooseHomeStoreTest, TheLoadingOverlayStaysUntilTheLatestSearchEnds) {
    transport->on("GET", "lat=", page(2001, 3, 3));
    struct Case {
        const char* name;
        FakeTransport::Reply older;
    };
    // The older search ends after 1.0 s, by an answer in one case and by a 500 status in the
    // other. The newer one is answered after 3.0 s.
    for (const Case& c : {Case{"older answered", page(3001, 4, 4).after(1.0)},
                          Case{"older failed", FakeTransport::Reply::status(500).after(1.0)}}) {
        SCOPED_TRACE(c.name);
        // The rules are reset and added again because each case opens a fresh screen, which
        // searches the location again.
        transport->removeAllRules();
        transport->on("GET", "lat=", page(2001, 3, 3));
        transport->on("GET", "q=11111", c.older);
        transport->on("GET", "q=22222", page(4001, 2, 2).after(3.0));
        auto screen = open();
        ASSERT_TRUE(screen);
        // The two ZIP searches go out one right after the other, and the overlay turns on.
        for (const char* zip : {"11111", "22222"}) {
            screen->searchTextField()->setText(zip);
            screen->onSearch();
        }
        ASSERT_TRUE(HVActivityIndicator::sharedInstance()->isActive());
        // At about 1.7 s the older search is over but the newer is not. The overlay stays on, and
        // the list holds neither the three stores from opening nor the older answer.
        advance(1.5);
        drain();
        advance(0.2);
        EXPECT_TRUE(HVActivityIndicator::sharedInstance()->isActive()) << "the latest search is on its way";
        EXPECT_TRUE(screen->stores().empty()) << "the older answer is not listed";
        // Once the newer answer lands, the overlay goes off and the list shows its two stores.
        advance(2.0);
        drain();
        advance(0.2);
        EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
        ASSERT_EQ(screen->stores().size(), 2u);
        EXPECT_EQ(screen->stores().front()->storeId(), "4001");
        // Any alert is cleared and the stack is popped to the root so the next case starts clean.
        platform::AlertView::dismissAll();
        navigation->popToRootViewControllerAnimated(false);
        advance(1.0);
    }
}

TEST_F(ChooseHomeStoreTest, TheFieldTakesFiveCharactersOrAPastedLine) {
    transport->on("GET", "lat=", page(2001, 3, 3));
    auto screen = open();
    ASSERT_TRUE(screen);
    auto& field = *screen->searchTextField();
    // Typing is allowed only up to five characters. A line break is accepted even after five, and
    // a pasted line replacing all five is accepted. "abcde" is accepted, so letters are not
    // refused here, and deleting one character is allowed.
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersInRange(field, {0, 0}, "9701"));
    EXPECT_FALSE(screen->textFieldShouldChangeCharactersInRange(field, {0, 0}, "970123"));
    field.setText("97012");
    EXPECT_FALSE(screen->textFieldShouldChangeCharactersInRange(field, {5, 0}, "3"));
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersInRange(field, {5, 0}, "\n"))
        << "a line break is taken";
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersInRange(field, {0, 5}, "97013\n"));
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersInRange(field, {0, 5}, "abcde"));
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersInRange(field, {4, 1}, ""));
}

TEST_F(ChooseHomeStoreTest, OneTickAtATimeWithTheSaveBarAndSavingMakesItTheHomeStore) {
    transport->on("GET", "lat=", page(2001, 8, 8));
    auto screen = open();
    ASSERT_TRUE(screen);
    screen->view()->layoutIfNeeded();
    const double viewHeight = screen->view()->bounds().height();
    // Before a tick, the bar sits at or below the bottom edge, and saving with no tick stores
    // nothing.
    EXPECT_GE(screen->saveBtnView()->frame().y(), viewHeight) << "the bar waits below the bottom edge";
    screen->onSaveAction();
    EXPECT_FALSE(facade->user()->profile()->homeStore()) << "nothing ticked, nothing saved";

    tapRow(*screen, 2);
    EXPECT_TRUE(row(*screen, 2)->checkMarkImgView()->isHighlighted());
    // Ticking row 5 clears row 2's tick. The bar's bottom then meets the view's bottom within 0.5
    // points, and the table ends kSaveBarHeight above it.
    tapRow(*screen, 5);
    EXPECT_FALSE(row(*screen, 2)->checkMarkImgView()->isHighlighted());
    EXPECT_TRUE(row(*screen, 5)->checkMarkImgView()->isHighlighted());
    EXPECT_EQ(screen->lastSelectedIdx(), 5);
    EXPECT_NEAR(screen->saveBtnView()->frame().maxY(), viewHeight, 0.5);
    EXPECT_NEAR(screen->tableView()->frame().maxY(), viewHeight - HVChooseHomeStoreVC_iphone::kSaveBarHeight,
                0.5);
    // Tapping the ticked row again clears the tick, sets the index to -1 and moves the bar back
    // below the edge.
    tapRow(*screen, 5);
    EXPECT_FALSE(row(*screen, 5)->checkMarkImgView()->isHighlighted());
    EXPECT_EQ(screen->lastSelectedIdx(), -1);
    EXPECT_GE(screen->saveBtnView()->frame().y(), viewHeight);

    // Row 3 holds store 2004, because the page numbers its stores from 2001 at row 0. Saving makes
    // it the home store and pops the screen.
    tapRow(*screen, 3);
    screen->onSaveAction();
    advance(1.0);
    auto home = facade->user()->profile()->homeStore();
    ASSERT_TRUE(home);
    EXPECT_EQ(home->storeId(), "2004");
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the screen closed";
}

TEST_F(ChooseHomeStoreTest, RowsShowWholeMiles) {
    // Only the whole number is kept and the " Mi" unit is dropped.
    for (const auto& [distance, whole] : std::vector<std::pair<std::string, std::string>>{
             {"3.4 Mi", "3"}, {"12.0 Mi", "12"}, {"0.4 Mi", "0"}})
        EXPECT_EQ(HVHomeStoreCell::wholeMiles(distance), whole) << distance;
    // The stores come at 12.0 miles, which the row shows as "12", and the mall name is shown in
    // capitals.
    transport->on("GET", "lat=", page(2001, 2, 2, 12.0));
    auto screen = open();
    ASSERT_TRUE(screen);
    screen->view()->layoutIfNeeded();
    screen->tableView()->layoutIfNeeded();
    auto cell = row(*screen, 0);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->milesLbl()->text(), "12");
    EXPECT_EQ(cell->mallLbl()->text(), "STORE 2001");
}

} // namespace
