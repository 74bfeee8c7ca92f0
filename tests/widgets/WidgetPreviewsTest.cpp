// Every nib of the shared controls builds and draws; the drawings go to widget-previews/ in the build
// folder for a look.
#include "WidgetTestSupport.h"

#include "shell/widgets/HVControlNibs.h"

#include "platform/render/ViewRenderer.h"

#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

// Checks that each listed control nib loads through the scene registry, reports its own class name
// and paints something when rendered on a padded light-grey page. Each rendering is saved as a
// PNG. The inherited fixture resets the registry after the test, so the registration here does not
// carry into other tests.
class WidgetPreviewsTest : public widgettest::WidgetTest {};

TEST_F(WidgetPreviewsTest, EveryNibBuildsAndDraws) {
    // The nibs must be registered before loadNib can find them by name.
    registerControlNibs();
    const char* binary = std::getenv("HV_BINARY_DIR");
    // An unset or empty HV_BINARY_DIR falls back to the current directory.
    const auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "widget-previews";
    std::filesystem::create_directories(folder);
    const std::vector<std::string> names = {"HVButton",
                                            "HVCircleFillView",
                                            "HVControl",
                                            "HVCountingLabel",
                                            "HVGradientView",
                                            "HVImagePlusTextView",
                                            "HVPlusMinusView",
                                            "HVRadioOpitionView",
                                            "HVSegmentedControl",
                                            "ShadowedView",
                                            "SolidoBoldLabel",
                                            "SolidoBoldTextField",
                                            "SolidoBookLabel",
                                            "SolidoBookTextField",
                                            "SolidoCondensedBoldLabel",
                                            "SolidoCondensedBoldTextField",
                                            "SolidoCondensedBookLabel",
                                            "SolidoCondensedBookTextField"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        auto view = SceneRegistry::shared().loadNib(name);
        ASSERT_TRUE(view);
        EXPECT_EQ(name, view->className());
        // On a page of its own, with room for shadows.
        auto page =
            std::make_shared<View>(Rect(0, 0, view->frame().width() + 20, view->frame().height() + 20));
        page->setBackgroundColor(Color::fromRGB255(247, 247, 247));
        // Moving the view to (10, 10) on a page 20 points larger leaves a 10-point margin on every
        // side.
        view->setFrame(Rect(10, 10, view->frame().width(), view->frame().height()));
        page->addSubview(view);
        // At scale 2.0 each point is two pixels, so the 10-point margin becomes a 20-pixel border.
        const ImagePtr shot = ViewRenderer::snapshot(*page, 2.0);
        ASSERT_TRUE(shot);
        int drawn = 0;
        // Samples every second pixel inside the 20-pixel border and counts those that differ from
        // pixel (2, 2), which lies in the margin and so shows the page background. For a 100 x 40
        // view, the page is 120 x 60 points, or 240 x 120 pixels, and x runs 20, 22, ... 218.
        for (int y = 20; y < shot->pixelHeight() - 20; y += 2)
            for (int x = 20; x < shot->pixelWidth() - 20; x += 2)
                drawn += shot->pixelColor(x, y) == shot->pixelColor(2, 2) ? 0 : 1;
        EXPECT_GT(drawn, 0) << "nothing drawn";
        EXPECT_TRUE(shot->writePng(folder / (name + ".png")));
    }
}

} // namespace
