/*
 * Checks a custom button in the test window: each state's title, title colour, image and
 * background with fallback to the normal state, the control events that touches produce, removal
 * of targets, and the layout of image beside title. SetUp attaches one recorder per touch event,
 * and each recorder appends its own name to events, so a test reads the order in which the button
 * fired them. Touches go through the window, so hit testing and tracking run as they do in use.
 */
#include "UiTestSupport.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

class ButtonTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The frame spans x 100 to 180 and y 100 to 140, so the touches at (120, 120) below land
        // inside it.
        button = Button::buttonWithType(ButtonType::Custom);
        button->setFrame(Rect(100, 100, 80, 40));
        window->addSubview(button);
        for (auto [event, name] :
             std::vector<std::pair<ControlEvents, std::string>>{{ControlEvents::TouchDown, "down"},
                                                                {ControlEvents::TouchUpInside, "up-inside"},
                                                                {ControlEvents::TouchUpOutside, "up-outside"},
                                                                {ControlEvents::TouchDragExit, "drag-exit"},
                                                                {ControlEvents::TouchDragEnter, "drag-enter"},
                                                                {ControlEvents::TouchCancel, "cancel"}}) {
            // The init-capture copies name because a structured binding cannot be captured
            // directly before C++20. Passing this as the target is what removeTarget(this, ...)
            // matches later.
            button->addTarget(
                this, [this, name = name](Control&) { events.push_back(name); }, event);
        }
    }
    std::shared_ptr<Button> button;
    std::vector<std::string> events;
};

TEST_F(ButtonTest, EachStateHasItsOwnLookAndFallsBackToNormal) {
    auto red = Image::imageWithColor(Color::redColor());
    auto blue = Image::imageWithColor(Color::blueColor());
    auto grey = Image::imageWithColor(Color::grayColor());
    button->setTitle("BUY", ControlState::Normal);
    button->setTitle("BUYING", ControlState::Highlighted);
    button->setTitleColor(Color::whiteColor(), ControlState::Normal);
    button->setTitleColor(Color::redColor(), ControlState::Highlighted);
    button->setImage(red, ControlState::Normal);
    button->setImage(blue, ControlState::Selected);
    button->setBackgroundImage(grey, ControlState::Disabled);

    struct Case {
        const char* name;
        bool highlighted, selected, enabled;
        std::string title;
        Color titleColor;
        ImagePtr image;
        ImagePtr background;
    };
    // Rows with no look of their own show the normal one: highlighted keeps the red image, and
    // selected keeps the normal title and colour. Only disabled has a background, so the other
    // rows expect null.
    const std::vector<Case> cases = {
        {"normal", false, false, true, "BUY", Color::whiteColor(), red, nullptr},
        {"highlighted", true, false, true, "BUYING", Color::redColor(), red, nullptr},
        {"selected", false, true, true, "BUY", Color::whiteColor(), blue, nullptr},
        {"disabled", false, false, false, "BUY", Color::whiteColor(), red, grey},
    };
    // All three flags are set on every row and the highlight is dropped after it, so no row
    // inherits the state of the one before.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        button->setEnabled(c.enabled);
        button->setSelected(c.selected);
        button->setHighlighted(c.highlighted);
        EXPECT_EQ(c.title, button->currentTitle());
        // Checking the label as well as currentTitle shows that the label itself is updated, not
        // only the lookup.
        EXPECT_EQ(c.title, button->titleLabel()->text());
        EXPECT_EQ(c.titleColor, button->titleLabel()->textColor());
        EXPECT_EQ(c.image, button->imageView()->image());
        EXPECT_EQ(c.background, button->currentBackgroundImage());
        button->setHighlighted(false);
    }
}

// Three gestures are tested. A press and release inside sends down and up-inside. A drag far out
// clears the highlight and sends drag-exit before up-outside. A drag out and back adds drag-enter,
// and when it is cancelled it ends with cancel instead of any up event.
TEST_F(ButtonTest, TouchUpInsideVersusOutside) {
    window->touchDown(1, {120, 120});
    EXPECT_TRUE(button->isHighlighted());
    window->touchUp(1, {125, 125});
    EXPECT_EQ((std::vector<std::string>{"down", "up-inside"}), events);
    EXPECT_FALSE(button->isHighlighted());

    events.clear();
    window->touchDown(1, {120, 120});
    window->touchMove(1, {300, 400}); // beyond the tracking margin
    EXPECT_FALSE(button->isHighlighted());
    window->touchUp(1, {300, 400});
    EXPECT_EQ((std::vector<std::string>{"down", "drag-exit", "up-outside"}), events);

    events.clear();
    window->touchDown(1, {120, 120});
    window->touchMove(1, {300, 400});
    window->touchMove(1, {130, 110});
    window->touchCancel(1);
    EXPECT_EQ((std::vector<std::string>{"down", "drag-exit", "drag-enter", "cancel"}), events);
}

TEST_F(ButtonTest, ReleaseJustOutsideTheBoundsStillCountsAsInside) {
    window->touchDown(1, {120, 120});
    // The release is at x 210, 30 points right of the edge at 180, so this passes only while the
    // tracking margin reaches at least that far.
    window->touchUp(1, {100 + 80 + 30, 120});
    EXPECT_EQ((std::vector<std::string>{"down", "up-inside"}), events);
}

TEST_F(ButtonTest, RemovedTargetsAreNotCalled) {
    // Removing this for TouchDown alone leaves the other recorders in place. removeTarget(nullptr)
    // afterwards leaves no recorder to fire on the second tap.
    button->removeTarget(this, ControlEvents::TouchDown);
    window->tap({120, 120});
    EXPECT_EQ((std::vector<std::string>{"up-inside"}), events);
    button->removeTarget(nullptr);
    window->tap({120, 120});
    EXPECT_EQ((std::vector<std::string>{"up-inside"}), events);
}

TEST_F(ButtonTest, LaysOutImageAndTitleSideBySideAndSizesToFit) {
    button->setImage(Image::imageWithColor(Color::redColor(), {20, 20}), ControlState::Normal);
    button->setTitle("GO", ControlState::Normal);
    button->layoutIfNeeded();
    const Rect image = button->imageView()->frame();
    const Rect title = button->titleLabel()->frame();
    // The 20-point image ends where the title starts, and the pair is centred: the midpoint of its
    // outer edges is half the 80-point width.
    EXPECT_EQ(image.maxX(), title.minX());
    EXPECT_NEAR(40, (image.minX() + title.maxX()) / 2, 0.5);
    button->setContentEdgeInsets(EdgeInsets(2, 4, 2, 4));
    const Size fit = button->sizeThatFits({});
    // The insets add 4 on each side, 8 in all, to the image and title widths.
    EXPECT_EQ(20 + title.width() + 8, fit.width);
}

} // namespace
