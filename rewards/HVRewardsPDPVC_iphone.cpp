/*
 * Builds and fills the reward product page. viewDidLoad creates the view tree once through
 * buildViews, and every viewWillAppear makes a fresh number formatter and refills the page through
 * fillPage. fillPage sets texts and stores measured sizes as LayoutConstraint constants.
 * layoutScene, handed to HVSceneLayout in loadView, reads those constants to place each view from
 * top to bottom, so the constraints act as shared size storage between filling and layout. Option
 * views report through optionSelected into m_selectedOptionName. getItNowAction uses that name to
 * pick the variant and push one of two segues, and prepareForSegue hands the product and the user
 * details to the next screen.
 */
#include "rewards/HVRewardsPDPVC_iphone.h"

#include "rewards/HVRewardsOrderSummaryVC_iphone.h"
#include "rewards/HVRewardsShippingDetailsVC_iphone.h"
#include "rewards/HVRewardsStyle.h"

#include "shell/HVImagePaging.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/model/Address.h"
#include "core/model/RewardProduct.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Segue.h"
#include "platform/ui/TapGestureRecognizer.h"

#include <nlohmann/json.hpp>

#include <algorithm>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = rewardsstyle;

namespace {

// Horizontal inset for text and panels; layoutScene uses the page width minus twice this value as
// the inner width.
constexpr double kMargin = 12;
constexpr double kPointsBarHeight = 40;
constexpr double kImageHeight = 190;
// One height for all three purchase panels, which share a single frame; only their hidden flags
// tell them apart.
constexpr double kPanelHeight = 64;
constexpr double kDetailsTitleHeight = 36;
// Padding added below the details text when fillPage sizes the details panel.
constexpr double kDetailsExtra = 16;

// With no ServiceFacade instance this returns null, the same as having no user. Callers then see 0
// points and an incomplete profile.
std::shared_ptr<User> currentUser() {
    auto facade = ServiceFacade::existingInstance();
    return facade ? facade->user() : nullptr;
}

// Transparent container for one purchase state; layoutScene gives it a frame and
// updatePurchasePanel decides whether it shows.
std::shared_ptr<platform::View> makePanel() {
    auto panel = std::make_shared<platform::View>();
    panel->setBackgroundColor(platform::Color::clearColor());
    return panel;
}

} // namespace

std::shared_ptr<HVRewardsPDPVC_iphone> HVRewardsPDPVC_iphone::create() {
    return std::make_shared<HVRewardsPDPVC_iphone>();
}

HVRewardsPDPVC_iphone::HVRewardsPDPVC_iphone() = default;
HVRewardsPDPVC_iphone::~HVRewardsPDPVC_iphone() = default;

void HVRewardsPDPVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("REWARDS");
    buildViews();
}

void HVRewardsPDPVC_iphone::buildViews() {
    view()->setBackgroundColor(style::offWhite());
    // Both closures hold only a weak pointer, so the gesture recognizer and the button do not keep
    // the page alive. self() returns null once the page is gone, and the handlers then do nothing.
    // shared_from_this needs the page to be owned by a shared_ptr, as create() provides.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    auto self = [weak] { return std::static_pointer_cast<HVRewardsPDPVC_iphone>(weak.lock()); };

    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(m_scrollView);
    m_contentView = std::make_shared<platform::View>();
    m_scrollView->addSubview(m_contentView);

    m_availablePointsView = std::make_shared<platform::View>();
    m_availablePointsView->setBackgroundColor(style::red());
    m_contentView->addSubview(m_availablePointsView);
    m_availablePointsTitleLabel =
        style::makeLabel("AVAILABLE POINTS:", style::kBook, 15, platform::Color::whiteColor());
    // These frames are placeholders; layoutScene moves and sizes every label here.
    m_availablePointsTitleLabel->setFrame({{0, 0}, {200, 20}});
    // The width starts at 0. fillPage sets it to the label's fitted width, and layoutScene reads
    // it to centre the title and amount pair.
    m_availablePointsTitleLabelWidthConstraint = LayoutConstraint::make(
        m_availablePointsTitleLabel, LayoutAttribute::Width, 0, "availablePointsTitleLabelWidthConstraint");
    m_availablePointsView->addSubview(m_availablePointsTitleLabel);
    m_availablePointsAmountLabel = style::makeLabel("", style::kBold, 18, platform::Color::whiteColor());
    m_availablePointsAmountLabel->setFrame({{0, 0}, {200, 22}});
    m_availablePointsAmountLabelWidthConstraint = LayoutConstraint::make(
        m_availablePointsAmountLabel, LayoutAttribute::Width, 0, "availablePointsAmountLabelWidthConstraint");
    m_availablePointsView->addSubview(m_availablePointsAmountLabel);

    m_productImageView = std::make_shared<platform::ImageView>();
    m_productImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_productImageView->setBackgroundColor(platform::Color::whiteColor());
    m_productImageView->setUserInteractionEnabled(true);
    auto tap = std::make_shared<platform::TapGestureRecognizer>([self](platform::GestureRecognizer&) {
        if (auto page = self())
            page->imageSelectAction();
    });
    m_productImageView->addGestureRecognizer(tap);
    m_contentView->addSubview(m_productImageView);

    // This assumes a 320-point width (320 − 24 = 296) until layoutScene replaces it with the real
    // inner width.
    const double textWidth = 320 - 2 * kMargin;
    m_productTitleLabel = style::makeLabel("", style::kBold, 18, style::darkGrey());
    m_productTitleLabel->setNumberOfLines(0);
    m_productTitleLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_productTitleLabel->setFrame({{kMargin, 0}, {textWidth, 22}});
    m_productTitleLabelHeightConstraint = LayoutConstraint::make(m_productTitleLabel, LayoutAttribute::Height,
                                                                 22, "productTitleLabelHeightConstraint");
    m_contentView->addSubview(m_productTitleLabel);
    m_productSubTitleLabel = style::makeLabel("", style::kBook, 13, style::grey());
    m_productSubTitleLabel->setNumberOfLines(0);
    m_productSubTitleLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_productSubTitleLabel->setFrame({{kMargin, 0}, {textWidth, 18}});
    m_productSubTitleLabelHeightConstraint = LayoutConstraint::make(
        m_productSubTitleLabel, LayoutAttribute::Height, 18, "productSubTitleLabelHeightConstraint");
    m_contentView->addSubview(m_productSubTitleLabel);
    m_productCostLabel = style::makeLabel("", style::kBold, 24, style::red());
    m_contentView->addSubview(m_productCostLabel);
    m_costCaption = style::makeLabel("POINTS", style::kBold, 12, style::grey());
    m_contentView->addSubview(m_costCaption);

    m_selectOptionsView = std::make_shared<platform::View>();
    m_selectOptionsViewHeightConstraint = LayoutConstraint::make(m_selectOptionsView, LayoutAttribute::Height,
                                                                 0, "selectOptionsViewHeightConstraint");
    m_contentView->addSubview(m_selectOptionsView);

    m_outOfStockView = makePanel();
    auto outOfStock = style::makeLabel("OUT OF STOCK", style::kBold, 16, style::grey());
    outOfStock->setTextAlignment(platform::TextAlignment::Center);
    // Tag 1 lets layoutScene find this label through viewWithTag, since no member holds it.
    outOfStock->setTag(1);
    m_outOfStockView->addSubview(outOfStock);
    m_contentView->addSubview(m_outOfStockView);
    m_requirePointsView = makePanel();
    m_requirePointsLabel = style::makeLabel("", style::kBold, 16, style::darkGrey());
    m_requirePointsLabel->setTextAlignment(platform::TextAlignment::Center);
    m_requirePointsView->addSubview(m_requirePointsLabel);
    m_contentView->addSubview(m_requirePointsView);
    m_getItNowView = makePanel();
    m_getItNowButton = style::makeRedButton("GET IT NOW", 16);
    m_getItNowButton->addTarget(
        this,
        [self](platform::Control&) {
            if (auto page = self())
                page->getItNowAction();
        },
        platform::ControlEvents::TouchUpInside);
    m_getItNowView->addSubview(m_getItNowButton);
    m_contentView->addSubview(m_getItNowView);

    m_detailsView = std::make_shared<platform::View>();
    m_detailsView->setBackgroundColor(platform::Color::whiteColor());
    m_detailsView->setClipsToBounds(true);
    m_detailsViewHeightConstraint =
        LayoutConstraint::make(m_detailsView, LayoutAttribute::Height, 0, "detailsViewHeightConstraint");
    m_contentView->addSubview(m_detailsView);
    m_detailsTitleView = std::make_shared<platform::View>();
    // fillPage reads this frame's height (36) when it sizes the details panel, so the frame must
    // be set before fillPage runs.
    m_detailsTitleView->setFrame({{0, 0}, {320, kDetailsTitleHeight}});
    auto detailsTitle = style::makeLabel("DETAILS", style::kBold, 13, style::darkGrey());
    detailsTitle->setFrame({{kMargin, 12}, {textWidth, 16}});
    m_detailsTitleView->addSubview(detailsTitle);
    m_detailsView->addSubview(m_detailsTitleView);
    m_detailsLabel = style::makeLabel("", style::kBook, 13, style::darkGrey());
    m_detailsLabel->setNumberOfLines(0);
    m_detailsLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_detailsLabel->setFrame({{kMargin, kDetailsTitleHeight}, {textWidth, 18}});
    m_detailsLabelHeightConstraint =
        LayoutConstraint::make(m_detailsLabel, LayoutAttribute::Height, 18, "detailsLabelHeightConstraint");
    m_detailsView->addSubview(m_detailsLabel);
}

// With no user this returns 0, so any reward with a positive cost shows the points-needed panel.
std::int64_t HVRewardsPDPVC_iphone::memberPoints() const {
    auto user = currentUser();
    return user ? user->lumoraPoints() : 0;
}

// Before the first viewWillAppear there is no formatter, so plain digits are used. After that,
// numbers get the locale's grouping and no fraction digits.
std::string HVRewardsPDPVC_iphone::formatted(std::int64_t number) const {
    return m_numberFormatter ? m_numberFormatter->stringFromNumber(static_cast<double>(number))
                             : std::to_string(number);
}

void HVRewardsPDPVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // Clearing the flag here lets get it now work again once the page shows after a push.
    m_leaving = false;
    m_numberFormatter =
        std::make_shared<platform::NumberFormatter>(platform::NumberFormatter::Style::Decimal);
    m_numberFormatter->setMaximumFractionDigits(0);
    fillPage();
}

// The points bar is filled even without a product. Without one, the method returns early and the
// product views keep their earlier content. When details show, their panel height is the label
// height plus 36 plus 16; for example, a 54-point text gives a 106-point panel.
void HVRewardsPDPVC_iphone::fillPage() {
    m_availablePointsTitleLabelWidthConstraint->setConstant(
        style::fittedWidth(*m_availablePointsTitleLabel, style::kBook, 1));
    m_availablePointsAmountLabel->setText(formatted(memberPoints()));
    m_availablePointsAmountLabelWidthConstraint->setConstant(
        style::fittedWidth(*m_availablePointsAmountLabel, style::kBold, 1));
    if (!m_rewardProd) {
        view()->setNeedsLayout();
        return;
    }
    const RewardProduct& product = *m_rewardProd;
    const std::string imageURL = product.getImageURL();
    if (auto facade = ServiceFacade::existingInstance())
        facade->loadImageFromURL(imageURL, m_productImageView);
    // The pager opened by imageSelectAction gets only this one URL.
    m_imageArray = {imageURL};

    m_productTitleLabel->setText(product.title());
    m_productTitleLabelHeightConstraint->setConstant(style::fittedHeight(*m_productTitleLabel, style::kBold));
    m_productSubTitleLabel->setText(product.getSubTitleText());
    m_productSubTitleLabelHeightConstraint->setConstant(
        product.getSubTitleText().empty() ? 0 : style::fittedHeight(*m_productSubTitleLabel, style::kBook));
    m_productCostLabel->setText(formatted(product.pointCost()));

    buildOptions();
    updatePurchasePanel();

    // The details show only when fullDescription is non-empty, though the text set comes from
    // getDetailsString. A height of 0, together with clipsToBounds, hides the whole panel.
    if (!product.fullDescription().empty()) {
        m_detailsLabel->setText(product.getDetailsString());
        m_detailsLabelHeightConstraint->setConstant(style::fittedHeight(*m_detailsLabel, style::kBook));
        m_detailsViewHeightConstraint->setConstant(m_detailsLabelHeightConstraint->constant() +
                                                   m_detailsTitleView->frame().height() + kDetailsExtra);
    } else {
        m_detailsViewHeightConstraint->setConstant(0);
    }
    view()->setNeedsLayout();
}

// With fewer than two variants, no radio options are shown. A single variant becomes the chosen
// name, upper-cased, so getItNowAction can match it. With none, the earlier name is kept. With two
// or more, the old option views are removed and the in-stock variants fill two columns.
void HVRewardsPDPVC_iphone::buildOptions() {
    const auto& variants = m_rewardProd->variants();
    if (variants.size() < 2) {
        for (const auto& option : m_optionViews)
            option->removeFromSuperview();
        m_optionViews.clear();
        m_selectOptionsViewHeightConstraint->setConstant(0);
        if (variants.size() == 1)
            m_selectedOptionName =
                platform::text::toUpper(getStringAttributeForKey(variants.front(), "Description"));
        return;
    }
    for (const auto& option : m_optionViews)
        option->removeFromSuperview();
    m_optionViews.clear();
    double x = 0;
    double y = 0;
    double lastHeight = 0;
    bool lastInFirstColumn = false;
    // The option views get a weak delegate, so they do not own the page that owns them.
    auto delegate = std::weak_ptr<HVRadioOpitionViewDelegate>(
        std::static_pointer_cast<HVRewardsPDPVC_iphone>(shared_from_this()));
    // The first option in a row sits at x=0, and the second sits after it plus kOptionGap on the
    // same row, after which y advances by its height. For example, three in-stock options 30 high
    // give A at (0,0), B beside it, and C at (0,30). Because C ends in the first column, the final
    // height is 60. Out-of-stock variants are skipped, so a list with none in stock gives height
    // 0.
    for (const auto& variant : variants) {
        if (!getBOOLAttributeForKey(variant, "IsInStock"))
            continue;
        auto option = HVRadioOpitionView::initWithFrame(
            {{x, y}, {0, 0}}, platform::text::toUpper(getStringAttributeForKey(variant, "Description")));
        m_selectOptionsView->addSubview(option);
        option->setDelegate(delegate);
        m_optionViews.push_back(option);
        lastHeight = option->frame().height();
        if (x == 0) {
            x += option->frame().width() + kOptionGap;
            lastInFirstColumn = true;
        } else {
            y += option->frame().height();
            x = 0;
            lastInFirstColumn = false;
        }
    }
    if (lastInFirstColumn)
        y += lastHeight;
    m_selectOptionsViewHeightConstraint->setConstant(y);
}

// True as soon as any variant is in stock. No product, or a product with no variants, counts as
// out of stock.
bool HVRewardsPDPVC_iphone::InStock() const {
    if (!m_rewardProd)
        return false;
    for (const auto& variant : m_rewardProd->variants())
        if (getBOOLAttributeForKey(variant, "IsInStock"))
            return true;
    return false;
}

// Stock is checked before points, so an unaffordable out-of-stock reward shows out of stock. For
// example, 800 points against a cost of 1200 reads "YOU NEED 400 POINTS". This dereferences
// m_rewardProd without a check, so it must only run when a product is loaded, as in fillPage.
void HVRewardsPDPVC_iphone::updatePurchasePanel() {
    const std::int64_t points = memberPoints();
    const std::int64_t cost = m_rewardProd->pointCost();
    if (!InStock()) {
        m_outOfStockView->setHidden(false);
        m_requirePointsView->setHidden(true);
        m_getItNowView->setHidden(true);
    } else if (points < cost) {
        m_outOfStockView->setHidden(true);
        m_requirePointsView->setHidden(false);
        m_getItNowView->setHidden(true);
        m_requirePointsLabel->setText("YOU NEED " + formatted(cost - points) + " POINTS");
    } else {
        m_outOfStockView->setHidden(true);
        m_requirePointsView->setHidden(true);
        m_getItNowView->setHidden(false);
        // With a choice still to make, the button waits for it.
        m_getItNowButton->setHidden(m_rewardProd->variants().size() >= 2);
    }
}

// Gives radio behaviour by unselecting any other selected option. Options exist only for in-stock
// variants, so revealing the button here needs only the points check.
void HVRewardsPDPVC_iphone::optionSelected(const std::string& optionName) {
    for (const auto& option : m_optionViews)
        if (option->optionSelected() && option->optionName() != optionName)
            option->unselectOption();
    if (m_rewardProd && memberPoints() >= m_rewardProd->pointCost()) {
        m_outOfStockView->setHidden(true);
        m_requirePointsView->setHidden(true);
        m_getItNowView->setHidden(false);
        m_getItNowButton->setHidden(false);
    }
    m_selectedOptionName = optionName;
}

// Names, e-mail and, for a shipped reward, the address the order needs, as they will be sent; any
// state counts here, and the order's answer judges the values.
bool HVRewardsPDPVC_iphone::profileComplete() const {
    // With no user, the profile counts as incomplete, so get it now goes to the shipping form.
    if (!currentUser())
        return false;
    return HVRewardsShippingDetailsVC_iphone::detailsComplete(
        createUserDict(), m_rewardProd && m_rewardProd->requiresAddress(), 1);
}

// The touch is tracked even when the tap is then ignored. The chosen name is matched
// case-insensitively against each variant's description. If several match, the last one wins
// because the loop never breaks. If none matches, the product's selected variant is left
// unchanged.
void HVRewardsPDPVC_iphone::getItNowAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsPDPVC_iphone getItNowAction:]");
    if (!m_rewardProd || m_leaving)
        return;
    if (m_selectedOptionName) {
        const platform::Json* picked = nullptr;
        for (const auto& variant : m_rewardProd->variants())
            if (platform::text::equalsIgnoringCase(getStringAttributeForKey(variant, "Description"),
                                                   *m_selectedOptionName))
                picked = &variant;
        // This passes a pointer into the product's own variants list, not a copy of the variant.
        if (picked)
            m_rewardProd->setSelectedVariant(picked);
    }
    // One screen per tap: further taps wait until this page shows again (or, when the push was
    // dropped as too close behind the last one, for the next tap).
    m_leaving = HVUtilsUI::performSegueThatPushes(*this, profileComplete() ? kOrderSegue : kDetailsSegue);
}

// The address is read only for a shipped reward. For other rewards the five address keys stay ""
// even when the profile has an address, so the completeness check ignores them.
platform::Json HVRewardsPDPVC_iphone::createUserDict() const {
    auto user = currentUser();
    const bool shipped = m_rewardProd && m_rewardProd->requiresAddress();
    const std::shared_ptr<Address> address = user && shipped ? user->address() : nullptr;
    // Trimmed, as the form hands its values on: what is checked is what is sent.
    const auto value = [](const std::string& text) { return platform::text::trim(text); };
    platform::Json details = platform::Json::object();
    details["firstname"] = user ? value(user->firstName()) : "";
    details["lastname"] = user ? value(user->lastName()) : "";
    details["email"] = user ? value(user->email()) : "";
    details["addressone"] = address ? value(address->addressLine1()) : "";
    details["addresstwo"] = address ? value(address->addressLine2()) : "";
    details["zipcode"] = address ? value(address->postalCode()) : "";
    details["city"] = address ? value(address->city()) : "";
    details["state"] = address ? value(address->stateOrProvince()) : "";
    return details;
}

// The order summary gets both the user details and the product; the shipping form gets only the
// product. If a destination is of another type, nothing is passed.
void HVRewardsPDPVC_iphone::prepareForSegue(platform::Segue& segue, const void*) {
    const auto& destination = segue.destinationViewController();
    if (segue.identifier() == kOrderSegue) {
        if (auto summary = std::dynamic_pointer_cast<HVRewardsOrderSummaryVC_iphone>(destination)) {
            summary->loadUserDetails(createUserDict());
            summary->loadProduct(m_rewardProd);
        }
    } else if (segue.identifier() == kDetailsSegue) {
        if (auto form = std::dynamic_pointer_cast<HVRewardsShippingDetailsVC_iphone>(destination))
            form->loadProduct(m_rewardProd);
    }
}

// If the pop-up storyboard has no pager scene, the tap does nothing. A pager that is not an
// HVImagePaging is still presented, but without images. The pager starts at index 0 and is shown
// unanimated inside a navigation controller.
void HVRewardsPDPVC_iphone::imageSelectAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsPDPVC_iphone imageSelectAction:]");
    auto pager = HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier(
        "sImageScrollerViewController");
    if (!pager)
        return;
    if (auto paging = std::dynamic_pointer_cast<HVImagePaging>(pager))
        paging->initalizeWithImages(m_imageArray, 0);
    presentViewController(platform::NavigationController::create(pager), false);
}

// From the top: points bar, picture, title, subtitle, cost, options, purchase panel, details.
void HVRewardsPDPVC_iphone::loadView() {
    // The root view is sized to the main screen's bounds and is given layoutScene as a member
    // pointer to call on this page.
    setView(HVSceneLayout::rootViewFor(std::static_pointer_cast<HVRewardsPDPVC_iphone>(shared_from_this()),
                                       platform::Screen::main().bounds(),
                                       &HVRewardsPDPVC_iphone::layoutScene));
}

// The guard is needed because the views do not exist until buildViews has run. Centring example:
// width 375, title 140 and amount 60 give left = (375 − 140 − 6 − 60) / 2 = 84.5, and a pair wider
// than the page is clamped to 12. With no subtitle, options or details and a 22-point title, the
// content is 40+204+26+0+38+0+72+0+20 = 400 high.
void HVRewardsPDPVC_iphone::layoutScene() {
    if (!m_scrollView)
        return;
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    const double inner = width - 2 * kMargin;
    m_scrollView->setFrame(bounds);
    double y = 0;
    m_availablePointsView->setFrame({{0, y}, {width, kPointsBarHeight}});
    const double titleWidth = m_availablePointsTitleLabelWidthConstraint->constant();
    const double amountWidth = m_availablePointsAmountLabelWidthConstraint->constant();
    const double left = std::max(kMargin, (width - titleWidth - 6 - amountWidth) / 2);
    m_availablePointsTitleLabel->setFrame({{left, 12}, {titleWidth, 20}});
    m_availablePointsAmountLabel->setFrame({{left + titleWidth + 6, 9}, {amountWidth, 22}});
    y += kPointsBarHeight;
    m_productImageView->setFrame({{0, y}, {width, kImageHeight}});
    y += kImageHeight + 14;
    m_productTitleLabel->setFrame({{kMargin, y}, {inner, m_productTitleLabelHeightConstraint->constant()}});
    y += m_productTitleLabelHeightConstraint->constant() + 4;
    const double subtitle = m_productSubTitleLabelHeightConstraint->constant();
    m_productSubTitleLabel->setFrame({{kMargin, y}, {inner, subtitle}});
    y += subtitle + (subtitle > 0 ? 6 : 0);
    m_productCostLabel->setFrame({{kMargin, y}, {inner / 2, 28}});
    // The cost label is first given half the width, then narrowed to its fitted width so the
    // POINTS caption sits right after the number.
    const double costWidth = style::fittedWidth(*m_productCostLabel, style::kBold, 4);
    m_productCostLabel->setFrame({{kMargin, y}, {costWidth, 28}});
    m_costCaption->setFrame({{kMargin + costWidth, y + 11}, {80, 14}});
    y += 28 + 10;
    const double options = m_selectOptionsViewHeightConstraint->constant();
    m_selectOptionsView->setFrame({{kMargin, y}, {inner, options}});
    // As with the subtitle, the 10-point gap is added only when options are shown.
    y += options + (options > 0 ? 10 : 0);
    // All three panels get the same frame; updatePurchasePanel's hidden flags decide which one is
    // seen.
    for (const auto& panel : {m_outOfStockView, m_requirePointsView, m_getItNowView})
        panel->setFrame({{kMargin, y}, {inner, kPanelHeight}});
    if (auto label = m_outOfStockView->viewWithTag(1))
        label->setFrame({{0, 10}, {inner, 44}});
    m_requirePointsLabel->setFrame({{0, 10}, {inner, 44}});
    m_getItNowButton->setFrame({{0, 10}, {inner, 44}});
    y += kPanelHeight + 8;
    const double details = m_detailsViewHeightConstraint->constant();
    m_detailsView->setFrame({{0, y}, {width, details}});
    m_detailsTitleView->setFrame({{0, 0}, {width, kDetailsTitleHeight}});
    m_detailsLabel->setFrame(
        {{kMargin, kDetailsTitleHeight}, {inner, m_detailsLabelHeightConstraint->constant()}});
    y += details + 20;
    // The content view and the scroll content size share the final y, so scrolling reaches the
    // bottom of the details.
    m_contentView->setFrame({{0, 0}, {width, y}});
    m_scrollView->setContentSize({width, y});
}
