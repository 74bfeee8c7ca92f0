/*
 * A scrolling grid of cells. Item frames come from the flow layout, computed lazily into m_frames
 * from the data source's counts and the delegate's sizes. tile() keeps a cell on screen for each
 * frame that meets the visible bounds. Cells that leave are parked in per-identifier pools, capped
 * in size, and handed back by dequeueReusableCellWithReuseIdentifier when the data source asks for
 * cells. Selection lives in m_selected as index paths and is applied to cells as they appear.
 */
#include "platform/ui/CollectionView.h"

#include <algorithm>

namespace platform {
namespace {
// A pool keeps at most 32 cells per reuse identifier; cells beyond that are taken off the view and
// not kept.
constexpr std::size_t kPoolLimit = 32;
}

CollectionView::CollectionView(const Rect& frame, CollectionViewFlowLayout layout)
    : ScrollView(frame), m_layout(std::move(layout)) {
    setBackgroundColor(Color::whiteColor());
}

void CollectionView::setCollectionViewLayout(CollectionViewFlowLayout layout) {
    m_layout = std::move(layout);
    invalidateLayout();
}

void CollectionView::setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource) {
    m_dataSource = std::move(dataSource);
    reloadData();
}

void CollectionView::setDelegate(std::weak_ptr<CollectionViewDelegate> delegate) {
    m_delegate = delegate;
    // The same object also serves as the scroll view's delegate. Item sizes may come from it, so
    // the layout is redone.
    ScrollView::setDelegate(std::weak_ptr<ScrollViewDelegate>(delegate));
    invalidateLayout();
}

void CollectionView::registerCellFactory(const std::string& reuseIdentifier, CellFactory factory) {
    m_factories[reuseIdentifier] = std::move(factory);
}

std::shared_ptr<CollectionViewCell>
CollectionView::dequeueReusableCellWithReuseIdentifier(const std::string& reuseIdentifier, const IndexPath&) {
    // A pooled cell is reset with prepareForReuse before it is handed out. Otherwise the
    // registered factory makes a new one, and an unregistered identifier yields null. The index
    // path is not used.
    auto& pool = m_pool[reuseIdentifier];
    if (!pool.empty()) {
        auto cell = pool.back();
        pool.pop_back();
        cell->prepareForReuse();
        return cell;
    }
    auto it = m_factories.find(reuseIdentifier);
    if (it == m_factories.end())
        return nullptr;
    auto cell = it->second(reuseIdentifier);
    // Factory cells take the identifier they were made for, since only cells that have one are
    // returned to a pool.
    if (cell && cell->reuseIdentifier().empty())
        cell->setReuseIdentifier(reuseIdentifier);
    return cell;
}

void CollectionView::reloadData() {
    // Every on-screen cell goes back to its pool and the selection is cleared, so no old index
    // path stays selected after new data arrives.
    for (auto& [ip, cell] : m_visible) {
        cell->removeFromSuperview();
        if (!cell->reuseIdentifier().empty() && m_pool[cell->reuseIdentifier()].size() < kPoolLimit)
            m_pool[cell->reuseIdentifier()].push_back(cell);
    }
    m_visible.clear();
    m_selected.clear();
    m_layoutValid = false;
    contentDidChange();
    setNeedsLayout();
}

void CollectionView::invalidateLayout() {
    m_layoutValid = false;
    // This also flags the visible cells to be moved to their new frames on the next tiling pass
    // with relayout.
    m_relayoutCells = true;
    setNeedsLayout();
}

void CollectionView::ensureLayout() const {
    // The const_cast lets const queries such as numberOfSections compute the layout on first use.
    if (!m_layoutValid)
        const_cast<CollectionView*>(this)->computeLayout();
}

void CollectionView::computeLayout() {
    // The flag is set before calling out, so a query reached from the data source, the delegate or
    // setContentSize uses m_frames instead of starting the computation again.
    m_layoutValid = true;
    m_relayoutCells = true;
    auto ds = m_dataSource.lock();
    std::vector<int> counts;
    const int sections = ds ? ds->numberOfSectionsInCollectionView(*this) : 0;
    for (int s = 0; s < sections; ++s)
        counts.push_back(ds->collectionViewNumberOfItemsInSection(*this, s));
    auto d = delegate();
    // With no delegate, sizeFor stays empty and the layout gets no per-item sizes.
    std::function<Size(int, int)> sizeFor;
    if (d)
        sizeFor = [this, d](int s, int i) { return d->collectionViewSizeForItemAtIndexPath(*this, {s, i}); };
    // layout() fills m_frames per section and item and returns the content size.
    setContentSize(m_layout.layout(bounds().size, counts, sizeFor, m_frames));
}

int CollectionView::numberOfSections() const {
    ensureLayout();
    // Counts come from m_frames, that is, from the data source as of the last computation, without
    // asking it again.
    return static_cast<int>(m_frames.size());
}

int CollectionView::numberOfItemsInSection(int section) const {
    ensureLayout();
    return section >= 0 && section < static_cast<int>(m_frames.size())
               ? static_cast<int>(m_frames[static_cast<std::size_t>(section)].size())
               : 0;
}

Rect CollectionView::frameForItemAtIndexPath(const IndexPath& ip) const {
    ensureLayout();
    if (ip.section < 0 || ip.section >= static_cast<int>(m_frames.size()))
        return {};
    const auto& items = m_frames[static_cast<std::size_t>(ip.section)];
    return ip.row >= 0 && ip.row < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(ip.row)]
                                                                  : Rect{};
}

std::optional<IndexPath> CollectionView::indexPathForItemAtPoint(Point p) const {
    ensureLayout();
    // A linear scan in section, then item order: the first frame that contains the point wins, and
    // a point between items gives nothing.
    for (std::size_t s = 0; s < m_frames.size(); ++s)
        for (std::size_t i = 0; i < m_frames[s].size(); ++i)
            if (m_frames[s][i].contains(p))
                return IndexPath(static_cast<int>(s), static_cast<int>(i));
    return std::nullopt;
}

void CollectionView::layoutSubviews() {
    View::layoutSubviews();
    tile(true);
}

void CollectionView::setFrame(const Rect& frame) {
    const bool resized = frame.size != this->frame().size;
    ScrollView::setFrame(frame);
    // Only a size change invalidates the layout; moving the view keeps it.
    if (resized)
        invalidateLayout();
}

void CollectionView::contentOffsetDidChange() {
    // Scrolling only adds and removes cells; cells already shown keep their frames.
    tile(false);
}

void CollectionView::tile(bool relayout) {
    ensureLayout();
    auto ds = m_dataSource.lock();
    const Rect visible = bounds();
    std::vector<IndexPath> wanted;
    // wanted is built in section, then item order, and the binary_search below relies on that
    // matching IndexPath's ordering. Empty bounds want nothing, so every visible cell is recycled.
    if (!visible.isEmpty())
        for (std::size_t s = 0; s < m_frames.size(); ++s)
            for (std::size_t i = 0; i < m_frames[s].size(); ++i)
                if (m_frames[s][i].intersects(visible))
                    wanted.push_back({static_cast<int>(s), static_cast<int>(i)});
    // Cells are removed before new ones are requested, so the cells just freed are already in the
    // pools when the data source dequeues.
    for (auto it = m_visible.begin(); it != m_visible.end();) {
        if (!std::binary_search(wanted.begin(), wanted.end(), it->first)) {
            auto cell = it->second;
            it = m_visible.erase(it);
            cell->removeFromSuperview();
            if (!cell->reuseIdentifier().empty() && m_pool[cell->reuseIdentifier()].size() < kPoolLimit)
                m_pool[cell->reuseIdentifier()].push_back(cell);
        } else {
            ++it;
        }
    }
    // Visible cells are moved once per invalidation, and only from layoutSubviews, never while
    // scrolling.
    if (relayout && m_relayoutCells) {
        for (auto& [ip, cell] : m_visible)
            cell->setFrame(frameForItemAtIndexPath(ip));
        m_relayoutCells = false;
    }
    // Without a data source, cells can still be removed but none are added.
    if (!ds)
        return;
    for (const auto& ip : wanted) {
        if (m_visible.count(ip))
            continue;
        auto cell = ds->collectionViewCellForItemAtIndexPath(*this, ip);
        if (!cell)
            continue;
        cell->setFrame(frameForItemAtIndexPath(ip));
        // A cell arriving on screen takes its selection from m_selected, so an item selected while
        // off screen shows as selected once it scrolls in.
        cell->setSelected(m_selected.count(ip) != 0);
        insertSubview(cell, 0);
        m_visible[ip] = cell;
        if (auto d = delegate())
            d->collectionViewWillDisplayCell(*this, *cell, ip);
    }
}

std::vector<std::shared_ptr<CollectionViewCell>> CollectionView::visibleCells() const {
    // Pending tiling runs first, so the result matches the current bounds.
    const_cast<CollectionView*>(this)->layoutIfNeeded();
    std::vector<std::shared_ptr<CollectionViewCell>> cells;
    for (auto& [ip, cell] : m_visible)
        cells.push_back(cell);
    return cells;
}

std::vector<IndexPath> CollectionView::indexPathsForVisibleItems() const {
    const_cast<CollectionView*>(this)->layoutIfNeeded();
    std::vector<IndexPath> items;
    for (auto& [ip, cell] : m_visible)
        items.push_back(ip);
    return items;
}

std::shared_ptr<CollectionViewCell> CollectionView::cellForItemAtIndexPath(const IndexPath& ip) const {
    // Only cells now on screen are found: an off-screen item gives null, and no tiling is
    // triggered.
    auto it = m_visible.find(ip);
    return it == m_visible.end() ? nullptr : it->second;
}

std::optional<IndexPath> CollectionView::indexPathForCell(const CollectionViewCell* cell) const {
    for (auto& [ip, c] : m_visible)
        if (c.get() == cell)
            return ip;
    return std::nullopt;
}

void CollectionView::scrollToItemAtIndexPath(const IndexPath& ip, bool animated) {
    const Rect frame = frameForItemAtIndexPath(ip);
    // The item's origin is brought to the top edge (vertical) or the left edge, then clamped to
    // the scroll range, so items near the end stop short of that edge. An invalid index path gives
    // an empty frame.
    Point offset = m_layout.scrollDirection() == ScrollDirection::Vertical
                       ? Point(contentOffset().x, frame.y())
                       : Point(frame.x(), contentOffset().y);
    const Point lo = minimumContentOffset();
    const Point hi = maximumContentOffset();
    offset = {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
    setContentOffset(offset, animated);
}

void CollectionView::selectItemAtIndexPath(const IndexPath& ip, bool) {
    // In single selection every other selected item is deselected first, iterating over a copy
    // because deselecting erases from m_selected. The animated flag is not used and the delegate
    // is not told.
    if (!m_allowsMultipleSelection)
        for (const auto& other : std::set<IndexPath>(m_selected))
            deselectItemAtIndexPath(other, false);
    m_selected.insert(ip);
    if (auto cell = cellForItemAtIndexPath(ip))
        cell->setSelected(true);
}

void CollectionView::deselectItemAtIndexPath(const IndexPath& ip, bool) {
    m_selected.erase(ip);
    if (auto cell = cellForItemAtIndexPath(ip))
        cell->setSelected(false);
}

void CollectionView::userSelectItemAtIndexPath(const IndexPath& ip) {
    auto d = delegate();
    // In multiple selection, a tap on a selected item toggles it off and reports a deselection. In
    // single selection the tap passes through and selects the item again.
    if (m_allowsMultipleSelection && m_selected.count(ip)) {
        deselectItemAtIndexPath(ip, false);
        if (d)
            d->collectionViewDidDeselectItemAtIndexPath(*this, ip);
        return;
    }
    // The delegate may veto a selection; it is not asked before a deselection.
    if (d && !d->collectionViewShouldSelectItemAtIndexPath(*this, ip))
        return;
    selectItemAtIndexPath(ip, false);
    if (d)
        d->collectionViewDidSelectItemAtIndexPath(*this, ip);
}

void CollectionView::touchesBegan(const TouchSet& touches, const Event&) {
    // Only the first touch counts. The item under it is remembered so it can be compared when the
    // touch ends.
    m_touchItem = indexPathForItemAtPoint(touches.front()->locationInView(this));
}

void CollectionView::touchesEnded(const TouchSet& touches, const Event&) {
    auto item = m_touchItem;
    m_touchItem.reset();
    // A tap selects only when it ends on the same item it began on; ending on another item or on
    // empty space does nothing.
    if (item && indexPathForItemAtPoint(touches.front()->locationInView(this)) == item)
        userSelectItemAtIndexPath(*item);
}

} // namespace platform
