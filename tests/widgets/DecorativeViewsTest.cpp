/*
 * Renders the decorative shell views through ViewRenderer and inspects both their layer trees and
 * snapshot pixels. It covers HVGradientView's two mirrored gradient halves, HVCircleFillView's
 * ring and its draw-in animation, ShadowedView's shadow after layout, and HVImagePlusTextView's
 * text flowing around its picture area. Time-based checks use the fixture's advance to step the
 * animation clock. The text view's preview is also written to disk as a PNG.
 */
#include "WidgetTestSupport.h"

#include "shell/widgets/HVCircleFillView.h"
#include "shell/widgets/HVGradientView.h"
#include "shell/widgets/HVImagePlusTextView.h"
#include "shell/widgets/ShadowedView.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextLayout.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace platform;

namespace {

// Previews go under $HV_BINARY_DIR/widget-previews, or ./widget-previews when the variable is
// unset or empty. create_directories leaves an existing folder alone and throws if it cannot
// create one.
std::filesystem::path previewFolder() {
    const char* binary = std::getenv("HV_BINARY_DIR");
    auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "widget-previews";
    std::filesystem::create_directories(folder);
    return folder;
}

class DecorativeViewsTest : public widgettest::WidgetTest {};

TEST_F(DecorativeViewsTest, AGradientIsTwoHalvesDarkestAlongTheCentreLine) {
    struct Case {
        const char* name;
        // Pointer to the HVGradientView member that adds one brand's gradient, called through ->*
        // on each fresh view.
        void (HVGradientView::*add)();
        Color centre, edge;
    };
    const std::vector<Case> cases = {
        {"generic", &HVGradientView::genericGradient, Color::fromRGB255(55, 63, 77),
         Color::fromRGB255(86, 99, 119)},
        {"pc", &HVGradientView::pcGradient, Color::fromRGB255(56, 101, 109), Color::fromRGB255(75, 121, 129)},
        {"nintendo", &HVGradientView::nintendoGradient, Color::fromRGB255(0, 149, 202),
         Color::fromRGB255(0, 189, 255)},
        {"sony", &HVGradientView::sonyGradient, Color::fromRGB255(13, 41, 118),
         Color::fromRGB255(25, 82, 156)},
        {"microsoft", &HVGradientView::microsoftGradient, Color::fromRGB255(14, 106, 12),
         Color::fromRGB255(24, 133, 22)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = std::make_shared<HVGradientView>(Rect(0, 0, 320, 100));
        (view.get()->*c.add)();
        const auto& layers = view->layer().sublayers();
        ASSERT_EQ(2u, layers.size());
        std::vector<GradientLayer*> halves;
        for (const auto& layer : layers)
            halves.push_back(dynamic_cast<GradientLayer*>(layer.get()));
        ASSERT_TRUE(halves[0] && halves[1]);
        // Sublayer order is not relied on; sorting by x makes halves[0] the left half.
        if (halves[0]->frame().x() > halves[1]->frame().x())
            std::swap(halves[0], halves[1]);
        EXPECT_EQ(Rect(0, 0, 160, 100), halves[0]->frame());
        EXPECT_EQ(Rect(160, 0, 160, 100), halves[1]->frame());
        for (auto* half : halves)
            EXPECT_EQ((std::vector<Color>{c.centre, c.edge}), half->colors());
        // The left half runs from its right edge to its left and the right half the opposite way.
        // Both therefore start with the centre colour at x = 160 and end with the edge colour at
        // the outer sides.
        EXPECT_EQ(Point(1, 0.5), halves[0]->startPoint());
        EXPECT_EQ(Point(0, 0.5), halves[0]->endPoint());
        EXPECT_EQ(Point(0, 0.5), halves[1]->startPoint());
        EXPECT_EQ(Point(1, 0.5), halves[1]->endPoint());
        // Rendered: the centre colour meets at x = 160, the edge colour at both sides.
        const ImagePtr shot = ViewRenderer::snapshot(*view, 1.0);
        // Columns 159 and 160 straddle the seam; 0 and 319 are the outermost columns of the
        // 320-point snapshot at scale 1. Only red and blue are compared.
        for (auto [x, expected] : {std::pair{159, c.centre}, std::pair{160, c.centre}, std::pair{0, c.edge},
                                   std::pair{319, c.edge}}) {
            const Color shown = shot->pixelColor(x, 50);
            EXPECT_NEAR(expected.red(), shown.red(), 0.03) << "x = " << x;
            EXPECT_NEAR(expected.blue(), shown.blue(), 0.03) << "x = " << x;
        }
    }
    // Each call appends two more halves rather than replacing the old ones, so two calls leave
    // four sublayers.
    auto twice = std::make_shared<HVGradientView>(Rect(0, 0, 100, 10));
    twice->sonyGradient();
    twice->sonyGradient();
    EXPECT_EQ(4u, twice->layer().sublayers().size());
}

TEST_F(DecorativeViewsTest, TheRingDrawsInToItsFractionOverHalfASecond) {
    struct Case {
        float percent;
        std::vector<std::pair<double, double>> strokeEnds; // seconds after the start, shown stroke end
    };
    // Each pair is seconds since loadPercent and the presentation strokeEnd at that time. The
    // values lie on a straight line from −0.5 to the target over 0.5 s: for 0.75, −0.5 + 2.5 × 0.3
    // = 0.25 at 0.3 s. Afterwards the end stays at the target (0.75 at 0.8 s).
    const std::vector<Case> cases = {
        {0.75f, {{0, -0.5}, {0.1, -0.25}, {0.3, 0.25}, {0.5, 0.75}, {0.8, 0.75}}},
        {1.0f, {{0.1, -0.2}, {0.25, 0.25}, {0.5, 1.0}}},
        {0.0f, {{0.25, -0.25}, {0.5, 0.0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        auto view = show(std::make_shared<HVCircleFillView>(Rect(0, 0, 120, 80)));
        view->loadPercent(c.percent, Color::redColor());
        const auto& layers = view->layer().sublayers();
        ASSERT_EQ(2u, layers.size());
        auto* track = dynamic_cast<ShapeLayer*>(layers[0].get());
        auto* ring = dynamic_cast<ShapeLayer*>(layers[1].get());
        ASSERT_TRUE(track && ring);
        // A 50×50 ring at (35, 15) is centred in the 120×80 view: 35 + 25 = 60 and 15 + 25 = 40.
        EXPECT_EQ(Point(35, 15), ring->position());
        EXPECT_EQ(Rect(0, 0, 50, 50), ring->path()->bounds());
        EXPECT_EQ(Color::fromRGB255(246, 246, 246), track->strokeColor());
        EXPECT_EQ(5, track->lineWidth());
        EXPECT_EQ(2.5, ring->lineWidth());
        EXPECT_TRUE(ring->fillColor().isClear());
        // The model strokeEnd holds the final fraction at once; only the presentation value
        // animates.
        EXPECT_EQ(c.percent, ring->strokeEnd());
        ASSERT_TRUE(ring->animationForKey(HVCircleFillView::kAnimationKey));
        double elapsed = 0;
        for (const auto& [at, expected] : c.strokeEnds) {
            // advance takes a delta, so the clock moves from the previous sample time to the next.
            advance(at - elapsed);
            elapsed = at;
            EXPECT_NEAR(expected, std::get<double>(ring->presentationValue(LayerProperty::StrokeEnd)), 1e-6)
                << "at " << at;
        }
        // Each case shows a new view, and removing the old one leaves only that view in the
        // window.
        view->removeFromSuperview();
    }
}

TEST_F(DecorativeViewsTest, AShadowedViewKeepsItsShadowAfterEveryLayout) {
    auto view = show(std::make_shared<ShadowedView>(Rect(10, 10, 200, 60)));
    for (int pass = 0; pass < 2; ++pass) {
        // Zeroing the opacity before each of the two passes shows that layout itself reapplies the
        // shadow, every time and not just the first.
        view->layer().setShadowOpacity(0);
        view->setNeedsLayout();
        view->layoutIfNeeded();
        EXPECT_EQ(0.3, view->layer().shadowOpacity());
        EXPECT_EQ(0, view->layer().shadowRadius());
        EXPECT_EQ(Size(0, 1), view->layer().shadowOffset());
        EXPECT_EQ(Color::blackColor(), view->layer().shadowColor());
    }
}

TEST_F(DecorativeViewsTest, TextFlowsAroundThePictureAreaAndNotesItsHeight) {
    auto view = std::make_shared<HVImagePlusTextView>(Rect(0, 0, 300, 400));
    view->setBackgroundColor(Color::whiteColor());
    EXPECT_FALSE(view->descriptionText());
    EXPECT_EQ(Rect(10, 20, 120, 150), view->pictureArea());
    // Scale 2 gives two pixels per point, which is why inkIn doubles the area's coordinates.
    const ImagePtr shot = ViewRenderer::snapshot(*view, 2.0);
    ASSERT_TRUE(shot);
    ASSERT_TRUE(shot->writePng(previewFolder() / "HVImagePlusTextView.png"));
    // Rendering fills in the filler text, since the check before the snapshot found no text set.
    ASSERT_EQ(HVImagePlusTextView::fillerText(), view->descriptionText());

    // Counts pixels whose red is below 0.5 against the white background inside a point-space rect,
    // with the bounds truncated to whole pixels.
    auto inkIn = [&](const Rect& area) {
        int dark = 0;
        for (int y = static_cast<int>(area.minY() * 2); y < static_cast<int>(area.maxY() * 2); ++y)
            for (int x = static_cast<int>(area.minX() * 2); x < static_cast<int>(area.maxX() * 2); ++x)
                if (shot->pixelColor(x, y).red() < 0.5)
                    ++dark;
        return dark;
    };
    EXPECT_EQ(0, inkIn(view->pictureArea()));
    EXPECT_GT(inkIn(Rect(140, 20, 150, 150)), 500); // beside the picture
    EXPECT_GT(inkIn(Rect(10, 180, 280, 100)), 500); // below it, across the full width
    EXPECT_EQ(0, inkIn(Rect(0, 0, 300, 10)));       // the margins stay clear
    EXPECT_EQ(0, inkIn(Rect(0, 0, 10, 400)));
    EXPECT_EQ(0, inkIn(Rect(290, 0, 10, 400)));

    // A label 280 points wide, the 300-point view less its two 10-point margins.
    Label atTextWidth(Rect(0, 0, 280, 10));
    const Size measured = HVImagePlusTextView::sizeOfMultiLineLabel(atTextWidth, view->descriptionText());
    // maxSize is the measured text height plus 225, truncated to int.
    EXPECT_EQ(static_cast<int>(measured.height + 225), view->maxSize());
    // Measured at the text area's width, the filler takes a few dozen lines, not one word per line.
    EXPECT_GT(view->maxSize(), 225 + 100);
    EXPECT_LT(view->maxSize(), 225 + 1000);
    EXPECT_EQ(Size(0, 0), HVImagePlusTextView::sizeOfMultiLineLabel(atTextWidth, std::nullopt));

    view->setDescriptionText("Short text.");
    ViewRenderer::snapshot(*view, 1.0);
    // Setting new text and rendering again recomputes maxSize from the short text.
    EXPECT_EQ(
        225 + static_cast<int>(HVImagePlusTextView::sizeOfMultiLineLabel(atTextWidth, "Short text.").height),
        view->maxSize());
}

} // namespace
