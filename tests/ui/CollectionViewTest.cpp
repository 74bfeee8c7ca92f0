/*
 * Drives a collection view with a flow layout through window touches and the test clock. It checks
 * where paging settles after a drag, which items are built and visible, how cell frames an owner
 * sets survive scrolling until the next layout pass, and tap selection and reload. A single Items
 * object serves as both data source and delegate. It records the items built, the items selected
 * and the page on which each deceleration ended.
 */
#include "UiTestSupport.h"

#include "platform/ui/CollectionView.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class Items : public CollectionViewDataSource, public CollectionViewDelegate {
public:
    explicit Items(int count) : count(count) {}
    int collectionViewNumberOfItemsInSection(CollectionView&, int) override { return count; }
    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView& view,
                                                                             const IndexPath& ip) override {
        built.push_back(ip.item());
        // Dequeues through the factory that make registers under the same identifier.
        return view.dequeueReusableCellWithReuseIdentifier("Item", ip);
    }
    void collectionViewDidSelectItemAtIndexPath(CollectionView&, const IndexPath& ip) override {
        selected.push_back(ip.item());
    }
    void scrollViewDidEndDecelerating(ScrollView& view) override {
        // 320 is the view's width in make, so with page-sized items this is the page index.
        pages.push_back(view.contentOffset().x / 320);
    }
    int count;
    std::vector<int> built;
    std::vector<int> selected;
    std::vector<double> pages;
};

class CollectionViewTest : public uitest::UiTest {
protected:
    // Each call builds a fresh view of five items with zero spacing, so the items tile exactly. It
    // then lays out the window so that cells exist before any check.
    void make(ScrollDirection direction, Size item, bool paging) {
        items = std::make_shared<Items>(5);
        CollectionViewFlowLayout layout;
        layout.setScrollDirection(direction);
        layout.setItemSize(item);
        layout.setMinimumLineSpacing(0);
        layout.setMinimumInteritemSpacing(0);
        view = std::make_shared<CollectionView>(Rect(0, 0, 320, 200), layout);
        view->setPagingEnabled(paging);
        view->registerCellFactory(
            "Item", [](const std::string& id) { return std::make_shared<CollectionViewCell>(id); });
        view->setDataSource(items);
        view->setDelegate(items);
        window->addSubview(view);
        window->layoutIfNeeded();
    }
    void drag(Point from, Point to, int steps, double pause) {
        window->touchDown(1, from);
        // Eight moves 1/60 s apart each cover an equal fraction of the way, 21.25 points per step
        // for a 170-point drag. The pause then lowers the release velocity, and the last second
        // lets paging settle.
        for (int i = 1; i <= steps; ++i) {
            advance(1.0 / 60);
            window->touchMove(1, from + (to - from) * (static_cast<double>(i) / steps));
        }
        advance(pause);
        window->touchUp(1, to);
        advance(1);
    }
    std::shared_ptr<Items> items;
    std::shared_ptr<CollectionView> view;
};

TEST_F(CollectionViewTest, PagingSettlesOnTheNearerPageOrTheFlickedOne) {
    struct Case {
        double distance;
        double pause; // a rest before lifting drops the velocity
        double page;
    };
    const Case cases[] = {
        {170, 0.3, 1}, // more than half a page, slowly
        {120, 0.3, 0}, // less than half, slowly: back
        {80, 0, 1},    // a quick flick
    };
    for (const auto& c : cases) {
        // The view is rebuilt for each case and removed afterwards, so every drag starts at offset
        // 0.
        make(ScrollDirection::Horizontal, {320, 200}, true);
        drag({300, 100}, {300 - c.distance, 100}, 8, c.pause);
        EXPECT_EQ(view->contentOffset().x, 320 * c.page) << c.distance;
        EXPECT_FALSE(view->isDecelerating());
        view->removeFromSuperview();
    }
}

TEST_F(CollectionViewTest, BuildsVisibleItemsAndKeepsOwnerFramesUntilTheNextLayout) {
    make(ScrollDirection::Vertical, {160, 100}, false);
    // Items of 160 by 100 fill two per row, so five items take three rows and a content height of
    // 300. The 200-point view shows rows 0 and 1, which hold items 0 to 3, and item 3 sits at
    // column 1, row 1.
    EXPECT_THAT(view->indexPathsForVisibleItems(),
                ElementsAre(IndexPath(0, 0), IndexPath(0, 1), IndexPath(0, 2), IndexPath(0, 3)));
    EXPECT_EQ(view->frameForItemAtIndexPath({0, 3}), Rect(160, 100, 160, 100));
    EXPECT_EQ(view->contentSize(), Size(320, 300));
    auto cell = view->cellForItemAtIndexPath({0, 1});
    cell->setFrame(Rect(170, 5, 140, 90));
    cell->setAlpha(0.5);
    // Scrolling alone keeps the frame and alpha set by hand. Only invalidateLayout and a layout
    // pass put item 1 back at (160, 0).
    view->setContentOffset({0, 10});
    EXPECT_EQ(cell->frame(), Rect(170, 5, 140, 90));
    EXPECT_EQ(cell->alpha(), 0.5);
    view->invalidateLayout();
    window->layoutIfNeeded();
    EXPECT_EQ(cell->frame(), Rect(160, 0, 160, 100));
}

TEST_F(CollectionViewTest, TapSelectsTheItem) {
    make(ScrollDirection::Vertical, {160, 100}, false);
    // View point (200, 150) falls in column 1, row 1, which is item 3. Converting to a null view
    // gives the window point the tap needs.
    window->tap(view->convertPointToView({200, 150}, nullptr));
    EXPECT_THAT(items->selected, ElementsAre(3));
    EXPECT_THAT(view->indexPathsForSelectedItems(), ElementsAre(IndexPath(0, 3)));
    EXPECT_EQ(view->indexPathForCell(view->cellForItemAtIndexPath({0, 3}).get()), IndexPath(0, 3));
    items->count = 2;
    view->reloadData();
    EXPECT_EQ(view->visibleCells().size(), 2u);
}

} // namespace
