/*
 * Builds and fills one pre-orders table row. build() creates every subview once. loadPreorder()
 * sets text, colours and images from a Preorder, and stores three measured sizes in layout
 * constraints: title height, badge width and order-icon width. layoutSubviews() sets each frame by
 * hand from the content bounds and reads those constraint constants back, so the constraints serve
 * here as holders of sizes. loadPreorder() lays out before measuring the title and asks for layout
 * again at the end so the new constants take effect.
 */
#include "collection/HVPreordersCell.h"

#include "collection/HVCollectionStyle.h"
#include "collection/HVPreorderStatuses.h"

#include "core/model/Preorder.h"
#include "core/model/Store.h"
#include "core/service/Profile.h"
#include "core/service/ServiceFacade.h"
#include "core/service/User.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <nlohmann/json.hpp>

#include <cstdio>

using platform::LayoutAttribute;
using platform::LayoutConstraint;
namespace style = collectionstyle;

namespace {

constexpr double kStripWidth = 5;
constexpr double kArtLeft = 14;
constexpr double kArtWidth = 72;
constexpr double kArtHeight = 96;
// The text column starts 12 points right of the box art: 14 + 72 + 12 = 98.
constexpr double kTextLeft = kArtLeft + kArtWidth + 12;
constexpr double kArrowWidth = 8;
constexpr double kRight = 12;
constexpr double kLineHeight = 16;
constexpr double kOrderIconHeight = 14;

// Walks facade, user, profile and home store in turn. It yields null when any link is missing, so
// callers must allow for no home store.
std::shared_ptr<Store> homeStore() {
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    auto profile = user ? user->profile() : nullptr;
    return profile ? profile->homeStore() : nullptr;
}

} // namespace

// Starting with an empty array keeps preordersStatuses() valid before the first fill. The
// 320-point frame is only an initial size, because layoutSubviews() works from the content bounds.
HVPreordersCell::HVPreordersCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier),
      m_preordersStatuses(std::make_unique<platform::Json>(platform::Json::array())) {
    setFrame({0, 0, 320, kHeight});
    build();
}

HVPreordersCell::~HVPreordersCell() = default;

void HVPreordersCell::build() {
    auto content = contentView();
    m_statusTypeView = std::make_shared<platform::View>();
    content->addSubview(m_statusTypeView);

    m_productImageView = std::make_shared<platform::ImageView>(nullptr);
    m_productImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    content->addSubview(m_productImageView);

    m_titleLabel = style::makeLabel("", style::kBold, 15, platform::Color::blackColor());
    m_titleLabel->setNumberOfLines(2);
    m_titleLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    // The height starts at kTitleMaximum + 1 = 42, and loadPreorder() replaces it with the
    // measured title height plus one.
    m_titleLabelHeightConstraint = LayoutConstraint::make(m_titleLabel, LayoutAttribute::Height,
                                                          kTitleMaximum + 1, "titleLabelHeightConstraint");
    content->addSubview(m_titleLabel);

    m_daysLeftView = std::make_shared<platform::View>();
    // The width starts at 57. loadPreorder() switches it between 57 and kBadgeHiddenWidth (16),
    // and the title and platform lines give up that width either way.
    m_daysLeftViewWidthConstraint = LayoutConstraint::make(m_daysLeftView, LayoutAttribute::Width,
                                                           kBadgeWidth, "daysLeftViewWidthConstraint");
    content->addSubview(m_daysLeftView);
    m_daysLeftValueLabel = style::makeLabel("", style::kCondensedBold, 26, style::darkGrey());
    m_daysLeftValueLabel->setTextAlignment(platform::TextAlignment::Center);
    m_daysLeftValueLabel->setAdjustsFontSizeToFitWidth(true);
    m_daysLeftValueLabel->setMinimumScaleFactor(0.6);
    m_daysLeftView->addSubview(m_daysLeftValueLabel);
    m_daysLeftCaption = style::makeLabel("DAYS LEFT", style::kBold, 8, style::grey());
    m_daysLeftCaption->setTextAlignment(platform::TextAlignment::Center);
    m_daysLeftView->addSubview(m_daysLeftCaption);

    m_platformLabel = style::makeLabel("", style::kBook, 12, style::rgb(117, 106, 102));
    m_platformLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    content->addSubview(m_platformLabel);
    m_releaseDateLabel = style::makeLabel("", style::kBook, 12, style::rgb(71, 64, 61));
    content->addSubview(m_releaseDateLabel);
    m_statusLabel = style::makeLabel("", style::kBold, 12, style::darkGrey());
    m_statusLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    content->addSubview(m_statusLabel);
    m_balanceLabel = style::makeLabel("", style::kBook, 12, style::rgb(71, 64, 61));
    content->addSubview(m_balanceLabel);

    m_orderTypeImageView = std::make_shared<platform::ImageView>(nullptr);
    m_orderTypeImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    // The width starts at 16, and loadPreorder() sets it to the loaded icon's width, or 0 when
    // there is no icon.
    m_orderTypeImageViewWidthConstraint = LayoutConstraint::make(m_orderTypeImageView, LayoutAttribute::Width,
                                                                 16, "orderTypeImageViewWidthConstraint");
    content->addSubview(m_orderTypeImageView);
    m_orderTypeLabel = style::makeLabel("", style::kBold, 11, style::red());
    content->addSubview(m_orderTypeLabel);

    m_thickDividerView = std::make_shared<platform::View>();
    m_thickDividerView->setBackgroundColor(style::offWhite());
    content->addSubview(m_thickDividerView);

    m_navArrowImageView = std::make_shared<platform::ImageView>(nullptr);
    m_navArrowImageView->setContentMode(platform::ContentMode::Center);
    content->addSubview(m_navArrowImageView);
}

void HVPreordersCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const platform::Rect bounds = contentView()->bounds();
    const double width = bounds.width();
    const double height = bounds.height();
    m_statusTypeView->setFrame({{0, 0}, {kStripWidth, height}});
    m_productImageView->setFrame({{kArtLeft, (height - kArtHeight) / 2}, {kArtWidth, kArtHeight}});
    m_navArrowImageView->setFrame({{width - kRight - kArrowWidth, 0}, {kArrowWidth, height}});

    const double badgeWidth = m_daysLeftViewWidthConstraint->constant();
    // This is the right edge of the text and badge area, left of the arrow and a 6-point gap. With
    // a 320-point content width it is 320 − 12 − 8 − 6 = 294, which puts a full badge at x = 237.
    const double right = width - kRight - kArrowWidth - 6;
    m_daysLeftView->setFrame({{right - badgeWidth, 12}, {badgeWidth, 44}});
    m_daysLeftValueLabel->setFrame({{0, 0}, {badgeWidth, 30}});
    m_daysLeftCaption->setFrame({{0, 30}, {badgeWidth, 12}});

    // The title and platform lines stop 4 points short of the badge: 294 − 57 − 98 − 4 = 135
    // points wide for a full badge at width 320.
    const double textWidth = right - badgeWidth - kTextLeft - 4;
    double y = 12;
    const double titleHeight = m_titleLabelHeightConstraint->constant();
    m_titleLabel->setFrame({{kTextLeft, y}, {textWidth, titleHeight}});
    y += titleHeight + 1;
    const double fullWidth = right - kTextLeft;
    m_platformLabel->setFrame({{kTextLeft, y}, {textWidth, kLineHeight}});
    y += kLineHeight;
    m_releaseDateLabel->setFrame({{kTextLeft, y}, {fullWidth, kLineHeight}});
    // The status line never starts above y = 60, which keeps it below the badge that spans y 12 to
    // 56. With a 42-point title, y = 12 + 43 + 16 + 16 = 87.
    y = std::max(y + kLineHeight, 60.0);
    m_statusLabel->setFrame({{kTextLeft, y}, {fullWidth, kLineHeight}});
    y += kLineHeight;
    m_balanceLabel->setFrame({{kTextLeft, y}, {fullWidth, kLineHeight}});
    // The order-type row is anchored to the bottom, whatever the lines above take. With a
    // 132-point content height it sits at 132 − 12 − 14 = 106.
    const double orderTop = height - 12 - kOrderIconHeight;
    const double iconWidth = m_orderTypeImageViewWidthConstraint->constant();
    m_orderTypeImageView->setFrame({{kTextLeft, orderTop}, {iconWidth, kOrderIconHeight}});
    m_orderTypeLabel->setFrame(
        {{kTextLeft + iconWidth + 5, orderTop - 1}, {fullWidth - iconWidth - 5, kLineHeight}});
    m_thickDividerView->setFrame({{0, height - 6}, {width, 6}});
}

// With a null pre-order only the stored pointer changes, and every view keeps what the previous
// fill set.
void HVPreordersCell::loadPreorder(const std::shared_ptr<Preorder>& preorder) {
    m_preorder = preorder;
    if (!preorder)
        return;
    // Box art loads only when a facade already exists; otherwise the image view keeps its current
    // image.
    if (auto facade = ServiceFacade::existingInstance())
        facade->loadImageFromURL(preorder->boxArtURL(), m_productImageView);

    // The title's height is measured at the width it will have.
    layoutSubviews();
    m_titleLabel->setText(preorder->title());
    // The text is set first so the measurement sees it. The extra point matches the initial
    // 42-point constant.
    m_titleLabelHeightConstraint->setConstant(style::textHeight(*m_titleLabel, kTitleMaximum) + 1);

    m_platformLabel->setText(preorder->platform());
    // A hidden release date becomes empty text, so the line keeps its place in the layout.
    m_releaseDateLabel->setText(preorder->showReleaseDate() ? "Release Date " + preorder->releaseDateString()
                                                            : std::string());

    // A status the configuration does not know shows no text and no colour: nothing of the row's
    // previous pre-order stays.
    *m_preordersStatuses = HVPreorderStatuses::stored();
    // The list is read again on every fill and kept in m_preordersStatuses for
    // preordersStatuses().
    const auto status = HVPreorderStatuses::match(*m_preordersStatuses, preorder->status());
    const platform::Color statusColor = status ? status->color : platform::Color::clearColor();
    m_statusLabel->setText(status ? status->label : std::string());
    m_statusLabel->setTextColor(status ? status->color : style::darkGrey());

    if (preorder->showCountDownTimer()) {
        m_daysLeftView->setHidden(false);
        char digits[32];
        // The day count is shown with at least two digits: 5 shows "05" and 120 shows "120".
        std::snprintf(digits, sizeof digits, "%02lld", static_cast<long long>(preorder->daysLeft()));
        m_daysLeftValueLabel->setText(digits);
        m_daysLeftValueLabel->setTextColor(status ? status->color : style::darkGrey());
        // Restoring 57 matters, because an earlier fill of a reused row may have narrowed the
        // badge to 16.
        m_daysLeftViewWidthConstraint->setConstant(kBadgeWidth);
    } else {
        m_daysLeftView->setHidden(true);
        m_daysLeftValueLabel->setText("");
        // The badge collapses to 16 rather than 0, so the title still stops 20 points before the
        // badge edge.
        m_daysLeftViewWidthConstraint->setConstant(kBadgeHiddenWidth);
    }

    if (preorder->storePickup()) {
        m_orderTypeImageName = "preorders_store_icon_red";
        const auto home = homeStore();
        // The home-store text needs both the home store and the pre-order's store, with equal ids.
        // Otherwise the generic text shows.
        const bool atHome = home && preorder->store() && preorder->store()->storeId() == home->storeId();
        m_orderTypeLabel->setText(atHome ? "Pick Up At Home Store" : "Pick Up At Store");
    } else {
        m_orderTypeImageName = "preorders_ship_icon_red";
        m_orderTypeLabel->setText("Delivery");
    }
    // The name is kept even when no image by that name loads, so orderTypeImageName() still
    // reports the choice.
    auto icon = platform::Image::imageNamed(m_orderTypeImageName);
    m_orderTypeImageView->setImage(icon);

    m_balanceLabel->setText(preorder->balanceDueString() + "*");
    // The colour is reset before markFirstAsterisk, so styling from an earlier fill does not carry
    // over.
    m_balanceLabel->setTextColor(style::rgb(71, 64, 61));
    style::markFirstAsterisk(*m_balanceLabel);

    // These colours, images and the hidden divider are reset on every fill. They do not depend on
    // the pre-order.
    contentView()->setBackgroundColor(platform::Color::whiteColor());
    m_titleLabel->setTextColor(platform::Color::blackColor());
    m_platformLabel->setTextColor(style::rgb(117, 106, 102));
    m_releaseDateLabel->setTextColor(style::rgb(71, 64, 61));
    m_orderTypeLabel->setTextColor(style::red());
    m_thickDividerView->setHidden(true);
    m_navArrowImageView->setImage(platform::Image::imageNamed("Icon_NavArrow_Small"));
    m_statusTypeView->setBackgroundColor(statusColor);
    // A zero width for a missing icon moves the order-type text to kTextLeft + 5.
    m_orderTypeImageViewWidthConstraint->setConstant(icon ? icon->size().width : 0);
    // Frames depend on the three constants changed above, so a fresh layout pass is requested.
    setNeedsLayout();
}
