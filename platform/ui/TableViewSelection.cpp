// The table's answers to the finger: row selection, editing mode, the swipe to delete with its
// confirmation, and the touch highlighting of rows. Reordering by the grip is in
// TableViewReordering.cpp.
#include "platform/ui/TableView.h"

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ViewAnimator.h"

#include <set>

namespace platform {

// Programmatic selection. It never consults or notifies the delegate, unlike
// userSelectRowAtIndexPath. Which "multiple" flag applies depends on editing mode. In single mode
// every other selected row is deselected first, so `ip` ends up the only selection.
void TableView::selectRowAtIndexPath(const IndexPath& ip, bool animated, TableViewScrollPosition position) {
    const bool multi = m_editing ? m_allowsMultipleSelectionDuringEditing : m_allowsMultipleSelection;
    if (!multi) {
        // A copy is walked because deselectRowAtIndexPath erases from m_selected, and erasing
        // while iterating the live set would invalidate the loop.
        for (const auto& other : std::set<IndexPath>(m_selected))
            if (other != ip)
                deselectRowAtIndexPath(other, false);
    }
    m_selected.insert(ip);
    // Only a row on screen has a cell to restyle; an off-screen row is recorded in m_selected
    // alone.
    if (auto cell = cellForRowAtIndexPath(ip))
        cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(ip, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& ip, bool animated) {
    m_selected.erase(ip);
    if (auto cell = cellForRowAtIndexPath(ip))
        cell->setSelected(false, animated);
}

// m_selected is an ordered set, so this is the lowest row by IndexPath order, not the one selected
// last.
std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
    if (m_selected.empty())
        return std::nullopt;
    return *m_selected.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const {
    return {m_selected.begin(), m_selected.end()};
}

// Selection from a finished tap. With editing off, only m_allowsSelection enables it. With editing
// on, either editing flag does. The delegate may redirect or refuse the row, and it hears of every
// row deselected and selected.
void TableView::userSelectRowAtIndexPath(const IndexPath& ip) {
    if (m_editing ? !(m_allowsSelectionDuringEditing || m_allowsMultipleSelectionDuringEditing)
                  : !m_allowsSelection)
        return;
    auto d = delegate();
    const bool multi = m_editing ? m_allowsMultipleSelectionDuringEditing : m_allowsMultipleSelection;
    // In multiple mode, tapping a selected row toggles it off without asking
    // tableViewWillSelectRowAtIndexPath.
    if (multi && m_selected.count(ip)) {
        deselectRowAtIndexPath(ip, false);
        if (d)
            d->tableViewDidDeselectRowAtIndexPath(*this, ip);
        return;
    }
    // The delegate may return another row, which then becomes the one selected, or none to refuse.
    // With no delegate the tapped row is used.
    std::optional<IndexPath> target = d ? d->tableViewWillSelectRowAtIndexPath(*this, ip) : ip;
    if (!target)
        return;
    if (!multi) {
        for (const auto& other : std::set<IndexPath>(m_selected)) {
            if (other == *target)
                continue;
            deselectRowAtIndexPath(other, false);
            if (d)
                d->tableViewDidDeselectRowAtIndexPath(*this, other);
        }
    }
    // This is `*target`, not `ip`, so a redirected selection highlights the row the delegate
    // chose.
    m_selected.insert(*target);
    if (auto cell = cellForRowAtIndexPath(*target))
        cell->setSelected(true, false);
    if (d)
        d->tableViewDidSelectRowAtIndexPath(*this, *target);
}

// Changing mode dismisses any delete confirmation and silently clears the whole selection, because
// the selection flags differ between the modes. Only cells currently visible are reconfigured
// here.
void TableView::setEditing(bool editing, bool animated) {
    if (m_editing == editing)
        return;
    m_editing = editing;
    hideDeleteConfirmation();
    for (const auto& ip : std::set<IndexPath>(m_selected))
        deselectRowAtIndexPath(ip, false);
    // The rows' new layout (editing controls, indented content, the cells' own editing looks) slides
    // into place when animated.
    const auto relayout = [this] {
        // `configureEditing` is applied before layout so each cell lays out with its editing look
        // already set.
        for (auto& [ip, cell] : m_visible) {
            configureEditing(*cell, ip);
            cell->layoutIfNeeded();
        }
    };
    if (animated)
        ViewAnimator::animate(kAnimationDuration, relayout);
    else
        relayout();
}

// Returns false, changing nothing, when there is no data source, the data source refuses the row,
// the delegate's style for it isn't Delete, or the row has no cell on screen. With no delegate any
// editable row qualifies. The previous confirmation is hidden first, so at most one row shows one.
bool TableView::showDeleteConfirmationForRowAtIndexPath(const IndexPath& ip) {
    auto ds = dataSource();
    auto d = delegate();
    if (!ds || !ds->tableViewCanEditRowAtIndexPath(*this, ip))
        return false;
    if (d && d->tableViewEditingStyleForRowAtIndexPath(*this, ip) != TableViewCellEditingStyle::Delete)
        return false;
    auto cell = cellForRowAtIndexPath(ip);
    if (!cell)
        return false;
    hideDeleteConfirmation();
    cell->showDeleteConfirmation(d ? d->tableViewTitleForDeleteConfirmationButton(*this, ip) : "Delete");
    m_confirming = ip;
    return true;
}

void TableView::hideDeleteConfirmation() {
    if (m_confirming)
        if (auto cell = cellForRowAtIndexPath(*m_confirming))
            cell->hideDeleteConfirmation();
    m_confirming.reset();
}

// The data source is only asked to commit. The table removes no row here; that is left to the data
// source's own updates.
void TableView::commitDelete(TableViewCell& cell) {
    auto ip = indexPathForCell(&cell);
    if (!ip)
        return;
    hideDeleteConfirmation();
    if (auto ds = dataSource())
        ds->tableViewCommitEditingStyle(*this, TableViewCellEditingStyle::Delete, *ip);
}

// Acts only once, when the swipe begins. Subtracting the translation recovers where the finger
// first went down, so the row swiped is the one under the start, not under the finger now.
void TableView::handleSwipe() {
    if (m_swipe->state() != GestureRecognizer::State::Began)
        return;
    const Point start = m_swipe->locationInView(this) - m_swipe->translationInView(this);
    if (auto ip = indexPathForRowAtPoint(start))
        showDeleteConfirmationForRowAtIndexPath(*ip);
}

// Only the front touch counts. No row lights up while a delete confirmation is showing, or in
// editing mode when editing allows no selection.
void TableView::touchesBegan(const TouchSet& touches, const Event&) {
    m_touchStart = touches.front()->locationInView(this);
    m_touchRow = indexPathForRowAtPoint(m_touchStart);
    if (m_touchRow && !m_confirming)
        if (auto cell = cellForRowAtIndexPath(*m_touchRow);
            cell && (!m_editing || m_allowsSelectionDuringEditing || m_allowsMultipleSelectionDuringEditing))
            cell->setHighlighted(true, false);
}

// `m_touchRow` is cleared before anything else so a later cancel finds nothing to unhighlight.
void TableView::touchesEnded(const TouchSet& touches, const Event&) {
    auto row = m_touchRow;
    m_touchRow.reset();
    if (!row)
        return;
    if (auto cell = cellForRowAtIndexPath(*row))
        cell->setHighlighted(false, false);
    // While a confirmation shows, a tap only dismisses it and selects nothing.
    if (m_confirming) {
        hideDeleteConfirmation();
        return;
    }
    // Selection happens only when the finger lifts over the same row it went down on, so dragging
    // off a row cancels the tap.
    if (indexPathForRowAtPoint(touches.front()->locationInView(this)) == row)
        userSelectRowAtIndexPath(*row);
}

// Ends the highlight without selecting.
void TableView::touchesCancelled(const TouchSet&, const Event&) {
    if (m_touchRow)
        if (auto cell = cellForRowAtIndexPath(*m_touchRow))
            cell->setHighlighted(false, false);
    m_touchRow.reset();
}

} // namespace platform
