// The games search's faces and inputs: suggestions from the third character, the search face and
// the result face with the back button between them, a term deep-linked before the view loads, the
// drawer's keyboard rules, scanned codes, and a result or a suggestion opening the estimate.
#include "TradeSearchTestSupport.h"

#include "shop/HVShopScenes.h"
#include "shop/HVZXingScannerVC.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/services/BarcodeWriter.h"
#include "platform/services/CameraFrame.h"
#include "platform/services/PermissionStore.h"
#include "platform/services/ScriptedFrameSource.h"

namespace {

using namespace tradesearchtest;

// A camera picture of the text as a Code 128 barcode drawn by the platform's writer.
platform::CameraFrame code128Frame(const std::string& text) {
    platform::CameraFrame frame;
    // When the writer returns no matrix the frame stays empty, with zero width and height.
    auto matrix = platform::BarcodeWriter::encode(text, platform::BarcodeFormat::Code128, 480, 160, 20);
    if (!matrix)
        return frame;
    frame.width = matrix->width();
    frame.height = matrix->height();
    // One luminance byte per pixel, row by row: with a width of 480, pixel (3, 2) sits at 2 × 480
    // + 3 = 963.
    frame.luminance.resize(static_cast<std::size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            frame.luminance[static_cast<std::size_t>(y) * frame.width + x] = matrix->get(x, y) ? 0 : 255;
    return frame;
}

class GameSearchScreenTest : public TradeSearchFixture {
protected:
    // On the search face this constant is 0; on the result face it is minus kSearchBarHeight,
    // which slides the bar out of view.
    double searchBarTop() const { return screen->searchBarTopSpaceConstraints()->constant(); }
    // On the search face this constant is minus kResultsHeaderHeight, which hides the results
    // header; on the result face it is 0.
    double headerTop() const { return screen->searchResultsTopSpaceConstraint()->constant(); }
    // The keyboard counts as up while the search field is first responder.
    bool keyboardUp() const { return screen->searchTextField()->isFirstResponder(); }
};

TEST_F(GameSearchScreenTest, SuggestionsAreAskedFromTheThirdCharacterAndALeadingSpaceIsRefused) {
    openGames();
    // A leading space is refused, so the field stays empty.
    type(" ");
    EXPECT_EQ(screen->searchTextField()->text(), "");
    type("em");
    settleAll();
    // Two characters send no suggestion request; the third character sends the first one.
    EXPECT_TRUE(suggestions().empty());
    type("b");
    settleAll();
    ASSERT_EQ(suggestions().size(), 1u);
    EXPECT_EQ(queryValue(suggestions().back(), "keyword"), "emb");
    EXPECT_EQ(queryValue(suggestions().back(), "productType"), "games");
    // A suggestion request is a request of its own, so no search is recorded.
    EXPECT_TRUE(searches().empty());
    ASSERT_TRUE(screen->typeAheadVC());
    EXPECT_FALSE(screen->typeAheadVC()->view()->isHidden());
}

// Return with an empty field still sends a search with an empty keyword, and the header then shows
// the screen title "GAMES" in place of a term.
TEST_F(GameSearchScreenTest, ReturnWithAnEmptyFieldSearchesTheEmptyKeyword) {
    openGames();
    searchFor("");
    ASSERT_EQ(searches().size(), 1u);
    EXPECT_EQ(queryValue(searches().back(), "keyword"), "");
    EXPECT_EQ(screen->searchValueLabel()->text(), "GAMES");
}

TEST_F(GameSearchScreenTest, AnAnswerShowsTheResultFaceAndBackReturnsToAnEmptySearchFaceThenLeaves) {
    transport->on("GET", "trade/search", FakeTransport::Reply::json(answer(0, 3, 3)));
    openGames();
    EXPECT_TRUE(screen->firstSearch());
    EXPECT_TRUE(keyboardUp());
    EXPECT_EQ(searchBarTop(), 0);
    EXPECT_EQ(headerTop(), -HVTradeCenterGameSearchVC_iphone::kResultsHeaderHeight);
    EXPECT_EQ(screen->title(), "GAMES");

    // Spaces around the term are trimmed before it is sent and shown.
    searchFor("  quest ");
    EXPECT_EQ(queryValue(searches().back(), "keyword"), "quest");
    EXPECT_FALSE(screen->firstSearch());
    EXPECT_FALSE(keyboardUp());
    EXPECT_EQ(searchBarTop(), -HVTradeCenterGameSearchVC_iphone::kSearchBarHeight);
    EXPECT_EQ(headerTop(), 0);
    EXPECT_EQ(screen->searchResultsCountLabel()->text(), "3");
    EXPECT_EQ(screen->searchValueLabel()->text(), "quest");
    // The suggestion controller is released once a search has been sent.
    EXPECT_FALSE(screen->typeAheadVC());
    EXPECT_GE(screen->searchTable()->frame().y(), 0);
    // The table begins exactly at the bottom edge of the results header.
    EXPECT_EQ(screen->searchTable()->frame().y(), screen->searchResultsView()->frame().maxY());

    // The first back returns to an empty search face with the keyboard up; only a second back
    // leaves the screen.
    screen->handleNavBarBack();
    settleAll();
    EXPECT_TRUE(screen->firstSearch());
    EXPECT_TRUE(keyboardUp());
    EXPECT_EQ(searchBarTop(), 0);
    EXPECT_LE(screen->searchResultsView()->frame().maxY(), 0);
    EXPECT_EQ(screen->searchTable()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(navigation->topViewController(), screen);

    screen->handleNavBarBack();
    settleAll(1);
    EXPECT_EQ(navigation->topViewController()->className(), "HVTradeCenterMainVC_iphone");
}

TEST_F(GameSearchScreenTest, ATermDeepLinkedBeforeTheLoadShowsItsHeaderAtOnceWithoutTheKeyboard) {
    struct Case {
        std::string term;
        std::string keyword;
        std::string shown;
    };
    // A term made only of whitespace acts like an empty term: the keyword sent is empty and the
    // header shows "GAMES".
    for (const auto& test :
         std::vector<Case>{{"ember", "ember", "ember"}, {"", "", "GAMES"}, {" \t", "", "GAMES"}}) {
        SCOPED_TRACE("term '" + test.term + "'");
        // Rules are reset each round; image requests get a 404 answer and the search answer is
        // held back 2 seconds, so the header can be checked before any results arrive.
        transport->removeAllRules();
        transport->on("GET", "images/", FakeTransport::Reply::status(404));
        transport->on("GET", "trade/search", FakeTransport::Reply::json(answer(0, 4, 4)).after(2));
        // The term is handed over before the view loads, so the search is sent on load without
        // showing the keyboard or the search face.
        openGames(test.term);
        EXPECT_FALSE(keyboardUp());
        EXPECT_FALSE(screen->firstSearch());
        EXPECT_EQ(headerTop(), 0);
        EXPECT_EQ(screen->searchValueLabel()->text(), test.shown);
        // The count reads 0 until the delayed answer arrives, and 4 afterwards.
        EXPECT_EQ(screen->searchResultsCountLabel()->text(), "0");
        ASSERT_FALSE(searches().empty());
        EXPECT_EQ(queryValue(searches().back(), "keyword"), test.keyword);
        EXPECT_EQ(queryValue(searches().back(), "offset"), "0");
        advance(2);
        settleAll();
        EXPECT_EQ(screen->searchResultsCountLabel()->text(), "4");
        EXPECT_EQ(screen->searchValueLabel()->text(), test.shown);
        EXPECT_FALSE(keyboardUp());
    }
}

TEST_F(GameSearchScreenTest, TheDrawerPutsTheKeyboardAwayAndGivesItBackOnlyOnTheSearchFace) {
    transport->on("GET", "trade/search", FakeTransport::Reply::json(answer(0, 3, 3)));
    auto& center = platform::NotificationCenter::defaultCenter();
    openGames();
    ASSERT_TRUE(keyboardUp());
    // While the drawer is open the keyboard is put away; closing the drawer gives it back only on
    // the search face.
    center.post("DashboardOpening");
    EXPECT_FALSE(keyboardUp());
    center.post("DashboardClosing");
    EXPECT_TRUE(keyboardUp());

    searchFor("quest");
    center.post("DashboardOpening");
    center.post("DashboardClosing");
    // On the result face closing the drawer leaves the keyboard down.
    EXPECT_FALSE(keyboardUp());
    EXPECT_EQ(screen->searchResults().size(), 3u);
    EXPECT_EQ(headerTop(), 0);
}

TEST_F(GameSearchScreenTest, AScannedWebAddressIsOpenedAsAPageOrRefusedAndAnythingElseIsSearchedAsACode) {
    struct Case {
        std::string code;
        std::vector<std::string> opened;
        bool searched;
    };
    const std::vector<Case> cases = {
        {"www.vantorra.example/trade", {"http://www.vantorra.example/trade"}, false},
        {"https://vantorra.example/trade?a=1", {"https://vantorra.example/trade?a=1"}, false},
        {"743100000604", {}, true},
        // Web addresses that the link check refuses open nothing, and are no product codes either.
        {"www.vantorra example", {}, false},
        {"http://", {}, false},
        {"https://vantorra.example\\trade", {}, false},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.code);
        // The launcher is cleared and the count of searches taken again each round, so only this
        // scan's effects are compared.
        launcher->clear();
        openGames();
        const auto before = searches().size();
        screen->zxResult(test.code);
        settleAll();
        EXPECT_EQ(launcher->launched(), test.opened);
        if (!test.searched) {
            EXPECT_EQ(searches().size(), before);
            continue;
        }
        ASSERT_EQ(searches().size(), before + 1);
        EXPECT_EQ(queryValue(searches().back(), "keyword"), test.code);
        // A scanned code is searched in UPC mode from offset 0, unlike typed terms.
        EXPECT_EQ(queryValue(searches().back(), "searchMode"), "UPC");
        EXPECT_EQ(queryValue(searches().back(), "offset"), "0");
        EXPECT_EQ(screen->searchValueLabel()->text(), test.code);
    }
}

TEST_F(GameSearchScreenTest, ARowOrASuggestionOpensTheEstimateForItsGame) {
    transport->on("GET", "trade/search", FakeTransport::Reply::json(answer(0, 3, 3)));
    openGames();
    searchFor("quest");
    screen->tableViewDidSelectRowAtIndexPath(*screen->searchTable(), {0, 1});
    settleAll(1);
    auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(estimate);
    // The estimate holds the same product object as the selected row, not a copy.
    EXPECT_EQ(estimate->nonDeviceProduct(), screen->searchResults()[1]);

    navigation->popViewControllerAnimated(false);
    settleAll();
    // A suggestion built by hand, not taken from any answer, is passed on as the same object to
    // the estimate.
    auto suggested = std::make_shared<TradeCenterProductNonDevice>();
    suggested->setProductName("Ember Saga: Rally");
    screen->didSelectValue(suggested, {0, 0});
    settleAll(1);
    estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(navigation->topViewController());
    ASSERT_TRUE(estimate);
    EXPECT_EQ(estimate->nonDeviceProduct(), suggested);
}

TEST_F(GameSearchScreenTest, TheScanButtonOpensTheShopsScannerWhoseCodeIsSearchedHere) {
    // Without the scanner's scene the button does nothing.
    openGames();
    // With the scanner's scene not yet registered the button opens nothing and the screen keeps no
    // scanner.
    screen->onBarcodePicker();
    settleAll(1);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_FALSE(screen->barCodeScanner());

    registerShopScenes();
    auto camera = std::make_shared<platform::ScriptedFrameSource>();
    // Scripted frames stand in for the camera, and camera permission is granted, so the scanner
    // can open and read frames without asking.
    HVZXingScannerVC::setFrameSource(camera);
    platform::PermissionStore::shared().setStatus(platform::PermissionKind::Camera,
                                                  platform::AuthorizationStatus::Authorized);
    screen->onBarcodePicker();
    settleAll(1);
    auto scanner = std::dynamic_pointer_cast<HVZXingScannerVC>(navigation->topViewController());
    ASSERT_TRUE(scanner) << "the scan button opens the scanner";
    EXPECT_EQ(screen->barCodeScanner(), scanner);
    // Once the drawn code is read, the scanner closes back to this screen and the code is searched
    // in UPC mode.
    camera->push(code128Frame("743100000005"));
    settleAll(1);
    EXPECT_EQ(navigation->topViewController(), screen);
    ASSERT_FALSE(searches().empty());
    EXPECT_EQ(queryValue(searches().back(), "keyword"), "743100000005");
    EXPECT_EQ(queryValue(searches().back(), "searchMode"), "UPC");

    // The frame source and the permission store are process-wide, so they are put back for the
    // tests that run after this one.
    HVZXingScannerVC::setFrameSource(nullptr);
    platform::PermissionStore::shared().setStatus(platform::PermissionKind::Camera,
                                                  platform::AuthorizationStatus::NotDetermined);
}

} // namespace
