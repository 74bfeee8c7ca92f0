/*
 * Shows the signed-in member's account: a dark header with the name, an address block, a phone
 * block, six value rows and an edit button. The views are built in code in viewDidLoad and placed
 * by hand in layoutPage. updateAccountInformation fills the labels from the current User and
 * collapses the address or phone block by setting the constants of its constraints to zero.
 * layoutPage reads those constants back as heights and gaps, so the blocks below move up. When the
 * device is not below version 7, the values start hidden and off to the side and slide in once the
 * view appears. A sign-out notification pops the screen.
 */
#include "rewards/HVRewardsAccountDetailsVC_iphone.h"

#include "core/model/Address.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "rewards/HVRewardsStyle.h"
#include "rewards/HVRewardsWebPages.h"
#include "shell/HVUtilsUI.h"

#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = rewardsstyle;

namespace {

constexpr double kMargin = 16;
constexpr double kRowHeight = 44;
constexpr double kBlockTop = 14;
constexpr double kPhoneHeight = 44;
// Index i titles m_values[i]; buildViews pairs them in this order.
constexpr const char* kRowTitles[] = {"POINTS BALANCE", "LIFETIME POINTS", "LOGIN", "MEMBERSHIP #",
                                      "TIER",           "EXPIRATION DATE"};

std::shared_ptr<User> currentUser() {
    // Null when no facade exists yet, and every caller checks for that.
    auto facade = ServiceFacade::existingInstance();
    return facade ? facade->user() : nullptr;
}

std::string grouped(std::int64_t value) {
    // Goes through double, so counts above 2^53 would lose precision.
    return platform::NumberFormatter(platform::NumberFormatter::Style::Decimal)
        .stringFromNumber(static_cast<double>(value));
}

} // namespace

std::shared_ptr<HVRewardsAccountDetailsVC_iphone> HVRewardsAccountDetailsVC_iphone::create() {
    return std::make_shared<HVRewardsAccountDetailsVC_iphone>();
}

HVRewardsAccountDetailsVC_iphone::HVRewardsAccountDetailsVC_iphone() = default;
HVRewardsAccountDetailsVC_iphone::~HVRewardsAccountDetailsVC_iphone() = default;

void HVRewardsAccountDetailsVC_iphone::viewDidLoad() {
    // buildViews has to come before updateAccountInformation and hideText, because both use the
    // labels and constraints it creates.
    platform::ViewController::viewDidLoad();
    setTitle("ACCOUNT");
    buildViews();
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // The observer holds the screen weakly, so a pending notification never keeps it alive.
    m_signOutObserver = platform::NotificationCenter::defaultCenter().addObserver(
        "user.onSignOut", std::function<void()>([weak] {
            if (auto self = std::static_pointer_cast<HVRewardsAccountDetailsVC_iphone>(weak.lock()))
                self->onUserSignOut();
        }));
    updateAccountInformation();
    // hideText here pairs with animateText in viewDidAppear under the same test; on older devices
    // the values show at once, without moving.
    if (!HVUtilsUI::deviceVersionLessThan7())
        hideText();
}

void HVRewardsAccountDetailsVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    if (!HVUtilsUI::deviceVersionLessThan7())
        animateText();
}

void HVRewardsAccountDetailsVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    layoutPage();
}

void HVRewardsAccountDetailsVC_iphone::buildViews() {
    view()->setBackgroundColor(style::offWhite());
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    // These constraints are created, but layoutPage sets the scroll view's frame directly from the
    // view's bounds.
    for (auto attribute :
         {LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Top, LayoutAttribute::Bottom})
        LayoutConstraint::make(m_scrollView, attribute, 0);
    view()->addSubview(m_scrollView);
    m_contentView = std::make_shared<platform::View>();
    m_scrollView->addSubview(m_contentView);

    m_headerView = std::make_shared<platform::View>();
    m_headerView->setBackgroundColor(style::darkGrey());
    m_contentView->addSubview(m_headerView);
    auto caption =
        style::makeLabel("LUMORA REWARDS MEMBER", style::kBold, 11, platform::Color::withWhite(0.7));
    caption->setFrame({{kMargin, 14}, {288, 14}});
    m_headerView->addSubview(caption);
    m_memberNameLabel = style::makeLabel("", style::kCondensedBold, 24, platform::Color::whiteColor());
    m_memberNameLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    m_headerView->addSubview(m_memberNameLabel);

    m_addressView = std::make_shared<platform::View>();
    m_addressView->setBackgroundColor(platform::Color::whiteColor());
    m_addressView->setClipsToBounds(true);
    // The constant is the gap between header and address block; updateAccountInformation sets it
    // to zero when there is no full address.
    m_addressViewTopConstraint =
        LayoutConstraint::make(m_addressView, LayoutAttribute::Top, kBlockTop, "addressViewTopConstraint");
    m_contentView->addSubview(m_addressView);
    m_addressTitleLabel = style::makeLabel("ADDRESS", style::kBold, 11, style::grey());
    m_addressTitleLabel->setFrame({{kMargin, 10}, {200, 14}});
    m_addressView->addSubview(m_addressTitleLabel);
    m_addressLabel = style::makeLabel("", style::kBook, 15, style::darkGrey());
    m_addressLabel->setNumberOfLines(0);
    m_addressLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    // Starts at 20; updateAccountInformation sets it to the fitted text height, or to 0 to
    // collapse the block.
    m_addressLabelHeightConstraint =
        LayoutConstraint::make(m_addressLabel, LayoutAttribute::Height, 20, "addressLabelHeightConstraint");
    m_addressView->addSubview(m_addressLabel);
    m_addressLabel->setFrame({{kMargin, 28}, {288, 20}});

    m_phoneView = std::make_shared<platform::View>();
    m_phoneView->setBackgroundColor(platform::Color::whiteColor());
    m_phoneView->setClipsToBounds(true);
    // A 1-point gap above the phone block acts as a separator line against the background.
    m_phoneViewTopConstraint =
        LayoutConstraint::make(m_phoneView, LayoutAttribute::Top, 1, "phoneViewTopConstraint");
    m_phoneViewHeightConstraint = LayoutConstraint::make(m_phoneView, LayoutAttribute::Height, kPhoneHeight,
                                                         "phoneViewHeightConstraint");
    m_contentView->addSubview(m_phoneView);
    auto phoneTitle = style::makeLabel("PHONE", style::kBold, 11, style::grey());
    phoneTitle->setFrame({{kMargin, 15}, {80, 14}});
    m_phoneView->addSubview(phoneTitle);
    m_phoneNumberLabel = style::makeLabel("", style::kBook, 15, style::darkGrey());
    m_phoneNumberLabel->setTextAlignment(platform::TextAlignment::Right);
    m_phoneView->addSubview(m_phoneNumberLabel);

    for (std::size_t i = 0; i < std::size(m_values); ++i) {
        ValueRow& row = m_values[i];
        row.row = std::make_shared<platform::View>();
        row.row->setBackgroundColor(platform::Color::whiteColor());
        row.row->setClipsToBounds(true);
        m_contentView->addSubview(row.row);
        row.title = style::makeLabel(kRowTitles[i], style::kBold, 11, style::grey());
        row.row->addSubview(row.title);
        row.label = style::makeLabel("", style::kBook, 15, style::darkGrey());
        row.label->setTextAlignment(platform::TextAlignment::Right);
        row.label->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
        // Kept per row, because hideText moves the label to kValueRightHidden and animateText
        // brings it back to kValueRight.
        row.right = LayoutConstraint::make(row.label, LayoutAttribute::Trailing, kValueRight);
        LayoutConstraint::make(row.label, LayoutAttribute::Width, 190);
        LayoutConstraint::make(row.label, LayoutAttribute::Top, 12);
        LayoutConstraint::make(row.label, LayoutAttribute::Height, 20);
        row.row->addSubview(row.label);
    }

    m_editButton = style::makeRedButton("EDIT INFORMATION");
    // Held weakly, like the sign-out observer.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    m_editButton->addTarget(
        this,
        [weak](platform::Control&) {
            if (auto self = std::static_pointer_cast<HVRewardsAccountDetailsVC_iphone>(weak.lock()))
                self->onEditInformationAction();
        },
        platform::ControlEvents::TouchUpInside);
    m_contentView->addSubview(m_editButton);
}

// The blocks stack from their top constraints; a collapsed block takes no room.
void HVRewardsAccountDetailsVC_iphone::layoutPage() {
    // Returns when the views have not been built yet.
    if (!m_contentView)
        return;
    const double width = view()->bounds().width();
    const double inner = width - 2 * kMargin;
    m_scrollView->setFrame(view()->bounds());
    double y = 0;
    m_headerView->setFrame({{0, y}, {width, 76}});
    m_memberNameLabel->setFrame({{kMargin, 30}, {inner, 32}});
    y += 76;

    const double addressLabelHeight = m_addressLabelHeightConstraint->constant();
    y += m_addressViewTopConstraint->constant();
    // The block is 28 points of heading, then the label, then 12 below, or nothing at all when the
    // label height is 0. With a width of 320 and a 40-point label, the block sits at 76+14 = 90
    // and is 80 high.
    const double addressHeight = addressLabelHeight > 0 ? 28 + addressLabelHeight + 12 : 0;
    m_addressView->setFrame({{0, y}, {width, addressHeight}});
    m_addressLabel->setFrame({{kMargin, 28}, {inner, addressLabelHeight}});
    y += addressHeight;

    // Both the phone gap (1) and the phone height (44) are 0 when there is no number, so the value
    // rows close up under the address.
    y += m_phoneViewTopConstraint->constant();
    const double phoneHeight = m_phoneViewHeightConstraint->constant();
    m_phoneView->setFrame({{0, y}, {width, phoneHeight}});
    // The number is right-aligned from x 96 up to kValueRight from the edge, clear of the PHONE
    // title.
    m_phoneNumberLabel->setFrame({{96, 12}, {width - 96 - kValueRight, 20}});
    y += phoneHeight;

    y += kBlockTop;
    for (std::size_t i = 0; i < std::size(m_values); ++i) {
        ValueRow& row = m_values[i];
        row.row->setFrame({{0, y}, {width, kRowHeight}});
        row.title->setFrame({{kMargin, 15}, {130, 14}});
        // Applies the label's trailing and size constraints at the row's new frame.
        row.row->layoutIfNeeded();
        // The extra point between rows shows the background as a divider. In the full 320-wide
        // case above, the rows start at 229 and end at 499, the button sits at 519, and the
        // content is 587 high.
        y += kRowHeight + 1;
    }
    y += 20;
    m_editButton->setFrame({{kMargin, y}, {inner, 44}});
    y += 44 + 24;
    m_contentView->setFrame({{0, 0}, {width, y}});
    m_scrollView->setContentSize({width, y});
}

bool HVRewardsAccountDetailsVC_iphone::checkForFullAddress() const {
    auto user = currentUser();
    // A member whose answer held no address counts as one with an incomplete address.
    const std::shared_ptr<Address> address = user ? user->address() : nullptr;
    if (!address)
        return false;
    return !address->addressLine1().empty() && !address->postalCode().empty() && !address->city().empty() &&
           !address->stateOrProvince().empty();
}

void HVRewardsAccountDetailsVC_iphone::updateAccountInformation() {
    auto user = currentUser();
    // Returns without a user or before the view is loaded; viewDidLoad calls it after buildViews,
    // so the labels exist.
    if (!user || !isViewLoaded())
        return;
    m_memberNameLabel->setText(user->displayName());

    if (checkForFullAddress()) {
        const auto& address = *user->address();
        std::string text = address.addressLine1() + "\n";
        // Optional lines go in only when they have text, each on its own line, and the last line
        // reads "city, state postal code".
        for (const std::string* line :
             {&address.addressLine2(), &address.addressLine3(), &address.addressLine4()})
            if (!line->empty())
                text += *line + "\n";
        text += address.city() + ", " + address.stateOrProvince() + " " + address.postalCode();
        m_addressLabel->setText(text);
        // The label gets the real content width before it is measured, so fittedHeight wraps the
        // text at the width it will have on screen.
        m_addressLabel->setFrame(
            {m_addressLabel->frame().origin,
             {view()->bounds().width() - 2 * kMargin, m_addressLabel->frame().height()}});
        m_addressLabelHeightConstraint->setConstant(style::fittedHeight(*m_addressLabel, style::kBook));
    } else {
        // Zero height makes layoutPage give the block no height, and zero top removes its gap
        // under the header.
        m_addressLabelHeightConstraint->setConstant(0);
        m_addressViewTopConstraint->setConstant(0);
    }

    const std::string phone = user->getPrimaryPhoneNumber();
    if (!phone.empty()) {
        m_phoneNumberLabel->setText(HVUtils::formatPhoneNumber(phone));
    } else {
        m_phoneViewTopConstraint->setConstant(0);
        m_phoneViewHeightConstraint->setConstant(0);
    }

    // The balance and lifetime points are shown through grouped.
    pointsBalanceValueLabel()->setText(grouped(user->lumoraPoints()));
    lifetimePointsValueLabel()->setText(grouped(user->lifeTimePoints()));
    // An empty email shows as "--".
    loginContactValueLabel()->setText(user->email().empty() ? "--" : user->email());
    membershipNumberValueLabel()->setText(user->accountNumber());
    // A user type other than kBasic or kPro leaves the tier and expiration labels as they were.
    if (user->userType() == User::kBasic) {
        tierValueLabel()->setText("Basic");
        expirationDateValueLabel()->setText("--");
    } else if (user->userType() == User::kPro) {
        tierValueLabel()->setText("Pro");
        expirationDateValueLabel()->setText(user->getFormattedExpirationDate());
    }
    // The next layout pass runs layoutPage, which reads the constants changed above.
    view()->setNeedsLayout();
}

void HVRewardsAccountDetailsVC_iphone::onEditInformationAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsAccountDetailsVC_iphone onEditInformationAction:]");
    HVRewardsWebPages::open(HVRewardsWebPages::profileURL());
}

void HVRewardsAccountDetailsVC_iphone::onUserSignOut() {
    // Pops without animation; with no navigation controller, nothing happens.
    if (auto navigation = navigationController())
        navigation->popViewControllerAnimated(false);
}

void HVRewardsAccountDetailsVC_iphone::hideText() {
    for (auto& row : m_values) {
        // Invisible and shifted to kValueRightHidden, so animateText has a start point to move
        // from.
        row.label->setAlpha(0);
        row.right->setConstant(kValueRightHidden);
    }
}

// The values slide in from the right one after another, 0.1 s apart.
void HVRewardsAccountDetailsVC_iphone::animateText() {
    // Six rows start at 0, 0.1 up to 0.5 seconds, and each runs 0.5 seconds. The block captures
    // the label, constraint and row by shared pointer, so they stay alive until it runs.
    double delay = 0;
    for (auto& row : m_values) {
        auto label = row.label;
        auto right = row.right;
        auto host = row.row;
        platform::ViewAnimator::animateWithSpring(
            0.5, delay, 0.75, 0, platform::AnimationOptions::CurveLinear, [label, right, host] {
                label->setAlpha(1);
                right->setConstant(kValueRight);
                // Laying out inside the animation block makes the constant change show as
                // movement, not a jump.
                host->layoutIfNeeded();
            });
        delay += 0.1;
    }
}
