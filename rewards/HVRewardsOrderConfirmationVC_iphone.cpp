/*
 * Shows a finished reward order. loadUserDetails stores the shipping details, product and order
 * number before the screen is shown. viewDidLoad builds the labels, picture and button inside a
 * scroll view; viewWillAppear fills their texts; viewDidLayoutSubviews stacks them top-down,
 * letting empty labels take no height. The m_leaving flag links the two exits: continue shopping
 * pops back to the search screen (or the root) and sets the flag, so viewDidDisappear leaves the
 * stack alone. Any other disappearance while the screen is still on the stack pops to the root.
 */
#include "rewards/HVRewardsOrderConfirmationVC_iphone.h"

#include "rewards/HVRewardsSearchVC_iphone.h"
#include "rewards/HVRewardsStyle.h"

#include "shell/HVNavigationController.h"

#include "core/model/RewardProduct.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/NullValueCheck.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace style = rewardsstyle;

namespace {

// Gap on the left and right, and the left edge of every row.
constexpr double kMargin = 16;
// Side of the square product picture; the product texts start to its right.
constexpr double kPicture = 80;

// Starts empty and wraps over as many lines as it needs; viewWillAppear supplies the text.
std::shared_ptr<platform::Label> wrappingLabel(const char* font, double size, const platform::Color& color) {
    auto label = style::makeLabel("", font, size, color);
    label->setNumberOfLines(0);
    label->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    return label;
}

// Places `label` at `y` within `width`, as tall as its text needs; returns the y below it.
double place(platform::Label& label, double x, double y, double width, const char* font) {
    // fittedHeight is given only the label and the font, so the label gets its position and final
    // width before it is measured.
    label.setFrame({{x, y}, {width, 1}});
    // Empty text takes no height, so missing lines collapse; for an order that is not shipped, the
    // address and city lines add nothing to y.
    const double height = label.text().empty() ? 0 : style::fittedHeight(label, font);
    label.setFrame({{x, y}, {width, height}});
    return y + height;
}

} // namespace

std::shared_ptr<HVRewardsOrderConfirmationVC_iphone> HVRewardsOrderConfirmationVC_iphone::create() {
    return std::make_shared<HVRewardsOrderConfirmationVC_iphone>();
}

HVRewardsOrderConfirmationVC_iphone::HVRewardsOrderConfirmationVC_iphone() = default;
HVRewardsOrderConfirmationVC_iphone::~HVRewardsOrderConfirmationVC_iphone() = default;

void HVRewardsOrderConfirmationVC_iphone::loadUserDetails(const platform::Json& details,
                                                          const std::shared_ptr<RewardProduct>& product,
                                                          const std::string& confirmationNumber) {
    // Anything that is not a JSON object is stored as an empty object, so detail() always reads
    // from an object.
    m_shippingDetails =
        std::make_shared<const platform::Json>(details.is_object() ? details : platform::Json::object());
    m_rewardProd = product;
    m_confirmationNumber = confirmationNumber;
}

std::string HVRewardsOrderConfirmationVC_iphone::detail(const char* key) const {
    // Returns an empty string until loadUserDetails has been called.
    return m_shippingDetails ? getStringAttributeForKey(*m_shippingDetails, key) : std::string();
}

void HVRewardsOrderConfirmationVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("REWARDS");
    // There is no back button; the screen is left by continue shopping or by another tab.
    navigationItem().setHidesBackButton(true);
    view()->setBackgroundColor(style::offWhite());
    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(m_scrollView);
    m_orderCompleteLabel = wrappingLabel(style::kBook, 15, style::darkGrey());
    m_scrollView->addSubview(m_orderCompleteLabel);
    m_numberCaption = style::makeLabel("ORDER NUMBER", style::kBold, 12, style::grey());
    m_scrollView->addSubview(m_numberCaption);
    m_confirmationNumberLabel = style::makeLabel("", style::kBold, 22, style::red());
    m_scrollView->addSubview(m_confirmationNumberLabel);
    m_productImageView = std::make_shared<platform::ImageView>();
    m_productImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_productImageView->setBackgroundColor(platform::Color::whiteColor());
    m_scrollView->addSubview(m_productImageView);
    m_productTitleLabel = wrappingLabel(style::kBook, 16, style::darkGrey());
    m_scrollView->addSubview(m_productTitleLabel);
    m_productSubLabel = wrappingLabel(style::kBook, 12, style::grey());
    m_scrollView->addSubview(m_productSubLabel);
    m_productPointsPriceLabel = style::makeLabel("", style::kBold, 18, style::red());
    m_scrollView->addSubview(m_productPointsPriceLabel);
    m_shippingNameLabel = wrappingLabel(style::kBold, 15, style::darkGrey());
    m_scrollView->addSubview(m_shippingNameLabel);
    m_shippingAddressLabel = wrappingLabel(style::kBook, 14, style::darkGrey());
    m_scrollView->addSubview(m_shippingAddressLabel);
    m_shippingCityLabel = wrappingLabel(style::kBook, 14, style::darkGrey());
    m_scrollView->addSubview(m_shippingCityLabel);
    m_shippingEmailLabel = wrappingLabel(style::kBook, 14, style::darkGrey());
    m_scrollView->addSubview(m_shippingEmailLabel);
    m_continueButton = style::makeRedButton("CONTINUE SHOPPING", 16);
    // A weak pointer, so the button does not keep the controller alive; after the controller is
    // gone, the tap does nothing.
    std::weak_ptr<platform::ViewController> weak = shared_from_this();
    m_continueButton->addTarget(
        this,
        [weak](platform::Control&) {
            if (auto self = std::static_pointer_cast<HVRewardsOrderConfirmationVC_iphone>(weak.lock()))
                self->onContinueShoppingAction();
        },
        platform::ControlEvents::TouchUpInside);
    m_scrollView->addSubview(m_continueButton);
}

void HVRewardsOrderConfirmationVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    // The receipt goes to the member's own address, read anew at each showing; the shipping block
    // below shows the one the order carried.
    std::string email;
    // With no facade or no user, the e-mail stays empty and the sentence names no address.
    if (auto facade = ServiceFacade::existingInstance(); facade && facade->user())
        email = facade->user()->email();
    std::string complete = kCompleteFormat;
    // Replaces the first "%@" in kCompleteFormat; the format must keep that placeholder, or find
    // returns npos and replace throws.
    complete.replace(complete.find("%@"), 2, email);
    m_orderCompleteLabel->setText(complete);
    m_confirmationNumberLabel->setText(m_confirmationNumber);
    // Without a product, the picture and the three product labels keep what they already hold.
    if (m_rewardProd) {
        if (auto facade = ServiceFacade::existingInstance())
            facade->loadImageFromURL(m_rewardProd->getImageURL(), m_productImageView);
        m_productTitleLabel->setText(m_rewardProd->title());
        m_productSubLabel->setText(m_rewardProd->getSubTitleTextWithSelectedVariant());
        // Decimal style with no fraction digits; for example, a cost of 2500 becomes "2,500
        // POINTS" in a locale that groups thousands with commas.
        platform::NumberFormatter formatter(platform::NumberFormatter::Style::Decimal);
        formatter.setMaximumFractionDigits(0);
        m_productPointsPriceLabel->setText(
            formatter.stringFromNumber(static_cast<double>(m_rewardProd->pointCost())) + " POINTS");
    }
    // Always set; with neither name present it is just a single space.
    m_shippingNameLabel->setText(detail("firstname") + " " + detail("lastname"));
    // The address and city lines are filled only for a product that requires an address; otherwise
    // they are emptied, and place() gives them zero height.
    const bool shipped = m_rewardProd && m_rewardProd->requiresAddress();
    m_shippingAddressLabel->setText(shipped ? detail("addressone") + " " + detail("addresstwo") : "");
    m_shippingCityLabel->setText(shipped ? detail("city") + ", " + detail("state") + " " + detail("zipcode")
                                         : "");
    m_shippingEmailLabel->setText(detail("email"));
    // Hides the custom back view and shows the tab bar; the same is done again in viewDidAppear.
    hideBackAndShowTabs();
    view()->setNeedsLayout();
}

void HVRewardsOrderConfirmationVC_iphone::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    hideBackAndShowTabs();
}

void HVRewardsOrderConfirmationVC_iphone::hideBackAndShowTabs() {
    // Only an HVNavigationController has a back view to hide; under any other navigation
    // controller this step is skipped.
    if (auto navigation = std::dynamic_pointer_cast<HVNavigationController>(navigationController()))
        if (const auto& back = navigation->currBackView())
            back->setHidden(true);
    if (auto tabs = tabBarController())
        tabs->setTabBarHidden(false);
}

void HVRewardsOrderConfirmationVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    const double inner = width - 2 * kMargin;
    m_scrollView->setFrame(bounds);
    // The completion text starts 20 points down; the 14-point caption, then the 28-point number 16
    // below it, advance y by 60 in all.
    double y = place(*m_orderCompleteLabel, kMargin, 20, inner, style::kBook) + 14;
    m_numberCaption->setFrame({{kMargin, y}, {inner, 14}});
    m_confirmationNumberLabel->setFrame({{kMargin, y + 16}, {inner, 28}});
    y += 16 + 28 + 16;
    m_productImageView->setFrame({{kMargin, y}, {kPicture, kPicture}});
    const double textLeft = kMargin + kPicture + 10;
    double ty = place(*m_productTitleLabel, textLeft, y, width - textLeft - kMargin, style::kBook) + 2;
    ty = place(*m_productSubLabel, textLeft, ty, width - textLeft - kMargin, style::kBook) + 4;
    m_productPointsPriceLabel->setFrame({{textLeft, ty}, {width - textLeft - kMargin, 22}});
    // The shipping block starts below whichever is taller, the text column or the picture. For
    // example, title 20 + 2 + subtitle 15 + 4 + price 22 is 63, which is below 80, so y + 80 wins
    // and the block starts 98 points below the picture's top.
    y = std::max(ty + 22, y + kPicture) + 18;
    y = place(*m_shippingNameLabel, kMargin, y, inner, style::kBold) + 4;
    y = place(*m_shippingAddressLabel, kMargin, y, inner, style::kBook);
    y = place(*m_shippingCityLabel, kMargin, y, inner, style::kBook) + 4;
    y = place(*m_shippingEmailLabel, kMargin, y, inner, style::kBook) + 24;
    m_continueButton->setFrame({{kMargin, y}, {inner, 44}});
    y += 44 + 24;
    m_scrollView->setContentSize({width, y});
}

void HVRewardsOrderConfirmationVC_iphone::onContinueShoppingAction() {
    TouchEventManager::trackTouchEvent("-[HVRewardsOrderConfirmationVC_iphone onContinueShoppingAction:]");
    auto navigation = navigationController();
    // m_leaving turns a second tap into a no-op once a pop has started.
    if (!navigation || m_leaving)
        return;
    m_leaving = true;
    // Pops to the first search screen found from the bottom of the stack; with none on the stack,
    // pops to the root.
    const auto stack = navigation->viewControllers();
    for (const auto& screen : stack)
        if (std::dynamic_pointer_cast<HVRewardsSearchVC_iphone>(screen)) {
            navigation->popToViewController(screen.get(), true);
            return;
        }
    navigation->popToRootViewControllerAnimated(true);
}

void HVRewardsOrderConfirmationVC_iphone::viewDidDisappear(bool animated) {
    platform::ViewController::viewDidDisappear(animated);
    // Left by another tab: the Rewards tab starts again from its first screen. Leaving by continue
    // shopping has already chosen where to go.
    auto navigation = navigationController();
    // After continue shopping, the pop already chosen is left alone.
    if (!navigation || m_leaving)
        return;
    const auto& stack = navigation->viewControllers();
    // Still on the stack means the screen vanished without being popped, for example on a tab
    // switch; the unanimated pop to the root happens off screen.
    if (std::find(stack.begin(), stack.end(), shared_from_this()) != stack.end())
        navigation->popToRootViewControllerAnimated(false);
}
