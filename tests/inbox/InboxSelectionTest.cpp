// The inbox's edit mode: the list's height beside the control bar, select all against the messages
// listed, ticking rows one by one, and deleting every message.
#include "InboxTestSupport.h"

#include "support/RowLook.h"

#include "shell/widgets/HVNoDataView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationItem.h"

#include "platform/services/PushClient.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class InboxSelectionTest : public inboxtest::InboxFixture {
protected:
    std::shared_ptr<HVMessages_iphone> editingInbox() {
        auto screen = showInbox();
        if (!screen)
            return nullptr;
        screen->startEditing();
        advance(1);
        return screen;
    }
    void tick(HVMessages_iphone& screen, const std::string& id) {
        auto cell = cellOf(screen, id);
        ASSERT_TRUE(cell) << id;
        cell->checkBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }
    static std::set<std::string> selected(const HVMessages_iphone& screen) {
        return {screen.selectedMessageIDs().begin(), screen.selectedMessageIDs().end()};
    }
    // The select button's title and tag, and whether DELETE may be pressed.
    static void expectButtons(const HVMessages_iphone& screen, const char* select, bool deleteEnabled) {
        EXPECT_EQ(screen.selectBtn()->titleForState(platform::ControlState::Normal).value_or(""), select);
        EXPECT_EQ(screen.selectBtn()->tag(), std::string(select) == "SELECT ALL"
                                                 ? HVMessages_iphone::kSelectAllTag
                                                 : HVMessages_iphone::kDeselectAllTag);
        EXPECT_EQ(screen.deleteBtn()->isEnabled(), deleteEnabled);
        EXPECT_DOUBLE_EQ(screen.deleteBtn()->alpha(), deleteEnabled ? 1.0 : 0.75);
    }
};

TEST_F(InboxSelectionTest, SelectAllThenUntickingRowsOneByOne) {
    auto screen = editingInbox();
    ASSERT_TRUE(screen);
    expectButtons(*screen, "SELECT ALL", false);

    screen->onSelectAll();
    EXPECT_EQ(selected(*screen), (std::set<std::string>{"m1", "m2", "m3"}));
    for (const char* id : {"m1", "m2", "m3"})
        EXPECT_TRUE(cellOf(*screen, id)->isChecked()) << id;
    expectButtons(*screen, "DESELECT ALL", true);

    // One row unticked: the button offers to select all again, DELETE stays usable.
    tick(*screen, "m2");
    EXPECT_EQ(selected(*screen), (std::set<std::string>{"m1", "m3"}));
    settingstest::keepPicture(*shell->window, "inbox-edit-mode");
    expectButtons(*screen, "SELECT ALL", true);
    // The last ticked row unticked: nothing to delete.
    tick(*screen, "m1");
    tick(*screen, "m3");
    EXPECT_TRUE(selected(*screen).empty());
    expectButtons(*screen, "SELECT ALL", false);

    // Ticking every row by hand is the same as select all; DESELECT ALL clears them.
    for (const char* id : {"m3", "m1", "m2"})
        tick(*screen, id);
    expectButtons(*screen, "DESELECT ALL", true);
    screen->onSelectAll();
    EXPECT_TRUE(selected(*screen).empty());
    for (const char* id : {"m1", "m2", "m3"})
        EXPECT_FALSE(cellOf(*screen, id)->isChecked()) << id;
    expectButtons(*screen, "SELECT ALL", false);

    // Leaving edit mode forgets the ticks.
    screen->onSelectAll();
    screen->startEditing();
    advance(1);
    EXPECT_FALSE(screen->isMultiEditing());
    EXPECT_TRUE(selected(*screen).empty());
    EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), screen->editButton());
}

// In edit mode every row's content stands right of its check box, the category bar stays at the
// row's left edge, and DONE brings the content back where it was.
TEST_F(InboxSelectionTest, CheckBoxesStandBesideTheTextsAndDoneBringsThemBack) {
    auto expiring = inboxtest::message("m1", inboxtest::kJan13Late, true, {{"type", "marketing"}});
    expiring.title = "Starfall Kingdom arrives with double points for every Pro member this week";
    expiring.expirationDate = platform::Date(inboxtest::kJan13Late + 7 * 86400);
    pushService->setMessages({expiring,
                              inboxtest::message("m2", inboxtest::kJan13Early, false, {{"TYPE", "LMR"}}),
                              inboxtest::message("m3", inboxtest::kJan12, false, {{"type", "arcade"}})});
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    const std::vector<std::string> ids = {"m1", "m2", "m3"};
    const auto textsOf = [](HVMessageCell& cell) {
        return std::vector<std::shared_ptr<platform::View>>{cell.typeTitleLabel(), cell.titleLabel(),
                                                            cell.sentDateLabel(), cell.expiringView()};
    };
    std::map<std::string, std::vector<platform::Rect>> before;
    for (const auto& id : ids)
        for (const auto& view : textsOf(*cellOf(*screen, id)))
            before[id].push_back(rowlook::frameInRow(*view, *cellOf(*screen, id)));

    screen->startEditing();
    advance(1);
    tick(*screen, "m2");
    rowlook::keepPicture(*shell->window, "inbox", "inbox-editing");
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        auto cell = cellOf(*screen, id);
        ASSERT_TRUE(cell);
        const platform::Rect box = rowlook::frameInRow(*cell->checkBtn(), *cell);
        EXPECT_GE(box.minX(), 0) << "the check box shows";
        const auto texts = textsOf(*cell);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const platform::Rect frame = rowlook::frameInRow(*texts[i], *cell);
            if (frame.isEmpty())
                continue;
            EXPECT_FALSE(rowlook::cover(*cell->checkBtn(), *texts[i], *cell));
            EXPECT_GE(frame.minX(), box.maxX()) << "starts right of the check box";
            EXPECT_LE(frame.minX() - before[id][i].minX(), HVMessageCell::kOffset)
                << "moves no further than the check box needs";
            EXPECT_LE(frame.maxX(), cell->bounds().width()) << "ends inside the row";
        }
        const platform::Rect bar = rowlook::frameInRow(*cell->typeHighlightView(), *cell);
        EXPECT_NEAR(bar.minX(), 0, 1) << "the category bar keeps to the row's left edge";
    }

    screen->startEditing();
    advance(1);
    rowlook::keepPicture(*shell->window, "inbox", "inbox-done");
    for (const auto& id : ids) {
        SCOPED_TRACE(id);
        auto cell = cellOf(*screen, id);
        ASSERT_TRUE(cell);
        EXPECT_LE(rowlook::frameInRow(*cell->checkBtn(), *cell).maxX(), 0) << "the check box is away";
        std::vector<platform::Rect> after;
        for (const auto& view : textsOf(*cell))
            after.push_back(rowlook::frameInRow(*view, *cell));
        EXPECT_EQ(after, before[id]) << "the texts are back in place";
        EXPECT_DOUBLE_EQ(rowlook::frameInRow(*cell->typeHighlightView(), *cell).minX(), 0);
    }
}

// In edit mode the list ends where the control bar begins, so its last row and that row's check box
// can be scrolled to and ticked above the bar; when the bar leaves, the list grows back with it.
TEST_F(InboxSelectionTest, TheListEndsAboveTheControlBarInEditMode) {
    // A day of eight messages, more than the list shows at once.
    std::vector<platform::InboxMessage> messages;
    for (int i = 0; i < 8; ++i)
        messages.push_back(inboxtest::message("m" + std::to_string(i), inboxtest::kJan13Late - i * 60, false,
                                              {{"type", "marketing"}}));
    pushService->setMessages(messages);
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    auto root = screen->view();
    auto& table = *screen->tableView();
    const auto& bar = *screen->controlView();
    const double bottom = root->bounds().height();
    EXPECT_EQ(table.frame().maxY(), bottom) << "without the bar the list reaches the bottom";

    screen->startEditing();
    advance(1);
    EXPECT_EQ(bar.frame().y(), bottom - 50);
    EXPECT_EQ(table.frame().maxY(), bar.frame().y()) << "the list ends at the bar's top";

    // Scrolled to its end, the last row shows whole above the bar and its check box takes the tap.
    table.setContentOffset(table.maximumContentOffset());
    shell->window->layoutIfNeeded();
    auto last = cellOf(*screen, "m7");
    ASSERT_TRUE(last);
    EXPECT_LE(last->convertRectToView(last->bounds(), root.get()).maxY(), bar.frame().y());
    const auto& box = *last->checkBtn();
    EXPECT_LE(box.convertRectToView(box.bounds(), root.get()).maxY(), bar.frame().y());
    shell->window->tap(box.convertPointToView(box.bounds().center(), nullptr));
    advance(1);
    EXPECT_TRUE(last->isChecked());
    EXPECT_EQ(selected(*screen), (std::set<std::string>{"m7"}));
    settingstest::keepPicture(*shell->window, "inbox-edit-mode-last-row");

    // DONE: the bar slides away over 0.5 s and the list grows with it, to the bottom again.
    screen->startEditing();
    advance(0.25);
    const double growing = table.presentationFrame().maxY();
    EXPECT_TRUE(growing > bottom - 50 && growing < bottom) << growing;
    advance(1);
    EXPECT_EQ(table.frame().maxY(), bottom);
    EXPECT_EQ(bar.frame().y(), bottom);
}

TEST_F(InboxSelectionTest, SelectAllCountsOnlyTheMessagesListed) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    screen->filterUnselected("arcade"); // m3 hidden
    screen->startEditing();
    advance(1);

    // Every listed message ticked by hand is all of them, though the inbox holds three.
    tick(*screen, "m1");
    tick(*screen, "m2");
    expectButtons(*screen, "DESELECT ALL", true);
    screen->onSelectAll();
    EXPECT_TRUE(selected(*screen).empty());

    // Select all never reaches the hidden message, and neither does the deletion.
    screen->onSelectAll();
    EXPECT_EQ(selected(*screen), (std::set<std::string>{"m1", "m2"}));
    screen->onDelete();
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    land();
    const auto calls = pushService->markDeletedCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::set<std::string>(calls[0].begin(), calls[0].end()), (std::set<std::string>{"m1", "m2"}));
    ASSERT_EQ(pushService->messages().size(), 1u);
    EXPECT_EQ(pushService->messages()[0].messageID, "m3");
}

TEST_F(InboxSelectionTest, DeletingEveryMessageLeavesTheEmptyInbox) {
    auto screen = editingInbox();
    ASSERT_TRUE(screen);
    screen->onSelectAll();
    screen->onDelete();
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Delete Messages");
    EXPECT_EQ(alert->message(), "Continue?");
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    land();

    EXPECT_TRUE(pushService->messages().empty());
    EXPECT_TRUE(screen->tableDateData().empty());
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    EXPECT_FALSE(screen->isMultiEditing());
    EXPECT_FALSE(screen->navigationItem().rightBarButtonItem()) << "no EDIT";
    EXPECT_EQ(screen->controlViewBottomConstraint()->constant(), -HVMessages_iphone::kControlBarHeight);
    EXPECT_EQ(screen->totalMessagesLabel()->text(), "0 messages");
    EXPECT_TRUE(screen->filteredAllMessagesView()->isHidden());
    settingstest::keepPicture(*shell->window, "inbox-empty");
    ASSERT_TRUE(HVNoDataView::sharedInstance()->superview()) << "the no-data overlay";
    ASSERT_TRUE(HVNoDataView::sharedInstance()->dataTextLabel());
    EXPECT_EQ(HVNoDataView::sharedInstance()->dataTextLabel()->text(), HVMessages_iphone::kNoMessagesText);
    EXPECT_TRUE(screen->didUpdateMessageList());
    EXPECT_GE(posted, 1) << "MessagesUpdated";
    HVNoDataView::sharedInstance()->removeNoDataView();
}

TEST_F(InboxSelectionTest, NoAndABatchUpdateUnderWayDeleteNothing) {
    auto screen = editingInbox();
    ASSERT_TRUE(screen);
    screen->onSelectAll();
    // "No": nothing deleted, the ticks and edit mode stay.
    screen->onDelete();
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("No"));
    land();
    EXPECT_TRUE(pushService->markDeletedCalls().empty());
    EXPECT_TRUE(screen->isMultiEditing());
    EXPECT_EQ(selected(*screen).size(), 3u);

    // "Yes" while a mark of the list is still under way: nothing deleted, edit mode ends.
    pushService->setHolding(true);
    auto& list = platform::PushClient::shared().messageList();
    list.markMessagesRead({list.messageForID("m1")}, [](bool) {});
    ASSERT_TRUE(list.isBatchUpdating());
    screen->onDelete();
    ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    advance(1);
    EXPECT_TRUE(pushService->markDeletedCalls().empty());
    EXPECT_FALSE(screen->isMultiEditing());
    EXPECT_TRUE(selected(*screen).empty());
    pushService->setHolding(false);
    pushService->releaseAll();
    land();
    EXPECT_EQ(sections(*screen), (std::vector<std::vector<std::string>>{{"m1", "m2"}, {"m3"}}));
}

} // namespace
