// The bar furniture of HVNavigationController: the unread-message badge on the drawer button, the
// member's credit beside it, the cart and search buttons, and the cart badges that follow the cart.
#include "shell/HVNavigationController.h"

#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"
#include "shell/HVUtilsUI.h"

#include <algorithm>

namespace {

// The circle fits a one-digit count and the oval fits two.
constexpr const char* kBadgeFontName = "SolidoHV-Book";
constexpr const char* kBadgeCircleImage = "red_badge_circle";
constexpr const char* kBadgeOvalImage = "red_badge_oval";
constexpr const char* kSearchOnImage = "search_icon_on";
// Higher unread counts are shown as 99.
constexpr int kMaxShownMessageCount = 99;
// Seconds for the cart badge's shrink-and-grow.
constexpr double kCartBadgeDuration = 0.5;
// Used while a picture is missing, so the furniture keeps a sensible size.
constexpr platform::Size kFallbackBadgeSize{18, 18};
constexpr platform::Size kFallbackButtonSize{44, 44};

platform::Size sizeOr(const platform::ImagePtr& image, platform::Size fallback) {
    // Gives a missing picture the fallback's size.
    return image ? image->size() : fallback;
}

// The white count label centred in a badge.
std::shared_ptr<platform::Label> makeBadgeLabel(platform::Size badgeSize, int tag) {
    // Fills the badge, nudged half a point right. The tag is how the updaters find it again with
    // viewWithTag.
    auto label = std::make_shared<platform::Label>(platform::Rect(0.5, 0, badgeSize.width, badgeSize.height));
    label->setTag(tag);
    label->setFont(platform::Font::fontWithName(kBadgeFontName, 15));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setTextColor(platform::Color::whiteColor());
    label->setBackgroundColor(platform::Color::clearColor());
    return label;
}

} // namespace

// MARK: Messages

void HVNavigationController::setupUserNotifications() {
    // Called from viewDidLoad after the drawer button and the corner exist; both are used
    // unchecked. An 18 pt badge on the 44 pt button lands at x 44 − 9 − 5 = 30, overhanging its
    // top-right corner.
    auto image = platform::Image::imageNamed(kBadgeCircleImage);
    const platform::Size size = sizeOr(image, kFallbackBadgeSize);
    const double x = m_userBtn->frame().width() - size.width / 2 - 5;
    m_msgNotificationView =
        std::make_shared<platform::ImageView>(platform::Rect(x, 2, size.width, size.height));
    m_msgNotificationView->setImage(image);
    m_msgNotificationView->setContentMode(platform::ContentMode::Center);
    m_msgNotificationView->addSubview(makeBadgeLabel(size, kMessageCountTag));
    // Shown once there is something unread.
    m_msgNotificationView->setHidden(true);
    m_userView->addSubview(m_msgNotificationView);
}

void HVNavigationController::updateMessageNotifications() {
    if (!m_msgNotificationView)
        return;
    int unread = 0;
    // Null entries in the list are skipped, not counted.
    for (const auto& message : platform::PushClient::shared().messageList().messages())
        unread += message && message->unread ? 1 : 0;
    // No unread messages hides the badge and leaves its old number behind.
    if (unread < 1) {
        m_msgNotificationView->setHidden(true);
        return;
    }
    // Examples: 7 unread shows "7" in the circle, 10 shows "10" in the oval, and 150 shows "99" in
    // the oval.
    const int shown = std::min(unread, kMaxShownMessageCount);
    m_msgNotificationView->setHidden(false);
    m_msgNotificationView->setImage(
        platform::Image::imageNamed(shown < 10 ? kBadgeCircleImage : kBadgeOvalImage));
    if (auto label =
            std::dynamic_pointer_cast<platform::Label>(m_msgNotificationView->viewWithTag(kMessageCountTag)))
        label->setText(std::to_string(shown));
}

// MARK: Credit

void HVNavigationController::onSignIn() {
    // Every sign-in builds a fresh credit view.
    setupUserControl();
}

void HVNavigationController::onSignOut() {
    // The view leaves the hierarchy but m_creditView still points at it, so updateCredit keeps
    // writing to a detached view and updateTitleRoom no longer counts it.
    if (m_creditView)
        m_creditView->removeFromSuperview();
    updateTitleRoom();
}

void HVNavigationController::setupUserControl() {
    // Without the drawer corner there is nowhere to put the credit.
    if (!m_userView || !m_userBtn)
        return;
    // A second sign-in replaces the credit view rather than stacking another on top of it.
    if (m_creditView)
        m_creditView->removeFromSuperview();
    const platform::Color textColor = platform::Color::whiteColor();
    const platform::Rect drawer = m_userBtn->frame();

    // Placed after the drawer button in the corner, so it lies above it; with interaction off it
    // takes no touches.
    m_creditView =
        std::make_shared<platform::View>(platform::Rect(5, 0, 100, platform::NavigationBar::kHeight));
    m_creditView->setUserInteractionEnabled(false);
    m_creditView->setBackgroundColor(platform::Color::clearColor());
    m_creditView->setHidden(!showsCredit());
    m_userView->addSubview(m_creditView);

    // For a 44 pt button: amount label 26.4 pt high at y 13.8 and x 49, below a 17.6 pt caption at
    // y 0.
    const double h = 0.6 * drawer.height();
    m_creditLbl = std::make_shared<platform::Label>(
        platform::Rect(drawer.width() + 5, (drawer.height() - h + 10) / 2, 100, h));
    m_creditLbl->setText("");
    m_creditLbl->setFont(platform::Font::fontWithName(kBadgeFontName, 20));
    m_creditLbl->setBackgroundColor(platform::Color::clearColor());
    m_creditLbl->setTextColor(textColor);
    m_creditView->addSubview(m_creditLbl);

    auto caption = std::make_shared<platform::Label>(
        platform::Rect(m_creditLbl->frame().x(), 0, 100, 0.4 * drawer.height()));
    caption->setFont(platform::Font::fontWithName(kBadgeFontName, 12));
    caption->setTextColor(textColor);
    caption->setText("CREDIT");
    caption->setBackgroundColor(platform::Color::clearColor());
    // Only the home tab gets the caption and an amount now. Elsewhere the label stays empty until
    // updateCredit runs.
    if (isHomeTab()) {
        m_creditView->addSubview(caption);
        updateCredit();
    }
}

// The credit stands beside the drawer button over the home screen alone, whatever the amount: the
// other tabs' root screens hide it as they show and pushed screens hide the whole drawer corner, so
// a sign-in or a credit update while such a screen shows must not bring it back onto its bar.
bool HVNavigationController::showsCredit() const {
    return isHomeScreen(topViewController().get());
}

void HVNavigationController::updateCredit() {
    // Nothing before setupUserControl has run; with no user the previous amount stays.
    if (!m_creditView || !m_creditLbl)
        return;
    auto user = ServiceFacade::sharedInstance()->user();
    if (!user)
        return;
    m_creditLbl->setText(user->getCreditInLocalCurrency());
    m_creditView->setHidden(!showsCredit());
    // The amount's width sets how far the title must keep right.
    updateTitleRoom();
}

// MARK: Search and cart buttons

void HVNavigationController::addSearchAndCartBtn() {
    // Icons are chosen for the home screen or the rest at every call, so returning to a root
    // refreshes them.
    const bool home = isHomeScreen(visibleViewController().get());
    const char* searchIcon = home ? "icon_search_white.png" : "Icon_Search.png";
    const char* cartIcon = home ? "icon_cart_accent" : "icon_nav_cart_red";

    // Later calls reuse the buttons: their icons are refreshed and they are shown again.
    // Registration for the cart badge happened on the first call.
    if (m_cartAndSearchContainerView) {
        m_searchButton->setImage(platform::Image::imageNamed(searchIcon), platform::ControlState::Normal);
        m_cartBtn->setImage(platform::Image::imageNamed(cartIcon), platform::ControlState::Normal);
        m_searchButton->setHidden(false);
        m_cartBtn->setHidden(false);
        m_cartAndSearchContainerView->setHidden(false);
        updateTitleRoom();
        return;
    }

    auto searchOn = platform::Image::imageNamed(kSearchOnImage);
    // Both buttons take the search-on picture's size, falling back to 44 × 44.
    const platform::Size size = sizeOr(searchOn, kFallbackButtonSize);

    m_cartBtn = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_cartBtn->setImage(platform::Image::imageNamed(cartIcon), platform::ControlState::Normal);
    m_cartBtn->addTarget(
        this,
        [weak = std::weak_ptr<platform::ViewController>(weak_from_this())](platform::Control&) {
            // The button may outlive this controller (screens keep the search button).
            if (auto self = std::static_pointer_cast<HVNavigationController>(weak.lock()))
                self->onCartAction();
        },
        platform::ControlEvents::TouchUpInside);
    m_cartBtn->setFrame(platform::Rect(0, 0, size.width, size.height));

    m_searchButton = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_searchButton->setImage(platform::Image::imageNamed(searchIcon), platform::ControlState::Normal);
    m_searchButton->setImage(searchOn, platform::ControlState::Highlighted);
    m_searchButton->setImage(searchOn, platform::ControlState::Selected);
    m_searchButton->addTarget(
        this,
        [weak = std::weak_ptr<platform::ViewController>(weak_from_this())](platform::Control&) {
            // The button may outlive this controller (screens keep the search button).
            if (auto self = std::static_pointer_cast<HVNavigationController>(weak.lock()))
                self->onSearchAction();
        },
        platform::ControlEvents::TouchUpInside);
    // Cart on the left, search to its right.
    m_searchButton->setFrame(platform::Rect(size.width, 0, size.width, size.height));

    const double width = m_cartBtn->frame().width() + m_searchButton->frame().width();
    const double height = std::max(m_cartBtn->frame().height(), m_searchButton->frame().height());
    // Right-aligned to the controller's width at the bar's top: two 44 pt buttons on a 375 pt
    // screen give an 88 pt container at x 287.
    m_cartAndSearchContainerView =
        std::make_shared<platform::View>(platform::Rect(view()->bounds().width() - width, 0, width, height));
    m_cartAndSearchContainerView->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::NavBarOffWhiteColor()));
    m_cartAndSearchContainerView->addSubview(m_cartBtn);
    m_cartAndSearchContainerView->addSubview(m_searchButton);
    navigationBar()->addSubview(m_cartAndSearchContainerView);

    // The bar's own cart button joins the buttons whose badges follow the cart count.
    registerCartBtnForNotifications(m_cartBtn);
    updateTitleRoom();
}

// MARK: Cart badges

void HVNavigationController::createCartIconNotification(const std::shared_ptr<platform::Button>& button) {
    // Each button gets at most one badge, found by its tag; a badge already there is reused and
    // only its number changes.
    const auto& subviews = button->subviews();
    const bool hasBadge = std::any_of(subviews.begin(), subviews.end(),
                                      [](const auto& subview) { return subview->tag() == kCartBadgeTag; });
    if (!hasBadge) {
        auto image = platform::Image::imageNamed(kBadgeCircleImage);
        const platform::Size size = sizeOr(image, kFallbackBadgeSize);
        auto badge = std::make_shared<platform::ImageView>(
            platform::Rect(button->frame().width() - size.width - 2, 2, size.width, size.height));
        badge->setImage(image);
        badge->setTag(kCartBadgeTag);
        badge->setContentMode(platform::ContentMode::Center);
        badge->addSubview(makeBadgeLabel(size, kCartCountTag));
        button->addSubview(badge);
    }
    const int count = ServiceFacade::sharedInstance()->getCartItemCount();
    if (auto badge = button->viewWithTag(kCartBadgeTag)) {
        if (auto label = std::dynamic_pointer_cast<platform::Label>(badge->viewWithTag(kCartCountTag)))
            label->setText(std::to_string(count));
        // An empty cart hides the badge.
        badge->setHidden(count == 0);
    }
}

void HVNavigationController::registerCartBtnForNotifications(
    const std::shared_ptr<platform::Button>& button) {
    // A null button is ignored. A known button still has its badge refreshed before the list
    // checks below.
    if (!button)
        return;
    createCartIconNotification(button);
    // Buttons of other screens are held weakly: a closed screen's button simply drops out.
    std::erase_if(m_cartBtns, [](const auto& weak) { return weak.expired(); });
    // Buttons are matched by identity, so a button registered twice is held once.
    const bool known = std::any_of(m_cartBtns.begin(), m_cartBtns.end(),
                                   [&](const auto& weak) { return weak.lock() == button; });
    if (!known)
        m_cartBtns.push_back(button);
}

void HVNavigationController::updateCartIconNotifications() {
    const int count = ServiceFacade::sharedInstance()->getCartItemCount();
    const std::string text = std::to_string(count);
    // One count, read once, goes to every live registered button.
    for (const auto& weak : m_cartBtns) {
        auto button = weak.lock();
        if (!button)
            continue;
        auto badge = button->viewWithTag(kCartBadgeTag);
        // A button without a badge has none to update.
        if (!badge)
            continue;
        auto label = std::dynamic_pointer_cast<platform::Label>(badge->viewWithTag(kCartCountTag));
        if (count == 0) {
            badge->setHidden(true);
            continue;
        }
        const bool wasVisible = !badge->isHidden();
        badge->setHidden(false);
        // A badge appearing from hidden gets its number with no animation; only a badge already on
        // screen animates.
        if (!wasVisible) {
            if (label)
                label->setText(text);
            continue;
        }
        // Shrink, change the number while it is out of sight, grow back.
        platform::ViewAnimator::animateKeyframes(
            kCartBadgeDuration, 0, platform::AnimationOptions::None, [&] {
                platform::ViewAnimator::addKeyframe(
                    0, 0.1, [&] { badge->setTransform(platform::AffineTransform::makeScale(0, 0)); });
                if (label)
                    label->setText(text);
                platform::ViewAnimator::addKeyframe(
                    0.75, 0.1, [&] { badge->setTransform(platform::AffineTransform::makeScale(1, 1)); });
            });
    }
}
