#include "shell/HVHomeVC_iphone.h"

#include "core/model/Promo.h"
#include "core/util/HVUtils.h"
#include "shell/HVAppDelegate.h"
#include "shell/HVUtilsUI.h"

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

namespace {

using platform::LayoutAttribute;
using platform::LayoutConstraint;

constexpr double kTitleTop = 20;
constexpr double kTitleHeight = 44;
constexpr double kBannerHeight = 220;

struct DefaultPromo {
    const char* promoId;
    const char* callToAction;
    const char* imageName;
    PromoType type;
    const char* url;
    const char* filter;
    const char* category;
};

// The home screen's own promotions, shown while the server has none.
constexpr DefaultPromo kDefaultPromos[] = {
    {"promo0", "START TRADING", "promo_placeholder_trade", PromoType::TradeCenter, "", "", ""},
    {"promo1", "LEARN HOW", "promo_placeholder_lmr", PromoType::WebExternal,
     "https://m.vantorra.com/LumoraRewards/Home/Benefits", "", ""},
    {"promo2", "BUY NOW", "promo_placeholder_preowned", PromoType::FacetSearch, "", "Condition", "Pre-Owned"},
};

} // namespace

std::shared_ptr<HVHomeVC_iphone> HVHomeVC_iphone::create() {
    return std::make_shared<HVHomeVC_iphone>();
}

void HVHomeVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());

    // A dark header, so the navigation controller's white drawer button shows over it.
    auto header = std::make_shared<platform::View>();
    header->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));
    LayoutConstraint::make(header, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(header, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(header, LayoutAttribute::Top, 0);
    LayoutConstraint::make(header, LayoutAttribute::Height, kTitleTop + kTitleHeight);
    view()->addSubview(header);

    m_titleLabel = std::make_shared<platform::Label>();
    m_titleLabel->setText("HOME");
    m_titleLabel->setTextColor(platform::Color::whiteColor());
    m_titleLabel->setFont(platform::Font::fontWithName("SolidoHV-Bold", 18));
    m_titleLabel->setTextAlignment(platform::TextAlignment::Center);
    LayoutConstraint::make(m_titleLabel, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_titleLabel, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(m_titleLabel, LayoutAttribute::Top, kTitleTop);
    LayoutConstraint::make(m_titleLabel, LayoutAttribute::Height, kTitleHeight);
    view()->addSubview(m_titleLabel);

    m_bannerView = std::make_shared<platform::View>();
    m_bannerView->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::RedColor()));
    m_bannerView->setClipsToBounds(true);
    LayoutConstraint::make(m_bannerView, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(m_bannerView, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(m_bannerView, LayoutAttribute::Top, kTitleTop + kTitleHeight);
    LayoutConstraint::make(m_bannerView, LayoutAttribute::Height, kBannerHeight);
    view()->addSubview(m_bannerView);

    m_bannerImageView = std::make_shared<platform::ImageView>();
    m_bannerImageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    for (auto attribute :
         {LayoutAttribute::Leading, LayoutAttribute::Trailing, LayoutAttribute::Top, LayoutAttribute::Bottom})
        LayoutConstraint::make(m_bannerImageView, attribute, 0);
    m_bannerView->addSubview(m_bannerImageView);

    m_bannerLabel = std::make_shared<platform::Label>();
    m_bannerLabel->setFont(platform::Font::fontWithName("SolidoHV-Book", 20));
    m_bannerLabel->setTextColor(platform::Color::whiteColor());
    m_bannerLabel->setTextAlignment(platform::TextAlignment::Center);
    LayoutConstraint::make(m_bannerLabel, LayoutAttribute::Leading, 10);
    LayoutConstraint::make(m_bannerLabel, LayoutAttribute::Trailing, 10);
    LayoutConstraint::make(m_bannerLabel, LayoutAttribute::Bottom, 10);
    LayoutConstraint::make(m_bannerLabel, LayoutAttribute::Height, 30);
    m_bannerView->addSubview(m_bannerLabel);

    showBanner();
}

void HVHomeVC_iphone::setPromos(std::vector<std::shared_ptr<Promo>> promos) {
    m_promos = std::move(promos);
    m_showsDefaultPromos = false;
    // The first banner's picture comes with firstPromoImageLoaded.
    m_bannerImage = nullptr;
    showBanner();
}

void HVHomeVC_iphone::loadDefaultPromos() {
    m_promos.clear();
    for (const auto& entry : kDefaultPromos) {
        auto promo = std::make_shared<Promo>();
        promo->setPromoId(entry.promoId);
        promo->setCallToAction(entry.callToAction);
        promo->setType(entry.type);
        promo->setUrl(entry.url);
        promo->setFilter(entry.filter);
        promo->setCategory(entry.category);
        m_promos.push_back(std::move(promo));
    }
    m_showsDefaultPromos = true;
    m_bannerImage = platform::Image::imageNamed(kDefaultPromos[0].imageName);
    showBanner();
    removeSplash();
}

// The banner shows the first promotion, whose picture is the one loaded first.
void HVHomeVC_iphone::firstPromoImageLoaded(const std::shared_ptr<Promo>& promo) {
    m_showsDefaultPromos = false;
    m_bannerImage = promo ? promo->image() : nullptr;
    showBanner();
    removeSplash();
}

void HVHomeVC_iphone::showBanner() {
    if (!isViewLoaded() || !m_bannerImageView)
        return;
    m_bannerImageView->setImage(m_bannerImage);
    m_bannerLabel->setText(m_promos.empty() ? std::string() : m_promos.front()->callToAction());
}

void HVHomeVC_iphone::removeSplash() {
    if (auto delegate = HVAppDelegate::shared())
        delegate->killSplash();
}
