/*
 * Converts between encoded PNG or JPEG bytes and cairo ARGB32 surfaces, whose pixels are
 * premultiplied 32-bit words. decode picks a decoder from the first bytes. Both decoders check the
 * header's size with fitsInMemory before allocating, read straight pixels and premultiply them,
 * and return null on any failure. encodePng goes the other way, unpremultiplying into a BGRA
 * buffer for libpng's simplified writer.
 */
#include "platform/ui/ImageCodec.h"

#include <bit>
#include <cairo.h>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <jpeglib.h>
#include <png.h>

#include <vector>

namespace platform::codec {
namespace {

// Straight BGRA rows into a premultiplied surface.
cairo_surface_t* surfaceFromBgra(const std::uint8_t* pixels, int width, int height, int rowBytes) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo needs a flush before its pixel memory is written directly and mark_dirty after.
    cairo_surface_flush(surface);
    std::uint8_t* out = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = pixels + static_cast<std::size_t>(y) * rowBytes;
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t b = in[4 * x], g = in[4 * x + 1], r = in[4 * x + 2], a = in[4 * x + 3];
            // Each pixel is built as a word, so the result is right on either byte order. Colours
            // are scaled by alpha with rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            row[x] = (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8) |
                     ((b * a + 127) / 255);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

// manager comes first, so the jpeg_error_mgr pointer libjpeg passes back can be cast to the whole
// struct.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Replaces libjpeg's default error exit, which ends the process, with a jump back to decodeJpeg's
// setjmp.
void jpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

// Warnings are dropped.
void jpegSilence(j_common_ptr, int) {}

} // namespace

bool fitsInMemory(unsigned width, unsigned height) {
    // Zero sizes are refused; the pixel count is multiplied as size_t rather than unsigned.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<std::size_t>(width) * height <= kMaxPixels;
}

cairo_surface_t* decodePng(const Data& data) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // Reads only the header, giving the size before any pixel memory is allocated.
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size()))
        return nullptr;
    if (!fitsInMemory(image.width, image.height)) {
        png_image_free(&image);
        return nullptr;
    }
    // Straight into the surface's memory in its byte order (B, G, R, A on little-endian machines), then
    // premultiplied where it stands: no second copy of the pixels.
    constexpr bool little = std::endian::native == std::endian::little;
    // Set after the header read, which fills format with the file's own; this asks for the
    // surface's byte layout instead.
    image.format = little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    const int width = static_cast<int>(image.width), height = static_cast<int>(image.height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        png_image_free(&image);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    std::uint8_t* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Rows are written at cairo's stride, which need not equal width × 4.
    if (!png_image_finish_read(&image, nullptr, pixels, stride, nullptr)) {
        png_image_free(&image);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Little-endian BGRA has alpha last and colours in bytes 0 to 2; big-endian ARGB has alpha
    // first and colours in bytes 1 to 3.
    constexpr int alphaAt = little ? 3 : 0;
    constexpr int colourAt = little ? 0 : 1;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* p = pixels + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x, p += 4) {
            const std::uint32_t a = p[alphaAt];
            if (a == 255)
                continue; // opaque: nothing to do
            for (int c = colourAt; c < colourAt + 3; ++c)
                p[c] = static_cast<std::uint8_t>((p[c] * a + 127) / 255);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* decodeJpeg(const Data& data) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegSilence;
    std::vector<std::uint8_t> pixels;
    // jpegFail jumps here with a nonzero value from any error below, and the decoder is destroyed
    // before null is returned.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    // The size is checked from the header before decompression starts and before the pixel buffer
    // is sized.
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        !fitsInMemory(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    // A libjpeg-turbo extension giving four bytes per pixel with an opaque alpha byte, so
    // surfaceFromBgra's premultiplication leaves the colours as they are.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    pixels.resize(static_cast<std::size_t>(width) * height * 4);
    // One scanline is read per call into its own row; output_scanline advances with each call.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + static_cast<std::size_t>(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return surfaceFromBgra(pixels.data(), width, height, width * 4);
}

cairo_surface_t* decode(const Data& data) {
    // The fixed PNG signature, and the JPEG start-of-image marker followed by a marker byte;
    // anything else gives null.
    static const std::uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data.size() >= 8 && std::memcmp(data.data(), pngSignature, 8) == 0)
        return decodePng(data);
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return decodeJpeg(data);
    return nullptr;
}

Data encodePng(cairo_surface_t* surface) {
    // A null or non-ARGB32 surface gives empty Data, which writePng treats as failure.
    if (!surface || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32)
        return {};
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::uint8_t* in = cairo_image_surface_get_data(surface);
    std::vector<std::uint8_t> straight(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(in + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const std::uint32_t a = p >> 24;
            std::uint8_t* out = &straight[(static_cast<std::size_t>(y) * width + x) * 4];
            // Reverses premultiplication with rounding and a cap at 255: 100 at alpha 128 gives
            // (25500 + 64) / 128 = 199. Fully transparent pixels get zero colour.
            auto unpremultiply = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(
                    a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
            };
            // Bytes go out as B, G, R, A whatever the machine's byte order, matching
            // PNG_FORMAT_BGRA below.
            out[0] = unpremultiply(p & 0xFF);
            out[1] = unpremultiply((p >> 8) & 0xFF);
            out[2] = unpremultiply((p >> 16) & 0xFF);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;
    png_alloc_size_t size = 0;
    // The first call, with no buffer, only reports the size needed. The second writes into a
    // buffer of that size, and size then holds the bytes written.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, straight.data(), 0, nullptr))
        return {};
    Data bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, straight.data(), 0, nullptr))
        return {};
    bytes.resize(size);
    return bytes;
}

} // namespace platform::codec
