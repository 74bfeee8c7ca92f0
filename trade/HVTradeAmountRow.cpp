/*
 * Helpers that build and place the estimate's two-column amount row and the white panel under it.
 * The factory functions make the panel, the grey titles and the counting figures in the brand
 * font. addRow adds a Row's labels to a panel once, and layoutRow frames them from a Metrics on
 * each layout. The caller passes the current sub row heights, and a height of 0 hides that part.
 */
#include "trade/HVTradeAmountRow.h"

#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVCountingLabel.h"

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace style = tradestyle;

namespace tradeamounts {

std::shared_ptr<platform::View> whitePanel() {
    auto panel = std::make_shared<platform::View>();
    panel->setBackgroundColor(platform::Color::whiteColor());
    return panel;
}

std::shared_ptr<platform::Label> makeTitle(const std::string& text) {
    // A 12-point bold grey title.
    return style::makeLabel(text, style::kBold, 12, style::grey());
}

std::shared_ptr<platform::Label> makeSubTitle() {
    // An 11-point grey sub title that starts empty.
    return style::makeLabel("", style::kBook, 11, style::grey());
}

std::shared_ptr<HVCountingLabel> makeCountingAmount(double pointSize, const platform::Color& color) {
    auto label = std::make_shared<HVCountingLabel>();
    label->setFont(HVBrandFont::fontWithName(style::kBook, pointSize));
    label->setTextColor(color);
    // A clear background lets the white panel show through behind the figure.
    label->setBackgroundColor(platform::Color::clearColor());
    return label;
}

void addRow(platform::View& panel, const Row& row) {
    // Both columns' titles and amounts go in first, then the sub rows, so sub rows sit above them
    // in the panel's subview order.
    for (const Column* column : {&row.trade, &row.cash}) {
        panel.addSubview(column->title);
        panel.addSubview(column->amount);
    }
    for (const Column* column : {&row.trade, &row.cash})
        if (column->subTitle) {
            panel.addSubview(column->subTitle);
            panel.addSubview(column->subAmount);
        }
}

void layoutRow(const Row& row, double margin, double inner, const Metrics& metrics, double subTitleHeight,
               double subAmountHeight) {
    // Each column takes half of inner, less 6 points of gap. An inner width of 343 gives columns
    // of 171.5 and labels 165.5 wide.
    const double column = inner / 2;
    const double width = column - 6;
    const double amountTop = metrics.titleTop + metrics.titleHeight;
    const double subRowTop = metrics.subRowTop();
    for (int side = 0; side < 2; ++side) {
        const Column& parts = side == 0 ? row.trade : row.cash;
        // side 0 is trade credit at margin. side 1 is cash, one column further right.
        const double x = margin + side * column;
        parts.title->setFrame({{x, metrics.titleTop}, {width, metrics.titleHeight}});
        parts.amount->setFrame({{x, amountTop}, {width, metrics.amountHeight}});
        if (!parts.subTitle)
            continue;
        // The sub row starts at the metrics' subRowTop, but its heights come from the arguments,
        // not from the metrics' full heights.
        parts.subTitle->setFrame({{x, subRowTop}, {width, subTitleHeight}});
        parts.subAmount->setFrame({{x, subRowTop + subTitleHeight}, {width, subAmountHeight}});
        // A height of 0 (the default) hides the part instead of drawing an empty label.
        parts.subTitle->setHidden(subTitleHeight <= 0);
        parts.subAmount->setHidden(subAmountHeight <= 0);
    }
}

} // namespace tradeamounts
