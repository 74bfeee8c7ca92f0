// The count badges drawn over the tab bar (the Trade tab's saved trades).
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include <algorithm>
#include <cmath>

namespace {

// Stand-in sizes while the badge artwork is missing: a circle for one digit, an oval for two.
constexpr platform::Size kCircleBadgeSize{18, 18};
constexpr platform::Size kOvalBadgeSize{26, 18};

// Searches direct subviews only and returns the first match. This is why a badge's label, tagged
// inside the badge, is looked up in the badge and not in the bar.
std::shared_ptr<platform::View> barSubviewWithTag(const platform::View& bar, int tag) {
    for (const auto& subview : bar.subviews())
        if (subview->tag() == tag)
            return subview;
    return nullptr;
}

} // namespace

void HVTabBarController_iphone::drawNotificationBadgeWithCount(int count, int tab) {
    // Every tab other than kTradeTabIndex shares the tag -1.
    const int tag = tab == kTradeTabIndex ? kTradeBadgeTag : -1;
    platform::TabBar& bar = *tabBar();
    // Only the bar's own badges are looked at, never a screen's view that happens to share the tag.
    auto existing = barSubviewWithTag(bar, tag);
    // A count of zero or below removes the badge, if there is one, and draws nothing.
    if (count < 1) {
        if (existing)
            existing->removeFromSuperview();
        return;
    }
    // Counts above 99 show as 99. For example, 7 takes the circle, while 42 and 150 (which shows
    // as 99) take the oval.
    const int shown = std::min(count, kMaxBadgeCount);
    const bool circle = shown < 10;
    auto image = platform::Image::imageNamed(circle ? "red_badge_circle" : "red_badge_oval");
    const platform::Size size = image ? image->size() : (circle ? kCircleBadgeSize : kOvalBadgeSize);

    // Reuses the badge found by tag, and its label by kBadgeLabelTag. Only a newly made badge gets
    // its tag, font, colours and label set up.
    auto badge = std::dynamic_pointer_cast<platform::ImageView>(existing);
    std::shared_ptr<platform::Label> label;
    if (badge) {
        label = std::dynamic_pointer_cast<platform::Label>(barSubviewWithTag(*badge, kBadgeLabelTag));
    } else {
        badge = std::make_shared<platform::ImageView>();
        badge->setTag(tag);
        label = std::make_shared<platform::Label>();
        label->setFont(platform::Font::fontWithName("SolidoHV-Book", 14));
        label->setBackgroundColor(platform::Color::clearColor());
        label->setTextAlignment(platform::TextAlignment::Center);
        label->setTextColor(platform::Color::whiteColor());
        label->setTag(kBadgeLabelTag);
        badge->addSubview(label);
        bar.addSubview(badge);
    }
    // A redrawn badge takes the shape of its new count (one digit or two).
    badge->setImage(image);
    // Without artwork the badge is a red view with a corner radius of half its height, 9 for 18
    // points. That makes the 18×18 badge a circle and the 26×18 one an oval with round ends.
    if (image) {
        badge->setBackgroundColor(platform::Color::clearColor());
        badge->layer().setCornerRadius(0);
    } else {
        badge->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
        badge->layer().setCornerRadius(size.height / 2);
    }
    // The badge sits in its tab's slot. On a 375-point bar with 5 items, w = 75, so the Trade
    // badge (tab 2) starts at x = 150 + 45 = 195. The minimum of 1 keeps an empty item list from
    // dividing by zero.
    const std::size_t items = std::max<std::size_t>(1, bar.items().size());
    const double w = std::floor(bar.bounds().width() / static_cast<double>(items));
    badge->setFrame(platform::Rect(w * tab + w * 0.6, kBadgeY, size.width, size.height));
    if (label) {
        label->setFrame(platform::Rect(0, 0, size.width, size.height));
        label->setText(std::to_string(shown));
    }
    bar.bringSubviewToFront(badge.get());
}

void HVTabBarController_iphone::setTradeBadge(int count) {
    m_tradeBadgeCount = count;
    drawNotificationBadgeWithCount(count, kTradeTabIndex);
}

void HVTabBarController_iphone::clearTradeBadge() {
    m_tradeBadgeCount = 0;
    drawNotificationBadgeWithCount(0, kTradeTabIndex);
}

void HVTabBarController_iphone::updateSavedTrades() {
    auto user = ServiceFacade::sharedInstance()->user();
    // With no user the count is 0, which removes the Trade badge.
    setTradeBadge(user ? user->activeSaveTradesCount() : 0);
}

void HVTabBarController_iphone::clearBadges() {
    clearTradeBadge();
}
