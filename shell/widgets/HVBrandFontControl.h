#pragma once
// What the eight brand-font labels and fields share: a label or text field that shows its text in one
// face of the retailer's typeface at the point size it is given (a nib's, a frame's or a phrase's).
// A face the font table does not know falls back to the system font (the labels also write a debug
// log line). A value from an answer that is not a text (a number, null) shows the empty text.
//
// Each class names its face and itself: `static constexpr const char* kFontName, kClassName`.
#include "platform/foundation/Json.h"
#include "platform/ui/Label.h"
#include "shell/widgets/HVBrandFont.h"

#include <memory>
#include <optional>
#include <string>
#include <type_traits>

template <typename Self, typename PlatformControl> class HVBrandFontControl : public PlatformControl {
public:
    explicit HVBrandFontControl(const platform::Rect& frame = {}) : PlatformControl(frame) {}
    // initWithFrame:pointSize:
    HVBrandFontControl(const platform::Rect& frame, double pointSize) : PlatformControl(frame) {
        assignFontPointSize(pointSize);
    }
    // initWithPoint:phrase:pointSize:maxWidth: placed at `point`, as wide as the phrase on one line in
    // the face (at most `maxWidth`) and as high as the line; no phrase measures as zero.
    static std::shared_ptr<Self> initWithPoint(platform::Point point,
                                               const std::optional<std::string>& phrase, double pointSize,
                                               double maxWidth) {
        auto control = std::make_shared<Self>(
            HVBrandFont::frameForPhrase(Self::kFontName, point, phrase, pointSize, maxWidth));
        control->setText(phrase.value_or(std::string()));
        control->assignFontPointSize(pointSize);
        return control;
    }

    std::string className() const override { return Self::kClassName; }

    // The nib's wake-up: the brand face at the point size of the font the nib gave the control.
    virtual void awakeFromNib() { assignFontPointSize(this->font().pointSize()); }
    // The brand face at `pointSize` (the system font when the face is missing).
    void assignFontPointSize(double pointSize) {
        this->setFont(
            HVBrandFont::fontWithName(Self::kFontName, pointSize, kLogsMissingFace ? Self::kClassName : ""));
    }

    void setText(std::string text) { PlatformControl::setText(std::move(text)); }
    void setText(const char* text) { PlatformControl::setText(text ? std::string(text) : std::string()); }
    void setText(const platform::Json& value) { PlatformControl::setText(HVBrandFont::textOrEmpty(value)); }

private:
    static constexpr bool kLogsMissingFace = std::is_base_of_v<platform::Label, PlatformControl>;
};
