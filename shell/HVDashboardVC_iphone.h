#pragma once
// The slide-out drawer (scene "Dashboard_ID" of the main storyboard): the member's header (avatar,
// name, trade credit with its refresh, primary console, home store, messages and check-in buttons,
// with hint captions until each is first used), then one row per destination with count badges.
// What shows depends on the customer's tier: guests get sign-in, messages, settings and about;
// signed-in customers without membership a short header, saved trades and sign-out; members all.
//
// Destinations open on the selected tab's stack while the drawer slides shut
// (displayViewController, in HVDashboardVC_iphoneDestinations.cpp); check-in finds the nearest store
// in range from the current location and opens its details.
#include "core/service/LocationServiceTarget.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ViewController.h"
#include "shell/HVMessagesDelegate.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class ScrollView;
class View;
} // namespace platform
class Store;

class HVDashboardVC_iphone : public platform::ViewController,
                             public platform::AlertViewDelegate,
                             public HVMessagesDelegate,
                             public LocationServiceTarget {
public:
    static constexpr double kDrawerWidth = 290;
    static constexpr double kRowHeight = 52;
    static constexpr double kProfileHeight = 300;
    static constexpr double kMemberNameHeight = 47;
    static constexpr double kSignedInNameHeight = 17.5;
    static constexpr double kCreditHeight = 40;
    static constexpr double kGroupSpacing = 10;
    static constexpr double kLabelLeadingWithIcon = 50;
    static constexpr double kLabelLeadingWithoutIcon = 17;
    static constexpr int kBadgeCap = 99;
    // View tags.
    static constexpr int kMessageBadgeTag = 10;
    static constexpr int kTradesBadgeTag = 11;
    static constexpr int kPreordersBadgeTag = 12;
    static constexpr int kOffersBadgeTag = 13;
    static constexpr int kSignOutAlertTag = 14;
    static constexpr int kHintTag = 15;
    static constexpr int kBadgeLabelTag = 1;
    static constexpr int kBadgeImageTag = 2;
    // User-defaults keys of the hints: set once the header button has been used.
    static constexpr const char* kCheckinHintKey = "ProfileCheckin";
    static constexpr const char* kConsoleHintKey = "ProfileConsole";
    static constexpr const char* kHomestoreHintKey = "ProfileHomestore";
    static constexpr const char* kMessagesHintKey = "ProfileMsgs";
    static constexpr const char* kSignOutMessage = "Are you sure you want to sign out?";
    static constexpr const char* kSignedOutToast = "You have been signed out.";
    static constexpr const char* kNoStoresMessage = "No Stores Nearby for Check In";
    static constexpr const char* kCheckInFailedToast = "Unable to check in.";
    static constexpr const char* kCreditSpinKey = "rotationAnimation";

    // The views of the scene, built at load (null before).
    struct Outlets {
        std::shared_ptr<platform::View> mDashboardView;
        std::shared_ptr<platform::ScrollView> mDashboardScrollView;
        // The status bar's band in front of the content: clear at rest, opaque once content scrolls
        // under the status bar's texts.
        std::shared_ptr<platform::View> statusBarBackdrop;
        std::shared_ptr<platform::View> profileView;
        std::shared_ptr<platform::ImageView> profileBGImgView;
        std::shared_ptr<platform::ImageView> mProfileImageView;
        std::shared_ptr<platform::Button> avatarBtn;
        std::shared_ptr<platform::Label> mProfileNameLabel;
        std::shared_ptr<platform::View> creditContainerView;
        std::shared_ptr<platform::Label> creditLabel;
        std::shared_ptr<platform::Button> creditRefreshBtn;
        std::shared_ptr<platform::Button> checkInBtn;
        std::shared_ptr<platform::Button> profileMessagesBtn;
        std::shared_ptr<platform::Button> profileHomeStoreBtn;
        std::shared_ptr<platform::Button> profileConsoleBtn;
        std::shared_ptr<platform::ImageView> messageNotificationCircle;
        // Row groups.
        std::shared_ptr<platform::View> userBtnContainer;
        std::shared_ptr<platform::View> libLockerContainer;
        std::shared_ptr<platform::View> bottomNavContainer;
        // Rows.
        std::shared_ptr<platform::View> signInBtn, messagesBtn, tradesBtn, preOrdersBtn, activeOffersBtn;
        std::shared_ptr<platform::View> digitalLockerBtn, libraryBtn;
        std::shared_ptr<platform::View> settingsBtn, aboutBtn, signOutBtn, debugBtn;
        // Constraints.
        std::shared_ptr<platform::LayoutConstraint> profileViewHeightConstraint;
        std::shared_ptr<platform::LayoutConstraint> mProfileNameLabelHeightConstraint;
        std::shared_ptr<platform::LayoutConstraint> creditContainerViewHeightConstraint;
        std::shared_ptr<platform::LayoutConstraint> signInBtnHeightConstraint, messagesBtnHeightConstraint,
            tradesBtnHeightConstraint, preordersBtnHeightConstriant, activeOffersBtnHeightConstraint,
            digitalLockerHeightConstraint, libraryBtnHeightConstraint, signOutBtnHeightConstraint,
            debugBtnHeightConstraint;
        std::shared_ptr<platform::LayoutConstraint> userBtnContainerTopConstraint,
            libLockerContainerTopConstraint, bottomNavTopConstraint, bottomNavBottomConstraint;
    };

    static std::shared_ptr<HVDashboardVC_iphone> create();
    HVDashboardVC_iphone();
    ~HVDashboardVC_iphone() override;

    const Outlets& outlets() const { return m_outlets; }
    const std::shared_ptr<platform::ScrollView>& mDashboardScrollView() const {
        return m_outlets.mDashboardScrollView;
    }
    bool isAnimating() const { return m_isAnimating; }
    bool firstShow() const { return m_firstShow; }
    bool modalShowing() const { return m_modalShowing; }

    // Sent by the tab bar before the drawer opens / closes.
    virtual void dashboardWillShow();
    virtual void dashboardWillHide() {}

    // Display updates.
    void updateUserInfo();
    void updateUserProfile();
    void updateCredit();
    void updateNotifications();
    void updateMessageNotifications();
    void checkForUnReadMessages();
    // Hides or shows the row's icons (every image view but an unread badge) and moves its title.
    void updateDashboardBtnIcon(platform::View& row, bool hidden);

    // Badges: nothing for a count below 1; counts above 99 show 99. An existing badge of the tag
    // only changes its number.
    void createNotificationTextForView(platform::View& view, int tag, int count);
    void createNotificationIconForView(platform::View& view, int tag, int count);
    std::shared_ptr<platform::Label> createNotificationLbl(platform::View& view);
    // Puts the unread badges where they belong on their buttons as those are now: a row's centred on
    // it however high the row was when the badge was made (a member's hidden messages row has none).
    void placeMessageBadges();

    // Hints.
    static std::shared_ptr<platform::Label> createProfileLabelWithTitle(const std::string& title);
    // Fades the button's hint out and removes it; a button without one is left alone.
    static void removeProfileLabelFromBtn(platform::View& button);

    // Actions.
    void handleSignInBtn();
    void signoutAction();
    void handleRefreshCreditBtn();
    void handleDebugOptionsBtn() {}
    void launchExternalWebsite(const std::string& url);
    void handleActivateBtn();
    void activateProUser() {}
    void signOut();
    void showRewardsCatalog() {}

    // Destinations (HVDashboardVC_iphoneDestinations.cpp). `sender` is the view tapped, if any.
    void handleMessagesBtn(const platform::View* sender = nullptr);
    void handleTradesBtn();
    void handlePreordersBtn();
    void handleActiveOffersBtn();
    void handleDigitalLockerBtn();
    void handleLibraryBtn();
    void handleSettingsBtn();
    void handleAboutBtn();
    void handleSelectAvatarBtn();
    void handleChooseConsole();
    void handleChooseHomeStore();
    void handleCheckInBtn();

    // Places a screen opened from the drawer on the selected tab's stack, tab bar hidden, its view
    // tagged as opened from the drawer, and closes the drawer over it; an instance of its class
    // already on the stack is popped to instead. Ignored while an opening is under way.
    void displayViewController(std::shared_ptr<platform::ViewController> controller);
    // The destinations the deep-link router opens.
    virtual void pushMessagesOntoStack();
    virtual void pushPreordersOntoStack();
    virtual void pushOffersOntoStack();

    // Check-in: the stores near the point, the first in check-in range opened with the check-in flag.
    void parseStoreDataWithCoordinate(double latitude, double longitude);

    // LocationServiceTarget
    void LocationServiceDidUpdateWithCoordinate(const GeoCoordinate& coordinate) override;
    void LocationServiceFailedToUpdate() override {}
    // HVMessagesDelegate
    void didUpdateMessageList() override;
    // AlertViewDelegate
    void alertViewDidDismissWithButtonIndex(platform::AlertView& alert, int buttonIndex) override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // The scene's views (HVDashboardVC_iphoneScene.cpp).
    void buildScene();
    std::shared_ptr<platform::View> makeRow(const std::string& title, const std::string& iconName,
                                            std::function<void()> action,
                                            std::shared_ptr<platform::LayoutConstraint>& heightConstraint);
    std::shared_ptr<platform::Button>
    makeHeaderButton(const platform::Rect& frame, const std::string& imageName, std::function<void()> action);
    // Places the header's contents, the row groups and the content from the constraints.
    void layoutDashboard();
    void updateStatusBarBackdrop();
    void addHints();
    void observe(const std::string& name, void (HVDashboardVC_iphone::*handler)());
    void onSignOutNotification();
    void showCredit(double credit);
    void stopCreditSpin();
    static void useHint(const char* key, platform::View& button);
    // Places `controller` as displayViewController does, first handing it (or the instance already
    // on the stack, which is shown instead) to `prepare`.
    void placeViewController(std::shared_ptr<platform::ViewController> controller,
                             const std::function<void(platform::ViewController&)>& prepare);
    void openStoreForCheckIn(const std::vector<std::shared_ptr<Store>>& stores);
    std::weak_ptr<HVDashboardVC_iphone> weakSelf();

    Outlets m_outlets;
    bool m_isAnimating = false;
    bool m_firstShow = true;
    bool m_modalShowing = false;
    bool m_appearanceObservers = false;
    std::vector<platform::ObserverToken> m_observers;
};
