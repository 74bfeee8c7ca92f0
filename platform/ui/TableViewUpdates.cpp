// The table's changes of content: reloading, and the batch updates that insert, delete and move
// rows and sections while keeping the visible cells and the selection on their rows.
#include "platform/ui/TableView.h"

#include "platform/ui/ViewAnimator.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace platform {
namespace {

// Where an old index lands after inserting `inserted` (new coordinates, any order).
int shiftForInsert(int index, std::vector<int> inserted) {
    // Inserts are applied lowest first so each one sees the index already shifted by earlier ones,
    // and a tie pushes the old row down. Index 2 with inserts {3, 0}: sorted, 0 ≤ 2 gives 3, then
    // 3 ≤ 3 gives 4; in the given order 3 would be skipped and the result would be 3.
    std::sort(inserted.begin(), inserted.end());
    for (int i : inserted)
        if (i <= index)
            ++index;
    return index;
}
// Where an old index lands after deleting `deleted` (old coordinates); none when deleted itself.
std::optional<int> shiftForDelete(int index, const std::vector<int>& deleted) {
    // Counts deletions below the index. Index 5 with {1, 3} deleted lands at 3; with {1, 5}
    // deleted it is gone.
    int below = 0;
    for (int d : deleted) {
        if (d == index)
            return std::nullopt;
        if (d < index)
            ++below;
    }
    return index - below;
}

} // namespace

// Starts from nothing: every visible cell is recycled and the selection and any delete
// confirmation are forgotten, with no delegate calls. Geometry is marked stale, so the next layout
// asks the data source afresh.
void TableView::reloadData() {
    for (auto& [ip, cell] : std::map<IndexPath, std::shared_ptr<TableViewCell>>(m_visible))
        recycle(ip, cell);
    m_visible.clear();
    dropHeaders();
    m_selected.clear();
    m_confirming.reset();
    m_geometryValid = false;
    contentDidChange();
    setNeedsLayout();
}

// Cells of the reloaded sections are taken out of m_visible before they animate out. animateOut's
// completion then sees them as no longer belonging to a row and recycles them, unless they were
// handed out again meanwhile.
void TableView::reloadSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (std::find(sections.begin(), sections.end(), it->first.section) != sections.end()) {
            auto cell = it->second;
            const IndexPath ip = it->first;
            it = m_visible.erase(it);
            animateOut(ip, cell, animation);
        } else {
            ++it;
        }
    }
    dropHeaders();
    m_geometryValid = false;
    contentDidChange();
    // The new rows come in over the old ones; the other sections' cells only move if they must.
    if (animation != TableViewRowAnimation::None && m_updateDepth == 0)
        tile(true);
    setNeedsLayout();
    layoutIfNeeded();
}

// The animation argument is ignored; the rows' cells are recycled at once and rebuilt by the
// immediate layout.
void TableView::reloadRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths, TableViewRowAnimation) {
    for (const auto& ip : indexPaths) {
        if (auto it = m_visible.find(ip); it != m_visible.end()) {
            auto cell = it->second;
            m_visible.erase(it);
            recycle(ip, cell);
        }
    }
    m_geometryValid = false;
    contentDidChange();
    setNeedsLayout();
    layoutIfNeeded();
}

// A nesting counter: applyMapping and reloadSections hold back their animated tiling while it is
// above zero.
void TableView::beginUpdates() {
    ++m_updateDepth;
}

// An unmatched endUpdates leaves the depth at zero and still tiles. Only the outermost call
// invalidates geometry and animates the whole batch.
void TableView::endUpdates() {
    if (m_updateDepth > 0)
        --m_updateDepth;
    if (m_updateDepth > 0)
        return;
    m_geometryValid = false;
    tile(true);
}

// Takes a cell that has already left m_visible off screen. With None it is recycled at once. Right
// and Left slide it a table's width sideways without fading. Top and Bottom move it by its own
// height and fade. Any other style only fades in place.
void TableView::animateOut(const IndexPath& ip, const std::shared_ptr<TableViewCell>& cell,
                           TableViewRowAnimation animation) {
    if (animation == TableViewRowAnimation::None) {
        recycle(ip, cell);
        return;
    }
    Rect to = cell->frame();
    bool fade = true;
    switch (animation) {
    case TableViewRowAnimation::Right:
        to.origin.x += bounds().width();
        fade = false;
        break;
    case TableViewRowAnimation::Left:
        to.origin.x -= bounds().width();
        fade = false;
        break;
    case TableViewRowAnimation::Top:
        to.origin.y -= to.height();
        break;
    case TableViewRowAnimation::Bottom:
        to.origin.y += to.height();
        break;
    default:
        break;
    }
    // On its way out it takes no touches.
    const bool interactive = cell->isUserInteractionEnabled();
    cell->setUserInteractionEnabled(false);
    std::weak_ptr<View> weakSelf = weak_from_this();
    ViewAnimator::animate(
        kAnimationDuration,
        [&] {
            cell->setFrame(to);
            if (fade)
                cell->setAlpha(0);
        },
        [weakSelf, cell, ip, interactive](bool) {
            // Touch handling is restored before reuse so a recycled cell is interactive again.
            cell->setUserInteractionEnabled(interactive);
            // The table may be gone by the end of the animation; then the cell is only taken out
            // of its superview.
            auto self = std::static_pointer_cast<TableView>(weakSelf.lock());
            if (!self)
                cell->removeFromSuperview();
            else if (!self->indexPathForCell(cell.get())) // not handed back for a row meanwhile
                self->recycle(ip, cell);
        });
}

// The single path for batch changes. `mapping` gives each old index path its new one, or none when
// its row is gone. Visible cells are re-keyed or animated out, and the selection is carried over
// with gone rows silently dropped. Any delete confirmation is dismissed. Headers and geometry are
// rebuilt, and tiling waits for endUpdates inside a batch.
void TableView::applyMapping(const Mapping& mapping, TableViewRowAnimation animation) {
    std::map<IndexPath, std::shared_ptr<TableViewCell>> moved;
    for (auto& [ip, cell] : m_visible) {
        if (auto to = mapping(ip))
            moved[*to] = cell;
        else
            animateOut(ip, cell, animation);
    }
    m_visible = std::move(moved);
    std::set<IndexPath> selected;
    for (const auto& ip : m_selected)
        if (auto to = mapping(ip))
            selected.insert(*to);
    m_selected = std::move(selected);
    if (m_confirming) {
        if (auto cell = cellForRowAtIndexPath(m_confirming.value_or(IndexPath{})))
            cell->hideDeleteConfirmation();
    }
    // Every remaining visible cell is told to hide, whichever row had shown the confirmation
    // before the re-keying.
    for (auto& [ip, cell] : m_visible)
        cell->hideDeleteConfirmation();
    m_confirming.reset();
    dropHeaders();
    m_geometryValid = false;
    contentDidChange();
    if (m_updateDepth == 0)
        tile(animation != TableViewRowAnimation::None);
}

// Only inserts in an index path's own section shift it. Rows inserted at (0,1) and (0,1) move old
// row 1 to 3.
void TableView::insertRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation animation) {
    applyMapping(
        [&](const IndexPath& ip) -> std::optional<IndexPath> {
            std::vector<int> rows;
            for (const auto& i : indexPaths)
                if (i.section == ip.section)
                    rows.push_back(i.row);
            return IndexPath(ip.section, shiftForInsert(ip.row, rows));
        },
        animation);
}

// Rows named in `indexPaths` map to none and animate out; rows below them in the same section move
// up by the number deleted above.
void TableView::deleteRowsAtIndexPaths(const std::vector<IndexPath>& indexPaths,
                                       TableViewRowAnimation animation) {
    applyMapping(
        [&](const IndexPath& ip) -> std::optional<IndexPath> {
            std::vector<int> rows;
            for (const auto& i : indexPaths)
                if (i.section == ip.section)
                    rows.push_back(i.row);
            auto row = shiftForDelete(ip.row, rows);
            if (!row)
                return std::nullopt;
            return IndexPath(ip.section, *row);
        },
        animation);
}

void TableView::insertSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
    applyMapping(
        [&](const IndexPath& ip) -> std::optional<IndexPath> {
            return IndexPath(shiftForInsert(ip.section, sections), ip.row);
        },
        animation);
}

void TableView::deleteSections(const std::vector<int>& sections, TableViewRowAnimation animation) {
    applyMapping(
        [&](const IndexPath& ip) -> std::optional<IndexPath> {
            auto s = shiftForDelete(ip.section, sections);
            if (!s)
                return std::nullopt;
            return IndexPath(*s, ip.row);
        },
        animation);
}

// The row is taken out of its section and put back at `to`. From (0,1) to (0,3): row 2 becomes 1,
// row 3 becomes 2, and row 4 first becomes 3 and then goes back to 4, so only the rows in between
// move up.
void TableView::moveRowAtIndexPath(const IndexPath& from, const IndexPath& to) {
    applyMapping(
        [&](const IndexPath& ip) -> std::optional<IndexPath> {
            if (ip == from)
                return to;
            IndexPath r = ip;
            if (r.section == from.section && r.row > from.row)
                --r.row;
            if (r.section == to.section && r.row >= to.row)
                ++r.row;
            return r;
        },
        TableViewRowAnimation::Automatic);
}

} // namespace platform
