/*
 * Creates and derives Image objects around cairo image surfaces. Every path to a new image ends in
 * fromSurface, which checks the surface and takes it over. Files go through readFile and
 * codec::decode, while resource names are resolved by findNamedImage and cached in a process-wide
 * map under g_namedMutex. The cap-inset and rendering-mode variants share one surface by reference
 * count, whereas tinting draws a new surface in an ImageContext.
 */
#include "platform/ui/Image.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/FileContents.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageCodec.h"

#include <cairo.h>

#include <fstream>
#include <map>
#include <mutex>

namespace platform {
namespace {

// Guards namedImages. The map is a function-local static, so it is built on first use rather than
// in static initialisation order.
std::mutex g_namedMutex;
std::map<std::string, ImagePtr>& namedImages() {
    static std::map<std::string, ImagePtr> images;
    return images;
}

// Pictures of the resources and of files named by the person; larger files are refused unread.
constexpr std::size_t kMaxImageFileBytes = 64u * 1024u * 1024u;

// Both named resources and files chosen by path pass through here, so they share one size limit.
std::optional<Data> readFile(const std::filesystem::path& path) {
    return files::readData(path, kMaxImageFileBytes);
}

// Rejects separators and dot names, so a name can only pick a file directly inside the searched
// folders.
bool isPlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != "..";
}

// The file for a resource image name, with its scale.
std::optional<std::pair<std::filesystem::path, double>> findNamedImage(const std::string& name) {
    if (!isPlainName(name))
        return std::nullopt;
    std::string base = name;
    std::string extension;
    // A known extension is stripped, so "icon.png" searches only .png files while "icon" tries all
    // three. The size check keeps a bare ".png" as a base name.
    for (const char* known : {".png", ".jpg", ".jpeg"}) {
        const std::string ext(known);
        if (base.size() > ext.size() && base.compare(base.size() - ext.size(), ext.size(), ext) == 0) {
            extension = ext;
            base.resize(base.size() - ext.size());
            break;
        }
    }
    std::vector<std::pair<std::string, double>> candidates;
    const std::vector<std::string> extensions = extension.empty()
                                                    ? std::vector<std::string>{".png", ".jpg", ".jpeg"}
                                                    : std::vector<std::string>{extension};
    for (const auto& ext : extensions) {
        candidates.emplace_back(base + "@2x" + ext, 2.0);
        candidates.emplace_back(base + ext, 1.0);
    }
    const Bundle& bundle = Bundle::main();
    std::vector<std::filesystem::path> folders;
    if (bundle.overlayPath()) {
        folders.push_back(*bundle.overlayPath());
        folders.push_back(*bundle.overlayPath() / "images");
    }
    folders.push_back(bundle.resourcesPath());
    folders.push_back(bundle.resourcesPath() / "images");
    // The error_code form does not throw; a path that cannot be checked counts as no match.
    std::error_code error;
    // Folders form the outer loop, so any match in the overlay beats a better-scaled file in the
    // resources.
    for (const auto& folder : folders) {
        for (const auto& [file, scale] : candidates) {
            if (std::filesystem::is_regular_file(folder / file, error))
                return std::make_pair(folder / file, scale);
        }
    }
    return std::nullopt;
}

} // namespace

// Takes over the caller's reference to the surface; a scale of zero or below becomes 1.
Image::Image(cairo_surface_t* surface, double scale) : m_surface(surface), m_scale(scale > 0 ? scale : 1.0) {
    m_pixelWidth = cairo_image_surface_get_width(surface);
    m_pixelHeight = cairo_image_surface_get_height(surface);
}

Image::~Image() {
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

// The surface is consumed either way: with a failed status or a non-image type, it is destroyed
// here.
ImagePtr Image::fromSurface(cairo_surface_t* surface, double scale) {
    if (!surface)
        return nullptr;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::shared_ptr<const Image>(new Image(surface, scale));
}

// The cache is checked under the lock, the file is found and decoded without it so disk reads do
// not block other lookups, and the result is inserted under the lock again.
ImagePtr Image::imageNamed(const std::string& name) {
    {
        std::lock_guard lock(g_namedMutex);
        auto it = namedImages().find(name);
        if (it != namedImages().end())
            return it->second;
    }
    auto found = findNamedImage(name);
    // Failures are not cached, so a missing name is searched on disk on every call. Names are keys
    // as given, so "icon" and "icon.png" are separate entries even for one file.
    if (!found)
        return nullptr;
    auto data = readFile(found->first);
    if (!data)
        return nullptr;
    auto decoded = std::const_pointer_cast<Image>(imageWithData(*data, found->second));
    if (!decoded)
        return nullptr;
    decoded->m_resourceName = name;
    ImagePtr image = decoded;
    std::lock_guard lock(g_namedMutex);
    // Another thread may have loaded the same name meanwhile: keep the first, so one name is one object.
    auto [it, inserted] = namedImages().emplace(name, image);
    return it->second;
}

void Image::clearNamedImageCache() {
    std::lock_guard lock(g_namedMutex);
    namedImages().clear();
}

ImagePtr Image::imageWithData(const Data& data, double scale) {
    return fromSurface(codec::decode(data), scale);
}

ImagePtr Image::imageWithContentsOfFile(const std::filesystem::path& path) {
    auto data = readFile(path);
    if (!data)
        return nullptr;
    const std::string stem = path.stem().string();
    const double scale = stem.size() > 3 && stem.compare(stem.size() - 3, 3, "@2x") == 0 ? 2.0 : 1.0;
    return imageWithData(*data, scale);
}

ImagePtr Image::imageFromBitMatrix(int width, int height, const std::function<bool(int, int)>& isSet) {
    if (width <= 0 || height <= 0)
        return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo needs a flush before its pixels are written directly and mark_dirty after. Each pixel
    // is an opaque word, so premultiplication changes nothing.
    cairo_surface_flush(surface);
    std::uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
            row[x] = isSet(x, y) ? 0xFF000000u : 0xFFFFFFFFu;
    }
    cairo_surface_mark_dirty(surface);
    return fromSurface(surface, 1.0);
}

ImagePtr Image::imageWithColor(const Color& color, Size size, double scale) {
    ImageContext context(size, false, scale);
    context.context().setFillColor(color);
    context.context().fillRect(Rect({0, 0}, size));
    return context.image();
}

// Reads the native 32-bit word, with alpha in the top byte, and divides each colour by alpha. For
// example, 0x80400000 has alpha 128/255 and red 64/255, giving red 0.5.
Color Image::pixelColor(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_pixelWidth || y >= m_pixelHeight)
        return Color::clearColor();
    cairo_surface_flush(m_surface);
    const std::uint8_t* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    const std::uint32_t p =
        reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride)[x];
    const double a = (p >> 24) / 255.0;
    if (a <= 0)
        return Color::clearColor();
    return {((p >> 16) & 0xFF) / 255.0 / a, ((p >> 8) & 0xFF) / 255.0 / a, (p & 0xFF) / 255.0 / a, a};
}

std::shared_ptr<Image> Image::variant() const {
    // The copy takes its own reference to the same surface, so no pixels are copied, and each
    // Image releases its reference in its destructor.
    auto copy = std::shared_ptr<Image>(new Image(cairo_surface_reference(m_surface), m_scale));
    copy->m_resizable = m_resizable;
    copy->m_capInsets = m_capInsets;
    copy->m_renderingMode = m_renderingMode;
    copy->m_resourceName = m_resourceName;
    return copy;
}

ImagePtr Image::resizableImageWithCapInsets(const EdgeInsets& insets) const {
    auto copy = variant();
    copy->m_resizable = true;
    copy->m_capInsets = insets;
    return copy;
}

ImagePtr Image::imageWithRenderingMode(RenderingMode mode) const {
    auto copy = variant();
    copy->m_renderingMode = mode;
    return copy;
}

// Fills the whole image with the colour, then draws the image with DestinationIn, which keeps the
// fill only as far as each pixel of the image is opaque.
ImagePtr Image::tintedWithColor(const Color& color) const {
    ImageContext context(size(), false, m_scale);
    auto& gc = context.context();
    const Rect rect({0, 0}, size());
    gc.setFillColor(color);
    gc.fillRect(rect);
    gc.setBlendMode(BlendMode::DestinationIn);
    gc.drawImage(*this, rect);
    auto tinted = std::const_pointer_cast<Image>(context.image());
    if (tinted)
        tinted->m_resourceName = m_resourceName;
    return tinted;
}

Data Image::pngData() const {
    return codec::encodePng(m_surface);
}

// False when encoding gives no bytes, or when the stream fails on opening or writing.
bool Image::writePng(const std::filesystem::path& path) const {
    const Data bytes = pngData();
    if (bytes.empty())
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace platform
