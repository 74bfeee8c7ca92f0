/*
 * Blurs, resaturates and tints an image. applyBlur copies the source's premultiplied ARGB32 pixels
 * into a float buffer with four channels per pixel. It runs three horizontal-then-vertical box
 * passes through boxPass, which alternate between two buffers, then pulls colours toward a luma
 * value and packs the floats into a new cairo surface. Finally it composites that surface, through
 * a mask if one is given, under an optional tint in an ImageContext. applyBlurAsync runs the same
 * work on the global queue and delivers the result on the main queue.
 */
#include "platform/ui/ImageEffects.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/GraphicsContext.h"

#include <cairo.h>

#include <cmath>
#include <vector>

namespace platform {
namespace {

// One box pass along rows (or columns) of 4-channel pixels, edges extended.
void boxPass(const std::vector<float>& in, std::vector<float>& out, int width, int height, int radius,
             bool horizontal) {
    // Rows are walked when horizontal is true and columns otherwise: length is the pixel count
    // along one line, lines is how many such lines there are.
    const int length = horizontal ? width : height;
    const int lines = horizontal ? height : width;
    const float scale = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < lines; ++line) {
        // Indices are clamped into the line, so reads past either end repeat the edge pixel; a
        // pixel at the edge is not blended with transparency.
        auto at = [&](int i) -> std::size_t {
            i = std::clamp(i, 0, length - 1);
            const int x = horizontal ? i : line;
            const int y = horizontal ? line : i;
            return (static_cast<std::size_t>(y) * width + x) * 4;
        };
        // The window sum starts over [-radius, radius] around index 0. For radius 1 the scale is
        // 1/3, and the first output is (p0 + p0 + p1) / 3 because index -1 clamps to 0.
        float sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < 4; ++c)
                sum[c] += in[at(i) + c];
        for (int i = 0; i < length; ++i) {
            const std::size_t o = at(i);
            for (int c = 0; c < 4; ++c)
                out[o + c] = sum[c] * scale;
            // The window slides by adding the pixel entering on the right and dropping the one
            // leaving on the left, so each line costs O(length) whatever the radius.
            const std::size_t add = at(i + radius + 1), remove = at(i - radius);
            for (int c = 0; c < 4; ++c)
                sum[c] += in[add + c] - in[remove + c];
        }
    }
}

} // namespace

ImagePtr ImageEffects::applyBlur(const Image& image, double radius, const Color& tintColor,
                                 double saturationDeltaFactor, const ImagePtr& maskImage) {
    const int width = image.pixelWidth();
    const int height = image.pixelHeight();
    if (width <= 0 || height <= 0)
        return nullptr;
    cairo_surface_flush(image.surface());
    const std::uint8_t* source = cairo_image_surface_get_data(image.surface());
    const int stride = cairo_image_surface_get_stride(image.surface());

    // Buffer a holds the pixels, and b is scratch for the horizontal pass. Each vertical pass
    // writes back into a, so the blurred result ends up in a.
    std::vector<float> a(static_cast<std::size_t>(width) * height * 4), b(a.size());
    for (int y = 0; y < height; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(source + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            float* o = &a[(static_cast<std::size_t>(y) * width + x) * 4];
            // Cairo's ARGB32 is a native 32-bit word, so the low byte is blue: the channels land
            // as B, G, R, A at offsets 0 to 3.
            o[0] = float(p & 0xFF);
            o[1] = float((p >> 8) & 0xFF);
            o[2] = float((p >> 16) & 0xFF);
            o[3] = float(p >> 24);
        }
    }

    const double pixelRadius = radius * image.scale();
    // Example: a radius of 2 points at scale 2 gives pixelRadius 4, so box = floor(4 * 3 * 2.5066
    // / 4 + 0.5) = 8, which is made odd as 9, half 4. A pixelRadius of 0.2 gives box 0, which
    // becomes 1 with half 0, and those passes only copy.
    if (pixelRadius > 0.1) {
        // Three box passes of this width approximate a Gaussian of the given radius.
        int box = static_cast<int>(std::floor(pixelRadius * 3.0 * std::sqrt(2 * M_PI) / 4 + 0.5));
        if (box % 2 == 0)
            box += 1;
        const int half = box / 2;
        for (int pass = 0; pass < 3; ++pass) {
            boxPass(a, b, width, height, half, true);
            boxPass(b, a, width, height, half, false);
        }
    }

    if (std::fabs(saturationDeltaFactor - 1.0) > 1e-6) {
        const float s = float(saturationDeltaFactor);
        for (std::size_t i = 0; i < a.size(); i += 4) {
            // The weights apply to B, G and R in that order, matching the channel layout above.
            const float luma = 0.0722f * a[i] + 0.7152f * a[i + 1] + 0.2126f * a[i + 2];
            for (int c = 0; c < 3; ++c)
                a[i + c] = std::clamp(luma + s * (a[i + c] - luma), 0.0f, a[i + 3]);
        }
    }

    cairo_surface_t* result = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // The surface is flushed before its data is written directly, and marked dirty afterwards so
    // cairo picks up the new pixels.
    cairo_surface_flush(result);
    std::uint8_t* out = cairo_image_surface_get_data(result);
    const int outStride = cairo_image_surface_get_stride(result);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * outStride);
        for (int x = 0; x < width; ++x) {
            const float* p = &a[(static_cast<std::size_t>(y) * width + x) * 4];
            auto channel = [](float v) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            const std::uint32_t alpha = channel(p[3]);
            // Colours are capped at the rounded alpha again, because rounding could otherwise
            // leave a channel one step above it.
            auto capped = [&](float v) { return std::min(channel(v), alpha); };
            row[x] = (alpha << 24) | (capped(p[2]) << 16) | (capped(p[1]) << 8) | capped(p[0]);
        }
    }
    cairo_surface_mark_dirty(result);
    ImagePtr blurred = Image::fromSurface(result, image.scale());

    ImageContext context(image.size(), false, image.scale());
    auto& gc = context.context();
    const Rect rect({0, 0}, image.size());
    // With a mask, the sharp original is drawn first and the blurred copy only where the mask
    // allows. The tint below still covers the whole rect, including the unmasked part.
    if (maskImage) {
        gc.drawImage(image, rect);
        gc.save();
        gc.clipToMask(rect, *maskImage);
        gc.drawImage(*blurred, rect);
        gc.restore();
    } else {
        gc.drawImage(*blurred, rect);
    }
    if (tintColor.alpha() > 0) {
        gc.setFillColor(tintColor);
        gc.fillRect(rect);
    }
    return context.image();
}

void ImageEffects::applyBlurAsync(ImagePtr image, double radius, const Color& tintColor,
                                  double saturationDeltaFactor, std::function<void(ImagePtr)> completion) {
    DispatchQueue::global().async([image = std::move(image), radius, tintColor, saturationDeltaFactor,
                                   completion = std::move(completion)]() mutable {
        // A null image skips the blur but still calls completion, with null.
        ImagePtr result = image ? applyBlur(*image, radius, tintColor, saturationDeltaFactor) : nullptr;
        DispatchQueue::main().async([result = std::move(result), completion = std::move(completion)] {
            // An empty completion is allowed and simply dropped.
            if (completion)
                completion(result);
        });
    });
}

} // namespace platform
