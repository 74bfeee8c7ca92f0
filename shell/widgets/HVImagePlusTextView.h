#pragma once
// A text block that flows around a picture area: the text fills the view 10 points in from each edge
// and keeps clear of a 120 x 150 area 10 points from the left edge and 20 from the top, where the
// owner lays out the picture. Without a text of its own it shows a filler paragraph. At every drawing
// it notes in maxSize the height it wants: the text's height at the text area's width, plus 225.
#include "platform/ui/View.h"

#include <optional>
#include <string>

namespace platform {
class Label;
class TextFlow;
} // namespace platform

class HVImagePlusTextView : public platform::View {
public:
    static constexpr const char* kFontName = "SolidoHV-Book";
    static constexpr double kFontSize = 12;
    static constexpr double kMargin = 10;
    static constexpr double kExtraHeight = 225;

    using View::View;
    std::string className() const override { return "HVImagePlusTextView"; }

    const std::optional<std::string>& descriptionText() const { return m_descriptionText; }
    // Stores the text and asks for a redraw.
    void setDescriptionText(std::optional<std::string> text);
    int maxSize() const { return m_maxSize; }
    void setMaxSize(int size) { m_maxSize = size; }

    // Where the text goes and the area it keeps clear of, for the view's current size.
    platform::Rect textArea() const;
    platform::Rect pictureArea() const;
    // The size the text needs in the brand face at 12 points, wrapped at the label's width with no
    // height limit; no text gives a zero size.
    static platform::Size sizeOfMultiLineLabel(const platform::Label& label,
                                               const std::optional<std::string>& text);
    // The filler paragraph shown without a text of its own.
    static const std::string& fillerText();

    void draw(platform::GraphicsContext& context, const platform::Rect& rect) override;

private:
    static platform::Size sizeOfText(double width, const std::optional<std::string>& text);

    std::optional<std::string> m_descriptionText;
    int m_maxSize = 0;
};
