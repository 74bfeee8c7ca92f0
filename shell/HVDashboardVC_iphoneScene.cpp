// The drawer's scene: the header with its avatar, name, credit and four buttons, the three groups of
// rows, and their placement from the scene's constraints (there is no solver: layoutDashboard stacks
// the groups from their top constraints and the rows' height constraints).
#include "shell/HVDashboardVC_iphone.h"

#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVSceneLayout.h"

#include <algorithm>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::Rect;

namespace {

// Builds the drawer's view tree once and then places every frame by hand each time layout runs.
// loadView makes a root of drawer width and screen height, then buildScene adds a scroll view, a
// status-bar backdrop above it, and a content root whose layout callback runs layoutDashboard. The
// header, the three row groups and every outlet go into m_outlets, including the height and
// spacing constraints that layoutDashboard reads as plain numbers. Changing a constraint's
// constant and laying out again resizes or collapses that part, because rows, groups and the
// credit block clip their contents. Each scroll of the content also calls updateStatusBarBackdrop,
// which fades in the band behind the status bar.
constexpr const char* kBookFont = "SolidoHV-Book";
constexpr const char* kBoldFont = "SolidoHV-Bold";

// Header geometry, in the header's coordinates.
constexpr Rect kMessagesButtonFrame{14, 28, 44, 44};
constexpr Rect kCheckInButtonFrame{232, 28, 44, 44};
constexpr Rect kConsoleButtonFrame{8, 84, 74, 50};
// The console emblems are wide: they fit above the button's hint.
constexpr platform::EdgeInsets kConsoleImageInsets{4, 0, 16, 0};
constexpr Rect kHomeStoreButtonFrame{220, 84, 50, 50};
constexpr Rect kAvatarFrame{95, 59, 100, 100};
constexpr Rect kUnreadCircleFrame{172, 66, 14, 14};
// The name label's y inside the header; the credit block is placed directly below the name, at
// kNameTop plus the name's height.
constexpr double kNameTop = 168;
constexpr double kNameInset = 15;
constexpr double kCreditCaptionHeight = 14;
// The refresh button is a square of this side; layoutDashboard centres it together with the
// amount, kRefreshGap apart.
constexpr double kRefreshSize = 24;
constexpr double kRefreshGap = 6;

// Rows.
constexpr Rect kRowIconFrame{15, 14, 24, 24};
// Trailing inset of each row's title, which keeps the right end of the row free of text.
constexpr double kBadgeRoom = 62;
constexpr double kSeparatorHeight = 0.5;

// Also the colour of the status-bar backdrop, so the band matches the drawer once fully opaque.
platform::Color drawerColor() {
    return {0.145, 0.137, 0.137, 1};
}
platform::Color headerColor() {
    return {0.2, 0.19, 0.19, 1};
}
platform::Color secondaryTextColor() {
    return {0.72, 0.675, 0.66, 1};
}

// The drawer's scroll view, telling the drawer of every move of its content.
class DashboardScrollView : public platform::ScrollView {
public:
    // An empty moved function is allowed; contentOffsetDidChange checks for it before calling.
    DashboardScrollView(const Rect& frame, std::function<void()> moved)
        : platform::ScrollView(frame), m_moved(std::move(moved)) {}

protected:
    // Runs on every content-offset change; buildScene passes a callback that recomputes the
    // backdrop's alpha from the new offset.
    void contentOffsetDidChange() override {
        if (m_moved)
            m_moved();
    }

private:
    std::function<void()> m_moved;
};

// A drawer row: tappable, lit while pressed, clipping what a zero height hides.
class DashboardRow : public platform::Control {
public:
    std::string className() const override { return "DashboardRow"; }
    // The base class is called first so the control's own state matches; the row is tinted 8%
    // white while pressed and made clear again on release.
    void setHighlighted(bool highlighted) override {
        platform::Control::setHighlighted(highlighted);
        setBackgroundColor(highlighted ? platform::Color(1, 1, 1, 0.08) : platform::Color::clearColor());
    }
};

// Reads a constraint's constant as a height: a null constraint gives 0 and a negative constant is
// clamped, so -5 also gives 0.
double heightOf(const std::shared_ptr<LayoutConstraint>& constraint) {
    return constraint ? std::max(0.0, constraint->constant()) : 0;
}

// The clear background lets the header picture or the drawer colour show behind the text.
std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const platform::Color& color) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::fontWithName(font, size));
    label->setTextColor(color);
    label->setBackgroundColor(platform::Color::clearColor());
    return label;
}

} // namespace

// setView must run before buildScene, which reads view() for its bounds.
void HVDashboardVC_iphone::loadView() {
    const Rect frame(0, 0, kDrawerWidth, platform::Screen::main().bounds().height());
    auto root = std::make_shared<platform::View>(frame);
    root->setBackgroundColor(drawerColor());
    setView(std::move(root));
    buildScene();
}

// Hands the new row's height constraint back through heightConstraint so the caller can keep it.
// An empty iconName makes a secondary row: no icon, 15-point grey text, and title and separator
// start at kLabelLeadingWithoutIcon instead of kLabelLeadingWithIcon.
std::shared_ptr<platform::View>
HVDashboardVC_iphone::makeRow(const std::string& title, const std::string& iconName,
                              std::function<void()> action,
                              std::shared_ptr<LayoutConstraint>& heightConstraint) {
    auto row = std::make_shared<DashboardRow>();
    // Starting frame only; layoutDashboard later sets the row's y and takes its height from its
    // Height constraint.
    row->setFrame(Rect(0, 0, kDrawerWidth, kRowHeight));
    row->setClipsToBounds(true);
    row->setAccessibilityLabel(title);
    // The row may outlive this screen in the window: its action then does nothing.
    row->addTarget(
        this,
        [weak = weak_from_this(), action = std::move(action)](platform::Control&) {
            if (auto self = weak.lock())
                action();
        },
        platform::ControlEvents::TouchUpInside);
    // This is the constraint layoutDashboard finds on the row to size it; a constant of 0
    // collapses the clipped row to nothing.
    heightConstraint = LayoutConstraint::make(row, LayoutAttribute::Height, kRowHeight);

    const bool primary = !iconName.empty();
    if (primary) {
        auto icon = std::make_shared<platform::ImageView>(kRowIconFrame);
        icon->setImage(platform::Image::imageNamed(iconName));
        icon->setContentMode(platform::ContentMode::Center);
        row->addSubview(icon);
    }
    auto label = makeLabel(kBookFont, primary ? 17 : 15,
                           primary ? platform::Color(1, 1, 1, 0.92) : secondaryTextColor());
    label->setText(title);
    // The title runs the full row height, from the chosen leading inset to kBadgeRoom short of the
    // right edge.
    LayoutConstraint::make(label, LayoutAttribute::Leading,
                           primary ? kLabelLeadingWithIcon : kLabelLeadingWithoutIcon);
    LayoutConstraint::make(label, LayoutAttribute::Trailing, kBadgeRoom);
    LayoutConstraint::make(label, LayoutAttribute::Top, 0);
    LayoutConstraint::make(label, LayoutAttribute::Bottom, 0);
    row->addSubview(label);

    // A half-point line along the row's bottom, aligned with the title's left edge rather than the
    // row's.
    auto separator = std::make_shared<platform::View>();
    separator->setBackgroundColor(platform::Color(1, 1, 1, 0.07));
    LayoutConstraint::make(separator, LayoutAttribute::Leading,
                           primary ? kLabelLeadingWithIcon : kLabelLeadingWithoutIcon);
    LayoutConstraint::make(separator, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(separator, LayoutAttribute::Bottom, 0);
    LayoutConstraint::make(separator, LayoutAttribute::Height, kSeparatorHeight);
    row->addSubview(separator);
    return row;
}

// An empty imageName sets no image; the avatar uses this as an image-less tap area over the avatar
// picture. As with rows, the action only runs while the controller still exists.
std::shared_ptr<platform::Button> HVDashboardVC_iphone::makeHeaderButton(const Rect& frame,
                                                                         const std::string& imageName,
                                                                         std::function<void()> action) {
    auto button = std::make_shared<platform::Button>(frame);
    if (!imageName.empty())
        button->setImage(platform::Image::imageNamed(imageName), platform::ControlState::Normal);
    button->addTarget(
        this,
        [weak = weak_from_this(), action = std::move(action)](platform::Control&) {
            if (auto self = weak.lock())
                action();
        },
        platform::ControlEvents::TouchUpInside);
    return button;
}

// Insertion order decides stacking: the backdrop is added after the scroll view so it draws above
// it. Within each group container, the order in which rows are added is the order layoutDashboard
// stacks them from the top.
void HVDashboardVC_iphone::buildScene() {
    Outlets& o = m_outlets;
    const auto& root = view();
    const double height = root->bounds().height();

    // The callback holds the controller weakly, so a scroll arriving after it is gone does
    // nothing.
    o.mDashboardScrollView =
        std::make_shared<DashboardScrollView>(Rect(0, 0, kDrawerWidth, height), [weak = weakSelf()] {
            if (auto self = weak.lock())
                self->updateStatusBarBackdrop();
        });
    o.mDashboardScrollView->setBackgroundColor(platform::Color::clearColor());
    o.mDashboardScrollView->setAlwaysBounceVertical(true);
    root->addSubview(o.mDashboardScrollView);

    // Covers the status bar's height at the top of the drawer, starts fully transparent, and
    // ignores touches so taps reach the header beneath.
    o.statusBarBackdrop =
        std::make_shared<platform::View>(Rect(0, 0, kDrawerWidth, platform::StatusBar::kHeight));
    o.statusBarBackdrop->setBackgroundColor(drawerColor());
    o.statusBarBackdrop->setAlpha(0);
    o.statusBarBackdrop->setUserInteractionEnabled(false);
    root->addSubview(o.statusBarBackdrop);

    // The drawer's content lays itself out through the screen whenever its layout runs.
    auto content = std::make_shared<HVSceneLayout::RootView>(Rect(), [weak = weakSelf()] {
        if (auto self = weak.lock())
            self->layoutDashboard();
    });
    // Starts at the drawer's height; layoutDashboard replaces the height with the stacked total.
    content->setFrame(Rect(0, 0, kDrawerWidth, height));
    o.mDashboardView = content;
    o.mDashboardScrollView->addSubview(content);

    // Header.
    o.profileView = std::make_shared<platform::View>(Rect(0, 0, kDrawerWidth, kProfileHeight));
    o.profileView->setBackgroundColor(headerColor());
    o.profileView->setClipsToBounds(true);
    o.profileViewHeightConstraint =
        LayoutConstraint::make(o.profileView, LayoutAttribute::Height, kProfileHeight);
    content->addSubview(o.profileView);

    // Added before the shade, the avatar and the buttons, so it lies beneath all of them.
    o.profileBGImgView = std::make_shared<platform::ImageView>(Rect(0, 0, kDrawerWidth, kProfileHeight));
    o.profileBGImgView->setContentMode(platform::ContentMode::ScaleAspectFill);
    o.profileBGImgView->setClipsToBounds(true);
    o.profileView->addSubview(o.profileBGImgView);
    // Keeps white text readable over a light console picture.
    auto shade = std::make_shared<platform::View>(Rect(0, 0, kDrawerWidth, kProfileHeight));
    shade->setBackgroundColor(platform::Color(0, 0, 0, 0.25));
    o.profileView->addSubview(shade);

    o.mProfileImageView = std::make_shared<platform::ImageView>(kAvatarFrame);
    o.mProfileImageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    o.mProfileImageView->setClipsToBounds(true);
    // Half the 100-point width gives a radius of 50, turning the square avatar into a circle.
    o.mProfileImageView->layer().setCornerRadius(kAvatarFrame.width() / 2);
    o.mProfileImageView->layer().setBorderWidth(3);
    o.mProfileImageView->layer().setBorderColor(platform::Color(1, 1, 1, 0.9));
    o.mProfileImageView->setBackgroundColor(platform::Color(1, 1, 1, 0.15));
    o.profileView->addSubview(o.mProfileImageView);
    // Added after the avatar image so it lies on top and takes the taps.
    o.avatarBtn = makeHeaderButton(kAvatarFrame, "", [this] { handleSelectAvatarBtn(); });
    o.avatarBtn->setAccessibilityLabel("Avatar");
    o.profileView->addSubview(o.avatarBtn);

    // Its frame overlaps the avatar's top-right area; it starts hidden.
    o.messageNotificationCircle = std::make_shared<platform::ImageView>(kUnreadCircleFrame);
    o.messageNotificationCircle->setImage(platform::Image::imageNamed("icon_unread_dot"));
    o.messageNotificationCircle->setHidden(true);
    o.profileView->addSubview(o.messageNotificationCircle);

    o.profileMessagesBtn = makeHeaderButton(kMessagesButtonFrame, "icon_messages_light", [this] {
        // Passes the header's own button as the sender; the MESSAGES row passes its row instead,
        // so the handler gets whichever was tapped.
        handleMessagesBtn(m_outlets.profileMessagesBtn.get());
    });
    o.profileMessagesBtn->setAccessibilityLabel("Messages");
    o.checkInBtn =
        makeHeaderButton(kCheckInButtonFrame, "icon_checkin_light", [this] { handleCheckInBtn(); });
    o.checkInBtn->setAccessibilityLabel("Check In");
    o.profileConsoleBtn = makeHeaderButton(kConsoleButtonFrame, "", [this] { handleChooseConsole(); });
    o.profileConsoleBtn->setAccessibilityLabel("Console");
    o.profileConsoleBtn->setContentEdgeInsets(kConsoleImageInsets);
    o.profileConsoleBtn->imageView()->setContentMode(platform::ContentMode::ScaleAspectFit);
    o.profileHomeStoreBtn =
        makeHeaderButton(kHomeStoreButtonFrame, "icon_stores_biglight", [this] { handleChooseHomeStore(); });
    o.profileHomeStoreBtn->setAccessibilityLabel("Home Store");
    for (const auto& button :
         {o.profileMessagesBtn, o.checkInBtn, o.profileConsoleBtn, o.profileHomeStoreBtn})
        o.profileView->addSubview(button);

    o.mProfileNameLabel = makeLabel(kBoldFont, 20, platform::Color::whiteColor());
    o.mProfileNameLabel->setTextAlignment(platform::TextAlignment::Center);
    // Up to two lines, and the font may shrink to 70% of its size to fit the width.
    o.mProfileNameLabel->setNumberOfLines(2);
    o.mProfileNameLabel->setAdjustsFontSizeToFitWidth(true);
    o.mProfileNameLabel->setMinimumScaleFactor(0.7);
    // layoutDashboard uses this constant both for the label's height and for where the credit
    // block starts beneath it.
    o.mProfileNameLabelHeightConstraint =
        LayoutConstraint::make(o.mProfileNameLabel, LayoutAttribute::Height, kMemberNameHeight);
    // The full width between the insets, so a short name is centred rather than sized to its text.
    LayoutConstraint::make(o.mProfileNameLabel, LayoutAttribute::Leading, kNameInset);
    LayoutConstraint::make(o.mProfileNameLabel, LayoutAttribute::Trailing, kNameInset);
    o.profileView->addSubview(o.mProfileNameLabel);

    // Clipped and sized by its height constraint, so a constant of 0 hides the caption, amount and
    // refresh button together.
    o.creditContainerView = std::make_shared<platform::View>(Rect(0, 0, kDrawerWidth, kCreditHeight));
    o.creditContainerView->setClipsToBounds(true);
    o.creditContainerViewHeightConstraint =
        LayoutConstraint::make(o.creditContainerView, LayoutAttribute::Height, kCreditHeight);
    o.profileView->addSubview(o.creditContainerView);
    auto caption = makeLabel(kBookFont, 11, platform::Color(1, 1, 1, 0.7));
    caption->setText("TRADE CREDIT");
    caption->setTextAlignment(platform::TextAlignment::Center);
    // The caption takes the top kCreditCaptionHeight points; layoutDashboard places the amount and
    // the refresh button in the rest of kCreditHeight.
    caption->setFrame(Rect(0, 0, kDrawerWidth, kCreditCaptionHeight));
    o.creditContainerView->addSubview(caption);
    o.creditLabel = makeLabel(kBoldFont, 19, platform::Color::whiteColor());
    o.creditLabel->setTextAlignment(platform::TextAlignment::Left);
    o.creditContainerView->addSubview(o.creditLabel);
    o.creditRefreshBtn = makeHeaderButton(Rect(0, 0, kRefreshSize, kRefreshSize), "icon_refresh_light",
                                          [this] { handleRefreshCreditBtn(); });
    o.creditRefreshBtn->setAccessibilityLabel("Refresh Credit");
    o.creditContainerView->addSubview(o.creditRefreshBtn);

    // Rows, in three groups.
    auto group = [&](std::shared_ptr<platform::View>& container, std::shared_ptr<LayoutConstraint>& top) {
        container = std::make_shared<platform::View>(Rect(0, 0, kDrawerWidth, 0));
        container->setClipsToBounds(true);
        // The groups are stacked by layoutDashboard, not placed by their own constraint.
        top = HVSceneLayout::layoutOnly(container, LayoutAttribute::Top, kGroupSpacing, "");
        content->addSubview(container);
    };
    group(o.userBtnContainer, o.userBtnContainerTopConstraint);
    group(o.libLockerContainer, o.libLockerContainerTopConstraint);
    group(o.bottomNavContainer, o.bottomNavTopConstraint);
    // Spacing after the last group; layoutDashboard adds it to the content's height.
    o.bottomNavBottomConstraint =
        HVSceneLayout::layoutOnly(o.bottomNavContainer, LayoutAttribute::Bottom, kGroupSpacing, "");

    o.signInBtn = makeRow(
        "SIGN IN", "icon_dash_signin", [this] { handleSignInBtn(); }, o.signInBtnHeightConstraint);
    o.messagesBtn = makeRow(
        "MESSAGES", "icon_dash_messages", [this] { handleMessagesBtn(m_outlets.messagesBtn.get()); },
        o.messagesBtnHeightConstraint);
    o.tradesBtn = makeRow(
        "SAVED TRADES", "icon_dash_trades", [this] { handleTradesBtn(); }, o.tradesBtnHeightConstraint);
    o.preOrdersBtn = makeRow(
        "PRE-ORDERS", "icon_dash_preorders", [this] { handlePreordersBtn(); },
        o.preordersBtnHeightConstriant);
    o.activeOffersBtn = makeRow(
        "MY COUPONS", "icon_dash_coupons", [this] { handleActiveOffersBtn(); },
        o.activeOffersBtnHeightConstraint);
    // This order is the top-to-bottom order of the rows in the first group.
    for (const auto& row : {o.signInBtn, o.messagesBtn, o.tradesBtn, o.preOrdersBtn, o.activeOffersBtn})
        o.userBtnContainer->addSubview(row);

    o.digitalLockerBtn = makeRow(
        "DIGITAL LOCKER", "icon_dash_locker", [this] { handleDigitalLockerBtn(); },
        o.digitalLockerHeightConstraint);
    o.libraryBtn = makeRow(
        "GAME LIBRARY", "icon_dash_library", [this] { handleLibraryBtn(); }, o.libraryBtnHeightConstraint);
    for (const auto& row : {o.digitalLockerBtn, o.libraryBtn})
        o.libLockerContainer->addSubview(row);

    // Unlike the other rows, these two height constraints are not kept in the outlets.
    std::shared_ptr<LayoutConstraint> settingsHeight, aboutHeight;
    o.settingsBtn = makeRow(
        "SETTINGS", "icon_dash_settings", [this] { handleSettingsBtn(); }, settingsHeight);
    o.aboutBtn = makeRow(
        "ABOUT", "icon_dash_about", [this] { handleAboutBtn(); }, aboutHeight);
    // No icon name, so SIGN OUT and DEBUG use the smaller secondary style.
    o.signOutBtn = makeRow(
        "SIGN OUT", "", [this] { signoutAction(); }, o.signOutBtnHeightConstraint);
    o.debugBtn = makeRow(
        "DEBUG", "", [this] { handleDebugOptionsBtn(); }, o.debugBtnHeightConstraint);
    for (const auto& row : {o.settingsBtn, o.aboutBtn, o.signOutBtn, o.debugBtn})
        o.bottomNavContainer->addSubview(row);
}

// Returns early until buildScene has made the content view. Every frame comes from fixed geometry
// plus constraint constants read through heightOf.
void HVDashboardVC_iphone::layoutDashboard() {
    Outlets& o = m_outlets;
    if (!o.mDashboardView)
        return;
    const double width = kDrawerWidth;

    // Header.
    const double headerHeight = heightOf(o.profileViewHeightConstraint);
    o.profileView->setFrame(Rect(0, 0, width, headerHeight));
    const double nameHeight = heightOf(o.mProfileNameLabelHeightConstraint);
    // Spans the header minus kNameInset on each side, at the fixed kNameTop.
    o.mProfileNameLabel->setFrame(Rect(kNameInset, kNameTop, width - 2 * kNameInset, nameHeight));
    const double creditHeight = heightOf(o.creditContainerViewHeightConstraint);
    o.creditContainerView->setFrame(Rect(0, kNameTop + nameHeight, width, creditHeight));
    // The amount and its refresh button, centred together under the caption.
    const double valueTop = kCreditCaptionHeight;
    const double valueHeight = kCreditHeight - kCreditCaptionHeight;
    // The amount is as wide as its text needs, but capped so it and the button fit within the
    // insets. For example, an 80-point amount gives a group of 80 + 6 + 24 = 110 points, starting
    // at (width - 110) / 2.
    const double amountWidth = std::min(o.creditLabel->sizeThatFits({width, valueHeight}).width,
                                        width - 2 * kNameInset - kRefreshSize);
    const double groupWidth = amountWidth + kRefreshGap + kRefreshSize;
    const double left = (width - groupWidth) / 2;
    o.creditLabel->setFrame(Rect(left, valueTop, amountWidth, valueHeight));
    // Its centre stays put, so the spin turns it in place.
    o.creditRefreshBtn->setCenter(
        {left + amountWidth + kRefreshGap + kRefreshSize / 2, valueTop + valueHeight / 2});

    // Row groups, stacked under the header (and never under the status bar).
    double top = std::max(headerHeight, platform::StatusBar::kHeight);
    // Each group goes at the running top plus its spacing, and its rows are stacked inside it with
    // no gaps. For example, with top 260, a spacing of 10 and rows 50, 0 and 50 high, the
    // container sits at 270 and is 100 high. The zero row sits at 50 with nothing visible, and the
    // next group starts from 370.
    auto stack = [&](platform::View& container, const std::shared_ptr<LayoutConstraint>& spacing) {
        const double y = top + heightOf(spacing);
        double rowTop = 0;
        for (const auto& row : container.subviews()) {
            double rowHeight = 0;
            // If a row has several Height constraints, the last one wins; a row without any gets a
            // height of 0.
            for (const auto& constraint : row->constraints())
                if (constraint->attribute() == LayoutAttribute::Height)
                    rowHeight = std::max(0.0, constraint->constant());
            row->setFrame(Rect(0, rowTop, width, rowHeight));
            rowTop += rowHeight;
        }
        container.setFrame(Rect(0, y, width, rowTop));
        top = y + rowTop;
    };
    stack(*o.userBtnContainer, o.userBtnContainerTopConstraint);
    stack(*o.libLockerContainer, o.libLockerContainerTopConstraint);
    stack(*o.bottomNavContainer, o.bottomNavTopConstraint);
    top += heightOf(o.bottomNavBottomConstraint);

    const Rect contentFrame = o.mDashboardView->frame();
    // Only the size is changed; the content view keeps its x and y.
    if (contentFrame.height() != top || contentFrame.width() != width)
        o.mDashboardView->setFrame(Rect(contentFrame.x(), contentFrame.y(), width, top));
    // The scrollable area is the stacked height plus the status bar's height.
    o.mDashboardScrollView->setContentSize({width, top + platform::StatusBar::kHeight});
    // Runs after every row has its final frame.
    placeMessageBadges();
}

// The header's picture reaches under the status bar at rest; its first buttons reach the status bar's
// texts once the content has moved up by the gap between them, and by then the band is opaque.
void HVDashboardVC_iphone::updateStatusBarBackdrop() {
    const auto& backdrop = m_outlets.statusBarBackdrop;
    if (!backdrop || !m_outlets.mDashboardScrollView)
        return;
    // The fade spans the distance between the status bar's bottom and the messages button's top (y
    // 28). If the status bar were 20 high, an offset of 4 would give alpha 0.5, and an offset of 8
    // or more would give 1. A pull-down, which has a negative offset, gives 0.
    const double ramp = kMessagesButtonFrame.y() - platform::StatusBar::kHeight;
    backdrop->setAlpha(std::clamp(m_outlets.mDashboardScrollView->contentOffset().y / ramp, 0.0, 1.0));
}

// Each layout pass of the root view lays the drawer out again after the base class's work.
void HVDashboardVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutDashboard();
}
