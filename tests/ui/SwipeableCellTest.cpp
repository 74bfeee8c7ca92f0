/*
 * Tests a swipeable table cell that slides its content aside to uncover buttons on the right. The
 * `swipe` helper drives one finger sideways across the row through the window, then lets the clock
 * run so the cell can settle open or shut. The first test checks that a short swipe springs back,
 * a long one opens, a tapped button is reported by its index, and a swipe back closes the cell.
 * The second renders the cell inside a white list at several vertical positions and counts reddish
 * pixels, to see whether the red button shows.
 */
#include "UiTestSupport.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/SwipeableCell.h"

#include <gmock/gmock.h>

using namespace platform;

namespace {

class SwipeableCellTest : public uitest::UiTest {
protected:
    // The touch starts at y 22, the middle of a 44-point row, and x 250, on the right side. It
    // moves in ten steps of dx/10 with 1/60 s between them, so swipe(-100) reaches x 150 in about
    // a sixth of a second. The final advance(1) gives the cell a second to finish springing before
    // any assertion.
    void swipe(double dx) {
        window->touchDown(1, {250, 22});
        for (int i = 1; i <= 10; ++i) {
            advance(1.0 / 60);
            window->touchMove(1, {250 + dx * i / 10, 22});
        }
        window->touchUp(1, {250 + dx, 22});
        advance(1);
    }
};

TEST_F(SwipeableCellTest, SwipeRevealsButtonsAndReportsTheTappedOne) {
    auto cell = std::make_shared<SwipeableCell>(TableViewCellStyle::Default, "Swipe");
    cell->setFrame(Rect(0, 0, 320, 44));
    cell->setRightButtons({{"More", Color::grayColor()}, {"Delete", Color::redColor()}});
    window->addSubview(cell);
    std::vector<int> tapped;
    cell->setButtonHandler([&](SwipeableCell&, int index) { tapped.push_back(index); });

    swipe(-40); // less than half of 148: springs back
    EXPECT_FALSE(cell->isOpen());
    swipe(-100);
    EXPECT_TRUE(cell->isOpen());
    // Fully open, the content sits left by the buttons' combined width of 148, so both buttons are
    // uncovered.
    EXPECT_EQ(cell->contentView()->frame().x(), -148);
    // Laying out first puts the button's frame in place before it is converted to window
    // coordinates and tapped.
    window->layoutIfNeeded();
    auto del = cell->rightButtons()[1];
    window->tap(del->convertPointToView(del->bounds().center(), nullptr));
    EXPECT_THAT(tapped, ::testing::ElementsAre(1));
    swipe(120);
    EXPECT_FALSE(cell->isOpen());
}

// Rows stand at fractional positions while a list scrolls: the hidden buttons must not show at the
// edges of the content that covers them, while the revealed ones show in full.
TEST_F(SwipeableCellTest, HiddenButtonsShowNowhereAroundTheRowAndRevealedOnesOnlyBesideIt) {
    constexpr double kScale = 2;
    constexpr double kReveal = 2 * SwipeableCell::kButtonWidth;
    // A colour is reddish only when red exceeds both green and blue by more than 0.04. White and
    // light gray have equal channels, so they never count.
    auto reddish = [](const Color& c) { return c.red() - std::max(c.green(), c.blue()) > 0.04; };
    // Offsets 10.25, 10.5 and 33.3 fall between pixel rows at scale 2, which puts the row's edges
    // partway across a pixel.
    for (const double y : {0.0, 10.25, 10.5, 33.3}) {
        for (const bool open : {false, true}) {
            SCOPED_TRACE(std::to_string(y) + (open ? " open" : " closed"));
            auto list = std::make_shared<View>(Rect(0, 0, 320, 120));
            list->setBackgroundColor(Color::whiteColor());
            auto cell = std::make_shared<SwipeableCell>(TableViewCellStyle::Default, "Swipe");
            cell->setFrame(Rect(0, y, 320, 74));
            cell->setRightButtons({{"Delete", Color::redColor()}, {"Edit", Color::lightGrayColor()}});
            list->addSubview(cell);
            if (open)
                cell->open(false);
            list->layoutIfNeeded();
            const auto image = ViewRenderer::snapshot(*list, kScale);
            int redBesideTheRow = 0;
            int redInTheStrip = 0;
            for (int py = 0; py < image->pixelHeight(); ++py)
                for (int px = 0; px < image->pixelWidth(); ++px) {
                    if (!reddish(image->pixelColor(px, py)))
                        continue;
                    // At scale 2 the revealed strip starts at pixel (320 - kReveal) * 2. When the
                    // cell is closed, every reddish pixel counts as beside the row.
                    const bool inStrip = open && px >= (320 - kReveal) * kScale;
                    ++(inStrip ? redInTheStrip : redBesideTheRow);
                }
            EXPECT_EQ(redBesideTheRow, 0);
            if (open)
                EXPECT_GT(redInTheStrip, 0) << "the revealed Delete button shows";
        }
    }
}

} // namespace
