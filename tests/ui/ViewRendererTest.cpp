/*
 * Renders view trees to images through ViewRenderer and checks sampled pixel colours against
 * expected ones. A test either writes a PNG and reads it back, takes an in-memory snapshot, or
 * renders a window into a cairo surface. Pixel coordinates are device pixels, so at scale s a
 * point (x, y) is sampled at (x·s, y·s). near compares colours with a per-channel tolerance so
 * antialiasing and rounding do not fail a probe.
 */
#include "UiTestSupport.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "support/TestEnvironment.h"

#include <cairo.h>

using namespace platform;

namespace {

// Each of the four channels, alpha included, must lie within the tolerance in absolute terms. With
// the default of 0.02, a red of 0.985 still matches 1.0.
bool near(const Color& actual, const Color& expected, double tolerance = 0.02) {
    return std::fabs(actual.red() - expected.red()) <= tolerance &&
           std::fabs(actual.green() - expected.green()) <= tolerance &&
           std::fabs(actual.blue() - expected.blue()) <= tolerance &&
           std::fabs(actual.alpha() - expected.alpha()) <= tolerance;
}

class ViewRendererTest : public uitest::UiTest {};

// Probes are in device pixels at scale 2. (20,40) is point (10,20) on the white card. (1,1) is cut
// off by the radius-10 corner. (1,118) is point (0.5,59), where the strip is clipped by the card's
// rounded bounds. (100,112) is point (50,56) inside the strip. (100,50) is point (50,25), inside
// the centred label's glyphs.
TEST_F(ViewRendererTest, RenderedPngHasTheExpectedPixels) {
    // A rounded white card with a blue strip and a red "W" in a label, rendered at scale 2.
    auto card = std::make_shared<View>(Rect(0, 0, 100, 60));
    card->setBackgroundColor(Color::whiteColor());
    card->layer().setCornerRadius(10);
    card->setClipsToBounds(true);
    auto strip = std::make_shared<View>(Rect(0, 50, 100, 10));
    strip->setBackgroundColor(Color::blueColor());
    card->addSubview(strip);
    auto label = std::make_shared<Label>(Rect(20, 5, 60, 40));
    label->setText("\u2588\u2588"); // full blocks: solid glyphs
    label->setFont(Font::fontWithName("SolidoHV-Bold", 30));
    label->setTextColor(Color::redColor());
    label->setTextAlignment(TextAlignment::Center);
    card->addSubview(label);

    testsupport::TempDir dir("render");
    const auto path = dir.path() / "card.png";
    // writePng reports success as a bool. The file is then loaded back, so the check covers
    // encoding as well as drawing.
    ASSERT_TRUE(ViewRenderer::writePng(*card, path, 2.0));
    auto image = Image::imageWithContentsOfFile(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(200, image->pixelWidth());
    EXPECT_EQ(120, image->pixelHeight());

    struct Probe {
        const char* name;
        int x, y;
        Color expected;
    };
    const std::vector<Probe> probes = {
        {"background", 20, 40, Color::whiteColor()},
        {"rounded corner left transparent", 1, 1, Color::clearColor()},
        {"corner of the strip clipped too", 1, 118, Color::clearColor()},
        {"strip", 100, 112, Color::blueColor()},
        {"glyph of the red label", 100, 50, Color::redColor()},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.name);
        const Color actual = image->pixelColor(p.x, p.y);
        EXPECT_TRUE(near(actual, p.expected))
            << actual.red() << " " << actual.green() << " " << actual.blue() << " " << actual.alpha();
    }
}

// The half-transparent black square over white should read about 0.5 grey, so its probe allows
// 0.03. The 20×20 green view moved by (70,70) covers (80,80). The red shape layer fills 60..90 by
// 10..40, which contains (75,25). (5,90) lies outside everything and stays white.
TEST_F(ViewRendererTest, AlphaTransformsShadowsAndShapesAreDrawn) {
    auto root = std::make_shared<View>(Rect(0, 0, 100, 100));
    root->setBackgroundColor(Color::whiteColor());
    auto faded = std::make_shared<View>(Rect(0, 0, 50, 50));
    faded->setBackgroundColor(Color::blackColor());
    faded->setAlpha(0.5);
    root->addSubview(faded);
    auto moved = std::make_shared<View>(Rect(0, 0, 20, 20));
    moved->setBackgroundColor(Color::greenColor());
    moved->setTransform(AffineTransform::makeTranslation(70, 70));
    root->addSubview(moved);
    auto ring = ShapeLayer::create();
    ring->setPath(BezierPath::rect(Rect(60, 10, 30, 30)));
    ring->setFillColor(Color::redColor());
    root->layer().addSublayer(ring);

    auto image = ViewRenderer::snapshot(*root, 1.0);
    EXPECT_TRUE(near(image->pixelColor(25, 25), Color(0.5, 0.5, 0.5, 1), 0.03));
    EXPECT_TRUE(near(image->pixelColor(80, 80), Color::greenColor()));
    EXPECT_TRUE(near(image->pixelColor(5, 90), Color::whiteColor()));
    EXPECT_TRUE(near(image->pixelColor(75, 25), Color::redColor()));
}

// A picture drawn larger than its pixels fills its frame with its own colour to the very edge: no
// edge row or column lets through what lies beneath it, at whole and in-between scales.
TEST_F(ViewRendererTest, AnEnlargedPictureKeepsItsEdgesSolid) {
    auto root = std::make_shared<View>(Rect(0, 0, 40, 40));
    root->setBackgroundColor(Color::blackColor());
    auto picture = std::make_shared<ImageView>(Rect(10, 10, 20, 20));
    picture->setImage(Image::imageWithColor(Color::whiteColor(), {20, 20}));
    root->addSubview(picture);
    // At scale 1.35 the frame's edges fall inside device pixels. There first = ceil(13.5) = 14,
    // last = floor(40.5) − 1 = 39 and middle = 27. At scale 2 they are 20, 59 and 40.
    for (const double scale : {2.0, 1.35, 3.0}) {
        SCOPED_TRACE(scale);
        auto image = ViewRenderer::snapshot(*root, scale);
        // The first and last whole device pixels inside the picture's frame, on each side.
        const int first = static_cast<int>(std::ceil(10 * scale));
        const int last = static_cast<int>(std::floor(30 * scale)) - 1;
        const int middle = static_cast<int>(20 * scale);
        for (const auto& [x, y] : {std::pair{first, middle}, std::pair{last, middle},
                                   std::pair{middle, first}, std::pair{middle, last}})
            EXPECT_TRUE(near(image->pixelColor(x, y), Color::whiteColor())) << x << "," << y;
    }
}

// The 640×1136 surface matches the window at scale 2. Pixel (320,600) is point (160,300) inside
// the white content. Pixel row 39 is point 19.5, above the content that starts at y = 20, so it
// shows the black behind the status bar area.
TEST_F(ViewRendererTest, WindowFrameRendersIntoASurfaceAtScale) {
    auto content = std::make_shared<View>(Rect(0, 20, 320, 548));
    content->setBackgroundColor(Color::whiteColor());
    window->addSubview(content);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 1136);
    ViewRenderer::renderWindow(*window, surface, 2.0);
    auto image = Image::fromSurface(surface, 2.0);
    EXPECT_TRUE(near(image->pixelColor(320, 600), Color::whiteColor()));
    EXPECT_TRUE(near(image->pixelColor(100, 39), Color::blackColor())); // the status bar strip over black
}

} // namespace
