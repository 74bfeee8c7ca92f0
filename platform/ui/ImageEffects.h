#pragma once
// The frosted-glass effect: blur (three box passes approximating a Gaussian), saturation, and a tint laid
// over the result. Pure pixel work: safe on any thread.
#include "platform/ui/Image.h"

#include <functional>

namespace platform {

class ImageEffects {
public:
    // radius in points; saturation 1 keeps the colours, 0 makes grey; the tint is laid over at its alpha.
    // A mask image limits the effect to where the mask is opaque (the rest keeps the original pixels).
    static ImagePtr applyBlur(const Image& image, double radius, const Color& tintColor,
                              double saturationDeltaFactor, const ImagePtr& maskImage = nullptr);
    // Blurs on the background pool and hands the result to `completion` on the main queue.
    static void applyBlurAsync(ImagePtr image, double radius, const Color& tintColor,
                               double saturationDeltaFactor, std::function<void(ImagePtr)> completion);
};

} // namespace platform
