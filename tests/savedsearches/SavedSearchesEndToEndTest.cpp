// End to end against the sample services: a saved search made in the editor with a Platform value,
// listed, and run on the search screen.
#include "savedsearches/SavedSearchesTestSupport.h"

namespace {

using namespace savedsearchtest;

using SavedSearchesEndToEndTest = SavedSearchesFixture;

TEST_F(SavedSearchesEndToEndTest, ASavedSearchWithAPlatformValueIsListedAndRuns) {
    // The sample services must start before any scene opens, and failure() gives the reason when
    // they don't.
    ASSERT_TRUE(useSampleServices()) << failure();
    openEditor();
    // The facet rows come from an answer that may arrive later, so the test waits for the first
    // row before reading titles.
    ASSERT_TRUE(waitFor([&] { return !editor->facetRows().empty(); }));
    // The catalogue lists its facets in another order; the editor shows every one in its own.
    std::vector<std::string> titles;
    for (const auto& facetRow : editor->facetRows())
        titles.push_back(facetRow->titleString());
    // The row titles must match facetNames() in its order, not the Platform, Products, Condition
    // order of the answer.
    EXPECT_EQ(titles, HVCreateWatchlistItemVC_iphone::facetNames());
    std::shared_ptr<HVFilterOptionsContainerCell> platforms;
    for (const auto& facetRow : editor->facetRows())
        if (facetRow->titleString() == "Platform")
            platforms = facetRow;
    ASSERT_TRUE(platforms) << "the sample catalogue has a Platform facet";
    ASSERT_FALSE(platforms->filterItemViews().empty());
    // The sample world's Nova 5, as a tile of the row would choose it.
    std::shared_ptr<FilterItem> nova;
    for (const auto& tile : platforms->filterItemViews())
        if (tile->filterItem()->name() == "Nova 5")
            nova = tile->filterItem();
    ASSERT_TRUE(nova);
    // Selects through the row's own filterSelected with the tile's id and name, here
    // platform-nova5 and Nova 5.
    platforms->filterSelected(nova->filterid(), nova->name());
    auto term = editor->searchTermCell()->searchTermTextField();
    shell->window->layoutIfNeeded();
    // The field must become first responder for insertText on the window to reach it.
    ASSERT_TRUE(term->becomeFirstResponder());
    shell->window->insertText("Tides");
    const int tag = editor->searchServiceTag();
    ASSERT_TRUE(waitFor([&] { return !HVActivityIndicator::sharedInstance()->isActive(); }));
    // The tag read right after typing must still be unchanged once the activity indicator has gone
    // idle.
    EXPECT_EQ(editor->searchServiceTag(), tag);
    editor->onApproveButtonAction();
    advance(1);
    // Approving stores exactly one saved search, titled with the typed term.
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front()->title(), "Tides");

    openList();
    ASSERT_EQ(list->watchlistItems().size(), 1u);
    EXPECT_EQ(row(0)->titleLabel()->text(), "Tides");
    // The list row shows the chosen filter's name, not its id.
    EXPECT_EQ(row(0)->filterLabel()->text(), "Nova 5");
    list->tableView()->userSelectRowAtIndexPath({0, 0});
    // Selecting the row pushes a search screen, and the wait ends only once it is on top and
    // showing products.
    ASSERT_TRUE(waitFor([&] {
        screen = std::dynamic_pointer_cast<HVSearchVC_iphone>(navigation->topViewController());
        return screen && screen->showingProducts();
    }));
    EXPECT_TRUE(screen->shouldPopToPreviousViewController());
    EXPECT_EQ(screen->searchValues().value("search", ""), "Tides");
    // The screen searches with the stored id, platform-nova5, not with the name.
    EXPECT_EQ(screen->searchValues().value("filter", ""), nova->filterid());
    ASSERT_FALSE(screen->productCellArray().empty());
    for (const auto& product : screen->productCellArray()) {
        const auto names = product->platforms();
        // Every product returned must list Nova 5 among its platforms, and its name is printed on
        // a miss.
        EXPECT_NE(std::find(names.begin(), names.end(), "Nova 5"), names.end()) << product->name();
    }
}

TEST_F(SavedSearchesEndToEndTest, AFailedFacetRequestThenCloseKeepsTheFilters) {
    // The fault argument makes EnhancedProductSearch answer with status 500, so the editor gets no
    // facets.
    ASSERT_TRUE(useSampleServices({"--fault", "EnhancedProductSearch=500"})) << failure();
    store({savedSearch("Handhelds", "pocket", {"platform-pulse-x", "condition-used"},
                       {"Pulse X", "Pre-Owned"})});
    // The editor opens on the stored search, so its two filter ids and names are loaded before the
    // request fails.
    openEditor(stored().front());
    ASSERT_TRUE(waitFor([&] { return !HVActivityIndicator::sharedInstance()->isActive(); }));
    // With the catalogue failed, there are neither facet rows nor a filter view.
    EXPECT_TRUE(editor->facetRows().empty()) << "the catalogue failed";
    EXPECT_EQ(editor->filterView(), nullptr);
    // Closing without facets must write the stored filters back as they were, ids and names in the
    // same order.
    editor->onCloseButtonAction();
    advance(1);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front()->filterList(),
              (std::vector<std::string>{"platform-pulse-x", "condition-used"}));
    EXPECT_EQ(stored().front()->filterNameList(), (std::vector<std::string>{"Pulse X", "Pre-Owned"}));
}

} // namespace
