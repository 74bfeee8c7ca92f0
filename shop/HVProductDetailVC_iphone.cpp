/*
 * Builds the iPhone product page from its Product once the view loads: it fills the title block,
 * orders the variants by condition, shows one buy-button view per sellable variant with its
 * formatted price, writes up to two of those prices into the title banner, and collapses the rows
 * the product has no data for. The set-up steps in viewDidLoad share state and depend on their
 * order: readRating sets m_rating before the buy buttons check it, and orderVariants fills the
 * variant list that both button set-ups walk. Gesture, timer and animation closures hold the page
 * only weakly. The media tabs' container height follows HVSegmentDelegate callbacks.
 */
#include "shop/HVProductDetailVC_iphone.h"

#include "shell/HVNavigationController.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVCountingLabel.h"

#include "core/model/Product.h"
#include "core/model/ProductVariant.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/NumberFormatter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewAnimator.h"

#include <nlohmann/json.hpp>

#include <cmath>

using platform::LayoutConstraint;
using platform::View;

namespace {

// Spread across the rating: the timer fires every kStarFillSeconds / m_rating seconds.
constexpr double kStarFillSeconds = 0.25;
constexpr double kScoreSeconds = 0.4;
constexpr int kEaseOut = 2;
// The container's top spacing when the product has variants but none is physical.
constexpr double kContainerVCTopWithoutPhysical = 30;

// Hides the view and also collapses it through hideView, so both isHidden and isCollapsed report
// it.
void collapse(const std::shared_ptr<View>& view) {
    view->setHidden(true);
    HVProductDetailVC_iphone::hideView(view);
}

} // namespace

std::shared_ptr<HVProductDetailVC_iphone> HVProductDetailVC_iphone::create() {
    return std::make_shared<HVProductDetailVC_iphone>();
}

HVProductDetailVC_iphone::HVProductDetailVC_iphone() {
    setHidesBottomBarWhenPushed(true);
}

// The timer's closure holds the page only weakly, but the timer itself would keep firing until
// invalidated.
HVProductDetailVC_iphone::~HVProductDetailVC_iphone() {
    if (m_starTimer)
        m_starTimer->invalidate();
}

std::string HVProductDetailVC_iphone::formatPrice(const ProductVariant& variant) const {
    // A variant without a price shows a price of nothing rather than a made-up amount.
    return variant.variantPrice() ? m_moneyFormater->stringFromCents(variant.variantPrice()->cents()) : "";
}

void HVProductDetailVC_iphone::viewDidLoad() {
    ViewController::viewDidLoad();
    // Must exist before setUpPreReleaseButtons or setUpReleasedButtons call formatPrice.
    m_moneyFormater = std::make_shared<platform::NumberFormatter>(platform::NumberFormatter::Style::Currency);
    // An empty product stands in when none was set, so every later step can dereference m_product.
    if (!m_product)
        m_product = std::make_shared<Product>();

    setUpAvailability();

    const auto boxArt = m_product->getBoxArtURL();
    // Art is loaded only for a set, non-empty URL without "no_image"; otherwise the image is
    // hidden and collapsed and the header gets height 0.
    if (boxArt && !boxArt->empty() && boxArt->find("no_image") == std::string::npos) {
        if (auto facade = ServiceFacade::sharedInstance())
            facade->loadImageFromURL(boxArt, m_boxArtImg);
    } else {
        hideView(m_boxArtImg);
        m_boxArtImg->setHidden(true);
        m_headerHeightConstraint->setConstant(0);
    }
    setUpTitleBlock();
    embedSegmentController();
    // Must run before setUpReleasedButtons, which collapses the rating view when m_rating <= 0.
    readRating();
    // Fills productsVariant, which both button set-ups iterate.
    orderVariants();
    if (m_product->isPrelease())
        setUpPreReleaseButtons();
    else
        setUpReleasedButtons();

    // Without a release date the row's height and top spacing both drop to 0, so it leaves no gap.
    if (m_product->hasReleaseDate()) {
        m_releaseDateLabel->setText(m_product->getReleaseDateString());
    } else {
        m_releaseDateHeight->setConstant(0);
        m_releaseDateTop->setConstant(0);
    }
    if (!m_product->isOnlineOnly()) {
        m_onlineOnlyHeight->setConstant(0);
        m_onlineOnlyTop->setConstant(0);
    }
    // Runs after the button set-ups because it reads which buy-button views they left hidden.
    stackButtons();

    m_isFirstLoad = true;
    // Closures capture this weak reference, so recognizers held by the views do not keep the page
    // alive.
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    m_headerArt->addGestureRecognizer(
        std::make_shared<platform::PanGestureRecognizer>([weak](platform::GestureRecognizer& recognizer) {
            auto page = weak.lock();
            if (!page)
                return;
            auto& pan = static_cast<platform::PanGestureRecognizer&>(recognizer);
            page->handleHeaderDrag(pan.state(), pan.velocityInView(page->m_headerArt.get()));
        }));

    setUpAgeRating();

    m_bannerView->addGestureRecognizer(
        std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer&) {
            if (auto page = weak.lock())
                page->bannerTapped();
        }));
    if (auto name = std::dynamic_pointer_cast<platform::Label>(m_bannerView->viewWithTag(kBannerNameTag)))
        name->setText(HVUtils::stringByDecodingXMLEntities(m_product->name()));
    // The banner starts fully transparent.
    m_bannerView->setAlpha(0);

    if (!m_isWhiteGlove) {
        m_headerArt->setHidden(true);
        collapse(m_recommendsContainer);
    }
    // The box art's resting Y, read after the header's height may have been zeroed above.
    m_boxArtStartY = m_boxArtImgY->constant();
    m_isNavBarShowing = true;
    setupGameLibraryView();
    setUpBuyActions();

    AnalyticsEventFactory::productDetails(m_product->productID());
    TouchEventManager::trackTouchEventWithCustomStr("Load Product Detail Page For Product ID:" +
                                                    m_product->productID());
    scrollView()->setDelegate(weak);
}

void HVProductDetailVC_iphone::setUpTitleBlock() {
    const std::string title = HVUtils::stringByDecodingXMLEntities(m_product->name());
    m_gameTitle->setText(title);
    // Falls back to 183 points while the label has no laid-out width; the height limit of 100000
    // lets only the width constrain the measure.
    const double width = m_gameTitle->frame().width() > 0 ? m_gameTitle->frame().width() : 183;
    const auto measured = platform::TextLayout::measure(
        title, HVBrandFont::fontWithName(HVBrandFont::kBook, m_gameTitle->font().pointSize()),
        {width, 100000}, platform::LineBreakMode::WordWrap);
    // Rounds up to whole points, e.g. a measured 37.2 becomes 38.
    m_gameTitleHeight->setConstant(std::ceil(measured.height));

    std::string platforms;
    // Joins with ", ": {"PS4", "Xbox One"} gives "PS4, Xbox One"; no platforms give an empty
    // label.
    for (const auto& name : m_product->platforms())
        platforms = platforms.empty() ? name : platforms + ", " + name;
    m_platformLbl->setText(platforms);
    m_publisherLbl->setText(m_product->getStringAttributeForKey("Publisher"));
    m_developerLbl->setText(m_product->getStringAttributeForKey("Developer"));
}

void HVProductDetailVC_iphone::readRating() {
    const platform::Json value = m_product->getNumberAttributeForKey("AverageRating");
    const float number = value.is_number() ? value.get<float>() : 0.0f;
    // -1 and non-numbers give 0; otherwise the value is rounded and halved, e.g. 7.4 rounds to 7
    // and gives 3.5 stars.
    m_rating = number == -1.0f ? 0.0f : std::round(number) * 0.5f;
    // Ratings outside the scale's ends fill no more than five stars and no fewer than none.
    m_rating = std::clamp(m_rating, 0.0f, 5.0f);
}

// Pre-releases list the New pre-order then the digital pre-order; released products list used,
// new, digital. Absent variants are skipped and the result replaces the product's variant list.
void HVProductDetailVC_iphone::orderVariants() {
    std::vector<std::shared_ptr<ProductVariant>> shown;
    auto add = [&](std::shared_ptr<ProductVariant> variant) {
        if (variant)
            shown.push_back(std::move(variant));
    };
    if (m_product->isPrelease()) {
        add(m_product->getNewPreOrderVariant());
        add(m_product->getDigitalPreOrderVariant());
    } else {
        add(m_product->getUsedVariant());
        add(m_product->getNewVariant());
        add(m_product->getDigitalVariant());
    }
    m_product->setProductsVariant(std::move(shown));
}

void HVProductDetailVC_iphone::writeBannerPrice(const char* format, const std::string& price) {
    // The counter starts at kBannerFirstPriceTag (50), so only the first two prices written reach
    // the banner (tags 50 and 51); later calls do nothing.
    if (m_bannerCounter > kBannerSecondPriceTag)
        return;
    if (auto label = std::dynamic_pointer_cast<platform::Label>(m_bannerView->viewWithTag(m_bannerCounter))) {
        std::string text = format;
        // Every format passed in contains "%@": "NEW %@" with "$59.99" gives "NEW $59.99".
        text.replace(text.find("%@"), 2, price);
        label->setText(text);
    }
    // Advances even when the tagged label is missing, so that slot is used up.
    ++m_bannerCounter;
}

void HVProductDetailVC_iphone::setUpPreReleaseButtons() {
    hideHomeStoreAvailability();
    for (const auto& variant : m_product->productsVariant()) {
        std::shared_ptr<View> shownView;
        const char* format = nullptr;
        // Only New and Digital pre-orders get a view; any other condition is skipped and writes no
        // banner price.
        if (variant->variantCondition() == VariantCondition::New) {
            shownView = m_preOrderBtnView;
            format = "PRE-ORDER NEW %@";
        } else if (variant->variantCondition() == VariantCondition::Digital) {
            shownView = m_preOrderDownloadBtnView;
            format = "PRE-ORDER DOWNLOAD %@";
        }
        if (!shownView)
            continue;
        shownView->setHidden(false);
        const std::string price = formatPrice(*variant);
        if (auto label =
                std::dynamic_pointer_cast<platform::Label>(shownView->viewWithTag(kPreOrderPriceTag)))
            label->setText(price);
        writeBannerPrice(format, price);
    }
    // Pre-order views no variant uncovered are collapsed so they take no space.
    for (const auto& preOrder : {m_preOrderBtnView, m_preOrderDownloadBtnView})
        if (preOrder->isHidden())
            hideView(preOrder);
    // Pre-releases show no store availability, stars or score.
    collapse(m_nearbyAvailabilityView);
    m_starsView->setHidden(true);
    m_scoreLbl->setHidden(true);
}

void HVProductDetailVC_iphone::setUpReleasedButtons() {
    for (const auto& variant : m_product->productsVariant()) {
        const auto condition = variant->variantCondition();
        const std::string price = formatPrice(*variant);
        // Pre-Owned and Refurbished share the pre-owned view; only the caption tells them apart.
        if (condition == VariantCondition::PreOwned || condition == VariantCondition::Refurbished) {
            m_preOwnedBtnView->setHidden(false);
            m_isPhysical = true;
            if (condition == VariantCondition::Refurbished)
                if (auto caption = std::dynamic_pointer_cast<platform::Label>(
                        m_preOwnedBtnView->viewWithTag(kConditionCaptionTag)))
                    caption->setText("REFURBISHED");
            setUpPreOwnedPrices(*variant);
            writeBannerPrice("PRE-OWNED %@", price);
        } else if (condition == VariantCondition::New) {
            m_buyNewBtnView->setHidden(false);
            m_isPhysical = true;
            if (auto label =
                    std::dynamic_pointer_cast<platform::Label>(m_buyNewBtnView->viewWithTag(kNewPriceTag)))
                label->setText(price);
            // A New copy that is not Available is greyed and disabled only when the product is
            // also online-only.
            if (variant->variantAvailability() != VariantAvailability::Available &&
                m_product->isOnlineOnly()) {
                m_buyNewBtn->setEnabled(false);
                m_buyNewBtn->setAlpha(0.5);
            }
            writeBannerPrice("NEW %@", price);
        } else if (condition == VariantCondition::Digital &&
                   variant->variantAvailability() == VariantAvailability::Available) {
            m_downloadBtnView->setHidden(false);
            if (auto label = std::dynamic_pointer_cast<platform::Label>(
                    m_downloadBtnView->viewWithTag(kDownloadPriceTag)))
                label->setText(price);
            writeBannerPrice("DOWNLOAD %@", price);
        }
    }
    // Released products never use the pre-order views, so they are collapsed with their top
    // spacing zeroed.
    hideView(m_preOrderBtnView);
    hideView(m_preOrderDownloadBtnView);
    m_preorderBtnTop->setConstant(0);
    m_preOrderDownloadTop->setConstant(0);
    // With variants but none physical, store availability goes and the container moves up; an
    // empty variant list leaves the layout as it is.
    if (!m_isPhysical && !m_product->productsVariant().empty()) {
        collapse(m_nearbyAvailabilityView);
        hideHomeStoreAvailability();
        m_containerVCTop->setConstant(kContainerVCTopWithoutPhysical);
        m_preOwnedBtnView->setHidden(true);
        m_buyNewBtnView->setHidden(true);
    }
    if (m_rating <= 0) {
        collapse(m_productRatingView);
        m_productRatingViewHeight->setConstant(0);
    }
}

void HVProductDetailVC_iphone::setUpPreOwnedPrices(const ProductVariant& variant) {
    auto label = [&](int tag) {
        return std::dynamic_pointer_cast<platform::Label>(m_preOwnedBtnView->viewWithTag(tag));
    };
    const std::string regular = formatPrice(variant);
    // A member price shows the regular and member rows with their captions; otherwise only the
    // single-price label shows.
    const bool member = variant.hasProPrice();
    for (int tag : {kRegularPriceTag, kMemberPriceTag, kMemberCaptionTag, kRegularCaptionTag})
        label(tag)->setHidden(!member);
    label(kSinglePriceTag)->setHidden(member);
    if (!member) {
        label(kSinglePriceTag)->setText(regular);
        return;
    }
    label(kRegularPriceTag)->setText(regular);
    label(kMemberPriceTag)->setText(m_moneyFormater->stringFromCents(variant.variantProPrice().cents()));
    const double viewWidth = m_preOwnedBtnView->frame().width();
    const double captionWidth = label(kConditionCaptionTag)->frame().width();
    auto widthOf = [](const platform::Label& text, double maxWidth, double maxHeight) {
        return platform::TextLayout::measure(text.text(), text.font(), {std::max(0.0, maxWidth), maxHeight},
                                             platform::LineBreakMode::TruncateMiddle, 1)
            .width;
    };
    // Each price label's width is its measured one-line text, limited to the view's width minus
    // the condition caption and the row's own caption, plus 1; e.g. 300 − 80 − 60 gives a limit of
    // 160. Negative limits become 0.
    m_preOwnedRegPriceWidth->setConstant(
        widthOf(*label(kRegularPriceTag),
                viewWidth - captionWidth - label(kRegularCaptionTag)->frame().width(),
                m_preOwnedBtnView->frame().height()) +
        1);
    m_preOwnedProPriceWidth->setConstant(
        widthOf(*label(kMemberPriceTag), viewWidth - captionWidth - label(kMemberCaptionTag)->frame().width(),
                label(kMemberPriceTag)->frame().height() > 0 ? label(kMemberPriceTag)->frame().height()
                                                             : 22) +
        1);
}

// Zeros the top spacing of the first visible buy-button view so the stack starts flush: with only
// the download view shown, m_downloadBtnTop becomes 0.
void HVProductDetailVC_iphone::stackButtons() {
    if (m_preOwnedBtnView->isHidden())
        hideView(m_preOwnedBtnView);
    if (m_buyNewBtnView->isHidden()) {
        hideView(m_buyNewBtnView);
        m_buyNewBtnTop->setConstant(0);
    } else if (m_preOwnedBtnView->isHidden()) {
        m_buyNewBtnTop->setConstant(0);
    }
    if (m_downloadBtnView->isHidden()) {
        hideView(m_downloadBtnView);
        m_downloadBtnTop->setConstant(0);
    } else if (m_preOwnedBtnView->isHidden() && m_buyNewBtnView->isHidden()) {
        m_downloadBtnTop->setConstant(0);
    }
}

void HVProductDetailVC_iphone::setUpAgeRating() {
    m_esrbTextView->setEditable(false);
    m_esrbTextView->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 12));
    std::string descriptors;
    const platform::Json list = m_product->getArrayAttributeForKey("EsrbDescriptors");
    // Non-array attributes and non-string entries are ignored; an empty result shows "No
    // descriptors".
    if (list.is_array())
        for (const auto& entry : list)
            if (entry.is_string())
                descriptors += (descriptors.empty() ? "" : ", ") + entry.get<std::string>();
    m_esrbTextView->setText(descriptors.empty() ? "No descriptors" : descriptors);
    const auto image = Product::getESRBImage(m_product->getStringAttributeForKey("EsrbRating"));
    auto picture = image ? platform::Image::imageNamed(*image) : nullptr;
    // An unknown rating or a missing image collapses the whole age-rating row.
    if (picture)
        m_esrbImgView->setImage(picture);
    else
        collapse(m_esrbRatingView);
}

void HVProductDetailVC_iphone::handleSearchBtn() {
    if (auto nav = std::dynamic_pointer_cast<HVNavigationController>(navigationController()))
        nav->presentSearch();
}

std::vector<std::shared_ptr<View>> HVProductDetailVC_iphone::shownBuyButtonViews() const {
    std::vector<std::shared_ptr<View>> shown;
    // Listed in the fixed order pre-owned, new, download, pre-order, pre-order download; a view
    // counts as shown only when neither hidden nor collapsed.
    for (const auto& buttonView : {m_preOwnedBtnView, m_buyNewBtnView, m_downloadBtnView, m_preOrderBtnView,
                                   m_preOrderDownloadBtnView})
        if (!buttonView->isHidden() && !isCollapsed(*buttonView))
            shown.push_back(buttonView);
    return shown;
}

// Stars and score.

void HVProductDetailVC_iphone::calculateStarRating() {
    // No timer for a zero rating, which also keeps the interval's divisor from being 0.
    if (m_rating <= 0)
        return;
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    m_starTimer =
        platform::Timer::scheduledTimer(kStarFillSeconds / m_rating, true, [weak](platform::Timer& timer) {
            if (auto page = weak.lock())
                page->starAnimation();
            else
                timer.invalidate();
        });
}

void HVProductDetailVC_iphone::starAnimation() {
    const int tag = static_cast<int>(m_ratingCounter) + 1;
    m_ratingCounter += 0.5f;
    if (auto star = std::dynamic_pointer_cast<platform::ImageView>(m_starsView->viewWithTag(tag))) {
        const bool whole = m_ratingCounter == std::floor(m_ratingCounter);
        star->setImage(platform::Image::imageNamed(whole ? "icon_star_red" : "icon_star_half"));
    }
    if (m_ratingCounter >= m_rating && m_starTimer) {
        m_starTimer->invalidate();
        m_starTimer.reset();
    }
}

// Counts from 0 up to m_rating over 0.4 seconds, shown with one decimal.
void HVProductDetailVC_iphone::countScore() {
    m_scoreLbl->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, m_scoreLbl->font().pointSize()));
    m_scoreLbl->setMethod(kEaseOut);
    m_scoreLbl->setFormat("%.1f");
    m_scoreLbl->countFrom(0, m_rating, kScoreSeconds);
}

// The media tabs' container.

void HVProductDetailVC_iphone::updateContainterSize(float height) {
    // Sets the height at once, without animation.
    m_segControllerHeight->setConstant(height);
}

// With state false the height animates now; with state true it is set, unanimated, once an empty
// 0.5-second animation completes.
void HVProductDetailVC_iphone::segmentContainerNeedsResize(int height, bool state) {
    view()->layoutIfNeeded();
    if (!state)
        animateContainerHeight(height);
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    platform::ViewAnimator::animate(
        0.5, [] {},
        [weak, height, state](bool) {
            if (auto page = weak.lock(); page && state)
                page->m_segControllerHeight->setConstant(height);
        });
}

void HVProductDetailVC_iphone::animateContainerHeight(int height) {
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    platform::ViewAnimator::animate(0.4, [weak, height] {
        if (auto page = weak.lock()) {
            page->m_segControllerHeight->setConstant(height);
            page->view()->layoutIfNeeded();
        }
    });
}
