// A check-out waits for the desktop's opener to end, however long it takes to find that nothing opens
// the link, with its button busy; only then does the cart change. An opener still running at the
// end of the wait has handed the link to a browser; should it fail after all, what was sent comes
// back. Whatever the customer does meanwhile is kept.
#include "CartTestSupport.h"

#include "facade/FacadeTestSupport.h"

#include "shop/HVCartCheckOutCell.h"
#include "shop/HVCartCheckout.h"
#include "shop/HVCartProductCell.h"
#include "shop/HVCartTopCheckOutCell.h"
#include "shop/HVCartVC_iphone.h"
#include "shop/HVCheckoutButton.h"
#include "shop/HVProductCart.h"

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Layer.h"

using namespace carttest;
using platform::Json;
using Page = HVProductDetailVC_iphone;
using Lines = std::vector<std::pair<std::string, int>>;

namespace {

class CheckoutWaitTest : public CartFixture {
protected:
    static void tap(const std::shared_ptr<HVCheckoutButton>& button) {
        button->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }
    std::size_t alertsUp() const { return platform::AlertView::queuedCount(); }
};

} // namespace

// Every road to the web cart, against openers that end at once, after a busy desktop's seconds, or
// never within the wait. Lines that come back after a late failure take their old places, ahead of
// what was added since, also when a second check-out has come and failed late in between.
TEST_F(CheckoutWaitTest, EachCheckOutWaitsForTheOpenersEndWithItsButtonBusy) {
    enum class From { CartHeader, CartFooter, CheckOutNow };
    enum class Opener {
        FailsAfter,
        SucceedsAtOnce,
        KeepsRunning,
        KeepsRunningThenFails,
        TwoKeepRunningThenFail
    };
    struct Case {
        const char* name;
        Opener opener;
        double seconds; // before it fails
    };
    const Case openers[] = {
        {"fails at once", Opener::FailsAfter, 0},
        {"fails after 3 s", Opener::FailsAfter, 3},
        {"fails after 8 s", Opener::FailsAfter, 8},
        {"succeeds at once", Opener::SucceedsAtOnce, 0},
        {"keeps running (a browser it waits for)", Opener::KeepsRunning, 0},
        {"keeps running, then fails", Opener::KeepsRunningThenFails, 0},
        {"keeps running, a second check-out too, both fail", Opener::TwoKeepRunningThenFail, 0},
    };
    auto facade = ServiceFacade::sharedInstance();
    auto game = productWith(Json::array({skuVariant("New", "111", 10)}), "P10097");
    auto console = productWith(Json::array({skuVariant("Used", "222", 5)}), "P10098");
    auto controller = productWith(Json::array({skuVariant("New", "333", 25)}), "P10099");
    for (const From from : {From::CartHeader, From::CartFooter, From::CheckOutNow}) {
        for (const auto& c : openers) {
            SCOPED_TRACE(std::string(from == From::CartHeader   ? "the cart's header, "
                                     : from == From::CartFooter ? "the cart's footer, "
                                                                : "check out now, ") +
                         c.name);
            facade->clearCart();
            facade->addCartItemToCart(line(game, 2));
            facade->addCartItemToCart(line(console, 1));
            const Lines before = cartLines();
            std::shared_ptr<HVCartVC_iphone> cart;
            std::shared_ptr<Page> page;
            std::string list = "111%7C2,222%7C1";
            if (from == From::CheckOutNow) {
                page = openPage(Json::array({skuVariant("New", "N1", 59.99)}));
                ASSERT_TRUE(page);
                page->setURLOpener(programOpener());
                openSheet(*page);
                list += ",N1%7C1";
            } else {
                cart = openCart();
                ASSERT_TRUE(cart);
                cart->setURLOpener(programOpener());
            }
            // Every button that checks out, on screen now.
            const auto buttons = [&] {
                std::vector<std::shared_ptr<HVCheckoutButton>> shown;
                if (page && page->cartOverlay())
                    shown.push_back(page->cartOverlay()->checkOutNowBtn());
                if (cart && cart->headerCell())
                    shown = {cart->headerCell()->checkoutButton(), cart->footerCell()->cartCheckoutButton()};
                return shown;
            };
            const auto busy = [&](bool expected) {
                const auto shown = buttons();
                ASSERT_FALSE(shown.empty());
                for (const auto& button : shown) {
                    EXPECT_EQ(button->isBusy(), expected);
                    EXPECT_EQ(button->isEnabled(), !expected);
                    EXPECT_EQ(button->spinner()->isAnimating(), expected);
                }
            };
            launcher->clear();
            holdOutcomes();
            facadetest::NotificationRecorder posts({"Update_Cart_Msg"});

            if (from == From::CartHeader)
                cart->headerCell()->onCheckoutAction();
            else if (from == From::CartFooter)
                cart->footerCell()->onCheckOutAction();
            else
                tap(page->cartOverlay()->checkOutNowBtn());
            advance(1);
            window->layoutIfNeeded(); // a frame drawn while it waits: its rows, busy buttons and all
            ASSERT_EQ(launcher->launched().size(), 1u);
            EXPECT_NE(launcher->launched()[0].find("cartitems=" + list + "&cid="), std::string::npos)
                << launcher->launched()[0];
            busy(true);
            if (c.seconds > 1)
                advance(c.seconds - 1);
            EXPECT_EQ(cartLines(), before) << "nothing changes while the opener runs";
            EXPECT_EQ(posts.count("Update_Cart_Msg"), 0);
            EXPECT_EQ(alertsUp(), 0u);
            busy(true);

            switch (c.opener) {
            case Opener::FailsAfter:
                reportNotOpened();
                advance(1);
                EXPECT_EQ(cartLines(), before);
                EXPECT_EQ(posts.count("Update_Cart_Msg"), 0);
                expectOnlyTheCannotOpenAlertAndDismissIt();
                break;
            case Opener::SucceedsAtOnce:
                reportHandedOn();
                advance(1);
                EXPECT_TRUE(cartLines().empty());
                EXPECT_EQ(alertsUp(), 0u);
                break;
            case Opener::KeepsRunning:
            case Opener::KeepsRunningThenFails:
            case Opener::TwoKeepRunningThenFail:
                advance(HVCartCheckout::kWaitSeconds - 1);
                EXPECT_TRUE(cartLines().empty()) << "the browser has the link by the end of the wait";
                EXPECT_EQ(alertsUp(), 0u);
                EXPECT_FALSE(HVCartCheckout::isWaiting());
                if (c.opener == Opener::KeepsRunningThenFails) {
                    reportNotOpened();
                    advance(1);
                    EXPECT_EQ(cartLines(), before) << "what was sent comes back";
                    expectOnlyTheCannotOpenAlertAndDismissIt();
                } else if (c.opener == Opener::TwoKeepRunningThenFail) {
                    // A copy added since goes out with a second check-out, whose opener runs on too.
                    facade->addCartItemToCart(line(controller, 1));
                    advance(1); // the first sheet has gone
                    if (page) {
                        openSheet(*page);
                        tap(page->cartOverlay()->checkOutNowBtn());
                    } else {
                        cart->updateCart();
                        cart->headerCell()->onCheckoutAction();
                    }
                    advance(1);
                    const auto links = launcher->launched();
                    ASSERT_EQ(links.size(), 2u);
                    launcher->reportOutcome(links[0], platform::LaunchOutcome::NotOpened);
                    advance(1);
                    EXPECT_EQ(cartLines(), (Lines{{"111", 2}, {"222", 1}, {"333", 1}}))
                        << "ahead of the copy added since";
                    expectOnlyTheCannotOpenAlertAndDismissIt();
                    advance(HVCartCheckout::kWaitSeconds);
                    EXPECT_EQ(cartLines(), before) << "the second link went to a browser by now";
                    launcher->reportOutcome(links[1], platform::LaunchOutcome::NotOpened);
                    advance(1);
                    EXPECT_EQ(cartLines(), (Lines{{"111", 2}, {"222", 1}, {"333", 1}}))
                        << "in their old order";
                    expectOnlyTheCannotOpenAlertAndDismissIt();
                } else {
                    reportHandedOn();
                    advance(1);
                    EXPECT_TRUE(cartLines().empty());
                }
                break;
            }
            advance(3);
            EXPECT_EQ(alertsUp(), 0u) << "one message at most";
            EXPECT_EQ(launcher->heldCount(), 0u);
            if (page) {
                EXPECT_FALSE(page->cartOverlay()) << "the sheet closes once the wait is over";
            } else if (cartLines().empty()) {
                EXPECT_TRUE(cart->cartCells().empty());
                // The empty cart at rest: no busy button left spinning under its message.
                window->layoutIfNeeded();
                EXPECT_EQ(platform::Layer::shownAnimations(window->layer()), std::vector<std::string>{});
            } else {
                int count = 0;
                for (const auto& [sku, quantity] : cartLines())
                    count += quantity;
                ASSERT_EQ(cart->cartCells().size(), cartLines().size() + 2);
                EXPECT_EQ(cart->headerCell()->itemCountLabel()->text(), std::to_string(count));
                busy(false);
            }
        }
    }
}

// The customer goes on while the check-out waits: a quantity raised, a line removed, a copy added, a
// second tap. Once handed on, only what the link carried leaves the cart; when nothing opened it,
// the cart is as the customer left it.
TEST_F(CheckoutWaitTest, WhatTheCustomerDoesWhileACheckOutWaitsIsKept) {
    enum class Ending { HandedOn, NotOpened, WaitRunsOutThenNotOpened };
    struct Case {
        const char* name;
        Ending ending;
        Lines after;
    };
    const Case cases[] = {
        {"handed on", Ending::HandedOn, {{"111", 1}, {"333", 1}}},
        {"nothing opened it", Ending::NotOpened, {{"111", 3}, {"333", 1}}},
        {"the wait ran out, then nothing opened it",
         Ending::WaitRunsOutThenNotOpened,
         {{"111", 3}, {"333", 1}}},
    };
    auto facade = ServiceFacade::sharedInstance();
    auto game = productWith(Json::array({skuVariant("New", "111", 10)}), "P10097");
    auto console = productWith(Json::array({skuVariant("Used", "222", 5)}), "P10098");
    auto controller = productWith(Json::array({skuVariant("New", "333", 25)}), "P10099");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        facade->clearCart();
        facade->addCartItemToCart(line(game, 2));
        facade->addCartItemToCart(line(console, 1));
        auto cart = openCart();
        ASSERT_TRUE(cart);
        cart->setURLOpener(programOpener());
        launcher->clear();
        holdOutcomes();
        cart->headerCell()->onCheckoutAction();
        advance(1);
        ASSERT_EQ(launcher->launched().size(), 1u);

        auto gameRow = std::dynamic_pointer_cast<HVCartProductCell>(cart->cartCells().at(1));
        auto consoleRow = std::dynamic_pointer_cast<HVCartProductCell>(cart->cartCells().at(2));
        ASSERT_TRUE(gameRow && consoleRow);
        gameRow->onPlusQuantityAction();
        consoleRow->onRemoveItemAction();
        ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
        advance(1);
        facade->addCartItemToCart(line(controller, 1));
        cart->footerCell()->onCheckOutAction();
        cart->headerCell()->onCheckoutAction();
        advance(1);
        EXPECT_EQ(launcher->launched().size(), 1u) << "taps while the first waits start nothing";
        EXPECT_EQ(cartLines(), (Lines{{"111", 3}, {"333", 1}}));

        switch (c.ending) {
        case Ending::HandedOn:
            reportHandedOn();
            advance(1);
            break;
        case Ending::NotOpened:
            reportNotOpened();
            advance(1);
            expectOnlyTheCannotOpenAlertAndDismissIt();
            break;
        case Ending::WaitRunsOutThenNotOpened:
            advance(HVCartCheckout::kWaitSeconds);
            EXPECT_EQ(cartLines(), (Lines{{"111", 1}, {"333", 1}}));
            reportNotOpened();
            advance(1);
            expectOnlyTheCannotOpenAlertAndDismissIt();
            break;
        }
        advance(1);
        EXPECT_EQ(cartLines(), c.after);
        // The rows show the cart as it is.
        ASSERT_EQ(cart->cartCells().size(), c.after.size() + 2);
        int count = 0;
        for (const auto& [sku, quantity] : c.after)
            count += quantity;
        EXPECT_EQ(cart->headerCell()->itemCountLabel()->text(), std::to_string(count));
        EXPECT_FALSE(cart->headerCell()->checkoutButton()->isBusy());
        // What the program keeps is the same.
        ASSERT_TRUE(platform::UserDefaults::standard().synchronize());
        auto stored = platform::UserDefaults::standard().arrayForKey(ServiceFacade::kUserCartKey);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->size(), c.after.size());
    }
}

// Check out now waits with its sheet; the customer may close the sheet and open it again. The sheet
// opened again shows the wait, adds to the cart at once, and stays when the first check-out ends; it
// then checks out the cart as it is.
TEST_F(CheckoutWaitTest, ASheetOpenedAgainWhileCheckOutNowWaitsStaysAndChecksOutAfterIt) {
    auto facade = ServiceFacade::sharedInstance();
    auto page = openPage(Json::array({skuVariant("New", "N1", 59.99)}));
    ASSERT_TRUE(page);
    page->setURLOpener(programOpener());
    holdOutcomes();

    openSheet(*page);
    auto first = page->cartOverlay();
    ASSERT_TRUE(first);
    tap(first->checkOutNowBtn());
    advance(1);
    ASSERT_EQ(launcher->launched().size(), 1u);
    EXPECT_TRUE(first->checkOutNowBtn()->isBusy());
    page->handleCartDismissTouch(nullptr);
    advance(1);
    EXPECT_FALSE(page->cartOverlay());

    // Opened again while the first waits: check out now shows the wait and takes no tap.
    openSheet(*page);
    auto second = page->cartOverlay();
    ASSERT_TRUE(second && second != first);
    EXPECT_TRUE(second->checkOutNowBtn()->isBusy());
    tap(second->checkOutNowBtn());
    advance(1);
    EXPECT_EQ(launcher->launched().size(), 1u);
    // Add to cart works meanwhile, and its copy stays once the first check-out went out.
    second->addToCartBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_EQ(cartLines(), (Lines{{"N1", 1}}));
    advance(4);
    EXPECT_FALSE(page->cartOverlay());

    openSheet(*page);
    auto third = page->cartOverlay();
    ASSERT_TRUE(third);
    EXPECT_TRUE(third->checkOutNowBtn()->isBusy());
    reportHandedOn();
    advance(1);
    EXPECT_EQ(cartLines(), (Lines{{"N1", 1}})) << "the copy added in the wait was not in the link";
    advance(2);
    ASSERT_EQ(page->cartOverlay(), third) << "the sheet opened since stays";
    EXPECT_FALSE(third->checkOutNowBtn()->isBusy());

    launcher->clear();
    tap(third->checkOutNowBtn());
    advance(1);
    ASSERT_EQ(launcher->launched().size(), 1u);
    EXPECT_NE(launcher->launched()[0].find("cartitems=N1%7C2&cid="), std::string::npos)
        << launcher->launched()[0];
    reportHandedOn();
    advance(2);
    EXPECT_TRUE(cartLines().empty());
    EXPECT_FALSE(page->cartOverlay());
    EXPECT_EQ(platform::AlertView::queuedCount(), 0u);
}
