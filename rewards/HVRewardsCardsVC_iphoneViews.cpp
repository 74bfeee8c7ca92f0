// The membership card screen's views: the card (front and back), the card barcode, the PIN form, and
// the two panels below, placed from the constraint constants the screen moves.
#include "rewards/HVRewardsCardsVC_iphone.h"

#include "rewards/HVRewardsActionButtons.h"
#include "rewards/HVRewardsStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = rewardsstyle;

namespace {

// Fixed frames for a 320-wide page: the 288-wide card at x 16 leaves the same 16 on its right (16
// + 288 + 16 = 320), and it ends at 14 + 180 = 194, 10 above the barcode box.
constexpr double kMargin = 16;
constexpr double kCardTop = 14;
constexpr double kCardWidth = 288;
constexpr double kCardHeight = 180;
constexpr double kBarcodeTop = 204;
constexpr double kBarcodeWidth = 256;
constexpr double kBarcodeHeight = 76;
constexpr double kFormTop = 196;
constexpr double kFormHeight = 100;
constexpr double kFieldWidth = 48;
constexpr double kFieldHeight = 56;
constexpr double kFieldGap = 14;
constexpr double kPanelsTop = 292;
// The two panel heights decide the page height in layoutPage: 292 + 160 + 16 = 468 with the
// invitation, 292 + 210 + 16 = 518 with the trade-credit panel.
constexpr double kEnterPINHeight = 160;
constexpr double kTradeCreditHeight = 210;
constexpr double kBottomMargin = 16;

// The screen places these views itself from the constants (layoutPage), so the constraints stay off the
// views' default layout.
std::shared_ptr<LayoutConstraint> placement(const std::shared_ptr<platform::View>& view,
                                            LayoutAttribute attribute, double constant,
                                            std::string identifier) {
    // Only the constant is read back, by layoutPage, which turns it into a frame; moving a view
    // therefore means changing its constraint's constant and laying out again, not setting its
    // frame.
    return std::make_shared<LayoutConstraint>(view, attribute, constant, std::move(identifier));
}

// Base for the barcode boxes and both panels below the card.
std::shared_ptr<platform::View> whiteBox() {
    auto view = std::make_shared<platform::View>();
    view->setBackgroundColor(platform::Color::whiteColor());
    return view;
}

} // namespace

std::shared_ptr<platform::Button>
HVRewardsCardsVC_iphone::addButton(const std::shared_ptr<platform::View>& host,
                                   const std::shared_ptr<platform::Button>& button, const std::string& action,
                                   void (HVRewardsCardsVC_iphone::*method)()) {
    // Passes weakSelf rather than this, and registers into m_buttons, the same map buttonForAction
    // searches by action name.
    return HVRewardsActionButtons::add(*this, weakSelf(), m_buttons, host, button, action, method);
}

std::shared_ptr<platform::Button> HVRewardsCardsVC_iphone::buttonForAction(const std::string& action) const {
    return HVRewardsActionButtons::find(m_buttons, action);
}

// Order matters: the card and PIN form go into the content view before the panels' area, and the
// panels must exist before layoutPage.
void HVRewardsCardsVC_iphone::buildViews() {
    view()->setBackgroundColor(style::offWhite());
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    // Constant 0 lets the scroll view fill the screen; layoutPage subtracts whatever constant is
    // set, e.g. 216 on a 568-high view leaves 352.
    m_scrollViewBottomConstraint =
        placement(m_scrollView, LayoutAttribute::Bottom, 0, "scrollViewBottomConstraint");
    view()->addSubview(m_scrollView);
    m_contentView = std::make_shared<platform::View>();
    m_scrollView->addSubview(m_contentView);
    buildCard();
    buildPINForm();
    m_panelsView = std::make_shared<platform::View>();
    // The clipping is what hides a panel pushed below the area by its own height.
    m_panelsView->setClipsToBounds(true);
    m_contentView->addSubview(m_panelsView);
    buildEnterPINPanel();
    buildTradeCreditPanel();
    // layoutPage dereferences every view and constraint made above, so it runs only once all of
    // them exist.
    layoutPage();
}

void HVRewardsCardsVC_iphone::buildCard() {
    auto cardHost = std::make_shared<platform::View>();
    // Both faces share this host at (16, 14), so turning the card over swaps two views of the same
    // frame.
    cardHost->setFrame({{kMargin, kCardTop}, {kCardWidth, kCardHeight}});
    m_contentView->addSubview(cardHost);

    m_membershipCardBackView = std::make_shared<platform::View>();
    m_membershipCardBackView->setFrame({{0, 0}, {kCardWidth, kCardHeight}});
    m_membershipCardBackView->setBackgroundColor(platform::Color::fromRGB255(45, 42, 43));
    m_membershipCardBackView->layer().setCornerRadius(12);
    m_membershipCardBackView->setClipsToBounds(true);
    // The back is added first and starts transparent, so the front, added later and drawn over it,
    // is what shows until the card is turned.
    m_membershipCardBackView->setAlpha(0);
    cardHost->addSubview(m_membershipCardBackView);
    auto stripe = std::make_shared<platform::View>();
    stripe->setFrame({{0, 22}, {kCardWidth, 38}});
    stripe->setBackgroundColor(platform::Color::fromRGB255(12, 11, 11));
    m_membershipCardBackView->addSubview(stripe);
    auto panel = std::make_shared<platform::View>();
    panel->setFrame({{kMargin, 74}, {172, 30}});
    panel->setBackgroundColor(platform::Color::fromRGB255(233, 230, 223));
    m_membershipCardBackView->addSubview(panel);
    auto pinBox = std::make_shared<platform::View>();
    pinBox->setFrame({{196, 74}, {76, 30}});
    pinBox->setBackgroundColor(platform::Color::whiteColor());
    pinBox->layer().setBorderColor(style::red());
    pinBox->layer().setBorderWidth(2);
    m_membershipCardBackView->addSubview(pinBox);
    auto pinWord = style::makeLabel("PIN", style::kBold, 13, style::red());
    pinWord->setTextAlignment(platform::TextAlignment::Center);
    pinWord->setFrame({{0, 6}, {76, 18}});
    pinBox->addSubview(pinWord);
    auto backText = style::makeLabel("Type the four characters of your Trade Credit PIN in the boxes below.",
                                     style::kBook, 13, platform::Color::withWhite(1, 0.85));
    backText->setNumberOfLines(2);
    // Inset 16 on each side of the card: 288 − 32 = 256 wide.
    backText->setFrame({{kMargin, 120}, {kCardWidth - 2 * kMargin, 40}});
    m_membershipCardBackView->addSubview(backText);

    m_membershipCardFrontView = std::make_shared<platform::View>();
    m_membershipCardFrontView->setFrame({{0, 0}, {kCardWidth, kCardHeight}});
    m_membershipCardFrontView->layer().setCornerRadius(12);
    m_membershipCardFrontView->setClipsToBounds(true);
    cardHost->addSubview(m_membershipCardFrontView);
    m_lumoraRewardsCardImageView = std::make_shared<platform::ImageView>();
    m_lumoraRewardsCardImageView->setFrame({{0, 0}, {kCardWidth, kCardHeight}});
    m_lumoraRewardsCardImageView->setContentMode(platform::ContentMode::ScaleToFill);
    m_lumoraRewardsCardImageView->setBackgroundColor(style::darkGrey());
    m_membershipCardFrontView->addSubview(m_lumoraRewardsCardImageView);
    m_memberNumberLabel = style::makeLabel("", style::kBold, 19, platform::Color::whiteColor());
    // 18 in from each side: 288 − 36 = 252 wide.
    m_memberNumberLabel->setFrame({{18, 108}, {kCardWidth - 36, 24}});
    m_membershipCardFrontView->addSubview(m_memberNumberLabel);
    m_memberLevelView = std::make_shared<platform::View>();
    m_memberLevelView->setFrame({{18, 142}, {kCardWidth - 36, 20}});
    m_membershipCardFrontView->addSubview(m_memberLevelView);
    m_memberTypeLabel = style::makeLabel("", style::kBold, 15, platform::Color::whiteColor());
    m_memberTypeLabel->setFrame({{0, 0}, {60, 20}});
    // The width 60 in the frame above only holds until layoutPage, which rebuilds the frame from
    // this constant.
    m_memberTypeLabelConstraint =
        placement(m_memberTypeLabel, LayoutAttribute::Width, 60, "memberTypeLabelConstraint");
    m_memberLevelView->addSubview(m_memberTypeLabel);
    m_memberLabel = style::makeLabel("MEMBER", style::kBook, 15, platform::Color::withWhite(1, 0.85));
    // x 64 is the type label's width 60 plus the 4-point gap layoutPage keeps between the two
    // labels.
    m_memberLabel->setFrame({{64, 0}, {80, 20}});
    m_memberLabelWidthConstraint =
        placement(m_memberLabel, LayoutAttribute::Width, 80, "memberLabelWidthConstraint");
    m_memberLevelView->addSubview(m_memberLabel);

    m_memeberBarCodeView = whiteBox();
    m_memeberBarCodeView->layer().setBorderColor(platform::Color::withWhite(0.85));
    m_memeberBarCodeView->layer().setBorderWidth(1);
    // Offset 0 centres the box: on a 320-wide page layoutPage puts it at (320 − 256) / 2 = 32.
    m_memberBarCodeViewCenterXConstraint =
        placement(m_memeberBarCodeView, LayoutAttribute::CenterX, 0, "memberBarCodeViewCenterXConstraint");
    m_contentView->addSubview(m_memeberBarCodeView);
    m_memberBarcodeImageView = std::make_shared<platform::ImageView>();
    m_memberBarcodeImageView->setContentMode(platform::ContentMode::ScaleToFill);
    // Inset 12 on the sides and 10 above and below the box: 232 × 56.
    m_memberBarcodeImageView->setFrame({{12, 10}, {kBarcodeWidth - 24, kBarcodeHeight - 20}});
    m_memeberBarCodeView->addSubview(m_memberBarcodeImageView);
}

void HVRewardsCardsVC_iphone::buildPINForm() {
    m_pinEntryForumView = std::make_shared<platform::View>();
    // Leading 320 places the form one full 320-wide page to the right, off screen, until the
    // constant is moved.
    m_pinEntryForumViewLeadingConstraint =
        placement(m_pinEntryForumView, LayoutAttribute::Leading, 320, "pinEntryForumViewLeadingConstraint");
    m_contentView->addSubview(m_pinEntryForumView);
    auto caption = style::makeLabel("ENTER YOUR TRADE CREDIT PIN", style::kBold, 12, style::grey());
    caption->setTextAlignment(platform::TextAlignment::Center);
    caption->setFrame({{0, 6}, {320, 16}});
    m_pinEntryForumView->addSubview(caption);
    // The four fields and three gaps take 4 × 48 + 3 × 14 = 234, so start = (320 − 234) / 2 = 43
    // and the fields sit at x 43, 105, 167 and 229, the last ending at 277, 43 from the right.
    const double start = (320 - 4 * kFieldWidth - 3 * kFieldGap) / 2;
    for (std::size_t i = 0; i < m_pinFields.size(); ++i) {
        auto field = std::make_shared<SolidoBoldTextField>(
            platform::Rect(start + static_cast<double>(i) * (kFieldWidth + kFieldGap), 30, kFieldWidth,
                           kFieldHeight),
            26);
        field->setBackgroundColor(platform::Color::whiteColor());
        field->layer().setBorderColor(platform::Color::withWhite(0.78));
        field->layer().setBorderWidth(1);
        field->layer().setCornerRadius(4);
        field->setTextAlignment(platform::TextAlignment::Center);
        field->setTextColor(style::darkGrey());
        field->setKeyboardType(platform::KeyboardType::NumberPad);
        // A PIN is never shown as typed.
        field->setSecureTextEntry(true);
        // The screen itself is every field's delegate, cast to its own type so it serves as the
        // SolidoBoldTextField delegate as well as the text field one.
        field->setDelegate(std::static_pointer_cast<HVRewardsCardsVC_iphone>(shared_from_this()));
        m_pinEntryForumView->addSubview(field);
        m_pinFields[i] = field;
    }
}

void HVRewardsCardsVC_iphone::buildEnterPINPanel() {
    m_enterPINView = whiteBox();
    // This frame is only a start; layoutPage replaces it from the bottom constraint.
    m_enterPINView->setFrame({{0, 0}, {320, kEnterPINHeight}});
    m_enterPINViewBottomConstraint =
        placement(m_enterPINView, LayoutAttribute::Bottom, 0, "enterPINViewBottomConstraint");
    m_panelsView->addSubview(m_enterPINView);
    auto title = style::makeLabel("TRADE CREDIT", style::kBold, 13, style::red());
    title->setFrame({{kMargin, 10}, {288, 16}});
    m_enterPINView->addSubview(title);
    auto text =
        style::makeLabel("Unlock your Trade Credit card with its PIN to see your balance and show its "
                         "barcode at the register.",
                         style::kBook, 14, style::darkGrey());
    text->setNumberOfLines(3);
    text->setFrame({{kMargin, 28}, {288, 54}});
    m_enterPINView->addSubview(text);
    auto enter = addButton(m_enterPINView, style::makeRedButton("ENTER PIN"), "onEnterPINAction",
                           &HVRewardsCardsVC_iphone::onEnterPINAction);
    // The frame is set after addButton, which receives the button already built.
    enter->setFrame({{kMargin, 86}, {288, 40}});
    // Built by hand as a plain text button, red with a grey highlight, rather than through the
    // style helpers.
    auto noPIN = std::make_shared<platform::Button>();
    noPIN->setTitle("I DON'T HAVE A PIN", platform::ControlState::Normal);
    noPIN->setTitleColor(style::red(), platform::ControlState::Normal);
    noPIN->setTitleColor(style::grey(), platform::ControlState::Highlighted);
    noPIN->titleLabel()->setFont(platform::Font::fontWithName(style::kBold, 13));
    addButton(m_enterPINView, noPIN, "onNoPINAction", &HVRewardsCardsVC_iphone::onNoPINAction);
    noPIN->setFrame({{kMargin, 130}, {288, 26}});
}

void HVRewardsCardsVC_iphone::buildTradeCreditPanel() {
    m_tradeCreditView = whiteBox();
    m_tradeCreditView->setFrame({{0, 0}, {320, kTradeCreditHeight}});
    // Both panels start at constant 0; layoutPage then counts the trade credit as shown (0 > −210)
    // until its constant is lowered to −210 or less, and, being added later, it covers the
    // invitation.
    m_tradeCreditViewBottomConstraint =
        placement(m_tradeCreditView, LayoutAttribute::Bottom, 0, "tradeCreditViewBottomConstraint");
    m_panelsView->addSubview(m_tradeCreditView);

    m_pinTitleLabel = style::makeLabel("TRADE CREDIT PIN", style::kBold, 11, style::grey());
    m_pinTitleLabel->setFrame({{kMargin, 12}, {140, 14}});
    m_tradeCreditView->addSubview(m_pinTitleLabel);
    m_pinValueLabel = style::makeLabel("", style::kBold, 22, style::darkGrey());
    m_pinValueLabel->setFrame({{kMargin, 28}, {74, 28}});
    m_tradeCreditView->addSubview(m_pinValueLabel);
    auto reveal = style::makeOutlineButton("SHOW", style::grey(), 11);
    reveal->setFrame({{94, 31}, {54, 22}});
    // The handlers hold only a weak reference and do nothing once the screen is gone.
    auto weak = weakSelf();
    reveal->addTarget(
        this,
        [weak](platform::Control&) {
            if (auto self = weak.lock())
                self->revealPIN(true);
        },
        platform::ControlEvents::TouchDown);
    // Every way a touch can end, lifting inside, lifting outside or being cancelled, hides the PIN
    // again, so dragging off the button doesn't leave it in clear.
    reveal->addTarget(
        this,
        [weak](platform::Control&) {
            if (auto self = weak.lock())
                self->revealPIN(false);
        },
        platform::ControlEvents(static_cast<std::uint32_t>(platform::ControlEvents::TouchUpInside) |
                                static_cast<std::uint32_t>(platform::ControlEvents::TouchUpOutside) |
                                static_cast<std::uint32_t>(platform::ControlEvents::TouchCancel)));
    m_tradeCreditView->addSubview(reveal);
    // Registered directly rather than through addButton, which takes a single no-argument method,
    // while this button needs two events with a flag.
    m_buttons["revealPIN"] = reveal;

    m_creditTitleLabel = style::makeLabel("BALANCE", style::kBold, 11, style::grey());
    m_creditTitleLabel->setTextAlignment(platform::TextAlignment::Right);
    // x 164 plus width 140 ends at 304, the same 16 from the right edge as the PIN title is from
    // the left.
    m_creditTitleLabel->setFrame({{164, 12}, {140, 14}});
    m_tradeCreditView->addSubview(m_creditTitleLabel);
    m_creditValueLabel = style::makeLabel("", style::kBold, 22, style::red());
    m_creditValueLabel->setTextAlignment(platform::TextAlignment::Right);
    m_creditValueLabel->setFrame({{164, 28}, {140, 28}});
    m_tradeCreditView->addSubview(m_creditValueLabel);

    m_creditBarCodeView = whiteBox();
    m_creditBarCodeView->layer().setBorderColor(platform::Color::withWhite(0.85));
    m_creditBarCodeView->layer().setBorderWidth(1);
    // Centred in the 320-wide frame: (320 − 256) / 2 = 32.
    m_creditBarCodeView->setFrame({{32, 66}, {256, 84}});
    m_tradeCreditView->addSubview(m_creditBarCodeView);
    m_creditBarCodeImageView = std::make_shared<platform::ImageView>();
    m_creditBarCodeImageView->setContentMode(platform::ContentMode::ScaleToFill);
    m_creditBarCodeImageView->setFrame({{12, 8}, {232, 50}});
    m_creditBarCodeView->addSubview(m_creditBarCodeImageView);
    m_creditNumberLabel = style::makeLabel("", style::kBold, 13, style::darkGrey());
    m_creditNumberLabel->setTextAlignment(platform::TextAlignment::Center);
    m_creditNumberLabel->setFrame({{12, 60}, {232, 18}});
    m_creditBarCodeView->addSubview(m_creditNumberLabel);

    auto hide =
        addButton(m_tradeCreditView, style::makeOutlineButton("HIDE TRADE CREDIT", style::darkGrey(), 13),
                  "onDeleteStoredPIN", &HVRewardsCardsVC_iphone::onDeleteStoredPIN);
    // Ends at 162 + 36 = 198, 12 above the panel's bottom at 210.
    hide->setFrame({{kMargin, 162}, {288, 36}});
}

// The panels' area takes the height of the panel in view (the invitation's also while neither shows, as
// in PIN entry), and the page ends below it. Each panel sits on the area's bottom, moved down by minus
// its constant: one pushed out by its own height sits just below the area, which clips it.
void HVRewardsCardsVC_iphone::layoutPage() {
    // Returns until buildViews has run, since every line below dereferences the views it makes.
    if (!m_contentView)
        return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    m_scrollView->setFrame(
        {{0, 0}, {width, std::max(0.0, bounds.height() - m_scrollViewBottomConstraint->constant())}});
    // Shown unless pushed out by its whole height: −210 gives false and an area of 160, while −100
    // or 0 gives true and 210.
    const bool tradeCreditShown = m_tradeCreditViewBottomConstraint->constant() > -kTradeCreditHeight;
    const double panelsHeight = tradeCreditShown ? kTradeCreditHeight : kEnterPINHeight;
    m_contentView->setFrame({{0, 0}, {width, kPanelsTop + panelsHeight + kBottomMargin}});
    // The content size follows the page height, so the page scrolls only when the screen is
    // shorter than 468 or 518.
    m_scrollView->setContentSize(m_contentView->frame().size);

    const double memberTypeWidth = m_memberTypeLabelConstraint->constant();
    m_memberTypeLabel->setFrame({{0, 0}, {memberTypeWidth, 20}});
    // The member label follows the type label's width plus 4: a width of 60 puts it at x 64.
    m_memberLabel->setFrame({{memberTypeWidth + 4, 0}, {m_memberLabelWidthConstraint->constant(), 20}});

    // The constant shifts the box from centre: on a 375-wide view x = (375 − 256) / 2 + constant =
    // 59.5 + constant.
    m_memeberBarCodeView->setFrame(
        {{(width - kBarcodeWidth) / 2 + m_memberBarCodeViewCenterXConstraint->constant(), kBarcodeTop},
         {kBarcodeWidth, kBarcodeHeight}});
    m_pinEntryForumView->setFrame(
        {{m_pinEntryForumViewLeadingConstraint->constant(), kFormTop}, {width, kFormHeight}});

    m_panelsView->setFrame({{0, kPanelsTop}, {width, panelsHeight}});
    const auto place = [panelsHeight, width](platform::View& panel, double height, double bottom) {
        // y = area height − panel height − constant: the invitation in a 160 area at constant 0
        // sits at y 0, and at −160 sits at y 160, just below the clipped area; at constant 0 in a
        // 210 area it sits at y 50, under the trade-credit panel.
        panel.setFrame({{0, panelsHeight - height - bottom}, {width, height}});
    };
    place(*m_enterPINView, kEnterPINHeight, m_enterPINViewBottomConstraint->constant());
    place(*m_tradeCreditView, kTradeCreditHeight, m_tradeCreditViewBottomConstraint->constant());
}
