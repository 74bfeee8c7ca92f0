// The window closed while a check-out waits: the program's end decides the wait as its end would. An
// opener still running has handed the link to a browser, so what the link carried is gone from the
// cart the next start reads; one that failed has left the cart as it was, and so does a failure that
// reaches the program as it ends. What the customer added meanwhile stays either way.
#include "CartTestSupport.h"

#include "shop/HVCartCheckout.h"
#include "shop/HVCartTopCheckOutCell.h"
#include "shop/HVProductCart.h"

#include "shell/HVAppDelegate.h"

using namespace carttest;
using platform::Json;
using Lines = std::vector<std::pair<std::string, int>>;

namespace {

class CheckoutAtQuitTest : public CartFixture {
protected:
    // The program ends as after a window close: the delegate hears of it, then the process is gone.
    static void quit() { HVAppDelegate::create()->applicationWillTerminate(); }
    // A new start on the same data folder: the cart as the program stored it.
    void restart() {
        ServiceFacade::clearSharedInstanceForTesting();
        platform::UserDefaults::setStandardPath(dataFile());
        startFacade();
    }
};

} // namespace

TEST_F(CheckoutAtQuitTest, AWindowClosedWhileACheckOutWaitsDecidesItsWaitAsItsEndWould) {
    enum class Opener { StillRuns, FailedBefore, FailureOnItsWay };
    struct Case {
        const char* name;
        bool checkOutNow; // from the product page's sheet, else from the cart
        Opener opener;
        Lines stored;
    };
    const Lines kept{{"111", 2}, {"222", 1}, {"333", 1}};
    const Case cases[] = {
        {"the cart, the opener still runs", false, Opener::StillRuns, {{"333", 1}}},
        {"check out now, the opener still runs", true, Opener::StillRuns, {{"333", 1}}},
        {"the cart, the opener failed before", false, Opener::FailedBefore, kept},
        {"check out now, the opener failed before", true, Opener::FailedBefore, kept},
        {"the cart, the failure on its way at the end", false, Opener::FailureOnItsWay, kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto facade = ServiceFacade::sharedInstance();
        auto game = productWith(Json::array({skuVariant("New", "111", 10)}), "P10097");
        auto console = productWith(Json::array({skuVariant("Used", "222", 5)}), "P10098");
        auto controller = productWith(Json::array({skuVariant("New", "333", 25)}), "P10099");
        facade->clearCart();
        facade->addCartItemToCart(line(game, 2));
        facade->addCartItemToCart(line(console, 1));
        launcher->clear();
        holdOutcomes();
        if (c.checkOutNow) {
            auto page = openPage(Json::array({skuVariant("New", "N1", 59.99)}));
            ASSERT_TRUE(page);
            page->setURLOpener(programOpener());
            openSheet(*page);
            page->cartOverlay()->checkOutNowBtn()->sendActionsForControlEvents(
                platform::ControlEvents::TouchUpInside);
        } else {
            auto cart = openCart();
            ASSERT_TRUE(cart);
            cart->setURLOpener(programOpener());
            cart->headerCell()->onCheckoutAction();
        }
        advance(1);
        ASSERT_EQ(launcher->launched().size(), 1u);
        ASSERT_TRUE(HVCartCheckout::isWaiting());
        facade->addCartItemToCart(line(controller, 1));
        advance(4); // the window closes 5 s after the tap, well within the wait

        switch (c.opener) {
        case Opener::StillRuns:
            break;
        case Opener::FailedBefore:
            reportNotOpened();
            advance(1);
            expectOnlyTheCannotOpenAlertAndDismissIt();
            break;
        case Opener::FailureOnItsWay:
            reportNotOpened(); // told on the main thread's next turn, after the delegate's
            break;
        }
        quit();
        EXPECT_FALSE(HVCartCheckout::isWaiting()) << "nothing waits past the program's end";
        if (c.opener == Opener::FailureOnItsWay) {
            // The run loop's last turn runs what was posted to it before the program ends.
            platform::RunLoop::main().runPending();
            expectOnlyTheCannotOpenAlertAndDismissIt();
        }

        restart();
        EXPECT_EQ(cartLines(), c.stored);
        // Openers still held end now; what they say no longer reaches the cart of the new start.
        reportHandedOn();
        advance(3);
        EXPECT_EQ(cartLines(), c.stored);
    }
}
