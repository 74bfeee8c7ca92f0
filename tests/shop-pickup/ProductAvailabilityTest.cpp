// The product page's home-store panel, its nearby row and the hold choice: what the panel shows for
// each answer about the home store, where a tap on it leads, and how the nearby row opens the pick-up
// list with one request however the taps and the location answer fall.
#include "PickUpTestSupport.h"

namespace {

using namespace pickuptest;
using platform::FakeTransport;

// The fixture adds two lookups over the page's view tree. Each test opens the page through
// openPage, scripts /availability answers on the fixture's transport, and reads the page's state
// only after land() has let those answers arrive.
class ProductAvailabilityTest : public PickUpFixture {
protected:
    // The label the panel shows when the home store cannot hold the product.
    static std::shared_ptr<platform::Label> noHomeStoreLabel(HVProductDetailVC_iphone& page) {
        // Searches only inside the availability container, so the same text elsewhere on the page
        // does not count. Returns null while the panel shows the marks instead.
        return shelltest::findLabel(*page.availabilityViewContainer(),
                                    HVProductDetailVC_iphone::kNoHomeStoreText);
    }
    // Finds the sheet by its tag under the page's root view, then the button by tag inside it.
    // Returns null when no sheet shows or the tag names no button, so callers can assert on both
    // buttons at once.
    static std::shared_ptr<platform::Button> sheetButton(HVProductDetailVC_iphone& page, int tag) {
        auto sheet = page.view()->viewWithTag(HVProductDetailVC_iphone::kHoldSheetTag);
        return sheet ? std::dynamic_pointer_cast<platform::Button>(sheet->viewWithTag(tag)) : nullptr;
    }
};

TEST_F(ProductAvailabilityTest, ThePanelShowsWhatTheHomeStoreCanHoldAndATapLeadsThere) {
    // One row per home-store answer. The marks, the unavailable label and the button state come
    // from the answer; holdCondition and sheet describe what a tap on the panel does next.
    struct Case {
        const char* name;
        bool homeStoreInAnswer;
        Stock stock;
        bool newMark;
        bool usedMark;
        bool unavailable;
        // After a tap on the panel: the hold screen's condition (0: none pushed), or the sheet.
        int holdCondition;
        bool sheet;
    };
    // The marks follow in-stock together with holds. For example, "in stock but not holdable" has
    // both in-stock flags set and no holds flag, so both marks stay off and the panel reads
    // unavailable. Likewise kPreOwnedOnly has new in stock but not holdable, so only the used mark
    // lights.
    const std::vector<Case> cases = {
        {"pre-owned only", true, kPreOwnedOnly, false, true, false, 2, false},
        {"new only", true, kNewOnly, true, false, false, 1, false},
        {"both", true, kBoth, true, true, false, 0, true},
        {"neither", true, kNeither, false, false, true, 0, false},
        {"in stock but not holdable", true, kInStockNotHoldable, false, false, true, 0, false},
        {"home store absent from the answer", false, kBoth, false, false, true, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rules and recorded requests are cleared each round, so the single-request check below
        // counts only this round's page.
        transport->removeAllRules();
        transport->clearRequests();
        // The home store comes first when it is in the answer; another store holding everything
        // follows, which must not count.
        std::vector<platform::Json> entries;
        if (c.homeStoreInAnswer)
            entries.push_back(storeEntry(1004, c.stock));
        // Store 1010 holds everything at another coordinate. In the "home store absent" case it is
        // the only entry and the panel must still read unavailable, so the panel cannot simply
        // take whichever store comes first.
        entries.push_back(storeEntry(1010, kBoth, 44.1, -122.4));
        // The reported total equals the entry count. Two entries give the header "items 0-1 count
        // 2".
        transport->on("GET", "/availability", availabilityReply(entries, 0, entries.size()));
        // Set before openPage so the page finds a home store when it loads. No fix is delivered in
        // this test, so the only request comes from the home store.
        setHomeStore(homeStore());

        auto page = openPage();
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->availabilityViewContainer()->isHidden());
        land();

        // One request about the home store, at its coordinate, for the first page of 20.
        const auto requests = transport->requestsMatching("/availability");
        ASSERT_EQ(requests.size(), 1u);
        // Coordinates are matched as formatted with six decimals: the home store's 44.05 and
        // -122.3.
        EXPECT_NE(requests[0].url.find("lat=44.050000"), std::string::npos) << requests[0].url;
        EXPECT_NE(requests[0].url.find("lon=-122.300000"), std::string::npos) << requests[0].url;
        EXPECT_EQ(requests[0].headers.get("x-range").value_or(""), "page=1,size=20");

        EXPECT_EQ(page->availabilityCheckmarkNew()->isHighlighted(), c.newMark);
        EXPECT_EQ(page->availabilityCheckmarkUsed()->isHighlighted(), c.usedMark);
        EXPECT_EQ(noHomeStoreLabel(*page) != nullptr, c.unavailable);
        EXPECT_EQ(page->homeStoreAvailabilityBtn()->isEnabled(), !c.unavailable);
        EXPECT_EQ(page->homeStoreAvailabilityLoadingView()->superview(), nullptr) << "the spinner is gone";

        if (!c.unavailable) {
            page->homeStoreAvailabilityBtn()->sendActionsForControlEvents(
                platform::ControlEvents::TouchUpInside);
            advance(1);
            // A nonzero holdCondition means exactly one condition can be held, so the tap pushes
            // the hold screen with no sheet.
            if (c.holdCondition) {
                auto hold = std::dynamic_pointer_cast<HVHOPSVC_iphone>(top());
                ASSERT_TRUE(hold) << "the hold screen is pushed at once";
                ASSERT_TRUE(hold->productVariant());
                // The cases use 2 for the pre-owned-only row and 1 for the new-only row, compared
                // with the integer value of the variant's condition.
                EXPECT_EQ(static_cast<int>(hold->productVariant()->variantCondition()), c.holdCondition);
                EXPECT_EQ(hold->store()->storeId(), "1004");
            }
            // Only the "both" case reaches this branch. With two holdable conditions, the tap
            // offers a choice instead of pushing a screen.
            if (c.sheet) {
                EXPECT_EQ(top(), page) << "the page stays while the customer chooses";
                auto used = sheetButton(*page, HVProductDetailVC_iphone::kHoldPreOwnedTag);
                auto fresh = sheetButton(*page, HVProductDetailVC_iphone::kHoldNewTag);
                ASSERT_TRUE(used && fresh);
                EXPECT_EQ(used->titleLabel()->text(), "HOLD PRE-OWNED");
                EXPECT_EQ(fresh->titleLabel()->text(), "HOLD NEW");
                EXPECT_LT(used->frame().y(), fresh->frame().y()) << "pre-owned above new";
                auto sheet = page->view()->viewWithTag(HVProductDetailVC_iphone::kHoldSheetTag);
                // The sheet sits flush with the bottom of the page's view: its top is the view
                // height less the sheet's fixed height.
                EXPECT_DOUBLE_EQ(sheet->frame().y(), page->view()->bounds().height() -
                                                         HVProductDetailVC_iphone::kHoldSheetHeight);
                EXPECT_TRUE(page->view()->viewWithTag(HVProductDetailVC_iphone::kBlurTag));
                // A second tap on the panel makes no second sheet.
                page->onPickUpAtHomeStore();
                // Counts the direct subviews that carry the sheet tag, because viewWithTag stops
                // at the first match and would not reveal a duplicate.
                int sheets = 0;
                for (const auto& sub : page->view()->subviews())
                    sheets += sub->tag() == HVProductDetailVC_iphone::kHoldSheetTag ? 1 : 0;
                EXPECT_EQ(sheets, 1);
                // Choosing new pushes the hold screen for new and writes the choice to the touch
                // log, which the fixture's SetUp emptied.
                fresh->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
                advance(1);
                auto hold = std::dynamic_pointer_cast<HVHOPSVC_iphone>(top());
                ASSERT_TRUE(hold);
                EXPECT_EQ(hold->productVariant()->variantCondition(), VariantCondition::New);
                EXPECT_NE(
                    TouchEventManager::touchLog().find("-[HVProductDetailsVC onHoldBtn] : Condition = NEW"),
                    std::string::npos);
                // Leaving the page takes the sheet and the blur with it.
                EXPECT_FALSE(page->view()->viewWithTag(HVProductDetailVC_iphone::kHoldSheetTag));
                EXPECT_FALSE(page->view()->viewWithTag(HVProductDetailVC_iphone::kBlurTag));
            }
        }
        // Dropping the stack and landing between rounds keeps one case's page, sheet and pending
        // work from reaching the next.
        platform::ViewController::setRootViewController(*shell->window, nullptr);
        nav.reset();
        land();
    }
}

// The tap on the blur is driven through handleCartDismissTouch with no touch object. Afterwards
// neither the sheet nor the blur remains, and the page stays on top.
TEST_F(ProductAvailabilityTest, ATapOnTheBlurSendsTheHoldSheetAway) {
    transport->on("GET", "/availability", availabilityReply({storeEntry(1004, kBoth)}, 0, 1));
    setHomeStore(homeStore());
    auto page = openPage();
    ASSERT_TRUE(page);
    land();
    page->onPickUpAtHomeStore();
    advance(1);
    ASSERT_TRUE(page->view()->viewWithTag(HVProductDetailVC_iphone::kHoldSheetTag));
    page->handleCartDismissTouch(nullptr);
    advance(1);
    EXPECT_FALSE(page->view()->viewWithTag(HVProductDetailVC_iphone::kHoldSheetTag));
    EXPECT_FALSE(page->view()->viewWithTag(HVProductDetailVC_iphone::kBlurTag));
    EXPECT_EQ(top(), page);
}

TEST_F(ProductAvailabilityTest, AHomeStoreWithoutAPositionIsReportedUnavailableWithoutARequest) {
    auto store = homeStore();
    // A 0,0 geocode counts as no position: the page sends no request and shows the unavailable
    // state at once.
    store->setGeoCode({0, 0});
    setHomeStore(store);
    auto page = openPage();
    ASSERT_TRUE(page);
    land();
    EXPECT_EQ(availabilityRequests(), 0u);
    EXPECT_TRUE(noHomeStoreLabel(*page));
    EXPECT_FALSE(page->homeStoreAvailabilityBtn()->isEnabled());
    EXPECT_EQ(page->homeStoreAvailabilityLoadingView()->superview(), nullptr) << "no spinner turns for ever";
}

TEST_F(ProductAvailabilityTest, WithoutAHomeStoreThePanelGoesAndTheRowInvitesAStoreCheck) {
    auto page = openPage();
    ASSERT_TRUE(page);
    // The arrow's x is read right after opening, before land lets the page finish loading, so the
    // later check compares against the first layout.
    const double arrowX = page->nearbyAvailabilityArrow()->frame().x();
    land();
    EXPECT_TRUE(page->availabilityViewContainer()->isHidden());
    EXPECT_EQ(page->nearbyAvailabilityLbl()->text(), HVProductDetailVC_iphone::kCheckStoreText);
    // Hiding again (as a pre-release does) moves the arrow no further.
    page->hideHomeStoreAvailability();
    EXPECT_DOUBLE_EQ(page->nearbyAvailabilityArrow()->frame().x(), arrowX);
    EXPECT_EQ(availabilityRequests(), 0u);
}

TEST_F(ProductAvailabilityTest, TheNearbyRowOpensTheListOnceWithOneRequestWhateverTheOrderOfTapsAndAnswers) {
    const auto nearby = storeEntries(1001, 20);
    // The answer is held back two seconds, so the taps below arrive while the request is still
    // running. Its 20 entries against a total of 35 make a first page short of the total.
    transport->on("GET", "/availability", availabilityReply(nearby, 0, 35).after(2));
    auto page = openPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(availabilityRequests(), 0u) << "nothing is asked before the location is known";

    // The location arrives: the page asks about the stores around it, without opening anything.
    deliverFix(44.5, -122.5);
    EXPECT_EQ(availabilityRequests(), 1u);
    const auto request = transport->requestsMatching("/availability").front();
    EXPECT_NE(request.url.find("lat=44.500000"), std::string::npos) << request.url;

    // Two taps while that request runs ask nothing more; its answer opens the list once.
    page->nearbyAvailabilityBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    page->nearbyAvailabilityBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_EQ(top(), page);
    // 2.5 seconds passes the two-second hold, so the answer arrives and opens the list.
    advance(2.5);
    land();
    EXPECT_EQ(availabilityRequests(), 1u);
    auto list = std::dynamic_pointer_cast<HVStoreListVC_iphone>(top());
    ASSERT_TRUE(list) << "the answer opened the list";
    // Three controllers: the fixture's root, the page and one list. A second opening would make
    // four.
    EXPECT_EQ(nav->viewControllers().size(), 3u) << "opened once";
    EXPECT_EQ(list->stores().size(), 20u);
    EXPECT_EQ(list->totalNumResults(), 35);
    EXPECT_EQ(list->type(), 1);
    EXPECT_EQ(list->product(), page->product());
    EXPECT_EQ(list->navigationItem().title(), HVStoreListVC_iphone::kTitle);
    ASSERT_TRUE(list->coord());
    EXPECT_DOUBLE_EQ(list->coord()->latitude, 44.5);
    EXPECT_EQ(page->storeAvailability()->size(), 20u);
    EXPECT_EQ(page->totalAvailability(), 35);

    // Back on the page, the row opens the list at once, from the answer it has.
    nav->popViewControllerAnimated(false);
    advance(1);
    page->nearbyAvailabilityBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    EXPECT_TRUE(std::dynamic_pointer_cast<HVStoreListVC_iphone>(top()));
    // The second opening reuses the stored answer, so the request count stays at one.
    EXPECT_EQ(availabilityRequests(), 1u);
    // Waits for the analytics queue to go idle, so both Product_CheckAvailability events are
    // recorded before they are counted.
    queue().waitUntilIdle();
    int checks = 0;
    for (const auto& event : queued())
        if (event.value("event", "") == "Product_CheckAvailability") {
            ++checks;
            EXPECT_EQ(event["data"].value("product_id", ""), page->product()->productID());
        }
    EXPECT_EQ(checks, 2) << "one event per opening from the row";
}

TEST_F(ProductAvailabilityTest, WithoutALocationTheRowOpensAnEmptyListThatOffersTheZipSearch) {
    auto page = openPage();
    ASSERT_TRUE(page);
    // No fix was delivered, so checkAvailability has no location to ask about. The list opens at
    // once, empty, with no coordinate and no request.
    page->checkAvailability();
    advance(1);
    auto list = std::dynamic_pointer_cast<HVStoreListVC_iphone>(top());
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->stores().empty());
    EXPECT_FALSE(list->coord()) << "no made-up 0,0";
    EXPECT_EQ(noDataText(*list), HVStoreListVC_iphone::kNoLocationText);
    EXPECT_EQ(availabilityRequests(), 0u);
}

TEST_F(ProductAvailabilityTest, AFailedNearbyRequestToastsWhileTheCustomerWaitsAndLeavesTheHomeStoreAlone) {
    setHomeStore(homeStore());
    // The home store's question is answered; the one about the stores near the device fails.
    transport->on("GET", "lat=44.050000", availabilityReply({storeEntry(1004, kPreOwnedOnly)}, 0, 1));
    // The 500 is held back two seconds, and the explicit checkAvailability call then puts the
    // customer in the waiting state when it fails, which is when the toast shows.
    transport->on("GET", "lat=44.500000", FakeTransport::Reply::status(500).after(2));
    auto page = openPage();
    ASSERT_TRUE(page);
    land();
    ASSERT_TRUE(page->availabilityCheckmarkUsed()->isHighlighted());
    deliverFix(44.5, -122.5);
    page->checkAvailability();
    advance(2.5);
    land(0.2);
    EXPECT_TRUE(toastShowing(HVProductDetailVC_iphone::kNoConnectivityToast));
    EXPECT_EQ(top(), page) << "nothing opens";
    EXPECT_TRUE(page->availabilityCheckmarkUsed()->isHighlighted());
    EXPECT_FALSE(noHomeStoreLabel(*page));
    EXPECT_TRUE(page->homeStoreAvailabilityBtn()->isEnabled());
    // After the failure the page holds no nearby answer, while the home-store marks from the
    // earlier answer stay as they were.
    EXPECT_FALSE(page->storeAvailability());
}

TEST_F(ProductAvailabilityTest, PickUpFromTheOverlayOpensTheListWithTheConditionAndNoRequest) {
    auto page = openPage();
    ASSERT_TRUE(page);
    // Opens the list without any request, handing over the page's current condition status. The
    // list's stores start empty.
    page->selectPickUpAtStore();
    advance(1);
    auto list = std::dynamic_pointer_cast<HVStoreListVC_iphone>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->navigationItem().title(), HVStoreListVC_iphone::kTitle) << "the list's own title wins";
    EXPECT_EQ(list->conditionStatus(), page->currentConditionStatus());
    EXPECT_TRUE(list->stores().empty());
    EXPECT_EQ(availabilityRequests(), 0u);
}

} // namespace
