// Buying from the product page: the overlay's choices by product, the 10-copy limit on both buttons,
// check-out now, and the second pre-order question.
#include "CartTestSupport.h"

#include "analytics/AnalyticsTestSupport.h"

#include "shop/HVProductCart.h"

#include "core/model/Preorder.h"
#include "core/service/User.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

using namespace carttest;
using platform::Json;
using Page = HVProductDetailVC_iphone;

namespace {

// The analytics queue wired in, holding what is recorded (nothing is sent without connectivity).
class BuyFromPageTest : public CartFixture {
protected:
    // The session source is set and connectivity turned off before the queues are set up and
    // emptied, and the factory's hooks go in before the base fixture's SetUp, so each test's
    // recorded events start from an empty queue.
    void SetUp() override {
        source->connected = false;
        AnalyticsEventFactory::setSessionSource(source);
        AnalyticsEventFactory::setupQueues();
        AnalyticsEventQueue::shared().removeAllEvents();
        AnalyticsEventFactory::installInto(hooks);
        CartFixture::SetUp();
    }
    // The base fixture is torn down first. The queue is then emptied again and the source
    // detached, so no events or session source carry into the next test.
    void TearDown() override {
        CartFixture::TearDown();
        AnalyticsEventQueue::shared().removeAllEvents();
        AnalyticsEventFactory::setSessionSource(nullptr);
    }
    // The cart's events recorded so far, in order: "Product_AddToCart <product id>", "Checkout_Tap".
    static std::vector<std::string> cartEvents() {
        // Waiting for the queue to go idle first means events still being recorded are in the
        // list; without it a comparison could see only part of them.
        AnalyticsEventQueue::shared().waitUntilIdle();
        std::vector<std::string> names;
        for (const auto& event : AnalyticsEventQueue::shared().queuedEvents()) {
            // An event without an "event" name reads as empty and is skipped, like every name
            // other than the two kept here.
            const std::string name = event.value("event", "");
            if (name == "Product_AddToCart")
                names.push_back(name + " " + event["data"].value("product_id", ""));
            else if (name == "Checkout_Tap")
                names.push_back(name);
        }
        return names;
    }

    // Shared with the event factory through setSessionSource; SetUp marks it disconnected before
    // the queues are set up.
    std::shared_ptr<analyticstest::FixedSessionSource> source =
        std::make_shared<analyticstest::FixedSessionSource>();
};

} // namespace

// Each case opens a fresh page with a single variant, taps the button its variant offers, and
// checks which choices the overlay shows and which of them are dimmed.
TEST_F(BuyFromPageTest, OverlayChoicesFollowTheProduct) {
    struct Case {
        const char* name;
        Json variants;
        bool onlineOnly;
        // Any value other than "new" or "download" taps the pre-order button.
        std::string button; // "new", "download", "preorder"
        // Whether the pick-up / pay-online radio strip sits inside the overlay.
        bool radios;
        // 1 means the choice is offered; 0.5 means it is dimmed and its button disabled. For
        // example, "online only" has pickUpAlpha 0.5 and payOnlineAlpha 1.
        double pickUpAlpha;
        double payOnlineAlpha;
    };
    // The alpha fields are read only when radios is true, so the download and pre-order cases
    // never use theirs.
    const std::vector<Case> cases = {
        {"a new copy in stores and online", Json::array({skuVariant("New", "N1", 59.99)}), false, "new", true,
         1, 1},
        {"online only", Json::array({skuVariant("New", "N1", 59.99, "A", true)}), true, "new", true, 0.5, 1},
        {"not for sale online", Json::array({skuVariant("New", "N1", 59.99, "NFS")}), false, "new", true, 1,
         0.5},
        {"a download", Json::array({skuVariant("Digital", "D1", 49.99)}), false, "download", false, 1, 1},
        {"a pre-order", Json::array({skuVariant("New", "PN1", 69.99, "PR")}), false, "preorder", false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = openPage(c.variants);
        ASSERT_TRUE(page);
        if (c.button == "new")
            page->buyNewBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        else if (c.button == "download")
            page->downloadBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        else
            page->preOrderBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        // Lets one step of scheduled work run so the overlay is in place before it is looked up.
        advance(1);
        auto overlay = page->cartOverlay();
        ASSERT_TRUE(overlay);
        EXPECT_TRUE(page->view()->viewWithTag(Page::kBlurTag));
        // The radio strip counts as shown only when the overlay itself is its superview.
        EXPECT_EQ(overlay->radioButtonsContainer()->superview() == overlay.get(), c.radios);
        EXPECT_EQ(overlay->buttonsContainer()->superview(), overlay.get());
        if (c.radios) {
            EXPECT_DOUBLE_EQ(overlay->pickUpViewContainer()->alpha(), c.pickUpAlpha);
            EXPECT_DOUBLE_EQ(overlay->payOnlineContainer()->alpha(), c.payOnlineAlpha);
            // A button is enabled exactly when its container is fully opaque.
            EXPECT_EQ(overlay->pickUpBtn()->isEnabled(), c.pickUpAlpha == 1);
            EXPECT_EQ(overlay->payOnlineBtn()->isEnabled(), c.payOnlineAlpha == 1);
        }
        // Only the top strip shows until pay online opens the rest.
        const double visible = page->view()->bounds().height() - overlay->frame().y();
        EXPECT_DOUBLE_EQ(visible, c.radios ? overlay->radioButtonsContainer()->frame().height()
                                           : overlay->buttonsContainer()->frame().height());
        // A second buy tap while the overlay is up does nothing.
        page->buyNewBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        EXPECT_EQ(page->cartOverlay(), overlay);
    }
}

// The cart starts at 9 copies, so one add reaches the 10-copy limit, and each later attempt meets
// it.
TEST_F(BuyFromPageTest, AddingStopsAtTenCopiesAndCheckOutNowStillChecksOut) {
    auto facade = ServiceFacade::sharedInstance();
    auto page = openPage(Json::array({skuVariant("New", "N1", 59.99)}));
    ASSERT_TRUE(page);
    facade->addCartItemToCart(line(page->product(), 9));

    page->buyNewBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    // Pay online expands the overlay, which brings add to cart and check out now on screen.
    page->cartOverlay()->payOnlineBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    EXPECT_TRUE(page->cartOverlay()->isExpanded());
    page->cartOverlay()->addToCartBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    // The added copy joins the existing N1 line rather than making a second one: 9 + 1 = 10 on one
    // line.
    ASSERT_EQ(facade->getUserCart().size(), 1u);
    EXPECT_EQ(facade->getUserCart()[0]->quantity(), 10);
    // Four steps give the overlay and its blur time to close after the add.
    advance(4);
    EXPECT_FALSE(page->cartOverlay());
    EXPECT_FALSE(page->view()->viewWithTag(Page::kBlurTag));

    // Add to cart at the limit: the alert, the line stays at 10.
    page->buyNewBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    page->cartOverlay()->addToCartBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Item Limit Exceeded");
    EXPECT_EQ(alert->message(), "You may not have more than 10 copies of the same item.");
    // The add button's alert has its own tag, separate from check out now's
    // kItemLimitCheckoutAlertTag below.
    EXPECT_EQ(alert->tag(), Page::kItemLimitAddAlertTag);
    alert->dismissWithClickedButtonIndex(0, false);
    advance(1);
    EXPECT_EQ(facade->getUserCart()[0]->quantity(), 10);
    // Neither the add nor the alert launched anything.
    EXPECT_TRUE(launcher->launched().empty());
    // The overlay stays up behind the alert; a dismiss touch with no touch object closes it before
    // the next round.
    page->handleCartDismissTouch(nullptr);
    advance(1);

    // Check out now at the limit: after "OK" the link goes out with the 10 copies.
    page->buyNewBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    page->cartOverlay()->checkOutNowBtn()->sendActionsForControlEvents(
        platform::ControlEvents::TouchUpInside);
    alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Page::kItemLimitCheckoutAlertTag);
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "OK");
    alert->dismissWithClickedButtonIndex(0, false);
    advance(1);
    ASSERT_EQ(launcher->launched().size(), 1u);
    // %7C is the escaped '|' between SKU and quantity. The link carries 10 copies, not 11, because
    // the chosen copy is not added past the limit.
    EXPECT_NE(launcher->launched()[0].find("cartitems=N1%7C10&cid=czy_39388173"), std::string::npos);
    // Outcomes are not held in this test, so the cart is expected to be empty as soon as the link
    // has gone out.
    EXPECT_TRUE(facade->getUserCart().empty());
}

// Check out now sends the cart with the chosen copy, which never goes into the cart, and changes the
// cart only once the browser has the link: then what the cart held leaves it, and the copy's addition
// (as a new line records it) and the check-out are recorded. When nothing opened it the cart stays as
// it was, nothing is recorded, and the one message is the alert that says why. The sheet closes either
// way.
TEST_F(BuyFromPageTest, CheckOutNowChangesTheCartOnlyOnceTheLinkIsHandedOn) {
    struct Case {
        const char* name;
        int copiesBefore; // of the chosen SKU in the cart (0: none)
        bool handedOn;
        const char* list; // the link's cart items
        bool addition;    // "Product_AddToCart" recorded ahead of the check-out
    };
    // A copy chosen on top of 3 copies goes out as 4. At 10 the limit alert comes first and the
    // link still says 10. Only a new line records an addition; one more copy on an existing line
    // does not.
    const Case cases[] = {
        {"a new line, nothing opens it", 0, false, "N1%7C1", false},
        {"one more copy, nothing opens it", 3, false, "N1%7C4", false},
        {"at the limit, nothing opens it", 10, false, "N1%7C10", false},
        {"a new line, handed on", 0, true, "N1%7C1", true},
        {"one more copy, handed on", 3, true, "N1%7C4", false},
    };
    auto facade = ServiceFacade::sharedInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty cart and a new page that uses the program's opener, so a
        // failed launch shows the Cannot Open alert.
        facade->clearCart();
        auto page = openPage(Json::array({skuVariant("New", "N1", 59.99)}));
        ASSERT_TRUE(page);
        page->setURLOpener(programOpener());
        if (c.copiesBefore > 0)
            facade->addCartItemToCart(line(page->product(), c.copiesBefore));
        // The snapshot, the cleared launcher, the held outcomes, the emptied queue and the
        // recorder all start here, so only this case's taps are checked.
        const auto before = cartLines();
        launcher->clear();
        holdOutcomes();
        AnalyticsEventQueue::shared().removeAllEvents();
        facadetest::NotificationRecorder posts({"Update_Cart_Msg"});

        page->buyNewBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        advance(1);
        page->cartOverlay()->payOnlineBtn()->sendActionsForControlEvents(
            platform::ControlEvents::TouchUpInside);
        advance(1);
        page->cartOverlay()->checkOutNowBtn()->sendActionsForControlEvents(
            platform::ControlEvents::TouchUpInside);
        // Only the limit case shows the limit alert; dismissing it with button 0 lets the
        // check-out go on to the launch.
        if (c.copiesBefore == 10) {
            auto limit = platform::AlertView::visibleAlert();
            ASSERT_TRUE(limit);
            EXPECT_EQ(limit->tag(), Page::kItemLimitCheckoutAlertTag);
            limit->dismissWithClickedButtonIndex(0, false);
        }
        advance(1);
        // While outcomes are held, the launch is recorded but waits for a report.
        ASSERT_EQ(launcher->launched().size(), 1u);
        EXPECT_NE(launcher->launched()[0].find(std::string("cartitems=") + c.list + "&cid=czy_39388173"),
                  std::string::npos)
            << launcher->launched()[0];
        EXPECT_EQ(cartLines(), before) << "nothing changes while the hand-off waits";
        EXPECT_EQ(posts.count("Update_Cart_Msg"), 0);
        EXPECT_TRUE(cartEvents().empty());

        // The report goes to every URL launched so far, which in each case is only this case's
        // single launch.
        if (c.handedOn)
            reportHandedOn();
        else
            reportNotOpened();
        advance(1);
        if (c.handedOn) {
            EXPECT_TRUE(facade->getUserCart().empty());
            EXPECT_FALSE(platform::AlertView::visibleAlert());
            // The expected order is the addition first, when there is one, then Checkout_Tap.
            std::vector<std::string> recorded;
            if (c.addition)
                recorded.push_back("Product_AddToCart " + page->product()->productID());
            recorded.push_back("Checkout_Tap");
            EXPECT_EQ(cartEvents(), recorded);
        } else {
            EXPECT_EQ(cartLines(), before);
            EXPECT_EQ(posts.count("Update_Cart_Msg"), 0);
            expectOnlyTheCannotOpenAlertAndDismissIt();
            EXPECT_TRUE(cartEvents().empty());
        }
        // One more step for the sheet and its blur to close; both outcomes end here.
        advance(1);
        EXPECT_FALSE(page->cartOverlay());
        EXPECT_FALSE(page->view()->viewWithTag(Page::kBlurTag));
    }
}

// The sheet's two button titles stand clear of their buttons' edges.
TEST_F(BuyFromPageTest, TheSheetsButtonTitlesKeepClearOfTheButtonsEdges) {
    auto page = openPage(Json::array({skuVariant("New", "N1", 59.99)}));
    ASSERT_TRUE(page);
    page->buyNewBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    auto overlay = page->cartOverlay();
    ASSERT_TRUE(overlay);
    // Eight on each side, so a title needs its own width plus 16 to fit. For example, a 200-wide
    // button takes a title up to 184 wide.
    constexpr double kMargin = 8;
    const std::shared_ptr<platform::Button> buttons[] = {overlay->addToCartBtn(), overlay->checkOutNowBtn()};
    for (const auto& button : buttons) {
        const std::string title = button->titleForState(platform::ControlState::Normal).value_or("");
        SCOPED_TRACE(title);
        // The title is measured on one line at the button's height, with middle truncation, in the
        // label's own font.
        const double width =
            platform::TextLayout::measure(title, button->titleLabel()->font(), {0, button->frame().height()},
                                          platform::LineBreakMode::TruncateMiddle, 1)
                .width;
        EXPECT_LE(width + 2 * kMargin, button->frame().width());
        // Each button must also lie inside the overlay's horizontal bounds.
        EXPECT_GE(button->frame().x(), 0);
        EXPECT_LE(button->frame().maxX(), overlay->bounds().width());
    }
}

TEST_F(BuyFromPageTest, ASecondPreOrderIsAskedAbout) {
    auto facade = ServiceFacade::sharedInstance();
    auto preorder = std::make_shared<Preorder>();
    // Kept without its prefix, it reads as the catalogue's key in lower case.
    preorder->setProductID("10098");
    // The user already holds a pre-order for this product, which is what makes the page ask before
    // a second one.
    facade->user()->setPreorders({preorder});
    auto page = openPage(Json::array({skuVariant("New", "PN1", 69.99, "PR")}), "COM-10098");
    ASSERT_TRUE(page);

    page->preOrderBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    // The question appears at once, with no step advanced, and no overlay opens behind it.
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message(), "Are you sure you want to pre-order another copy?");
    EXPECT_FALSE(page->cartOverlay());
    // The queued count before a second tap; an unchanged count shows that tap queued no new alert.
    const auto waiting = platform::AlertView::queuedCount();
    page->preOrderBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_EQ(platform::AlertView::queuedCount(), waiting) << "no second question on top of the first";
    // Cancel drops the pre-order; still no overlay.
    alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false);
    advance(1);
    EXPECT_FALSE(page->cartOverlay());

    page->preOrderBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    // The first other button confirms, and only then does the overlay open for the pre-order SKU.
    alert->dismissWithClickedButtonIndex(alert->firstOtherButtonIndex(), false);
    advance(1);
    ASSERT_TRUE(page->cartOverlay());
    page->cartOverlay()->addToCartBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    ASSERT_EQ(facade->getUserCart().size(), 1u);
    EXPECT_EQ(facade->getUserCart()[0]->sku(), "PN1");
}
