// The option-driven sort bar's slots and the customised list that resets its order on each
// appearance.
#include "ShopFiltersTestSupport.h"

#include "shop/HVDynamicSortView.h"
#include "shop/HVShopEditVC_iphone.h"
#include "support/RowLook.h"

#include "shell/widgets/HVWidgetColor.h"

#include "core/model/SortByOption.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

using namespace platform;
using UiColor = platform::Color;
using namespace shopfilterstest;

namespace {

// Delegate that records each sort-key callback as "first <key>", "second <key>" or "third <key>"
// in heard, in call order, so the test can show that slot taps reach no delegate.
class RecordingPreorders : public HVDynamicSortViewDelegate {
public:
    void firstSortKey(const std::string& key) override { heard.push_back("first " + key); }
    void secondSortKey(const std::string& key) override { heard.push_back("second " + key); }
    void thirdSortKey(const std::string& key) override { heard.push_back("third " + key); }
    std::vector<std::string> heard;
};

// The brand red converted to a platform colour through HVWidgetColor::ui; a lit slot's background
// and an unlit slot's label text are compared against it.
UiColor red() {
    return HVWidgetColor::ui(HVUtils::RedColor());
}

class DynamicSortViewTest : public ShopTest {};

TEST_F(DynamicSortViewTest, SlotTapsMoveTheActiveSlotAndTellNobody) {
    // The bar is loaded from its nib through the registry; dynamic_pointer_cast gives null if the
    // nib's root view is not an HVDynamicSortView, and the ASSERT then stops the test.
    auto bar =
        std::dynamic_pointer_cast<HVDynamicSortView>(SceneRegistry::shared().loadNib("HVDynamicSortView"));
    ASSERT_TRUE(bar);
    auto preorders = std::make_shared<RecordingPreorders>();
    bar->setDelegate(preorders);
    window->addSubview(bar);
    // Below the status bar, which takes the touches in its strip.
    bar->setFrame(bar->frame().offsetBy(0, 40));
    window->layoutIfNeeded();

    // The label texts are taken before options are loaded, so the check below shows that
    // loadSortByOptions leaves the nib's texts in place.
    const std::vector<std::string> nibTexts = {bar->firstSortLabel()->text(), bar->secondSortLabel()->text(),
                                               bar->thirdSortLabel()->text()};
    std::vector<std::shared_ptr<SortByOption>> options;
    // Three options whose key and title are the same string, one for each slot.
    for (const char* key : {"ReleaseDate", "Title", "Status"}) {
        auto option = std::make_shared<SortByOption>();
        option->setKeyValue(key);
        option->setTitleValue(key);
        options.push_back(option);
    }
    bar->loadSortByOptions(options);
    EXPECT_EQ(nibTexts,
              (std::vector<std::string>{bar->firstSortLabel()->text(), bar->secondSortLabel()->text(),
                                        bar->thirdSortLabel()->text()}));
    // After loading options, firstOption is still empty: loading does not assign it.
    EXPECT_FALSE(bar->firstOption());

    // Each tap moves the selection, so after the second and then the third tap only the third slot
    // is selected.
    tap(*bar->secondSortButton());
    EXPECT_TRUE(bar->secondOptionSelected());
    tap(*bar->thirdSortButton());
    struct Slot {
        bool selected;
        bool ascending;
        std::shared_ptr<Button> button;
        std::shared_ptr<Label> label;
        std::shared_ptr<ImageView> arrow;
    };
    // Each slot's state and views, read after both taps, at indices 0 to 2 for the first to third
    // slot.
    const Slot slots[] = {
        {bar->firstOptionSelected(), bar->firstOptionAscending(), bar->firstSortButton(),
         bar->firstSortLabel(), bar->firstSortImageView()},
        {bar->secondOptionSelected(), bar->secondOptionAscending(), bar->secondSortButton(),
         bar->secondSortLabel(), bar->secondSortImageView()},
        {bar->thirdOptionSelected(), bar->thirdOptionAscending(), bar->thirdSortButton(),
         bar->thirdSortLabel(), bar->thirdSortImageView()},
    };
    // Only index 2 is active: red background with white text. The others have a clear background,
    // red text, ascending order and the down arrow; the active slot's order and arrow are not
    // checked.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const bool active = i == 2;
        EXPECT_EQ(active, slots[i].selected);
        EXPECT_EQ(active ? red() : UiColor::clearColor(), slots[i].button->backgroundColor());
        EXPECT_EQ(active ? UiColor::whiteColor() : red(), slots[i].label->textColor());
        if (!active) {
            EXPECT_TRUE(slots[i].ascending);
            EXPECT_EQ(Image::imageNamed("sort_white_arrow_down"), slots[i].arrow->image());
        }
    }

    // The first slot's tap changes nothing, not even the touch log.
    const std::string log = TouchEventManager::touchLog();
    // The handler is called directly rather than through a tap, so an unchanged log shows the
    // handler itself records nothing.
    bar->onFirstSortTouchAction();
    EXPECT_FALSE(bar->firstOptionSelected());
    EXPECT_TRUE(bar->thirdOptionSelected());
    EXPECT_EQ(log, TouchEventManager::touchLog());
    // Three taps and a direct call, yet heard is empty: no slot action calls the delegate.
    EXPECT_TRUE(preorders->heard.empty());

    // A press lights a slot; a press let go puts back the look of its state.
    bar->onSecondSortTouchHighlighted();
    // Highlighting the unselected second slot turns its background red; cancelling gives back the
    // clear background and red label of an unselected slot.
    EXPECT_EQ(red(), bar->secondSortButton()->backgroundColor());
    bar->onSecondSortHighlightedCanceled();
    EXPECT_EQ(UiColor::clearColor(), bar->secondSortButton()->backgroundColor());
    EXPECT_EQ(red(), bar->secondSortLabel()->textColor());
    // The selected third slot, highlighted and cancelled, keeps the red background of its selected
    // look.
    bar->onThirdSortTouchHighlighted();
    bar->onThirdSortHighlightedCanceled();
    EXPECT_EQ(red(), bar->thirdSortButton()->backgroundColor());

    // The bar is drawn at scale 2.0 and written as a PNG to the picture folder; a failed write
    // fails only the expectation.
    const ImagePtr shot = ViewRenderer::snapshot(*bar, 2.0);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->writePng(pictureFolder() / "dynamic-sort-bar.png"));
}

// initWithFrame keeps only the size: a frame at (30, 200) comes out at (0, 0), and the background
// view gets the same 300 by 44 frame.
TEST_F(DynamicSortViewTest, TheBarTakesTheFrameSizeAtTheOrigin) {
    auto bar = HVDynamicSortView::initWithFrame(Rect(30, 200, 300, 44));
    EXPECT_EQ(Rect(0, 0, 300, 44), bar->frame());
    EXPECT_EQ(Rect(0, 0, 300, 44), bar->backgroundView()->frame());
    EXPECT_EQ(UiColor::blueColor(), bar->backgroundColor());
}

// Fixture for the customised list; dragGrip drives real touches through the window rather than
// calling the table's move methods.
class ShopEditListTest : public ShopTest {
protected:
    // A finger on the row's grip, moved `rows` rows down (up when negative) with a frame drawn
    // between two movements, as the desktop does, and lifted.
    void dragGrip(TableView& table, int row, int rows) {
        // A fatal gtest failure in this void helper returns from the helper only, so the caller
        // goes on and its checks on the order fail instead.
        auto cell = table.cellForRowAtIndexPath(IndexPath{0, row});
        ASSERT_TRUE(cell && cell->reorderControl());
        const auto& grip = cell->reorderControl();
        // The grip's centre in window coordinates (nullptr target), since touches are sent to the
        // window.
        const Point start = grip->convertPointToView(grip->bounds().center(), nullptr);
        // The finger travels rows times the row height: with a 44-point row height, rows = -9 ends
        // 396 points above the start.
        const Point end = start + Point(0, rows * table.rowHeight());
        const double top = cell->frame().y();
        window->touchDown(1, start);
        // Twelve steps of 1/60 s, each followed by a layout pass; after each step the cell's
        // offset from its starting y must match the finger's offset within half a point.
        for (int i = 1; i <= 12; ++i) {
            advance(1.0 / 60);
            const Point at = start + (end - start) * (i / 12.0);
            window->touchMove(1, at);
            window->layoutIfNeeded();
            EXPECT_NEAR(cell->frame().y() - top, at.y - start.y, 0.5) << "the row follows the finger";
        }
        // The finger is lifted at the end point, then one second passes so the row settles before
        // the caller reads the array.
        window->touchUp(1, end);
        advance(1);
    }
};

// Collects the text of each Label directly under each row's content view, in row order; rows
// without a cell are skipped, so the result can be shorter than the row count.
std::vector<std::string> shownLines(HVShopEditVC_iphone& list) {
    std::vector<std::string> lines;
    auto table = list.editTableView();
    // Layout first, so the table has cells for its rows before they are asked for.
    table->layoutIfNeeded();
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        auto cell = table->cellForRowAtIndexPath(IndexPath{0, row});
        if (!cell)
            continue;
        for (const auto& view : cell->contentView()->subviews())
            if (auto label = std::dynamic_pointer_cast<Label>(view))
                lines.push_back(label->text());
    }
    return lines;
}

TEST_F(ShopEditListTest, TheListCanBeReorderedAndStartsAfreshOnEachAppearance) {
    // The screen is created from the "Classes" storyboard and wrapped in a navigation controller
    // set as the window's root, so it gets appearance calls.
    auto screen = std::dynamic_pointer_cast<HVShopEditVC_iphone>(
        SceneRegistry::shared().instantiate("Classes", "HVShopEditVC_iphone"));
    ASSERT_TRUE(screen);
    auto navigation = NavigationController::create(screen);
    ViewController::setRootViewController(*window, navigation);
    advance(0.5);
    window->layoutIfNeeded();
    EXPECT_EQ("CUSTOMIZED", screen->navigationItem().title());
    // Before any drag, the working array equals defaultLines and the table shows the same lines.
    EXPECT_EQ(HVShopEditVC_iphone::defaultLines(), screen->editTableArray());
    ASSERT_EQ(10u, screen->defaultLines().size());
    // The eighth entry is checked by its exact text.
    EXPECT_EQ("Eigth Line", screen->defaultLines()[7]);
    EXPECT_EQ(HVShopEditVC_iphone::defaultLines(), shownLines(*screen));

    auto table = screen->editTableView();
    // The table is in editing mode from the start, which is what gives the rows grips.
    EXPECT_TRUE(table->isEditing());
    auto first = table->cellForRowAtIndexPath(IndexPath{0, 0});
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->reorderControl()) << "every row can be moved";
    EXPECT_FALSE(first->editingControl()) << "no row can be deleted";
    // The rows' texts end before their grips.
    for (const auto& view : first->contentView()->subviews())
        if (auto label = std::dynamic_pointer_cast<Label>(view))
            EXPECT_LE(rowlook::frameInRow(*label, *first).maxX(),
                      rowlook::frameInRow(*first->reorderControl(), *first).x());

    // Rows dragged by their grips.
    dragGrip(*table, 9, -9);
    // Dragging row 9 up by 9 rows brings "Tenth Line" to the front and leaves "Ninth Line" last.
    EXPECT_EQ("Tenth Line", screen->editTableArray().front());
    EXPECT_EQ("Ninth Line", screen->editTableArray().back());
    // Dragging that front row down 4 rows puts it at index 4; the size stays 10, and the table
    // shows the array's order, so model and rows stay in step.
    dragGrip(*table, 0, 4);
    EXPECT_EQ("Tenth Line", screen->editTableArray()[4]);
    EXPECT_EQ(10u, screen->editTableArray().size());
    EXPECT_EQ(screen->editTableArray(), shownLines(*screen));

    // Shown again, the list is back in its first order.
    auto other = std::make_shared<ViewController>();
    // A push and pop without animation make the screen disappear and appear again; on appearing it
    // sets its array back to defaultLines.
    navigation->pushViewController(other, false);
    navigation->popViewControllerAnimated(false);
    advance(0.5);
    EXPECT_EQ(HVShopEditVC_iphone::defaultLines(), screen->editTableArray());
    EXPECT_EQ(HVShopEditVC_iphone::defaultLines(), shownLines(*screen));

    // The whole window is drawn, navigation bar included, and written to the picture folder.
    const ImagePtr shot = ViewRenderer::snapshot(*window, 2.0);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->writePng(pictureFolder() / "customised-list.png"));
}

} // namespace
