/*
 * Builds one table row that shows a variant title, with a gray chevron at the right and a hairline
 * separator along the bottom. create constructs the cell at screen width and default height, then
 * build adds the subviews once. loadTitle measures the text, keeps that height in the label's
 * height constraint and grows the row to fit. layoutSubviews reads the constraint back, so the
 * measured height survives later layout passes.
 */
#include "trade/HVTCElectronicsModelCell.h"

#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVSceneLayout.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <algorithm>

using platform::Rect;

namespace {

constexpr double kChevronWidth = 8;
constexpr double kChevronGap = 10;
// The one-line title height used until loadTitle measures real text. With kTitleTop at 14, the
// default row is 2 * 14 + 18 = 46 points tall.
constexpr double kLineHeight = 18;

} // namespace

std::shared_ptr<HVTCElectronicsModelCell>
HVTCElectronicsModelCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<HVTCElectronicsModelCell>(Private(), reuseIdentifier);
    cell->build();
    return cell;
}

HVTCElectronicsModelCell::HVTCElectronicsModelCell(Private, const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    // The row starts as wide as the main screen and 46 points tall; loadTitle changes only the
    // height.
    setFrame(Rect(0, 0, platform::Screen::main().bounds().width(), 2 * kTitleTop + kLineHeight));
}

void HVTCElectronicsModelCell::registerPrototype(platform::TableView& table) {
    // The factory goes through create, so build has run on every cell the table makes.
    // layoutSubviews dereferences the subviews that build creates.
    table.registerCellFactory(kReuseIdentifier, [](const std::string& identifier) {
        return std::shared_ptr<platform::TableViewCell>(create(identifier));
    });
}

void HVTCElectronicsModelCell::build() {
    setBackgroundColor(platform::Color::whiteColor());
    contentView()->setFrame(bounds());
    // The title keeps kTitleLeft clear on both sides, plus the chevron and its gap. On a 375-point
    // row that is 375 - 15 - 10 - 8 - 15 = 327 points.
    const double width = bounds().width() - kTitleLeft - kChevronGap - kChevronWidth - kTitleLeft;
    m_titleLabel = tradestyle::makeLabel("", tradestyle::kBold, kTitleFontSize, tradestyle::darkGrey(), 0);
    m_titleLabel->setLineBreakMode(platform::LineBreakMode::TruncateMiddle);
    m_titleLabel->setFrame(Rect(kTitleLeft, kTitleTop, width, kLineHeight));
    // The title height is kept in this constraint's constant. layoutSubviews copies it onto the
    // label's frame, and loadTitle replaces it.
    m_titleLabelHeightConstraint = HVSceneLayout::layoutOnly(m_titleLabel, platform::LayoutAttribute::Height,
                                                             kLineHeight, "titleLabelHeight");
    contentView()->addSubview(m_titleLabel);

    auto chevron = std::make_shared<platform::ImageView>(platform::Image::imageNamed("icon_chevron_gray"));
    chevron->setContentMode(platform::ContentMode::Center);
    m_chevron = chevron;
    contentView()->addSubview(m_chevron);
    m_separator = std::make_shared<platform::View>();
    m_separator->setBackgroundColor(tradestyle::lightGrey());
    contentView()->addSubview(m_separator);
    // Lays the subviews out once now, so they have frames before the table first shows the row.
    layoutSubviews();
}

void HVTCElectronicsModelCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const Rect bounds = contentView()->bounds();
    const Rect title = m_titleLabel->frame();
    // Keeps the position and width set in build and applies only the stored height.
    m_titleLabel->setFrame(
        Rect(title.x(), title.y(), title.width(), m_titleLabelHeightConstraint->constant()));
    m_chevron->setFrame(
        Rect(bounds.width() - kTitleLeft - kChevronWidth, 0, kChevronWidth, std::max(0.0, bounds.height())));
    // A half-point line along the bottom edge, inset on the left only.
    m_separator->setFrame(Rect(kTitleLeft, bounds.height() - 0.5, bounds.width() - kTitleLeft, 0.5));
}

// The label's top offset is the space above the title and, once more, below it.
void HVTCElectronicsModelCell::loadTitle(const std::string& title) {
    m_titleLabel->setText(title);
    // The measured text height plus 1 point. For example, a two-line title measuring 36 gives 37.
    const double height = tradestyle::labelTextHeight(*m_titleLabel, tradestyle::kBold) + 1;
    m_titleLabelHeightConstraint->setConstant(height);
    const Rect label = m_titleLabel->frame();
    m_titleLabel->setFrame(Rect(label.x(), label.y(), label.width(), height));
    const Rect row = frame();
    // The row is the label's top offset twice plus the label height. With y 14 and height 37, the
    // row becomes 65 points tall.
    setFrame(Rect(row.x(), row.y(), row.width(), 2 * m_titleLabel->frame().y() + height));
    // The content view follows the new bounds. setNeedsLayout then moves the chevron and the
    // separator to the new bottom.
    contentView()->setFrame(bounds());
    setNeedsLayout();
}
