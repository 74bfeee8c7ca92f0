// The platform pieces these widgets brought: text flowing around excluded areas, and segmented
// controls drawn from per-state background and divider images.
#include "WidgetTestSupport.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextFlow.h"
#include "platform/ui/TextView.h"

using namespace platform;

namespace {

// Long enough to need many lines in a 200-point container, so exclusions change the line count.
const std::string kWords =
    "Trade in the games you have finished and put the credit toward the next release in store or online. "
    "Members earn points on every purchase, and Pro members earn more on pre-owned titles and accessories.";

// Checks that fragments come in text order without overlap, that any characters skipped between
// them are spaces or newlines, and that no fragment's frame intersects an exclusion. next holds
// the end of the previous fragment's range.
void expectOrderedAndClear(const TextFlow& flow, const std::string& text,
                           const std::vector<Rect>& exclusions) {
    std::size_t next = 0;
    for (const auto& fragment : flow.fragments()) {
        EXPECT_GE(fragment.range.location, next);
        // Only spaces and breaks are skipped between pieces.
        for (std::size_t i = next; i < fragment.range.location; ++i)
            EXPECT_TRUE(text[i] == ' ' || text[i] == '\n') << "skipped '" << text[i] << "' at " << i;
        next = fragment.range.end();
        for (const Rect& area : exclusions)
            EXPECT_FALSE(fragment.frame.intersects(area))
                << "piece at " << fragment.frame.x() << "," << fragment.frame.y();
    }
}

TEST(TextFlowTest, LinesKeepClearOfTheExcludedAreas) {
    const Font font = Font::fontWithName("SolidoHV-Book", 12);
    struct Case {
        const char* name;
        std::vector<Rect> exclusions;
        int minimumPiecesInFirstBand;
    };
    // minimumPiecesInFirstBand counts fragments on the y = 0 line. An area from x 70 to 130 leaves
    // room on both sides, splitting that line into at least two pieces.
    const std::vector<Case> cases = {
        {"none", {}, 1},
        {"top left", {Rect(0, 0, 80, 60)}, 1},
        {"middle of the band", {Rect(70, 0, 60, 45)}, 2},
        {"two areas", {Rect(0, 0, 50, 30), Rect(150, 20, 50, 50)}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto flow = TextFlow::make(kWords, font, Rect(0, 0, 200, 400), c.exclusions);
        ASSERT_FALSE(flow->fragments().empty());
        // Every byte is placed, since 400 points is tall enough for the whole text even with the
        // exclusions.
        EXPECT_EQ(kWords.size(), flow->placedLength());
        expectOrderedAndClear(*flow, kWords, c.exclusions);
        int firstBand = 0;
        for (const auto& fragment : flow->fragments())
            firstBand += fragment.frame.y() == 0 ? 1 : 0;
        EXPECT_GE(firstBand, c.minimumPiecesInFirstBand);
        EXPECT_GT(flow->usedHeight(), 0);
    }
    // Cutting the band costs lines.
    EXPECT_GT(TextFlow::make(kWords, font, Rect(0, 0, 200, 400), {Rect(0, 0, 80, 60)})->usedHeight(),
              TextFlow::make(kWords, font, Rect(0, 0, 200, 400), {})->usedHeight());
}

TEST(TextFlowTest, BreaksShortContainersAndAwkwardTexts) {
    const Font font = Font::fontWithName("SolidoHV-Book", 12);
    // Hard breaks end their band; an empty paragraph still takes a line.
    const std::string paragraphs = "one\ntwo\n\nthree";
    const auto lines = TextFlow::make(paragraphs, font, Rect(0, 0, 200, 200), {});
    // Ranges are byte offsets: "one" is 0–2 with its newline at 3, "two" is 4–6, newlines are at 7
    // and 8, and "three" starts at 9 with length 5. The empty paragraph gives a zero-length
    // fragment.
    ASSERT_EQ(4u, lines->fragments().size());
    EXPECT_EQ((TextRange{0, 3}), lines->fragments()[0].range);
    EXPECT_EQ((TextRange{4, 3}), lines->fragments()[1].range);
    EXPECT_EQ(0u, lines->fragments()[2].range.length);
    EXPECT_EQ((TextRange{9, 5}), lines->fragments()[3].range);
    // Each fragment sits lower than the one before, so the empty paragraph has a line of its own.
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_GT(lines->fragments()[i].frame.y(), lines->fragments()[i - 1].frame.y());

    // Too short: the rest is left out; too narrow: nothing fits, and nothing hangs.
    const auto cut = TextFlow::make(kWords, font, Rect(0, 0, 200, 30), {});
    EXPECT_LT(cut->placedLength(), kWords.size());
    // Whatever is placed stays within the 30-point container height.
    EXPECT_LE(cut->usedHeight(), 30);
    // A 5-point width or an exclusion covering the whole container yields no fragments, and the
    // call still returns.
    EXPECT_TRUE(TextFlow::make(kWords, font, Rect(0, 0, 5, 300), {})->fragments().empty());
    EXPECT_TRUE(
        TextFlow::make(kWords, font, Rect(0, 0, 200, 300), {Rect(-10, -10, 300, 400)})->fragments().empty());

    // Pieces end on whole characters.
    std::string accents;
    // Sixty repeats of a short word built from multi-byte UTF-8 sequences, flowed into a 90-point
    // container with a 40×40 exclusion, force many breaks.
    for (int i = 0; i < 60; ++i)
        accents += "\xC3\xA9t\xC3\xA9 ";
    const auto flow = TextFlow::make(accents, font, Rect(0, 0, 90, 400), {Rect(0, 0, 40, 40)});
    EXPECT_EQ(accents.size(), flow->placedLength());
    for (const auto& fragment : flow->fragments()) {
        const auto lead = static_cast<unsigned char>(accents[fragment.range.location]);
        // A byte whose top two bits are 10 is a UTF-8 continuation byte, and no fragment may start
        // on one.
        EXPECT_NE(0x80, lead & 0xC0);
    }
}

TEST(TextFlowTest, ATextViewFlowsAroundItsExclusionPaths) {
    auto plain = std::make_shared<TextView>(Rect(0, 0, 220, 100));
    plain->setFont(Font::fontWithName("SolidoHV-Book", 12));
    plain->setText(kWords);
    auto flowing = std::make_shared<TextView>(Rect(0, 0, 220, 100));
    flowing->setFont(Font::fontWithName("SolidoHV-Book", 12));
    flowing->setText(kWords);
    flowing->setExclusionPaths({BezierPath::rect(Rect(0, 0, 100, 50))});
    EXPECT_EQ(1u, flowing->exclusionPaths().size());
    // The excluded corner pushes text down, so the content grows taller than the plain view's.
    EXPECT_GT(flowing->contentSize().height, plain->contentSize().height);

    flowing->setBackgroundColor(Color::whiteColor());
    const ImagePtr shot = ViewRenderer::snapshot(*flowing, 1.0);
    // The exclusion lies in the text container, inside the insets (5 from the left, 8 from the top).
    int ink = 0;
    // The scanned box is the exclusion rect shifted by those insets: x 5 to 105, y 8 to 58.
    for (int y = 8; y < 58; ++y)
        for (int x = 5; x < 105; ++x)
            ink += shot->pixelColor(x, y).red() < 0.5 ? 1 : 0;
    EXPECT_EQ(0, ink);
}

class SegmentedImagesTest : public widgettest::WidgetTest {};

TEST_F(SegmentedImagesTest, EachSegmentAndDividerShowsTheImageOfItsState) {
    // Three empty titles make three 100-point segments across the 300-point frame.
    auto control = std::make_shared<SegmentedControl>(std::vector<std::string>{"", "", ""});
    // Below the status bar, which takes the touches on its strip.
    control->setFrame(Rect(0, 40, 300, 30));
    control->setSelectedSegmentIndex(0);
    const auto solid = [](Color color, Size size = {1, 1}) { return Image::imageWithColor(color, size); };
    control->setBackgroundImage(solid(Color::blueColor()), ControlState::Normal);
    control->setBackgroundImage(solid(Color::redColor()), ControlState::Selected);
    control->setDividerImage(solid(Color::greenColor(), {2, 1}), ControlState::Normal, ControlState::Normal);
    control->setDividerImage(solid(Color::yellowColor(), {2, 1}), ControlState::Selected,
                             ControlState::Normal);
    // No highlighted image is set yet, so that state reports the normal image. Likewise a divider
    // pair with no image of its own reports the normal/normal divider.
    EXPECT_EQ(control->backgroundImageForState(ControlState::Normal),
              control->backgroundImageForState(ControlState::Highlighted));
    EXPECT_EQ(control->dividerImageForLeftSegmentState(ControlState::Normal, ControlState::Normal),
              control->dividerImageForLeftSegmentState(ControlState::Normal, ControlState::Selected));

    const ImagePtr shot = ViewRenderer::snapshot(*control, 1.0);
    struct Probe {
        int x;
        Color expected;
    };
    // Probes run along the snapshot's top row. Segment 0 is selected (red). The divider at 99
    // follows the selected segment (yellow), while the one at 200 sits between two normal segments
    // (green).
    for (const Probe& probe :
         {Probe{0, Color::redColor()}, Probe{50, Color::redColor()}, Probe{99, Color::yellowColor()},
          Probe{150, Color::blueColor()}, Probe{200, Color::greenColor()}, Probe{299, Color::blueColor()}}) {
        SCOPED_TRACE(probe.x);
        EXPECT_EQ(probe.expected, shot->pixelColor(probe.x, 0));
    }

    // A pressed segment shows the highlighted image while the control is highlighted.
    control->setBackgroundImage(solid(Color::blackColor()), ControlState::Highlighted);
    show(control);
    // In window coordinates, x 250 lies in segment 2 and y 55 lies within the frame's 40 to 70.
    window->touchDown(1, Point(250, 55));
    // Only the pressed segment is highlighted while the touch is down; release then selects it.
    EXPECT_EQ(ControlState::Highlighted, control->stateForSegmentAtIndex(2));
    EXPECT_EQ(ControlState::Normal, control->stateForSegmentAtIndex(1));
    window->touchUp(1, Point(250, 55));
    EXPECT_EQ(ControlState::Selected, control->stateForSegmentAtIndex(2));
}

} // namespace
