/*
 * Builds a search-result row in code at the nib's sizes and fills it from a Product. create runs
 * build, which makes the subviews and their layout constraints, and then awakeFromNib. Those
 * constraints serve only as stored numbers. loadProduct and showRating set their constants from
 * measured text and the rating, and layoutSubviews reads them to place every frame by hand.
 * loadProduct ends with setNeedsLayout, and it measures against label frames from the last layout
 * pass, so it first calls layoutIfNeeded. The star views live in a vector that loadProduct sorts
 * by tag, so that index order matches left-to-right order.
 */
#include "shop/HVSearchProductCell.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"

#include "core/model/Product.h"
#include "core/service/ServiceFacade.h"
#include "core/util/HVUtils.h"
#include "core/util/IndexSort.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

using HVSceneLayout::layoutOnly;
using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::Rect;

namespace {

// The nib's layout, in points.
constexpr double kNibWidth = 320;
constexpr double kMargin = 10;
constexpr double kBoxArtWidth = 66;
constexpr double kBoxArtHeight = 88;
// The text column starts at 10 + 66 + 12 = 88 points.
constexpr double kTextLeft = kMargin + kBoxArtWidth + 12;
constexpr double kLineHeight = 17;
constexpr double kLineGap = 3;
constexpr double kStarSide = 14;
constexpr double kStarGap = 1;
constexpr double kRatingFigureWidth = 26;
// 5 * (14 + 1) + 4 + 26 = 105 points: the stars, a 4-point gap and the figure.
constexpr double kRatingViewWidth =
    HVSearchProductCell::kStarCount * (kStarSide + kStarGap) + 4 + kRatingFigureWidth;
constexpr double kDividerGap = 8;
constexpr double kPriceGap = 8;
constexpr double kTitleFontSize = 14;
constexpr double kSmallFontSize = 12;
constexpr double kPriceFontSize = 15;
// The top of the rating scale, which starValue maps to five stars.
constexpr double kRatingCap = 10;

// Labels default to tail truncation on a clear background; callers change the mode where they need
// to.
std::shared_ptr<platform::Label> makeLabel(const char* font, double size, const Color& colour) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(HVUtilsUI::uiColor(colour));
    label->setBackgroundColor(platform::Color::clearColor());
    label->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    return label;
}

// The width bound is the largest float, so the result is the text's full single-line width rather
// than one clipped to the label.
double measuredWidth(const std::string& text, const platform::Font& font, double height) {
    return platform::TextLayout::measure(text, font, {std::numeric_limits<float>::max(), height},
                                         platform::LineBreakMode::TruncateMiddle)
        .width;
}

} // namespace

std::shared_ptr<HVSearchProductCell> HVSearchProductCell::create(const std::string& reuseIdentifier) {
    // Only the class can make a Private, so rows come from create. build must run before
    // awakeFromNib, which reads a constraint that build makes.
    auto cell = std::make_shared<HVSearchProductCell>(Private(), reuseIdentifier);
    cell->build();
    cell->awakeFromNib();
    return cell;
}

HVSearchProductCell::HVSearchProductCell(Private, const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    // The row starts at the nib's 320 by 112 points until the table sizes it.
    setFrame(Rect(0, 0, kNibWidth, kNibHeight));
}

void HVSearchProductCell::registerNib() {
    // The view controller argument is ignored; each request makes a new row through create.
    platform::SceneRegistry::shared().registerNib(
        kNibName, [](platform::ViewController*) { return std::shared_ptr<platform::View>(create()); });
}

void HVSearchProductCell::build() {
    setBackgroundColor(platform::Color::whiteColor().withAlpha(0.92));
    auto content = contentView();
    m_productImage = std::make_shared<platform::ImageView>();
    m_productImage->setContentMode(platform::ContentMode::ScaleAspectFit);
    content->addSubview(m_productImage);

    m_productTitleLabel = makeLabel(HVBrandFont::kBold, kTitleFontSize, HVUtils::DarkGrayColor());
    m_productTitleLabel->setNumberOfLines(2);
    m_productTitleLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    // Starts at one line's height; loadProduct replaces it with the measured title height.
    m_productTitleHeightConstraint =
        layoutOnly(m_productTitleLabel, LayoutAttribute::Height, kLineHeight, "");
    content->addSubview(m_productTitleLabel);

    m_productConsoleLabel = makeLabel(HVBrandFont::kBook, kSmallFontSize, HVUtils::GrayColor());
    content->addSubview(m_productConsoleLabel);

    m_productCondtionLabel = makeLabel(HVBrandFont::kBook, kSmallFontSize, HVUtils::DarkGrayColor());
    // Condition and price widths start at 0, so both labels have no width until loadProduct
    // measures their text.
    m_productCondtionLabelWidthConstraint = layoutOnly(m_productCondtionLabel, LayoutAttribute::Width, 0, "");
    content->addSubview(m_productCondtionLabel);

    m_productPriceLabel = makeLabel(HVBrandFont::kBold, kPriceFontSize, HVUtils::RedColor());
    m_productPriceLabelWidthConstraint = layoutOnly(m_productPriceLabel, LayoutAttribute::Width, 0, "");
    content->addSubview(m_productPriceLabel);

    m_productRatingView = std::make_shared<platform::View>();
    m_productRatingView->setClipsToBounds(true);
    m_productRatingViewWidthConstraint =
        layoutOnly(m_productRatingView, LayoutAttribute::Width, kRatingViewWidth, "");
    // Made in reverse so that the order by tag is what the row must restore.
    for (int i = kStarCount - 1; i >= 0; --i) {
        auto star = std::make_shared<platform::ImageView>(platform::Image::imageNamed(kGreyStar));
        // Star i gets tag 1 + i and sits at x = 15 * i, centred vertically at (17 - 14) / 2 = 1.5.
        // The vector is filled from tag 5 down to tag 1, the reverse of screen order.
        star->setTag(kFirstStarTag + i);
        star->setFrame(Rect(i * (kStarSide + kStarGap), (kLineHeight - kStarSide) / 2, kStarSide, kStarSide));
        m_productRatingView->addSubview(star);
        m_productRatingStarImage.push_back(star);
    }
    m_productRatingValueLabel = makeLabel(HVBrandFont::kBold, kSmallFontSize, HVUtils::GrayColor());
    // The figure starts at 5 * 15 + 4 = 79 and ends at 105, the full width of the rating view.
    m_productRatingValueLabel->setFrame(
        Rect(kStarCount * (kStarSide + kStarGap) + 4, 0, kRatingFigureWidth, kLineHeight));
    m_productRatingView->addSubview(m_productRatingValueLabel);
    content->addSubview(m_productRatingView);

    m_productRatingDividerLine = std::make_shared<platform::View>();
    m_productRatingDividerLine->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
    content->addSubview(m_productRatingDividerLine);
    m_productOutOfStockLabel = makeLabel(HVBrandFont::kBold, kSmallFontSize, HVUtils::RedColor());
    // Starts at the divider gap of 8; showRating sets it to 0 for every product.
    m_productOutOfStockHorizontalSpacingConstraint =
        layoutOnly(m_productOutOfStockLabel, LayoutAttribute::Leading, kDividerGap, "");
    content->addSubview(m_productOutOfStockLabel);

    m_separator = std::make_shared<platform::View>();
    m_separator->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
    content->addSubview(m_separator);
}

void HVSearchProductCell::awakeFromNib() {
    // Keeps the full rating width (105) so showRating can restore it after an unrated product
    // collapsed it to 0.
    m_productRatingViewWidth = m_productRatingViewWidthConstraint->constant();
    auto content = contentView();
    const Rect frame = content->frame();
    // Widens the content view to the screen's width so the first layout matches the device.
    content->setFrame(Rect(frame.x(), frame.y(), platform::Screen::main().bounds().width(), frame.height()));
}

void HVSearchProductCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    // Only the box art is cleared; the texts stay until the next loadProduct overwrites them.
    m_productImage->setImage(nullptr);
}

// Lines from the top: the title (its measured height), the platforms, the condition and price, the
// rating with the availability word.
void HVSearchProductCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect bounds = contentView()->bounds();
    // On a 320-point row the text column is 320 - 88 - 10 = 222 points wide; it is never negative.
    const double width = std::max(0.0, bounds.width() - kTextLeft - kMargin);
    // The box art is centred vertically: (112 - 88) / 2 = 12.
    m_productImage->setFrame(
        Rect(kMargin, (bounds.height() - kBoxArtHeight) / 2, kBoxArtWidth, kBoxArtHeight));
    double y = kMargin + 2;
    m_productTitleLabel->setFrame(Rect(kTextLeft, y, width, m_productTitleHeightConstraint->constant()));
    // The lines below follow the title's actual frame, so a two-line title pushes them down.
    y = m_productTitleLabel->frame().maxY() + kLineGap;
    m_productConsoleLabel->setFrame(Rect(kTextLeft, y, width, kLineHeight));
    y += kLineHeight + kLineGap;
    const double condition = m_productCondtionLabelWidthConstraint->constant();
    m_productCondtionLabel->setFrame(Rect(kTextLeft, y + 1, condition, kLineHeight));
    // An empty condition measures 0 + 1 = 1 point, so the price starts at 89 with no gap. A
    // measured word adds the 8-point gap.
    const double priceX = kTextLeft + condition + (condition > 1 ? kPriceGap : 0);
    m_productPriceLabel->setFrame(
        Rect(priceX, y, std::min(m_productPriceLabelWidthConstraint->constant(), width), kLineHeight + 2));
    y += kLineHeight + kLineGap + 3;
    const double ratingWidth = m_productRatingViewWidthConstraint->constant();
    m_productRatingView->setFrame(Rect(kTextLeft, y, ratingWidth, kLineHeight));
    // With a rating shown and the spacing at 0, x = 88 + 105 = 193. The divider then goes at 201
    // and the availability word at 193 + 17 = 210.
    double x = kTextLeft + ratingWidth + m_productOutOfStockHorizontalSpacingConstraint->constant();
    if (ratingWidth > 0) {
        m_productRatingDividerLine->setFrame(Rect(x + kDividerGap, y + 2, 1, kLineHeight - 4));
        x += 2 * kDividerGap + 1;
    } else {
        // Without a rating the divider has no width, and the word starts right after the collapsed
        // rating view.
        m_productRatingDividerLine->setFrame(Rect(x, y + 2, 0, kLineHeight - 4));
    }
    // The word runs to the right margin, with its width clamped at 0.
    m_productOutOfStockLabel->setFrame(Rect(x, y, std::max(0.0, bounds.maxX() - kMargin - x), kLineHeight));
    m_separator->setFrame(Rect(kMargin, bounds.height() - 0.5, bounds.width() - kMargin, 0.5));
}

double HVSearchProductCell::starValue(double rating) {
    // The negated test also rejects NaN.
    if (!(rating > 0))
        return 0;
    // Ratings past the top of the scale would address stars the row does not have.
    const double bounded = std::min(rating, kRatingCap);
    // Rounds the capped rating to a whole number and halves it. 7.3 gives floor(7.8) = 7, so 3.5
    // stars; 11 is capped to 10, giving 5; 0.2 gives 0.
    return std::floor(bounded + 0.5) * 0.5;
}

std::string HVSearchProductCell::platformText(const std::vector<std::string>& platforms) {
    std::string text;
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        if (i > 0)
            text += ", ";
        // {"PS4", "ELECT"} gives "PS4, Electronics"; an empty list gives an empty string.
        text += platforms[i] == "ELECT" ? std::string("Electronics") : platforms[i];
    }
    return text;
}

std::vector<std::string> HVSearchProductCell::starImageNames() const {
    return m_starImageNames;
}

void HVSearchProductCell::loadProduct(const std::shared_ptr<Product>& product) {
    // Runs any pending layout first, so the frames measured below match the current bounds. A null
    // product gets this layout and nothing else.
    contentView()->layoutIfNeeded();
    if (!product)
        return;
    if (auto facade = ServiceFacade::existingInstance())
        facade->loadImageFromURL(product->getStringAttributeForKey("ImageLargeBox"), m_productImage);
    // After sorting, index i holds the star tagged i + 1 at x = 15 * i. showRating's fill by
    // position relies on this.
    m_productRatingStarImage = sortByObjectTag(std::move(m_productRatingStarImage));
    m_product = product;

    // Titles arrive with XML entities ("&amp;"); the row shows them decoded, as the product page does.
    const std::string name = HVUtils::stringByDecodingXMLEntities(product->name());
    m_productTitleLabel->setText(name);
    // The title is measured within the label's width and at most 36 points (two lines). The
    // constraint gets that height plus 1 for layoutSubviews.
    const auto title = platform::TextLayout::measure(name, m_productTitleLabel->font(),
                                                     {m_productTitleLabel->frame().width(), kTitleMaxHeight},
                                                     platform::LineBreakMode::TruncateMiddle);
    m_productTitleHeightConstraint->setConstant(title.height + 1.0);

    m_productConsoleLabel->setText(platformText(product->platforms()));

    const auto lowest = product->getLowestPrice();
    // A product without a lowest price shows an empty price, measured at 1 point wide.
    const std::string price = lowest ? lowest->formatted() : std::string();
    m_productPriceLabel->setText(price);
    const auto priceFont =
        HVBrandFont::fontWithName(HVBrandFont::kBold, m_productPriceLabel->font().pointSize());
    m_productPriceLabelWidthConstraint->setConstant(
        measuredWidth(price, priceFont, m_productPriceLabel->frame().height()) + 1.0);

    // The availability word and its divider are hidden for every product except pre-release ones,
    // though the word is still set below from any first variant.
    m_productOutOfStockLabel->setHidden(true);
    m_productRatingDividerLine->setHidden(true);
    if (product->isPrelease()) {
        m_productOutOfStockLabel->setHidden(false);
        m_productRatingDividerLine->setHidden(false);
    }

    showRating(product->productRating());

    // Only the first variant sets the condition and availability words. With no variant, or a
    // condition the switch does not list, the earlier text stays.
    const auto& variants = product->productsVariant();
    const auto first = variants.empty() ? nullptr : variants.front();
    if (first) {
        switch (first->variantCondition()) {
        case VariantCondition::New:
            m_productCondtionLabel->setText("New");
            break;
        case VariantCondition::PreOwned:
            m_productCondtionLabel->setText("Pre-Owned");
            break;
        case VariantCondition::Digital:
        case VariantCondition::Download:
            m_productCondtionLabel->setText("Download");
            break;
        case VariantCondition::Refurbished:
            m_productCondtionLabel->setText("Refurbished");
            break;
        default:
            break;
        }
    }
    const auto conditionFont =
        HVBrandFont::fontWithName(HVBrandFont::kBook, m_productCondtionLabel->font().pointSize());
    // Measures whatever text the label now holds, including text left from an earlier product.
    m_productCondtionLabelWidthConstraint->setConstant(
        measuredWidth(m_productCondtionLabel->text(), conditionFont,
                      m_productCondtionLabel->frame().height()) +
        1.0);

    if (first) {
        switch (first->variantAvailability()) {
        case VariantAvailability::NotForSale:
            m_productOutOfStockLabel->setText("Not For Sale");
            break;
        case VariantAvailability::PreRelease:
            m_productOutOfStockLabel->setText("Pre-Order");
            break;
        case VariantAvailability::BackOrder:
            m_productOutOfStockLabel->setText("Back Order");
            break;
        case VariantAvailability::Available:
            m_productOutOfStockLabel->setText("Available");
            break;
        }
    }
    // The constants set above take effect in layoutSubviews.
    setNeedsLayout();
}

void HVSearchProductCell::showRating(float rating) {
    // Resets the spacing to 0 on every call, dropping build's starting 8.
    m_productOutOfStockHorizontalSpacingConstraint->setConstant(0);
    // A rating that is zero, negative or NaN collapses the rating view to 0 width, so the
    // availability word moves left.
    if (!(rating > 0)) {
        m_productRatingViewWidthConstraint->setConstant(0);
        m_productRatingView->setHidden(true);
        return;
    }
    m_productRatingViewWidthConstraint->setConstant(m_productRatingViewWidth);
    m_productRatingView->setHidden(false);
    const double stars = starValue(rating);
    char figure[16];
    // "%.1f" prints 3.5 as "3.5" and 5 as "5.0".
    std::snprintf(figure, sizeof figure, "%.1f", stars);
    m_productRatingValueLabel->setText(figure);
    // Every star starts grey on each call, so nothing carries over from the previous product.
    m_starImageNames.assign(m_productRatingStarImage.size(), kGreyStar);
    // Each whole step k marks star k as half, and the next half step turns it red. For 3.5, stars
    // 1 to 3 end red, star 4 half and star 5 grey. The check below stops at the number of star
    // views.
    for (double k = 0; k < stars; k += 0.5) {
        const auto position = static_cast<std::size_t>(k);
        if (position >= m_productRatingStarImage.size())
            break;
        const bool whole = k == std::floor(k);
        m_starImageNames[position] = whole ? kHalfStar : kRedStar;
    }
    for (std::size_t i = 0; i < m_productRatingStarImage.size(); ++i)
        m_productRatingStarImage[i]->setImage(platform::Image::imageNamed(m_starImageNames[i]));
}
