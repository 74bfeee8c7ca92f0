/*
 * Builds a tinted copy of an image by painting on an offscreen canvas the same size as the image.
 */
#include "shell/widgets/HVImageTint.h"

#include "platform/ui/GraphicsContext.h"

namespace HVImageTint {

platform::ImagePtr tinted(const platform::ImagePtr& image, const platform::Color& color, double fraction,
                          double scale) {
    if (!image)
        return nullptr;
    const platform::Size size = image->size();
    const platform::Rect area({0, 0}, size);
    platform::ImageContext canvas(size, false, scale);
    auto& context = canvas.context();
    context.setFillColor(color);
    context.fillRect(area);
    // The colour stays only where the image is opaque.
    context.setBlendMode(platform::BlendMode::DestinationIn);
    context.setAlpha(1);
    context.drawImage(*image, area);
    // Source-atop keeps the overlay inside the coloured shape. A fraction of 0 or less leaves the
    // flat colour as it is.
    if (fraction > 0) {
        context.setBlendMode(platform::BlendMode::SourceAtop);
        context.setAlpha(fraction);
        context.drawImage(*image, area);
    }
    return canvas.image();
}

} // namespace HVImageTint
