/*
 * Tests the press feedback of HVButton and HVControl and the image-tinting helper behind it.
 * ButtonTest sets up a button the way a nib would (properties, then awakeFromNib, then shown),
 * records its target actions, and drives touches and simulated time through the window. The tests
 * check that pressing changes colours at once, that actions run only after a 0.2 second delay,
 * that disabling and re-enabling restores the default look, and that removing the button cancels
 * pending actions. ControlTest builds a control with or without an image and a title subview and
 * checks the pressed background, title colour and tinted image. A standalone test traces the
 * tinting arithmetic pixel by pixel.
 */
#include "WidgetTestSupport.h"

#include "shell/widgets/HVButton.h"
#include "shell/widgets/HVControl.h"

#include "core/util/HVUtils.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using namespace platform;

namespace {

// The view layer's colour (HVUtils brings the helpers' colour of the same name).
using Color = platform::Color;

// Colours are compared channel by channel within 1e-6, because computed components may not match
// exactly.
void expectColor(const Color& expected, const Color& actual) {
    EXPECT_NEAR(expected.red(), actual.red(), 1e-6);
    EXPECT_NEAR(expected.green(), actual.green(), 1e-6);
    EXPECT_NEAR(expected.blue(), actual.blue(), 1e-6);
    EXPECT_NEAR(expected.alpha(), actual.alpha(), 1e-6);
}

// Copies the helper colour's r, g, b and a fields into a view-layer Color.
Color offWhite() {
    const auto c = HVUtils::OffWhiteColor();
    return {c.r, c.g, c.b, c.a};
}

const Color kBackground(0.6, 0.5, 0.4);
// Each component is 0.2 below kBackground: 0.6→0.4, 0.5→0.3, 0.4→0.2.
const Color kPressedBackground(0.4, 0.3, 0.2);

class ButtonTest : public widgettest::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // As a nib lays it out, then wakes it.
        button = std::make_shared<HVButton>(Rect(20, 20, 200, 44));
        button->setBackgroundColor(kBackground);
        button->setTitle("BUY NOW", ControlState::Normal);
        button->setTitleColor(Color::whiteColor(), ControlState::Normal);
        // Starts from the system font at 18; the tests expect awakeFromNib to change the face and
        // keep the size.
        button->titleLabel()->setFont(Font::systemFontOfSize(18));
        button->awakeFromNib();
        show(button);
        // Targets are added after show, and both use the fixture as the target.
        button->addTarget(
            this, [this](Control&) { actions.push_back("down"); }, ControlEvents::TouchDown);
        button->addTarget(
            this, [this](Control&) { actions.push_back("tapped"); }, ControlEvents::TouchUpInside);
    }
    void expectDefaultLook() {
        expectColor(kBackground, button->backgroundColor());
        expectColor(Color::whiteColor(), button->titleLabel()->textColor());
    }
    std::shared_ptr<HVButton> button;
    std::vector<std::string> actions;
};

TEST_F(ButtonTest, ATapDarkensAtTouchDownAndRunsTheOtherActionsAFifthOfASecondLater) {
    EXPECT_EQ("SolidoHV-Book", button->titleLabel()->font().fontName());
    EXPECT_EQ(18, button->titleLabel()->font().pointSize());
    const Point centre = centreOf(*button);

    // Touch-down changes the look at once but runs no action, not even the TouchDown one.
    window->touchDown(1, centre);
    expectColor(kPressedBackground, button->backgroundColor());
    expectColor(Color(0.8, 0.8, 0.8), button->titleLabel()->textColor());
    EXPECT_TRUE(actions.empty());

    window->touchUp(1, centre);
    expectDefaultLook();
    EXPECT_TRUE(actions.empty());

    // Steps of 0.199 and then 0.002 bracket the 0.2 second delay; once it passes, both actions run
    // in order, "down" then "tapped".
    advance(0.199);
    EXPECT_TRUE(actions.empty());
    advance(0.002);
    EXPECT_EQ((std::vector<std::string>{"down", "tapped"}), actions);
}

TEST_F(ButtonTest, DisablingGreysItOutAndEnablingRestoresTheDefaultNotThePressedLook) {
    // Disabling mid-touch and then re-enabling must return the default look, not the pressed one.
    window->touchDown(1, centreOf(*button));
    button->setEnabled(false);
    expectColor(Color::fromRGB255(227, 225, 225), button->backgroundColor());
    expectColor(Color::fromRGB255(177, 171, 167), button->titleLabel()->textColor());
    button->setEnabled(true);
    expectDefaultLook();
    window->touchCancel(1);
    expectDefaultLook();
}

TEST_F(ButtonTest, AButtonGoneBeforeItsDelayRunsNoAction) {
    const Point centre = centreOf(*button);
    // The tap queues the delayed actions; the button is then removed and released before time
    // advances past the delay.
    window->tap(centre);
    button->removeFromSuperview();
    button.reset();
    advance(0.3);
    EXPECT_TRUE(actions.empty());
}

// With no title set, awakeFromNib is expected to leave the system font in place.
TEST_F(ButtonTest, AButtonWithoutATitleKeepsTheInterfaceFont) {
    auto plain = std::make_shared<HVButton>(Rect(0, 0, 40, 40));
    plain->titleLabel()->setFont(Font::systemFontOfSize(13));
    plain->awakeFromNib();
    EXPECT_EQ(Font::systemFontOfSize(13), plain->titleLabel()->font());
}

class ControlTest : public widgettest::WidgetTest {
protected:
    std::shared_ptr<HVControl> makeControl(bool withContent) {
        auto made = std::make_shared<HVControl>(Rect(20, 100, 200, 50));
        made->setBackgroundColor(Color::whiteColor());
        // Without content, the control has no subviews, so imgView and titleLabel are expected to
        // be null.
        if (withContent) {
            auto icon = std::make_shared<ImageView>(Rect(5, 5, 20, 20));
            icon->setImage(Image::imageWithColor(Color::redColor(), {20, 20}));
            made->addSubview(icon);
            auto title = std::make_shared<Label>(Rect(30, 0, 160, 50));
            title->setText("Stores");
            title->setTextColor(Color(0.5, 0.5, 0.5));
            made->addSubview(title);
        }
        // awakeFromNib runs after the subviews are added, and the tests then expect imgView and
        // titleLabel to be set.
        made->awakeFromNib();
        show(made);
        made->addTarget(
            this, [this](Control&) { ++actions; }, ControlEvents::TouchUpInside);
        return made;
    }
    int actions = 0;
};

TEST_F(ControlTest, PressingDarkensTheImageAndTitleOverAnOffWhiteBackground) {
    auto control = makeControl(true);
    ASSERT_TRUE(control->imgView());
    ASSERT_TRUE(control->titleLabel());
    const Point centre = centreOf(*control);
    window->touchDown(1, centre);
    expectColor(offWhite(), control->backgroundColor());
    expectColor(Color(0.3, 0.3, 0.3), control->titleLabel()->textColor());
    EXPECT_EQ(control->selectedImg(), control->imgView()->image());
    // The selected image tints the red source with black at fraction 0.8, giving red 0.8, as
    // traced in the tinting test below.
    expectColor(Color(0.8, 0, 0), control->selectedImg()->pixelColor(3, 3));

    window->touchUp(1, centre);
    expectColor(Color::whiteColor(), control->backgroundColor());
    expectColor(Color(0.5, 0.5, 0.5), control->titleLabel()->textColor());
    EXPECT_EQ(control->normalImg(), control->imgView()->image());
    EXPECT_EQ(0, actions);
    advance(0.201);
    EXPECT_EQ(1, actions);
}

TEST_F(ControlTest, DraggingOutAndReleasingLeavesTheNormalLookAndSendsNothing) {
    auto control = makeControl(true);
    const Point centre = centreOf(*control);
    window->touchDown(1, centre);
    // Moving 200 points down leaves the 50-point-high frame, which restores the normal look before
    // the release.
    window->touchMove(1, Point(centre.x, centre.y + 200));
    expectColor(Color::whiteColor(), control->backgroundColor());
    expectColor(Color(0.5, 0.5, 0.5), control->titleLabel()->textColor());
    EXPECT_EQ(control->normalImg(), control->imgView()->image());
    window->touchUp(1, Point(centre.x, centre.y + 200));
    advance(1);
    EXPECT_EQ(0, actions);
    expectColor(Color::whiteColor(), control->backgroundColor());
}

TEST_F(ControlTest, AnEmptyControlStillShowsThePressedBackground) {
    auto control = makeControl(false);
    EXPECT_FALSE(control->imgView());
    EXPECT_FALSE(control->titleLabel());
    window->touchDown(1, centreOf(*control));
    expectColor(offWhite(), control->backgroundColor());
    window->touchUp(1, centreOf(*control));
    expectColor(Color::whiteColor(), control->backgroundColor());
}

TEST(ImageTinting, TheColourStaysWhereTheImageIsOpaqueWithTheImageOverItAtTheFraction) {
    // A 2×1 canvas that is not opaque: the left pixel is filled red and the right pixel stays
    // transparent.
    ImageContext canvas(Size(2, 1), false, 1.0);
    canvas.context().setFillColor(Color::redColor());
    canvas.context().fillRect(Rect(0, 0, 1, 1));
    const ImagePtr image = canvas.image();
    struct Case {
        double fraction;
        Color opaque;
    };
    // Red over black at fraction f yields red f on the opaque pixel: 0 gives black, 0.8 gives 0.8
    // red and 1 gives pure red, while alpha stays 1 on the left pixel and 0 on the right.
    for (const Case& c : {Case{0, Color(0, 0, 0)}, Case{0.8, Color(0.8, 0, 0)}, Case{1, Color(1, 0, 0)}}) {
        SCOPED_TRACE(c.fraction);
        const ImagePtr tinted = HVControl::imageTintedWithColor(image, Color::blackColor(), c.fraction);
        ASSERT_TRUE(tinted);
        const Color left = tinted->pixelColor(0, 0);
        EXPECT_NEAR(c.opaque.red(), left.red(), 0.01);
        EXPECT_NEAR(1, left.alpha(), 0.01);
        EXPECT_NEAR(0, tinted->pixelColor(1, 0).alpha(), 0.01);
    }
    // A null image yields a null result.
    EXPECT_FALSE(HVControl::imageTintedWithColor(nullptr, Color::blackColor(), 0.8));
}

} // namespace
