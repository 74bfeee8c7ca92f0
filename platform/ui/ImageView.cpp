/*
 * Holds a normal and a highlighted image and picks between them at draw time. Changing either
 * image or the highlight flag asks for a redraw. Sizing answers come only from the normal image,
 * never from the highlighted one.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/GraphicsContext.h"

namespace platform {

ImageView::ImageView() : ImageView(Rect()) {}

ImageView::ImageView(const Rect& frame) : View(frame) {
    // Image views ignore touches unless this is turned back on.
    setUserInteractionEnabled(false);
}

ImageView::ImageView(ImagePtr image, ImagePtr highlightedImage)
    : ImageView(Rect({0, 0}, image ? image->size() : Size())) {
    m_image = std::move(image);
    m_highlightedImage = std::move(highlightedImage);
}

void ImageView::setImage(ImagePtr image) {
    // Setting the same pointer again skips the redraw. setHighlightedImage has no such check and
    // always redraws.
    if (image == m_image)
        return;
    m_image = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(ImagePtr image) {
    m_highlightedImage = std::move(image);
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    setNeedsDisplay();
}

ImagePtr ImageView::displayedImage() const {
    // While highlighted but without a highlighted image, the normal image is shown.
    if (m_highlighted && m_highlightedImage)
        return m_highlightedImage;
    return m_image;
}

Size ImageView::sizeThatFits(Size) const {
    return m_image ? m_image->size() : Size();
}

Size ImageView::intrinsicContentSize() const {
    // With no image this returns -1 on each side rather than the zero size that sizeThatFits
    // returns.
    return m_image ? m_image->size() : Size(-1, -1);
}

void ImageView::draw(GraphicsContext& context, const Rect&) {
    const ImagePtr image = displayedImage();
    if (!image)
        return;
    // Resizable images stretch over the whole bounds and ignore the content mode.
    const Rect target =
        image->isResizable() ? bounds() : rectForContentMode(contentMode(), image->size(), bounds());
    // Template images are drawn through a copy tinted with the current tint colour, which is made
    // on every draw.
    if (image->renderingMode() == Image::RenderingMode::AlwaysTemplate) {
        auto tinted = image->tintedWithColor(tintColor());
        context.drawImage(*tinted, target);
        return;
    }
    context.drawImage(*image, target);
}

} // namespace platform
