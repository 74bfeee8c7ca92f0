// The store locator: one query owns the list (the device, a ZIP code, the map's area) and pages
// through the more row; the ZIP field and search; the home store's row; pins and one callout at a
// time; the details it opens.
#include "StoreLocatorTestSupport.h"

#include "stores/HVStoreDetailVC_iphone.h"
#include "stores/views/HVAnnotationView.h"
#include "stores/views/HVMapAnnotation.h"
#include "stores/views/HVStoreMapView.h"

#include "shell/HVNavigationController.h"
#include "shell/widgets/HVMoreSearchButtonCell.h"
#include "shell/widgets/HVNoDataView.h"

#include "core/service/TouchEventManager.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/OwedCompletions.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace storelocatortest;

// Fixture for the locator screen alone. It adds a colour comparison, a touch-driven map drag and a
// lookup of pins by their store index.
class StoreLocatorTest : public StoreLocatorFixture {
protected:
    // Compares 0–1 colour components against 0–255 values with a tolerance of 1.5. For example, a
    // red of 0.9725 gives 247.99, which matches 248.
    static bool sameTint(const platform::Color& colour, int red, int green, int blue) {
        return std::abs(colour.red() * 255 - red) <= 1.5 && std::abs(colour.green() * 255 - green) <= 1.5 &&
               std::abs(colour.blue() * 255 - blue) <= 1.5;
    }
    // Drags the map by `dx` points to the right and lets go.
    void dragMap(HVStoreVC_iphone& screen, double dx) {
        auto& map = *screen.mapView();
        // The drag starts dx/2 to the left of the map's centre so it ends dx/2 to the right. With
        // dx = 120 it starts 60 points left of centre and moves 12 points on each step.
        const platform::Point start =
            map.convertPointToView({map.bounds().width() / 2 - dx / 2, map.bounds().height() / 2}, nullptr);
        shell.window->touchDown(1, start);
        // Ten moves, one 60th of a second apart, so the map sees a gradual drag rather than a jump
        // before the touch is lifted.
        for (int i = 1; i <= 10; ++i) {
            advance(1.0 / 60);
            shell.window->touchMove(1, {start.x + dx * i / 10, start.y});
        }
        shell.window->touchUp(1, {start.x + dx, start.y});
    }
    // A pin's storeId() is the index of its store in stores(), not the store's number. Index 2 is
    // the third store, "1003" when the list starts at 1001. Returns null when no pin has that
    // index.
    std::shared_ptr<HVMapAnnotation> pinOf(HVStoreVC_iphone& screen, int storeIdx) {
        for (const auto& pin : screen.storeAnnotations())
            if (pin->storeId() == storeIdx)
                return pin;
        return nullptr;
    }
};

TEST_F(StoreLocatorTest, PagesTheDeviceQueryOnceAndComingBackAddsNothing) {
    // Later rules answer first: page 1 once, then page 2 (which repeats two stores of page 1).
    transport->on("GET", "lat=", page(1019, 18, 36));
    // `times(1)` lets this rule answer a single time. Page 2 then falls through to the rule above:
    // stores 1019–1036, of which 1019 and 1020 were already on page 1.
    transport->on("GET", "lat=", page(1001, 20, 36).times(1));
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->navigationItem().title(), "STORES");
    ASSERT_EQ(searches().size(), 1u);
    // The device's latitude is written into the request with six decimals.
    EXPECT_NE(searches()[0].url.find("lat=44.010000"), std::string::npos) << searches()[0].url;
    EXPECT_EQ(rangeOf(searches()[0]), "page=1,size=20");
    EXPECT_EQ(screen->stores().size(), 20u);
    // Twenty stores plus one more row, because the total of 36 is larger than what has been
    // listed.
    EXPECT_EQ(rows(*screen), 21) << "20 stores and the more row";
    EXPECT_EQ(screen->storeAnnotations().size(), 20u);

    // Two calls while page 2 is still outstanding must result in a single page-2 request.
    screen->moreSearchResults();
    screen->moreSearchResults(); // the row built again while its page is on its way asks nothing more
    settle();
    ASSERT_EQ(searches().size(), 2u);
    EXPECT_EQ(rangeOf(searches()[1]), "page=2,size=20");
    // 20 from page 1 plus 18 from page 2, minus the two repeats 1019 and 1020, gives 36.
    EXPECT_EQ(screen->stores().size(), 36u) << "the two repeated stores are listed once";
    EXPECT_EQ(rows(*screen), 36) << "no more row";
    // Once all 36 stores are listed, a further call sends nothing.
    screen->moreSearchResults();
    settle();
    EXPECT_EQ(searches().size(), 2u);

    // Away and back: the location answers at once, and the list stays as it is.
    navigation->pushViewController(std::make_shared<shelltest::StandIn>("Elsewhere"), false);
    settle();
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(searches().size(), 2u);
    EXPECT_EQ(screen->stores().size(), 36u);
    EXPECT_EQ(screen->storeAnnotations().size(), 36u) << "the pins come back with the screen";
}

TEST_F(StoreLocatorTest, AZipSearchReplacesTheListAndPagesAsZip) {
    transport->on("GET", "lat=", page(1001, 20, 36));
    // The first ZIP request is answered by the `times(1)` rule below (3001–3020 of 25). Page 2
    // gets 3021–3025 from this rule.
    transport->on("GET", "q=97012", page(3021, 5, 25));
    transport->on("GET", "q=97012", page(3001, 20, 25).times(1));
    auto screen = open();
    ASSERT_TRUE(screen);
    screen->searchField()->setText("97012");
    screen->onSearch();
    settle();
    ASSERT_EQ(searches().size(), 2u);
    EXPECT_NE(searches()[1].url.find("q=97012"), std::string::npos);
    EXPECT_EQ(rangeOf(searches()[1]), "page=1,size=20");
    ASSERT_EQ(screen->stores().size(), 20u);
    // The list is replaced, not added to: the first store is the ZIP answer's first store rather
    // than 1001.
    EXPECT_EQ(screen->stores().front()->storeId(), "3001") << "the device's stores are gone";
    EXPECT_TRUE(screen->searchingWithZipCode());
    // When the ZIP page has been handled, the shared activity indicator is no longer spinning.
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());

    screen->moreSearchResults();
    settle();
    ASSERT_EQ(searches().size(), 3u);
    EXPECT_NE(searches()[2].url.find("q=97012"), std::string::npos) << "the next page is the ZIP's";
    EXPECT_EQ(rangeOf(searches()[2]), "page=2,size=20");
    // 20 + 5 reaches the total of 25, so the more row goes away.
    EXPECT_EQ(screen->stores().size(), 25u);
    EXPECT_FALSE(screen->hasMoreRow());
}

TEST_F(StoreLocatorTest, TheZipFieldTakesFiveCharactersOrAPastedLineAndSearchesOnlyFive) {
    transport->on("GET", "lat=", page(1001, 3, 3));
    transport->on("GET", "q=", page(3001, 2, 2));
    auto screen = open();
    ASSERT_TRUE(screen);
    auto& field = *screen->searchField();

    // One proposed edit to the ZIP field: the text before, the range being replaced, the
    // replacement, and whether the edit must be allowed.
    struct Edit {
        const char* before;
        platform::CharacterRange range;
        const char* replacement;
        bool allowed;
    };
    // Typed text may grow to five characters, so a sixth character is refused. A newline is
    // allowed even after five characters, as is a pasted line ending in one. Six pasted characters
    // are refused, and replacing all five characters is allowed.
    for (const Edit& e : {Edit{"", {0, 0}, "9701", true}, Edit{"97012", {5, 0}, "3", false},
                          Edit{"9701", {4, 0}, "a", true}, Edit{"9701", {4, 0}, "\n", true},
                          Edit{"", {0, 0}, "97012\n", true}, Edit{"97012", {5, 0}, "\n", true},
                          Edit{"", {0, 0}, "970123", false}, Edit{"97012", {0, 5}, "97013", true}}) {
        SCOPED_TRACE(std::string(e.before) + " + " + e.replacement);
        field.setText(e.before);
        EXPECT_EQ(screen->textFieldShouldChangeCharactersInRange(field, e.range, e.replacement), e.allowed);
    }

    struct Search {
        const char* text;
        const char* query; // what the request carries, or nullptr when nothing is sent
    };
    // A search goes out only when the text is exactly five characters, whatever they are, and it
    // is percent-escaped: "9 &=1" is sent as 9%20%26%3D1. Four, six, or five characters plus a
    // newline give an alert instead.
    for (const Search& s :
         {Search{"9701", nullptr}, Search{"970123", nullptr}, Search{"97012\n", nullptr},
          Search{"9701a", "q=9701a"}, Search{"9 &=1", "q=9%20%26%3D1"}, Search{"97012", "q=97012"}}) {
        SCOPED_TRACE(s.text);
        const auto before = searches().size();
        field.setText(s.text);
        screen->onSearch();
        settle();
        if (s.query) {
            ASSERT_EQ(searches().size(), before + 1);
            EXPECT_NE(searches().back().url.find(s.query), std::string::npos) << searches().back().url;
            EXPECT_EQ(platform::AlertView::visibleAlert(), nullptr);
        } else {
            EXPECT_EQ(searches().size(), before);
            auto alert = platform::AlertView::visibleAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title() + "|" + alert->message(), "Error|Zip Code must be 5 digits");
            platform::AlertView::dismissAll();
        }
    }

    // Emptying the field leaves the ZIP search and empties the list.
    EXPECT_TRUE(screen->textFieldShouldChangeCharactersInRange(field, {0, 5}, ""));
    EXPECT_TRUE(screen->stores().empty());
    EXPECT_FALSE(screen->searchingWithZipCode());
}

// The ZIP result must depend only on whether its own answer names a centre. It must not depend on
// a centre left behind by some other parse in the meantime.
TEST_F(StoreLocatorTest, TheZipOutcomeComesFromItsOwnAnswer) {
    transport->on("GET", "lat=", page(1001, 3, 3));
    auto screen = open();
    ASSERT_TRUE(screen);
    struct Case {
        const char* name;
        bool answerHasCenter;
        std::size_t listed;
        const char* alert;
    };
    // Only an answer that names its own centre lists its stores, whatever was parsed meanwhile.
    for (const Case& c : {Case{"no centre", false, 0, "Unknown Location"}, Case{"own centre", true, 4, ""}}) {
        SCOPED_TRACE(c.name);
        // The fourth argument decides whether this answer carries its own Center. Each case adds a
        // rule, and the newest rule answers first.
        transport->on("GET", "q=97012", page(3001, 4, 4, c.answerHasCenter));
        screen->searchField()->setText("97012");
        screen->onSearch();
        // Another list with a centre is parsed while the ZIP answer is on its way.
        Store::parseStoresFromJSON(platform::Json{{"Center", {{"Latitude", 45.0}, {"Longitude", -120.0}}},
                                                  {"Stores", platform::Json::array()}});
        // The ZIP answer is delivered only here, after the unrelated list with a centre at 45,
        // -120 has been parsed.
        settle();
        EXPECT_EQ(screen->stores().size(), c.listed);
        auto alert = platform::AlertView::visibleAlert();
        EXPECT_EQ(alert ? alert->title() : "", c.alert);
        platform::AlertView::dismissAll();
    }
}

TEST_F(StoreLocatorTest, AStoreWithoutAPositionIsListedButKeptOffTheMap) {
    transport->on("GET", "lat=", page(1001, 3, 3));
    // A ZIP answer whose second store came without a position.
    platform::Json stores = platform::Json::array();
    // Four entries, 3001–3004. The second one loses its GeoCode, so store 3002 has no coordinates.
    for (int n = 3001; n <= 3004; ++n)
        stores.push_back(storeEntry(n));
    stores[1]["Store"]["Location"].erase("GeoCode");
    const platform::Json answer = {{"Stores", stores},
                                   {"Center", {{"Latitude", 44.0}, {"Longitude", -122.0}}}};
    // A hand-built reply. The X-Content-Range header gives a total of 4, so there is no more row.
    transport->on("GET", "q=97012",
                  FakeTransport::Reply::json(answer.dump()).header("X-Content-Range", "count 4"));
    auto screen = open();
    ASSERT_TRUE(screen);
    screen->searchField()->setText("97012");
    screen->onSearch();
    settle();
    advance(1);
    EXPECT_EQ(numbers(*screen), (std::vector<std::string>{"3001", "3002", "3003", "3004"}));
    // The store without a position still has a row, so there are four rows but only three pins.
    EXPECT_EQ(rows(*screen), 4) << "the list keeps it";
    const auto pins = screen->storeAnnotations();
    ASSERT_EQ(pins.size(), 3u);
    for (const auto& pin : pins) {
        SCOPED_TRACE(pin->storeIdString());
        EXPECT_NE(pin->storeIdString(), "3002");
        EXPECT_NEAR(pin->coordinate().latitude, 44.0, 0.1);
        // Each pin still opens its own store.
        ASSERT_LT(static_cast<std::size_t>(pin->storeId()), screen->stores().size());
        EXPECT_EQ(screen->stores()[static_cast<std::size_t>(pin->storeId())]->storeId(),
                  pin->storeIdString());
    }
    // The map shows the town around the ZIP code, not the ocean at 0,0.
    const auto region = screen->mapView()->region();
    // The region comes from the answer's centre at 44, -122 and spans less than one degree, even
    // though one store has no coordinates.
    EXPECT_LT(region.span.latitudeDelta, 1.0);
    EXPECT_LT(region.span.longitudeDelta, 1.0);
    EXPECT_NEAR(region.center.latitude, 44.0, 0.5);
    EXPECT_NEAR(region.center.longitude, -122.0, 0.5);
}

TEST_F(StoreLocatorTest, AfterTheZipFieldIsClearedTheToggleBringsBackTheStoresNearTheDevice) {
    transport->on("GET", "lat=", page(1001, 4, 4));
    transport->on("GET", "q=97012", page(3001, 2, 2));
    auto screen = open();
    ASSERT_TRUE(screen);
    auto& field = *screen->searchField();
    field.setText("97012");
    screen->onSearch();
    settle();
    ASSERT_EQ(numbers(*screen), (std::vector<std::string>{"3001", "3002"}));

    // Deleting the text leaves ZIP mode, clears the rows, and removes the pins, so no pin is left
    // whose index no longer points at a store.
    ASSERT_TRUE(screen->textFieldShouldChangeCharactersInRange(field, {0, 5}, ""));
    field.setText("");
    EXPECT_EQ(rows(*screen), 0);
    EXPECT_TRUE(screen->storeAnnotations().empty()) << "no pin stays that would open nothing";

    // Each tap on the toggle, first to list and then back to map, sends the device query again
    // from page 1 and lists 1001–1004.
    for (const char* mode : {"list", "map"}) {
        SCOPED_TRACE(mode);
        const auto before = searches().size();
        screen->mapToggleBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        // The toggle's query is checked only after the switch animation has had its full duration.
        advance(HVStoreVC_iphone::kSwitchDuration + 0.1);
        settle();
        ASSERT_EQ(searches().size(), before + 1);
        EXPECT_NE(searches().back().url.find("lat=44.010000"), std::string::npos) << searches().back().url;
        EXPECT_EQ(rangeOf(searches().back()), "page=1,size=20");
        EXPECT_EQ(numbers(*screen), (std::vector<std::string>{"1001", "1002", "1003", "1004"}));
        EXPECT_EQ(rows(*screen), 4);
    }
    EXPECT_EQ(screen->storeAnnotations().size(), 4u);
    EXPECT_FALSE(screen->searchingWithZipCode());
}

TEST_F(StoreLocatorTest, DraggingTheMapReplacesTheListWithTheAreasFirstPage) {
    // The later rule, matching the device's latitude exactly, answers device queries. Any other
    // latitude, such as the dragged map's centre, gets stores from 5001.
    transport->on("GET", "lat=", page(5001, 20, 30)); // anywhere but the device: the area's stores
    transport->on("GET", "lat=44.010000", page(1001, 20, 36));
    auto screen = open();
    ASSERT_TRUE(screen);
    // A page that succeeds in list mode must not leave the screen unable to search again.
    screen->toggleMapMode(false);
    advance(HVStoreVC_iphone::kSwitchDuration + 0.1);
    ASSERT_TRUE(screen->isInListView());
    screen->moreSearchResults();
    settle();
    ASSERT_EQ(rangeOf(searches().back()), "page=2,size=20");
    ASSERT_EQ(screen->stores().size(), 20u);
    screen->toggleMapMode(false);
    advance(HVStoreVC_iphone::kSwitchDuration + 0.1);
    ASSERT_FALSE(screen->isInListView());
    const auto before = searches().size();

    // A drag of 120 points moves the map's centre away from the device, so the next request
    // carries a different latitude.
    dragMap(*screen, 120);
    settle();
    ASSERT_EQ(searches().size(), before + 1);
    EXPECT_EQ(searches().back().url.find("lat=44.010000"), std::string::npos) << "the map's centre";
    EXPECT_EQ(rangeOf(searches().back()), "page=1,size=20");
    ASSERT_EQ(screen->stores().size(), 20u);
    EXPECT_EQ(screen->stores().front()->storeId(), "5001");
    // Once the area's page has arrived, the map no longer waits to be updated, and 20 of 30 stores
    // leaves a more row.
    EXPECT_FALSE(screen->mapNeedsUpdate());
    EXPECT_TRUE(screen->hasMoreRow());

    // The area's next page follows the area.
    screen->moreSearchResults();
    settle();
    EXPECT_EQ(rangeOf(searches().back()), "page=2,size=20");
    EXPECT_EQ(searches().back().url.find("lat=44.010000"), std::string::npos);
}

TEST_F(StoreLocatorTest, TheHomeStoreIsRowZeroAndItsOwnRowIsFolded) {
    transport->on("GET", "lat=", page(1001, 5, 5));
    // The home store is set on the profile before the screen opens. It is built from the same
    // entry as store 1003 in the list.
    auto home = Store::initWithJSON(storeEntry(1003)["Store"]);
    facade->user()->profile()->setHomeStore(home);
    auto screen = open();
    ASSERT_TRUE(screen);
    auto& table = *screen->storeTableView();
    // Five stores with a total of five gives no more row, so the home store row is row 0 and the
    // stores start at row 1.
    EXPECT_EQ(rows(*screen), 6) << "the home store and the five stores";
    EXPECT_EQ(screen->firstStoreRow(), 1);
    auto first = table.cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->reuseIdentifier(), HVStoreVC_iphone::kHomeStoreCellIdentifier);
    auto card = std::dynamic_pointer_cast<HVStoreView>(first->viewWithTag(HVStoreVC_iphone::kCardTag));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->store()->storeId(), "1003");
    EXPECT_FALSE(card->homeStoreLabel()->isHidden());
    EXPECT_GT(screen->tableViewHeightForRowAtIndexPath(table, {0, 0}), 0);
    // Row r shows store r−1. The row for 1003 (row 3) is folded to height 0 because that store is
    // already shown at row 0.
    for (int row = 1; row <= 5; ++row) {
        SCOPED_TRACE(row);
        const bool isHome = screen->stores()[static_cast<std::size_t>(row - 1)]->storeId() == "1003";
        EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {0, row}),
                  isHome ? 0.0 : HVStoreVC_iphone::kRowHeight);
    }
    // Each row opens its own store: row 0 the home store, row 1 the first listed.
    for (const auto& [row, id] : std::vector<std::pair<int, std::string>>{{0, "1003"}, {1, "1001"}}) {
        SCOPED_TRACE(row);
        // Row 0 opens the home store, 1003, and row 1 opens the first listed store, 1001. Details
        // are popped again after each check.
        screen->tableViewDidSelectRowAtIndexPath(table, {0, row});
        settle();
        auto details = std::dynamic_pointer_cast<HVStoreDetailVC_iphone>(navigation->topViewController());
        ASSERT_TRUE(details);
        EXPECT_EQ(details->store()->storeId(), id);
        EXPECT_EQ(details->delegate().get(), static_cast<HVStoreDetailDelegate*>(screen.get()));
        ASSERT_TRUE(details->coord());
        // The details screen receives the device's coordinate that the locator used for its
        // search.
        EXPECT_DOUBLE_EQ(details->coord()->latitude, kDeviceLatitude);
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

TEST_F(StoreLocatorTest, EveryRowButTheFoldedHomeStoreRowIs76PointsHigh) {
    transport->on("GET", "lat=", page(1001, 20, 25));
    facade->user()->profile()->setHomeStore(Store::initWithJSON(storeEntry(1003)["Store"]));
    auto screen = open();
    ASSERT_TRUE(screen);
    auto& table = *screen->storeTableView();
    // The total of 25 is more than the 20 listed, so the table has the home store row, 20 store
    // rows and the more row.
    ASSERT_EQ(rows(*screen), 22) << "the home store, 20 stores and the more row";
    struct Row {
        const char* name;
        int row;
        double height;
    };
    // Row 3 holds store 1003, the home store, so it is folded. Every other row, including the more
    // row, is 76 points high.
    for (const Row& r : {Row{"home store", 0, 76}, Row{"store", 1, 76}, Row{"home store's own row", 3, 0},
                         Row{"last store", 20, 76}, Row{"more row", 21, 76}}) {
        SCOPED_TRACE(r.name);
        EXPECT_DOUBLE_EQ(screen->tableViewHeightForRowAtIndexPath(table, {0, r.row}), r.height);
    }
}

TEST_F(StoreLocatorTest, AfterAppearingInMapModeTheListLiesUnderTheMapOrReachesFromTheMapsTop) {
    transport->on("GET", "lat=", page(1001, 4, 4));
    struct Case {
        const char* name;
        bool chooseHomeStore;
        bool listMode;
    };
    for (const Case& c : {Case{"stores tab, map", false, false}, Case{"choose home store, map", true, false},
                          Case{"choose home store, list", true, true}}) {
        SCOPED_TRACE(c.name);
        auto screen =
            std::dynamic_pointer_cast<HVStoreVC_iphone>(platform::SceneRegistry::shared().instantiate(
                HVStoreVC_iphone::kStoryboard, HVStoreVC_iphone::kIdentifier));
        ASSERT_TRUE(screen);
        // Choose-home-store mode and list mode are set before the screen first appears.
        if (c.chooseHomeStore)
            screen->chooseHomeStoreActive();
        if (c.listMode)
            screen->toggleMapMode();
        navigation =
            std::make_shared<platform::NavigationController>(std::make_shared<shelltest::StandIn>("Root"));
        platform::ViewController::setRootViewController(*shell.window, navigation);
        navigation->pushViewController(screen, false);
        settle();
        // Set apart before appearing again, so that whatever appearing sets shows.
        screen->tableViewTopConstraint()->setConstant(7);
        screen->tableViewHeightConstraint()->setConstant(9);
        navigation->pushViewController(std::make_shared<shelltest::StandIn>("Elsewhere"), false);
        settle();
        navigation->popViewControllerAnimated(false);
        settle();
        const double viewHeight = screen->view()->bounds().height();
        const double mapTop = screen->mapView()->frame().y();
        // Expected values: in the Stores tab in map mode, only the top moves, to the map's height.
        // In choose-home-store map mode, only the height changes, to reach from the map's top to
        // the bottom of the view. In list mode, both keep 7 and 9.
        double top = 7, height = 9;
        if (!c.listMode && !c.chooseHomeStore)
            top = screen->mapHeight();
        else if (!c.listMode)
            height = viewHeight - mapTop;
        EXPECT_DOUBLE_EQ(screen->tableViewTopConstraint()->constant(), top);
        EXPECT_DOUBLE_EQ(screen->tableViewHeightConstraint()->constant(), height);
    }
}

TEST_F(StoreLocatorTest, AppearingAddsNothingToTheTouchLog) {
    transport->on("GET", "lat=", page(1001, 4, 4));
    // The log is cleared before the screen opens, so the search below sees only what this test
    // adds.
    TouchEventManager::resetInMemoryLog();
    auto screen = open();
    ASSERT_TRUE(screen);
    navigation->pushViewController(std::make_shared<shelltest::StandIn>("Elsewhere"), false);
    settle();
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(TouchEventManager::touchLog().find("viewWillAppear"), std::string::npos)
        << TouchEventManager::touchLog();
    // A customer's action still goes in.
    screen->toggleMapMode(false);
    advance(HVStoreVC_iphone::kSwitchDuration + 0.1);
    EXPECT_NE(TouchEventManager::touchLog().find("-[HVStoreVC_iphone toggleMapMode:]"), std::string::npos);
}

TEST_F(StoreLocatorTest, OneCalloutAtATimeOpensItsOwnStore) {
    transport->on("GET", "lat=", page(1001, 30, 30));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->storeAnnotations().size(), 30u);
    auto& map = *screen->mapView();
    // Indexes 2 and 4 are stores 1003 and 1005 in a list that starts at 1001.
    auto first = pinOf(*screen, 2);
    auto second = pinOf(*screen, 4);
    ASSERT_TRUE(first && second);

    map.selectAnnotation(first, false);
    auto callout = screen->openCallout();
    ASSERT_TRUE(callout);
    EXPECT_EQ(callout->storeIdx(), 2);
    // While a callout is open, touches on the other pins are blocked. Dismissing the details
    // screen lifts the block again (see the end of this test).
    EXPECT_TRUE(screen->blockAnnotationTouches());
    ASSERT_TRUE(shelltest::findLabel(*callout, "STORE 1003"));

    // Selecting the second pin takes the first one's callout away before the new one opens.
    map.selectAnnotation(second, false);
    // Counts the pin views that hold a callout subview. Exactly one may be found after the second
    // selection.
    int open = 0;
    for (const auto& pin : screen->storeAnnotations())
        if (auto view = map.viewForAnnotation(pin); view && view->viewWithTag(HVStoreVC_iphone::kCalloutTag))
            ++open;
    EXPECT_EQ(open, 1);
    callout = screen->openCallout();
    ASSERT_TRUE(callout);
    EXPECT_EQ(callout->storeIdx(), 4);

    // A tap on the callout, above the pin's own bounds, opens that store.
    const platform::Rect inWindow = callout->convertRectToView(callout->bounds(), nullptr);
    shell.window->tap({inWindow.midX(), inWindow.midY()});
    settle();
    auto details = std::dynamic_pointer_cast<HVStoreDetailVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(details);
    EXPECT_EQ(details->store()->storeId(), "1005");
    details->willDismiss();
    settle();
    EXPECT_FALSE(screen->blockAnnotationTouches());
}

TEST_F(StoreLocatorTest, FittingUsesTheFirstElevenPins) {
    transport->on("GET", "lat=", page(1001, 20, 20));
    auto screen = open();
    ASSERT_TRUE(screen);
    auto& map = *screen->mapView();
    // Move every pin after the eleventh far away: the fitted area must not reach them.
    auto pins = screen->storeAnnotations();
    ASSERT_EQ(pins.size(), 20u);
    // Pins 11 to 19 are moved to 10, 10, which is far from the stores near 44, -122.
    for (std::size_t i = 11; i < pins.size(); ++i)
        pins[i]->setCoordinate({10.0, 10.0});
    // After fitting, the span stays under one degree. Each of the first eleven pins lies within
    // half the span of the centre's latitude, with a tolerance of 1e-9.
    screen->fitMapToAnnotations();
    advance(1);
    const auto region = map.region();
    EXPECT_LT(region.span.latitudeDelta, 1.0);
    for (std::size_t i = 0; i < 11; ++i) {
        const auto c = pins[i]->coordinate();
        EXPECT_LE(std::abs(c.latitude - region.center.latitude), region.span.latitudeDelta / 2 + 1e-9);
    }
}

TEST_F(StoreLocatorTest, TheToggleSwitchesModesAndReloadsTheCurrentQuery) {
    transport->on("GET", "lat=", page(1001, 4, 4));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->isInListView());
    EXPECT_EQ(screen->mapToggleBtn()->currentTitle(), "LIST");
    EXPECT_DOUBLE_EQ(screen->tableViewTopConstraint()->constant(), screen->mapHeight());
    const auto before = searches().size();

    // The second tap arrives while the first switch is still animating. It neither reverses the
    // switch nor sends a second query.
    screen->mapToggleBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    screen->mapToggleBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(HVStoreVC_iphone::kSwitchDuration + 0.1);
    settle();
    EXPECT_TRUE(screen->isInListView()) << "the second tap came while the first switch moved";
    EXPECT_EQ(screen->mapToggleBtn()->currentTitle(), "MAP");
    EXPECT_DOUBLE_EQ(screen->tableViewTopConstraint()->constant(), 0);
    ASSERT_EQ(searches().size(), before + 1);
    EXPECT_EQ(rangeOf(searches().back()), "page=1,size=20");
    EXPECT_EQ(screen->stores().size(), 4u);
}

// The switch's own query answers while the switch still moves: the rows and pins it moved are
// replaced under it. Every tap on MAP or LIST must still switch, each time.
TEST_F(StoreLocatorTest, TheToggleKeepsSwitchingWhenItsOwnAnswerReplacesTheRowsAndPinsItMoves) {
    transport->on("GET", "lat=", page(1001, 20, 36));
    // The home store's row is built afresh with every answer.
    facade->user()->profile()->setHomeStore(Store::initWithJSON(storeEntry(1003)["Store"]));
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->isInListView());
    // Four rounds alternate between map and list, starting from map, and each round is one real
    // tap on the toggle.
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        const bool wasList = screen->isInListView();
        const auto before = searches().size();
        const auto& button = *screen->mapToggleBtn();
        // The tap lands at the button's centre, converted to window coordinates, so it goes
        // through hit testing.
        const platform::Point centre =
            button.convertPointToView({button.bounds().width() / 2, button.bounds().height() / 2}, nullptr);
        shell.window->touchDown(1, centre);
        shell.window->touchUp(1, centre);
        ASSERT_TRUE(screen->isAnimating()) << "the tap starts the switch";
        // A quarter of the way through the switch, `drain()` delivers the switch's own answer. The
        // rows and pins being moved are rebuilt, including the home store row.
        advance(HVStoreVC_iphone::kSwitchDuration / 4);
        drain(); // the answer lands mid-switch
        ASSERT_EQ(searches().size(), before + 1);
        ASSERT_EQ(screen->stores().size(), 20u);
        advance(HVStoreVC_iphone::kSwitchDuration);
        settle();
        EXPECT_FALSE(screen->isAnimating()) << "the switch has ended";
        // No completion may still be owed after the switch. Otherwise the next tap could be taken
        // for a switch still under way.
        EXPECT_EQ(platform::OwedCompletions::describe(), std::vector<std::string>{}) << "nothing is owed";
        EXPECT_NE(screen->isInListView(), wasList);
        EXPECT_EQ(screen->mapToggleBtn()->currentTitle(), wasList ? "LIST" : "MAP");
    }
}

TEST_F(StoreLocatorTest, TheDrawersEntryOpensTheListInChooseHomeStoreMode) {
    transport->on("GET", "lat=", page(1001, 4, 4));
    auto screen = std::dynamic_pointer_cast<HVStoreVC_iphone>(platform::SceneRegistry::shared().instantiate(
        HVStoreVC_iphone::kStoryboard, HVStoreVC_iphone::kIdentifier));
    ASSERT_TRUE(screen);
    // Choose-home-store mode and list mode are set before the screen is pushed, as they are when
    // the screen is opened from the drawer.
    screen->chooseHomeStoreActive();
    screen->toggleMapMode();
    navigation =
        std::make_shared<platform::NavigationController>(std::make_shared<shelltest::StandIn>("Root"));
    platform::ViewController::setRootViewController(*shell.window, navigation);
    navigation->pushViewController(screen, false);
    settle();
    EXPECT_TRUE(screen->isInListView());
    EXPECT_EQ(screen->navigationItem().title(), "CHOOSE HOME STORE");
    EXPECT_DOUBLE_EQ(screen->tableViewTopConstraint()->constant(), 0);
    // Selecting row 0 opens details that are also in choose-home-store mode.
    screen->tableViewDidSelectRowAtIndexPath(*screen->storeTableView(), {0, 0});
    settle();
    auto details = std::dynamic_pointer_cast<HVStoreDetailVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->isChooseHomeStoreActive());
}

} // namespace

// Drawings of the locator (also kept in store-locator-previews/ of the build folder for a look): the
// map with an open callout, and the list with the home store first.
TEST_F(StoreLocatorTest, TheLocatorDrawsItsMapCalloutAndList) {
    transport->on("GET", "lat=", page(1001, 20, 36));
    facade->user()->profile()->setHomeStore(Store::initWithJSON(storeEntry(1003)["Store"]));
    auto screen = open();
    ASSERT_TRUE(screen);
    // If HV_BINARY_DIR is unset or empty, the pictures go under the current directory.
    const char* binary = std::getenv("HV_BINARY_DIR");
    const auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "store-locator-previews";
    std::filesystem::create_directories(folder);

    // Index 5 is store 1006, which the callout's labels must name.
    auto pin = pinOf(*screen, 5);
    ASSERT_TRUE(pin);
    screen->mapView()->selectAnnotation(pin, false);
    auto callout = screen->openCallout();
    ASSERT_TRUE(callout);
    advance(0.5);
    shell.window->layoutIfNeeded();
    platform::ViewRenderer::writePng(*shell.window, folder / "map-callout.png", 2.0);
    // The callout names the pin's store and lies inside the map, drawn over it where it can be tapped.
    EXPECT_TRUE(shelltest::findLabel(*callout, "STORE 1006"));
    EXPECT_TRUE(shelltest::findLabel(*callout, "1006 MAIN ST"));
    // In map coordinates the callout must not sit more than one point above the map's top or past
    // its right edge.
    const platform::Rect inMap = callout->convertRectToView(callout->bounds(), screen->mapView().get());
    EXPECT_GE(inMap.minY(), -1.0);
    EXPECT_LE(inMap.maxX(), screen->mapView()->bounds().width() + 1);
    const platform::Rect inWindow = callout->convertRectToView(callout->bounds(), nullptr);
    // Walks up from the view that was hit until it reaches the callout or runs out of superviews.
    // Reaching the callout means the hit view is the callout or lies inside it.
    auto hit = shell.window->hitTest({inWindow.midX(), inWindow.midY()}, nullptr);
    while (hit && hit != callout)
        hit = hit->superview() ? hit->superview()->shared_from_this() : nullptr;
    EXPECT_EQ(hit, callout) << "nothing covers the callout";

    screen->toggleMapMode(false);
    advance(HVStoreVC_iphone::kSwitchDuration + 0.1);
    shell.window->layoutIfNeeded();
    platform::ViewRenderer::writePng(*shell.window, folder / "list-home-store.png", 2.0);
    // The list covers the map; its first row is the home store's card on its own tint, and its next
    // rows are the other stores (the home store's own row folded away).
    auto& table = *screen->storeTableView();
    auto home = table.cellForRowAtIndexPath({0, 0});
    ASSERT_TRUE(home);
    auto card = std::dynamic_pointer_cast<HVStoreView>(home->viewWithTag(HVStoreVC_iphone::kCardTag));
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->homeStoreLabel()->isHidden());
    EXPECT_EQ(card->homeStoreNameLabel()->text(), "STORE 1003");
    auto picture = platform::ViewRenderer::snapshot(*shell.window, 1.0);
    ASSERT_TRUE(picture);
    const platform::Rect homeRow = home->convertRectToView(home->bounds(), nullptr);
    const platform::Rect map = screen->mapView()->convertRectToView(screen->mapView()->bounds(), nullptr);
    EXPECT_LE(homeRow.minY(), map.minY() + 1) << "the list lies over the map";
    // The pixel is taken four points in from the home row's top right corner, which lies on the
    // card's own tint (248, 247, 246 on a 0–255 scale).
    EXPECT_TRUE(sameTint(
        picture->pixelColor(static_cast<int>(homeRow.maxX()) - 4, static_cast<int>(homeRow.minY()) + 4), 248,
        247, 246));
    std::vector<std::string> shown;
    // Rows 1 to 3 are 1001, 1002 and 1003. The 1003 row has zero height and is skipped, which
    // leaves 1001 and 1002.
    for (int row = 1; row <= 3; ++row) {
        auto cell = table.cellForRowAtIndexPath({0, row});
        ASSERT_TRUE(cell);
        if (cell->frame().height() == 0)
            continue;
        auto rowCard = std::dynamic_pointer_cast<HVStoreView>(cell->viewWithTag(HVStoreVC_iphone::kCardTag));
        ASSERT_TRUE(rowCard);
        shown.push_back(rowCard->homeStoreNameLabel()->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"STORE 1001", "STORE 1002"}));
}

TEST_F(StoreLocatorTest, LeavingFromTheBackButtonPopsEveryPushedLocator) {
    transport->on("GET", "lat=", page(1001, 4, 4));
    for (const bool fromDrawer : {true, false}) {
        SCOPED_TRACE(fromDrawer ? "pushed by the drawer" : "pushed elsewhere");
        auto screen =
            std::dynamic_pointer_cast<HVStoreVC_iphone>(platform::SceneRegistry::shared().instantiate(
                HVStoreVC_iphone::kStoryboard, HVStoreVC_iphone::kIdentifier));
        ASSERT_TRUE(screen);
        // This tag marks the screen as opened from the dashboard. Both tagged and untagged screens
        // must return to the root when they leave.
        if (fromDrawer)
            screen->view()->setTag(HVNavigationController::kOpenedFromDashboardTag);
        navigation =
            std::make_shared<platform::NavigationController>(std::make_shared<shelltest::StandIn>("Root"));
        platform::ViewController::setRootViewController(*shell.window, navigation);
        navigation->pushViewController(screen, false);
        settle();
        screen->willDismiss();
        settle();
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
    }
}
