// The electronics search: the family order, the variant rules of a tapped device, the page stack's
// back steps, a family's next pages and deep-linked terms.
#include "ElectronicsTestSupport.h"

namespace {

using namespace electronicstest;

// Adds nothing of its own. Each test runs on ElectronicsFixture's scripted family list and
// three-hit search.
class ElectronicsSearchTest : public ElectronicsFixture {};

// A plain TEST, because orderFamilies works on a vector alone, with no screen.
TEST(DeviceFamilyOrderTest, IpAndSamsungLinesLeadInAnswerOrderAndTheRestIsSortedWithoutCase) {
    const struct {
        std::vector<std::string> answer;
        std::vector<std::string> shown;
    } cases[] = {
        {{"Samsung Loom", "iPrism", "Lumen", "iPrism Slate", "Corvid"},
         {"iPrism", "iPrism Slate", "Samsung Loom", "Corvid", "Lumen"}},
        // Only the exact "iP" opens the first group.
        {{"IPRISM", "iPrism", "apex", "Zed"}, {"iPrism", "apex", "IPRISM", "Zed"}},
        // Copies of a leading name leave the rest with it.
        {{"Zeta", "iPrism", "Samsung Loom", "iPrism", "alpha", "Samsung Loom"},
         {"iPrism", "iPrism", "Samsung Loom", "Samsung Loom", "alpha", "Zeta"}},
        {{}, {}},
    };
    // In the first case, the two "iP" names keep their answer order, then comes "Samsung Loom",
    // and Corvid and Lumen follow in sorted order. An empty answer stays empty.
    for (const auto& c : cases)
        EXPECT_EQ(HVDeviceFamilyTableViewController::orderFamilies(c.answer), c.shown);
}

TEST_F(ElectronicsSearchTest, ATappedDeviceOpensTheEstimateThePickerOrTheAlertByItsVariants) {
    // Names the screen that a tap must leave on top.
    enum class Opens { Estimate, Picker, Alert };
    const struct {
        const char* name;
        std::vector<int> conditions;
        Opens opens;
    } cases[] = {
        {"one variant of two conditions", {2}, Opens::Estimate},
        {"one variant of one condition", {1}, Opens::Alert},
        {"no variants", {}, Opens::Alert},
        {"two variants, one usable", {1, 3}, Opens::Picker},
        {"three usable variants", {3, 3, 2}, Opens::Picker},
        {"two variants, none usable", {1, 0}, Opens::Alert},
    };
    // A keyword search lists the fixture's three hits. Each case then taps hit 0 after scripting
    // its own device answer.
    openDevices("lumen");
    ASSERT_EQ(devices->searchResults().size(), 3u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport->on("GET", "trade/devices/",
                      FakeTransport::Reply::json(device("Lumen Phone 0", c.conditions).dump()));
        tapResult(0);
        auto top = navigation->topViewController();
        switch (c.opens) {
        case Opens::Estimate: {
            auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(top);
            ASSERT_TRUE(estimate);
            // The screen keeps the device it parsed from the details answer.
            ASSERT_TRUE(devices->product());
            // A lone usable variant is selected without the picker being shown.
            EXPECT_EQ(devices->product()->selectedVariant(), devices->product()->deviceVariants().front());
            break;
        }
        case Opens::Picker: {
            auto picker = std::dynamic_pointer_cast<HVTradeCenterDetailsVC_iphone>(top);
            ASSERT_TRUE(picker);
            // The picker holds the same product object as the search.
            EXPECT_EQ(picker->product(), devices->product());
            // The picker lists every variant, usable or not. For example, {1, 3} opens it with two
            // titles.
            EXPECT_EQ(picker->productTitleArray().size(), c.conditions.size());
            break;
        }
        case Opens::Alert: {
            // On an alert, the search stays on top and nothing is pushed.
            EXPECT_EQ(top, devices);
            auto alert = platform::AlertView::visibleAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), "Error");
            EXPECT_EQ(alert->message(), "Item cannot be selected at this time.");
            break;
        }
        }
        // Resets between cases: this dismisses any alert and returns to the results, so the next
        // tap starts from the same page.
        platform::AlertView::dismissAll();
        navigation->popToViewController(devices.get(), false);
        settleAll();
    }
    // The name is sent trimmed of the hit's spaces and tab.
    const auto details = transport->requestsMatching("trade/devices/");
    // One details request per tap, so no tap reuses an earlier answer.
    ASSERT_EQ(details.size(), std::size(cases));
    // The hit " Lumen Phone 0\t" goes out as "Lumen Phone 0", with its spaces percent-encoded as
    // %20.
    EXPECT_NE(details.front().url.find("trade/devices/Lumen%20Phone%200"), std::string::npos)
        << details.front().url;
}

TEST_F(ElectronicsSearchTest, BackStepsUpThePageStackFromEachOfItsFourStates) {
    using Stack = std::vector<std::string>;
    const std::string category = "HVDeviceCategoryTableViewController";
    const std::string family = "HVDeviceFamilyTableViewController";
    const std::string results = "HVTradeCenterDeviceSearchVC_iphone";
    const struct {
        const char* name;
        // Drives a freshly opened search to the state under test.
        std::function<void(ElectronicsSearchTest&)> reach;
        Stack before;
        Stack after;
    } cases[] = {
        {"categories", [](ElectronicsSearchTest&) {}, {category}, {}},
        {"families", [](ElectronicsSearchTest& t) { t.tapCategory(0); }, {category, family}, {category}},
        {"keyword results",
         [](ElectronicsSearchTest& t) { t.devices->performSearchWithSearchTerm(std::string("lumen")); },
         {category, results},
         {category}},
        {"family results",
         [](ElectronicsSearchTest& t) {
             t.tapCategory(0);
             t.tapFamily(2);
         },
         {category, family, results},
         {category, family}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds a new navigation stack and search screen, so no page carries over from
        // the case before.
        openDevices();
        c.reach(*this);
        settleAll();
        ASSERT_EQ(stack(), c.before);
        back();
        if (c.after.empty()) {
            EXPECT_EQ(navigation->topViewController()->className(), "HVTradeCenterMainVC_iphone");
            continue;
        }
        EXPECT_EQ(navigation->topViewController(), devices);
        EXPECT_EQ(stack(), c.after);
        // The header is out of sight and the list empty; the page now on top shows, in front.
        EXPECT_EQ(devices->searchResultsTopSpaceConstraint()->constant(),
                  -devices->searchResultsView()->frame().height());
        EXPECT_TRUE(devices->searchResults().empty());
        const auto top = devices->pages().back()->view();
        EXPECT_FALSE(top->isHidden());
        EXPECT_EQ(top->superview(), devices->searchTable().get());
        EXPECT_EQ(devices->searchTable()->subviews().back(), top);
        EXPECT_EQ(devices->title(), "ELECTRONICS");
        // Leaving a family list takes that page's view out of the view tree. The category page
        // still holds the controller, so it can be checked.
        if (c.before.back() == family) {
            auto removed = devices->deviceTableView()->deviceFamilyTableViewController();
            EXPECT_FALSE(removed->view()->superview());
        }
    }
}

TEST_F(ElectronicsSearchTest, BackFromAFamilysResultsWalksToTheFamiliesTheCategoriesAndOut) {
    openDevices();
    // Category row 0 is "Phones", the first default category.
    tapCategory(0);
    auto families = devices->deviceTableView()->deviceFamilyTableViewController();
    ASSERT_TRUE(families);
    EXPECT_EQ(families->deviceCategory(), "Phones");
    // The answer ["Corvid","iPrism","Lumen"] is shown with iPrism first, then the rest sorted, so
    // row 2 is Lumen.
    EXPECT_EQ(families->names(), (std::vector<std::string>{"iPrism", "Corvid", "Lumen"}));
    tapFamily(2);
    EXPECT_EQ(devices->searchResults().size(), 3u);
    EXPECT_TRUE(families->view()->isHidden());
    EXPECT_TRUE(devices->deviceTableView()->view()->isHidden());
    // A constant of 0 shows the results header, which names the family and the total of 3 from the
    // answer.
    EXPECT_EQ(devices->searchResultsTopSpaceConstraint()->constant(), 0);
    EXPECT_EQ(devices->searchResultsValueLabel()->text(), "Lumen");
    EXPECT_EQ(devices->searchResultsCountLabel()->text(), "3");
    back();
    EXPECT_FALSE(families->view()->isHidden());
    back();
    EXPECT_FALSE(devices->deviceTableView()->view()->isHidden());
    EXPECT_EQ(devices->pages().size(), 1u);
    // The third back leaves the search, because only the category page was left.
    back();
    EXPECT_NE(navigation->topViewController(), devices);
}

TEST_F(ElectronicsSearchTest, AFamilysNextPagesKeepItsCategoryAndFamily) {
    const struct {
        int total;
        std::vector<std::string> offsets;
        // For 45 results, pages of 20, 20 and 5 are asked at offsets 0, 20 and 40. For 21, pages
        // of 20 and 1 are asked, and offset 40 is never requested because every result is already
        // listed.
        std::size_t listed;
    } cases[] = {
        {45, {"0", "20", "40"}, 45},
        {21, {"0", "20"}, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        // Drops the fixture's catch-all search rule, so only the per-offset rules answer. The
        // image and family rules must be added back after that.
        transport->removeAllRules();
        transport->on("GET", "images/", FakeTransport::Reply::status(404));
        transport->on("GET", "trade/devicefamilies",
                      FakeTransport::Reply::json(R"(["Corvid","iPrism","Lumen"])"));
        // The "(&|$)" ending keeps offset=2 from matching a request for offset=20. The page size
        // is clamped, e.g. for 21 at offset 40: max(0, min(20, -19)) = 0.
        for (int offset : {0, 20, 40})
            transport->onRegex("GET", "trade/search.*[?&]offset=" + std::to_string(offset) + "(&|$)",
                               FakeTransport::Reply::json(deviceAnswer(
                                   offset, std::max(0, std::min(20, c.total - offset)), c.total)));
        // Lets offsets() and the value lists see only this case's requests.
        transport->clearRequests();
        openDevices();
        tapCategory(0);
        tapFamily(2);
        auto table = devices->searchTable();
        // Four scrolls to the last row, one more than the most pages needed, so any extra page
        // request would show in offsets().
        for (int i = 0; i < 4; ++i) {
            const int rows = table->numberOfRowsInSection(0);
            table->scrollToRowAtIndexPath({0, rows - 1}, platform::TableViewScrollPosition::Bottom, false);
            shell->window->layoutIfNeeded();
            settleAll();
        }
        EXPECT_EQ(offsets(), c.offsets);
        EXPECT_EQ(devices->searchResults().size(), c.listed);
        // Once the total is listed, no extra row for a further page remains.
        EXPECT_FALSE(devices->moreRowListed());
        EXPECT_EQ(table->numberOfRowsInSection(0), static_cast<int>(c.listed));
        // A request that lacks a key yields "-", so every page must carry the family's category,
        // family, type and page size. Every page must also send no keyword at all.
        for (const auto& value : familySearchValues("deviceCategory"))
            EXPECT_EQ(value, "Phones");
        for (const auto& value : familySearchValues("deviceFamily"))
            EXPECT_EQ(value, "Lumen");
        for (const auto& value : familySearchValues("productType"))
            EXPECT_EQ(value, "devices");
        for (const auto& value : familySearchValues("numRecords"))
            EXPECT_EQ(value, "20");
        for (const auto& value : familySearchValues("keyword"))
            EXPECT_EQ(value, "-");
    }
}

TEST_F(ElectronicsSearchTest, ADeepLinkedTermIsSearchedOverTheCategoriesOnLoad) {
    const struct {
        std::string term;
        std::string shown;
    } cases[] = {{"", "ELECTRONICS"}, {"lumen", "lumen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        transport->clearRequests();
        // An empty term still counts as a term, so a search is made before the push even in the
        // first case.
        openDevices(c.term);
        ASSERT_EQ(searches().size(), 1u);
        // The empty term is sent as an empty keyword, while the header falls back to
        // "ELECTRONICS".
        EXPECT_EQ(queryValue(searches().front(), "keyword"), c.term);
        EXPECT_EQ(queryValue(searches().front(), "productType"), "devices");
        // The results page sits directly on the categories, with no family page between them.
        EXPECT_EQ(stack(), (std::vector<std::string>{"HVDeviceCategoryTableViewController",
                                                     "HVTradeCenterDeviceSearchVC_iphone"}));
        EXPECT_EQ(devices->searchResultsValueLabel()->text(), c.shown);
        EXPECT_EQ(devices->searchResults().size(), 3u);
        EXPECT_TRUE(devices->deviceTableView()->view()->isHidden());
        EXPECT_EQ(devices->title(), "ELECTRONICS");
        EXPECT_EQ(devices->deepLinkSearchTerm(), c.term);
    }
}

} // namespace
