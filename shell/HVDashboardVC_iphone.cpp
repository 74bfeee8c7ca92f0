// The drawer's content and state: its lifecycle, the tier layouts, the member header and credit, the
// hints, and sign-in and sign-out. Badges are in HVDashboardVC_iphoneBadges.cpp, the scene in
// HVDashboardVC_iphoneScene.cpp, destinations and check-in in HVDashboardVC_iphoneDestinations.cpp.
#include "shell/HVDashboardVC_iphone.h"

#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/Money.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// The caption alpha for hints, and how long a used hint takes to fade out.
constexpr double kHintAlpha = 0.4;
constexpr double kHintFade = 0.5;
// The home-store button's origin once a home store is set; updateUserProfile moves it here.
constexpr platform::Point kHomeStoreOrigin{220, 84};

platform::UserDefaults& defaults() {
    return platform::UserDefaults::standard();
}

// With no facade, or no user, this returns null, which updateUserInfo treats as a guest.
std::shared_ptr<User> currentUser() {
    auto facade = ServiceFacade::existingInstance();
    return facade ? facade->user() : nullptr;
}

// Outlets that are not connected are null; they are skipped instead of being dereferenced.
void setConstant(const std::shared_ptr<platform::LayoutConstraint>& constraint, double value) {
    if (constraint)
        constraint->setConstant(value);
}

// A row's height: shown rows 52, hidden ones 0 and hidden.
void showRow(const std::shared_ptr<platform::View>& row,
             const std::shared_ptr<platform::LayoutConstraint>& height, bool shown) {
    setConstant(height, shown ? HVDashboardVC_iphone::kRowHeight : 0);
    if (row)
        row->setHidden(!shown);
}

} // namespace

std::shared_ptr<HVDashboardVC_iphone> HVDashboardVC_iphone::create() {
    return std::make_shared<HVDashboardVC_iphone>();
}

HVDashboardVC_iphone::HVDashboardVC_iphone() = default;

HVDashboardVC_iphone::~HVDashboardVC_iphone() = default;

// Empty when no shared_ptr owns this screen; callbacks holding it then do nothing.
std::weak_ptr<HVDashboardVC_iphone> HVDashboardVC_iphone::weakSelf() {
    return std::static_pointer_cast<HVDashboardVC_iphone>(weak_from_this().lock());
}

void HVDashboardVC_iphone::observe(const std::string& name, void (HVDashboardVC_iphone::*handler)()) {
    // The observers go with this screen.
    platform::NotificationCenter::defaultCenter().addObserver(weak_from_this(), name,
                                                              [this, handler] { (this->*handler)(); });
}

// MARK: Lifecycle

void HVDashboardVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    observe("user.onSignIn", &HVDashboardVC_iphone::updateUserInfo);
    observe("user.onSignOut", &HVDashboardVC_iphone::onSignOutNotification);
    observe("updateuserinfo", &HVDashboardVC_iphone::updateUserProfile);
    observe("user.oncreditupdate", &HVDashboardVC_iphone::updateCredit);
    // Without a user the nib's layout stays until a sign-in notification arrives. Setting
    // m_firstShow makes the first dashboardWillShow fetch the messages.
    if (currentUser())
        updateUserInfo();
    m_isAnimating = false;
    m_firstShow = true;
    addHints();
    // The debug row is never shown.
    setConstant(m_outlets.debugBtnHeightConstraint, 0);
    m_outlets.debugBtn->setHidden(true);
    setConstant(m_outlets.bottomNavBottomConstraint, 0);
    layoutDashboard();
}

void HVDashboardVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Every appearance scrolls the drawer back to the top.
    m_outlets.mDashboardScrollView->setContentOffset({0, 0});
    m_isAnimating = false;
    if (auto user = currentUser()) {
        m_outlets.mProfileNameLabel->setText(user->displayName());
        if (const auto& profile = user->profile())
            m_outlets.mProfileImageView->setImage(profile->avatar());
    }
    updateUserProfile();
    // This guard keeps later appearances from adding the same observers again.
    if (!m_appearanceObservers) {
        // Registered once, from the first appearance on.
        m_appearanceObservers = true;
        observe("Avatar_Updated", &HVDashboardVC_iphone::updateUserInfo);
        observe("SaveTradesUpdated", &HVDashboardVC_iphone::updateNotifications);
        observe("PreOrdersUpdated", &HVDashboardVC_iphone::updateNotifications);
        observe("InStoreOffersUpdated", &HVDashboardVC_iphone::updateNotifications);
    }
    updateNotifications();
}

void HVDashboardVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    const auto& scroll = m_outlets.mDashboardScrollView;
    const platform::Rect content = m_outlets.mDashboardView->frame();
    // The scroll view spans the screen's height. Its content is the dashboard view's height plus
    // the status bar height, so the last rows can scroll clear of the bar.
    scroll->setFrame(
        platform::Rect(content.x(), scroll->frame().y(), scroll->frame().width(), view()->bounds().height()));
    scroll->setContentSize({content.width(), content.height() + platform::StatusBar::kHeight});
}

void HVDashboardVC_iphone::dashboardWillShow() {
    // Messages are fetched only on the first show; counts and credit are refreshed on every show.
    if (m_firstShow) {
        m_firstShow = false;
        updateMessageNotifications();
    }
    updateNotifications();
    updateCredit();
}

// MARK: Tier layout and header

void HVDashboardVC_iphone::updateUserInfo() {
    if (!isViewLoaded())
        return;
    Outlets& o = m_outlets;
    auto user = currentUser();
    if (user) {
        if (const auto& profile = user->profile())
            o.mProfileImageView->setImage(profile->avatar());
        o.mProfileNameLabel->setText(user->displayName());
    }
    // A missing user counts as a guest. A guest sees only sign-in and messages among the account
    // rows, with icons on the short menu, and the unread check runs. Any tier other than guest or
    // signed-in gets the full member layout.
    const int tier = user ? user->userType() : User::kGuest;
    if (tier == User::kGuest) {
        setConstant(o.profileViewHeightConstraint, 0);
        o.creditContainerView->setHidden(true);
        showRow(o.signInBtn, o.signInBtnHeightConstraint, true);
        showRow(o.signOutBtn, o.signOutBtnHeightConstraint, false);
        showRow(o.tradesBtn, o.tradesBtnHeightConstraint, false);
        showRow(o.preOrdersBtn, o.preordersBtnHeightConstriant, false);
        showRow(o.activeOffersBtn, o.activeOffersBtnHeightConstraint, false);
        showRow(o.digitalLockerBtn, o.digitalLockerHeightConstraint, false);
        showRow(o.libraryBtn, o.libraryBtnHeightConstraint, false);
        showRow(o.messagesBtn, o.messagesBtnHeightConstraint, true);
        setConstant(o.userBtnContainerTopConstraint, 0);
        setConstant(o.libLockerContainerTopConstraint, 0);
        setConstant(o.bottomNavTopConstraint, 0);
        for (const auto& row : {o.signInBtn, o.messagesBtn, o.settingsBtn, o.aboutBtn})
            updateDashboardBtnIcon(*row, false);
        layoutDashboard();
        checkForUnReadMessages();
        return;
    }
    if (tier == User::kSignedIn) {
        // The header loses the credit, and half the name's room when there is no name to show.
        const bool noName = o.mProfileNameLabel->text().empty();
        // The header is kProfileHeight minus kCreditHeight, and minus another
        // kSignedInNameHeight/2 when the display name just set is empty.
        setConstant(o.profileViewHeightConstraint,
                    kProfileHeight - kCreditHeight - (noName ? kSignedInNameHeight / 2 : 0));
        setConstant(o.mProfileNameLabelHeightConstraint, kSignedInNameHeight);
        setConstant(o.creditContainerViewHeightConstraint, 0);
        o.creditContainerView->setHidden(true);
        o.checkInBtn->setHidden(true);
    } else {
        setConstant(o.profileViewHeightConstraint, kProfileHeight);
        setConstant(o.mProfileNameLabelHeightConstraint, kMemberNameHeight);
        setConstant(o.creditContainerViewHeightConstraint, kCreditHeight);
        o.creditContainerView->setHidden(false);
        o.checkInBtn->setHidden(false);
        setConstant(o.userBtnContainerTopConstraint, kGroupSpacing);
    }
    // A member here means any tier other than signed-in, since guests have already returned.
    const bool member = tier != User::kSignedIn;
    showRow(o.signInBtn, o.signInBtnHeightConstraint, false);
    showRow(o.signOutBtn, o.signOutBtnHeightConstraint, true);
    showRow(o.tradesBtn, o.tradesBtnHeightConstraint, true);
    showRow(o.preOrdersBtn, o.preordersBtnHeightConstriant, member);
    showRow(o.activeOffersBtn, o.activeOffersBtnHeightConstraint, member);
    showRow(o.digitalLockerBtn, o.digitalLockerHeightConstraint, member);
    showRow(o.libraryBtn, o.libraryBtnHeightConstraint, member);
    showRow(o.messagesBtn, o.messagesBtnHeightConstraint, false);
    const double spacing = member ? kGroupSpacing : 0;
    setConstant(o.libLockerContainerTopConstraint, spacing);
    setConstant(o.bottomNavTopConstraint, spacing);
    // Signed in, settings and about are plain text rows under the member's destinations: only the
    // guest's short menu gives them icons.
    for (const auto& row : {o.settingsBtn, o.aboutBtn})
        updateDashboardBtnIcon(*row, true);
    layoutDashboard();
    // For members, the activate action (activateProUser) runs after every layout.
    if (member)
        handleActivateBtn();
}

// Every image view in the row except the message badge is hidden or shown. Then, only if the row
// has a label, the Leading constraints of all non-image subviews move: hiding gives
// kLabelLeadingWithoutIcon, showing gives kLabelLeadingWithIcon.
void HVDashboardVC_iphone::updateDashboardBtnIcon(platform::View& row, bool hidden) {
    bool hasLabel = false;
    for (const auto& subview : row.subviews()) {
        if (std::dynamic_pointer_cast<platform::ImageView>(subview)) {
            if (subview->tag() != kMessageBadgeTag)
                subview->setHidden(hidden);
        } else if (std::dynamic_pointer_cast<platform::Label>(subview)) {
            hasLabel = true;
        }
    }
    if (!hasLabel)
        return;
    // The title (and the separator under it) start where the icon would end.
    for (const auto& subview : row.subviews()) {
        if (std::dynamic_pointer_cast<platform::ImageView>(subview))
            continue;
        for (const auto& constraint : subview->constraints())
            if (constraint->attribute() == platform::LayoutAttribute::Leading)
                constraint->setConstant(hidden ? kLabelLeadingWithoutIcon : kLabelLeadingWithIcon);
    }
    row.layoutIfNeeded();
}

void HVDashboardVC_iphone::updateUserProfile() {
    if (!isViewLoaded())
        return;
    auto user = currentUser();
    auto profile = user ? user->profile() : nullptr;
    // Without a profile the header keeps its current images.
    if (!profile)
        return;
    Outlets& o = m_outlets;
    o.profileConsoleBtn->setImage(profile->getPrimaryConsoleImg(), platform::ControlState::Normal);
    o.profileBGImgView->setImage(profile->getPrimaryConsoleGradient());
    if (profile->homeStore()) {
        o.profileHomeStoreBtn->setImage(platform::Image::imageNamed("icon_homestore_selected"),
                                        platform::ControlState::Normal);
        const platform::Rect frame = o.profileHomeStoreBtn->frame();
        // The frame is set only when the origin differs, so a correctly placed button is not
        // touched.
        if (frame.origin != kHomeStoreOrigin)
            o.profileHomeStoreBtn->setFrame(platform::Rect(kHomeStoreOrigin, frame.size));
    } else {
        o.profileHomeStoreBtn->setImage(platform::Image::imageNamed("icon_stores_biglight"),
                                        platform::ControlState::Normal);
    }
}

// MARK: Credit

void HVDashboardVC_iphone::showCredit(double credit) {
    // Through the "%f" text, as the stored credit is a double: the label gets exact cents.
    char text[64];
    std::snprintf(text, sizeof text, "%f", credit);
    const auto amount = Money::fromText(text);
    // Text that Money cannot parse shows a default Money's formatting instead. The dashboard is
    // laid out again for the new text.
    m_outlets.creditLabel->setText(amount ? amount->formatted() : Money().formatted());
    layoutDashboard();
}

void HVDashboardVC_iphone::updateCredit() {
    if (!isViewLoaded())
        return;
    auto user = currentUser();
    showCredit(user ? user->getCredit() : 0);
}

// Spins the refresh button indefinitely under kCreditSpinKey and blanks the label until an answer
// arrives. On success the credit is stored on the profile and "user.oncreditupdate", which this
// screen also observes, is posted. The label and spin are then handled on the main queue. On
// failure the spin stops and the stored credit is shown again. Without a facade nothing starts.
void HVDashboardVC_iphone::handleRefreshCreditBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleRefreshCreditBtn:]");
    auto facade = ServiceFacade::existingInstance();
    if (!facade)
        return;
    auto spin = platform::BasicAnimation::withKeyPath("transform.rotation.z");
    spin->setFromValue(0.0);
    spin->setToValue(2 * std::numbers::pi);
    spin->setDuration(1);
    spin->setRepeatCount(platform::LayerAnimation::kRepeatForever);
    m_outlets.creditRefreshBtn->layer().addAnimation(spin, kCreditSpinKey);
    m_outlets.creditLabel->setText("");
    auto weak = weakSelf();
    facade->getLoyaltyCardBalanceOnSuccess(
        [weak](const platform::Json& answer, const platform::HttpResponse&) {
            const double credit = User::parseCreditBalance(answer);
            if (auto user = currentUser(); user && user->profile())
                user->profile()->setCredit(credit);
            platform::NotificationCenter::defaultCenter().post("user.oncreditupdate");
            platform::DispatchQueue::main().async([weak, credit] {
                if (auto self = weak.lock()) {
                    self->showCredit(credit);
                    self->stopCreditSpin();
                }
            });
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            platform::DispatchQueue::main().async([weak] {
                if (auto self = weak.lock()) {
                    self->stopCreditSpin();
                    self->updateCredit();
                }
            });
        });
}

// Called on both answers and on sign-out; when the button outlet is missing there is nothing to
// stop.
void HVDashboardVC_iphone::stopCreditSpin() {
    if (m_outlets.creditRefreshBtn)
        m_outlets.creditRefreshBtn->layer().removeAnimationForKey(kCreditSpinKey);
}

// MARK: Hints

// A hint says what its header button is for until the customer has used that button once (the
// header's messages button, not the inbox reached another way; the home-store button, not a home
// store chosen elsewhere): then it goes for good, until the settings' reset brings the hints back.
void HVDashboardVC_iphone::addHints() {
    struct Hint {
        const char* key;
        const char* caption;
        std::shared_ptr<platform::Button> button;
        // Where the caption goes: its fitted size (w, h) and the button's (bw, bh).
        platform::Point (*place)(double w, double h, double bw, double bh);
    };
    // Example for check-in: a 60×14 caption on an 80×40 button is placed at ((80−60)/2, 40−14/2) =
    // (10, 33).
    const Hint hints[] = {
        {kCheckinHintKey, "Check In", m_outlets.checkInBtn,
         [](double w, double h, double bw, double bh) { return platform::Point((bw - w) / 2, bh - h / 2); }},
        {kConsoleHintKey, "Set Console", m_outlets.profileConsoleBtn,
         [](double w, double h, double bw, double bh) { return platform::Point((bw - w) / 2, bh - h); }},
        {kHomestoreHintKey, "Set Home Store", m_outlets.profileHomeStoreBtn,
         [](double w, double, double bw, double bh) { return platform::Point((bw - w) / 2, bh - 2); }},
        {kMessagesHintKey, "View Messages", m_outlets.profileMessagesBtn,
         [](double, double, double, double bh) { return platform::Point(0, bh - 5); }},
    };
    for (const Hint& hint : hints) {
        // A true value means the hint was used, so its caption is never added.
        if (defaults().boolForKey(hint.key))
            continue;
        auto caption = createProfileLabelWithTitle(hint.caption);
        const platform::Size size = caption->frame().size;
        const platform::Size button = hint.button->bounds().size;
        caption->setFrame(
            platform::Rect(hint.place(size.width, size.height, button.width, button.height), size));
        hint.button->addSubview(caption);
    }
}

std::shared_ptr<platform::Label> HVDashboardVC_iphone::createProfileLabelWithTitle(const std::string& title) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::fontWithName("SolidoHV-Book", 12));
    label->setText(title);
    label->sizeToFit();
    label->setBackgroundColor(platform::Color::clearColor());
    label->setTextColor(platform::Color::whiteColor());
    label->setAlpha(kHintAlpha);
    // kHintTag lets removeProfileLabelFromBtn find the caption; disabling interaction lets taps
    // fall through to the button.
    label->setTag(kHintTag);
    label->setUserInteractionEnabled(false);
    return label;
}

void HVDashboardVC_iphone::removeProfileLabelFromBtn(platform::View& button) {
    auto caption = button.viewWithTag(kHintTag);
    // viewWithTag can return the button itself when the button carries kHintTag; that case is
    // skipped so the button is never removed.
    if (!caption || caption.get() == &button)
        return;
    platform::ViewAnimator::animate(
        kHintFade, [&] { caption->setAlpha(0); },
        [caption](bool finished) {
            // An interrupted fade leaves the caption in place.
            if (finished)
                caption->removeFromSuperview();
        });
}

void HVDashboardVC_iphone::useHint(const char* key, platform::View& button) {
    // The key is stored and synchronized before the fade, so a later addHints skips this hint.
    defaults().setBool(true, key);
    defaults().synchronize();
    removeProfileLabelFromBtn(button);
}

// MARK: Sign-in and sign-out

void HVDashboardVC_iphone::handleSignInBtn() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone handleSignInBtn:]");
    if (auto delegate = HVAppDelegate::shared())
        delegate->presentSignInInterface();
}

void HVDashboardVC_iphone::signoutAction() {
    TouchEventManager::trackTouchEvent("-[HVDashboardVC_iphone signoutAction:]");
    platform::Window* window = HVUtilsUI::getFirstWindow();
    // A second alert is blocked both by the flag and by an alert with the sign-out tag already in
    // the first window. "No" is button 0 and "Yes" is button 1.
    if (m_modalShowing || (window && window->viewWithTag(kSignOutAlertTag)))
        return;
    m_modalShowing = true;
    auto alert = platform::AlertView::create("", kSignOutMessage, weakSelf(), "No", {"Yes"});
    alert->setTag(kSignOutAlertTag);
    alert->show();
}

void HVDashboardVC_iphone::alertViewDidDismissWithButtonIndex(platform::AlertView&, int buttonIndex) {
    // Any dismissal clears the flag; only index 1 and above, "Yes", signs out.
    m_modalShowing = false;
    if (buttonIndex > 0)
        signOut();
}

// After the facade signs out, every tab's navigation stack is popped to root without animation and
// the first tab is selected. The trade and pre-order badges are removed and the drawer scrolls to
// the top, but only if its view is loaded. The toast shows in every case.
void HVDashboardVC_iphone::signOut() {
    if (auto facade = ServiceFacade::existingInstance())
        facade->signOut();
    if (auto tabs = HVUtilsUI::getRootTabBarController()) {
        tabs->activateDashboard();
        tabs->setSelectedIndex(0);
        for (const auto& tab : tabs->viewControllers())
            if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(tab))
                navigation->popToRootViewControllerAnimated(false);
    }
    if (isViewLoaded()) {
        for (int tag : {kTradesBadgeTag, kPreordersBadgeTag})
            if (auto badge = view()->viewWithTag(tag))
                badge->removeFromSuperview();
        m_outlets.mDashboardScrollView->setContentOffset({0, 0});
    }
    HVUtilsUI::displayToast(kSignedOutToast);
}

void HVDashboardVC_iphone::onSignOutNotification() {
    // A sign-out forced by the server answers no balance request still under way: stop its spin.
    stopCreditSpin();
    updateUserInfo();
}

// MARK: Small actions

void HVDashboardVC_iphone::launchExternalWebsite(const std::string& url) {
    // Opens the URL as given through the shared opener, with no checks.
    platform::URLOpener::shared().openURL(url);
}

void HVDashboardVC_iphone::handleActivateBtn() {
    activateProUser();
}
