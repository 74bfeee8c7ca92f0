#pragma once
// The segmented control in the application's look: an off-white strip 50 points high with red titles
// in the brand face; the selected segment shows a white background with a red bar and a grey title.
// A screen may give it an indicator view with its x constraint, which a touch on a segment moves
// under the selected segment. The control never shows a highlighted state.
#include "platform/ui/SegmentedControl.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class LayoutConstraint;
}

class HVSegmentedControl : public platform::SegmentedControl {
public:
    static constexpr double kHeight = 50;
    static constexpr int kTitleFontSize = 20;
    static constexpr const char* kSelectedBackgroundImage = "white_background_with_red_bar";

    // initWithFrame: (then setupAppearance).
    HVSegmentedControl();
    explicit HVSegmentedControl(const platform::Rect& frame);
    std::string className() const override { return "HVSegmentedControl"; }

    // The nib's wake-up: the look, a 50-point height constraint, and valueChanged on value changes.
    void awakeFromNib();
    void setupAppearance();
    void updateTitleTextAttributes(int pointSize);
    void setTitleFontSize(int pointSize) { updateTitleTextAttributes(pointSize); }

    // Replaces every segment by one per title, in order, and selects the first.
    void setSegmentTitles(std::vector<std::string> titles);
    const std::vector<std::string>& segmentTitles() const { return m_segmentTitles; }
    // Left for subclasses; the control draws no line of its own.
    virtual void drawSelectedLine() {}

    double segmentHeight() const { return m_segmentHeight; }
    // Adds a constraint fixing the height to `height` and keeps the value.
    void setSegmentHeight(double height);
    void setSegmentHeightConstraint(double height);

    const std::shared_ptr<platform::View>& selectedLine() const { return m_selectedLine; }
    void setSelectedLine(std::shared_ptr<platform::View> line) { m_selectedLine = std::move(line); }
    const std::shared_ptr<platform::LayoutConstraint>& selectedLineXConstraint() const {
        return m_selectedLineXConstraint;
    }
    void setSelectedLineXConstraint(std::shared_ptr<platform::LayoutConstraint> constraint) {
        m_selectedLineXConstraint = std::move(constraint);
    }

    // Moves the indicator under the selected segment and brings it to the front.
    void valueChanged(platform::Control& sender);

    void setHighlighted(bool) override {}
    platform::Size intrinsicContentSize() const override { return {bounds().width(), kHeight}; }

private:
    std::vector<std::string> m_segmentTitles;
    double m_segmentHeight = 0;
    std::shared_ptr<platform::View> m_selectedLine;
    std::shared_ptr<platform::LayoutConstraint> m_selectedLineXConstraint;
};
