#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/SwipeableCell.h"

#include <gmock/gmock.h>

using namespace platform;

namespace {

class SwipeableCellTest : public uitest::UiTest {
protected:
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
    EXPECT_EQ(cell->contentView()->frame().x(), -148);
    window->layoutIfNeeded();
    auto del = cell->rightButtons()[1];
    window->tap(del->convertPointToView(del->bounds().center(), nullptr));
    EXPECT_THAT(tapped, ::testing::ElementsAre(1));
    swipe(120);
    EXPECT_FALSE(cell->isOpen());
}

} // namespace
