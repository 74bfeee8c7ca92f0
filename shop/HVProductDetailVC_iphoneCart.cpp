// Buying from the product page: a buy button dims the page under a blurred picture of the screen and
// slides up the add-to-cart overlay; adding puts the chosen copy into the cart (at most 10 of one
// SKU) with a brief "Added to Cart" badge, check out now hands the cart with the chosen copy to the
// web check-out, the copy going out with the link and never into the cart. A pre-order of a product
// already pre-ordered is asked about first.
#include "shop/HVProductDetailVC_iphone.h"

#include "shop/HVCartCheckout.h"

#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/CartItem.h"
#include "core/model/Preorder.h"
#include "core/model/Product.h"
#include "core/model/ProductVariant.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimator.h"

using platform::Rect;
using platform::View;

namespace {

// The badge's whole keyframe run lasts 2 s. Its keyframes start at relative times 0 and 0.75, so
// it opens at once, holds until 1.5 s and then closes over 0.2 s (0.1 of 2 s).
constexpr double kBadgeSeconds = 2.0;
constexpr double kBadgeWidth = 220;
constexpr double kBadgeHeight = 50;

// Searches only the holder's direct subviews and returns the first one that is a Button, or null
// when there is none. The holder itself must not be null, because it is dereferenced.
std::shared_ptr<platform::Button> buttonIn(const std::shared_ptr<View>& holder) {
    for (const auto& subview : holder->subviews())
        if (auto button = std::dynamic_pointer_cast<platform::Button>(subview))
            return button;
    return nullptr;
}

} // namespace

// This can be null when the holder has no button, which is why setUpBuyActions checks the result
// before wiring it.
std::shared_ptr<platform::Button> HVProductDetailVC_iphone::preOrderBtn() const {
    return buttonIn(m_preOrderBtnView);
}

std::shared_ptr<platform::Button> HVProductDetailVC_iphone::preOrderDownloadBtn() const {
    return buttonIn(m_preOrderDownloadBtnView);
}

// Looks the sheet up by its tag on the page's root view. The result is null while no sheet is
// shown, or when the tagged view is not an HVProductCart.
std::shared_ptr<HVProductCart> HVProductDetailVC_iphone::cartOverlay() const {
    return std::dynamic_pointer_cast<HVProductCart>(
        const_cast<HVProductDetailVC_iphone*>(this)->view()->viewWithTag(kCartOverlayTag));
}

// The closures hold only a weak pointer, so a button never keeps the page alive and a tap after
// the page is gone does nothing. This needs the page to be owned by a shared_ptr already, because
// shared_from_this is used.
void HVProductDetailVC_iphone::setUpBuyActions() {
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    // The three buy buttons are dereferenced without a check, so they must exist. Only the
    // pre-order buttons may be missing.
    for (const auto& button : {m_preOwnedBtn, m_buyNewBtn, m_downloadBtn})
        button->addTarget(
            this,
            [weak](platform::Control& sender) {
                if (auto page = weak.lock())
                    page->handlePurchaseBtn(static_cast<platform::Button*>(&sender));
            },
            platform::ControlEvents::TouchUpInside);
    for (const auto& button : {preOrderBtn(), preOrderDownloadBtn()})
        if (button)
            button->addTarget(
                this,
                [weak](platform::Control& sender) {
                    if (auto page = weak.lock())
                        page->handlePreOrderBtn(static_cast<platform::Button*>(&sender));
                },
                platform::ControlEvents::TouchUpInside);
}

// A tap while a sheet is up is ignored, so at most one sheet is shown. The chosen condition comes
// from which button sent the tap. An unmatched sender keeps the previous condition and is tracked
// with an empty name.
void HVProductDetailVC_iphone::handlePurchaseBtn(const platform::Button* sender) {
    if (view()->viewWithTag(kCartOverlayTag))
        return;
    std::string name;
    if (sender == m_preOwnedBtn.get()) {
        m_currentConditionStatus = static_cast<int>(VariantCondition::PreOwned);
        name = "PREOWNED";
    } else if (sender == m_buyNewBtn.get()) {
        m_currentConditionStatus = static_cast<int>(VariantCondition::New);
        name = "NEW";
    } else if (sender == m_downloadBtn.get()) {
        m_currentConditionStatus = static_cast<int>(VariantCondition::Digital);
        name = "DOWNLOAD";
    }
    TouchEventManager::trackTouchEventWithCustomStr("-[HVProductDetailsVC handlePurchaseBtn] : Button = " +
                                                    name);
    showCartOverlay();
}

// Unlike handlePurchaseBtn, this tracks the touch before the open-sheet check, so ignored taps are
// still tracked. The condition is picked by the button's holder view, not by the button itself.
void HVProductDetailVC_iphone::handlePreOrderBtn(const platform::Button* sender) {
    TouchEventManager::trackTouchEvent("-[HVProductDetailVC_iphone handlePreOrderBtn:]");
    if (view()->viewWithTag(kCartOverlayTag))
        return;
    const View* holder = sender ? sender->superview() : nullptr;
    if (holder == m_preOrderBtnView.get())
        m_currentConditionStatus = static_cast<int>(VariantCondition::New);
    else if (holder == m_preOrderDownloadBtnView.get())
        m_currentConditionStatus = static_cast<int>(VariantCondition::Digital);
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade ? facade->user() : nullptr;
    // Pre-orders and the catalogue write the same product key in different letter case.
    bool already = false;
    // Without a facade or a user, nothing counts as already pre-ordered, and the sheet opens
    // straight away.
    if (user)
        for (const auto& preorder : user->preorders())
            if (preorder && platform::text::equalsIgnoringCase(preorder->productID(), m_product->productID()))
                already = true;
    if (!already) {
        showCartOverlay();
        return;
    }
    // This flag keeps a second alert from stacking on an open one. The dismissal handler below
    // clears it for every alert.
    if (m_modalShowing)
        return;
    m_modalShowing = true;
    // The dismissal handler below opens the sheet only for button index 1.
    auto alert = platform::AlertView::create(
        "", kSecondPreOrderMessage,
        std::weak_ptr<platform::AlertViewDelegate>(
            std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this())),
        std::string("Cancel"), {"OK"});
    alert->setTag(kSecondPreOrderAlertTag);
    alert->show();
}

// Dismissing the check-out limit alert, with any button, continues the check-out with the cart as
// it stands. The add limit alert carries its own tag and so just closes.
void HVProductDetailVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView& alert,
                                                                  int buttonIndex) {
    m_modalShowing = false;
    if (alert.tag() == kItemLimitCheckoutAlertTag)
        checkout();
    else if (alert.tag() == kSecondPreOrderAlertTag && buttonIndex == 1)
        showCartOverlay();
}

// The sheet is placed with its top at the view's bottom edge, then sprung up by the height that
// its setup call returns. For example, a view height of 667 with shown = 300 moves it from y = 667
// to y = 367.
void HVProductDetailVC_iphone::showCartOverlay() {
    blurBGForOverlay();
    auto overlay = HVProductCart::loadFromNib();
    overlay->setTag(kCartOverlayTag);
    overlay->setDelegate(std::weak_ptr<HVProductCartDelegate>(
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this())));
    double shown = 0;
    if (m_product->isPrelease() || !m_isPhysical ||
        m_currentConditionStatus == static_cast<int>(VariantCondition::Digital)) {
        shown = overlay->disablePickupAndPayOnlineButtons();
    } else {
        shown = overlay->setupForProduct();
        // For a physical, released product, every variant of the chosen condition may narrow the
        // options. These cuts add up across all matching variants.
        for (const auto& variant : m_product->productsVariant()) {
            if (static_cast<int>(variant->variantCondition()) != m_currentConditionStatus)
                continue;
            if (m_product->isOnlineOnly())
                overlay->disablePickUpAtStore();
            if (variant->variantAvailability() == VariantAvailability::NotForSale)
                overlay->disableOnlinePurchase();
        }
    }
    const double height = view()->bounds().height();
    auto frame = overlay->frame();
    frame.origin.y = height;
    overlay->setFrame(frame);
    view()->addSubview(overlay);
    // Held weakly, so neither the observer nor the animation keeps a sheet alive after it has been
    // removed.
    std::weak_ptr<HVProductCart> weakOverlay = overlay;
    // Check out now waits while a check-out, from here or from the cart, waits for its hand-off.
    overlay->setCheckingOut(HVCartCheckout::isWaiting());
    // The observer is keyed on the sheet and re-reads the waiting state on each check-out change
    // notification.
    platform::NotificationCenter::defaultCenter().addObserver(
        weakOverlay, HVCartCheckout::kChangedNotification, [weakOverlay] {
            if (auto sheet = weakOverlay.lock())
                sheet->setCheckingOut(HVCartCheckout::isWaiting());
        });
    platform::ViewAnimator::animateWithSpring(0.4, 0, 0.75, 0, platform::AnimationOptions::CurveEaseOut,
                                              [weakOverlay, height, shown] {
                                                  if (auto sheet = weakOverlay.lock()) {
                                                      auto f = sheet->frame();
                                                      f.origin.y = height - shown;
                                                      sheet->setFrame(f);
                                                  }
                                              });
}

// Builds a one-copy item of the chosen condition's variant, with pick-up method 0 for pick-up and
// 1 otherwise. HVCartAddition::into then decides whether it fits. On refusal, the limit alert
// carries the caller's tag so that dismissal knows whether to go on to check-out. With no facade
// it returns empty and shows no alert.
std::optional<HVCartAddition> HVProductDetailVC_iphone::chosenCartAddition(bool pickUpSelected,
                                                                           int limitAlertTag) {
    auto facade = ServiceFacade::sharedInstance();
    if (!facade)
        return std::nullopt;
    auto item = std::make_shared<CartItem>();
    std::shared_ptr<ProductVariant> variant;
    switch (static_cast<VariantCondition>(m_currentConditionStatus)) {
    case VariantCondition::New:
        variant = m_product->getNewVariant();
        break;
    case VariantCondition::PreOwned:
        variant = m_product->getUsedVariant();
        break;
    case VariantCondition::Digital:
        variant = m_product->getDigitalVariant();
        break;
    case VariantCondition::PreOrder:
        variant = m_product->getPreOrdersVariant();
        break;
    // Any other condition leaves the item with no variant or SKU, but it is still offered to the
    // cart.
    default:
        break;
    }
    if (variant) {
        item->setVariant(variant);
        item->setSku(variant->variantSKU());
    }
    item->setQuantity(1);
    item->setProduct(m_product);
    item->setPickUpMethod(pickUpSelected ? 0 : 1);
    auto addition = HVCartAddition::into(facade->getUserCart(), item, kMaxCopiesPerSku);
    if (addition)
        return addition;
    auto alert = platform::AlertView::create(
        kItemLimitTitle, kItemLimitMessage,
        std::weak_ptr<platform::AlertViewDelegate>(
            std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this())),
        std::string("OK"));
    alert->setTag(limitAlertTag);
    alert->show();
    return std::nullopt;
}

// When the limit is hit, this returns before dismissing, so the sheet stays open under the alert.
void HVProductDetailVC_iphone::addProductToCartWithPickUpSelected(bool pickUpSelected) {
    auto addition = chosenCartAddition(pickUpSelected, kItemLimitAddAlertTag);
    auto facade = ServiceFacade::sharedInstance();
    if (!addition || !facade)
        return;
    addition->putInto(*facade);
    dismissCartOverlay();
}

// Uses the check-out tag, so dismissing a limit alert still goes on to checkout() with the cart
// alone.
void HVProductDetailVC_iphone::purchaseProductWithPickUpSelected(bool pickUpSelected) {
    if (auto addition = chosenCartAddition(pickUpSelected, kItemLimitCheckoutAlertTag))
        checkOutCart(addition);
}

// Does nothing when no sheet is shown. Otherwise it slides the sheet below the bottom edge. When
// the slide ends, it shows the "Added to Cart" badge and removes the sheet.
void HVProductDetailVC_iphone::dismissCartOverlay() {
    auto overlay = view()->viewWithTag(kCartOverlayTag);
    if (!overlay)
        return;
    const double height = view()->bounds().height();
    std::weak_ptr<View> weakOverlay = overlay;
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    platform::ViewAnimator::animate(
        HVProductCart::kSlideSeconds,
        [weakOverlay, height] {
            if (auto sheet = weakOverlay.lock()) {
                auto frame = sheet->frame();
                frame.origin.y = height;
                sheet->setFrame(frame);
            }
        },
        [weak, weakOverlay](bool) {
            if (auto page = weak.lock())
                page->drawAddToCartOverlay();
            if (auto sheet = weakOverlay.lock())
                sheet->removeFromSuperview();
        });
}

// The badge is centred horizontally and sits 100 points above the bottom; a 375-wide view gives x
// = 77.5. It starts squashed to 1% width and ends by calling handleCartDismissTouch and removing
// itself.
void HVProductDetailVC_iphone::drawAddToCartOverlay() {
    auto root = view();
    const Rect bounds = root->bounds();
    auto badge = std::make_shared<View>(
        Rect((bounds.width() - kBadgeWidth) / 2, bounds.height() - 100, kBadgeWidth, kBadgeHeight));
    badge->setBackgroundColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    auto mark = std::make_shared<platform::ImageView>(Rect(20, 0, 50, kBadgeHeight));
    mark->setContentMode(platform::ContentMode::Center);
    mark->setImage(platform::Image::imageNamed("green_check_mark_solid"));
    badge->addSubview(mark);
    auto label = std::make_shared<platform::Label>(Rect(70, 0, 130, kBadgeHeight));
    label->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 18));
    label->setTextColor(platform::Color::whiteColor());
    label->setText("Added to Cart");
    badge->addSubview(label);
    root->addSubview(badge);
    badge->setTransform(platform::AffineTransform::makeScale(0.01, 1));
    std::weak_ptr<View> weakBadge = badge;
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    platform::ViewAnimator::animateKeyframes(
        kBadgeSeconds, 0, platform::AnimationOptions::CurveEaseOut,
        [weakBadge] {
            platform::ViewAnimator::addKeyframe(0, 0.01, [weakBadge] {
                if (auto b = weakBadge.lock())
                    b->setTransform(platform::AffineTransform::identity());
            });
            platform::ViewAnimator::addKeyframe(0.75, 0.1, [weakBadge] {
                if (auto b = weakBadge.lock())
                    b->setTransform(platform::AffineTransform::makeScale(0.01, 1));
            });
        },
        [weak, weakBadge](bool) {
            if (auto page = weak.lock())
                page->handleCartDismissTouch(nullptr);
            if (auto b = weakBadge.lock())
                b->removeFromSuperview();
        });
}

// Reached only from the check-out limit alert, so no addition goes with the link.
void HVProductDetailVC_iphone::checkout() {
    // The cart holds at least the item just added (or, after the limit's alert, its 10 copies).
    checkOutCart(std::nullopt);
}

void HVProductDetailVC_iphone::checkOutCart(const std::optional<HVCartAddition>& addition) {
    auto facade = ServiceFacade::sharedInstance();
    if (!facade)
        return;
    // The chosen copy goes out with the link and never into the cart: once the link was handed on,
    // its addition is recorded as the cart records one, and what the cart held then is taken out of
    // it; when nothing opened it, the cart stays as it was.
    auto lines = facade->getUserCart();
    std::function<void(const ServiceFacade&)> recordAddition;
    if (addition) {
        lines = addition->appliedTo(lines);
        // The addition is captured by value, because the callback can run after this call has
        // returned.
        recordAddition = [addition = *addition](const ServiceFacade& cart) { addition.recordAsAdded(cart); };
    }
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    // This is the sheet open when check-out started. The completion compares it with whatever
    // sheet is open then.
    std::weak_ptr<HVProductCart> from = cartOverlay();
    // Until the hand-off ends the sheet shows the wait; then it closes, unless the customer closed
    // it already: a sheet opened since stays.
    const bool started = HVCartCheckout::checkout(
        lines, true, m_urlOpener,
        [weak, from](bool) {
            auto page = weak.lock();
            auto sheet = from.lock();
            if (page && sheet && page->cartOverlay() == sheet)
                page->handleCartDismissTouch(nullptr);
        },
        std::move(recordAddition));
    // When no check-out started, the page goes through the same closing call at once.
    if (!started)
        handleCartDismissTouch(nullptr);
}
