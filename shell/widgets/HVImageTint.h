#pragma once
// The one image-tinting routine of the application: the pressed look of the shared controls and the
// tinted pictures of the screens both come from here, so the two never drift apart.
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

namespace HVImageTint {

// The image's shape filled with `color` (the colour only where the image is opaque), with the image
// itself laid over it at `fraction` opacity when the fraction is above 0, drawn at `scale`. No
// image: null.
platform::ImagePtr tinted(const platform::ImagePtr& image, const platform::Color& color, double fraction,
                          double scale);

} // namespace HVImageTint
