// The rewards home's view tree: the sales face, the member face, the reminder strip, and their
// layout. What the screen does with them is in HVRewardsHomeVC_iphone.cpp.
#include "rewards/HVRewardsHomeVC_iphone.h"

#include "rewards/HVRenewUserView.h"
#include "rewards/HVRewardsActionButtons.h"
#include "rewards/HVRewardsStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = rewardsstyle;

namespace {

// Side inset for both faces. The content width is the view width less twice this, so a
// 375-point-wide view gives an inner width of 343, which every full-width row uses.
constexpr double kMargin = 16;
// Side of the square tier view. layoutFaces centres it horizontally, so on a 375 width it starts
// at (375 - 128) / 2 = 123.5.
constexpr double kCircleSide = 128;
// Tile row height. Two rows plus one gap make the tile grid 2 * 92 + 8 = 192 high.
constexpr double kTileHeight = 92;
constexpr double kTileGap = 8;
constexpr double kPromoHeight = 104;

// Loads a named image into a new image view. The content mode defaults to aspect fit; callers pass
// aspect fill for pictures that should cover their frame.
std::shared_ptr<platform::ImageView>
imageView(const std::string& name, platform::ContentMode mode = platform::ContentMode::ScaleAspectFit) {
    auto view = std::make_shared<platform::ImageView>();
    view->setImage(platform::Image::imageNamed(name));
    view->setContentMode(mode);
    return view;
}

// Makes one constraint with constant 0 on each of the four edge attributes. Frames are still set
// directly in layoutFaces.
void fill(const std::shared_ptr<platform::View>& view) {
    for (auto attribute :
         {LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Top, LayoutAttribute::Bottom})
        LayoutConstraint::make(view, attribute, 0);
}

// Returns the label it was given, with its text centred, so it can wrap a makeLabel call inline.
std::shared_ptr<platform::Label> centred(std::shared_ptr<platform::Label> label) {
    label->setTextAlignment(platform::TextAlignment::Center);
    return label;
}

} // namespace

// The action name serves as both the button's accessibility identifier and the key under which
// HVRewardsActionButtons::add files the button in m_buttons. buttonForAction looks it up later by
// that same string. Every action name given in this file is distinct.
std::shared_ptr<platform::Button>
HVRewardsHomeVC_iphone::addActionButton(const std::shared_ptr<platform::View>& host,
                                        const std::string& action, void (HVRewardsHomeVC_iphone::*method)()) {
    auto button = std::make_shared<platform::Button>();
    button->setAccessibilityIdentifier(action);
    return HVRewardsActionButtons::add(*this, weakSelf(), m_buttons, host, button, action, method);
}

// Looks up the button registered under this action name in m_buttons. The lookup itself is done by
// HVRewardsActionButtons::find.
std::shared_ptr<platform::Button> HVRewardsHomeVC_iphone::buttonForAction(const std::string& action) const {
    return HVRewardsActionButtons::find(m_buttons, action);
}

// Order of addSubview sets the stacking, back to front: the three full-screen backgrounds, then
// the scroll view, then the reminder host. buildReminder runs last, so its host lies above the
// scroll view.
void HVRewardsHomeVC_iphone::buildViews() {
    view()->setBackgroundColor(platform::Color::withWhite(0.1));

    // Aspect fill can overflow the frame, so clipping is switched on to keep the picture within
    // the view.
    m_activeMemberBackgroundImageView =
        imageView("lmr_member_background", platform::ContentMode::ScaleAspectFill);
    m_activeMemberBackgroundImageView->setClipsToBounds(true);
    fill(m_activeMemberBackgroundImageView);
    view()->addSubview(m_activeMemberBackgroundImageView);

    m_activeMemberAvatarBackgroundImageView = std::make_shared<platform::ImageView>();
    m_activeMemberAvatarBackgroundImageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    m_activeMemberAvatarBackgroundImageView->setClipsToBounds(true);
    // Starts fully transparent, so only the member background shows until this view's alpha is
    // raised.
    m_activeMemberAvatarBackgroundImageView->setAlpha(0);
    fill(m_activeMemberAvatarBackgroundImageView);
    view()->addSubview(m_activeMemberAvatarBackgroundImageView);

    m_unactiveMemberBackgroundImageView = std::make_shared<platform::ImageView>();
    fill(m_unactiveMemberBackgroundImageView);
    view()->addSubview(m_unactiveMemberBackgroundImageView);

    m_rewardsScrollView = std::make_shared<platform::ScrollView>();
    m_rewardsScrollView->setBackgroundColor(platform::Color::clearColor());
    // The top and bottom constraints are kept because layoutFaces reads their constants. The top
    // constant is measured from the screen's top; the bottom constant is taken off the scroll
    // height.
    m_rewardsScrollViewTopConstraint = LayoutConstraint::make(m_rewardsScrollView, LayoutAttribute::Top, 0,
                                                              "rewardsScrollViewTopConstraint");
    m_rewardsScrollViewBottomConstraint = LayoutConstraint::make(m_rewardsScrollView, LayoutAttribute::Bottom,
                                                                 0, "rewardsScrollViewBottomConstraint");
    LayoutConstraint::make(m_rewardsScrollView, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_rewardsScrollView, LayoutAttribute::Trailing, 0);
    view()->addSubview(m_rewardsScrollView);

    // Holds both faces. layoutFaces sizes it to the height of whichever face is showing and sets
    // the scroll content size to match.
    m_rewardsContentView = std::make_shared<platform::View>();
    m_rewardsScrollView->addSubview(m_rewardsContentView);

    // Each builder adds its face to m_rewardsContentView or view(), so these must run after both
    // exist. The member face is added after the sales face and therefore lies above it.
    buildUnactiveMemberView();
    buildMemberView();
    buildReminder();
}

// Builds the sales face: the card picture, the title, the information text, two full-width buttons
// and a sign-in panel. Only the panel's inner parts get fixed frames here; everything else is
// placed by layoutFaces.
void HVRewardsHomeVC_iphone::buildUnactiveMemberView() {
    m_unactiveMemberView = std::make_shared<platform::View>();
    m_rewardsContentView->addSubview(m_unactiveMemberView);

    m_programmeCardImageView = imageView("lmr_card_face");
    m_programmeCardImageView->layer().setShadowOpacity(0.5);
    m_programmeCardImageView->layer().setShadowRadius(8);
    m_programmeCardImageView->layer().setShadowOffset({0, 4});
    m_unactiveMemberView->addSubview(m_programmeCardImageView);

    m_programmeTitleLabel =
        centred(style::makeLabel("LUMORA REWARDS", style::kDisplay, 26, platform::Color::whiteColor()));
    m_unactiveMemberView->addSubview(m_programmeTitleLabel);

    // Starts empty, with no line limit. layoutFaces measures its fitted height for whatever text
    // it is given later.
    m_informationLabel = centred(style::makeLabel("", style::kBook, 12, platform::Color::withWhite(0.92)));
    m_informationLabel->setNumberOfLines(0);
    m_unactiveMemberView->addSubview(m_informationLabel);

    m_learnMoreButton = addActionButton(m_unactiveMemberView, "onLearnMoreAction",
                                        &HVRewardsHomeVC_iphone::onLearnMoreAction);
    m_learnMoreButton->setTitle("LEARN MORE", platform::ControlState::Normal);
    m_learnMoreButton->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    m_learnMoreButton->titleLabel()->setFont(platform::Font::fontWithName(style::kBold, 15));
    m_learnMoreButton->setBackgroundColor(style::red());
    m_learnMoreButton->layer().setCornerRadius(3);

    m_activateButton =
        addActionButton(m_unactiveMemberView, "onActivateAction", &HVRewardsHomeVC_iphone::onActivateAction);
    m_activateButton->setTitle("ACTIVATE YOUR MEMBERSHIP", platform::ControlState::Normal);
    m_activateButton->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    m_activateButton->titleLabel()->setFont(platform::Font::fontWithName(style::kBold, 14));
    m_activateButton->layer().setBorderColor(platform::Color::whiteColor());
    m_activateButton->layer().setBorderWidth(1.5);
    m_activateButton->layer().setCornerRadius(3);

    // The panel's contents use fixed frames sized for a 288-wide panel. The label runs 10 + 268 +
    // 10, and the button is centred at (288 - 160) / 2 = 64. layoutFaces gives the panel a height
    // of 84, which leaves room below the button, whose bottom sits at 36 + 36 = 72.
    m_signInView = std::make_shared<platform::View>();
    m_signInView->setBackgroundColor(platform::Color::withWhite(0, 0.35));
    m_signInView->layer().setCornerRadius(3);
    m_unactiveMemberView->addSubview(m_signInView);
    auto already = centred(style::makeLabel("Already a member? Sign in to see your points.", style::kBook, 13,
                                            platform::Color::withWhite(0.92)));
    already->setFrame({{10, 10}, {268, 18}});
    m_signInView->addSubview(already);
    auto signIn = addActionButton(m_signInView, "onSignInAction", &HVRewardsHomeVC_iphone::onSignInAction);
    signIn->setTitle("SIGN IN", platform::ControlState::Normal);
    signIn->setTitleColor(style::red(), platform::ControlState::Normal);
    signIn->titleLabel()->setFont(platform::Font::fontWithName(style::kBold, 15));
    signIn->setBackgroundColor(platform::Color::whiteColor());
    signIn->layer().setCornerRadius(3);
    signIn->setFrame({{64, 36}, {160, 36}});
}

// Builds the member face as m_activeMemberView holding m_memberView. Inside are the tier circle,
// the points figures, the upgrade panel, a 2×2 tile grid, the tagline and two promotions. Tags set
// here are how layoutFaces finds the unnamed parts.
void HVRewardsHomeVC_iphone::buildMemberView() {
    m_activeMemberView = std::make_shared<platform::View>();
    m_rewardsContentView->addSubview(m_activeMemberView);
    m_memberView = std::make_shared<platform::View>();
    m_activeMemberView->addSubview(m_memberView);

    m_membershipLevelView = std::make_shared<platform::View>();
    m_memberView->addSubview(m_membershipLevelView);
    // The ring and the tier label both take the level view's whole area. The label is added
    // second, so it is drawn over the ring.
    m_membershipLevelImageView = imageView("lmr_tier_ring");
    fill(m_membershipLevelImageView);
    m_membershipLevelView->addSubview(m_membershipLevelImageView);
    m_memberShipLevelLabel =
        centred(style::makeLabel("", style::kCondensedBold, 30, platform::Color::whiteColor()));
    fill(m_memberShipLevelLabel);
    m_membershipLevelView->addSubview(m_memberShipLevelLabel);

    m_currentPointsTitleLabel =
        centred(style::makeLabel("AVAILABLE POINTS", style::kBold, 12, platform::Color::withWhite(0.75)));
    m_memberView->addSubview(m_currentPointsTitleLabel);
    m_currentPointValueLabel =
        centred(style::makeLabel("0", style::kCondensedBold, 38, platform::Color::whiteColor()));
    m_memberView->addSubview(m_currentPointValueLabel);

    m_lifeTimeRewardsMedal = imageView("lmr_lifetime_medal");
    m_memberView->addSubview(m_lifeTimeRewardsMedal);
    m_lifeTimePointsTitleLabel =
        style::makeLabel("LIFETIME POINTS", style::kBold, 12, platform::Color::withWhite(0.75));
    m_memberView->addSubview(m_lifeTimePointsTitleLabel);
    m_lifeTimePointsLabel = style::makeLabel("0", style::kCondensedBold, 16, platform::Color::whiteColor());
    m_memberView->addSubview(m_lifeTimePointsLabel);

    // Basic only: the way to Pro.
    m_upgradeToProView = std::make_shared<platform::View>();
    m_upgradeToProView->setBackgroundColor(style::red());
    m_upgradeToProView->layer().setCornerRadius(3);
    m_memberView->addSubview(m_upgradeToProView);
    m_upgradeToLabel = style::makeLabel("UPGRADE TO", style::kBook, 16, platform::Color::whiteColor());
    // layoutFaces uses this constraint's constant as the label's width. It starts at 1.
    m_upgradeToLabelWidthConstraint =
        LayoutConstraint::make(m_upgradeToLabel, LayoutAttribute::Width, 1, "upgradeToLabelWidthConstraint");
    m_upgradeToProView->addSubview(m_upgradeToLabel);
    m_smallProLabel = style::makeLabel("PRO", style::kDisplay, 20, platform::Color::whiteColor());
    m_smallProLabelWidthConstraint =
        LayoutConstraint::make(m_smallProLabel, LayoutAttribute::Width, 1, "smallProLabelWidthConstraint");
    m_upgradeToProView->addSubview(m_smallProLabel);
    auto chevron = imageView("lmr_chevron_white");
    // Tag 1 is how layoutFaces finds the chevron, which has no member field.
    chevron->setTag(1);
    m_upgradeToProView->addSubview(chevron);
    // Added last and given edges at 0, so the button covers the whole panel and takes its taps.
    auto upgrade = addActionButton(m_upgradeToProView, "onUpgradeToProAction",
                                   &HVRewardsHomeVC_iphone::onUpgradeToProAction);
    fill(upgrade);

    // The four ways on: card, catalogue, activity, account.
    m_tilesView = std::make_shared<platform::View>();
    m_memberView->addSubview(m_tilesView);
    // Holds pointers to the member fields, so one loop can build every tile and store each tile's
    // label and height constraint into its own field.
    struct Tile {
        const char* action;
        void (HVRewardsHomeVC_iphone::*method)();
        const char* icon;
        const char* caption;
        std::shared_ptr<platform::Label>* label;
        std::shared_ptr<LayoutConstraint>* height;
    };
    // The account tile has no member field for its height constraint, so that pointer targets this
    // local instead.
    std::shared_ptr<LayoutConstraint> accountHeight;
    const Tile tiles[] = {
        {"onCardsAction", &HVRewardsHomeVC_iphone::onCardsAction, "lmr_icon_card", "VIEW MEMBER CARD",
         &m_cardLabel, &m_cardLabelHeightConstraint},
        {"onRedeemRewardsAction", &HVRewardsHomeVC_iphone::onRedeemRewardsAction, "lmr_icon_redeem",
         "REDEEM REWARDS", &m_redeemRewardsLabel, &m_redeemRewardsLabelHeightConstraint},
        {"onMemberActivityAction", &HVRewardsHomeVC_iphone::onMemberActivityAction, "lmr_icon_activity",
         "MEMBER ACTIVITY", &m_memberActivityLabel, &m_memberActivityLabelHeightConstraint},
        {"onAccountAction", &HVRewardsHomeVC_iphone::onAccountAction, "lmr_icon_account", "MY ACCOUNT",
         &m_accountLabel, &accountHeight},
    };
    int index = 0;
    for (const Tile& tile : tiles) {
        auto host = std::make_shared<platform::View>();
        host->setBackgroundColor(platform::Color::withWhite(1, 0.1));
        host->layer().setCornerRadius(3);
        // Tags 100 to 103 follow array order, and layoutFaces turns them into grid places with
        // column i % 2 and row i / 2. This puts card top-left, redeem top-right, activity
        // bottom-left and account bottom-right.
        host->setTag(100 + index++);
        m_tilesView->addSubview(host);
        auto icon = imageView(tile.icon);
        // Placeholder frame only. layoutFaces sets the icon to 36×36, centred, using tag 1 within
        // the tile.
        icon->setFrame({{0, 14}, {0, 36}});
        icon->setTag(1);
        host->addSubview(icon);
        *tile.label =
            centred(style::makeLabel(tile.caption, style::kCondensedBold, 13, platform::Color::whiteColor()));
        (*tile.label)->setNumberOfLines(0);
        *tile.height = LayoutConstraint::make(*tile.label, LayoutAttribute::Height, 16);
        host->addSubview(*tile.label);
        // The tile's button is added after the icon and the caption and takes the tile's whole
        // area, so taps anywhere on the tile reach it.
        auto button = addActionButton(host, tile.action, tile.method);
        fill(button);
    }

    // A short tagline between the tiles and the promotions.
    m_taglineView = std::make_shared<platform::View>();
    m_memberView->addSubview(m_taglineView);
    m_moreLabel = style::makeLabel("MORE REWARDS.", style::kCondensedBold, 20, platform::Color::whiteColor());
    // Like the upgrade labels, the two tagline labels get their widths from these constraints'
    // constants when layoutFaces centres the pair.
    m_moreLabelWidthConstring =
        LayoutConstraint::make(m_moreLabel, LayoutAttribute::Width, 1, "moreLabelWidthConstring");
    m_taglineView->addSubview(m_moreLabel);
    m_powerLabel = style::makeLabel("MORE POWER.", style::kCondensedBold, 20, style::red());
    m_powerLabelWidthConstraint =
        LayoutConstraint::make(m_powerLabel, LayoutAttribute::Width, 1, "powerLabelWidthConstraint");
    m_taglineView->addSubview(m_powerLabel);

    // Two promotions.
    m_promoView = std::make_shared<platform::View>();
    m_memberView->addSubview(m_promoView);
    // Same pointer-to-field scheme as Tile, without a height constraint.
    struct Promo {
        const char* action;
        void (HVRewardsHomeVC_iphone::*method)();
        const char* image;
        const char* caption;
        std::shared_ptr<platform::Label>* label;
    };
    const Promo promos[] = {
        {"onLeftPromoAction", &HVRewardsHomeVC_iphone::onLeftPromoAction, "lmr_promo_coupon", "FIND COUPON",
         &m_leftAdCallToActionLabel},
        {"onRightPromoAction", &HVRewardsHomeVC_iphone::onRightPromoAction, "lmr_promo_renew", "LEARN MORE",
         &m_rightAdCallToActionLabel},
    };
    index = 0;
    for (const Promo& promo : promos) {
        auto host = std::make_shared<platform::View>();
        host->setClipsToBounds(true);
        host->layer().setCornerRadius(3);
        // Tags 200 and 201 let layoutFaces find the left and right promotion hosts.
        host->setTag(200 + index++);
        m_promoView->addSubview(host);
        auto picture = imageView(promo.image, platform::ContentMode::ScaleAspectFill);
        fill(picture);
        host->addSubview(picture);
        // A translucent dark band, 26 high, along the bottom of the picture. The caption fills it.
        auto strip = std::make_shared<platform::View>();
        strip->setBackgroundColor(platform::Color::withWhite(0, 0.6));
        LayoutConstraint::make(strip, LayoutAttribute::Leading, 0);
        LayoutConstraint::make(strip, LayoutAttribute::Trailing, 0);
        LayoutConstraint::make(strip, LayoutAttribute::Bottom, 0);
        LayoutConstraint::make(strip, LayoutAttribute::Height, 26);
        host->addSubview(strip);
        *promo.label = centred(
            style::makeLabel(promo.caption, style::kCondensedBold, 13, platform::Color::whiteColor()));
        fill(*promo.label);
        strip->addSubview(*promo.label);
        auto button = addActionButton(host, promo.action, promo.method);
        fill(button);
    }
}

// The strip sits inside a clipping host that is kReminderHeight high at the top of the view. Its
// top constant of -kReminderHeight places it entirely above the host, out of sight. Raising the
// constant toward 0 brings it into view, and layoutFaces turns the visible part into extra top
// room for the scroll view.
void HVRewardsHomeVC_iphone::buildReminder() {
    // The strip slides down from under the navigation bar, the page moving down with it; its host clips
    // it while it is parked.
    m_reminderHost = std::make_shared<platform::View>();
    m_reminderHost->setClipsToBounds(true);
    // With interaction off on the host, neither it nor the strip inside it takes touches.
    m_reminderHost->setUserInteractionEnabled(false);
    LayoutConstraint::make(m_reminderHost, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_reminderHost, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(m_reminderHost, LayoutAttribute::Top, 0);
    LayoutConstraint::make(m_reminderHost, LayoutAttribute::Height, kReminderHeight);
    view()->addSubview(m_reminderHost);

    m_rotationReminderView = std::make_shared<platform::View>();
    m_rotationReminderView->setBackgroundColor(platform::Color::withWhite(0.05, 0.92));
    LayoutConstraint::make(m_rotationReminderView, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_rotationReminderView, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(m_rotationReminderView, LayoutAttribute::Height, kReminderHeight);
    m_rotationReminderViewTopConstraint = LayoutConstraint::make(
        m_rotationReminderView, LayoutAttribute::Top, -kReminderHeight, "rotationReminderViewTopConstraint");
    m_reminderHost->addSubview(m_rotationReminderView);

    m_greyCardImageView = imageView("lmr_reminder_card_grey");
    m_greyCardImageView->setFrame({{14, 19}, {40, 26}});
    m_rotationReminderView->addSubview(m_greyCardImageView);

    // A 48-point square holding the white card, with the turn arrow drawn over it. The arrow is
    // added second and covers the whole square.
    m_rotationView = std::make_shared<platform::View>();
    m_rotationView->setFrame({{68, 8}, {48, 48}});
    m_rotationReminderView->addSubview(m_rotationView);
    m_whiteLMRCardImageView = imageView("lmr_reminder_card_white");
    m_whiteLMRCardImageView->setFrame({{4, 11}, {40, 26}});
    m_rotationView->addSubview(m_whiteLMRCardImageView);
    m_whiteTurnArrowImageView = imageView("lmr_reminder_turn_arrow");
    m_whiteTurnArrowImageView->setFrame({{0, 0}, {48, 48}});
    m_rotationView->addSubview(m_whiteTurnArrowImageView);

    auto text = style::makeLabel("Turn your phone sideways to show your member card.", style::kBook, 13,
                                 platform::Color::whiteColor());
    text->setNumberOfLines(2);
    text->setFrame({{128, 12}, {180, 40}});
    m_rotationReminderView->addSubview(text);
}

// The faces are laid out from the fitted constants; the hidden parts take no room.
void HVRewardsHomeVC_iphone::layoutFaces() {
    // Returns early while buildViews has not run. Every view used below is created there.
    if (!m_rewardsScrollView)
        return;
    const double width = view()->bounds().width();
    const double inner = width - 2 * kMargin;
    // The top constraint counts from the screen's top; this view begins below the navigation bar.
    const double origin = view()->window() ? view()->convertPointToView({0, 0}, nullptr).y : kScrollViewTop;
    // The reminder strip, while it is in sight, takes room of its own at the top: the page moves down
    // under it rather than the strip covering the tier circle.
    const double reminder =
        !m_rotationReminderView || m_rotationReminderView->isHidden()
            ? 0
            : std::clamp(kReminderHeight + m_rotationReminderViewTopConstraint->constant(), 0.0,
                         kReminderHeight);
    // The constant minus origin is floored at 0, then the visible reminder is added. For example,
    // a constant of 64 with origin 64 gives 0, plus the reminder height. A half-slid strip, with
    // constant -kReminderHeight / 2, adds kReminderHeight / 2.
    const double top = std::max(0.0, m_rewardsScrollViewTopConstraint->constant() - origin) + reminder;
    const double scrollHeight =
        std::max(0.0, view()->bounds().height() - top - m_rewardsScrollViewBottomConstraint->constant());
    m_rewardsScrollView->setFrame({{0, top}, {width, scrollHeight}});

    // Sales face.
    double y = 24;
    m_programmeCardImageView->setFrame({{(width - 240) / 2, y}, {240, 150}});
    y += 150 + 18;
    m_programmeTitleLabel->setFrame({{kMargin, y}, {inner, 32}});
    y += 32 + 8;
    const double infoHeight = style::fittedHeight(*m_informationLabel) + 2;
    m_informationLabel->setFrame({{kMargin - 4, y}, {inner + 8, infoHeight}});
    // Measured again after the frame above has given the label its inner + 8 width. The second
    // height is the one kept.
    m_informationLabel->setFrame(
        {{kMargin - 4, y}, {inner + 8, style::fittedHeight(*m_informationLabel) + 2}});
    y += m_informationLabel->frame().height() + 18;
    m_learnMoreButton->setFrame({{kMargin, y}, {inner, 44}});
    y += 44 + 10;
    m_activateButton->setFrame({{kMargin, y}, {inner, 44}});
    y += 44 + 16;
    // A hidden sign-in panel takes no room and adds nothing to the sales height.
    if (!m_signInView->isHidden()) {
        m_signInView->setFrame({{kMargin, y}, {inner, 84}});
        y += 84 + 16;
    }
    const double salesHeight = y;
    m_unactiveMemberView->setFrame({{0, 0}, {width, salesHeight}});

    // Member face.
    y = 18;
    // With the upgrade panel showing, the rows start at 18, 158, 174, 224, 262 and 320, then the
    // tagline at 532 and the promotions at 572. That ends the face at 700.
    m_membershipLevelView->setFrame({{(width - kCircleSide) / 2, y}, {kCircleSide, kCircleSide}});
    y += kCircleSide + 12;
    m_currentPointsTitleLabel->setFrame({{kMargin, y}, {inner, 16}});
    y += 16;
    m_currentPointValueLabel->setFrame({{kMargin, y}, {inner, 44}});
    y += 44 + 6;
    {
        const auto font = m_lifeTimePointsTitleLabel->font();
        const double titleWidth = style::fittedWidth(*m_lifeTimePointsTitleLabel, style::kBold) + 1;
        const double valueWidth = style::fittedWidth(*m_lifeTimePointsLabel, style::kCondensedBold) + 1;
        // Medal 20, gap 6, title, gap 8, value. The row is centred as a whole. A title of 100 and
        // a value of 40 give 174, which starts at (375 - 174) / 2 = 100.5. The +1 above adds a
        // point of slack to each fitted width.
        const double rowWidth = 20 + 6 + titleWidth + 8 + valueWidth;
        double x = (width - rowWidth) / 2;
        m_lifeTimeRewardsMedal->setFrame({{x, y}, {20, 20}});
        x += 26;
        m_lifeTimePointsTitleLabel->setFrame({{x, y + 2}, {titleWidth, 16}});
        x += titleWidth + 8;
        m_lifeTimePointsLabel->setFrame({{x, y}, {valueWidth, 20}});
        (void)font;
    }
    y += 20 + 18;
    if (!m_upgradeToProView->isHidden()) {
        m_upgradeToProView->setFrame({{kMargin, y}, {inner, 46}});
        const double upgradeWidth = m_upgradeToLabelWidthConstraint->constant();
        const double proWidth = m_smallProLabelWidthConstraint->constant();
        // Centres the label, a gap of 6, PRO, and 22 for the chevron (a gap of 10 plus its width
        // of 12). For inner 343 with widths 100 and 40, start = (343 - 100 - 6 - 40 - 22) / 2 =
        // 87.5, and the chevron lands at 243.5.
        const double start = (inner - upgradeWidth - 6 - proWidth - 22) / 2;
        m_upgradeToLabel->setFrame({{start, 13}, {upgradeWidth, 20}});
        m_smallProLabel->setFrame({{start + upgradeWidth + 6, 10}, {proWidth, 26}});
        if (auto chevron = m_upgradeToProView->viewWithTag(1))
            chevron->setFrame({{start + upgradeWidth + 6 + proWidth + 10, 16}, {12, 14}});
        y += 46 + 12;
    }
    // Two columns split the inner width less one gap. For inner 343 this is 167.5, so the right
    // column starts at 175.5.
    const double tileWidth = (inner - kTileGap) / 2;
    m_tilesView->setFrame({{kMargin, y}, {inner, 2 * kTileHeight + kTileGap}});
    for (int i = 0; i < 4; ++i) {
        auto host = m_tilesView->viewWithTag(100 + i);
        if (!host)
            continue;
        host->setFrame({{(i % 2) * (tileWidth + kTileGap), (i / 2) * (kTileHeight + kTileGap)},
                        {tileWidth, kTileHeight}});
        if (auto icon = host->viewWithTag(1))
            icon->setFrame({{(tileWidth - 36) / 2, 12}, {36, 36}});
        // Only labels pass the cast, so the tile's button and icon are skipped. The caption's
        // height comes from its Height constraint, falling back to 16; if there are several, the
        // last one wins.
        for (const auto& subview : host->subviews()) {
            auto label = std::dynamic_pointer_cast<platform::Label>(subview);
            if (!label)
                continue;
            double height = 16;
            for (const auto& constraint : label->constraints())
                if (constraint->attribute() == LayoutAttribute::Height)
                    height = constraint->constant();
            label->setFrame({{6, 56}, {tileWidth - 12, height}});
        }
    }
    y += 2 * kTileHeight + kTileGap + 20;
    {
        const double moreWidth = m_moreLabelWidthConstring->constant();
        const double powerWidth = m_powerLabelWidthConstraint->constant();
        m_taglineView->setFrame({{kMargin, y}, {inner, 26}});
        // Same centring as the upgrade row: the two widths and a gap of 6 are centred within the
        // inner width.
        const double start = (inner - moreWidth - 6 - powerWidth) / 2;
        m_moreLabel->setFrame({{start, 0}, {moreWidth, 26}});
        m_powerLabel->setFrame({{start + moreWidth + 6, 0}, {powerWidth, 26}});
    }
    y += 26 + 14;
    m_promoView->setFrame({{kMargin, y}, {inner, kPromoHeight}});
    for (int i = 0; i < 2; ++i)
        if (auto host = m_promoView->viewWithTag(200 + i))
            host->setFrame({{i * (tileWidth + kTileGap), 0}, {tileWidth, kPromoHeight}});
    y += kPromoHeight + 24;
    // The member face is at least as tall as the visible scroll area. Its views therefore always
    // cover the scroll view, even when the content is short.
    const double memberHeight = std::max(y, scrollHeight);
    m_memberView->setFrame({{0, 0}, {width, memberHeight}});
    m_activeMemberView->setFrame({{0, 0}, {width, memberHeight}});

    const bool member = !m_activeMemberView->isHidden();
    // The content height follows whichever face is showing. The sales face is also kept at least
    // as tall as the scroll area.
    const double contentHeight = member ? memberHeight : std::max(salesHeight, scrollHeight);
    m_rewardsContentView->setFrame({{0, 0}, {width, contentHeight}});
    m_rewardsScrollView->setContentSize({width, contentHeight});
    // The renew view is resized only while it is a subview of the member view.
    if (m_renewUserVC && m_renewUserVC->superview() == m_memberView.get())
        m_renewUserVC->setFrame({{0, 0}, m_memberView->frame().size});
}
