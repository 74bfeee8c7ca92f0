#pragma once
// A row of titled (or pictured) segments of which one may be selected. Picking a segment with a touch
// sends value-changed; setting the selection in code sends nothing. The look can be replaced by images:
// a background image per state behind each segment and a divider image per pair of neighbouring states.
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <map>
#include <vector>

namespace platform {

class SegmentedControl : public Control {
public:
    static constexpr int kNoSegment = -1;

    SegmentedControl();
    explicit SegmentedControl(const Rect& frame);
    explicit SegmentedControl(const std::vector<std::string>& titles);
    std::string className() const override { return "SegmentedControl"; }

    std::size_t numberOfSegments() const { return m_segments.size(); }
    void insertSegmentWithTitle(const std::string& title, std::size_t index, bool animated = false);
    void insertSegmentWithImage(ImagePtr image, std::size_t index, bool animated = false);
    void removeSegmentAtIndex(std::size_t index, bool animated = false);
    void removeAllSegments();
    void setTitle(const std::string& title, std::size_t segment);
    std::string titleForSegmentAtIndex(std::size_t segment) const;
    void setImage(ImagePtr image, std::size_t segment);
    ImagePtr imageForSegmentAtIndex(std::size_t segment) const;
    void setEnabledForSegmentAtIndex(bool enabled, std::size_t segment);
    bool isEnabledForSegmentAtIndex(std::size_t segment) const;
    // 0 means an equal share of the width.
    void setWidth(double width, std::size_t segment);
    // When set, a segment without a width of its own takes its title's (or image's) width and an equal
    // share of what is left, so every title has the same room on either side; when the contents do not
    // fit, each takes a part of the width in proportion to its own.
    bool apportionsSegmentWidthsByContent() const { return m_apportionsByContent; }
    void setApportionsSegmentWidthsByContent(bool apportions);

    int selectedSegmentIndex() const { return m_selected; }
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool momentary) { m_momentary = momentary; }
    // Title font and colour for the normal or the selected state.
    void setTitleTextAttributes(std::optional<Font> font, std::optional<Color> color, ControlState state);
    // The title font set for the state, if any.
    std::optional<Font> titleFontForState(ControlState state) const;

    // The image stretched behind each segment in the state: Selected for the selected segment,
    // Highlighted for the one under a press while the control is highlighted, else Normal; a state
    // without an image of its own uses the Normal one. With a Normal image the control draws neither its
    // outline nor the tint fill of the selected segment.
    void setBackgroundImage(ImagePtr image, ControlState state);
    ImagePtr backgroundImageForState(ControlState state) const;
    // The image between a segment in `leftState` and its right neighbour in `rightState`, drawn at its own
    // width centred on their boundary. A pair without an image uses the Normal-Normal one; without that,
    // the divider is a line in the tint colour.
    void setDividerImage(ImagePtr image, ControlState leftState, ControlState rightState);
    ImagePtr dividerImageForLeftSegmentState(ControlState leftState, ControlState rightState) const;
    // The state whose images a segment shows now.
    ControlState stateForSegmentAtIndex(std::size_t segment) const;

    // The segment under a point in bounds coordinates, or kNoSegment.
    int segmentAtPoint(Point point) const;
    Rect rectForSegment(std::size_t segment) const;

    bool beginTracking(const Touch& touch, const Event& event) override;
    bool continueTracking(const Touch& touch, const Event& event) override;
    void endTracking(const Touch* touch, const Event& event) override;
    void cancelTracking(const Event& event) override;
    void draw(GraphicsContext& context, const Rect& rect) override;
    Size sizeThatFits(Size size) const override;

private:
    // The width of a segment's title (in the wider of its two fonts) or image.
    double contentWidth(std::size_t segment) const;
    Font titleFont(ControlState state) const;
    struct Segment {
        std::string title;
        ImagePtr image;
        bool enabled = true;
        double width = 0;
    };
    struct TextStyle {
        std::optional<Font> font;
        std::optional<Color> color;
    };
    std::vector<Segment> m_segments;
    int m_selected = kNoSegment;
    int m_highlightedSegment = kNoSegment;
    bool m_momentary = false;
    bool m_apportionsByContent = false;
    std::map<ControlState, TextStyle> m_textStyles;
    std::map<ControlState, ImagePtr> m_backgroundImages;
    std::map<std::pair<ControlState, ControlState>, ImagePtr> m_dividerImages;
};

} // namespace platform
