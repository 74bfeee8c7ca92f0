// The game library over the scripted transport: paging by the header's total, an empty page, a
// delete before the next page, moving a game, overlapping deletes, and answers for a list that is
// no longer shown; adding games through the search and coming back.
#include "GameLibraryTestSupport.h"

#include "support/RowLook.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/HVNavigationController.h"

namespace {

using namespace gamelibrarytest;
using platform::FakeTransport;
using platform::Json;

// Adds a way to ask for the next page and the row count the table sees to the shared library
// fixture.
class GameLibraryListTest : public GameLibraryFixture {
protected:
    // The more-results row comes into view and asks for the next page.
    void scrollToMore(HVGameLibrary_iphoneViewController& screen) {
        // Called directly, as the more-results row's display would; waitForAnswers then lets the
        // page's reply land.
        screen.moreSearchResults();
        waitForAnswers();
    }
    // Counts through the table's data source, so the more-results row, when shown, is included.
    static int rows(HVGameLibrary_iphoneViewController& screen) {
        return screen.tableViewNumberOfRowsInSection(*screen.tableView(), 0);
    }
};

TEST_F(GameLibraryListTest, FortyFiveGamesComeInThreePagesAndThenNoMoreRow) {
    // Each reply is good for one request, and the three are scripted last page first; the expected
    // ranges below show pages 1, 2 and 3 being answered in that order.
    answer(kHavePath, page(41, 45, 45).times(1));
    answer(kHavePath, page(21, 40, 45).times(1));
    answer(kHavePath, page(1, 20, 45).times(1));
    auto screen = showLibrary();
    EXPECT_EQ(screen->product_haves().size(), 20u);
    EXPECT_EQ(screen->have_totalCount(), 45);
    EXPECT_TRUE(screen->showsMoreRow());
    // 20 games plus the more-results row.
    EXPECT_EQ(rows(*screen), 21);
    scrollToMore(*screen);
    EXPECT_EQ(screen->product_haves().size(), 40u);
    scrollToMore(*screen);
    EXPECT_EQ(screen->product_haves().size(), 45u);
    EXPECT_FALSE(screen->showsMoreRow());
    // All 45 games and no more-results row.
    EXPECT_EQ(rows(*screen), 45);
    // A scroll past the end must send nothing, so exactly three ranges are seen.
    scrollToMore(*screen);
    EXPECT_EQ(ranges(kHavePath),
              (std::vector<std::string>{"page=1,size=20", "page=2,size=20", "page=3,size=20"}));
}

// A row's swipe buttons come in beside its content, never over it, and the content comes back
// whole when they close.
TEST_F(GameLibraryListTest, SwipeButtonsStandBesideTheRowsContentAndClosingBringsItBack) {
    // Four games, G1 to G4.
    answer(kHavePath, page(1, 4, 4));
    auto screen = showLibrary();
    ASSERT_TRUE(screen);
    // Lays the window out so the cells have frames to measure.
    shell->window->layoutIfNeeded();
    auto cell = std::dynamic_pointer_cast<HVGameLibraryCellTableViewCell>(
        screen->tableView()->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(cell);
    // The row's content: box art, title and platform labels.
    const std::vector<std::shared_ptr<platform::View>> content = {cell->boxArtImgView(), cell->titleLbl(),
                                                                  cell->platformLbl()};
    std::vector<platform::Rect> before;
    for (const auto& view : content) {
        // Frames are taken in the cell's own coordinates so they can be compared after the cell
        // opens and closes.
        before.push_back(rowlook::frameInRow(*view, *cell));
        EXPECT_GE(before.back().minX(), 0) << "inside the row";
        EXPECT_LE(before.back().maxX(), cell->bounds().width()) << "inside the row";
    }

    // Opens the swipe buttons without animation, so the frames are final at once.
    cell->open(false);
    cell->layoutIfNeeded();
    rowlook::keepPicture(*shell->window, "gamelibrary", "game-library-swiped");
    ASSERT_EQ(cell->rightButtons().size(), 3u);
    for (const auto& button : cell->rightButtons())
        for (const auto& view : content)
            EXPECT_FALSE(rowlook::cover(*button, *view, *cell))
                << button->titleForState(platform::ControlState::Normal).value_or("");

    cell->close(false);
    cell->layoutIfNeeded();
    rowlook::keepPicture(*shell->window, "gamelibrary", "game-library-closed");
    // Each content view must return to the frame it had before the open, matched by index.
    for (std::size_t i = 0; i < content.size(); ++i)
        EXPECT_EQ(rowlook::frameInRow(*content[i], *cell), before[i]) << "back in place";
}

TEST_F(GameLibraryListTest, AnEmptyPageEndsTheList) {
    // Scripted first but used second: an empty list whose header still claims a total of 45.
    answer(kHavePath,
           FakeTransport::Reply::json(R"({"GameLibrary":[]})").header("X-Content-Range", "count 45"));
    answer(kHavePath, page(1, 20, 45).times(1));
    auto screen = showLibrary();
    // The second page comes back empty, so the list ends at 20 even though the header says 45.
    scrollToMore(*screen);
    EXPECT_FALSE(screen->showsMoreRow());
    EXPECT_EQ(rows(*screen), 20);
    scrollToMore(*screen);
    // Two requests in all: the first page and the empty one.
    EXPECT_EQ(ranges(kHavePath).size(), 2u) << "an empty page is not asked for again";
}

TEST_F(GameLibraryListTest, ADeleteBeforeTheNextPageLeavesNoDuplicateRows) {
    answer(kHavePath, page(1, 20, 45).times(1));
    auto screen = showLibrary();
    // The delete of G3 answers at once with an empty object.
    answer("library/currentlyown/G3", FakeTransport::Reply::json("{}"), "DELETE");
    // Index 2 holds G3; after the delete 20 becomes 19 shown and 45 becomes 44 in total.
    screen->swipeButtonTapped(0, screen->product_haves()[2], HVGameLibraryCellTableViewCell::kDeleteButton);
    waitForAnswers();
    ASSERT_EQ(screen->product_haves().size(), 19u);
    EXPECT_EQ(screen->have_totalCount(), 44);
    // The services' first page after the delete: one game further down than before.
    transport->on("GET", kHavePath,
                  [] {
                      Json list = Json::array();
                      for (int n = 1; n <= 21; ++n)
                          if (n != 3)
                              list.push_back(entry(n));
                      return FakeTransport::Reply::json(Json{{"GameLibrary", list}}.dump())
                          .header("X-Content-Range", "count 44");
                  }()
                      .times(1));
    scrollToMore(*screen);
    auto shown = keys(screen->product_haves());
    EXPECT_EQ(shown.size(), 20u);
    // Sorting puts equal keys side by side, so adjacent_find finds any game listed twice.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << "a game listed twice";
    EXPECT_EQ(screen->product_haves().back()->webProductKey(), "G21");
}

TEST_F(GameLibraryListTest, MovingAGameToIHadRemovesItsRowAndReloadsBothLists) {
    // Five owned games.
    answer(kHavePath, page(1, 5, 5));
    // page(1, 0, 0) gives an empty I HAD list with a total of 0.
    answer(kHadPath, page(1, 0, 0));
    // The move's POST answers after one second, keeping the move under way for the checks that
    // follow.
    answer(kHadPath, FakeTransport::Reply::json("{}").after(1), "POST");
    auto screen = showLibrary();
    // Clearing the log leaves only the move and the reloads after it to count.
    transport->clearRequests();
    // Index 1 holds G2, the key the POST body must carry.
    const auto moved = screen->product_haves()[1];
    screen->swipeButtonTapped(0, moved, HVGameLibraryCellTableViewCell::kSecondMoveButton);
    EXPECT_TRUE(screen->performingBtnAction());
    // A second move while the first is under way is ignored.
    EXPECT_FALSE(screen->moveItemToList(screen->product_haves()[3], 0, 1));
    // 1.2 seconds takes the clock past the POST's one-second delay.
    advance(1.2);
    waitForAnswers();
    // The path prefix matches every list's requests, so GETs are filtered out below and only POSTs
    // are counted.
    const auto posts = transport->requestsMatching("library/");
    int moves = 0;
    for (const auto& request : posts)
        if (request.method == "POST") {
            ++moves;
            EXPECT_NE(request.url.find(kHadPath), std::string::npos) << request.url;
            const auto body = Json::parse(request.body);
            EXPECT_EQ(body.value("PRODUCTKEY", ""), "G2");
            EXPECT_EQ(body.value("List", ""), "previouslyowned");
        }
    EXPECT_EQ(moves, 1);
    EXPECT_FALSE(screen->performingBtnAction());
    // Both lists are asked again from their first page; the services' I HAVE still lists five here.
    EXPECT_EQ(ranges(kHavePath), std::vector<std::string>{"page=1,size=20"});
    EXPECT_EQ(ranges(kHadPath), std::vector<std::string>{"page=1,size=20"});
    // I WANT has no part in the move and is not asked again.
    EXPECT_EQ(ranges(kWantPath).size(), 0u);
}

TEST_F(GameLibraryListTest, TwoDeletesAnsweredInReverseOrderRemoveTheirOwnRows) {
    answer(kHavePath, page(1, 6, 6));
    auto screen = showLibrary();
    // G2's delete answers after 2 seconds and G5's after 0.2, so the answers come in reverse of
    // the order sent.
    answer("library/currentlyown/G2", FakeTransport::Reply::json("{}").after(2), "DELETE");
    answer("library/currentlyown/G5", FakeTransport::Reply::json("{}").after(0.2), "DELETE");
    screen->swipeButtonTapped(0, screen->product_haves()[1], HVGameLibraryCellTableViewCell::kDeleteButton);
    // The same game's delete again while its first is under way sends nothing.
    EXPECT_FALSE(screen->deleteItemFromList(screen->product_haves()[1], 0));
    screen->swipeButtonTapped(0, screen->product_haves()[4], HVGameLibraryCellTableViewCell::kDeleteButton);
    // At half a second only G5's answer has come: G5 is gone while G2 still shows.
    advance(0.5);
    waitForAnswers();
    EXPECT_EQ(keys(screen->product_haves()), (std::vector<std::string>{"G1", "G2", "G3", "G4", "G6"}));
    // G2's answer now removes G2 itself, not whatever sits at its old index, and the total goes
    // from 6 to 4.
    advance(2);
    waitForAnswers();
    EXPECT_EQ(keys(screen->product_haves()), (std::vector<std::string>{"G1", "G3", "G4", "G6"}));
    EXPECT_EQ(screen->have_totalCount(), 4);
    // The refused repeat sent no second request for G2.
    EXPECT_EQ(transport->requestsMatching("library/currentlyown/G2").size(), 1u);
}

TEST_F(GameLibraryListTest, AListAnswerShowsOnlyWhileItsSegmentIsSelected) {
    answer(kHavePath, page(1, 3, 3));
    // The wanted list, G7 and G8 with a total of 2, answers after one second.
    answer(kWantPath, page(7, 8, 2).after(1));
    auto screen = showLibrary();
    // Switching to I WANT and back to I HAVE before its answer arrives.
    screen->wantBtnAction();
    EXPECT_EQ(screen->currListType(), HVGameLibrary_iphoneViewController::kWant);
    screen->haveBtnAction();
    advance(1.5);
    waitForAnswers();
    EXPECT_EQ(screen->currListType(), HVGameLibrary_iphoneViewController::kHave)
        << "the wanted games' answer must not switch the list shown";
    EXPECT_EQ(rows(*screen), 3);
    // The late answer is still kept for I WANT, even though I HAVE is shown.
    EXPECT_EQ(screen->product_wants().size(), 2u);
    // Switching back shows the kept two games; no new request goes out, as checked below.
    screen->wantBtnAction();
    EXPECT_EQ(rows(*screen), 2);
    EXPECT_EQ(ranges(kWantPath).size(), 1u) << "a list with its total is not asked again";
}

TEST_F(GameLibraryListTest, AHiddenListsFailureLeavesTheShownListUncovered) {
    answer(kHavePath, page(1, 3, 3));
    // I WANT fails with status 500 after one second.
    answer(kWantPath, FakeTransport::Reply::status(500, "{}").after(1));
    auto screen = showLibrary();
    screen->wantBtnAction();
    // While I WANT is shown without its answer, the overlay shows kEmptyListText.
    EXPECT_EQ(noDataText(), HVGameLibrary_iphoneViewController::kEmptyListText);
    screen->haveBtnAction();
    advance(1.5);
    waitForAnswers();
    // An empty string means the overlay is inactive or not in the view tree, so the hidden list's
    // failure left I HAVE uncovered.
    EXPECT_EQ(noDataText(), "");
    EXPECT_EQ(rows(*screen), 3);

    // The shown list's own failure does cover it.
    answer(kHadPath, FakeTransport::Reply::status(500, "{}"));
    screen->hadBtnAction();
    waitForAnswers();
    EXPECT_EQ(noDataText(), HVGameLibrary_iphoneViewController::kFailureText);
}

TEST_F(GameLibraryListTest, ComingBackReloadsTheAlertsAndEveryList) {
    answer(kHavePath, page(1, 3, 3));
    answer(kWantPath, page(4, 4, 1));
    answer(kHadPath, page(5, 5, 1));
    auto screen = showLibrary();
    // Cleared after this check, so only the requests made on coming back are counted below.
    EXPECT_EQ(ranges(kHavePath).size(), 1u) << "a fresh screen loads I HAVE once";
    transport->clearRequests();
    navigation->pushViewController(std::make_shared<shelltest::StandIn>("HVProductDetailVC_iphone"), false);
    advance(0.5);
    navigation->popViewControllerAnimated(false);
    waitForAnswers();
    // Each of the three lists is asked once more, from its first page.
    for (const char* path : {kHavePath, kWantPath, kHadPath})
        EXPECT_EQ(ranges(path), std::vector<std::string>{"page=1,size=20"}) << path;
    EXPECT_EQ(transport->requestsMatching(kAlertsPath).size(), 1u);
    // Coming back keeps I HAVE selected, with its three rows.
    EXPECT_EQ(screen->currListType(), HVGameLibrary_iphoneViewController::kHave);
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(*screen->tableView(), 0), 3);
}

TEST_F(GameLibraryListTest, AddingGamesOpensTheSearchAndBackComesToTheLibrary) {
    answer(kHavePath, page(1, 3, 3));
    auto screen = std::dynamic_pointer_cast<HVGameLibrary_iphoneViewController>(
        platform::SceneRegistry::shared().instantiateInitial("GameLibrary~iphone"));
    ASSERT_TRUE(screen);
    // HVNavigationController here, since handleNavBarBack is used; it is stored in the fixture's
    // navigation so that TearDown releases it.
    auto tab = HVNavigationController::create(std::make_shared<shelltest::StandIn>("HVHomeVC_iphone"));
    navigation = tab;
    platform::ViewController::setRootViewController(*shell->window, tab);
    // A second between setting the root and each push keeps the pushes apart.
    advance(1);
    tab->pushViewController(screen, false);
    advance(1);
    waitForAnswers();
    // Fires the add control's TouchUpInside as a tap would.
    screen->addItemControl()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    ASSERT_EQ(tab->topViewController()->className(), "HVSearchVC_iphone");
    tab->handleNavBarBack();
    advance(1);
    // The stack, bottom first, by class name.
    std::vector<std::string> stack;
    for (const auto& controller : tab->viewControllers())
        stack.push_back(controller->className());
    EXPECT_EQ(stack, (std::vector<std::string>{"HVHomeVC_iphone", "HVGameLibrary_iphoneViewController"}))
        << "back from the search shows the library again";
    EXPECT_EQ(tab->topViewController(), screen);
}

} // namespace
