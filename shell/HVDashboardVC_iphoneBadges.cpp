// The drawer's badges: counts on the saved-trades, pre-orders and coupons rows, and the unread count
// on the messages row and the header's messages button.
#include "shell/HVDashboardVC_iphone.h"

#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "shell/HVUtilsUI.h"

#include <algorithm>

namespace {

// The count badge starts 57 points in from the row's right edge and is 40 wide, so it ends 17
// points from that edge. On a 290-wide row it spans x = 233 to 273.
constexpr double kCountBadgeRightInset = 57;
constexpr double kCountBadgeWidth = 40;
constexpr double kIconBadgeRightInset = 20;
constexpr double kHeaderBadgeOverhang = 2.5;
// Used when the badge picture is missing, so the count still shows.
constexpr platform::Size kFallbackIconSize{22, 22};

// The direct subview of `view` with the tag (not the view itself, not deeper).
std::shared_ptr<platform::View> subviewWithTag(platform::View& view, int tag) {
    // Only direct subviews are searched. If two share the tag, the first in subview order is
    // returned.
    for (const auto& subview : view.subviews())
        if (subview->tag() == tag)
            return subview;
    return nullptr;
}

// A view without a subview of the tag is left unchanged, so callers can clear a badge that was
// never made.
void removeSubviewWithTag(platform::View& view, int tag) {
    if (auto subview = subviewWithTag(view, tag))
        subview->removeFromSuperview();
}

// The header's badge overhangs its button's top right corner; a row's sits at its right end, centred
// on the row as it is now.
void placeNotificationIcon(const platform::View& button, platform::View& badge, bool header) {
    const platform::Rect bounds = button.bounds();
    const platform::Size size = badge.frame().size;
    // For a 44-wide header button and a 22-wide badge, x = 44 - (11 + 2.5) = 30.5, so 8.5 points
    // of the badge hang past the right edge at the top. A row badge is inset 20 points and centred
    // vertically on the row's current height.
    const platform::Point origin =
        header ? platform::Point{bounds.width() - (size.width / 2 + kHeaderBadgeOverhang), 0}
               : platform::Point{bounds.width() - size.width - kIconBadgeRightInset,
                                 (bounds.height() - size.height) / 2};
    badge.setFrame(platform::Rect(origin, size));
}

std::string countText(int count) {
    // Counts above the cap show the cap, so 150 reads "99". Callers drop counts below 1 before
    // this.
    return std::to_string(std::min(count, HVDashboardVC_iphone::kBadgeCap));
}

} // namespace

void HVDashboardVC_iphone::updateNotifications() {
    // The outlets are null until the scene is built, and every row below is dereferenced.
    if (!isViewLoaded())
        return;
    auto facade = ServiceFacade::existingInstance();
    // With no facade or no user, all three counts are 0, which removes every row badge.
    auto user = facade ? facade->user() : nullptr;
    const int trades = user ? user->saveTradesCount() : 0;
    const int preorders = user ? static_cast<int>(user->preorders().size()) : 0;
    const int offers = user ? user->activeOffersCount() : 0;
    Outlets& o = m_outlets;

    if (trades < 1)
        removeSubviewWithTag(*o.tradesBtn, kTradesBadgeTag);
    else
        createNotificationTextForView(*o.tradesBtn, kTradesBadgeTag, trades);
    // The unread badges are refreshed from the push client's current list without fetching it
    // again; only updateMessageNotifications fetches.
    checkForUnReadMessages();
    if (preorders < 1)
        removeSubviewWithTag(*o.preOrdersBtn, kPreordersBadgeTag);
    else
        createNotificationTextForView(*o.preOrdersBtn, kPreordersBadgeTag, preorders);
    if (offers < 1)
        removeSubviewWithTag(*o.activeOffersBtn, kOffersBadgeTag);
    else
        createNotificationTextForView(*o.activeOffersBtn, kOffersBadgeTag, offers);
}

void HVDashboardVC_iphone::createNotificationTextForView(platform::View& view, int tag, int count) {
    if (count < 1)
        return;
    const std::string text = countText(count);
    // A reused badge only gets its new text. Its frame stays where it was first placed, from the
    // row's width at that time.
    if (auto existing = subviewWithTag(view, tag)) {
        if (auto label = std::dynamic_pointer_cast<platform::Label>(existing->viewWithTag(kBadgeLabelTag)))
            label->setText(text);
        return;
    }
    // The badge's x comes from the row's width now; a row laid out wider later keeps this
    // position.
    const platform::Rect bounds = view.bounds();
    auto container = std::make_shared<platform::View>(platform::Rect(
        bounds.width() - kCountBadgeRightInset, 0, kCountBadgeWidth, HVDashboardVC_iphone::kRowHeight));
    container->setTag(tag);
    // Touches pass through the badge to the row under it, so tapping the count still opens the
    // row's destination.
    container->setUserInteractionEnabled(false);
    const platform::Rect fill(0, 0, kCountBadgeWidth, HVDashboardVC_iphone::kRowHeight);
    auto image = std::make_shared<platform::ImageView>(fill);
    image->setImage(platform::Image::imageNamed("grey_alert"));
    image->setTag(kBadgeImageTag);
    container->addSubview(image);
    auto label = std::make_shared<platform::Label>(fill);
    label->setFont(platform::Font::fontWithName("SolidoHV-Book", 17));
    label->setBackgroundColor(platform::Color::clearColor());
    label->setTextColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setTag(kBadgeLabelTag);
    label->setText(text);
    container->addSubview(label);
    view.addSubview(container);
}

void HVDashboardVC_iphone::updateMessageNotifications() {
    auto weak = weakSelf();
    // The weak capture means a fetch that finishes after the drawer is gone does nothing. Both
    // success and failure recount, so a failed fetch still shows the count from whatever list is
    // held.
    auto recount = [weak] {
        if (auto self = weak.lock())
            self->checkForUnReadMessages();
    };
    platform::PushClient::shared().messageList().retrieveMessageList(recount, recount);
}

void HVDashboardVC_iphone::checkForUnReadMessages() {
    if (!isViewLoaded())
        return;
    const int unread = static_cast<int>(platform::PushClient::shared().messageList().unreadCount());
    Outlets& o = m_outlets;
    // Badges are hidden rather than removed when nothing is unread, so the next positive count
    // reuses them through the existing-badge path.
    if (unread > 0) {
        createNotificationIconForView(*o.messagesBtn, kMessageBadgeTag, unread);
        createNotificationIconForView(*o.profileMessagesBtn, kMessageBadgeTag, unread);
        o.messageNotificationCircle->setHidden(false);
    } else {
        // The header button is converted to a View pointer so the braced list has a single element
        // type.
        for (const auto& button : {o.messagesBtn, std::shared_ptr<platform::View>(o.profileMessagesBtn)})
            if (auto badge = subviewWithTag(*button, kMessageBadgeTag))
                badge->setHidden(true);
        o.messageNotificationCircle->setHidden(true);
    }
}

void HVDashboardVC_iphone::createNotificationIconForView(platform::View& view, int tag, int count) {
    if (count < 1)
        return;
    const std::string text = countText(count);
    if (auto existing = subviewWithTag(view, tag)) {
        // A badge found without a count label gets a new one, which also carries the tap.
        auto label = std::dynamic_pointer_cast<platform::Label>(existing->viewWithTag(kBadgeLabelTag));
        if (!label)
            label = createNotificationLbl(*existing);
        label->setText(text);
        existing->setHidden(false);
        // Header or row placement is chosen by whether this view is the header's messages button
        // itself, compared by address.
        placeNotificationIcon(view, *existing, &view == m_outlets.profileMessagesBtn.get());
        return;
    }
    auto image = platform::Image::imageNamed("icon_notification_circle");
    // If the badge picture is missing, a 22 by 22 frame is used so the label still has room to
    // show the count.
    const platform::Size size = image ? image->size() : kFallbackIconSize;
    auto badge = std::make_shared<platform::ImageView>(platform::Rect({}, size));
    // The badge is placed before it is added, from the button's bounds at this moment.
    placeNotificationIcon(view, *badge, &view == m_outlets.profileMessagesBtn.get());
    badge->setImage(image);
    badge->setTag(tag);
    createNotificationLbl(*badge)->setText(text);
    // Interaction is left on so the label's tap recognizer inside the badge receives touches.
    badge->setUserInteractionEnabled(true);
    view.addSubview(badge);
    badge->setHidden(false);
}

std::shared_ptr<platform::Label> HVDashboardVC_iphone::createNotificationLbl(platform::View& view) {
    // The label fills the badge, so a tap anywhere on the badge opens messages.
    auto label = std::make_shared<platform::Label>(view.bounds());
    label->setTag(kBadgeLabelTag);
    label->setFont(platform::Font::fontWithName("SolidoHV-Book", 15));
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setTextColor(platform::Color::whiteColor());
    label->setBackgroundColor(platform::Color::clearColor());
    label->setUserInteractionEnabled(true);
    auto tap = std::make_shared<platform::TapGestureRecognizer>();
    tap->setNumberOfTapsRequired(1);
    auto weak = weakSelf();
    // The badge, not the button, is passed as sender. handleMessagesBtn marks the messages hint as
    // used only when sender is the header button, so a badge tap leaves the hint in place.
    tap->addTarget(label.get(), [weak, badge = &view](platform::GestureRecognizer&) {
        if (auto self = weak.lock())
            self->handleMessagesBtn(badge);
    });
    label->addGestureRecognizer(tap);
    view.addSubview(label);
    return label;
}

// Null buttons are skipped, so this is harmless before the scene exists. Re-placing centres each
// row badge on the row's current height.
void HVDashboardVC_iphone::placeMessageBadges() {
    Outlets& o = m_outlets;
    for (const auto& button : {o.messagesBtn, std::shared_ptr<platform::View>(o.profileMessagesBtn)})
        if (button)
            if (auto badge = subviewWithTag(*button, kMessageBadgeTag))
                placeNotificationIcon(*button, *badge, button == o.profileMessagesBtn);
}

void HVDashboardVC_iphone::didUpdateMessageList() {
    // The list is fetched again before recounting rather than read from the delegate call.
    updateMessageNotifications();
}
