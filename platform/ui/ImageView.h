#pragma once
// Shows an image (or its highlighted image while highlighted) placed by the content mode. Template images
// are drawn in the tint colour.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform {

class ImageView : public View {
public:
    ImageView();
    explicit ImageView(const Rect& frame);
    // A view the size of the image.
    explicit ImageView(ImagePtr image, ImagePtr highlightedImage = nullptr);
    std::string className() const override { return "ImageView"; }

    const ImagePtr& image() const { return m_image; }
    void setImage(ImagePtr image);
    const ImagePtr& highlightedImage() const { return m_highlightedImage; }
    void setHighlightedImage(ImagePtr image);
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    // The image drawn now.
    ImagePtr displayedImage() const;

    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override;
    void draw(GraphicsContext& context, const Rect& rect) override;

private:
    ImagePtr m_image;
    ImagePtr m_highlightedImage;
    bool m_highlighted = false;
};

} // namespace platform
