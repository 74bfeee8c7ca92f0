// The table view: its rows' geometry and drawing, section headers and footers, the reusable cells
// and their tiling as the table scrolls. Its changes of content are in TableViewUpdates.cpp, its
// answers to the finger in TableViewSelection.cpp, and reordering by the grip in
// TableViewReordering.cpp.
#include "platform/ui/TableView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Each reuse identifier's pool keeps at most this many cells; recycle drops the rest.
constexpr std::size_t kPoolLimit = 32;

// Used both to measure grouped footer titles in computeGeometry and to draw header and footer
// labels, so the measured height matches the drawn text.
Font groupedFooterFont() {
    return Font::systemFontOfSize(13);
}

// Begins only for a leftward, mostly horizontal drag while the table is not editing: a translation
// of (-20, 5) begins, (-5, 20) or (20, 0) does not.
class SwipePan : public PanGestureRecognizer {
public:
    explicit SwipePan(const TableView* table) : m_table(table) {}

protected:
    bool canBeginWithTranslation(Point t) const override {
        return !m_table->isEditing() && t.x < 0 && std::fabs(t.x) > std::fabs(t.y);
    }

private:
    const TableView* m_table;
};
} // namespace

// The grouped style also gets its own header and footer spacing (35 and 10); the plain style keeps
// 22 for both.
TableView::TableView(const Rect& frame, TableViewStyle style) : ScrollView(frame), m_style(style) {
    setBackgroundColor(style == TableViewStyle::Grouped ? Color::fromRGB255(239, 239, 244)
                                                        : Color::whiteColor());
    if (style == TableViewStyle::Grouped) {
        m_headerHeight = kGroupedHeaderHeight;
        m_footerHeight = kGroupedFooterHeight;
    }
    setAlwaysBounceVertical(true);
    m_swipe = std::make_shared<SwipePan>(this);
    m_swipe->addTarget(this, [this](GestureRecognizer&) { handleSwipe(); });
    addGestureRecognizer(m_swipe);
}

// Stops any timer still stepping the held row's autoscroll before the table goes away.
TableView::~TableView() {
    stopAutoscroll();
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    m_geometryValid = false;
    setNeedsLayout();
}

// The same object also receives the scroll view's callbacks, since the table delegate derives from
// the scroll view delegate.
void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate) {
    m_delegate = delegate;
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
    m_geometryValid = false;
    setNeedsLayout();
}

// The separator setters restyle the cells already shown; cells installed later pick up the new
// values in installCell.
void TableView::setSeparatorColor(const Color& color) {
    m_separatorColor = color;
    for (auto& [ip, cell] : m_visible)
        configureSeparators(*cell, ip);
    setNeedsDisplay();
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style) {
    m_separatorStyle = style;
    for (auto& [ip, cell] : m_visible)
        configureSeparators(*cell, ip);
    setNeedsDisplay();
}

void TableView::setSeparatorInset(const EdgeInsets& inset) {
    m_separatorInset = inset;
    for (auto& [ip, cell] : m_visible)
        configureSeparators(*cell, ip);
    setNeedsDisplay();
}

// A cell's own separator inset wins over the table's. Grouped example, a section of three rows:
// row 0 gets a top line and an inset bottom line, row 1 an inset line, and row 2 a full-width line
// (empty insets).
void TableView::configureSeparators(TableViewCell& cell, const IndexPath& ip) const {
    if (m_separatorStyle == TableViewCellSeparatorStyle::None) {
        cell.setSeparators(m_separatorColor, std::nullopt, false);
        return;
    }
    const EdgeInsets inset = cell.separatorInset().value_or(m_separatorInset);
    if (m_style == TableViewStyle::Plain) {
        cell.setSeparators(m_separatorColor, inset, false);
        return;
    }
    // This may compute the geometry first, through ensureGeometry.
    const bool last = ip.row + 1 >= numberOfRowsInSection(ip.section);
    cell.setSeparators(m_separatorColor, last ? EdgeInsets() : inset, ip.row == 0);
}

void TableView::setRowHeight(double height) {
    m_rowHeight = height;
    m_geometryValid = false;
    setNeedsLayout();
}

void TableView::setSectionHeaderHeight(double height) {
    m_headerHeight = height;
    m_geometryValid = false;
    setNeedsLayout();
}

void TableView::setSectionFooterHeight(double height) {
    m_footerHeight = height;
    m_geometryValid = false;
    setNeedsLayout();
}

// The header view pushes every section down by its height, so the geometry is built again.
void TableView::setTableHeaderView(std::shared_ptr<View> view) {
    if (m_tableHeader)
        m_tableHeader->removeFromSuperview();
    m_tableHeader = std::move(view);
    if (m_tableHeader)
        addSubview(m_tableHeader);
    m_geometryValid = false;
    setNeedsLayout();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
    if (m_tableFooter)
        m_tableFooter->removeFromSuperview();
    m_tableFooter = std::move(view);
    if (m_tableFooter)
        addSubview(m_tableFooter);
    m_geometryValid = false;
    setNeedsLayout();
}

void TableView::registerCellFactory(const std::string& reuseIdentifier, CellFactory factory) {
    m_factories[reuseIdentifier] = std::move(factory);
}

// The nib is loaded again for every new cell; a nib whose root is not a table cell yields null.
void TableView::registerCellNib(const std::string& nibName, const std::string& reuseIdentifier) {
    registerCellFactory(reuseIdentifier, [nibName](const std::string& id) {
        auto cell = std::dynamic_pointer_cast<TableViewCell>(SceneRegistry::shared().loadNib(nibName));
        if (cell && cell->reuseIdentifier().empty())
            cell->setReuseIdentifier(id);
        return cell;
    });
}

// Takes the most recently pooled cell and readies it with prepareForReuse; null when the
// identifier has no pool or it is empty.
std::shared_ptr<TableViewCell>
TableView::dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier) {
    auto it = m_pool.find(reuseIdentifier);
    if (it == m_pool.end() || it->second.empty())
        return nullptr;
    auto cell = it->second.back();
    it->second.pop_back();
    cell->prepareForReuse();
    return cell;
}

// The index path is not used. A factory cell gets the identifier when it has none, since recycle
// pools only cells that have one.
std::shared_ptr<TableViewCell>
TableView::dequeueReusableCellWithIdentifier(const std::string& reuseIdentifier, const IndexPath&) {
    if (auto cell = dequeueReusableCellWithIdentifier(reuseIdentifier))
        return cell;
    auto it = m_factories.find(reuseIdentifier);
    if (it == m_factories.end())
        return nullptr;
    auto cell = it->second(reuseIdentifier);
    if (cell && cell->reuseIdentifier().empty())
        cell->setReuseIdentifier(reuseIdentifier);
    return cell;
}

int TableView::numberOfSections() const {
    ensureGeometry();
    return static_cast<int>(m_sections.size());
}

int TableView::numberOfRowsInSection(int section) const {
    ensureGeometry();
    if (section < 0 || section >= static_cast<int>(m_sections.size()))
        return 0;
    return static_cast<int>(m_sections[static_cast<std::size_t>(section)].rowTops.size());
}

// Lets const queries build the geometry lazily on first use.
void TableView::ensureGeometry() const {
    if (!m_geometryValid)
        const_cast<TableView*>(this)->computeGeometry();
}

// The flag is set before any data source or delegate call, so a callback that asks
// numberOfRowsInSection reads the sections built so far instead of starting the computation again.
// Example: plain, no header view, one untitled section of two 44-point rows gives header 0,
// rowTops {0, 44}, footer 0, bottom 88, and a content height of 88.
void TableView::computeGeometry() {
    m_geometryValid = true;
    m_sections.clear();
    auto ds = dataSource();
    auto d = delegate();
    double y = m_tableHeader ? m_tableHeader->frame().height() : 0;
    // ds is non-null inside the loop, since count is only above zero when a data source exists.
    const int count = ds ? ds->numberOfSectionsInTableView(*this) : 0;
    for (int s = 0; s < count; ++s) {
        Section section;
        section.top = y;
        const bool grouped = m_style == TableViewStyle::Grouped;
        double header = d ? d->tableViewHeightForHeaderInSection(*this, s) : -1;
        if (header < 0)
            header = grouped || ds->tableViewTitleForHeaderInSection(*this, s) ? m_headerHeight : 0;
        section.header = header;
        y += header;
        const int rows = ds->tableViewNumberOfRowsInSection(*this, s);
        // A negative row count reserves nothing and adds no rows.
        section.rowTops.reserve(static_cast<std::size_t>(std::max(0, rows)));
        for (int r = 0; r < rows; ++r) {
            double h = d ? d->tableViewHeightForRowAtIndexPath(*this, {s, r}) : -1;
            if (h < 0)
                h = m_rowHeight;
            section.rowTops.push_back(y);
            section.rowHeights.push_back(h);
            y += h;
        }
        double footer = d ? d->tableViewHeightForFooterInSection(*this, s) : -1;
        if (footer < 0) {
            const auto title = ds->tableViewTitleForFooterInSection(*this, s);
            if (grouped && title) {
                // A grouped footer's title may run over several lines: the footer grows with it.
                const double lines = TextLayout::measure(*title, groupedFooterFont(),
                                                         {std::max(1.0, bounds().width() - 30), 0})
                                         .height;
                // Example: a title measuring 32.4 high needs ceil(32.4) + 14 = 47, and max(10, 30,
                // 47) gives a 47-point footer. The 30 taken off the width matches the 15-point
                // margins the label gets in tile.
                footer = std::max({m_footerHeight, kGroupedTitledFooterHeight, std::ceil(lines) + 14});
            } else {
                footer = grouped || title ? m_footerHeight : 0;
            }
        }
        section.footer = footer;
        y += footer;
        section.bottom = y;
        m_sections.push_back(std::move(section));
    }
    if (m_tableFooter)
        y += m_tableFooter->frame().height();
    setContentSize({bounds().width(), y});
}

// Out-of-range sections or rows give an empty rect; rows span the full bounds width.
Rect TableView::rectForRowAtIndexPath(const IndexPath& ip) const {
    ensureGeometry();
    if (ip.section < 0 || ip.section >= static_cast<int>(m_sections.size()))
        return {};
    const auto& s = m_sections[static_cast<std::size_t>(ip.section)];
    if (ip.row < 0 || ip.row >= static_cast<int>(s.rowTops.size()))
        return {};
    return Rect(0, s.rowTops[static_cast<std::size_t>(ip.row)], bounds().width(),
                s.rowHeights[static_cast<std::size_t>(ip.row)]);
}

Rect TableView::rectForHeaderInSection(int section) const {
    ensureGeometry();
    if (section < 0 || section >= static_cast<int>(m_sections.size()))
        return {};
    const auto& s = m_sections[static_cast<std::size_t>(section)];
    return Rect(0, s.top, bounds().width(), s.header);
}

// Finds the section holding y, then the last row whose top is at or above y. Example: rowTops {22,
// 66}, heights 44: y = 70 gives row 1; y = 10 lies in the header and gives none; y = 115 lies past
// row 1's end at 110 (in the footer) and gives none.
std::optional<IndexPath> TableView::indexPathForRowAtPoint(Point p) const {
    ensureGeometry();
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        const auto& sec = m_sections[s];
        if (p.y < sec.top || p.y >= sec.bottom || sec.rowTops.empty())
            continue;
        auto it = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), p.y);
        if (it == sec.rowTops.begin())
            return std::nullopt;
        const auto r = static_cast<std::size_t>(it - sec.rowTops.begin() - 1);
        if (p.y < sec.rowTops[r] + sec.rowHeights[r])
            return IndexPath(static_cast<int>(s), static_cast<int>(r));
        return std::nullopt;
    }
    return std::nullopt;
}

void TableView::layoutSubviews() {
    View::layoutSubviews();
    tile(false);
}

// Only a width change invalidates the geometry, since the content width and grouped footer heights
// depend on it; a layout is asked for either way, so a new height still re-tiles.
void TableView::setFrame(const Rect& frame) {
    const bool widthChanged = frame.width() != this->frame().width();
    ScrollView::setFrame(frame);
    if (widthChanged)
        m_geometryValid = false;
    setNeedsLayout();
}

// Example for a plain section with top 100, header 22, no footer, bottom 300 and no inset: a view
// top of 150 puts the header at 150; at 290 it stops at 278 (300 − 22); at 50 it stays at its own
// 100.
Rect TableView::headerFrame(const Section& sec, const Rect& visible) const {
    Rect frame(0, sec.top, visible.width(), sec.header);
    if (m_style == TableViewStyle::Plain) {
        // Floats at the top of what shows, until the end of its section pushes it up.
        const double top = visible.minY() + contentInset().top;
        const double last = sec.bottom - sec.footer - sec.header;
        frame.origin.y = std::max(sec.top, std::min(top, last));
    }
    return frame;
}

void TableView::draw(GraphicsContext& context, const Rect&) {
    // A plain list without a footer view rules the empty space below its rows.
    if (m_style != TableViewStyle::Plain || m_separatorStyle == TableViewCellSeparatorStyle::None ||
        m_tableFooter || m_rowHeight <= 0)
        return;
    ensureGeometry();
    const Rect visible = bounds();
    double y =
        m_sections.empty() ? (m_tableHeader ? m_tableHeader->frame().height() : 0) : m_sections.back().bottom;
    if (m_sections.empty() || y >= visible.maxY())
        return;
    // One device pixel: 0.5 points at scale 2. Each line is drawn ending at its y, one row height
    // apart, starting one row below the content's end.
    const double hairline = 1.0 / Screen::main().scale();
    context.setFillColor(m_separatorColor);
    const double width = std::max(0.0, visible.width() - m_separatorInset.left - m_separatorInset.right);
    for (y += m_rowHeight; y - hairline < visible.maxY(); y += m_rowHeight) {
        if (y > visible.minY())
            context.fillRect(Rect(m_separatorInset.left, y - hairline, width, hairline));
    }
}

// Scrolling re-tiles so rows coming into view get cells and rows leaving are recycled.
void TableView::contentOffsetDidChange() {
    tile(false);
}

// A delegate view wins; otherwise a title builds a plain box holding a label tagged 1, which tile
// finds to lay out. With neither, the result is null and tile drops the entry.
std::shared_ptr<View> TableView::makeHeaderFooter(int section, bool header) {
    auto d = delegate();
    std::shared_ptr<View> view = d ? (header ? d->tableViewViewForHeaderInSection(*this, section)
                                             : d->tableViewViewForFooterInSection(*this, section))
                                   : nullptr;
    if (view)
        return view;
    auto ds = dataSource();
    auto title = ds ? (header ? ds->tableViewTitleForHeaderInSection(*this, section)
                              : ds->tableViewTitleForFooterInSection(*this, section))
                    : std::nullopt;
    if (!title)
        return nullptr;
    auto box = std::make_shared<View>();
    auto label = std::make_shared<Label>();
    label->setTag(1);
    if (m_style == TableViewStyle::Grouped) {
        box->setBackgroundColor(Color::clearColor());
        // Grouped headers are one line of capitals; grouped footers wrap over as many lines as
        // they need (0).
        label->setText(header ? text::toUpper(*title) : *title);
        label->setFont(groupedFooterFont());
        label->setTextColor(Color::fromRGB255(109, 109, 114));
        label->setNumberOfLines(header ? 1 : 0);
    } else {
        box->setBackgroundColor(Color::withWhite(0.94));
        label->setText(*title);
        label->setFont(header ? Font::boldSystemFontOfSize(15) : Font::systemFontOfSize(13));
    }
    box->addSubview(label);
    return box;
}

// Only sections whose header is placed right now have one.
std::shared_ptr<View> TableView::headerViewForSection(int section) const {
    auto it = m_headers.find(section);
    return it == m_headers.end() ? nullptr : it->second;
}

// Drops every header and footer view so the next tile builds them afresh.
void TableView::dropHeaders() {
    for (auto& [s, v] : m_headers)
        v->removeFromSuperview();
    for (auto& [s, v] : m_footers)
        v->removeFromSuperview();
    m_headers.clear();
    m_footers.clear();
}

// The delegate is told before the cell leaves the view tree. A cell with no identifier, or one
// over the pool limit, is dropped.
void TableView::recycle(const IndexPath& ip, const std::shared_ptr<TableViewCell>& cell) {
    // A row held by the finger that leaves the table (reloaded meanwhile) is no longer lifted.
    if (cell.get() == m_lifted)
        m_lifted = nullptr;
    if (auto d = delegate())
        d->tableViewDidEndDisplayingCell(*this, *cell, ip);
    cell->removeFromSuperview();
    if (!cell->reuseIdentifier().empty()) {
        auto& pool = m_pool[cell->reuseIdentifier()];
        if (pool.size() < kPoolLimit)
            pool.push_back(cell);
    }
}

// A row shows the delete control only when it is editable, multiple selection during editing is
// off, and the delegate (if any) names the Delete style.
void TableView::configureEditing(TableViewCell& cell, const IndexPath& ip) {
    auto ds = dataSource();
    auto d = delegate();
    cell.setEditing(m_editing, false);
    if (!m_editing || !ds)
        return;
    const bool deletable =
        ds->tableViewCanEditRowAtIndexPath(*this, ip) && !m_allowsMultipleSelectionDuringEditing &&
        (!d || d->tableViewEditingStyleForRowAtIndexPath(*this, ip) == TableViewCellEditingStyle::Delete);
    const bool movable = ds->tableViewCanMoveRowAtIndexPath(*this, ip);
    // A row that takes no part in the editing keeps its place.
    const bool indents = (ds->tableViewCanEditRowAtIndexPath(*this, ip) || movable) &&
                         (!d || d->tableViewShouldIndentWhileEditingRowAtIndexPath(*this, ip));
    cell.setEditingControls(deletable, movable, indents);
    // A grip that already has a recognizer keeps it, so a reused cell does not gain a second pan.
    // The handler takes the raw cell pointer, and the pan lives on that cell's grip.
    if (auto grip = cell.reorderControl(); grip && grip->gestureRecognizers().empty()) {
        auto pan = std::make_shared<PanGestureRecognizer>();
        TableViewCell* raw = &cell;
        pan->addTarget(this, [this, raw](GestureRecognizer& g) {
            handleReorder(raw, static_cast<PanGestureRecognizer&>(g));
        });
        grip->addGestureRecognizer(pan);
    }
}

void TableView::installCell(const IndexPath& ip, bool animated) {
    auto ds = dataSource();
    if (!ds)
        return;
    // Every request is counted, including one that returns null; a null cell leaves the row
    // without one.
    auto cell = ds->tableViewCellForRowAtIndexPath(*this, ip);
    ++m_cellsRequested;
    if (!cell)
        return;
    // A cell handed back while it was still on its way out comes back whole; it is the row's again
    // before its leaving is cut short, so that the end of that leaving does not pool it.
    if (cell->superview() == this && !indexPathForCell(cell.get())) {
        m_visible[ip] = cell;
        cell->setAlpha(1);
    }
    // shownRectForRow accounts for the room made for a held row.
    cell->setFrame(shownRectForRow(ip));
    configureEditing(*cell, ip);
    configureSeparators(*cell, ip);
    // Selection comes from the table's set, so a reused cell does not keep the look of its earlier
    // row.
    cell->setSelected(m_selected.count(ip) != 0, false);
    // Both handlers look the cell's row up when they fire, since a cell can show different rows
    // over time.
    cell->setDeleteHandler([this](TableViewCell& c) { commitDelete(c); });
    cell->setEditingControlHandler([this](TableViewCell& c) {
        if (auto ip = indexPathForCell(&c))
            showDeleteConfirmationForRowAtIndexPath(*ip);
    });
    // Put at the back, so header views and other subviews draw over the rows.
    insertSubview(cell, 0);
    // The delegate sees the rows shown before this one: a row entering is not among them yet.
    if (auto d = delegate())
        d->tableViewWillDisplayCell(*this, *cell, ip);
    m_visible[ip] = cell;
    cell->layoutIfNeeded();
    if (animated) {
        cell->setAlpha(0);
        ViewAnimator::animate(kAnimationDuration, [&] { cell->setAlpha(1); });
    }
}

// Order: place the table header and footer views, work out which rows, headers and footers should
// show, recycle the rows that should not, move the rest (animated if asked), install the missing
// rows, then place headers and footers.
void TableView::tile(bool animated) {
    // A data source building a cell may ask the table about itself; that must not tile again.
    if (m_tiling)
        return;
    m_tiling = true;
    ensureGeometry();
    const Rect visible = bounds();
    const double width = visible.width();
    if (m_tableHeader)
        m_tableHeader->setFrame(Rect(0, 0, width, m_tableHeader->frame().height()));
    if (m_tableFooter) {
        const double top = m_sections.empty() ? (m_tableHeader ? m_tableHeader->frame().height() : 0)
                                              : m_sections.back().bottom;
        m_tableFooter->setFrame(Rect(0, top, width, m_tableFooter->frame().height()));
    }
    std::vector<IndexPath> wanted;
    std::set<int> wantedHeaders;
    std::set<int> wantedFooters;
    // Empty bounds want nothing, so every visible cell is recycled.
    if (visible.height() > 0 && width > 0) {
        for (std::size_t s = 0; s < m_sections.size(); ++s) {
            const auto& sec = m_sections[s];
            if (sec.bottom <= visible.minY() || sec.top >= visible.maxY())
                continue;
            // In the plain style the header is tested where it floats, not at its own place.
            if (sec.header > 0 && headerFrame(sec, visible).maxY() > visible.minY())
                wantedHeaders.insert(static_cast<int>(s));
            if (sec.footer > 0 && sec.bottom - sec.footer < visible.maxY())
                wantedFooters.insert(static_cast<int>(s));
            // While a row is held, the others between its place and where it would land stand one
            // held row's height away from their own places: the rows in view are found by where they
            // stand, and the held row stays wherever the finger takes it.
            const bool holding = m_lifted && m_reorderFrom.section == static_cast<int>(s) &&
                                 static_cast<std::size_t>(m_reorderFrom.row) < sec.rowHeights.size();
            const double slide = holding ? sec.rowHeights[static_cast<std::size_t>(m_reorderFrom.row)] : 0;
            // The search is widened by the held row's height at both ends, so rows moved aside
            // into view are found. Example: with a 44-point held row and a view top of 200, the
            // search starts from the last row whose top is at or above 156.
            auto it = std::upper_bound(sec.rowTops.begin(), sec.rowTops.end(), visible.minY() - slide);
            std::size_t r =
                it == sec.rowTops.begin() ? 0 : static_cast<std::size_t>(it - sec.rowTops.begin() - 1);
            for (; r < sec.rowTops.size() && sec.rowTops[r] < visible.maxY() + slide; ++r) {
                const IndexPath ip(static_cast<int>(s), static_cast<int>(r));
                const Rect shown =
                    holding ? shownRectForRow(ip) : Rect(0, sec.rowTops[r], width, sec.rowHeights[r]);
                // The held row is always kept, even when its own place is out of view, so its cell
                // stays under the finger.
                if ((holding && ip == m_reorderFrom) ||
                    (shown.maxY() > visible.minY() && shown.minY() < visible.maxY()))
                    wanted.push_back(ip);
            }
            // wanted is built in index-path order and must stay sorted for the binary searches
            // below, so the held row is inserted at its sorted place.
            if (holding && !std::binary_search(wanted.begin(), wanted.end(), m_reorderFrom))
                wanted.insert(std::upper_bound(wanted.begin(), wanted.end(), m_reorderFrom), m_reorderFrom);
        }
    }
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            auto cell = it->second;
            const IndexPath ip = it->first;
            // The entry is erased before recycling, so the delegate and indexPathForCell no longer
            // tie the cell to the row.
            it = m_visible.erase(it);
            recycle(ip, cell);
        } else {
            ++it;
        }
    }
    // Separators are set again because a row can become or stop being the last of its section.
    auto placeCells = [&] {
        for (auto& [ip, cell] : m_visible) {
            if (cell.get() != m_lifted)
                cell->setFrame(shownRectForRow(ip));
            configureSeparators(*cell, ip);
        }
    };
    if (animated)
        ViewAnimator::animate(kAnimationDuration, placeCells);
    else
        placeCells();
    // New cells are installed after the moves, at their own frames, and fade in when animated.
    for (const auto& ip : wanted)
        if (!m_visible.count(ip))
            installCell(ip, animated);
    auto place = [&](std::map<int, std::shared_ptr<View>>& views, const std::set<int>& want, bool header) {
        for (auto it = views.begin(); it != views.end();) {
            if (!want.count(it->first)) {
                it->second->removeFromSuperview();
                it = views.erase(it);
            } else {
                ++it;
            }
        }
        for (int s : want) {
            const auto& sec = m_sections[static_cast<std::size_t>(s)];
            // operator[] makes an empty entry for a new section; it is erased below when no view
            // can be made.
            auto& view = views[s];
            const bool fresh = !view;
            if (fresh)
                view = makeHeaderFooter(s, header);
            if (!view) {
                views.erase(s);
                continue;
            }
            const Rect frame =
                header ? headerFrame(sec, visible) : Rect(0, sec.bottom - sec.footer, width, sec.footer);
            view->setFrame(frame);
            // viewWithTag may return the view itself when it carries tag 1, and that is not
            // treated as a label.
            if (auto label = view->viewWithTag(1); label && label != view) {
                const double labelWidth = std::max(0.0, width - 30);
                if (m_style == TableViewStyle::Plain) {
                    label->setFrame(Rect(15, 0, labelWidth, frame.height()));
                } else if (header) {
                    // The title sits just above its section.
                    const double h = std::min(frame.height(), 21.0);
                    // Example: a 35-point header gets a 21-point label at y = 35 − 21 − 6 = 8.
                    label->setFrame(Rect(15, frame.height() - h - 6, labelWidth, h));
                } else {
                    // Example: a 47-point footer whose text fits in 32.4 gets a label 32.4 high, 6
                    // below the footer's top.
                    const double h = std::min(std::max(0.0, frame.height() - 6),
                                              label->sizeThatFits({labelWidth, 0}).height);
                    label->setFrame(Rect(15, 6, labelWidth, h));
                }
            }
            // Only a newly made view is added and reported to the delegate; views kept from
            // earlier tiles are just moved.
            if (fresh) {
                addSubview(view);
                if (header)
                    if (auto d = delegate())
                        d->tableViewWillDisplayHeaderView(*this, *view, s);
            }
        }
    };
    place(m_headers, wantedHeaders, true);
    place(m_footers, wantedFooters, false);
    m_tiling = false;
}

// A pending layout runs first so the list matches the current offset; cells come in index-path
// order.
std::vector<std::shared_ptr<TableViewCell>> TableView::visibleCells() const {
    const_cast<TableView*>(this)->layoutIfNeeded();
    std::vector<std::shared_ptr<TableViewCell>> cells;
    for (auto& [ip, cell] : m_visible)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> TableView::indexPathsForVisibleRows() const {
    const_cast<TableView*>(this)->layoutIfNeeded();
    std::vector<IndexPath> rows;
    for (auto& [ip, cell] : m_visible)
        rows.push_back(ip);
    return rows;
}

// Unlike visibleCells, this does not lay out first.
std::shared_ptr<TableViewCell> TableView::cellForRowAtIndexPath(const IndexPath& ip) const {
    auto it = m_visible.find(ip);
    return it == m_visible.end() ? nullptr : it->second;
}

// A cell that is on its way out is no longer in m_visible and gives none.
std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    for (auto& [ip, c] : m_visible)
        if (c.get() == cell)
            return ip;
    return std::nullopt;
}

// Example: a row from 440 to 484 in 400-point bounds: Middle scrolls to 462 − 200 = 262 and Bottom
// to 84; None moves only as far as needed to bring a partly hidden row fully into view. The offset
// is then clamped to the scroll range.
void TableView::scrollToRowAtIndexPath(const IndexPath& ip, TableViewScrollPosition position, bool animated) {
    const Rect row = rectForRowAtIndexPath(ip);
    const double h = bounds().height();
    double y = contentOffset().y;
    switch (position) {
    case TableViewScrollPosition::Top:
        y = row.minY();
        break;
    case TableViewScrollPosition::Middle:
        y = row.midY() - h / 2;
        break;
    case TableViewScrollPosition::Bottom:
        y = row.maxY() - h;
        break;
    case TableViewScrollPosition::None:
        if (row.minY() < y)
            y = row.minY();
        else if (row.maxY() > y + h)
            y = row.maxY() - h;
        break;
    }
    y = std::clamp(y, minimumContentOffset().y, maximumContentOffset().y);
    setContentOffset({contentOffset().x, y}, animated);
}

} // namespace platform
