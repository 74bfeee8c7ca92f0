/*
 * Shows a filter table row: a white title strip with a plus/minus sign over a grid of option
 * tiles, opened and closed by changing the row's own height. Each load rebuilds the tile list from
 * the filter's ordered values and counts the tiles that come in selected into the title. It also
 * computes an open frame tall enough for the grid and a closed frame as tall as the strip, and the
 * open flag picks between them. A tap on the strip toggles the flag, animates to the matching
 * frame and tells the delegate. Tile selections come back through the tile delegate methods and
 * keep the title's count. create has to be used, because wiring the button needs a shared owner.
 */
#include "shop/HVFilterOptionsContainerCell.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVPlusMinusView.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/Filter.h"
#include "core/model/FilterItem.h"
#include "core/service/TouchEventManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <cmath>

namespace {

// The row as the interface file lays it out: a white title strip over the off-white grid area.
constexpr double kNibWidth = 320;
constexpr double kTitleHeight = 44;
constexpr double kTitleLeft = 15;
constexpr double kSignSide = 20;
constexpr double kSignRight = 15;
constexpr double kTitleFontSize = 14;
constexpr double kRule = 0.5;

// The rows span the application's window, whatever their table's width.
double applicationWindowWidth() {
    // Falls back to the main screen's width when there is no first window.
    if (platform::Window* window = HVUtilsUI::getFirstWindow())
        return window->bounds().width();
    return platform::Screen::main().bounds().width();
}

std::shared_ptr<platform::View> rule() {
    // Built 320 wide; layoutSubviews stretches each rule to the row's width.
    auto line = std::make_shared<platform::View>(platform::Rect(0, 0, kNibWidth, kRule));
    line->setBackgroundColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));
    line->setUserInteractionEnabled(false);
    return line;
}

} // namespace

std::shared_ptr<HVFilterOptionsContainerCell> HVFilterOptionsContainerCell::create() {
    auto cell = std::make_shared<HVFilterOptionsContainerCell>(Private());
    // Wiring needs shared_from_this, so it runs only after a shared_ptr owns the cell.
    cell->wireButton();
    return cell;
}

HVFilterOptionsContainerCell::HVFilterOptionsContainerCell(Private)
    : TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    // The row starts closed, as tall as the title strip.
    setFrame(platform::Rect(0, 0, kNibWidth, kTitleHeight));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    // Closed, the grid below the strip is out of sight.
    setClipsToBounds(true);
    setBackgroundColor(HVWidgetColor::ui(HVUtils::NavBarOffWhiteColor()));
    contentView()->setBackgroundColor(HVWidgetColor::ui(HVUtils::NavBarOffWhiteColor()));

    m_containerTitleView = std::make_shared<platform::View>(platform::Rect(0, 0, kNibWidth, kTitleHeight));
    m_containerTitleView->setBackgroundColor(platform::Color::whiteColor());

    m_containerTitleLabel = std::make_shared<platform::Label>(
        platform::Rect(kTitleLeft, 0, kNibWidth - kTitleLeft - kSignSide - 2 * kSignRight, kTitleHeight));
    m_containerTitleLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, kTitleFontSize));
    m_containerTitleLabel->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    m_containerTitleLabel->setUserInteractionEnabled(false);
    // The designer's sample text; every load replaces it.
    m_containerTitleLabel->setText("Platform");

    m_plusMinusContainerView = std::make_shared<platform::View>(platform::Rect(
        kNibWidth - kSignRight - kSignSide, (kTitleHeight - kSignSide) / 2, kSignSide, kSignSide));
    // The sign's host lets touches through, and the full-width button added after it covers the
    // strip, so every tap on the strip reaches onSelectionAction.
    m_plusMinusContainerView->setUserInteractionEnabled(false);

    m_containerTitleButton =
        std::make_shared<platform::Button>(platform::Rect(0, 0, kNibWidth, kTitleHeight));
    m_titleRule = rule();
    m_bottomRule = rule();

    m_containerTitleView->addSubview(m_containerTitleLabel);
    m_containerTitleView->addSubview(m_plusMinusContainerView);
    m_containerTitleView->addSubview(m_containerTitleButton);
    m_containerTitleView->addSubview(m_titleRule);
    contentView()->addSubview(m_containerTitleView);
    contentView()->addSubview(m_bottomRule);
}

void HVFilterOptionsContainerCell::wireButton() {
    std::weak_ptr<HVFilterOptionsContainerCell> weakSelf =
        std::static_pointer_cast<HVFilterOptionsContainerCell>(shared_from_this());
    m_containerTitleButton->addTarget(
        this, HVScreenAction::calling(weakSelf.lock(), &HVFilterOptionsContainerCell::onSelectionAction),
        platform::ControlEvents::TouchUpInside);
}

void HVFilterOptionsContainerCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    // Keeps the strip's own height and stretches only its width.
    const double titleHeight = m_containerTitleView->frame().height();
    m_containerTitleView->setFrame(platform::Rect(0, 0, width, titleHeight));
    m_containerTitleLabel->setFrame(platform::Rect(
        kTitleLeft, 0, std::max(0.0, width - kTitleLeft - kSignSide - 2 * kSignRight), titleHeight));
    m_plusMinusContainerView->setFrame(
        platform::Rect(width - kSignRight - kSignSide, (titleHeight - kSignSide) / 2, kSignSide, kSignSide));
    m_containerTitleButton->setFrame(platform::Rect(0, 0, width, titleHeight));
    m_titleRule->setFrame(platform::Rect(0, titleHeight - kRule, width, kRule));
    // The bottom rule follows the content's bottom edge: the foot of the grid when the row is
    // open, the foot of the strip when it is closed.
    m_bottomRule->setFrame(platform::Rect(0, contentView()->bounds().height() - kRule, width, kRule));
}

void HVFilterOptionsContainerCell::loadFilter(const std::shared_ptr<Filter>& filter) {
    load(filter, Load::Plain);
}

void HVFilterOptionsContainerCell::loadFilterOpen(const std::shared_ptr<Filter>& filter) {
    load(filter, Load::Open);
}

void HVFilterOptionsContainerCell::loadFilterClose(const std::shared_ptr<Filter>& filter) {
    load(filter, Load::Close);
}

void HVFilterOptionsContainerCell::load(const std::shared_ptr<Filter>& filter, Load how) {
    if (how == Load::Close) {
        // Closing widens the content view to the application window and lays it out before the
        // grid is rebuilt.
        const platform::Rect content = contentView()->frame();
        contentView()->setFrame(platform::Rect(content.origin, {applicationWindowWidth(), content.height()}));
        contentView()->layoutIfNeeded();
    }
    // Only the list is emptied. Earlier tiles stay in the content view until clearView removes
    // them.
    m_filterItemViews.clear();
    m_titleString = filter ? filter->filterName() : std::string();
    m_containerTitleLabel->setText(m_titleString);
    m_activeFilterCount = 0;

    if (filter) {
        layoutGrid(*filter);
    } else {
        // A null filter lays out an empty grid, so the open frame is the strip plus one line gap.
        layoutGrid(Filter());
    }

    // The sign view is made once per cell. Only a first plain load sets it to plus; later plain
    // loads leave the sign as it was.
    if (!m_plusMinusView) {
        const platform::Rect host = m_plusMinusContainerView->bounds();
        m_plusMinusView =
            std::make_shared<HVPlusMinusView>(platform::Rect(0, 0, host.width(), host.height()));
        m_plusMinusContainerView->addSubview(m_plusMinusView);
        if (how == Load::Plain)
            m_plusMinusView->makePlusNonAnimating();
    }
    if (how == Load::Open)
        m_plusMinusView->makeMinusNonAnimating();
    else if (how == Load::Close)
        m_plusMinusView->makePlusNonAnimating();

    // Plain and Close loads both leave the row closed; only Open opens it.
    m_containerIsOpen = how == Load::Open;
    updateTitleLabel();
    // Jumps straight to the target frame; only taps, openFilter and closeFilter animate.
    setFrame(m_containerIsOpen ? m_openFrame : m_closeFrame);
}

void HVFilterOptionsContainerCell::layoutGrid(const Filter& filter) {
    // Builds an empty tile just to read the tile width from its background view.
    const double tileWidth =
        HVFilterOptionsView::initWithFrame(platform::Rect())->backgroundView()->frame().width();
    // A row narrower than one tile and its gap still gets one column.
    const auto columns = std::max<std::size_t>(
        1, static_cast<std::size_t>(std::floor(frame().width() / (tileWidth + kColumnGap))));
    const double titleHeight = m_containerTitleView ? m_containerTitleView->frame().height() : 0;
    // The first tile starts one line gap below the strip and one column gap from the left.
    double y = titleHeight + kLineGap;
    double x = kColumnGap;

    std::weak_ptr<HVFilterOptionsViewDelegate> weakSelf =
        std::static_pointer_cast<HVFilterOptionsContainerCell>(shared_from_this());
    const auto& values = filter.filterOrderedValues();
    std::shared_ptr<HVFilterOptionsView> last;
    for (std::size_t i = 0; i < values.size(); ++i) {
        auto tile = HVFilterOptionsView::initWithFrame(platform::Rect(x, y, 0, 0), values[i]);
        contentView()->addSubview(tile);
        m_filterItemViews.push_back(tile);
        tile->setDelegate(weakSelf);
        const std::size_t placed = i + 1;
        // After every columns-th tile, x returns to the left and y drops by that tile's height
        // plus a line gap. Between those, x moves right by the tile's width plus a gap.
        if (placed % columns != 0) {
            x += tile->frame().width() + kColumnGap;
        } else {
            y += tile->frame().height() + kLineGap;
            x = kColumnGap;
        }
        if (tile->filterSelected())
            ++m_activeFilterCount;
        last = tile;
    }
    // A partly filled last line.
    if (values.size() % columns != 0 && last)
        y += last->frame().height() + kLineGap;

    const platform::Rect row = frame();
    const double width = applicationWindowWidth();
    // The open height is the y reached after the last line, so it includes the strip and every
    // gap. Both frames take the window's width, not the table's.
    m_openFrame = platform::Rect(row.x(), row.y(), width, y);
    m_closeFrame = platform::Rect(row.x(), row.y(), width, titleHeight);
}

void HVFilterOptionsContainerCell::updateTitleLabel() {
    // Any count below 1, including one pushed negative, shows the bare name. Three active filters
    // show "Name (3)".
    if (m_activeFilterCount < 1) {
        m_containerTitleLabel->setText(m_titleString);
        return;
    }
    m_containerTitleLabel->setText(m_titleString + " (" + std::to_string(m_activeFilterCount) + ")");
}

void HVFilterOptionsContainerCell::animateToSize(const platform::Rect& target) {
    std::weak_ptr<HVFilterOptionsContainerCell> weakSelf =
        std::static_pointer_cast<HVFilterOptionsContainerCell>(shared_from_this());
    // Only the size animates. The origin is read when the block runs, so a row that has moved
    // keeps its place.
    platform::ViewAnimator::animate(kAnimationDuration, [weakSelf, size = target.size] {
        if (auto self = weakSelf.lock()) {
            self->setFrame(platform::Rect(self->frame().origin, size));
            self->layoutIfNeeded();
        }
    });
    // The sign follows m_containerIsOpen, so callers set the flag before calling this.
    if (m_plusMinusView) {
        if (m_containerIsOpen)
            m_plusMinusView->makeMinusAnimating();
        else
            m_plusMinusView->makePlusAnimating();
    }
}

void HVFilterOptionsContainerCell::onSelectionAction() {
    TouchEventManager::trackTouchEvent("-[HVFilterOptionsContainerCell onSelectionAction:]");
    // Holds a strong reference so the cell stays alive through the delegate call.
    auto self = std::static_pointer_cast<HVFilterOptionsContainerCell>(shared_from_this());
    // Toggles from any state, while openFilter and closeFilter return early when already there.
    // Only this tap path tells the delegate.
    m_containerIsOpen = !m_containerIsOpen;
    animateToSize(m_containerIsOpen ? m_openFrame : m_closeFrame);
    if (auto owner = delegate())
        owner->containerSizeUpdated(self);
}

void HVFilterOptionsContainerCell::openFilter() {
    if (m_containerIsOpen)
        return;
    m_containerIsOpen = true;
    animateToSize(m_openFrame);
}

void HVFilterOptionsContainerCell::closeFilter() {
    if (!m_containerIsOpen)
        return;
    m_containerIsOpen = false;
    animateToSize(m_closeFrame);
}

void HVFilterOptionsContainerCell::clearView() {
    // Takes tiles out of the view but keeps them in the list, so clearFilters and showSelection
    // still reach them until the next load.
    for (const auto& tile : m_filterItemViews)
        tile->removeFromSuperview();
}

void HVFilterOptionsContainerCell::clearFilters() {
    for (const auto& tile : m_filterItemViews) {
        // Each selected tile is cleared on the tile, its item and its checkbox highlight, and then
        // the count goes back to zero.
        if (!tile->filterSelected())
            continue;
        tile->setFilterSelected(false);
        if (tile->filterItem())
            tile->filterItem()->setSelected(false);
        tile->sortCheckBoxImageView()->setHighlighted(false);
    }
    m_activeFilterCount = 0;
    updateTitleLabel();
}

void HVFilterOptionsContainerCell::deselectFilter(const std::shared_ptr<FilterItem>& filterItem) {
    if (!filterItem)
        return;
    for (const auto& tile : m_filterItemViews) {
        // Matches by the item object itself, so a different object with the same id matches
        // nothing.
        if (tile->filterItem().get() == filterItem.get())
            tile->setFilterSelected(false);
    }
}

void HVFilterOptionsContainerCell::showSelection(const std::vector<std::string>& selectedIds) {
    m_activeFilterCount = 0;
    for (const auto& tile : m_filterItemViews) {
        const auto& item = tile->filterItem();
        // A tile with no item never counts as checked. The count is rebuilt from scratch, so
        // counts from earlier taps don't carry over.
        const bool checked =
            item && std::find(selectedIds.begin(), selectedIds.end(), item->filterid()) != selectedIds.end();
        tile->setFilterSelected(checked);
        if (item)
            item->setSelected(checked);
        tile->sortCheckBoxImageView()->setHighlighted(checked);
        if (checked)
            ++m_activeFilterCount;
    }
    updateTitleLabel();
}

void HVFilterOptionsContainerCell::filterSelected(const std::string& filterId,
                                                  const std::string& filterName) {
    // Keeps the row alive in case the delegate call releases its last owner.
    auto keepAlive = shared_from_this();
    ++m_activeFilterCount;
    updateTitleLabel();
    if (auto owner = delegate())
        owner->filterSelected(filterId, filterName);
}

void HVFilterOptionsContainerCell::filterUnselected(const std::string& filterId,
                                                    const std::string& filterName) {
    auto keepAlive = shared_from_this();
    // There is no floor at zero; the title shows the bare name for any count below 1.
    --m_activeFilterCount;
    updateTitleLabel();
    if (auto owner = delegate())
        owner->filterUnselected(filterId, filterName);
}
