#pragma once
// The amount row of the trade estimate (game and device panels) and of its summary: trade credit in
// the left column, cash in the right, each a title over its amount, and under them an optional sub
// row (a second title over a second amount) that hides while the screen holds its heights at 0. Also
// the white panel such rows sit on and the estimate's counting figures.
#include "platform/ui/Color.h"

#include <memory>
#include <string>

namespace platform {
class Label;
class View;
} // namespace platform

class HVCountingLabel;

namespace tradeamounts {

// Where a row's parts stand inside its panel; the sub row's heights are its full ones, which the
// screen may hold at 0.
struct Metrics {
    double titleTop;
    double titleHeight;
    double amountHeight;
    double subRowGap; // between the amounts and the sub row
    double subTitleHeight;
    double subAmountHeight;
    double bottom;
    constexpr double subRowTop() const { return titleTop + titleHeight + amountHeight + subRowGap; }
    // The panel's height with the full sub row.
    constexpr double height() const { return subRowTop() + subTitleHeight + subAmountHeight + bottom; }
};

// One column; without a sub title it has no sub row.
struct Column {
    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::Label> amount;
    std::shared_ptr<platform::Label> subTitle;
    std::shared_ptr<platform::Label> subAmount;
};

// Trade credit on the left, cash on the right.
struct Row {
    Column trade;
    Column cash;
};

// The white panel a row (and the screens' other sections) sits on.
std::shared_ptr<platform::View> whitePanel();
// A column's grey title, and its sub row's smaller one.
std::shared_ptr<platform::Label> makeTitle(const std::string& text = {});
std::shared_ptr<platform::Label> makeSubTitle();
// The estimate's figures, which count up to each new amount.
std::shared_ptr<HVCountingLabel> makeCountingAmount(double pointSize, const platform::Color& color);

// Adds both columns' titles and amounts to `panel`, then their sub rows.
void addRow(platform::View& panel, const Row& row);
// Places both columns side by side across `inner` points from `margin`; a sub row part is hidden
// while its height is 0.
void layoutRow(const Row& row, double margin, double inner, const Metrics& metrics, double subTitleHeight = 0,
               double subAmountHeight = 0);

} // namespace tradeamounts
