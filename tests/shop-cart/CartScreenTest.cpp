// The cart screen: the header's count, quantity steps and their bounds, removal with its question,
// the check-out link and a refused hand-off.
#include "CartTestSupport.h"

#include "facade/FacadeTestSupport.h"

#include "shop/HVCartCheckOutCell.h"
#include "shop/HVCartCheckout.h"
#include "shop/HVCartProductCell.h"
#include "shop/HVCartTopCheckOutCell.h"
#include "shop/HVCartVC_iphone.h"

#include "shell/widgets/HVNoDataView.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

using namespace carttest;
using platform::Json;

namespace {

class CartScreenTest : public CartFixture {
protected:
    // Cell 0 is the header, so line i is cell i + 1. at() throws past the end, and the cast yields
    // null for a non-product cell.
    std::shared_ptr<HVCartProductCell> lineCell(HVCartVC_iphone& cart, std::size_t index) {
        return std::dynamic_pointer_cast<HVCartProductCell>(cart.cartCells().at(index + 1));
    }
    // A depth-first search for any label whose text equals the given text exactly; it returns at
    // the first match.
    bool showsText(platform::View& view, const std::string& text) {
        if (auto label = dynamic_cast<platform::Label*>(&view); label && label->text() == text)
            return true;
        for (const auto& subview : view.subviews())
            if (showsText(*subview, text))
                return true;
        return false;
    }
};

} // namespace

TEST_F(CartScreenTest, HeaderCountsItemsAndStepsChangeTotalsWithinOneToTen) {
    auto facade = ServiceFacade::sharedInstance();
    auto product = productWith(Json::array({skuVariant("New", "111", 59.99)}));
    facade->addCartItemToCart(line(product, 1));
    auto cart = openCart();
    ASSERT_TRUE(cart);
    // Header, one line, footer.
    ASSERT_EQ(cart->cartCells().size(), 3u);
    EXPECT_EQ(cart->headerCell()->itemCountLabel()->text(), "1");
    EXPECT_EQ(cart->headerCell()->itemsInCartTextLabel()->text(), "item in cart");
    EXPECT_EQ(cart->footerCell()->cartYourTotalValueLabel()->text(), "$59.99");
    EXPECT_TRUE(cart->footerCell()->cartTotalSavingsValueLabel()->isHidden());

    facadetest::NotificationRecorder posts({"Update_Cart_Msg"});
    auto cell = lineCell(*cart, 0);
    EXPECT_TRUE(cell->productYouSavedValueLabel()->isHidden());
    // Minus at 1 stays at 1.
    cell->onMinusQuantityAction();
    EXPECT_EQ(posts.count("Update_Cart_Msg"), 0) << "minus at 1 neither saves nor posts";
    EXPECT_EQ(cell->productQuantityValueLabel()->text(), "1");

    // 1 → 2 copies: 2 × 59.99 = 119.98, and the header switches to the plural text.
    cell->onPlusQuantityAction();
    EXPECT_EQ(posts.count("Update_Cart_Msg"), 1);
    EXPECT_EQ(cart->headerCell()->itemCountLabel()->text(), "2");
    EXPECT_EQ(cart->headerCell()->itemsInCartTextLabel()->text(), "items in cart");
    EXPECT_EQ(cell->productTotalValueLabel()->text(), "$119.98");
    EXPECT_EQ(cart->footerCell()->cartYourTotalValueLabel()->text(), "$119.98");
    EXPECT_EQ(facade->getCartItemCount(), 2);

    // 2 + 8 = 10 copies.
    for (int i = 0; i < 8; ++i)
        cell->onPlusQuantityAction();
    EXPECT_EQ(cell->quantityValue(), 10);
    posts.clear();
    // Plus at 10 is ignored; the total stays at 10 × 59.99 = 599.90.
    cell->onPlusQuantityAction();
    EXPECT_EQ(posts.count("Update_Cart_Msg"), 0) << "plus at 10 neither saves nor posts";
    EXPECT_EQ(cell->quantityValue(), 10);
    EXPECT_EQ(cart->footerCell()->cartYourTotalValueLabel()->text(), "$599.90");
}

TEST_F(CartScreenTest, RemovalAsksFirstAndYesEmptiesTheCart) {
    auto facade = ServiceFacade::sharedInstance();
    facade->addCartItemToCart(line(productWith(Json::array({skuVariant("Used", "222", 19.99)})), 3));
    auto cart = openCart();
    ASSERT_TRUE(cart);
    // The header counts copies, not lines: one line of 3 shows "3".
    EXPECT_EQ(cart->headerCell()->itemCountLabel()->text(), "3");
    auto cell = lineCell(*cart, 0);

    cell->onRemoveItemAction();
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Remove Item");
    EXPECT_EQ(alert->message(), "Are you sure you want to remove the item from your cart?");
    const auto waiting = platform::AlertView::queuedCount();
    cell->onRemoveItemAction();
    EXPECT_EQ(platform::AlertView::queuedCount(), waiting) << "the question is not stacked";
    // Button 0 declines: the line stays and the cell's remove button is left unselected.
    alert->dismissWithClickedButtonIndex(0, false);
    advance(1);
    EXPECT_EQ(facade->getUserCart().size(), 1u);
    EXPECT_FALSE(cell->buttonSelected());

    cell->onRemoveItemAction();
    ASSERT_TRUE(platform::AlertView::visibleAlert());
    // Button 1 confirms: the only line goes, its cells go with it, and the empty-cart text shows.
    platform::AlertView::visibleAlert()->dismissWithClickedButtonIndex(1, false);
    advance(1);
    EXPECT_TRUE(facade->getUserCart().empty());
    EXPECT_TRUE(cart->cartCells().empty());
    EXPECT_TRUE(showsText(*cart->view(), HVCartVC_iphone::kEmptyCartText));
}

TEST_F(CartScreenTest, CheckOutLinkCarriesEachLineEscaped) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> lines;
        std::string list;
        std::int64_t count;
    };
    const std::vector<Case> cases = {
        {"two lines", {{"111", 2}, {"222", 1}}, "111%7C2,222%7C1", 3},
        {"a SKU that tries to add a parameter", {{"9&x=1", 1}}, "9%26x%3D1%7C1", 1},
        {"a SKU with the separators", {{"1|2,3", 4}}, "1%7C2%2C3%7C4", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<CartItem>> lines;
        for (const auto& [sku, quantity] : c.lines) {
            auto item = std::make_shared<CartItem>();
            item->setSku(sku);
            item->setQuantity(quantity);
            lines.push_back(item);
        }
        auto link = HVCartCheckout::linkForCart(lines, "m.vantorra.com");
        ASSERT_TRUE(link);
        EXPECT_EQ(link->url,
                  "https://m.vantorra.com/Orders/AddItemsToCart?cartitems=" + c.list + "&cid=czy_39388173");
        // itemCount sums quantities, not lines: 2 + 1 = 3.
        EXPECT_EQ(link->itemCount, c.count);
    }
    // An empty cart yields no link at all.
    EXPECT_FALSE(HVCartCheckout::linkForCart({}, "m.vantorra.com"));
}

TEST_F(CartScreenTest, CheckOutHandsTheLinkOnAndOnlyThenEmptiesTheCart) {
    auto facade = ServiceFacade::sharedInstance();
    facade->addCartItemToCart(line(productWith(Json::array({skuVariant("New", "111", 10)})), 2));
    // A second product key gives a second line instead of merging with the first.
    facade->addCartItemToCart(line(productWith(Json::array({skuVariant("Used", "222", 5)}), "P10097"), 1));
    auto cart = openCart();
    ASSERT_TRUE(cart);

    // The launch waits for a report, so the state before the hand-off can be checked.
    holdOutcomes();
    cart->headerCell()->onCheckoutAction();
    advance(1);
    ASSERT_EQ(launcher->launched().size(), 1u);
    EXPECT_EQ(launcher->launched()[0],
              "https://m.vantorra.com/Orders/AddItemsToCart?cartitems=111%7C2,222%7C1&cid=czy_39388173");
    // Nothing changes until the browser has the link.
    EXPECT_EQ(cartLines(), (std::vector<std::pair<std::string, int>>{{"111", 2}, {"222", 1}}));
    // Header, two lines, footer.
    EXPECT_EQ(cart->cartCells().size(), 4u);
    reportHandedOn();
    advance(1);
    EXPECT_TRUE(facade->getUserCart().empty());
    EXPECT_TRUE(showsText(*cart->view(), HVCartVC_iphone::kEmptyCartText));
}

// A check-out that opens nothing leaves the cart as it was, and the one message is the alert that
// says why; a second tap while the first waits starts nothing.
TEST_F(CartScreenTest, ACheckOutThatOpensNothingKeepsTheCartWithOneMessage) {
    struct Case {
        const char* name;
        bool available;    // an opener on the desktop
        bool starts;       // and it starts
        bool foundNothing; // then finds no browser
    };
    const Case cases[] = {
        {"no opener on the desktop", false, false, false},
        {"the opener does not start", true, false, false},
        {"the opener finds no browser", true, true, true},
    };
    auto facade = ServiceFacade::sharedInstance();
    facade->addCartItemToCart(line(productWith(Json::array({skuVariant("New", "111", 10)})), 2));
    facade->addCartItemToCart(line(productWith(Json::array({skuVariant("Used", "222", 5)}), "P10097"), 1));
    auto cart = openCart();
    ASSERT_TRUE(cart);
    // The program's opener is used so that a launch that opens nothing raises the Cannot Open
    // alert.
    cart->setURLOpener(programOpener());
    const std::vector<std::pair<std::string, int>> before = {{"111", 2}, {"222", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(cart->cartCells().size(), 4u);
        // The three cases fail at successive stages: no opener, an opener that fails to start, and
        // one that starts but reports not opened.
        launcher->setAvailable(c.available);
        launcher->setFailing(!c.starts);
        launcher->clear();
        holdOutcomes();
        facadetest::NotificationRecorder posts({"Update_Cart_Msg"});
        // Both check-out buttons are tapped back to back; the second comes while the first waits.
        cart->footerCell()->onCheckOutAction();
        cart->headerCell()->onCheckoutAction();
        if (c.foundNothing)
            reportNotOpened();
        advance(1);
        EXPECT_EQ(launcher->launched().size(), 1u) << "the second tap came while the first waited";
        EXPECT_EQ(cartLines(), before);
        EXPECT_EQ(posts.count("Update_Cart_Msg"), 0);
        ASSERT_EQ(cart->cartCells().size(), 4u);
        // The header still counts 2 + 1 = 3 copies.
        EXPECT_EQ(cart->headerCell()->itemCountLabel()->text(), "3");
        expectOnlyTheCannotOpenAlertAndDismissIt();
        // Once the alert is dismissed and time advances, nothing is left over the screen and the
        // cart is intact for the next case.
        advance(3);
        EXPECT_EQ(messagesOnScreen(), 0u);
        EXPECT_EQ(cart->cartCells().size(), 4u);
    }
}

TEST_F(CartScreenTest, PlatformAndConditionTexts) {
    struct Case {
        std::vector<std::string> platforms;
        VariantCondition condition;
        VariantAvailability availability;
        std::string text;
    };
    // Platforms are joined with spaces and followed by " |  " and the condition, with no platforms
    // the condition stands alone, and a pre-release New reads "Pre-Order New".
    const std::vector<Case> cases = {
        {{}, VariantCondition::New, VariantAvailability::PreRelease, "Pre-Order New"},
        {{}, VariantCondition::Refurbished, VariantAvailability::Available, "Refurbished"},
        {{"Nova 5"}, VariantCondition::PreOwned, VariantAvailability::Available, "Nova 5 |  Pre-Owned"},
        {{"Nova 5", "PC"},
         VariantCondition::New,
         VariantAvailability::PreRelease,
         "Nova 5 PC |  Pre-Order New"},
    };
    for (const auto& c : cases) {
        ProductVariant variant;
        variant.setPlatforms(c.platforms);
        variant.setVariantCondition(c.condition);
        variant.setVariantAvailability(c.availability);
        EXPECT_EQ(HVCartProductCell::platformAndConditionText(variant), c.text);
    }
}
