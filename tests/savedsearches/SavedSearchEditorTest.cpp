// The saved-search editor: default titles, the title and term rows, storing on approve and close,
// and the facet rows with their request tags (a loaded saved search narrows them to its own term and
// values; values chosen in the search screen's panel join), over the scripted transport.
#include "savedsearches/SavedSearchesTestSupport.h"

#include "platform/ui/Pasteboard.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextInput.h"

namespace {

using namespace savedsearchtest;

// Adds helpers to SavedSearchesFixture that type through the shell's window and read the editor's
// facet rows back as plain string vectors, so each test can compare them with a vector literal in
// one expectation.
class SavedSearchEditorTest : public SavedSearchesFixture {
public:
    // Text goes in through the window's insertText, which delivers it to the focused field the way
    // keys would, so the field's typing rules (the refused leading space, the fifty-character
    // stop) take part, unlike a direct setText.
    void type(const std::shared_ptr<platform::TextField>& field, const std::string& text) {
        // Focus is taken only when the field lacks it, so typing several times into one field
        // leaves its focus as it was.
        if (!field->isFirstResponder())
            field->becomeFirstResponder();
        shell->window->insertText(text);
    }
    // Titles of the facet rows in the order the editor lists them, used to check which facets show
    // and in what order.
    std::vector<std::string> rowTitles() const {
        std::vector<std::string> titles;
        for (const auto& row : editor->facetRows())
            titles.push_back(row->titleString());
        return titles;
    }
    // The values shown as chosen in a facet's row.
    std::vector<std::string> chosenValues(const std::string& facetName) const {
        // Rows are matched by their title, so a facet with no row gives an empty vector rather
        // than a failure.
        std::vector<std::string> names;
        for (const auto& row : editor->facetRows())
            if (row->titleString() == facetName)
                for (const auto& tile : row->filterItemViews())
                    if (tile->filterItem()->selected())
                        names.push_back(tile->filterItem()->name());
        return names;
    }
    // Every value tile in the named row, chosen or not, in the row's own order; chosen values
    // added by the editor show here too.
    std::vector<std::string> rowValues(const std::string& facetName) const {
        std::vector<std::string> names;
        for (const auto& row : editor->facetRows())
            if (row->titleString() == facetName)
                for (const auto& tile : row->filterItemViews())
                    names.push_back(tile->filterItem()->name());
        return names;
    }
};

// The placeholder is the smallest number not yet taken, two digits wide: nothing stored gives 01,
// 01 and 03 stored leave 02 free, and 02 and 01 stored (beside an unrelated title) give 03.
TEST_F(SavedSearchEditorTest, TheDefaultTitleIsTheLowestFreeNumber) {
    struct Case {
        std::vector<std::string> stored;
        const char* expected;
    };
    const Case cases[] = {{{}, "SavedSearch01"},
                          {{"SavedSearch01", "SavedSearch03"}, "SavedSearch02"},
                          {{"SavedSearch02", "Racing", "SavedSearch01"}, "SavedSearch03"}};
    // Each case stores afresh, and the size check expects only this case's searches plus the new
    // one, so store must replace what an earlier case left.
    for (const auto& c : cases) {
        // The expected title labels any failure, so it is clear which case went wrong.
        SCOPED_TRACE(c.expected);
        std::vector<std::shared_ptr<WatchListItem>> items;
        for (const auto& title : c.stored)
            items.push_back(savedSearch(title));
        store(items);
        openEditor();
        EXPECT_EQ(editor->titleCell()->titleTextField()->placeholder(), c.expected);
        EXPECT_EQ(editor->titleLabel()->text(), "NEW SEARCH");
        // Both fields empty: the default title, the empty term, at the top.
        editor->onApproveButtonAction();
        // The clock moves on a second so the store write and the pop after approve have both run
        // before the store is read.
        settleAll(1);
        ASSERT_FALSE(stored().empty());
        // The new saved search goes in at the front of the store, ahead of the ones already there.
        EXPECT_EQ(stored().front()->title(), c.expected);
        EXPECT_EQ(stored().front()->searchTerm(), "");
        EXPECT_EQ(stored().size(), c.stored.size() + 1);
        // Once approved, the editor is gone and the list controller is on top again.
        EXPECT_EQ(navigation->topViewController()->className(), "HVEditWatchlistVC_iphone")
            << "the editor pops";
    }
}

TEST_F(SavedSearchEditorTest, TheTitleAndTermRowsFollowTheirRules) {
    openEditor();
    const auto term = editor->searchTermCell()->searchTermTextField();
    const auto title = editor->titleCell()->titleTextField();
    // A leading space is refused; a space after a letter is not.
    type(term, " ");
    EXPECT_EQ(term->text(), "");
    type(term, "K");
    type(term, " ");
    type(term, "Rally");
    EXPECT_EQ(term->text(), "K Rally");
    EXPECT_EQ(title->placeholder(), "K Rally") << "the title placeholder follows the term";
    // The facet request's parameters carry the term under "search"; the default of "" turns a
    // missing key into a plain mismatch.
    EXPECT_EQ(editor->searchValues().value("search", ""), "K Rally");

    // Typing stops at fifty characters; deleting still works.
    type(title, std::string(49, 'a'));
    // Forty-nine 'a's plus "b" make exactly fifty characters, so the "c" that follows is the one
    // refused.
    type(title, "b");
    type(title, "c");
    EXPECT_EQ(title->text(), std::string(49, 'a') + "b");
    // At the limit, deleting still takes a character away, leaving forty-nine.
    shell->window->deleteBackward();
    EXPECT_EQ(title->text(), std::string(49, 'a'));
    // A paste into a shorter title may take it past fifty; a title of fifty or more takes no more.
    title->setText("");
    platform::Pasteboard::general().setString(std::string(70, 'z'));
    // Pasted into an empty title (zero is under fifty), all seventy characters go in, past the
    // limit typing keeps.
    shell->window->performEditAction(platform::EditAction::Paste);
    EXPECT_EQ(title->text(), std::string(70, 'z'));
    // Now at seventy, which is fifty or more, the second paste adds nothing.
    shell->window->performEditAction(platform::EditAction::Paste);
    EXPECT_EQ(title->text(), std::string(70, 'z'));

    // An empty title takes the term.
    title->setText("");
    // The title is empty, so approve falls back to the term, which the placeholder already showed.
    editor->onApproveButtonAction();
    settleAll(1);
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored().front()->title(), "K Rally");
    EXPECT_EQ(stored().front()->searchTerm(), "K Rally");
    ASSERT_FALSE(savedSearchEvents().empty());
    // A saved search that was not stored before is reported as a create.
    EXPECT_EQ(savedSearchEvents().back().value("status", ""), "create");
}

TEST_F(SavedSearchEditorTest, ATermTypedKeyByKeyKeepsTheKeyboardWhileTheFacetsFollowIt) {
    openEditor();
    const auto term = editor->searchTermCell()->searchTermTextField();
    const auto firstRows = editor->facetRows();
    ASSERT_FALSE(firstRows.empty());
    // One tap on the field, then each key through the window once the answer to the one before it
    // has rebuilt the facets.
    shell->window->tap(term->convertPointToView(term->bounds().center(), nullptr));
    ASSERT_TRUE(term->isFirstResponder());
    const std::string word = "rally";
    // One letter per pass: after the third key, for example, the newest request should carry "ral"
    // and the field must still hold the keyboard after the facets were rebuilt.
    for (std::size_t typed = 1; typed <= word.size(); ++typed) {
        shell->window->insertText(word.substr(typed - 1, 1));
        settleAll();
        SCOPED_TRACE(word.substr(0, typed));
        EXPECT_EQ(lastSearchValue("search"), word.substr(0, typed));
        EXPECT_TRUE(term->isFirstResponder()) << "the field keeps the keyboard";
    }
    EXPECT_EQ(term->text(), word);
    EXPECT_EQ(editor->titleCell()->titleTextField()->placeholder(), word);
    // The vectors hold row pointers, so inequality means the editor made new row objects rather
    // than reusing the first ones.
    EXPECT_NE(editor->facetRows(), firstRows) << "the facet rows were rebuilt";
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Products", "Platform", "Condition"}));
}

// After a term change only the facet rows are replaced, and they cross-fade: the old ones fade out
// while the new ones fade in; the term row stays as it is.
TEST_F(SavedSearchEditorTest, ATermChangeCrossFadesOnlyTheFacetRows) {
    openEditor();
    const auto table = editor->tableView();
    const auto term = editor->searchTermCell()->searchTermTextField();
    // Only rows attached to the table count; rows outside its view hierarchy would say nothing
    // about the fade.
    std::vector<std::shared_ptr<HVFilterOptionsContainerCell>> oldRows;
    for (const auto& row : editor->facetRows())
        if (row->superview() == table.get())
            oldRows.push_back(row);
    ASSERT_FALSE(oldRows.empty());
    shell->window->tap(term->convertPointToView(term->bounds().center(), nullptr));
    shell->window->insertText("r");
    // The answer is taken in, then the clock moves a tenth of a second, so both old and new rows
    // are caught part way through the fade with alpha strictly between 0 and 1.
    settle();
    advance(0.1);
    std::vector<std::shared_ptr<HVFilterOptionsContainerCell>> newRows;
    for (const auto& row : editor->facetRows())
        if (row->superview() == table.get())
            newRows.push_back(row);
    ASSERT_FALSE(newRows.empty());
    for (const auto& row : oldRows) {
        // While fading out, an old row is still a subview of the table.
        EXPECT_EQ(row->superview(), table.get()) << "on its way out";
        EXPECT_GT(row->presentationAlpha(), 0);
        EXPECT_LT(row->presentationAlpha(), 1);
    }
    for (const auto& row : newRows) {
        EXPECT_GT(row->presentationAlpha(), 0) << "on its way in";
        EXPECT_LT(row->presentationAlpha(), 1) << "on its way in";
    }
    // The term row is not part of the fade and stays fully opaque throughout.
    EXPECT_EQ(editor->searchTermCell()->presentationAlpha(), 1);
    EXPECT_TRUE(term->isFirstResponder());

    // A full second ends the fade: old rows are detached and new ones fully opaque, with the
    // keyboard still on the term field.
    advance(1);
    for (const auto& row : oldRows)
        EXPECT_EQ(row->superview(), nullptr);
    for (const auto& row : newRows)
        EXPECT_EQ(row->presentationAlpha(), 1);
    EXPECT_TRUE(term->isFirstResponder());
}

TEST_F(SavedSearchEditorTest, TheStatusBarIsLightWhileTheEditorShows) {
    for (const bool fromSearch : {false, true}) {
        SCOPED_TRACE(fromSearch ? "from the search screen" : "from the list");
        // The shared status bar is reset each pass so the first pass's closing style cannot make
        // the second one pass by itself.
        platform::StatusBar::shared().reset();
        std::shared_ptr<HVCreateWatchlistItemVC_iphone> shown;
        if (fromSearch) {
            openSearch();
            // From the search screen the editor arrives presented, so it is read from
            // presentedViewController rather than the navigation stack.
            screen->addItemToWatchlist(savedSearch("", "harbor"));
            settleAll(1);
            shown = std::dynamic_pointer_cast<HVCreateWatchlistItemVC_iphone>(
                navigation->presentedViewController());
        } else {
            shown = openEditor();
        }
        ASSERT_TRUE(shown);
        EXPECT_EQ(platform::StatusBar::shared().style(), platform::StatusBarStyle::LightContent);
        // Closing the editor, by either path, puts the style back to the default.
        shown->onCloseButtonAction();
        settleAll(1);
        EXPECT_EQ(platform::StatusBar::shared().style(), platform::StatusBarStyle::Default);
    }
}

TEST_F(SavedSearchEditorTest, EditingKeepsTheSearchStoredAndApproveOrCloseLeavesOneCopyAtTheTop) {
    for (const bool approve : {true, false}) {
        SCOPED_TRACE(approve ? "approve" : "close");
        // Puzzles, in the middle, is the one with a chosen filter, so the checks below can tell
        // whether its filters survive the edit.
        store({savedSearch("Racing", "rally"), savedSearch("Puzzles", "tile", {"platform-nova5"}, {"Nova 5"}),
               savedSearch("Retro", "arcade")});
        openEditor(stored()[1]);
        EXPECT_EQ(editor->titleLabel()->text(), "EDIT SEARCH");
        EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Racing", "Puzzles", "Retro"}))
            << "the saved search stays stored while it is edited";
        // The "s" joins the end of the loaded term "tile", giving "tiles".
        type(editor->searchTermCell()->searchTermTextField(), "s");
        if (approve)
            editor->onApproveButtonAction();
        else
            editor->onCloseButtonAction();
        settleAll(1);
        // Approve and close alike store the edit and move the edited search to the front, with one
        // copy only, the others keeping their order.
        EXPECT_EQ(storedTitles(), (std::vector<std::string>{"Puzzles", "Racing", "Retro"}));
        EXPECT_EQ(stored().front()->searchTerm(), "tiles");
        EXPECT_EQ(stored().front()->filterList(), std::vector<std::string>{"platform-nova5"});
        // An edited saved search is reported as an update, not a create.
        EXPECT_EQ(savedSearchEvents().back().value("status", ""), "update");
    }
}

TEST_F(SavedSearchEditorTest, ANewSearchClosedStoresNothing) {
    openEditor();
    // A filter chosen in a new editor is not enough: closing a search that was never stored stores
    // nothing.
    editor->filterSelected("platform-nova5", "Nova 5");
    settleAll();
    editor->onCloseButtonAction();
    settleAll(1);
    EXPECT_TRUE(stored().empty());
}

TEST_F(SavedSearchEditorTest, AFailedFacetRequestKeepsTheSavedSearchsFilters) {
    // Every facet request fails with a server error, so no answer ever builds rows.
    transport->on("GET", "catalog/search", FakeTransport::Reply::status(500));
    store({savedSearch("Handhelds", "pocket", {"platform-pulsex", "condition-used"},
                       {"Pulse X", "Pre-Owned"})});
    openEditor(stored().front());
    EXPECT_TRUE(editor->facetRows().empty());
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive()) << "the failure removes the overlay";
    editor->onCloseButtonAction();
    settleAll(1);
    ASSERT_EQ(stored().size(), 1u);
    // With no rows to show them, the loaded filters and their names are still written back
    // unchanged on close.
    EXPECT_EQ(stored().front()->filterList(),
              (std::vector<std::string>{"platform-pulsex", "condition-used"}));
    EXPECT_EQ(stored().front()->filterNameList(), (std::vector<std::string>{"Pulse X", "Pre-Owned"}));
}

TEST_F(SavedSearchEditorTest, FacetRowsComeInTheEditorsOrderAndLeaveOutOtherFacets) {
    // The answer lists four facets in its own order, one of which the editor does not show.
    transport->on(
        "GET", "catalog/search",
        FakeTransport::Reply::json(facetAnswer(Json::array(
            {facet("Price", {{"Under $20", "price-under-20"}}),
             facet("Platform", {{"Nova 5", "platform-nova5"}}), facet("Rarity", {{"Rare", "rarity-rare"}}),
             facet("Products", {{"Games", "products-games"}})}))));
    openEditor();
    // The editor's order wins over the answer's, and Rarity, which is not among the shown facets,
    // is left out.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Products", "Platform", "Price"}));
    ASSERT_TRUE(editor->filterView());
    // With nothing chosen the label has no count; two choices give "Filter (2)".
    EXPECT_EQ(editor->filterView()->filterLabel()->text(), "Filter");
    editor->filterSelected("platform-nova5", "Nova 5");
    editor->filterSelected("products-games", "Games");
    settleAll();
    EXPECT_EQ(editor->filterView()->filterLabel()->text(), "Filter (2)");
    // Chosen ids are joined with '+' in the order they were chosen.
    EXPECT_EQ(lastSearchValue("filter"), "platform-nova5+products-games");
    EXPECT_EQ(lastSearchValue("includeNavigation"), "True");
}

TEST_F(SavedSearchEditorTest, OnlyTheNewestAnswerCounts) {
    openEditor();
    // The first facet request carries tag 1, so the keys "a" and "b" send tags 2 and 3.
    ASSERT_EQ(editor->searchServiceTag(), 1);
    // The refresh of tag 2 answers after the one of tag 3.
    transport->onRegex("GET", "catalog/search.*ResultsTag=2",
                       FakeTransport::Reply::json(
                           facetAnswer(Json::array({facet("Platform", {{"Nova 5", "platform-nova5"},
                                                                       {"Pulse X", "platform-pulsex"},
                                                                       {"Stale One", "platform-stale"}})})))
                           .after(2));
    transport->onRegex("GET", "catalog/search.*ResultsTag=3",
                       FakeTransport::Reply::json(
                           facetAnswer(Json::array({facet("Platform", {{"Nova 5", "platform-nova5"}})})))
                           .after(0.5));
    type(editor->searchTermCell()->searchTermTextField(), "a");
    type(editor->searchTermCell()->searchTermTextField(), "b");
    // One second on, only the tag 3 answer, due after half a second, has arrived; tag 2 is due
    // after two.
    settleAll(1);
    EXPECT_EQ(rowValues("Platform"), std::vector<std::string>{"Nova 5"});
    // Now the tag 2 answer arrives as well, but tag 2 is older than the current tag 3, so its
    // extra values never show.
    settleAll(3);
    EXPECT_EQ(rowValues("Platform"), std::vector<std::string>{"Nova 5"}) << "the older answer is dropped";
    EXPECT_EQ(editor->searchTermCell()->searchTermTextField()->text(), "ab");
}

TEST_F(SavedSearchEditorTest, ARefreshThatOvertakesTheFirstAnswerStillBuildsTheFacets) {
    // The first answer is held back three seconds, so the request sent by the typed "q" is
    // answered before it.
    transport->onRegex("GET", "catalog/search.*ResultsTag=1",
                       FakeTransport::Reply::json(facetAnswer(sampleFacets())).after(3));
    openEditor();
    EXPECT_TRUE(editor->facetRows().empty());
    type(editor->searchTermCell()->searchTermTextField(), "q");
    settleAll(1);
    // The rows are built from the refresh's answer even though the first answer has not arrived
    // yet.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Products", "Platform", "Condition"}));
    ASSERT_TRUE(editor->filterView());
    settleAll(3);
    // The first answer arriving late leaves the row titles as they were.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Products", "Platform", "Condition"}));
}

TEST_F(SavedSearchEditorTest, AChosenValueMissingFromANewerAnswerStaysChosen) {
    openEditor();
    editor->filterSelected("platform-pulsex", "Pulse X");
    // The newer answer lists only Nova 5 for Platform, without the chosen Pulse X, and has no
    // Condition facet.
    transport->on("GET", "catalog/search",
                  FakeTransport::Reply::json(
                      facetAnswer(Json::array({facet("Platform", {{"Nova 5", "platform-nova5"}}),
                                               facet("Products", {{"Games", "products-games"}})}))));
    type(editor->searchTermCell()->searchTermTextField(), "z");
    settleAll();
    // The chosen value missing from the answer is added after the answer's own values, keeping its
    // row.
    EXPECT_EQ(rowValues("Platform"), (std::vector<std::string>{"Nova 5", "Pulse X"}));
    // Condition is gone from the answer and had nothing chosen.
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Products", "Platform"}));
    EXPECT_EQ(editor->filterList(), std::vector<std::string>{"platform-pulsex"});
    EXPECT_EQ(lastSearchValue("filter"), "platform-pulsex");
}

// Both ids share one display name, so removing one must go by id and keep ids and names paired by
// position.
TEST_F(SavedSearchEditorTest, TwoChosenValuesWithOneNameStayPaired) {
    store({savedSearch("Twins", "", {"platform-nova5", "products-nova5"}, {"Nova 5", "Nova 5"})});
    openEditor(stored().front());
    EXPECT_EQ(editor->filterView()->filterLabel()->text(), "Filter (2)");
    // Unselecting by id leaves the other id with its own copy of the name, keeping both lists one
    // long.
    editor->filterUnselected("platform-nova5", "Nova 5");
    settleAll();
    EXPECT_EQ(editor->filterList(), std::vector<std::string>{"products-nova5"});
    EXPECT_EQ(editor->filterNamesList(), std::vector<std::string>{"Nova 5"});
    EXPECT_EQ(editor->filterView()->filterLabel()->text(), "Filter (1)");
}

TEST_F(SavedSearchEditorTest, SavingFromTheSearchScreenToastsAndDismisses) {
    openSearch();
    screen->addItemToWatchlist(savedSearch("", "harbor", {"platform-nova5"}, {"Nova 5"}));
    settleAll(1);
    auto presented =
        std::dynamic_pointer_cast<HVCreateWatchlistItemVC_iphone>(navigation->presentedViewController());
    ASSERT_TRUE(presented) << "the search screen presents the editor";
    // The heading shows which path opened the editor: SAVE here, NEW and EDIT from the list.
    EXPECT_EQ(presented->titleLabel()->text(), "SAVE SEARCH");
    presented->onApproveButtonAction();
    settleAll(1);
    EXPECT_FALSE(navigation->presentedViewController());
    ASSERT_EQ(stored().size(), 1u);
    // The title was empty, so the term gives it, and the confirmation message uses that title.
    EXPECT_EQ(stored().front()->title(), "harbor");
    EXPECT_EQ(stored().front()->filterList(), std::vector<std::string>{"platform-nova5"});
    EXPECT_TRUE(showing("harbor added to Saved Searches"));
}

// A term holding an entity, as the catalogue's answers give titles, reads decoded in the term row;
// the saved search keeps it, and the facet request sends it, as it was given.
TEST_F(SavedSearchEditorTest, ATermWithAnEntityShowsDecodedAndIsKeptAsGiven) {
    struct Case {
        const char* name;
        // Each case opens the editor its own way and returns it, or null when that path could not
        // get there, so the assertion that follows fails cleanly.
        std::function<std::shared_ptr<HVCreateWatchlistItemVC_iphone>(SavedSearchEditorTest&)> open;
        const char* savedTitle;
    };
    const Case cases[] = {
        {"saved from the search screen's facet panel",
         [](SavedSearchEditorTest& t) -> std::shared_ptr<HVCreateWatchlistItemVC_iphone> {
             t.openSearch();
             // The keyboard's animation is allowed to finish, with a small margin, before any text
             // is typed.
             t.advance(platform::Keyboard::kAnimationDuration + 0.1);
             t.shell->window->insertText("Tid");
             t.settleAll(0);
             // Choosing the first suggestion runs its search, after which the filter panel can
             // offer to save it.
             t.screen->searchTableView()->userSelectRowAtIndexPath({0, 0});
             t.settleAll();
             if (!t.screen->filterView())
                 return nullptr;
             t.screen->filterView()->onAddToWatchlist();
             t.settleAll(1);
             return std::dynamic_pointer_cast<HVCreateWatchlistItemVC_iphone>(
                 t.navigation->presentedViewController());
         },
         "Tides & Tempests"},
        {"edited from the list",
         [](SavedSearchEditorTest& t) {
             // The stored term keeps the entity exactly as the catalogue would give it.
             store({savedSearch("Sea stories", "Tides &amp; Tempests")});
             return t.openEditor(stored().front());
         },
         "Sea stories"},
    };
    // Registered before the loop, so the typeahead request made inside the first case's callable
    // gets this title with its encoded ampersand.
    transport->on("GET", "catalog/typeahead",
                  FakeTransport::Reply::json(R"([{"Title":"Tides &amp; Tempests"}])"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty store and no recorded requests, so lastSearchValue reads
        // only this case's traffic.
        store({});
        transport->clearRequests();
        auto shown = c.open(*this);
        ASSERT_TRUE(shown);
        settleAll();
        // The term row shows the decoded text while the request below sends the encoded form.
        EXPECT_EQ(shown->searchTermCell()->searchTermTextField()->text(), "Tides & Tempests");
        EXPECT_EQ(lastSearchValue("search"), "Tides &amp; Tempests");
        shown->onApproveButtonAction();
        settleAll(1);
        ASSERT_FALSE(stored().empty());
        EXPECT_EQ(stored().front()->searchTerm(), "Tides &amp; Tempests");
        // From the panel the default title is the term as shown, decoded, while the stored term
        // stays encoded.
        EXPECT_EQ(stored().front()->title(), c.savedTitle);
        // Pending timed work is allowed to run out before the controllers are dropped, so the next
        // case opens fresh ones.
        advance(3);
        navigation.reset();
        screen.reset();
        editor.reset();
    }
}

TEST_F(SavedSearchEditorTest, ALoadedSavedSearchNarrowsTheFacetsToItsTermAndValues) {
    // The first answer is the whole catalogue's; the saved term with the three values finds less.
    transport->onRegex("GET", "catalog/search.*ResultsTag=2",
                       FakeTransport::Reply::json(facetAnswer(Json::array(
                           {facet("Platform", {{"Nova 5", "platform-nova5"}, {"Pulse X", "platform-pulsex"}}),
                            facet("Products", {{"Games", "products-games"}}),
                            facet("Condition", {{"Used", "condition-used"}})}))));
    // The stored name for the used condition differs from the answer's, and the row shows the
    // stored one.
    store({savedSearch("Pocket racers", "rally", {"platform-pulsex", "products-games", "condition-used"},
                       {"Pulse X", "Games", "Pre-Owned"})});
    openEditor(stored().front());
    settleAll();
    EXPECT_EQ(editor->filterView()->filterLabel()->text(), "Filter (3)");
    // Tag 2 means exactly one refresh went out after the first answer.
    EXPECT_EQ(editor->searchServiceTag(), 2) << "a refresh follows the first answer";
    EXPECT_EQ(lastSearchValue("search"), "rally");
    // The refresh sends the stored term and the stored ids in stored order.
    EXPECT_EQ(lastSearchValue("filter"), "platform-pulsex+products-games+condition-used");
    EXPECT_EQ(rowValues("Products"), std::vector<std::string>{"Games"}) << "the narrowed facets show";
    // The used condition shows under the store's word for it.
    EXPECT_EQ(rowValues("Condition"), std::vector<std::string>{"Pre-Owned"});
    EXPECT_EQ(chosenValues("Platform"), std::vector<std::string>{"Pulse X"});
    EXPECT_EQ(chosenValues("Products"), std::vector<std::string>{"Games"});
    EXPECT_EQ(chosenValues("Condition"), std::vector<std::string>{"Pre-Owned"});
    // Once both answers are in, the activity overlay is gone.
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
}

TEST_F(SavedSearchEditorTest, AnEditorClosedJustAfterTheFirstAnswerAsksNothingMore) {
    openEditor();
    // A saved search is loaded into an editor that was opened empty.
    editor->loadItemToEdit(savedSearch("Pocket racers", "rally", {"platform-pulsex"}, {"Pulse X"}));
    // The answer is in; the clock has not moved, so the refresh that follows it is still to come.
    settle();
    ASSERT_TRUE(editor->filterView());
    // The tag of the answered request is kept so any later request would show up as a higher tag.
    const int answered = editor->searchServiceTag();
    editor->onCloseButtonAction();
    settleAll(1);
    EXPECT_EQ(editor->searchServiceTag(), answered) << "no refresh from an editor on its way out";
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    ASSERT_FALSE(stored().empty());
    // The search loaded just before closing is the one stored, with its filter.
    EXPECT_EQ(stored().front()->filterList(), std::vector<std::string>{"platform-pulsex"});
}

TEST_F(SavedSearchEditorTest, AValueChosenInTheSearchPanelJoinsWhenANewerAnswerListsIt) {
    // Chosen earlier in the search screen's filter panel; the first answer does not list it.
    FilterItem::initWithJSON({{"Name", "Switchback"}, {"Id", "platform-switchback"}})->setSelected(true);
    openEditor();
    // The first answer leaves Switchback out of the Platform row.
    EXPECT_EQ(rowValues("Platform"), (std::vector<std::string>{"Nova 5", "Pulse X"}));
    transport->on("GET", "catalog/search",
                  FakeTransport::Reply::json(facetAnswer(Json::array({facet(
                      "Platform", {{"Nova 5", "platform-nova5"}, {"Switchback", "platform-switchback"}})}))));
    type(editor->searchTermCell()->searchTermTextField(), "k");
    settleAll();
    // Once a newer answer lists Switchback, it becomes the editor's only chosen value and counts
    // in the label.
    EXPECT_EQ(editor->filterList(), std::vector<std::string>{"platform-switchback"});
    EXPECT_EQ(chosenValues("Platform"), std::vector<std::string>{"Switchback"});
    EXPECT_EQ(editor->filterView()->filterLabel()->text(), "Filter (1)");
    EXPECT_TRUE(editor->filterNamesList().empty()) << "a joined value brings no name";
}

} // namespace
