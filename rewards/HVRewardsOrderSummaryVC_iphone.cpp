/*
 * Builds the rewards order summary screen and lays it out by hand. A scroll view holds a reward
 * block, a shipping block, a terms line with a link button, and the place-order button. The
 * product and details handed in through loadProduct and loadUserDetails are copied into labels by
 * viewWillAppear, which also sets height constraints. layoutScene reads those constants back to
 * stack every frame with a running y. The edit and terms buttons navigate and set m_leaving until
 * the next appearance. Place-order sends the order through the service facade and sets
 * m_placingOrder until orderPlaced or orderFailed clears it. prepareForSegue hands product,
 * details, legal text and confirmation number to the next screen.
 */
#include "rewards/HVRewardsOrderSummaryVC_iphone.h"

#include "rewards/HVRewardsOrderConfirmationVC_iphone.h"
#include "rewards/HVRewardsShippingDetailsVC_iphone.h"
#include "rewards/HVRewardsStyle.h"
#include "rewards/HVRewardsTermsAndConditionVC_iphone.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/model/RewardProduct.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TextLayout.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = rewardsstyle;

namespace {

// Side inset of every block; each inner width is the width minus twice this.
constexpr double kMargin = 12;
// Side of the square product picture; the reward text starts kMargin + kPicture + 10 from the
// left.
constexpr double kPicture = 80;

// Non-object values, such as the empty object used when no details exist or a JSON array, yield an
// empty string, so callers can join parts without checks.
std::string textOf(const platform::Json& values, const char* key) {
    return values.is_object() ? getStringAttributeForKey(values, key) : std::string();
}

// Zero lines lets the label wrap onto as many lines as its frame height holds; it starts with no
// text, filled in viewWillAppear.
std::shared_ptr<platform::Label> wrappingLabel(const char* font, double size, const platform::Color& color) {
    auto label = style::makeLabel("", font, size, color);
    label->setNumberOfLines(0);
    label->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    return label;
}

// The height of a label that follows its text. Only the screen's layout reads it: the default
// placement would also give the label the width of its text on one line, against which a longer text
// measures taller at the next appearance.
std::shared_ptr<LayoutConstraint> lineHeight(const std::shared_ptr<platform::Label>& label, double height) {
    // The constant given here is only the starting height; viewWillAppear overwrites it with the
    // fitted height.
    return HVSceneLayout::layoutOnly(label, LayoutAttribute::Height, height, "");
}

// The button's title and the width measured for the blank run both use this text, so they must
// stay the same string.
constexpr const char* kTermsLinkTitle = "Terms & Conditions";
// Shared by the warning label and the link font, so the widths measured in termsWarningText match
// what is drawn.
constexpr double kTermsTextSize = 12;

// Where the blank run after the retailer's name starts in the warning text, and how long it is.
platform::TextRange termsBlankRun() {
    const std::string text = HVRewardsOrderSummaryVC_iphone::kTermsWarning;
    // The 8 is the length of the searched name, so start is the first blank after it; if the name
    // began at index 39, start would be 47.
    const std::size_t start = text.find("Vantorra") + 8;
    // The run ends just before the last full stop; with the stop at index 90 and start 47 the
    // length is 43.
    return {start, text.rfind('.') - start};
}

// The warning with its blank run drawn just as wide as a blank and the link, so that the link set
// over it reads on from the retailer's name and the full stop follows the link.
platform::AttributedString termsWarningText() {
    // The book weight at any size, used both to measure and to set the run's font.
    const auto book = [](double size) { return platform::Font::fontWithName(style::kBook, size); };
    const auto run = termsBlankRun();
    // As many spaces as the run holds, measured in its place.
    const std::string blanks(run.length, ' ');
    // The gap the link needs: one book blank at the text size plus the title in bold.
    const double wanted = platform::TextLayout::lineWidth(" ", book(kTermsTextSize)) +
                          platform::TextLayout::lineWidth(
                              kTermsLinkTitle, platform::Font::fontWithName(style::kBold, kTermsTextSize));
    // Blanks grow with the point size; one correction takes up the rounding of the first guess.
    double size = kTermsTextSize * wanted / platform::TextLayout::lineWidth(blanks, book(kTermsTextSize));
    // Example: wanted 130 and blanks 129 wide at 12 give about 12.09; the second pass multiplies
    // by wanted over the width measured at 12.09, taking up what glyph rounding left.
    size *= wanted / platform::TextLayout::lineWidth(blanks, book(size));
    platform::AttributedString text(HVRewardsOrderSummaryVC_iphone::kTermsWarning);
    // Only the blank run gets the scaled font, so the words before it and the full stop after it
    // keep their size.
    text.setFont(book(size), run);
    return text;
}

} // namespace

// The controller must be owned by a shared_ptr, because loadView, buildViews and
// onPlaceYourOrderAction call shared_from_this.
std::shared_ptr<HVRewardsOrderSummaryVC_iphone> HVRewardsOrderSummaryVC_iphone::create() {
    return std::make_shared<HVRewardsOrderSummaryVC_iphone>();
}

HVRewardsOrderSummaryVC_iphone::HVRewardsOrderSummaryVC_iphone() = default;
HVRewardsOrderSummaryVC_iphone::~HVRewardsOrderSummaryVC_iphone() = default;

// Replaces any earlier details with an immutable copy; the labels change only at the next
// viewWillAppear, while orders and segues read it at once.
void HVRewardsOrderSummaryVC_iphone::loadUserDetails(const platform::Json& details) {
    m_shippingDetails = std::make_shared<const platform::Json>(details);
}

// The root view starts at the main screen's bounds, and layoutScene is registered as its layout
// callback, so every layout pass recomputes all frames.
void HVRewardsOrderSummaryVC_iphone::loadView() {
    setView(HVSceneLayout::rootViewFor(
        std::static_pointer_cast<HVRewardsOrderSummaryVC_iphone>(shared_from_this()),
        platform::Screen::main().bounds(), &HVRewardsOrderSummaryVC_iphone::layoutScene));
}

// The view tree is made once here; its content is filled at each appearance.
void HVRewardsOrderSummaryVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("REWARDS");
    buildViews();
}

// Frames set here only give labels a first wrapping width; layoutScene sets the real frames.
void HVRewardsOrderSummaryVC_iphone::buildViews() {
    view()->setBackgroundColor(style::offWhite());
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // Turns a member function into a button handler that holds only a weak reference, so the
    // buttons never keep the controller alive and a tap after it is gone does nothing.
    auto action = [weak](void (HVRewardsOrderSummaryVC_iphone::*method)()) {
        return [weak, method](platform::Control&) {
            if (auto self = std::static_pointer_cast<HVRewardsOrderSummaryVC_iphone>(weak.lock()))
                ((*self).*method)();
        };
    };
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(m_scrollView);
    m_contentView = std::make_shared<platform::View>();
    m_scrollView->addSubview(m_contentView);
    // 320 wide less two 12-point margins gives 296.
    const double inner = 320 - 2 * kMargin;

    m_productView = std::make_shared<platform::View>();
    m_productView->setBackgroundColor(platform::Color::whiteColor());
    m_contentView->addSubview(m_productView);
    auto productHeading = style::makeLabel("YOUR REWARD", style::kBold, 12, style::grey());
    // layoutScene finds the heading by this tag, as no member holds it.
    productHeading->setTag(1);
    m_productView->addSubview(productHeading);
    m_productImageView = std::make_shared<platform::ImageView>();
    m_productImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_productImageView->setBackgroundColor(style::offWhite());
    m_productView->addSubview(m_productImageView);
    // 296 - 80 - 10 = 206 points beside the picture.
    const double textWidth = inner - kPicture - 10;
    m_productTitleLabel = wrappingLabel(style::kBook, 16, style::darkGrey());
    // The frame width is what the label wraps against before layoutScene first runs.
    m_productTitleLabel->setFrame({{0, 0}, {textWidth, 20}});
    m_productTitleLabelHeightConstraint = lineHeight(m_productTitleLabel, 20);
    m_productView->addSubview(m_productTitleLabel);
    m_productSubLabel = wrappingLabel(style::kBook, 12, style::grey());
    m_productSubLabel->setFrame({{0, 0}, {textWidth, 16}});
    m_productSubLabelHeightConstraint = lineHeight(m_productSubLabel, 16);
    m_productView->addSubview(m_productSubLabel);
    m_productPointsPriceLabel = style::makeLabel("", style::kBold, 18, style::red());
    m_productView->addSubview(m_productPointsPriceLabel);

    m_shippingView = std::make_shared<platform::View>();
    m_shippingView->setBackgroundColor(platform::Color::whiteColor());
    // Clipping keeps label text that runs past its set height inside the white block.
    m_shippingView->setClipsToBounds(true);
    m_contentView->addSubview(m_shippingView);
    m_shippingTitleLabel = style::makeLabel("SHIPPING & CONTACT", style::kBold, 12, style::grey());
    m_shippingView->addSubview(m_shippingTitleLabel);
    m_editButton = style::makeOutlineButton("EDIT", style::red(), 12);
    m_editButton->addTarget(this, action(&HVRewardsOrderSummaryVC_iphone::onEditShippingAction),
                            platform::ControlEvents::TouchUpInside);
    m_shippingView->addSubview(m_editButton);
    m_shippingNameLabel = wrappingLabel(style::kBold, 15, style::darkGrey());
    m_shippingNameLabel->setFrame({{0, 0}, {inner, 18}});
    m_shippingNameLabelHeightConstraint = lineHeight(m_shippingNameLabel, 18);
    m_shippingView->addSubview(m_shippingNameLabel);
    m_shippingSubTitleLabel = style::makeLabel("SHIP TO", style::kBold, 11, style::grey());
    // 14 for a reward that is shipped; viewWillAppear sets it to 0 otherwise.
    m_shippingSubTitleHeightConstraint = lineHeight(m_shippingSubTitleLabel, 14);
    // The space between the name and the address heading, read by layoutScene: never a place against
    // the top of the block, where the heading would land on the block's own title.
    m_shippingSubTitleTopConstraint =
        HVSceneLayout::layoutOnly(m_shippingSubTitleLabel, LayoutAttribute::Top, 8, "");
    m_shippingView->addSubview(m_shippingSubTitleLabel);
    m_shippingAddressLabel = wrappingLabel(style::kBook, 14, style::darkGrey());
    m_shippingAddressLabel->setFrame({{0, 0}, {inner, 18}});
    m_shippingAddressLabelHeightConstraint = lineHeight(m_shippingAddressLabel, 18);
    m_shippingView->addSubview(m_shippingAddressLabel);
    m_shippingCityLabel = wrappingLabel(style::kBook, 14, style::darkGrey());
    m_shippingCityLabel->setFrame({{0, 0}, {inner, 18}});
    m_shippingCityLabelHeightConstraint = lineHeight(m_shippingCityLabel, 18);
    m_shippingView->addSubview(m_shippingCityLabel);
    m_shippingEmailLabel = wrappingLabel(style::kBook, 14, style::darkGrey());
    m_shippingEmailLabel->setFrame({{0, 0}, {inner, 18}});
    m_shippingEmailLabelHeightConstraint = lineHeight(m_shippingEmailLabel, 18);
    m_shippingView->addSubview(m_shippingEmailLabel);

    m_tandcView = std::make_shared<platform::View>();
    // With the height at 0, clipping hides both the warning and the link.
    m_tandcView->setClipsToBounds(true);
    // Set to 0 in viewWillAppear when the reward has no legal text; layoutScene reads the constant
    // as the line's height.
    m_tandcViewHeightConstraint = LayoutConstraint::make(m_tandcView, LayoutAttribute::Height,
                                                         kTermsDefaultHeight, "tandcViewHeightConstraint");
    m_contentView->addSubview(m_tandcView);
    m_tandCWarningLabel = wrappingLabel(style::kBook, kTermsTextSize, style::grey());
    m_tandcView->addSubview(m_tandCWarningLabel);
    m_termsButton = std::make_shared<platform::Button>();
    // The blank run in the warning is sized for exactly this title.
    m_termsButton->setTitle(kTermsLinkTitle, platform::ControlState::Normal);
    m_termsButton->setTitleColor(style::red(), platform::ControlState::Normal);
    // Bold at kTermsTextSize, the same font termsWarningText measures the link with.
    m_termsButton->titleLabel()->setFont(platform::Font::fontWithName(style::kBold, kTermsTextSize));
    m_termsButton->addTarget(this, action(&HVRewardsOrderSummaryVC_iphone::onTAndCAction),
                             platform::ControlEvents::TouchUpInside);
    m_tandcView->addSubview(m_termsButton);

    m_placeOrderButton = style::makeRedButton("PLACE YOUR ORDER", 16);
    m_placeOrderButton->addTarget(this, action(&HVRewardsOrderSummaryVC_iphone::onPlaceYourOrderAction),
                                  platform::ControlEvents::TouchUpInside);
    m_contentView->addSubview(m_placeOrderButton);
}

// Empty when no details were handed over or when they are not an object.
std::string HVRewardsOrderSummaryVC_iphone::detail(const char* key) const {
    return m_shippingDetails ? textOf(*m_shippingDetails, key) : std::string();
}

void HVRewardsOrderSummaryVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Cleared on each appearance, so taps that navigated away work again on return.
    m_leaving = false;
    // Reset every time, so the blank run is re-measured with the current fonts.
    m_tandCWarningLabel->setAttributedText(termsWarningText());
    // Without a product the labels and the terms height keep what they had.
    if (!m_rewardProd)
        return;
    const RewardProduct& product = *m_rewardProd;
    // No legal text collapses the terms line; otherwise it is 64 tall.
    m_tandcViewHeightConstraint->setConstant(product.legalText().empty() ? 0 : kTermsDefaultHeight);
    // The picture is loaded only while a facade instance exists.
    if (auto facade = ServiceFacade::existingInstance())
        facade->loadImageFromURL(product.getImageURL(), m_productImageView);
    m_productTitleLabel->setText(product.title());
    // The fitted height for the label's text becomes the constant layoutScene stacks with.
    m_productTitleLabelHeightConstraint->setConstant(style::fittedHeight(*m_productTitleLabel, style::kBook));
    m_productSubLabel->setText(product.getSubTitleTextWithSelectedVariant());
    m_productSubLabelHeightConstraint->setConstant(style::fittedHeight(*m_productSubLabel, style::kBook));
    // Decimal with no fraction digits; in a US-style locale 12500 shows as "12,500 POINTS".
    platform::NumberFormatter formatter(platform::NumberFormatter::Style::Decimal);
    formatter.setMaximumFractionDigits(0);
    m_productPointsPriceLabel->setText(formatter.stringFromNumber(static_cast<double>(product.pointCost())) +
                                       " POINTS");
    // Without details the shipping labels keep their previous text and heights.
    if (m_shippingDetails) {
        // A missing part leaves a stray blank, e.g. only a first name gives "Ann ".
        m_shippingNameLabel->setText(detail("firstname") + " " + detail("lastname"));
        m_shippingNameLabelHeightConstraint->setConstant(
            style::fittedHeight(*m_shippingNameLabel, style::kBold));
        // Only a shipped reward shows the address; otherwise the heading, its gap and both address
        // lines go to 0, so the email sits 6 points under the name.
        if (product.requiresAddress()) {
            m_shippingAddressLabel->setText(detail("addressone") + " " + detail("addresstwo"));
            // Joined as "city, state zip", e.g. "Springfield, IL 62701".
            m_shippingCityLabel->setText(detail("city") + ", " + detail("state") + " " + detail("zipcode"));
            m_shippingSubTitleHeightConstraint->setConstant(14);
            m_shippingSubTitleTopConstraint->setConstant(8);
            m_shippingAddressLabelHeightConstraint->setConstant(
                style::fittedHeight(*m_shippingAddressLabel, style::kBook));
            m_shippingCityLabelHeightConstraint->setConstant(
                style::fittedHeight(*m_shippingCityLabel, style::kBook));
        } else {
            m_shippingSubTitleHeightConstraint->setConstant(0);
            m_shippingSubTitleTopConstraint->setConstant(0);
            m_shippingAddressLabelHeightConstraint->setConstant(0);
            m_shippingCityLabelHeightConstraint->setConstant(0);
        }
        m_shippingEmailLabel->setText(detail("email"));
        m_shippingEmailLabelHeightConstraint->setConstant(
            style::fittedHeight(*m_shippingEmailLabel, style::kBook));
    }
    // Asks for a layout pass so layoutScene picks up the new constants.
    view()->setNeedsLayout();
}

void HVRewardsOrderSummaryVC_iphone::layoutScene() {
    // Layout can run before buildViews has made the views; nothing is placed then.
    if (!m_scrollView)
        return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    const double inner = width - 2 * kMargin;
    m_scrollView->setFrame(bounds);
    // Gap above the first block; y then runs down through the blocks.
    double y = 12;
    // The reward.
    if (auto heading = m_productView->viewWithTag(1))
        heading->setFrame({{kMargin, 10}, {inner, 14}});
    m_productImageView->setFrame({{kMargin, 32}, {kPicture, kPicture}});
    const double textLeft = kMargin + kPicture + 10;
    const double textWidth = width - textLeft - kMargin;
    double py = 32;
    m_productTitleLabel->setFrame(
        {{textLeft, py}, {textWidth, m_productTitleLabelHeightConstraint->constant()}});
    py += m_productTitleLabelHeightConstraint->constant() + 2;
    m_productSubLabel->setFrame({{textLeft, py}, {textWidth, m_productSubLabelHeightConstraint->constant()}});
    py += m_productSubLabelHeightConstraint->constant() + 4;
    m_productPointsPriceLabel->setFrame({{textLeft, py}, {textWidth, 22}});
    // The block ends 12 below whichever is lower, the price or the picture: title 20 and subtitle
    // 16 give 32+20+2+16+4+22 = 96 against 112, so 124.
    py = std::max(py + 22, 32 + kPicture) + 12;
    m_productView->setFrame({{0, y}, {width, py}});
    // 12 points between the reward and shipping blocks.
    y += py + 12;
    // The shipping details.
    double sy = 10;
    m_shippingTitleLabel->setFrame({{kMargin, sy}, {inner - 70, 14}});
    // The edit button sits 60 wide at the right; the title's inner - 70 width keeps clear of it.
    m_editButton->setFrame({{width - kMargin - 60, 6}, {60, 24}});
    sy = 36;
    m_shippingNameLabel->setFrame({{kMargin, sy}, {inner, m_shippingNameLabelHeightConstraint->constant()}});
    // The top constraint's 8 or 0 is the gap under the name.
    sy += m_shippingNameLabelHeightConstraint->constant() + m_shippingSubTitleTopConstraint->constant();
    m_shippingSubTitleLabel->setFrame(
        {{kMargin, sy}, {inner, m_shippingSubTitleHeightConstraint->constant()}});
    sy += m_shippingSubTitleHeightConstraint->constant();
    m_shippingAddressLabel->setFrame(
        {{kMargin, sy}, {inner, m_shippingAddressLabelHeightConstraint->constant()}});
    sy += m_shippingAddressLabelHeightConstraint->constant();
    m_shippingCityLabel->setFrame({{kMargin, sy}, {inner, m_shippingCityLabelHeightConstraint->constant()}});
    // 6 points before the email line.
    sy += m_shippingCityLabelHeightConstraint->constant() + 6;
    m_shippingEmailLabel->setFrame(
        {{kMargin, sy}, {inner, m_shippingEmailLabelHeightConstraint->constant()}});
    sy += m_shippingEmailLabelHeightConstraint->constant() + 12;
    m_shippingView->setFrame({{0, y}, {width, sy}});
    y += sy + 8;
    // The terms line: the link sits in the blank run of the warning's second line, one blank after
    // the retailer's name, its title on that line (the button a little taller, to be easy to hit).
    const double terms = m_tandcViewHeightConstraint->constant();
    m_tandcView->setFrame({{0, y}, {width, terms}});
    // Two 12-point lines fit in 34, placed 8 below the line's top.
    m_tandCWarningLabel->setFrame({{kMargin, 8}, {inner, 34}});
    // Where the text is drawn inside the label, and where the run's first blank falls in it.
    const auto text = m_tandCWarningLabel->textRect();
    const auto blank = m_tandCWarningLabel->currentLayout()->caretRect(termsBlankRun().location);
    const auto linkFont = m_termsButton->titleLabel()->font();
    const double link = platform::TextLayout::lineWidth(kTermsLinkTitle, linkFont);
    const double pad = 6;
    // One blank past the name, less the pad, so a button 2 * pad wider than its title puts a
    // centered title one blank after the name.
    const double left = kMargin + text.x() + blank.x() +
                        platform::TextLayout::lineWidth(" ", m_tandCWarningLabel->font()) - pad;
    // The vertical centre of the caret's line in the terms view; the 30-point button is centred on
    // it.
    const double middle = 8 + text.y() + blank.y() + blank.height() / 2;
    m_termsButton->setFrame({{left, middle - 15}, {link + 2 * pad, 30}});
    // With the line collapsed only the 8-point gap remains.
    y += terms + 8;
    m_placeOrderButton->setFrame({{kMargin, y}, {inner, 44}});
    // 44 for the button and 24 below it; the total becomes the scroll content height, so the
    // screen scrolls when it is taller than the view.
    y += 44 + 24;
    m_contentView->setFrame({{0, 0}, {width, y}});
    m_scrollView->setContentSize({width, y});
}

void HVRewardsOrderSummaryVC_iphone::onTAndCAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsOrderSummaryVC_iphone onTAndCAction:]");
    // A tap after the screen has already started navigating away does nothing until the next
    // appearance.
    if (m_leaving)
        return;
    // m_leaving takes the helper's result, so if it reports false, later taps still act.
    m_leaving = HVUtilsUI::performSegueThatPushes(*this, kTermsSegue);
}

void HVRewardsOrderSummaryVC_iphone::onEditShippingAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsOrderSummaryVC_iphone onEditShippingAction:]");
    auto navigation = navigationController();
    // Requires a navigation controller, as both ways out go through its stack.
    if (m_leaving || !navigation)
        return;
    // Set before searching, so a second tap during the pop animation is ignored.
    m_leaving = true;
    // The first shipping form already on the stack is reused: it gets the current details and
    // product, and the stack pops back to it instead of pushing a new one.
    for (const auto& screen : navigation->viewControllers())
        if (auto form = std::dynamic_pointer_cast<HVRewardsShippingDetailsVC_iphone>(screen)) {
            // Without details the form keeps what it already has.
            if (m_shippingDetails)
                form->loadUserDetails(*m_shippingDetails);
            form->loadProduct(m_rewardProd);
            navigation->popToViewController(form.get(), true);
            return;
        }
    // Only when no form is on the stack does a new one get pushed.
    m_leaving = HVUtilsUI::performSegueThatPushes(*this, kDetailsSegue);
}

// Reads nothing from the screen, so it gives the same payload for the same details and reward; the
// lowercase detail keys map to the request's capitalized ones.
platform::Json HVRewardsOrderSummaryVC_iphone::orderPayload(const platform::Json& details,
                                                            const RewardProduct& product) {
    platform::Json payload = platform::Json::object();
    payload["FirstName"] = textOf(details, "firstname");
    payload["LastName"] = textOf(details, "lastname");
    payload["Email"] = textOf(details, "email");
    // Always one item per order.
    payload["Quantity"] = 1;
    payload["CATEGORY"] = product.rewardCategoryType();
    // Empty when no variant is chosen.
    payload["SKU"] =
        product.selectedVariant() ? getStringAttributeForKey(*product.selectedVariant(), "Sku") : "";
    // The address object is left out entirely for a reward that is not shipped; Line3 and Line4
    // are always empty.
    if (product.requiresAddress())
        payload["Address"] = {{"Line1", textOf(details, "addressone")},
                              {"Line2", textOf(details, "addresstwo")},
                              {"Line3", ""},
                              {"Line4", ""},
                              {"PostalCode", textOf(details, "zipcode")},
                              {"City", textOf(details, "city")},
                              {"StateOrProvince", textOf(details, "state")}};
    return payload;
}

void HVRewardsOrderSummaryVC_iphone::onPlaceYourOrderAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsOrderSummaryVC_iphone onPlaceYourOrderAction:]");
    auto facade = ServiceFacade::existingInstance();
    // One order at a time: the overlay covers the button until the answer.
    if (!facade || !m_rewardProd || m_placingOrder)
        return;
    // Cleared only by orderPlaced or orderFailed.
    m_placingOrder = true;
    auto navigation = navigationController();
    // Covers the navigation controller's view when there is one, so the bar is covered too.
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation ? navigation->view()
                                                                                 : view());
    const platform::Json payload =
        orderPayload(m_shippingDetails ? *m_shippingDetails : platform::Json::object(), *m_rewardProd);
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    // Both callbacks reach the screen through a weak reference; if it is gone the answer is
    // dropped.
    auto self = [weak] { return std::static_pointer_cast<HVRewardsOrderSummaryVC_iphone>(weak.lock()); };
    facade->orderRewardItemWithParameters(
        payload,
        [self](const platform::Json& answer, const platform::HttpResponse&) {
            if (auto summary = self())
                summary->orderPlaced(answer);
        },
        [self](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // The failure handler moves to the main queue before touching the UI.
            platform::runOnMain([self] {
                if (auto summary = self())
                    summary->orderFailed();
            });
        });
}

void HVRewardsOrderSummaryVC_iphone::orderPlaced(const platform::Json& answer) {
    // The contains check comes first, because nlohmann's const operator[] needs the key to exist.
    const platform::Json* number =
        answer.is_object() && answer.contains("OrderNumber") ? &answer["OrderNumber"] : nullptr;
    std::optional<std::string> orderNumber;
    // A non-empty string is taken as is, an integer is printed, and a finite whole float such as
    // 1234.0 gives "1234"; 12.5, "", null or a missing key give no number.
    if (number && number->is_string() && !number->get<std::string>().empty())
        orderNumber = number->get<std::string>();
    else if (number && number->is_number_integer())
        orderNumber = std::to_string(number->get<long long>());
    else if (number && number->is_number_float() && std::isfinite(number->get<double>()) &&
             number->get<double>() == std::floor(number->get<double>()))
        orderNumber = std::to_string(static_cast<long long>(number->get<double>()));
    // The server accepted the order (a refusal comes as a failure): without a number the confirmation
    // shows none, but the order stands and is never offered again.
    m_confirmationNumber = orderNumber.value_or("");
    // contains is false on a non-object answer, so points stay null then.
    const platform::Json points = answer.contains("Points") ? answer["Points"] : platform::Json();
    auto facade = ServiceFacade::existingInstance();
    if (auto user = facade ? facade->user() : nullptr; user && points.is_object()) {
        // Only figures the answer gives change the member's points.
        if (points.contains("Available") && points["Available"].is_number())
            user->setLumoraPoints(points["Available"].get<std::int64_t>());
        if (points.contains("Lifetime") && points["Lifetime"].is_number())
            user->setLifeTimePoints(points["Lifetime"].get<std::int64_t>());
    }
    // Cleared before the segue, so returning to this screen allows another order.
    m_placingOrder = false;
    // prepareForSegue hands the number, possibly empty, to the confirmation.
    performSegueWithIdentifier(kConfirmationSegue, this);
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

void HVRewardsOrderSummaryVC_iphone::orderFailed() {
    // The error and response are not read: every failure shows the same message and allows another
    // try.
    m_placingOrder = false;
    platform::AlertView::create("Error", kOrderFailedMessage, {}, "OK")->show();
    HVActivityIndicator::sharedInstance()->removeActivityIndicator();
}

// The destination is cast to the expected type; any other type gets nothing handed over.
void HVRewardsOrderSummaryVC_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    const auto& destination = segue.destinationViewController();
    if (segue.identifier() == kDetailsSegue) {
        if (auto form = std::dynamic_pointer_cast<HVRewardsShippingDetailsVC_iphone>(destination)) {
            form->loadProduct(m_rewardProd);
            if (m_shippingDetails)
                form->loadUserDetails(*m_shippingDetails);
        }
    } else if (segue.identifier() == kTermsSegue) {
        if (auto terms = std::dynamic_pointer_cast<HVRewardsTermsAndConditionVC_iphone>(destination))
            terms->loadLegalText(m_rewardProd ? m_rewardProd->legalText() : "");
    } else if (segue.identifier() == kConfirmationSegue) {
        if (auto confirmation = std::dynamic_pointer_cast<HVRewardsOrderConfirmationVC_iphone>(destination))
            confirmation->loadUserDetails(m_shippingDetails ? *m_shippingDetails : platform::Json::object(),
                                          m_rewardProd, m_confirmationNumber);
    }
}
