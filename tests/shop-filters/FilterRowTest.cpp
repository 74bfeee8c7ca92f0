// The facet row and its value tiles: the grid, the title with its count, taps that store the
// selection before the owner hears of them, and the row's open and closed states.
#include "ShopFiltersTestSupport.h"

#include "shop/HVFilterOptionsContainerCell.h"

#include "shell/widgets/HVPlusMinusView.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using UiColor = platform::Color;
using namespace shopfilterstest;

namespace {

// What the owner of a row hears, with the stored selection as it was when told.
class RecordingOwner : public HVFilterOptionsContainerCellDelegate {
public:
    // One callback as recorded. For "selected" and "unselected", storedAtTheTime is the stored
    // selection of that id, read inside the callback. For "size" it holds whether the row was open
    // at that moment, so one flag shows the row changed before it spoke.
    struct Heard {
        std::string what;
        std::string id;
        std::string name;
        bool storedAtTheTime;
    };
    // Reads the title and open state during the call, so a test can check that the row had already
    // switched state when it told the owner.
    void containerSizeUpdated(const std::shared_ptr<HVFilterOptionsContainerCell>& cell) override {
        heard.push_back({"size", "", cell->titleString(), cell->containerIsOpen()});
    }
    void filterSelected(const std::string& id, const std::string& name) override {
        // The stored selection is read here, inside the callback; true for a "selected" call means
        // the row stored the id before calling out.
        heard.push_back({"selected", id, name, storedSelection(id)});
    }
    void filterUnselected(const std::string& id, const std::string& name) override {
        heard.push_back({"unselected", id, name, storedSelection(id)});
    }
    std::vector<Heard> heard;
};

// gtest builds a fresh fixture for each test, so every test starts with a new recorder whose heard
// list is empty.
class FilterRowTest : public ShopTest {
protected:
    // A row of the given width on the window, loaded with the facet (closed unless asked).
    std::shared_ptr<HVFilterOptionsContainerCell> loadedRow(const std::shared_ptr<Filter>& filter,
                                                            double width = 320, bool open = false) {
        auto row = HVFilterOptionsContainerCell::create();
        // Only the width is chosen here; the row keeps its own default height. The width decides
        // how many tile columns fit.
        row->setFrame(Rect(0, 0, width, row->frame().height()));
        // The delegate is set before the load, so anything the row tells while loading reaches the
        // recorder.
        row->setDelegate(owner);
        if (open)
            row->loadFilterOpen(filter);
        else
            row->loadFilter(filter);
        window->addSubview(row);
        // Layout runs before returning, so tile frames are settled when a test reads them.
        window->layoutIfNeeded();
        return row;
    }
    std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
};

// Pairs a name from the five-entry table with the id platform-i. The count must stay at most 5,
// the size of the table. Tests check stored selections by these ids.
std::vector<Value> values(int count) {
    const char* names[] = {"Nova 5", "Nova 4", "Pulse X", "Switchback", "PC"};
    std::vector<Value> list;
    for (int i = 0; i < count; ++i)
        list.push_back({names[i], "platform-" + std::to_string(i)});
    return list;
}

TEST_F(FilterRowTest, TilesFillAGridOfThreeColumnsAndTheOpenHeightFollowsTheCount) {
    // The tile width comes from the background view of a freshly made tile, not from a constant.
    const double tileWidth = HVFilterOptionsView::initWithFrame(Rect())->backgroundView()->frame().width();
    // This is an ASSERT because every origin below assumes 86.5.
    ASSERT_EQ(86.5, tileWidth);
    const double title = 44;
    // One grid line is one tile's height plus 10 points of spacing.
    const double line = HVFilterOptionsView::initWithFrame(Rect())->frame().height() + 10;
    struct Case {
        const char* name;
        int count;
        double rowWidth;
        std::vector<Point> origins;
        double openHeight;
    };
    // On a 320 row, tiles start at x 15 and step 101.5 (86.5 plus a 15 gap): 15, 116.5, 218. The
    // third ends at 304.5, so a fourth wraps to the next line. y 54 is the 44 title plus 10. At
    // width 60 no tile fits beside another, yet each value still gets its own line.
    const Case cases[] = {
        {"three values fill one line", 3, 320, {{15, 54}, {116.5, 54}, {218, 54}}, title + 10 + line},
        {"a fourth starts a second line",
         4,
         320,
         {{15, 54}, {116.5, 54}, {218, 54}, {15, 54 + line}},
         title + 10 + 2 * line},
        {"no values", 0, 320, {}, title + 10},
        {"one value", 1, 320, {{15, 54}}, title + 10 + line},
        {"a row narrower than a tile still has a column",
         2,
         60,
         {{15, 54}, {15, 54 + line}},
         title + 10 + 2 * line},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case loads a new row, which is removed at the end so rows from earlier cases don't
        // stay on the window.
        auto row = loadedRow(facet("Platform", values(c.count)), c.rowWidth);
        ASSERT_EQ(c.origins.size(), row->filterItemViews().size());
        for (std::size_t i = 0; i < c.origins.size(); ++i)
            EXPECT_EQ(c.origins[i], row->filterItemViews()[i]->frame().origin) << "tile " << i;
        EXPECT_EQ(c.openHeight, row->openFrame().height());
        // The closed frame is exactly the title strip, whatever the number of values.
        EXPECT_EQ(title, row->closeFrame().height());
        // Both frames span the application's window.
        EXPECT_EQ(window->bounds().width(), row->openFrame().width());
        // Loaded closed.
        EXPECT_FALSE(row->containerIsOpen());
        // A row loaded closed takes the closed height at once, with no animation to wait for.
        EXPECT_EQ(title, row->frame().height());
        row->removeFromSuperview();
    }
}

TEST_F(FilterRowTest, TheTitleCountsTheCheckedValues) {
    storeSelection("platform-0");
    storeSelection("platform-2");
    // The ids are stored before loading, so the row must read them from storage on load.
    auto row = loadedRow(facet("Platform", values(4)), 320, true);
    EXPECT_EQ("Platform (2)", row->containerTitleLabel()->text());
    EXPECT_EQ(2, row->activeFilterCount());
    std::vector<bool> checked;
    for (const auto& tile : row->filterItemViews())
        checked.push_back(tile->filterSelected() && tile->sortCheckBoxImageView()->isHighlighted());
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), checked);

    // Taps change the count both ways; the last one unchecked leaves the bare name.
    const struct {
        std::size_t tile;
        const char* title;
    } taps[] = {{1, "Platform (3)"}, {0, "Platform (2)"}, {2, "Platform (1)"}, {1, "Platform"}};
    for (const auto& step : taps) {
        // The tap goes through the window's hit testing, not a direct call, so the tile must be on
        // screen and laid out.
        tap(*row->filterItemViews()[step.tile]);
        EXPECT_EQ(step.title, row->containerTitleLabel()->text());
    }
    EXPECT_EQ(0, row->activeFilterCount());
}

TEST_F(FilterRowTest, ATapStoresTheSelectionBeforeTheOwnerHearsOfIt) {
    auto row =
        loadedRow(facet("Condition", {{"New", "condition-new"}, {"Used", "condition-used"}}), 320, true);
    // The facet gives "Used", but the tile shows "Pre-Owned". The name the owner hears below is
    // the shown name.
    ASSERT_EQ((std::vector<std::string>{"New", "Pre-Owned"}), tileNames(*row));
    // The same tile is tapped twice: the first tap selects it and the second unselects it.
    tap(*row->filterItemViews()[1]);
    tap(*row->filterItemViews()[1]);
    ASSERT_EQ(2u, owner->heard.size());
    EXPECT_EQ("selected", owner->heard[0].what);
    EXPECT_EQ("condition-used", owner->heard[0].id);
    EXPECT_EQ("Pre-Owned", owner->heard[0].name);
    // True here proves the selection was stored before filterSelected ran.
    EXPECT_TRUE(owner->heard[0].storedAtTheTime);
    EXPECT_EQ("unselected", owner->heard[1].what);
    // False here proves the id was already forgotten when filterUnselected ran.
    EXPECT_FALSE(owner->heard[1].storedAtTheTime);
    // The tap is also written to the touch log under the tile's action name.
    EXPECT_NE(std::string::npos,
              TouchEventManager::touchLog().find("-[HVFilterOptionsView onSelectAction:]"));
}

TEST_F(FilterRowTest, ClearFiltersUnchecksAndForgetsEveryValueAndTellsNobody) {
    storeSelection("platform-0");
    storeSelection("platform-1");
    auto row = loadedRow(facet("Platform", values(3)));
    // The row is loaded closed; clearFilters still resets every tile.
    row->clearFilters();
    EXPECT_EQ("Platform", row->containerTitleLabel()->text());
    EXPECT_EQ(0, row->activeFilterCount());
    for (const auto& tile : row->filterItemViews()) {
        EXPECT_FALSE(tile->filterSelected());
        EXPECT_FALSE(tile->sortCheckBoxImageView()->isHighlighted());
    }
    // Clearing also removes the stored selections, unlike deselectFilter below.
    EXPECT_FALSE(storedSelection("platform-0"));
    EXPECT_FALSE(storedSelection("platform-1"));
    // No select, unselect or size callback is made for a clear.
    EXPECT_TRUE(owner->heard.empty());
}

TEST_F(FilterRowTest, TheTitleButtonTogglesTheRowAndTellsTheOwnerWhileForcedStatesTellNobody) {
    auto row = loadedRow(facet("Platform", values(4)));
    auto sign = row->plusMinusView();
    ASSERT_TRUE(sign);
    // A non-identity transform on the animating bar is how the sign shows plus. Identity means
    // minus.
    EXPECT_FALSE(sign->animatingPlusView()->transform().isIdentity()) << "a closed row shows plus";

    // The title button is the only path in this test that tells the owner about a size change.
    tap(*row->containerTitleButton());
    ASSERT_EQ(1u, owner->heard.size());
    EXPECT_EQ("size", owner->heard[0].what);
    EXPECT_TRUE(owner->heard[0].storedAtTheTime) << "already open when the owner hears";
    // Run the main loop for 0.3 seconds so the open animation ends before the height is read.
    advance(0.3);
    EXPECT_EQ(row->openFrame().height(), row->frame().height());
    EXPECT_TRUE(sign->animatingPlusView()->transform().isIdentity()) << "an open row shows minus";

    // openFilter on a row that is already open keeps it open. It and the closeFilter calls after
    // it add nothing to heard.
    row->openFilter();
    EXPECT_TRUE(row->containerIsOpen());
    row->closeFilter();
    advance(0.3);
    EXPECT_FALSE(row->containerIsOpen());
    EXPECT_EQ(row->closeFrame().height(), row->frame().height());
    // A second closeFilter on a closed row leaves the closed height unchanged.
    row->closeFilter();
    advance(0.3);
    EXPECT_EQ(row->closeFrame().height(), row->frame().height());
    // Still one entry: the forced opens and closes told the owner nothing.
    EXPECT_EQ(1u, owner->heard.size());

    // Loads set the state and the sign at once.
    row->clearView();
    row->loadFilterOpen(facet("Platform", values(4)));
    EXPECT_TRUE(row->containerIsOpen());
    // No advance is needed: loadFilterOpen sets the open height and the minus sign immediately.
    EXPECT_EQ(row->openFrame().height(), row->frame().height());
    EXPECT_TRUE(sign->animatingPlusView()->transform().isIdentity());
    row->clearView();
    row->loadFilterClose(facet("Platform", values(4)));
    EXPECT_FALSE(row->containerIsOpen());
    EXPECT_FALSE(sign->animatingPlusView()->transform().isIdentity());
    // Reloading reuses the same plus/minus view rather than making a new one.
    EXPECT_EQ(sign, row->plusMinusView()) << "one sign for the row's life";
}

TEST_F(FilterRowTest, DeselectFilterTouchesOnlyTheTileShowingThatVeryValue) {
    storeSelection("platform-0");
    auto filter = facet("Platform", values(2));
    auto row = loadedRow(filter);
    // The lookalike has the same name and id as the first value but is a different object.
    auto lookalike = std::make_shared<FilterItem>();
    lookalike->setName("Nova 5");
    lookalike->setFilterid("platform-0");
    row->deselectFilter(lookalike);
    // The tile stays selected, so deselectFilter matches the very FilterItem object, not its id or
    // name.
    EXPECT_TRUE(row->filterItemViews()[0]->filterSelected());

    // This is the object the row was loaded with, so it matches the first tile.
    row->deselectFilter(filter->filterOrderedValues()[0]);
    EXPECT_FALSE(row->filterItemViews()[0]->filterSelected());
    // The check box, the stored selection and the count stay.
    EXPECT_TRUE(row->filterItemViews()[0]->sortCheckBoxImageView()->isHighlighted());
    // Unlike clearFilters, deselectFilter leaves storage alone, and the count in the title still
    // reads 1.
    EXPECT_TRUE(storedSelection("platform-0"));
    EXPECT_EQ("Platform (1)", row->containerTitleLabel()->text());
}

TEST_F(FilterRowTest, ClearViewTakesTheTilesOffTheRow) {
    auto row = loadedRow(facet("Platform", values(3)));
    auto tile = row->filterItemViews()[0];
    ASSERT_TRUE(tile->superview());
    row->clearView();
    // After clearView the tile has no superview, but the row keeps its list of tiles.
    EXPECT_FALSE(tile->superview());
    EXPECT_EQ(3u, row->filterItemViews().size());
}

// Every value of the sample services' facets reads whole in its tile: a line ends only between words
// (at a blank or after a hyphen), and no line is cut off. Draws the open rows as a picture.
TEST_F(FilterRowTest, TileNamesBreakOnlyBetweenWordsAndShowWhole) {
    // Each value gets the id facetName-name, so every id in this test is distinct.
    auto facetOf = [](const std::string& facetName, const std::vector<std::string>& names) {
        std::vector<Value> list;
        for (const auto& name : names)
            list.push_back({name, facetName + "-" + name});
        return facet(facetName, list);
    };
    const std::vector<std::shared_ptr<Filter>> facets = {
        facetOf("Products", {"Games", "Consoles", "Accessories", "Electronics"}),
        facetOf("Platform", {"Nova 5", "Nova 4", "Pulse X", "Pulse One", "Switchback", "PC", "Electronics"}),
        facetOf("Condition", {"New", "Pre-Owned", "Digital", "Refurbished"}),
        facetOf("Category", {"Action", "Racing", "Puzzle", "Role-Playing", "Sports", "Strategy", "Consoles",
                             "Accessories"}),
        facetOf("Availability", {"Available", "Pre-Release", "Back Order", "Not For Sale"}),
        facetOf("Price", {"Under $20", "$20 - $39.99", "$40 - $59.99", "$60 and Over"}),
        facetOf("ESRB", {"Everyone", "Everyone 10+", "Teen", "Mature", "Adults Only", "Rating Pending"}),
    };
    // The host starts with zero height and is sized to the stacked rows at the end.
    auto host = std::make_shared<View>(Rect(0, 0, 320, 0));
    host->setBackgroundColor(UiColor(0.93, 0.93, 0.93, 1));
    window->addSubview(host);
    double y = 0;
    for (const auto& filter : facets) {
        auto row = loadedRow(filter, 320, true);
        // Each row leaves the window and is stacked in the host at its open height, one below the
        // other.
        row->removeFromSuperview();
        row->setFrame(Rect(0, y, 320, row->openFrame().height()));
        host->addSubview(row);
        y += row->frame().height();
        for (const auto& tile : row->filterItemViews()) {
            const auto& label = *tile->sortTitleLabel();
            const std::string& text = label.text();
            SCOPED_TRACE(text);
            const auto shown = label.currentLayout();
            for (std::size_t i = 1; i < shown->lineStarts().size(); ++i) {
                const std::size_t start = shown->lineStarts()[i];
                // A later line must start past index 0, which also keeps text[start - 1] inside
                // the string.
                ASSERT_GT(start, 0u);
                // The character just before each line start must be a blank or a hyphen; anything
                // else means a word was split.
                EXPECT_TRUE(text[start - 1] == ' ' || text[start - 1] == '-')
                    << "a line starts inside a word: \"" << text.substr(start) << "\"";
            }
            // Laid out without a limit of lines, the text needs no more than the label shows.
            TextLayoutOptions unlimited;
            // Same width as the label but no line limit, so this layout shows how many lines the
            // whole text needs.
            unlimited.width = label.bounds().width();
            const auto whole = TextLayout::make(text, label.effectiveFont(), unlimited);
            EXPECT_LE(whole->lineCount(), shown->lineCount()) << "lines are cut off";
            // Half a point of tolerance covers rounding between the measured height and the
            // label's bounds.
            EXPECT_LE(whole->size().height, label.bounds().height() + 0.5);
        }
    }
    // The host is resized to the summed row heights so the snapshot includes every row.
    host->setFrame(Rect(0, 0, 320, y));
    window->layoutIfNeeded();
    // A scale of 2.0 gives a picture at twice the point size.
    const ImagePtr shot = ViewRenderer::snapshot(*host, 2.0);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->writePng(pictureFolder() / "filter-tiles.png"));
}

} // namespace
