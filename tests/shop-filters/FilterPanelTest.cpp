// The facet panel: loading for plain and preset searches, updates that keep what is selected, the
// lists handed to the search screen, clear all, save search, opening and closing, and a picture of
// the open panel over sample facets.
#include "ShopFiltersTestSupport.h"

#include "shop/HVFilterViewNib.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"

using namespace platform;
using UiColor = platform::Color;
using namespace shopfilterstest;

namespace {

// Search-screen delegate that records each callback name in events in call order, each list handed
// over by filtersUpdated in lists, and each saved item in saved.
class RecordingSearchScreen : public HVFilterViewDelegate {
public:
    void filterOpen() override { events.push_back("open"); }
    void filterClosed() override { events.push_back("closed"); }
    void filtersUpdated(const std::vector<std::string>& filterList) override {
        events.push_back("updated");
        lists.push_back(filterList);
    }
    void addItemToWatchlist(const std::shared_ptr<WatchListItem>& item) override { saved.push_back(item); }

    std::vector<std::string> events;
    std::vector<std::vector<std::string>> lists;
    std::vector<std::shared_ptr<WatchListItem>> saved;
};

// Fixture for the facet panel; each test gets a fresh recording screen, and host holds the panel
// so removing host takes the panel off the window.
class FilterPanelTest : public ShopTest {
protected:
    // The panel as the search screen makes it: below a 64-point bar, on the window.
    std::shared_ptr<HVFilterView> makePanel() {
        // The panel is 320 by 504 points (568 - 64) and sits in a host placed 64 points down on
        // the window.
        auto panel = HVFilterView::initWithFrame(Rect(0, 0, 320, 568 - 64));
        panel->setDelegate(screen);
        host = std::make_shared<View>(Rect(0, 64, 320, 568 - 64));
        host->addSubview(panel);
        window->addSubview(host);
        return panel;
    }
    // A panel loaded as a plain search, by default for "racer" with 1234 results, and laid out.
    std::shared_ptr<HVFilterView> loaded(const std::string& term = "racer", std::int64_t count = 1234) {
        auto panel = makePanel();
        panel->loadFiltersForSearch(sampleFacets(), 0, term, count);
        window->layoutIfNeeded();
        return panel;
    }
    // Returns the first row whose titleString equals title exactly, or null when no row matches.
    static std::shared_ptr<HVFilterOptionsContainerCell> row(const HVFilterView& panel,
                                                             const std::string& title) {
        for (const auto& cell : panel.filterViewCells())
            if (cell->titleString() == title)
                return cell;
        return nullptr;
    }
    // Taps the tile of a value in the row of a facet.
    void tapValue(const HVFilterView& panel, const std::string& facetName, const std::string& value) {
        auto cell = row(panel, facetName);
        ASSERT_TRUE(cell) << facetName;
        for (const auto& tile : cell->filterItemViews())
            if (tile->sortTitleLabel()->text() == value) {
                tile->onSelectAction();
                return;
            }
        FAIL() << value;
    }

    std::shared_ptr<RecordingSearchScreen> screen = std::make_shared<RecordingSearchScreen>();
    std::shared_ptr<View> host;
};

TEST_F(FilterPanelTest, TheStripShowsTheCountAndTheTitleWithTheTermInBold) {
    struct Case {
        std::string term;
        std::int64_t count;
        std::string count_text;
        std::string title;
        std::vector<std::string> bold;
    };
    // An empty term gives the title "results", all of it bold; any other term gives "for <term>"
    // with the term bold, even when the term is "results". Counts get thousands separators:
    // 1234567 shows as "1,234,567".
    const Case cases[] = {
        {"", 0, "0", "results", {"results"}},
        {"racer", 1234, "1,234", "for racer", {"racer"}},
        {"results", 7, "7", "for results", {"results"}},
        {"nova 5", 1234567, "1,234,567", "for nova 5", {"nova 5"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto panel = loaded(c.term, c.count);
        auto count = panel->filterSearchCountLabel();
        EXPECT_EQ(c.count_text, count->text());
        // The width constraint must be the count text's width in the bold face at the label's size
        // and height, on one line, plus 1.
        const Font bold = Font::fontWithName("SolidoHV-Bold", count->font().pointSize());
        const double measured = TextLayout::measure(c.count_text, bold, {0, count->frame().height()},
                                                    LineBreakMode::TruncateMiddle, 1)
                                    .width;
        EXPECT_DOUBLE_EQ(measured + 1, panel->filterSearchCountWidthConstraint()->constant());

        auto title = panel->filterSearchTitle();
        ASSERT_TRUE(title->attributedText());
        EXPECT_EQ(c.title, title->attributedText()->string());
        const double size = title->font().pointSize();
        // A character is expected bold when it lies inside the first occurrence of any bold part:
        // for "for racer", "racer" is found at 4, so indices 4 to 8 are bold and 0 to 3 use the
        // label's font; every index keeps the label's point size.
        for (std::size_t i = 0; i < c.title.size(); ++i) {
            bool inBold = false;
            for (const auto& part : c.bold) {
                const auto at = c.title.find(part);
                inBold = inBold || (at != std::string::npos && i >= at && i < at + part.size());
            }
            const auto font = title->attributedText()->fontAt(i);
            ASSERT_TRUE(font);
            EXPECT_EQ(inBold ? "SolidoHV-Bold" : title->font().fontName(), font->fontName()) << "at " << i;
            EXPECT_EQ(size, font->pointSize());
        }
        EXPECT_EQ("FILTER", panel->filterButtonTitleLabel()->text());
        // The host is removed so the next case's panel is the only one on the window.
        host->removeFromSuperview();
    }
}

TEST_F(FilterPanelTest, RowsFollowTheFixedFacetOrderAndUnknownNamesAreLeftOut) {
    auto panel = makePanel();
    auto facets = sampleFacets();
    facets.push_back(facet("Platform", {{"Retro", "platform-retro"}}));
    facets.push_back(Filter::initWithJSON(Json{{"Name", nullptr}, {"FilterValues", Json::array()}}));
    facets.push_back(facet("platform", {{"Lower case", "platform-lower"}}));
    panel->loadFiltersForSearch(facets, 0, "racer", 40);
    // Rows follow a fixed facet order, not the input order: the added "Platform" facet becomes the
    // second row. The null name and lower-case "platform" give no row, so names match
    // case-sensitively.
    EXPECT_EQ((std::vector<std::string>{"Platform", "Platform", "Condition", "Category", "Price", "ESRB"}),
              rowTitles(*panel));
    EXPECT_EQ(std::vector<std::string>{"Retro"}, tileNames(*panel->filterViewCells()[1]));
    window->layoutIfNeeded();
    // The table shows one row for each of the six rows built.
    EXPECT_EQ(6, panel->filterTableView()->numberOfRowsInSection(0));
}

TEST_F(FilterPanelTest, APlainSearchClearsStoredSelectionsAndAPresetCollectsThem) {
    // Three ids are stored as selected before any panel exists.
    for (const char* id : {"condition-used", "platform-pulsex", "category-games"})
        storeSelection(id);
    {
        auto panel = makePanel();
        // loadFiltersForShop reads the stored selections back; the lists follow the panel's facet
        // order, not the order they were stored in, and each row title gains its selected count.
        panel->loadFiltersForShop(sampleFacets(), 0, "racer", 40);
        // Facet by facet in the panel's order, value by value.
        EXPECT_EQ((std::vector<std::string>{"platform-pulsex", "condition-used", "category-games"}),
                  panel->filterList());
        EXPECT_EQ((std::vector<std::string>{"Pulse X", "Pre-Owned", "Games"}), panel->filterNameList());
        EXPECT_EQ(
            (std::vector<std::string>{"Platform (1)", "Condition (1)", "Category (1)", "Price", "ESRB"}),
            rowTitles(*panel));
        // A left constraint of 0 shows the active marker; minus the marker's width hides it.
        EXPECT_EQ(0, panel->filterActiveLeftConstraint()->constant()) << "the marker shows";
        host->removeFromSuperview();
    }
    auto panel = makePanel();
    // loadFiltersForSearch removes the stored selections, so the lists start empty, the marker is
    // hidden and the titles carry no counts.
    panel->loadFiltersForSearch(sampleFacets(), 0, "racer", 40);
    EXPECT_TRUE(panel->filterList().empty());
    EXPECT_FALSE(storedSelection("platform-pulsex"));
    EXPECT_FALSE(storedSelection("condition-used"));
    EXPECT_EQ(-panel->filterActiveView()->frame().width(), panel->filterActiveLeftConstraint()->constant());
    EXPECT_EQ((std::vector<std::string>{"Platform", "Condition", "Category", "Price", "ESRB"}),
              rowTitles(*panel));
}

TEST_F(FilterPanelTest, ChecksAndUnchecksHandTheSearchScreenTheSelectedIds) {
    auto panel = loaded();
    // The clear-all view is hidden by a bottom constraint of minus its height and shown at 0 once
    // something is selected.
    const double clearAllHeight = panel->clearAllFilterView()->frame().height();
    EXPECT_EQ(-clearAllHeight, panel->clearAllFilterViewBottomConstraint()->constant()) << "hidden at first";

    // Check, check, uncheck: each change hands over the whole current list, so the third list
    // holds only condition-new.
    tapValue(*panel, "Platform", "Pulse X");
    tapValue(*panel, "Condition", "New");
    tapValue(*panel, "Platform", "Pulse X");
    EXPECT_EQ((std::vector<std::vector<std::string>>{
                  {"platform-pulsex"}, {"platform-pulsex", "condition-new"}, {"condition-new"}}),
              screen->lists);
    EXPECT_EQ(std::vector<std::string>{"New"}, panel->filterNameList());
    EXPECT_EQ(0, panel->clearAllFilterViewBottomConstraint()->constant());
    // The touch log records each select and unselect with the id in quotes.
    const std::string log = TouchEventManager::touchLog();
    EXPECT_NE(std::string::npos, log.find("Filter Selected:\"platform-pulsex\""));
    EXPECT_NE(std::string::npos, log.find("Filter UnSelected:\"platform-pulsex\""));
}

// Two selected values share the name "Pre-Owned" in different facets; unchecking the Condition one
// removes only its id and its name, so both lists stay paired index by index.
TEST_F(FilterPanelTest, IdsAndNamesStayParallelWhenTwoSelectedValuesShareAName) {
    auto panel = makePanel();
    auto facets = sampleFacets();
    facets.push_back(facet("Availability", {{"Pre-Owned", "availability-preowned"}}));
    panel->loadFiltersForSearch(facets, 0, "racer", 40);
    tapValue(*panel, "Platform", "Nova 5");
    tapValue(*panel, "Condition", "Pre-Owned");
    tapValue(*panel, "Availability", "Pre-Owned");
    tapValue(*panel, "Condition", "Pre-Owned");
    EXPECT_EQ((std::vector<std::string>{"platform-nova5", "availability-preowned"}), panel->filterList());
    EXPECT_EQ((std::vector<std::string>{"Nova 5", "Pre-Owned"}), panel->filterNameList());

    // A saved search gets the same pairs, as copies.
    panel->onAddToWatchlist();
    ASSERT_EQ(1u, screen->saved.size());
    auto item = screen->saved[0];
    EXPECT_EQ("racer", item->searchTerm());
    EXPECT_EQ(panel->filterList(), item->filterList());
    EXPECT_EQ(panel->filterNameList(), item->filterNameList());
    tapValue(*panel, "Platform", "Nova 5");
    EXPECT_EQ((std::vector<std::string>{"platform-nova5", "availability-preowned"}), item->filterList());
    EXPECT_EQ((std::vector<std::string>{"Nova 5", "Pre-Owned"}), item->filterNameList());
}

TEST_F(FilterPanelTest, SavingWithNothingSelectedHandsOverEmptyLists) {
    // An empty term and no selection: the panel is opened with its button and the save button
    // hands over an item with an empty term and empty lists.
    auto panel = loaded("");
    tap(*panel->filterButton());
    advance(0.3);
    tap(*panel->saveSearchButton());
    ASSERT_EQ(1u, screen->saved.size());
    EXPECT_EQ("", screen->saved[0]->searchTerm());
    EXPECT_TRUE(screen->saved[0]->filterList().empty());
    EXPECT_TRUE(screen->saved[0]->filterNameList().empty());
}

TEST_F(FilterPanelTest, AnUpdateKeepsSelectedValuesAndTheLastOpenedRow) {
    auto panel = loaded();
    tap(*panel->filterButton());
    advance(0.3);
    tapValue(*panel, "Platform", "Switchback");
    tapValue(*panel, "Category", "Consoles");
    tap(*row(*panel, "Category")->containerTitleButton());
    EXPECT_EQ("Category", panel->lastSelectedCellTitle());

    // The new answer lacks Switchback, has no Category and no ESRB facet, and brings a new value.
    const std::vector<std::shared_ptr<Filter>> answer = {
        facet("Platform", {{"Nova 5", "platform-nova5"}, {"Pulse X", "platform-pulsex"}}),
        facet("Condition", {{"New", "condition-new"}, {"Refurbished", "condition-refurbished"}}),
        facet("Price", {{"Under $20", "price-0-20"}}),
    };
    // The update sets the count to 12 and rebuilds the rows. Platform shows the new values plus
    // the selected Switchback; Category, absent from the answer, stays because Consoles is
    // selected; ESRB, absent and unselected, goes.
    panel->updateFilters(answer, 12);
    EXPECT_EQ("12", panel->filterSearchCountLabel()->text());
    EXPECT_EQ((std::vector<std::string>{"Platform (1)", "Condition", "Category (1)", "Price"}),
              rowTitles(*panel));
    EXPECT_EQ((std::vector<std::string>{"Nova 5", "Pulse X", "Switchback"}),
              tileNames(*row(*panel, "Platform")));
    EXPECT_EQ((std::vector<std::string>{"New", "Refurbished"}), tileNames(*row(*panel, "Condition")));
    // The facet the answer lacks shows its selected values only.
    EXPECT_EQ(std::vector<std::string>{"Consoles"}, tileNames(*row(*panel, "Category")));
    // The last opened row comes back open, the others closed.
    for (const auto& cell : panel->filterViewCells())
        EXPECT_EQ(cell->titleString() == "Category", cell->containerIsOpen()) << cell->titleString();
    EXPECT_EQ((std::vector<std::string>{"platform-switchback", "category-consoles"}), panel->filterList());
    // An update does not set the rows to fade in again.
    EXPECT_FALSE(panel->animateFilters());

    // Once unchecked, the lacking facet goes at the next answer.
    tapValue(*panel, "Category", "Consoles");
    panel->updateFilters(answer, 12);
    EXPECT_EQ((std::vector<std::string>{"Platform (1)", "Condition", "Price"}), rowTitles(*panel));
    // The rows are the table's, each once.
    window->layoutIfNeeded();
    // The table shows exactly the panel's cells, in the same order.
    EXPECT_EQ(3, panel->filterTableView()->numberOfRowsInSection(0));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->filterViewCells()[static_cast<std::size_t>(i)],
                  panel->filterTableView()->cellForRowAtIndexPath(IndexPath{0, i}));
}

// A search started from the panel failed: the list still shows what the last answer was searched
// with, so the panel shows that selection again, ticks, stored selections and counts alike.
TEST_F(FilterPanelTest, AFailedSearchPutsThePanelBackToTheSelectionTheListShows) {
    // Each case changes the selection after the answer, then the search fails; the panel must go
    // back to the two values the answer was searched with.
    struct Case {
        const char* name;
        std::function<void(HVFilterView&)> change;
    };
    const Case cases[] = {
        {"a value checked", [this](HVFilterView& p) { tapValue(p, "Platform", "Pulse X"); }},
        {"a value unchecked", [this](HVFilterView& p) { tapValue(p, "Platform", "Nova 5"); }},
        {"all cleared", [](HVFilterView& p) { p.onClearAllFiltersAction(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored selections are wiped so nothing from the previous case carries over.
        platform::UserDefaults::standard().removeAll();
        auto panel = loaded();
        tapValue(*panel, "Platform", "Nova 5");
        tapValue(*panel, "Condition", "New");
        // The answer for these two arrives: the list shows them.
        panel->updateFilters(sampleFacets(), 40);
        c.change(*panel);
        panel->filterUpdateFailed();
        advance(0.5);

        EXPECT_EQ((std::vector<std::string>{"platform-nova5", "condition-new"}), panel->filterList());
        EXPECT_EQ((std::vector<std::string>{"Nova 5", "New"}), panel->filterNameList());
        EXPECT_EQ((std::vector<std::string>{"Platform (1)", "Condition (1)", "Category", "Price", "ESRB"}),
                  rowTitles(*panel));
        // For each tile, selection state, checkbox highlight and stored selection must all agree
        // with whether its id was in the last answer's list.
        for (const auto& cell : panel->filterViewCells())
            for (const auto& tile : cell->filterItemViews()) {
                const std::string id = tile->filterItem()->filterid();
                const bool listed = id == "platform-nova5" || id == "condition-new";
                EXPECT_EQ(tile->filterSelected(), listed) << id;
                EXPECT_EQ(tile->sortCheckBoxImageView()->isHighlighted(), listed) << id;
                EXPECT_EQ(storedSelection(id), listed) << id;
            }
        // The restored selection is not empty, so the clear-all view stays shown.
        EXPECT_EQ(0, panel->clearAllFilterViewBottomConstraint()->constant()) << "clear-all stays offered";
        host->removeFromSuperview();
    }
}

TEST_F(FilterPanelTest, ValuesFirstSeenInLaterAnswersAreResetWithTheRest) {
    auto panel = loaded();
    // Retro arrives only through an update; three taps leave it checked and stored.
    panel->updateFilters({facet("Platform", {{"Retro", "platform-retro"}})}, 3);
    tapValue(*panel, "Platform", "Retro");
    tapValue(*panel, "Platform", "Retro");
    tapValue(*panel, "Platform", "Retro");
    ASSERT_TRUE(storedSelection("platform-retro"));
    // resetFilters removes stored selections for values first seen in a later answer too.
    panel->resetFilters();
    EXPECT_FALSE(storedSelection("platform-retro"));
    // The rows and lists are left as they are.
    EXPECT_EQ(std::vector<std::string>{"platform-retro"}, panel->filterList());
}

TEST_F(FilterPanelTest, AnUpdateOfAPanelNeverLoadedOnlySetsTheCount) {
    // Without a prior load, updateFilters builds no rows and only sets the count.
    auto panel = makePanel();
    panel->updateFilters(sampleFacets(), 77);
    EXPECT_TRUE(panel->filterViewCells().empty());
    EXPECT_EQ("77", panel->filterSearchCountLabel()->text());
}

TEST_F(FilterPanelTest, ClearAllSendsAnEmptyListAndZeroesEveryCount) {
    auto panel = loaded();
    tap(*panel->filterButton());
    advance(0.3);
    tapValue(*panel, "Platform", "Nova 4");
    tapValue(*panel, "Platform", "PC");
    tapValue(*panel, "Price", "Over $50");
    tap(*row(*panel, "Platform")->containerTitleButton());
    advance(0.3);
    // The lists from the taps are dropped, so only what clear-all sends is left.
    screen->lists.clear();

    // Clear all hands over a single empty list, zeroes each row's count, closes every row to its
    // closed height, removes the stored ids, hides the clear-all view and forgets the last opened
    // row, while the panel itself stays open.
    tap(*panel->clearAllButton());
    advance(0.5);
    EXPECT_EQ(std::vector<std::vector<std::string>>{{}}, screen->lists);
    EXPECT_TRUE(panel->filterList().empty());
    EXPECT_TRUE(panel->filterNameList().empty());
    EXPECT_EQ((std::vector<std::string>{"Platform", "Condition", "Category", "Price", "ESRB"}),
              rowTitles(*panel));
    for (const auto& cell : panel->filterViewCells()) {
        EXPECT_EQ(0, cell->activeFilterCount());
        EXPECT_FALSE(cell->containerIsOpen());
        EXPECT_EQ(cell->closeFrame().height(), cell->frame().height());
    }
    for (const char* id : {"platform-nova4", "platform-pc", "price-50"})
        EXPECT_FALSE(storedSelection(id)) << id;
    EXPECT_EQ(-panel->clearAllFilterView()->frame().height(),
              panel->clearAllFilterViewBottomConstraint()->constant());
    EXPECT_EQ("", panel->lastSelectedCellTitle());
    EXPECT_FALSE(panel->selectedCell());
    EXPECT_TRUE(panel->filterIsOpen()) << "the panel stays open";
}

TEST_F(FilterPanelTest, OpeningARowClosesTheOtherOpenRows) {
    auto panel = loaded();
    tap(*panel->filterButton());
    advance(0.3);
    auto platformRow = row(*panel, "Platform");
    auto conditionRow = row(*panel, "Condition");
    // Opening one row closes any other open row; the opened row becomes selectedCell and its title
    // is remembered.
    tap(*platformRow->containerTitleButton());
    advance(0.4);
    EXPECT_TRUE(platformRow->containerIsOpen());
    tap(*conditionRow->containerTitleButton());
    advance(0.4);
    EXPECT_FALSE(platformRow->containerIsOpen());
    EXPECT_TRUE(conditionRow->containerIsOpen());
    EXPECT_EQ(conditionRow, panel->selectedCell());
    EXPECT_EQ("Condition", panel->lastSelectedCellTitle());
    // The table follows the rows' heights.
    auto table = panel->filterTableView();
    // Each row's height in the table comes from its cell's open or closed frame.
    EXPECT_EQ(conditionRow->openFrame().height(), table->rectForRowAtIndexPath(IndexPath{0, 1}).height());
    EXPECT_EQ(platformRow->closeFrame().height(), table->rectForRowAtIndexPath(IndexPath{0, 0}).height());
}

TEST_F(FilterPanelTest, TheFilterButtonOpensAndClosesThePanel) {
    auto panel = loaded();
    const Rect closed = panel->frame();
    // Closed, the panel is only its 44-point strip at the origin.
    EXPECT_EQ(Rect(0, 0, 320, 44), closed);
    // Opening tells the screen "open" at once and relabels the button "DONE"; after 0.3 s the
    // frame equals openFrame.
    tap(*panel->filterButton());
    EXPECT_EQ((std::vector<std::string>{"open"}), screen->events);
    EXPECT_TRUE(panel->filterIsOpen());
    EXPECT_EQ("DONE", panel->filterButtonTitleLabel()->text());
    advance(0.3);
    EXPECT_EQ(panel->openFrame(), panel->frame());
    tapValue(*panel, "Platform", "Nova 5");

    // Closing by the button sends "updated" and then "closed" at once, before the close animation;
    // after 0.6 s the strip frame is back, the marker shows because a value is selected, and the
    // rows are set to fade in.
    tap(*panel->filterButton());
    EXPECT_FALSE(panel->filterIsOpen());
    EXPECT_EQ("FILTER", panel->filterButtonTitleLabel()->text());
    EXPECT_EQ((std::vector<std::string>{"open", "updated", "closed"}), screen->events) << "told at once";
    advance(0.6);
    EXPECT_EQ(closed, panel->frame());
    EXPECT_EQ(0, panel->filterActiveLeftConstraint()->constant())
        << "closed with a selection: the marker shows";
    EXPECT_TRUE(panel->animateFilters());

    // closeFilter tells the screen once the panel has closed, and nothing when closed already.
    tap(*panel->filterButton());
    // Reopening hides the marker at once.
    EXPECT_EQ(-panel->filterActiveView()->frame().width(), panel->filterActiveLeftConstraint()->constant());
    advance(0.3);
    screen->events.clear();
    // closeFilter tells "closed" only after the 0.6 s close; called again on a closed panel it
    // sends nothing.
    panel->closeFilter();
    EXPECT_TRUE(screen->events.empty());
    advance(0.6);
    EXPECT_EQ(std::vector<std::string>{"closed"}, screen->events);
    panel->closeFilter();
    advance(0.6);
    EXPECT_EQ(std::vector<std::string>{"closed"}, screen->events);
}

TEST_F(FilterPanelTest, RowsFadeInOneAfterAnotherAfterALoad) {
    auto panel = loaded();
    tap(*panel->filterButton());
    advance(0.3);
    // A reload makes every row fade in, later rows starting later, so the first row is fully shown
    // after 0.36 s while the fifth is not yet.
    panel->filterTableView()->reloadData();
    window->layoutIfNeeded();
    const auto rows = panel->filterViewCells();
    EXPECT_LT(rows[0]->presentationAlpha(), 0.5) << "the first row fades in";
    advance(0.36);
    EXPECT_DOUBLE_EQ(1, rows[0]->presentationAlpha());
    EXPECT_LT(rows[4]->presentationAlpha(), 1) << "the fifth starts 0.4 s later";
    advance(1.0);
    for (const auto& cell : rows)
        EXPECT_DOUBLE_EQ(1, cell->presentationAlpha());
}

// Each open row's grid stands in the middle of the panel: the right column as far from the panel's
// right edge as the left column from its left edge.
TEST_F(FilterPanelTest, TheTilesKeepTheSameMarginOnBothSidesOfThePanel) {
    auto panel = loaded();
    tap(*panel->filterButton());
    advance(2);
    for (const char* facetName : {"Platform", "Category"}) {
        SCOPED_TRACE(facetName);
        tap(*row(*panel, facetName)->containerTitleButton());
        advance(1);
        window->layoutIfNeeded();
        // Both margins start at the panel's width so any tile lowers them; the smallest over all
        // tiles gives the outer columns' margins, the left one 15 points and the right one within
        // half a point of it.
        double left = panel->bounds().width();
        double right = panel->bounds().width();
        for (const auto& tile : row(*panel, facetName)->filterItemViews()) {
            const Rect shown = tile->convertRectToView(tile->bounds(), panel.get());
            left = std::min(left, shown.minX());
            right = std::min(right, panel->bounds().width() - shown.maxX());
        }
        EXPECT_EQ(15, left);
        EXPECT_NEAR(left, right, 0.5) << "the right column's margin";
    }
}

TEST_F(FilterPanelTest, ThePanelOpenOverSampleFacetsIsDrawn) {
    // Two stored Platform selections, so the loaded panel shows ticks before the picture.
    storeSelection("platform-pulsex");
    storeSelection("platform-switchback");
    auto panel = makePanel();
    panel->loadFiltersForShop(sampleFacets(), 0, "racer", 1284);
    tap(*panel->filterButton());
    advance(2);
    tap(*row(*panel, "Platform")->containerTitleButton());
    advance(1);
    tapValue(*panel, "Category", "Games");
    advance(1);
    window->layoutIfNeeded();

    const ImagePtr shot = ViewRenderer::snapshot(*host, 2.0);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->writePng(pictureFolder() / "filter-panel-open.png"));
    // The open row's checked tile and the strip's button are drawn in the brand red.
    auto isRed = [](const UiColor& c) { return c.red() > 0.85 && c.green() < 0.35 && c.blue() < 0.3; };
    const auto button = panel->filterButton()->convertRectToView(panel->filterButton()->bounds(), host.get());
    // The button's pixel is sampled 6 pixels inside its right edge at its vertical middle.
    EXPECT_TRUE(isRed(
        shot->pixelColor(static_cast<int>(button.maxX() * 2) - 6, static_cast<int>(button.midY() * 2))));
    auto tile = row(*panel, "Platform")->filterItemViews()[2]; // Pulse X, checked
    const auto box =
        tile->sortCheckBoxImageView()->convertRectToView(tile->sortCheckBoxImageView()->bounds(), host.get());
    // The checkbox's pixel is sampled 6 pixels right of its left edge and 6 below its middle.
    EXPECT_TRUE(
        isRed(shot->pixelColor(static_cast<int>(box.x() * 2) + 6, static_cast<int>(box.midY() * 2) + 6)));
}

} // namespace
