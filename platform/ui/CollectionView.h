/*
 * Declares the data source, the delegate and the grid view that sits between them. The data source
 * gives section and item counts and builds cells, with one section when not overridden. The
 * delegate adds item size, display and selection hooks to the scroll view callbacks, and each hook
 * has a default. The view keeps cell factories and pooled cells by reuse identifier, the visible
 * cells and the selected items by index path, and item frames per section in the shape that
 * CollectionViewFlowLayout::layout fills.
 */
#pragma once
// A grid of items on a scroll view placed by a flow layout. Cells are built for the items in view and
// reused by identifier. Frames (and alpha or transform) that the owner sets on visible cells stay until
// the next layout (reload, a new layout or a change of size): scrolling only places cells that come into
// view.
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace platform {

class CollectionView;

class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    // Pure virtual, so every data source has to give item counts and cells; the section count is
    // optional.
    virtual int collectionViewNumberOfItemsInSection(CollectionView&, int section) = 0;
    virtual std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView&,
                                                                                     const IndexPath&) = 0;
};

class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // A negative width keeps the layout's item size.
    virtual Size collectionViewSizeForItemAtIndexPath(CollectionView&, const IndexPath&) { return {-1, -1}; }
    virtual void collectionViewWillDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
    // Returns true by default, so every item is selectable unless a delegate overrides this.
    virtual bool collectionViewShouldSelectItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
    virtual void collectionViewDidSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
    virtual void collectionViewDidDeselectItemAtIndexPath(CollectionView&, const IndexPath&) {}
};

class CollectionView : public ScrollView {
public:
    using CellFactory =
        std::function<std::shared_ptr<CollectionViewCell>(const std::string& reuseIdentifier)>;

    // A default-constructed flow layout places 50 by 50 items with 10 points of spacing and
    // scrolls vertically.
    explicit CollectionView(const Rect& frame = {}, CollectionViewFlowLayout layout = {});
    std::string className() const override { return "CollectionView"; }

    const CollectionViewFlowLayout& collectionViewLayout() const { return m_layout; }
    void setCollectionViewLayout(CollectionViewFlowLayout layout);
    // Held through a weak_ptr, so the owner must keep the data source alive; nothing here extends
    // its lifetime.
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
    // lock() returns null once the delegate has been destroyed, so callers must check the result.
    std::shared_ptr<CollectionViewDelegate> delegate() const { return m_delegate.lock(); }

    void registerCellFactory(const std::string& reuseIdentifier, CellFactory factory);
    std::shared_ptr<CollectionViewCell>
    dequeueReusableCellWithReuseIdentifier(const std::string& reuseIdentifier, const IndexPath& indexPath);
    void reloadData();
    // Places every visible cell again from the layout.
    void invalidateLayout();
    int numberOfSections() const;
    int numberOfItemsInSection(int section) const;

    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell) const;
    std::optional<IndexPath> indexPathForItemAtPoint(Point point) const;
    Rect frameForItemAtIndexPath(const IndexPath& indexPath) const;
    void scrollToItemAtIndexPath(const IndexPath& indexPath, bool animated);

    void selectItemAtIndexPath(const IndexPath& indexPath, bool animated);
    void deselectItemAtIndexPath(const IndexPath& indexPath, bool animated);
    // Copied out of a std::set, so the index paths come back in IndexPath order with no
    // duplicates.
    std::vector<IndexPath> indexPathsForSelectedItems() const {
        return {m_selected.begin(), m_selected.end()};
    }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }
    // What a tap on an item does (delegate asked and told).
    void userSelectItemAtIndexPath(const IndexPath& indexPath);

    void layoutSubviews() override;
    void setFrame(const Rect& frame) override;
    void touchesBegan(const TouchSet& touches, const Event& event) override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

protected:
    void contentOffsetDidChange() override;

private:
    void computeLayout();
    void ensureLayout() const;
    void tile(bool relayout);

    CollectionViewFlowLayout m_layout;
    std::weak_ptr<CollectionViewDataSource> m_dataSource;
    std::weak_ptr<CollectionViewDelegate> m_delegate;
    // One factory per reuse identifier, looked up by that string.
    std::map<std::string, CellFactory> m_factories;
    // Cells waiting to be reused, grouped under their reuse identifier.
    std::map<std::string, std::vector<std::shared_ptr<CollectionViewCell>>> m_pool;
    // Keyed by index path, so at most one visible cell is held for each item.
    std::map<IndexPath, std::shared_ptr<CollectionViewCell>> m_visible;
    // Selected items as a set, so selecting an item twice still stores it once.
    std::set<IndexPath> m_selected;
    // One vector of frames for each section, indexed by item, as filled by the flow layout.
    std::vector<std::vector<Rect>> m_frames;
    bool m_layoutValid = false;
    bool m_relayoutCells = true;
    bool m_allowsMultipleSelection = false;
    // The item under the current touch, or empty when no touch is on an item.
    std::optional<IndexPath> m_touchItem;
};

} // namespace platform
