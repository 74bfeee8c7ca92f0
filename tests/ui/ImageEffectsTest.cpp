/*
 * Checks ImageEffects blurs on a 40x20 image that is black on its left half and white on its
 * right. The synchronous blur is tested for its three effects as the test uses its arguments: a
 * radius (0 means no blur), a tint colour laid over the result, and a saturation factor (1 keeps
 * the colour, 0 turns it grey). The asynchronous variant must deliver its result through the main
 * queue, and only once the main run loop runs.
 */
#include "UiTestSupport.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageEffects.h"

using namespace platform;

namespace {

class ImageEffectsTest : public uitest::UiTest {
protected:
    // Left half black, right half white.
    static ImagePtr halves() {
        ImageContext context({40, 20});
        context.context().setFillColor(Color::whiteColor());
        context.context().fillRect(Rect(0, 0, 40, 20));
        context.context().setFillColor(Color::blackColor());
        // The black is filled after the white so that it covers the left half.
        context.context().fillRect(Rect(0, 0, 20, 20));
        return context.image();
    }
};

TEST_F(ImageEffectsTest, BlurSoftensEdgesTintsAndDesaturates) {
    auto sharp = halves();
    auto blurred = ImageEffects::applyBlur(*sharp, 5, Color::clearColor(), 1.0);
    ASSERT_TRUE(blurred);
    EXPECT_EQ(sharp->size(), blurred->size());
    // Pixel 19 sits next to the edge at x = 20, so a radius-5 blur mixes black and white there.
    const double atEdge = blurred->pixelColor(19, 10).red();
    EXPECT_GT(atEdge, 0.2);
    EXPECT_LT(atEdge, 0.8);
    // Pixels 2 and 38 are more than the radius away from the edge, so they keep their colour.
    EXPECT_LT(blurred->pixelColor(2, 10).red(), 0.05); // far from the edge stays put
    EXPECT_GT(blurred->pixelColor(38, 10).red(), 0.95);

    auto tinted = ImageEffects::applyBlur(*sharp, 0, Color(1, 0, 0, 0.5), 1.0);
    // Half-opaque red over black gives a red of 0.5 and no green.
    EXPECT_NEAR(0.5, tinted->pixelColor(2, 10).red(), 0.02);
    EXPECT_NEAR(0.0, tinted->pixelColor(2, 10).green(), 0.02);

    auto colour = Image::imageWithColor(Color(1, 0, 0, 1), {4, 4});
    // A saturation of 0 leaves a full red as a grey, with red, green and blue equal.
    auto grey = ImageEffects::applyBlur(*colour, 0, Color::clearColor(), 0.0);
    const Color c = grey->pixelColor(1, 1);
    EXPECT_NEAR(c.red(), c.green(), 0.01);
    EXPECT_NEAR(c.green(), c.blue(), 0.01);
}

TEST_F(ImageEffectsTest, BackgroundBlurDeliversOnTheMainQueue) {
    std::string deliveredOn;
    ImagePtr result;
    ImageEffects::applyBlurAsync(halves(), 10, Color(1, 1, 1, 0.3), 1.8, [&](ImagePtr image) {
        deliveredOn = DispatchQueue::currentLabel();
        result = std::move(image);
    });
    EXPECT_FALSE(result); // not before the main loop runs
    // Runs the main loop until the callback has stored a result, giving up after 10 seconds.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return result != nullptr; }, 10.0));
    EXPECT_EQ("main", deliveredOn);
    EXPECT_EQ(Size(40, 20), result->size());
}

} // namespace
