/*
 * Builds the inbox filter panel in code and fills its table from a JSON list of entries.
 * initWithFrame runs build, which registers both row nibs, creates the background, title strip and
 * table, and makes the panel the table's data source and delegate. loadFilters and loadStatuses
 * rebuild m_filterViewCells with one row per distinct key. Rows report taps to the panel, which
 * passes them on to its own delegate, and the table is served these prebuilt rows by index.
 * layoutSubviews positions the strip and the table from the height constraint's constant, and
 * tableViewWillDisplayCell fades rows in using a stagger held in one file-level variable.
 */
#include "stores/views/HVMessageFilterView.h"

#include "stores/views/HVMessageCategories.h"

#include "core/util/HVUtils.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>

#include <nlohmann/json.hpp>

using platform::LayoutAttribute;
using platform::LayoutConstraint;

namespace {

// Fade length and per-row delay step for the entrance animation; the accumulated delay never
// exceeds kMaximumStagger.
constexpr double kEntranceDuration = 0.35;
constexpr double kStaggerStep = 0.1;
constexpr double kMaximumStagger = 0.99;
// The label uses this inset on both sides, because layoutSubviews subtracts it twice from the
// width.
constexpr double kTitleLeft = 15;

// The entrance stagger, shared by every panel.
double g_filterDelay = 0;

std::shared_ptr<platform::TableViewCell> newRow(const char* nibName) {
    // Null when the nib does not yield a table cell.
    return std::dynamic_pointer_cast<platform::TableViewCell>(
        platform::SceneRegistry::shared().loadNib(nibName));
}

} // namespace

std::shared_ptr<HVMessageFilterView> HVMessageFilterView::initWithFrame(const platform::Rect& frame) {
    // The Private tag forces construction through this factory, so the panel is owned by a
    // shared_ptr before build calls shared_from_this.
    auto panel = std::make_shared<HVMessageFilterView>(Private());
    // build has to run first because the background view whose frame is set below is created
    // there.
    panel->build();
    // The panel does not resize its content with it: the content keeps the size it is made with.
    const platform::Rect bounds(0, 0, frame.width(), frame.height());
    // The origin is dropped: a frame of (100, 60, 320, 200) gives the panel and its background (0,
    // 0, 320, 200).
    panel->setFrame(bounds);
    panel->m_backgroundView->setFrame(bounds);
    return panel;
}

HVMessageFilterView::HVMessageFilterView(Private) {
    setBackgroundColor(platform::Color::clearColor());
    // Content outside the panel's bounds is not drawn.
    setClipsToBounds(true);
}

void HVMessageFilterView::build() {
    // Both nibs must be registered before the table registers them and before fill loads rows.
    HVMessageFilterCell::registerNib();
    HVChangeSettingsCell::registerNib();

    m_backgroundView = std::make_shared<platform::View>();
    m_backgroundView->setBackgroundColor(platform::Color::whiteColor());
    addSubview(m_backgroundView);

    m_titleView = std::make_shared<platform::View>();
    m_titleView->setBackgroundColor(HVWidgetColor::ui(HVUtils::NavBarOffWhiteColor()));
    m_titleView->setClipsToBounds(true);
    m_titleLabel = std::make_shared<platform::Label>();
    m_titleLabel->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 13));
    m_titleLabel->setTextColor(HVWidgetColor::ui(HVUtils::GrayColor()));
    m_titleLabel->setText(kTitle);
    m_titleView->addSubview(m_titleLabel);
    m_backgroundView->addSubview(m_titleView);
    // The strip's height lives only in this constraint's constant: layoutSubviews reads it, and
    // loadStatuses sets it to 0 to hide the strip.
    m_titleViewHeightConstraint = HVSceneLayout::layoutOnly(m_titleView, LayoutAttribute::Height,
                                                            kTitleHeight, "titleViewHeightConstraint");

    m_tableView = std::make_shared<platform::TableView>();
    m_tableView->setBackgroundColor(platform::Color::whiteColor());
    m_tableView->setSeparatorColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));
    m_tableView->setTableFooterView(std::make_shared<platform::View>());
    m_backgroundView->addSubview(m_tableView);
    m_tableView->registerCellNib(HVMessageFilterCell::kNibName, HVMessageFilterCell::kReuseIdentifier);
    m_tableView->registerCellNib(HVChangeSettingsCell::kNibName, HVChangeSettingsCell::kReuseIdentifier);
    auto self = std::static_pointer_cast<HVMessageFilterView>(shared_from_this());
    // The table holds the panel only weakly, so it does not keep its owner alive.
    m_tableView->setDataSource(std::weak_ptr<platform::TableViewDataSource>(self));
    m_tableView->setDelegate(std::weak_ptr<platform::TableViewDelegate>(self));
}

void HVMessageFilterView::layoutSubviews() {
    platform::View::layoutSubviews();
    const platform::Rect area = m_backgroundView->bounds();
    // A negative constant is clamped to 0.
    const double titleHeight = std::max(0.0, m_titleViewHeightConstraint->constant());
    m_titleView->setFrame(platform::Rect(0, 0, area.width(), titleHeight));
    // With an area width of 320, the label sits at x 15 with width 290, as tall as the strip.
    m_titleLabel->setFrame(
        platform::Rect(kTitleLeft, 0, std::max(0.0, area.width() - 2 * kTitleLeft), titleHeight));
    // For an area of 320 by 200 with a 32-high strip, the table sits at y 32 and is 168 high; with
    // the strip hidden, it fills the whole 200.
    m_tableView->setFrame(
        platform::Rect(0, titleHeight, area.width(), std::max(0.0, area.height() - titleHeight)));
}

void HVMessageFilterView::loadFilters(const platform::Json& entries) {
    fill(entries, Kind::Categories);
}

void HVMessageFilterView::loadStatuses(const platform::Json& entries) {
    // Nothing restores this constant, so a later loadFilters on the same panel also shows no
    // strip; setNeedsLayout lets the next pass move the table up.
    m_titleViewHeightConstraint->setConstant(0);
    setNeedsLayout();
    fill(entries, Kind::Statuses);
}

void HVMessageFilterView::fill(const platform::Json& entries, Kind kind) {
    // All old rows are dropped, including the settings row.
    m_filterViewCells = {};
    std::weak_ptr<HVMessageFilterView> weakSelf =
        std::static_pointer_cast<HVMessageFilterView>(shared_from_this());
    // Unlike on the settings screen, keys are not sorted, so rows follow the order that
    // distinctKeys returns.
    for (const auto& key : HVMessageCategories::distinctKeys(entries)) {
        const auto matching = HVMessageCategories::entriesWithKey(entries, key);
        if (matching.empty())
            continue;
        const auto& entry = matching.front();
        auto row = std::dynamic_pointer_cast<HVMessageFilterCell>(newRow(HVMessageFilterCell::kNibName));
        // A row whose nib does not yield a HVMessageFilterCell is skipped without notice.
        if (!row)
            continue;
        const std::string label = HVMessageCategories::valueForKey(entry, "Label");
        const platform::Color colour = HVWidgetColor::ui(HVMessageCategories::colorOf(entry));
        const std::string entryKey = HVMessageCategories::valueForKey(entry, "Key");
        if (kind == Kind::Categories)
            row->loadFilterNameAndColorAndType(label, colour, entryKey);
        else
            row->loadStatusesNameAndColorAndType(label, colour, entryKey);
        // Rows report to the panel; while the panel has no delegate, its respondsToFilterCallbacks
        // is false, so a tapped row keeps its tick.
        row->setDelegate(std::weak_ptr<HVMessageFilterCellDelegate>(weakSelf));
        m_filterViewCells.push_back(row);
    }
    // Only categories get the settings row, and it always comes last.
    if (kind == Kind::Categories) {
        if (auto settings =
                std::dynamic_pointer_cast<HVChangeSettingsCell>(newRow(HVChangeSettingsCell::kNibName))) {
            settings->setDelegate(std::weak_ptr<HVChangeSettingsCellDelegate>(weakSelf));
            m_filterViewCells.push_back(settings);
        }
    }
    m_tableView->reloadData();
}

void HVMessageFilterView::filterSelected(const std::string& key) {
    // With no delegate, the tap is dropped.
    if (auto target = delegate())
        target->filterSelected(key);
}

void HVMessageFilterView::filterUnselected(const std::string& key) {
    if (auto target = delegate())
        target->filterUnselected(key);
}

void HVMessageFilterView::onChangeSettingsPressed() {
    if (auto target = delegate())
        target->onChangeSettingsPressed();
}

int HVMessageFilterView::tableViewNumberOfRowsInSection(platform::TableView&, int) {
    // The section argument is ignored; everything is in one section.
    return static_cast<int>(m_filterViewCells.size());
}

std::shared_ptr<platform::TableViewCell>
HVMessageFilterView::tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath& path) {
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < m_filterViewCells.size())
        return m_filterViewCells[static_cast<std::size_t>(path.row)];
    return std::make_shared<platform::TableViewCell>();
}

double HVMessageFilterView::tableViewHeightForRowAtIndexPath(platform::TableView&,
                                                             const platform::IndexPath& path) {
    // Out-of-range rows get height 0.
    if (path.row >= 0 && static_cast<std::size_t>(path.row) < m_filterViewCells.size())
        return m_filterViewCells[static_cast<std::size_t>(path.row)]->frame().height();
    return 0;
}

void HVMessageFilterView::tableViewWillDisplayCell(platform::TableView& table, platform::TableViewCell& cell,
                                                   const platform::IndexPath&) {
    // Once the table is dragged or decelerating, the fade is switched off for this panel until
    // setAnimateFilters(true) is called again.
    const bool moving = table.isDragging() || table.isDecelerating();
    if (moving)
        m_animateFilters = false;
    if (!m_animateFilters)
        return;
    // Each row shown below the scroll offset waits kStaggerStep longer than the last: 0.1, 0.2 and
    // so on, and after ten rows about 1.0 is capped at 0.99; any other row resets the delay to 0.
    // Because g_filterDelay is shared, the count carries over between panels and reloads.
    if (cell.frame().y() > table.contentOffset().y && !moving)
        g_filterDelay = std::min(g_filterDelay + kStaggerStep, kMaximumStagger);
    else
        g_filterDelay = 0;
    // Starting at zero alpha means the row only appears through the animation.
    cell.setAlpha(0);
    platform::View* row = &cell;
    // keep holds the cell until the block runs, so the raw pointer is still valid when alpha is
    // set.
    auto keep = cell.shared_from_this();
    platform::ViewAnimator::animate(kEntranceDuration, g_filterDelay, platform::AnimationOptions::None,
                                    [row, keep] { row->setAlpha(1); });
}
