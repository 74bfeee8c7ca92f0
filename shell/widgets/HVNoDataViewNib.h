#pragma once
// The content of the interface file "HVNoDataView": an off-white page with an empty-box glyph and the
// message under it. Registered as the nib of that name; the no-data view takes its label from here as
// a nib's owner takes its outlets.
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class ImageView;
class Label;
} // namespace platform

class HVNoDataViewNib : public platform::View {
public:
    static constexpr const char* kNibName = "HVNoDataView";
    static constexpr const char* kGlyphImageName = "no_data_box";
    static constexpr const char* kFontName = "SolidoHV-Book";
    static constexpr double kFontSize = 16;
    static constexpr double kSideMargin = 24;
    // Below this height only the message shows.
    static constexpr double kGlyphMinimumHeight = 200;

    // Registers the nib unless one of that name is registered already.
    static void registerNib();

    HVNoDataViewNib();
    std::string className() const override { return "HVNoDataViewNib"; }

    const std::shared_ptr<platform::Label>& dataTextLabel() const { return m_dataTextLabel; }
    const std::shared_ptr<platform::ImageView>& glyphImageView() const { return m_glyphImageView; }

    // The message sits a little above the middle, as wide as the margins allow, as tall as its text.
    void layoutSubviews() override;

private:
    std::shared_ptr<platform::ImageView> m_glyphImageView;
    std::shared_ptr<platform::Label> m_dataTextLabel;
};
