#pragma once
// An immutable bitmap with a scale (pixels per point): decoded from PNG or JPEG, loaded by name from the
// resources (cached, so one name gives one object), drawn in an image context, or made from a bit matrix.
// Pixels are kept premultiplied in cairo's ARGB32 layout.
#include "platform/foundation/Data.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Image;
using ImagePtr = std::shared_ptr<const Image>;

class Image {
public:
    enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

    // "icon_home_red.png" or "icon_home_red": looks for NAME@2x.png, NAME.png, NAME.jpg in the resources
    // (and their "images" folder), overlay first. Null when there is none. Thread-safe.
    static ImagePtr imageNamed(const std::string& name);
    static void clearNamedImageCache();
    static ImagePtr imageWithData(const Data& data, double scale = 1.0);
    static ImagePtr imageWithContentsOfFile(const std::filesystem::path& path);
    // Takes ownership of an ARGB32 image surface.
    static ImagePtr fromSurface(cairo_surface_t* surface, double scale = 1.0);
    // A barcode picture: one pixel per cell, set cells black and the others white.
    static ImagePtr imageFromBitMatrix(int width, int height, const std::function<bool(int x, int y)>& isSet);
    // A size-point image filled with a colour.
    static ImagePtr imageWithColor(const Color& color, Size size = {1, 1}, double scale = 1.0);

    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    Size size() const { return {m_pixelWidth / m_scale, m_pixelHeight / m_scale}; }
    double scale() const { return m_scale; }
    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    // The colour of one pixel, unpremultiplied.
    Color pixelColor(int x, int y) const;

    ImagePtr resizableImageWithCapInsets(const EdgeInsets& insets) const;
    bool isResizable() const { return m_resizable; }
    const EdgeInsets& capInsets() const { return m_capInsets; }
    ImagePtr imageWithRenderingMode(RenderingMode mode) const;
    RenderingMode renderingMode() const { return m_renderingMode; }
    // The image's shape filled with the colour (keeps the alpha of every pixel).
    ImagePtr tintedWithColor(const Color& color) const;

    Data pngData() const;
    bool writePng(const std::filesystem::path& path) const;

    cairo_surface_t* surface() const { return m_surface; }
    // The resource name it was loaded by (kept by its resizable, template and tinted forms); empty for
    // pictures from elsewhere. Tests that drive the program from outside tell image buttons apart by it.
    const std::string& resourceName() const { return m_resourceName; }

private:
    Image(cairo_surface_t* surface, double scale);
    std::shared_ptr<Image> variant() const;

    cairo_surface_t* m_surface = nullptr;
    double m_scale = 1;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    bool m_resizable = false;
    EdgeInsets m_capInsets;
    RenderingMode m_renderingMode = RenderingMode::Automatic;
    std::string m_resourceName;
};

} // namespace platform
