/*
 * Declares the public action handlers and animation steps, read-only accessors to the built views,
 * constraints and state for tests, and the private state shared across the appearance cycle.
 * Instances need shared ownership, as create() gives, because every callback reaches the screen
 * through weakSelf, which calls shared_from_this. Two flags coordinate taps and animations:
 * m_buttonTocuched blocks a second navigation until the next viewWillAppear.
 * m_returningFromSubview, set by every action, makes the next finished circle skip the reminder.
 * The view and constraint members stay null until buildViews fills them during viewDidLoad.
 */
#pragma once
// The Rewards tab's root screen, one face per loyalty tier of the current customer: the
// programme's sales view for guests (with the sign-in block) and for signed-in non-members, and the
// member view for Basic and Pro members (tier circle, level word, available and lifetime points, the
// buttons to the card, the catalogue, the activity and the account, two promotions, and for Basic
// the upgrade-to-Pro view). A lapsed member gets the renewal banner over the member view. Each
// appearance refreshes the member from the server, redraws the circle, brings the points in and, on
// a fresh visit with coach marks on, plays the rotate-phone reminder.
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ViewController.h"

#include <map>
#include <memory>
#include <string>

namespace platform {
class Button;
class ImageView;
class Label;
class LayoutConstraint;
class ScrollView;
class ShapeLayer;
class View;
} // namespace platform
class HVRenewUserView;

class HVRewardsHomeVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kStoryboard = "RewardsHome~iphone";
    static constexpr const char* kSceneName = "HVRewardsHomeVC_iphone";
    // Each segue name here is used by one action through performSegueWithIdentifier: learn more,
    // card and account.
    static constexpr const char* kLearnMoreSegue = "Main To Learn More Segue";
    static constexpr const char* kCardSegue = "Main To Card Segue";
    static constexpr const char* kAccountSegue = "Main To Account Segue";
    // The \n marks are fixed line breaks; updateScreenLayout writes this text into
    // m_informationLabel on every run.
    static constexpr const char* kInformationText =
        "As a member you'll see more amazing offers, new\nways to save, exclusive extras and more. Make "
        "sure\nyou're not missing out on a higher level of gaming.";
    // Key under which the circle's strokeEnd animation is added to its layer.
    static constexpr const char* kCircleAnimationKey = "drawCircleAnimation";
    // Seconds the circle takes to draw; the reminder can start only after it finishes.
    static constexpr double kCircleDuration = 0.5;
    // Top constant set in viewDidLoad on newer OS versions; older ones use 0.
    static constexpr double kScrollViewTop = 64;
    // Offset that parks the strip above its host; animateOutReminder uses the measured height
    // instead.
    static constexpr double kReminderHeight = 64;
    // Title width used when the navigation bar has no title view yet.
    static constexpr double kTitleWidth = 170;

    // Gives the shared ownership that weakSelf needs.
    static std::shared_ptr<HVRewardsHomeVC_iphone> create();
    HVRewardsHomeVC_iphone();
    ~HVRewardsHomeVC_iphone() override;
    std::string className() const override { return "HVRewardsHomeVC_iphone"; }

    // Button actions.
    void onLearnMoreAction();
    void onActivateAction();
    void onSignInAction();
    void onUpgradeToProAction();
    void onMemberActivityAction();
    void onRedeemRewardsAction();
    void onCardsAction();
    void onAccountAction();
    void onLeftPromoAction();
    void onRightPromoAction();

    // Pushes the catalogue with a search term; it sets m_returningFromSubview but does not check
    // the tap guard.
    void launchCatalogSearchWithTerm(const std::string& term);
    // Callable at any time; it returns early before the view loads or without a user, and re-runs
    // on sign-in, sign-out and each server refresh.
    void updateScreenLayout();
    // Works only for members with a loaded view; otherwise it leaves the backgrounds untouched.
    void updateBackgroundImage();
    void displayRenew();
    void displayExpired();
    void drawLumoraIcon();
    // Completion of the circle animation; a finished run decides whether the reminder plays and
    // clears m_returningFromSubview.
    void animationDidStop(bool finished);
    void animatePointsText();
    // The first step of the reminder chain. The order is in, box in, box out, out, and each step
    // starts the next only when it finished.
    void animateInReminder();
    void rotateWhiteLMRBoxIn();
    void rotateWhiteLMRBoxOut();
    void animateOutReminder();
    // Sent by the navigation controller's back action.
    void willDismiss();

    // State, for tests.
    bool buttonTocuched() const { return m_buttonTocuched; }
    // True from any action until the next finished circle.
    bool returningFromSubview() const { return m_returningFromSubview; }
    // Null until a lapsed member first needs a banner; after that the same view is kept and set up
    // again.
    const std::shared_ptr<HVRenewUserView>& renewUserVC() const { return m_renewUserVC; }
    // Null before the first appearance. After removeCircle it is still held, though detached from
    // its layer.
    const std::shared_ptr<platform::ShapeLayer>& circleLayer() const { return m_circleLayer; }

    // Views (null before the view loads).
    const std::shared_ptr<platform::ScrollView>& rewardsScrollView() const { return m_rewardsScrollView; }
    const std::shared_ptr<platform::ImageView>& unactiveMemberBackgroundImageView() const {
        return m_unactiveMemberBackgroundImageView;
    }
    const std::shared_ptr<platform::View>& unactiveMemberView() const { return m_unactiveMemberView; }
    const std::shared_ptr<platform::View>& signInView() const { return m_signInView; }
    const std::shared_ptr<platform::Label>& informationLabel() const { return m_informationLabel; }
    const std::shared_ptr<platform::ImageView>& activeMemberBackgroundImageView() const {
        return m_activeMemberBackgroundImageView;
    }
    const std::shared_ptr<platform::ImageView>& activeMemberAvatarBackgroundImageView() const {
        return m_activeMemberAvatarBackgroundImageView;
    }
    const std::shared_ptr<platform::View>& activeMemberView() const { return m_activeMemberView; }
    const std::shared_ptr<platform::View>& memberView() const { return m_memberView; }
    const std::shared_ptr<platform::View>& membershipLevelView() const { return m_membershipLevelView; }
    const std::shared_ptr<platform::Label>& memberShipLevelLabel() const { return m_memberShipLevelLabel; }
    const std::shared_ptr<platform::Label>& currentPointsTitleLabel() const {
        return m_currentPointsTitleLabel;
    }
    const std::shared_ptr<platform::Label>& currentPointValueLabel() const {
        return m_currentPointValueLabel;
    }
    const std::shared_ptr<platform::ImageView>& lifeTimeRewardsMedal() const {
        return m_lifeTimeRewardsMedal;
    }
    const std::shared_ptr<platform::Label>& lifeTimePointsTitleLabel() const {
        return m_lifeTimePointsTitleLabel;
    }
    const std::shared_ptr<platform::Label>& lifeTimePointsLabel() const { return m_lifeTimePointsLabel; }
    const std::shared_ptr<platform::View>& upgradeToProView() const { return m_upgradeToProView; }
    const std::shared_ptr<platform::Label>& upgradeToLabel() const { return m_upgradeToLabel; }
    const std::shared_ptr<platform::Label>& smallProLabel() const { return m_smallProLabel; }
    const std::shared_ptr<platform::Label>& moreLabel() const { return m_moreLabel; }
    const std::shared_ptr<platform::Label>& powerLabel() const { return m_powerLabel; }
    const std::shared_ptr<platform::Label>& memberActivityLabel() const { return m_memberActivityLabel; }
    const std::shared_ptr<platform::Label>& redeemRewardsLabel() const { return m_redeemRewardsLabel; }
    const std::shared_ptr<platform::Label>& cardLabel() const { return m_cardLabel; }
    const std::shared_ptr<platform::View>& rotationReminderView() const { return m_rotationReminderView; }
    const std::shared_ptr<platform::View>& rotationView() const { return m_rotationView; }
    const std::shared_ptr<platform::ImageView>& whiteTurnArrowImageView() const {
        return m_whiteTurnArrowImageView;
    }
    // Constant 0 on older OS versions, kScrollViewTop on newer ones.
    const std::shared_ptr<platform::LayoutConstraint>& rewardsScrollViewTopConstraint() const {
        return m_rewardsScrollViewTopConstraint;
    }
    // -kReminderHeight when parked, 0 while shown, and minus the strip's height once slid out.
    const std::shared_ptr<platform::LayoutConstraint>& rotationReminderViewTopConstraint() const {
        return m_rotationReminderViewTopConstraint;
    }
    // updateScreenLayout fits this width, and the three that follow, to their labels' text in each
    // label's font.
    const std::shared_ptr<platform::LayoutConstraint>& upgradeToLabelWidthConstraint() const {
        return m_upgradeToLabelWidthConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& smallProLabelWidthConstraint() const {
        return m_smallProLabelWidthConstraint;
    }
    const std::shared_ptr<platform::LayoutConstraint>& moreLabelWidthConstring() const {
        return m_moreLabelWidthConstring;
    }
    const std::shared_ptr<platform::LayoutConstraint>& powerLabelWidthConstraint() const {
        return m_powerLabelWidthConstraint;
    }
    // Its height is refitted to the card label's text on every layout.
    const std::shared_ptr<platform::LayoutConstraint>& cardLabelHeightConstraint() const {
        return m_cardLabelHeightConstraint;
    }
    // The buttons by their action's name ("onCardsAction", ...); null for another name.
    std::shared_ptr<platform::Button> buttonForAction(const std::string& action) const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidLayoutSubviews() override;

private:
    // HVRewardsHomeVC_iphoneViews.cpp
    void buildViews();
    void buildUnactiveMemberView();
    void buildMemberView();
    void buildReminder();
    void layoutFaces();
    std::shared_ptr<platform::Button> addActionButton(const std::shared_ptr<platform::View>& host,
                                                      const std::string& action,
                                                      void (HVRewardsHomeVC_iphone::*method)());

    // Starts a guarded action; false when a navigation action is already under way.
    bool beginGuardedAction();
    // The top of its navigation stack and on screen (or coming on).
    bool isOnTop() const;
    // Called on each appearance; it stores new tokens in the two observer members.
    void observeUser();
    void removeCircle();
    // Sets the start state that animateInReminder expects.
    void parkReminder();
    // true selects the expired setup, false the renew setup.
    void addBanner(bool expired);
    std::weak_ptr<HVRewardsHomeVC_iphone> weakSelf();

    // Tap guard: set by beginGuardedAction and cleared only in viewWillAppear.
    bool m_buttonTocuched = false;
    // Set by every action and by launchCatalogSearchWithTerm; read and cleared when the circle
    // finishes.
    bool m_returningFromSubview = false;
    std::shared_ptr<HVRenewUserView> m_renewUserVC;
    // The current circle layer, replaced on each appearance.
    std::shared_ptr<platform::ShapeLayer> m_circleLayer;
    platform::ObserverToken m_signInObserver;
    platform::ObserverToken m_signOutObserver;

    std::shared_ptr<platform::ScrollView> m_rewardsScrollView;
    std::shared_ptr<platform::View> m_rewardsContentView;
    // Written in viewDidLoad by OS version.
    std::shared_ptr<platform::LayoutConstraint> m_rewardsScrollViewTopConstraint;
    // Set to 0 in viewWillAppear on older OS versions.
    std::shared_ptr<platform::LayoutConstraint> m_rewardsScrollViewBottomConstraint;
    std::shared_ptr<platform::ImageView> m_unactiveMemberBackgroundImageView;
    std::shared_ptr<platform::View> m_unactiveMemberView;
    std::shared_ptr<platform::ImageView> m_programmeCardImageView;
    std::shared_ptr<platform::Label> m_programmeTitleLabel;
    std::shared_ptr<platform::View> m_signInView;
    std::shared_ptr<platform::Label> m_informationLabel;
    std::shared_ptr<platform::Button> m_learnMoreButton;
    std::shared_ptr<platform::Button> m_activateButton;
    // The plain member background; its alpha swaps with the avatar background's.
    std::shared_ptr<platform::ImageView> m_activeMemberBackgroundImageView;
    // Shows the avatar background once it is ready or blurred, at alpha 1, while the plain one
    // drops to 0.
    std::shared_ptr<platform::ImageView> m_activeMemberAvatarBackgroundImageView;
    std::shared_ptr<platform::View> m_activeMemberView;
    // Host of the renewal banner, which is sized to its frame.
    std::shared_ptr<platform::View> m_memberView;
    // The tier circle's layer is inserted beneath this view's other content, and the view's height
    // sets the circle's size.
    std::shared_ptr<platform::View> m_membershipLevelView;
    std::shared_ptr<platform::ImageView> m_membershipLevelImageView;
    std::shared_ptr<platform::Label> m_memberShipLevelLabel;
    std::shared_ptr<platform::Label> m_currentPointsTitleLabel;
    std::shared_ptr<platform::Label> m_currentPointValueLabel;
    std::shared_ptr<platform::ImageView> m_lifeTimeRewardsMedal;
    std::shared_ptr<platform::Label> m_lifeTimePointsTitleLabel;
    std::shared_ptr<platform::Label> m_lifeTimePointsLabel;
    std::shared_ptr<platform::View> m_upgradeToProView;
    std::shared_ptr<platform::Label> m_upgradeToLabel;
    std::shared_ptr<platform::LayoutConstraint> m_upgradeToLabelWidthConstraint;
    std::shared_ptr<platform::Label> m_smallProLabel;
    std::shared_ptr<platform::LayoutConstraint> m_smallProLabelWidthConstraint;
    std::shared_ptr<platform::Label> m_moreLabel;
    std::shared_ptr<platform::LayoutConstraint> m_moreLabelWidthConstring;
    std::shared_ptr<platform::Label> m_powerLabel;
    std::shared_ptr<platform::LayoutConstraint> m_powerLabelWidthConstraint;
    std::shared_ptr<platform::View> m_tilesView;
    std::shared_ptr<platform::Label> m_memberActivityLabel;
    // Its height, and the next label's, are fitted to the label's text on every layout.
    std::shared_ptr<platform::LayoutConstraint> m_memberActivityLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_redeemRewardsLabel;
    std::shared_ptr<platform::LayoutConstraint> m_redeemRewardsLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_cardLabel;
    std::shared_ptr<platform::LayoutConstraint> m_cardLabelHeightConstraint;
    std::shared_ptr<platform::Label> m_accountLabel;
    std::shared_ptr<platform::View> m_taglineView;
    std::shared_ptr<platform::View> m_promoView;
    std::shared_ptr<platform::Label> m_leftAdCallToActionLabel;
    std::shared_ptr<platform::Label> m_rightAdCallToActionLabel;
    std::shared_ptr<platform::View> m_reminderHost;
    std::shared_ptr<platform::View> m_rotationReminderView;
    // Moved between parked, shown and slid out by the reminder steps.
    std::shared_ptr<platform::LayoutConstraint> m_rotationReminderViewTopConstraint;
    std::shared_ptr<platform::ImageView> m_greyCardImageView;
    // A quarter turn back while parked, identity while the reminder shows.
    std::shared_ptr<platform::View> m_rotationView;
    std::shared_ptr<platform::ImageView> m_whiteLMRCardImageView;
    // Alpha 0 while parked, 1 between the box-in and box-out steps.
    std::shared_ptr<platform::ImageView> m_whiteTurnArrowImageView;
    std::map<std::string, std::shared_ptr<platform::Button>> m_buttons;
};
