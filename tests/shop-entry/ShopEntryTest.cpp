// The entry operations of the search screen, the scanner and the Shop menu over the scripted
// transport, a scripted camera and a recording link opener.
#include "shop-search/SearchTestSupport.h"

#include "shop/HVShopTVC_iphone.h"
#include "shop/HVZXingScannerVC.h"

#include "core/model/WatchListItem.h"
#include "core/service/Profile.h"
#include "core/service/User.h"
#include "platform/services/BarcodeWriter.h"
#include "platform/services/CameraFrame.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/ScriptedFrameSource.h"
#include "platform/services/URLOpener.h"
#include "platform/services/Vibration.h"
#include "platform/ui/AlertView.h"

namespace {

using namespace searchtest;

// A camera picture of the text as a Code 128 barcode drawn by the platform's writer.
platform::CameraFrame code128Frame(const std::string& text) {
    platform::CameraFrame frame;
    auto matrix = platform::BarcodeWriter::encode(text, platform::BarcodeFormat::Code128, 480, 160, 20);
    // If the writer returns nothing, the frame keeps zero width and height and an empty buffer, so
    // the scanner has nothing to decode.
    if (!matrix)
        return frame;
    frame.width = matrix->width();
    frame.height = matrix->height();
    // The size is computed in size_t so the product of the two ints cannot overflow; each pixel
    // then goes to index y times width plus x.
    frame.luminance.resize(static_cast<std::size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.luminance[static_cast<std::size_t>(y) * frame.width + x] = matrix->get(x, y) ? 0 : 255;
    return frame;
}

class ShopEntryTest : public SearchFixture {
public:
    void SetUp() override {
        SearchFixture::SetUp();
        // Every catalog search, including the facet fetch, gets the same first page back, so each
        // test only checks what was sent.
        transport->on("GET", "catalog/search", FakeTransport::Reply::json(page(1, 20, paging(0, 20))));
        // The recording launcher takes the place of the shared opener's launcher, so opened links
        // are recorded rather than launched.
        launcher = std::make_shared<platform::RecordingLauncher>();
        platform::URLOpener::shared().setLauncher(launcher);
        camera = std::make_shared<platform::ScriptedFrameSource>();
        HVZXingScannerVC::setFrameSource(camera);
        // The count is reset so each test sees only the vibrations its own scans cause.
        platform::Vibration::resetCount();
    }
    // TearDown undoes what SetUp installed, plus the camera permission some tests set, before the
    // base fixture tears down.
    void TearDown() override {
        HVZXingScannerVC::setFrameSource(nullptr);
        platform::URLOpener::shared().setLauncher(nullptr);
        platform::PermissionStore::shared().setStatus(platform::PermissionKind::Camera,
                                                      platform::AuthorizationStatus::NotDetermined);
        SearchFixture::TearDown();
    }
    std::shared_ptr<platform::RecordingLauncher> launcher;
    std::shared_ptr<platform::ScriptedFrameSource> camera;

    // The Shop menu on the tab's navigation stack, for a customer whose profile lists these platforms
    // (none: a guest without a profile).
    std::shared_ptr<HVShopTVC_iphone> openMenu(const std::optional<std::vector<std::string>>& platforms) {
        // A list, even an empty one, gives the user a profile with those platforms; nullopt
        // removes the profile, as for a guest.
        if (platforms) {
            auto profile = Profile::create();
            profile->setPlatforms(*platforms);
            facade->user()->setProfile(profile);
        } else {
            facade->user()->setProfile(nullptr);
        }
        auto menu = HVShopTVC_iphone::create();
        navigation = HVNavigationController::create(menu);
        platform::ViewController::setRootViewController(*shell->window, navigation);
        // Laying out the window makes the table build its rows before the test measures them or
        // counts their fade-ins.
        shell->window->layoutIfNeeded();
        return menu;
    }
};

TEST_F(ShopEntryTest, SortKeysChooseTheSortOfAPresetSearch) {
    struct Case {
        const char* key;
        const char* sortBy;
        const char* direction;
    };
    // Only the exact keys choose a sort; an empty key and PriceAscending, which differs only in
    // case, both fall back to Popularity with direction 1.
    const Case cases[] = {{"priceAscending", "Price", "0"},
                          {"priceDescending", "Price", "1"},
                          {"releaseDate", "Release", "1"},
                          {"", "Popularity", "1"},
                          {"PriceAscending", "Popularity", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        openSearch();
        screen->performSearchWithSearchTerm("drift", c.key, {}, false);
        settleAll();
        EXPECT_EQ(lastSearchValue("search"), "drift");
        EXPECT_EQ(lastSearchValue("sortBy"), c.sortBy);
        EXPECT_EQ(lastSearchValue("sortDirection"), c.direction);
    }
}

TEST_F(ShopEntryTest, FacetValueTextsAreLookedUpIgnoringCaseInTheFirstFacetOfTheirName) {
    Json navigation = facets();
    // A second facet of the same name whose value the first lacks: never searched.
    navigation["Filters"].push_back(
        {{"Name", "Platform"},
         {"FilterValues", Json::array({{{"Name", "Pulse X"}, {"Id", "platform-pulsex"}}})}});
    Json answer = Json::parse(page(1, 20, paging(0, 20)));
    answer["Navigation"] = navigation;
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(answer.dump()));
    openSearch();
    // The lowercase facet name and the uppercase value still match, so platform:ELECTRONICS
    // becomes platform-elect, while Platform:Pulse X finds no value and is dropped from the
    // filter.
    screen->performSearchWithSearchTerm(
        "", "", {"platform:ELECTRONICS", "Category:Accessories", "Platform:Pulse X"}, true);
    settleAll();
    const auto sent = searches();
    ASSERT_EQ(sent.size(), 2u) << "the facet fetch, then the search";
    EXPECT_EQ(queryValue(sent[0], "includeNavigation"), "True");
    EXPECT_EQ(queryValue(sent[1], "filter"), "platform-elect+category-accessories");
    // Fresh items built from the same JSON report selected, so selection is not held only on the
    // items the search created.
    EXPECT_TRUE(FilterItem::initWithJSON({{"Name", "Electronics"}, {"Id", "platform-elect"}})->selected());
    EXPECT_TRUE(
        FilterItem::initWithJSON({{"Name", "Accessories"}, {"Id", "category-accessories"}})->selected());
    EXPECT_FALSE(FilterItem::initWithJSON({{"Name", "Pulse X"}, {"Id", "platform-pulsex"}})->selected());
    EXPECT_EQ(screen->title(), "SHOP");
}

// Filter ids found in no facet are dropped, so the search still makes its facet fetch and then
// searches with the term alone and no filter key.
TEST_F(ShopEntryTest, ASavedSearchWhoseValuesAreGoneRunsWithItsTermOnly) {
    openSearch();
    auto item = std::make_shared<WatchListItem>();
    item->setSearchTerm("harbor");
    item->setFilterList({"platform-gone", "condition-gone"});
    screen->performSearchWithWatchListItem(item);
    settleAll();
    ASSERT_EQ(searches().size(), 2u);
    EXPECT_EQ(lastSearchValue("search"), "harbor");
    EXPECT_EQ(queryValue(searches().back(), "filter"), "");
    EXPECT_FALSE(screen->searchValues().contains("filter"));
}

TEST_F(ShopEntryTest, TheScannerHandsOverOneResultAndPopsOnce) {
    // Permission is granted before the scanner opens, so it starts the scripted camera rather than
    // asking.
    platform::PermissionStore::shared().setStatus(platform::PermissionKind::Camera,
                                                  platform::AuthorizationStatus::Authorized);
    openSearch();
    screen->onBarcodePicker();
    advance(1);
    auto scanner = std::dynamic_pointer_cast<HVZXingScannerVC>(navigation->topViewController());
    ASSERT_TRUE(scanner) << "the scan button opens the scanner";
    EXPECT_EQ(screen->barCodeScanner(), scanner);
    ASSERT_TRUE(camera->isRunning());
    const platform::CameraFrame frame = code128Frame("712345678904");
    camera->push(frame);
    // The same frame is pushed twice to show that a second read, arriving before the scanner has
    // gone, adds no vibration, pop or search.
    camera->push(frame);
    settleAll(1);
    EXPECT_EQ(platform::Vibration::count(), 1u);
    EXPECT_EQ(navigation->topViewController(), screen) << "one pop";
    EXPECT_EQ(searches().size(), 1u) << "one result";
    EXPECT_EQ(lastSearchValue("search"), "712345678904");
    EXPECT_EQ(lastSearchValue("searchMode"), "UPC");
    EXPECT_FALSE(camera->isRunning()) << "leaving releases the camera";
    // The code search is kept for the next sort and page.
    screen->sortView()->onSortPriceAction();
    settleAll();
    EXPECT_EQ(lastSearchValue("searchMode"), "UPC");
}

TEST_F(ShopEntryTest, CameraPermissionDeniedAlertsThenPopsAndRestrictedDoesNothing) {
    // Denied shows the scanner's message and pops back once it is dismissed; Restricted shows no
    // alert and leaves the scanner on top, and neither starts the camera.
    for (auto status : {platform::AuthorizationStatus::Denied, platform::AuthorizationStatus::Restricted}) {
        const bool denied = status == platform::AuthorizationStatus::Denied;
        SCOPED_TRACE(denied ? "denied" : "restricted");
        platform::PermissionStore::shared().setStatus(platform::PermissionKind::Camera, status);
        openSearch();
        screen->onBarcodePicker();
        advance(1);
        auto alert = platform::AlertView::visibleAlert();
        EXPECT_EQ(alert != nullptr, denied);
        EXPECT_FALSE(camera->isRunning());
        if (alert) {
            EXPECT_EQ(alert->message(), HVZXingScannerVC::kDeniedMessage);
            alert->dismissWithClickedButtonIndex(0, false);
            advance(1);
            EXPECT_EQ(navigation->topViewController(), screen);
        } else {
            EXPECT_EQ(navigation->topViewController()->className(), "HVZXingScannerVC");
        }
        // Both are dropped so the next status gets a new stack and search screen from openSearch.
        navigation.reset();
        screen.reset();
    }
}

TEST_F(ShopEntryTest, ACodeThatReadsAsAWebAddressOpensOnlyThroughTheLinkCheck) {
    enum class Outcome { Opened, Searched, Nothing };
    struct Case {
        const char* code;
        Outcome outcome;
        const char* opened;
    };
    const Case cases[] = {
        {"www.vantorra.example/deals", Outcome::Opened, "http://www.vantorra.example/deals"},
        {"https://www.vantorra.example/a%20b", Outcome::Opened, "https://www.vantorra.example/a%20b"},
        {"HTTP://www.vantorra.example", Outcome::Searched, ""},
        // A web address the link check refuses opens nothing and is not a product code either.
        {"http://", Outcome::Nothing, ""},
        {"712345678904", Outcome::Searched, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        launcher->clear();
        // Launches and requests are cleared so each case counts only its own.
        transport->clearRequests();
        openSearch();
        screen->zxResult(c.code);
        settleAll();
        switch (c.outcome) {
        case Outcome::Opened:
            ASSERT_EQ(launcher->launched().size(), 1u);
            EXPECT_EQ(launcher->launched().front(), c.opened);
            EXPECT_TRUE(searches().empty());
            break;
        case Outcome::Searched:
            EXPECT_TRUE(launcher->launched().empty());
            EXPECT_EQ(lastSearchValue("search"), c.code);
            EXPECT_EQ(lastSearchValue("searchMode"), "UPC");
            break;
        case Outcome::Nothing:
            EXPECT_TRUE(launcher->launched().empty());
            EXPECT_TRUE(searches().empty());
            EXPECT_FALSE(screen->showingProducts());
            break;
        }
    }
}

TEST_F(ShopEntryTest, ThePreferredConsolesRowShowsOnlyForConsolesBesideRetroArcade) {
    struct Case {
        const char* name;
        std::optional<std::vector<std::string>> platforms;
        double height;
    };
    // Row 1 is hidden at height 0 unless the profile lists some platform other than Retro/Arcade;
    // rows 0 and 6 keep fixed heights either way.
    const Case cases[] = {
        {"guest", std::nullopt, 0},
        {"no platform", std::vector<std::string>{}, 0},
        {"only Retro/Arcade", std::vector<std::string>{"Retro/Arcade"}, 0},
        {"one console", std::vector<std::string>{"Nova 5"}, 74},
        {"two, one Retro/Arcade", std::vector<std::string>{"Retro/Arcade", "Nova 5"}, 74},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto menu = openMenu(c.platforms);
        advance(2);
        const auto table = menu->shopTableView();
        EXPECT_EQ(table->rectForRowAtIndexPath({0, 1}).height(), c.height);
        EXPECT_EQ(table->rectForRowAtIndexPath({0, 0}).height(), 40);
        EXPECT_EQ(table->rectForRowAtIndexPath({0, 6}).height(), 74);
        navigation.reset();
    }
}

TEST_F(ShopEntryTest, ThePreferredConsolesRowSearchesEveryPlatformWithPCGamingAsPC) {
    Json answer = Json::parse(page(1, 20, paging(0, 20)));
    // Adding a PC value to the first facet gives Pc Gaming the id platform-pc; Nova 5 becomes
    // platform-nova5, and the two ids are joined by plus.
    answer["Navigation"]["Filters"][0]["FilterValues"].push_back({{"Name", "PC"}, {"Id", "platform-pc"}});
    transport->on("GET", "catalog/search", FakeTransport::Reply::json(answer.dump()));
    auto menu = openMenu(std::vector<std::string>{"Nova 5", "Pc Gaming"});
    advance(2);
    menu->shopTableView()->userSelectRowAtIndexPath({0, 1});
    // A second tap on the same row must not push another search screen.
    menu->shopTableView()->userSelectRowAtIndexPath({0, 1});
    settleAll(1);
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "a second tap opens nothing more";
    auto search = std::dynamic_pointer_cast<HVSearchVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(search) << "the row pushes the search screen";
    EXPECT_EQ(search->title(), "SHOP");
    const auto sent = searches();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(queryValue(sent[0], "includeNavigation"), "True");
    EXPECT_EQ(queryValue(sent[1], "filter"), "platform-nova5+platform-pc");
    EXPECT_EQ(queryValue(sent[1], "sortBy"), "Popularity");
    EXPECT_EQ(queryValue(sent[1], "sortDirection"), "1");
    // The static mapping is checked directly: with an empty second argument, row 6 gives the
    // accessories filter and row 2 the pre-release filter.
    EXPECT_EQ(HVShopTVC_iphone::filtersForRow(6, {}), std::vector<std::string>{"Category:Accessories"});
    EXPECT_EQ(HVShopTVC_iphone::filtersForRow(2, {}), std::vector<std::string>{"Availability:Pre-Release"});
}

TEST_F(ShopEntryTest, MenuRowsFlyInOneTenthOfASecondApart) {
    auto menu = openMenu(std::vector<std::string>{"Nova 5"});
    // When each row starts to show, on the run loop's clock.
    std::vector<double> shownAt(HVShopTVC_iphone::kRowCount, -1);
    for (double t = 0; t <= 2.0; t += 0.01) {
        for (int row = 0; row < HVShopTVC_iphone::kRowCount; ++row)
            if (shownAt[row] < 0 && menu->tableCells()[row]->presentationAlpha() > 0)
                shownAt[row] = t;
        advance(0.01);
    }
    for (int row = 0; row < HVShopTVC_iphone::kRowCount; ++row) {
        SCOPED_TRACE(row);
        // Row r must start about 0.1 × (r + 1) s after opening, so row 0 starts at 0.1 and row 6
        // at 0.7; the 0.025 margin covers the 10 ms step and the drift from adding 0.01
        // repeatedly.
        EXPECT_NEAR(shownAt[row], 0.1 * (row + 1), 0.025);
        EXPECT_EQ(menu->tableCells()[row]->alpha(), 1.0);
    }
    // After the run, delayValue holds 0.7, row 6's 0.1 × 7.
    EXPECT_NEAR(menu->delayValue(), 0.7, 1e-9);
    // Coming back starts the delays again.
    navigation->pushViewController(std::make_shared<shelltest::StandIn>("HVSearchVC_iphone"), false);
    advance(1);
    navigation->popViewControllerAnimated(false);
    shell->window->layoutIfNeeded();
    advance(0.01);
    // 10 ms after the pop, row 6 is still transparent, so coming back restarts the fade-ins rather
    // than showing the rows at once.
    EXPECT_EQ(menu->tableCells()[6]->presentationAlpha(), 0);
    advance(2);
    // The delay ends at 0.7 again instead of growing from the first run's value, so it starts over
    // from zero on each return.
    EXPECT_NEAR(menu->delayValue(), 0.7, 1e-9);
}

} // namespace
