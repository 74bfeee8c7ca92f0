// The inbox's animations on the virtual clock: the day headers' entrance, the ticked messages
// sliding out of the list before the control bar leaves, and a swiped message's row sliding out.
#include "InboxTestSupport.h"

#include "shell/widgets/HVNoDataView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class InboxAnimationTest : public inboxtest::InboxFixture {
protected:
    // A header of a day shown `below` points under the top of what the list shows.
    std::shared_ptr<platform::View> header(HVMessages_iphone& screen, int section, double below) {
        auto& table = *screen.tableView();
        auto view =
            std::make_shared<platform::View>(platform::Rect(0, table.contentOffset().y + below, 320, 0));
        table.addSubview(view);
        screen.tableViewWillDisplayHeaderView(table, *view, section);
        return view;
    }
    // Three messages over two days: m1 and m2 on the 13th, m3 on the 12th.
    void setTwoDays() {
        pushService->setMessages(
            {inboxtest::message("m1", inboxtest::kJan13Late, true, {{"type", "marketing"}}),
             inboxtest::message("m2", inboxtest::kJan13Early, false, {{"TYPE", "LMR"}}),
             inboxtest::message("m3", inboxtest::kJan12, false, {{"type", "arcade"}})});
    }
    static bool between(double value, double a, double b) {
        return value > std::min(a, b) && value < std::max(a, b);
    }
};

// Headers shown for the first time while the list rests: the one at the top fades in at once, each
// one further down a tenth of a second after the one before, from the tenth on after 0.99 s; each
// takes 0.35 s. A day whose header was shown before simply shows.
TEST_F(InboxAnimationTest, NewDaysHeadersFadeInOneAfterAnother) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->reloadSection(), -1) << "no header shown yet";
    std::vector<std::shared_ptr<platform::View>> headers;
    for (int section = 0; section < 12; ++section)
        headers.push_back(header(*screen, section, 208.0 * section));
    EXPECT_EQ(screen->reloadSection(), 11);
    EXPECT_EQ(screen->headerDelay(), 11);

    const double waits[] = {0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.99, 0.99};
    double now = 0;
    // Moments clear of every start (n tenths, 0.99) and end (0.35 later).
    for (double at : {0.05, 0.52, 0.97, 1.18, 1.41}) {
        advance(at - now);
        now = at;
        for (std::size_t i = 0; i < headers.size(); ++i) {
            SCOPED_TRACE("header " + std::to_string(i) + " at " + std::to_string(at));
            const double alpha = headers[i]->presentationAlpha();
            if (at < waits[i])
                EXPECT_EQ(alpha, 0);
            else if (at < waits[i] + 0.35)
                EXPECT_TRUE(between(alpha, 0, 1)) << alpha;
            else
                EXPECT_EQ(alpha, 1);
        }
    }

    // Days shown before come back as they are, and leave the run's count alone.
    for (int section : {0, 4, 11}) {
        auto again = header(*screen, section, 208);
        EXPECT_EQ(again->presentationAlpha(), 1) << section;
    }
    EXPECT_EQ(screen->headerDelay(), 11);
    EXPECT_EQ(screen->reloadSection(), 11);
}

// No entrance while the finger moves the list (and the run starts again), and every appearance
// starts the run again.
TEST_F(InboxAnimationTest, HeadersSimplyShowWhileDraggingAndEachAppearanceStartsTheRunAgain) {
    auto screen = showInbox();
    ASSERT_TRUE(screen);
    auto& table = *screen->tableView();
    header(*screen, 0, 0);
    header(*screen, 1, 104);
    header(*screen, 2, 208);
    ASSERT_EQ(screen->headerDelay(), 2);

    // Dragged by the finger.
    const platform::Point start = table.convertPointToView(platform::Point(160, 150), nullptr);
    shell->window->touchDown(1, start);
    for (int step = 1; step <= 5; ++step) {
        advance(1.0 / 60);
        shell->window->touchMove(1, start + platform::Point(0, -8.0 * step));
    }
    ASSERT_TRUE(table.isDragging());
    auto dragged = header(*screen, 3, 300);
    EXPECT_EQ(dragged->presentationAlpha(), 1);
    EXPECT_EQ(screen->headerDelay(), 0);
    shell->window->touchUp(1, start + platform::Point(0, -40));
    advance(3);
    ASSERT_FALSE(table.isDragging() || table.isDecelerating());

    header(*screen, 4, 104);
    header(*screen, 5, 208);
    ASSERT_EQ(screen->headerDelay(), 2);
    // Away and back: the next header below the top waits one tenth, not three.
    nav->pushViewController(std::make_shared<platform::ViewController>(), false);
    advance(1);
    nav->popViewControllerAnimated(false);
    advance(1);
    EXPECT_EQ(screen->headerDelay(), 0);
    auto next = header(*screen, 6, 104);
    EXPECT_EQ(screen->headerDelay(), 1);
    advance(0.05);
    EXPECT_EQ(next->presentationAlpha(), 0);
    advance(0.1);
    EXPECT_TRUE(between(next->presentationAlpha(), 0, 1)) << next->presentationAlpha();
}

// Deleting ticked messages: the rows slide out to the right while the list already holds what is
// left, then the control bar leaves over 0.5 s and edit mode ends; with no day left the EDIT item
// goes and the empty inbox shows.
TEST_F(InboxAnimationTest, DeletedRowsSlideOutRightThenTheControlBarLeaves) {
    struct Case {
        const char* name;
        std::vector<std::string> ticked;
        std::vector<std::vector<std::string>> left;
    };
    const Case cases[] = {
        {"a row and a whole day", {"m2", "m3"}, {{"m1"}}},
        {"every message", {"m1", "m2", "m3"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTwoDays();
        auto screen = showInbox();
        ASSERT_TRUE(screen);
        screen->startEditing();
        advance(1);
        std::vector<std::shared_ptr<HVMessageCell>> leaving;
        for (const auto& id : c.ticked) {
            auto cell = cellOf(*screen, id);
            ASSERT_TRUE(cell) << id;
            cell->checkBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
            leaving.push_back(cell);
        }
        auto& table = *screen->tableView();
        const auto& bar = screen->controlView();
        const double barShown = bar->frame().y();
        const double barHidden = barShown + HVMessages_iphone::kControlBarHeight;
        const auto callsBefore = pushService->markDeletedCalls().size();
        screen->onDelete();
        ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
        // The service's answer, then a moment of the update.
        advance(0.1);
        ASSERT_EQ(pushService->markDeletedCalls().size(), callsBefore + 1);
        EXPECT_EQ(sections(*screen), c.left);
        EXPECT_EQ(table.numberOfSections(), static_cast<int>(c.left.size()));
        for (const auto& cell : leaving) {
            SCOPED_TRACE(cell->cellID());
            EXPECT_EQ(cell->superview(), &table) << "still sliding";
            const double x = cell->presentationFrame().x();
            EXPECT_TRUE(between(x, 0, 320)) << x;
            EXPECT_EQ(cell->presentationAlpha(), 1);
        }
        EXPECT_FALSE(screen->isMultiEditing());
        EXPECT_EQ(screen->controlViewBottomConstraint()->constant(), -HVMessages_iphone::kControlBarHeight);
        EXPECT_TRUE(between(bar->presentationFrame().y(), barShown, barHidden))
            << "the control bar on its way";

        advance(0.5);
        for (const auto& cell : leaving)
            EXPECT_EQ(cell->superview(), nullptr) << cell->cellID();
        advance(0.5);
        EXPECT_EQ(bar->presentationFrame().y(), barHidden);
        EXPECT_FALSE(screen->isMultiEditing());
        EXPECT_TRUE(screen->selectedMessageIDs().empty());
        EXPECT_TRUE(screen->didUpdateMessageList());
        if (c.left.empty()) {
            EXPECT_FALSE(screen->navigationItem().rightBarButtonItem());
            ASSERT_TRUE(HVNoDataView::sharedInstance()->dataTextLabel());
            EXPECT_EQ(HVNoDataView::sharedInstance()->dataTextLabel()->text(),
                      HVMessages_iphone::kNoMessagesText);
            HVNoDataView::sharedInstance()->removeNoDataView();
        } else {
            EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), screen->editButton());
        }
        land();
        EXPECT_EQ(sections(*screen), c.left) << "after the refresh";
    }
}

// A swiped message that the service has deleted: its row slides out to the right while the other
// rows stay shown and the list already holds one row fewer; a day left without messages goes too.
TEST_F(InboxAnimationTest, TheSwipedRowSlidesOutRightAndADayLeftEmptyGoesToo) {
    struct Case {
        const char* name;
        platform::IndexPath swiped;
        const char* id;
        std::vector<std::vector<std::string>> left;
    };
    const Case cases[] = {
        {"a day's first row", {0, 0}, "m1", {{"m2"}, {"m3"}}},
        {"a day's second row", {0, 1}, "m2", {{"m1"}, {"m3"}}},
        {"a day's only row", {1, 0}, "m3", {{"m1", "m2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setTwoDays();
        auto screen = showInbox();
        ASSERT_TRUE(screen);
        auto& table = *screen->tableView();
        auto leaving = cellOf(*screen, c.id);
        ASSERT_TRUE(leaving);
        const double place = leaving->frame().y();
        ASSERT_TRUE(table.showDeleteConfirmationForRowAtIndexPath(c.swiped));
        ASSERT_TRUE(leaving->deleteConfirmationButton());
        leaving->deleteConfirmationButton()->sendActionsForControlEvents(
            platform::ControlEvents::TouchUpInside);
        const auto callsBefore = pushService->markDeletedCalls().size();
        ASSERT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
        // The service's answer, then a moment of the update.
        advance(0.1);
        ASSERT_EQ(pushService->markDeletedCalls().size(), callsBefore + 1);
        EXPECT_EQ(sections(*screen), c.left);
        ASSERT_EQ(table.numberOfSections(), static_cast<int>(c.left.size()));
        for (std::size_t s = 0; s < c.left.size(); ++s)
            EXPECT_EQ(table.numberOfRowsInSection(static_cast<int>(s)), static_cast<int>(c.left[s].size()));
        EXPECT_EQ(leaving->superview(), &table) << "still sliding";
        const double x = leaving->presentationFrame().x();
        EXPECT_TRUE(between(x, 0, 320)) << x;
        EXPECT_EQ(leaving->presentationFrame().y(), place);
        EXPECT_EQ(leaving->presentationAlpha(), 1);
        settingstest::keepPicture(*shell->window, std::string("inbox-swipe-delete-") + c.id);
        for (const auto& day : c.left)
            for (const auto& id : day) {
                auto staying = cellOf(*screen, id);
                ASSERT_TRUE(staying) << id;
                EXPECT_NE(staying.get(), leaving.get()) << id;
                EXPECT_EQ(staying->presentationAlpha(), 1) << id;
                EXPECT_EQ(staying->presentationFrame().x(), 0) << id;
            }

        advance(0.5);
        EXPECT_EQ(leaving->superview(), nullptr);
        // The rows left lie one under another from the list's top.
        double top = 0;
        for (const auto& day : c.left)
            for (const auto& id : day) {
                auto staying = cellOf(*screen, id);
                ASSERT_TRUE(staying) << id;
                EXPECT_EQ(staying->presentationFrame().y(), top) << id;
                top += 104;
            }
        EXPECT_FALSE(screen->isMultiEditing());
        EXPECT_EQ(screen->navigationItem().rightBarButtonItem(), screen->editButton());
        land();
        EXPECT_EQ(sections(*screen), c.left) << "after the refresh";
        EXPECT_EQ(screen->totalMessagesLabel()->text(), "2 messages");
    }
}

} // namespace
