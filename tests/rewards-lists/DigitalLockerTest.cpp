// The digital locker: pages of 20 with the more-results row, rows as tall as their titles need, a
// failed next page's toast and its retry, and the item page's QR code.
#include "ListsTestSupport.h"

#include "rewards/HVDigitalLockerItemCell.h"
#include "rewards/HVDigitalLockertDetailVC_iphone.h"

#include "core/model/DigitalProduct.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <gtest/gtest.h>

namespace {

using liststest::kLockerPath;
using liststest::lockerPage;

// Fixture helpers for the locker screen, which keeps its rows as items rather than cells.
class DigitalLockerTest : public liststest::ListsFixture {
protected:
    int rows(HVDigitalLockerVC_iphone& screen) { return screen.lockerItemTable()->numberOfRowsInSection(0); }
    bool endsWithMoreRow(const HVDigitalLockerVC_iphone& screen) const {
        // In this list, the more-results row is an item whose `more` member is set, not a distinct
        // cell type.
        return !screen.lockerItems().empty() && screen.lockerItems().back().more;
    }
};

// With a total of 20 the first page fills the list: 20 rows and one request. With 35 there are 21
// rows, and then a second page of 15 is fetched.
TEST_F(DigitalLockerTest, PagesOfTwentyUntilTheTotal) {
    struct Case {
        int total;
        int firstRows;
        std::vector<std::string> ranges;
    };
    const Case cases[] = {
        {20, 20, {"page=1,size=20"}},
        {35, 21, {"page=1,size=20", "page=2,size=20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        if (tabBar)
            popToHome();
        transport->clearRequests();
        // A second page is always scripted. For a total of 20 it holds no items and is never
        // requested, as the expected ranges show.
        script(kLockerPath, {{lockerPage(20), c.total}, {lockerPage(c.total - 20, 20), c.total}});
        auto screen = openLocker();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->title(), "DIGITAL LOCKER");
        EXPECT_EQ(rows(*screen), c.firstRows);
        scrollToEnd(*screen->lockerItemTable());
        // The second scroll checks that nothing is requested once every item is listed.
        scrollToEnd(*screen->lockerItemTable());
        EXPECT_EQ(ranges(kLockerPath), c.ranges);
        EXPECT_EQ(rows(*screen), c.total);
        EXPECT_FALSE(endsWithMoreRow(*screen));
    }
}

// Reads the cell's laid-out content and title heights before any item is loaded, to use as the
// baseline.
TEST_F(DigitalLockerTest, AShortTitleMakesAShorterRowAndALongOneKeepsTheLaidOutHeight) {
    HVDigitalLockerItemCell cell;
    const double laidOut = cell.contentHeightConstraintValue();
    const double titleHeight = cell.titleHeightConstraintValue();
    auto item = std::make_shared<DigitalProduct>();
    item->setTitle("Ember Pack");
    cell.loadDigitalLockerItem(item);
    const double shortRow = cell.frame().height();
    EXPECT_LT(shortRow, laidOut);
    // The row shrinks by exactly the amount the title constraint gave up.
    EXPECT_DOUBLE_EQ(laidOut - shortRow, titleHeight - cell.lockerItemTitleHeightConstraint()->constant());
    item->setTitle("Starfall Frontier: Complete Season Pass with the Lunar Garden Expansion and Three Bonus "
                   "Racing Circuits");
    cell.loadDigitalLockerItem(item);
    // A long title leaves the row at its laid-out height. The title constraint stays at or below
    // its original value, so the text is cut rather than grown.
    EXPECT_DOUBLE_EQ(cell.frame().height(), laidOut) << "cut in the middle, never taller";
    EXPECT_LE(cell.lockerItemTitleHeightConstraint()->constant(), titleHeight);
}

TEST_F(DigitalLockerTest, AFailedNextPageShowsTheToastAndIsAskedForAgain) {
    script(kLockerPath, {{lockerPage(20), 35}, failure(), {lockerPage(15, 20), 35}});
    auto screen = openLocker();
    ASSERT_TRUE(screen);
    scrollToEnd(*screen->lockerItemTable());
    pump();
    // The locker's toast text differs from the coupon list's.
    EXPECT_TRUE(shelltest::findLabel(*shell.window, "Unable to retrieve data.")) << "the toast";
    EXPECT_EQ(screen->currentPage(), 1);
    ASSERT_TRUE(endsWithMoreRow(*screen)) << "the row stays for another try";
    EXPECT_EQ(rows(*screen), 21);
    // The more-results item's action retries page 2, which now answers with the last 15 items.
    screen->lockerItems().back().more->onMoreAction();
    settle();
    EXPECT_EQ(ranges(kLockerPath),
              (std::vector<std::string>{"page=1,size=20", "page=2,size=20", "page=2,size=20"}));
    EXPECT_EQ(rows(*screen), 35);
}

TEST_F(DigitalLockerTest, TheItemPageDrawsTheCodeAsAQRCodeOnlyForACode) {
    struct Case {
        const char* code;
        bool picture;
    };
    const Case cases[] = {{"LMRA-1037-QX1", true}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto item = std::make_shared<DigitalProduct>();
        item->setProductKey("L301");
        item->setTitle("Ember Bonus Pack");
        item->setContentCode(c.code);
        item->setRedemptionInstructions("Enter the code in your console's store.");
        auto page = HVDigitalLockertDetailVC_iphone::initWithDigitalProduct(item);
        EXPECT_EQ(page->title(), "DIGITAL LOCKER");
        EXPECT_EQ(page->detailCodeLabel()->text(), c.code);
        // The redemption text is laid out even when there is no code to draw.
        EXPECT_GT(page->detailRedeemTextLabelHeightConstraint()->constant(), 1)
            << "the text is still laid out";
        // For the empty code, only the absence of an image is checked.
        const auto read = cardtest::decodeImage(page->detailQRCodeImageView()->image());
        if (c.picture) {
            ASSERT_TRUE(read);
            EXPECT_EQ(*read, c.code);
        } else {
            EXPECT_FALSE(page->detailQRCodeImageView()->image());
        }
    }
}

} // namespace
