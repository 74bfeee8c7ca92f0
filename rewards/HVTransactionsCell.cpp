/*
 * Builds one points-history row and keeps its layout in step with its text. The constructor adds
 * the title, date and points labels and a divider to the content view. loadEvent and loadItem fill
 * those labels, routing the number through pointsText, which prefixes a minus sign to the
 * formatter's grouped magnitude. Each load then marks the cell for layout, so layoutSubviews
 * resizes the points column to the new text before the title and date take the remaining width.
 */
#include "rewards/HVTransactionsCell.h"

#include "rewards/HVRewardsStyle.h"

#include "core/model/OrderItem.h"
#include "core/model/RewardsEvent.h"

#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace style = rewardsstyle;

namespace {

constexpr double kMargin = 16;

} // namespace

HVTransactionsCell::HVTransactionsCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    // A starting frame only; layoutSubviews recomputes every frame from the content view's real
    // bounds.
    setFrame({0, 0, 320, kHeight});
    setBackgroundColor(platform::Color::whiteColor());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto content = contentView();
    m_activityTitleLabel = style::makeLabel("", style::kBold, 15, style::darkGrey());
    m_activityTitleLabel->setLineBreakMode(platform::LineBreakMode::TruncateTail);
    content->addSubview(m_activityTitleLabel);
    m_dateLabel = style::makeLabel("", style::kBook, 13, style::grey());
    content->addSubview(m_dateLabel);
    m_activityPointsValueLabel = style::makeLabel("", style::kBold, 15, style::red());
    m_activityPointsValueLabel->setTextAlignment(platform::TextAlignment::Right);
    content->addSubview(m_activityPointsValueLabel);
    m_dividerView = std::make_shared<platform::View>();
    m_dividerView->setBackgroundColor(style::lightGrey());
    content->addSubview(m_dividerView);
}

std::string HVTransactionsCell::pointsText(double points) const {
    // The formatter groups the magnitude; the sign is written here so that every negative reads the
    // same whatever the locale's minus sign.
    const std::string magnitude = m_numberFormater.stringFromNumber(points < 0 ? -points : points);
    return (points < 0 ? "-" : "") + magnitude + " points";
}

void HVTransactionsCell::loadEvent(const RewardsEvent& event) {
    m_activityTitleLabel->setText(event.title());
    m_activityPointsValueLabel->setText(pointsText(event.basePoints()));
    // The colour is set on every load because a reused cell may carry the red of an earlier item
    // row.
    m_activityPointsValueLabel->setTextColor(style::darkGrey());
    m_dateLabel->setText(event.formattedDate());
    // The points column's width depends on the new text, so a fresh layout pass is needed after
    // each load.
    setNeedsLayout();
}

void HVTransactionsCell::loadItem(const OrderItem& item) {
    m_activityTitleLabel->setText(item.title());
    // The cost is negated so spending reads as negative: itemPoints 500 gives pointsText(-500),
    // which gives "-500 points".
    m_activityPointsValueLabel->setText(pointsText(-item.itemPoints()));
    m_activityPointsValueLabel->setTextColor(style::red());
    m_dateLabel->setText(item.formattedDate());
    setNeedsLayout();
}

void HVTransactionsCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const double width = bounds.width();
    // The points take what their text needs (at most half the row), the title the rest.
    const double pointsWidth =
        std::min(std::ceil(m_activityPointsValueLabel->intrinsicContentSize().width) + 2, width / 2);
    m_activityPointsValueLabel->setFrame({width - kMargin - pointsWidth, 0, pointsWidth, bounds.height()});
    const double textWidth = std::max(0.0, width - 3 * kMargin - pointsWidth);
    // The title sits just above the row's midline and the date just below it: at height 64, the
    // title spans y 12 to 32 and the date y 34 to 52.
    m_activityTitleLabel->setFrame({kMargin, bounds.height() / 2 - 20, textWidth, 20});
    m_dateLabel->setFrame({kMargin, bounds.height() / 2 + 2, textWidth, 18});
    // The divider starts at the left margin and runs to the right edge.
    m_dividerView->setFrame({kMargin, bounds.height() - 1, std::max(0.0, width - kMargin), 1});
}
