/*
 * Builds the Learn More page in code. viewDidLoad creates a scroll view holding a red title bar,
 * three bordered panels each with a picture and a label, and two link buttons. viewWillAppear
 * fills the panel texts, and viewDidLayoutSubviews stacks everything by hand from the view's
 * width, sizing the scroll extent to fit. Each button records a touch event and passes its page
 * URL, built from the product's web host and a fixed path, to the shared URL opener.
 */
#include "trade/HVTradeCenterOnePageVC_iphone.h"

#include "trade/HVTradeStyle.h"

#include "shell/HVWebSite.h"
#include "shell/widgets/HVScreenAction.h"

#include "core/model/Product.h"
#include "core/service/TouchEventManager.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace style = tradestyle;

namespace {

// Index i goes with kPanelPictures[i] and m_panels[i].
constexpr const char* kPanelTexts[3] = {
    "Bring us your games,\nsystems, smartphones,\ntablets, and more!",
    "Get store credit or cash\ninstantly to save money\non any purchase.",
    "Get exactly what you\nwant for less when\nyou trade.",
};
// Loaded by name through Image::imageNamed, one per panel in the same order as the texts.
constexpr const char* kPanelPictures[3] = {"icon_stores_red", "green_check_mark_solid", "icon_trade_red"};

constexpr double kMargin = 15;
constexpr double kTitleHeight = 70;
constexpr double kPanelHeight = 96;
constexpr double kPanelGap = 10;
constexpr double kPictureSize = 48;
constexpr double kButtonHeight = 44;

} // namespace

// Makes the controller owned by a shared_ptr, which viewDidLoad's call to shared_from_this
// requires.
std::shared_ptr<HVTradeCenterOnePageVC_iphone> HVTradeCenterOnePageVC_iphone::create() {
    return std::make_shared<HVTradeCenterOnePageVC_iphone>();
}

std::string HVTradeCenterOnePageVC_iphone::tradeOffersURL() {
    return HVWebSite::pageURL(Product::webHost(), kTradeOffersPath);
}

std::string HVTradeCenterOnePageVC_iphone::tradeValuesURL() {
    return HVWebSite::pageURL(Product::webHost(), kTradeValuesPath);
}

void HVTradeCenterOnePageVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    setTitle("LEARN MORE");
    view()->setBackgroundColor(style::offWhite());

    m_scrollView = std::make_shared<platform::ScrollView>();
    m_scrollView->setAlwaysBounceVertical(true);
    view()->addSubview(m_scrollView);
    m_contentView = std::make_shared<platform::View>();
    m_scrollView->addSubview(m_contentView);

    m_titleView = std::make_shared<platform::View>();
    m_titleView->setBackgroundColor(style::red());
    m_titleLabel =
        style::makeLabel("Trade with Vantorra", style::kCondensedBold, 24, platform::Color::whiteColor());
    m_titleLabel->setTextAlignment(platform::TextAlignment::Center);
    m_titleView->addSubview(m_titleLabel);
    m_contentView->addSubview(m_titleView);

    // Three panels, matching m_panels and both tables; each label starts empty and allows any
    // number of lines.
    for (int i = 0; i < 3; ++i) {
        Panel& panel = m_panels[i];
        panel.view = std::make_shared<platform::View>();
        panel.view->setBackgroundColor(platform::Color::whiteColor());
        panel.view->layer().setCornerRadius(3);
        panel.view->layer().setBorderColor(style::lightGrey());
        panel.view->layer().setBorderWidth(1);
        panel.image = std::make_shared<platform::ImageView>();
        panel.image->setImage(platform::Image::imageNamed(kPanelPictures[i]));
        panel.image->setContentMode(platform::ContentMode::ScaleAspectFit);
        panel.view->addSubview(panel.image);
        panel.label = style::makeLabel("", style::kBook, 15, style::darkGrey(), 0);
        panel.view->addSubview(panel.label);
        m_contentView->addSubview(panel.view);
    }

    std::weak_ptr<HVTradeCenterOnePageVC_iphone> weak =
        std::static_pointer_cast<HVTradeCenterOnePageVC_iphone>(shared_from_this());
    m_tradeOffersButton = style::makeRedButton("TRADE OFFERS");
    m_tradeOffersButton->addTarget(
        this, HVScreenAction::calling(weak.lock(), &HVTradeCenterOnePageVC_iphone::onTradeOffersAction),
        platform::ControlEvents::TouchUpInside);
    m_contentView->addSubview(m_tradeOffersButton);
    m_tradeValuesButton = style::makeOutlineButton("TRADE VALUES", style::red());
    m_tradeValuesButton->addTarget(
        this, HVScreenAction::calling(weak.lock(), &HVTradeCenterOnePageVC_iphone::onTradeValuesAction),
        platform::ControlEvents::TouchUpInside);
    m_contentView->addSubview(m_tradeValuesButton);
}

// The texts are set on every appearance rather than at load, so each showing rewrites all three
// labels.
void HVTradeCenterOnePageVC_iphone::viewWillAppear(bool animated) {
    platform::ViewController::viewWillAppear(animated);
    for (int i = 0; i < 3; ++i)
        m_panels[i].label->setText(kPanelTexts[i]);
}

void HVTradeCenterOnePageVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    m_scrollView->setFrame(bounds);
    m_titleView->setFrame({{0, 0}, {width, kTitleHeight}});
    m_titleLabel->setFrame({{kMargin, 0}, {width - 2 * kMargin, kTitleHeight}});
    // Panels start one margin below the title bar, at y 85, 191 and 297, each 96 high with
    // 10-point gaps between them.
    double y = kTitleHeight + kMargin;
    for (Panel& panel : m_panels) {
        panel.view->setFrame({{kMargin, y}, {width - 2 * kMargin, kPanelHeight}});
        panel.image->setFrame({{kMargin, (kPanelHeight - kPictureSize) / 2}, {kPictureSize, kPictureSize}});
        // The label starts after a margin, the picture and a second margin, at x 78, and keeps one
        // margin clear on the right; in a 345-wide panel it is 252 wide and 80 high.
        const double labelX = 2 * kMargin + kPictureSize;
        panel.label->setFrame(
            {{labelX, 8}, {panel.view->frame().width() - labelX - kMargin, kPanelHeight - 16}});
        y += kPanelHeight + kPanelGap;
    }
    // Turns the last panel gap into a full margin: y goes from 403 to 408, so the buttons sit at
    // 408 and 462 and the content ends at 521.
    y += kMargin - kPanelGap;
    m_tradeOffersButton->setFrame({{kMargin, y}, {width - 2 * kMargin, kButtonHeight}});
    y += kButtonHeight + kPanelGap;
    m_tradeValuesButton->setFrame({{kMargin, y}, {width - 2 * kMargin, kButtonHeight}});
    y += kButtonHeight + kMargin;
    // The content height equals y, so the scroll extent ends one margin below the second button.
    m_contentView->setFrame({{0, 0}, {width, y}});
    m_scrollView->setContentSize({width, y});
}

// Records the tap under a selector-style name before handing the URL to the shared opener.
void HVTradeCenterOnePageVC_iphone::onTradeOffersAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOnePageVC_iphone onTradeOffersAction:]");
    platform::URLOpener::shared().openURL(tradeOffersURL());
}

void HVTradeCenterOnePageVC_iphone::onTradeValuesAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOnePageVC_iphone onTradeValuesAction:]");
    platform::URLOpener::shared().openURL(tradeValuesURL());
}
