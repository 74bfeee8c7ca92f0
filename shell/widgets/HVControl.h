#pragma once
// A pressable area built from whatever image view and label it contains: while pressed its image
// darkens (tinted black over a fifth), its title darkens and its background turns off-white. The
// actions of its other targets run 0.2 s after their event, so that the pressed look shows first.
#include "platform/ui/Control.h"
#include "platform/ui/Image.h"

namespace platform {
class ImageView;
class Label;
} // namespace platform

class HVControl : public platform::Control {
public:
    // How much of the image stays over the black of the pressed image.
    static constexpr double kPressedImageFraction = 0.8;

    // initWithFrame: (then customInit).
    HVControl();
    explicit HVControl(const platform::Rect& frame);
    std::string className() const override { return "HVControl"; }

    // The nib's wake-up, after it added the subviews (initWithCoder: then customInit).
    void awakeFromNib() { customInit(); }
    // Takes the last image view and the last label among the subviews, their pressed looks and the
    // background colour, and makes the control its own target for touch-down and touch-up-inside.
    void customInit();
    void setupTitleLabelColors(const platform::Label& label);
    void setupImageTint(platform::ImagePtr image);

    const std::shared_ptr<platform::ImageView>& imgView() const { return m_imgView; }
    // Keeps the image view, takes its pressed image and adds it as a subview.
    void setImgView(std::shared_ptr<platform::ImageView> imageView);
    const std::shared_ptr<platform::Label>& titleLabel() const { return m_titleLabel; }
    // Keeps the label, takes its pressed colour and adds it as a subview.
    void setTitleLabel(std::shared_ptr<platform::Label> label);

    void setHighlighted(bool highlighted) override;
    void didTouchButton();
    void didTouchUp();
    // No event is wired to it.
    void didTouchUpOutside() {}

    const platform::ImagePtr& normalImg() const { return m_normalImg; }
    void setNormalImg(platform::ImagePtr image) { m_normalImg = std::move(image); }
    const platform::ImagePtr& selectedImg() const { return m_selectedImg; }
    void setSelectedImg(platform::ImagePtr image) { m_selectedImg = std::move(image); }
    platform::Color defaultTextColor() const { return m_defaultTextColor; }
    void setDefaultTextColor(const platform::Color& color) { m_defaultTextColor = color; }
    platform::Color selectedTextColor() const { return m_selectedTextColor; }
    void setSelectedTextColor(const platform::Color& color) { m_selectedTextColor = color; }
    platform::Color defaultBackground() const { return m_defaultBackground; }
    void setDefaultBackground(const platform::Color& color) { m_defaultBackground = color; }
    // Kept for nibs that set it; the pressed background is always the brand off-white.
    platform::Color highlightedBackground() const { return m_highlightedBackground; }
    void setHighlightedBackground(const platform::Color& color) { m_highlightedBackground = color; }

    // The image in `color` where it is opaque, with the image itself drawn over that at `fraction`,
    // at the image's own scale.
    static platform::ImagePtr imageTintedWithColor(const platform::ImagePtr& image,
                                                   const platform::Color& color, double fraction);

protected:
    void sendAction(const Action& action, const void* target, platform::ControlEvents events) override;

private:
    void showLook(const platform::ImagePtr& image, const platform::Color& text);

    std::shared_ptr<platform::ImageView> m_imgView;
    std::shared_ptr<platform::Label> m_titleLabel;
    platform::ImagePtr m_normalImg;
    platform::ImagePtr m_selectedImg;
    platform::Color m_defaultTextColor;
    platform::Color m_selectedTextColor;
    platform::Color m_defaultBackground;
    platform::Color m_highlightedBackground;
};
