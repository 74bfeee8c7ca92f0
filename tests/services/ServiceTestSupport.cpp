/*
 * Draws barcodes into grayscale CameraFrames with zxing-cpp's writer and saves frames to disk, as
 * PNG through libpng's simplified API or as JPEG through libjpeg. drawBarcode produces the input
 * both writers read: a row-major buffer of width*height luminance bytes, one byte a pixel, 0 for
 * dark and 255 for light. writePng can also turn that buffer into blue-on-white RGBA.
 */
#include "ServiceTestSupport.h"

#include <BitMatrix.h>
#include <MultiFormatWriter.h>
#include <png.h>
// libjpeg's header needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <cstring>
#include <stdexcept>

namespace servicetest {
namespace {
// Only these six formats are mapped. Any other format throws invalid_argument, and the exception
// passes out of drawBarcode to the test.
ZXing::BarcodeFormat toZXing(platform::BarcodeFormat format) {
    using F = platform::BarcodeFormat;
    switch (format) {
    case F::EAN13:
        return ZXing::BarcodeFormat::EAN13;
    case F::EAN8:
        return ZXing::BarcodeFormat::EAN8;
    case F::UPCA:
        return ZXing::BarcodeFormat::UPCA;
    case F::UPCE:
        return ZXing::BarcodeFormat::UPCE;
    case F::Code128:
        return ZXing::BarcodeFormat::Code128;
    case F::QRCode:
        return ZXing::BarcodeFormat::QRCode;
    default:
        throw std::invalid_argument("no writer for this format in the tests");
    }
}
} // namespace

platform::CameraFrame drawBarcode(const BarcodePicture& picture) {
    // A margin of 0 leaves the quiet zone to `border`. Scaling to pixels happens in the loop
    // below.
    const auto bits =
        ZXing::MultiFormatWriter(toZXing(picture.format)).setMargin(0).encode(picture.text, 0, 0);
    // Linear codes come back one row high: stretch them to a readable height.
    const int modulesHigh = bits.height() == 1 ? 60 : bits.height();
    // Example: a 21x21 QR matrix at scale 4 with border 40 is 21*4 + 2*40 = 164 pixels on each
    // side.
    const int width = bits.width() * picture.scale + 2 * picture.border;
    const int height = modulesHigh * picture.scale + 2 * picture.border;
    platform::CameraFrame frame;
    // A canvas size, when given, replaces the computed size. The code may then be clipped at the
    // canvas edge.
    frame.width = picture.canvasWidth > 0 ? picture.canvasWidth : width;
    frame.height = picture.canvasHeight > 0 ? picture.canvasHeight : height;
    // The frame starts all white (255), and only dark modules are painted, as 0.
    frame.luminance.assign(static_cast<std::size_t>(frame.width) * frame.height, 255);
    for (int y = 0; y < modulesHigh * picture.scale; ++y)
        for (int x = 0; x < bits.width() * picture.scale; ++x) {
            // Every pixel row of a one-row linear code reads matrix row 0, which stretches the
            // code to 60 modules high.
            const int my = bits.height() == 1 ? 0 : y / picture.scale;
            if (!bits.get(x / picture.scale, my))
                continue;
            const int px = picture.x + picture.border + x;
            const int py = picture.y + picture.border + y;
            // Clipping keeps an offset (x, y), or a canvas smaller than the code, from writing
            // outside the buffer.
            if (px >= 0 && py >= 0 && px < frame.width && py < frame.height)
                frame.luminance[static_cast<std::size_t>(py) * frame.width + px] = 0;
        }
    return frame;
}

bool writePng(const std::filesystem::path& file, const platform::CameraFrame& frame, bool asRgba) {
    png_image image;
    // The simplified API needs a zeroed png_image with `version` set before the write call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    if (!asRgba) {
        image.format = PNG_FORMAT_GRAY;
        // A row stride of 0 lets libpng take rows as width*channels bytes, which matches the
        // packed luminance buffer.
        return png_image_write_to_file(&image, file.c_str(), 0, frame.luminance.data(), 0, nullptr) != 0;
    }
    // Colour with alpha: the dark modules in blue, the background opaque white.
    image.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(frame.luminance.size() * 4);
    for (auto value : frame.luminance) {
        // Example: luminance 0 becomes the blue (10, 20, 120) and 255 becomes white. Any value
        // below 128 counts as dark.
        const bool dark = value < 128;
        pixels.insert(pixels.end(),
                      {static_cast<std::uint8_t>(dark ? 10 : 255), static_cast<std::uint8_t>(dark ? 20 : 255),
                       static_cast<std::uint8_t>(dark ? 120 : 255), 255});
    }
    return png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

bool writeJpeg(const std::filesystem::path& file, const platform::CameraFrame& frame) {
    FILE* out = std::fopen(file.c_str(), "wb");
    if (!out)
        return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out);
    info.image_width = static_cast<JDIMENSION>(frame.width);
    info.image_height = static_cast<JDIMENSION>(frame.height);
    // One component with JCS_GRAYSCALE matches the one-byte pixels. These must be set before
    // jpeg_set_defaults, which reads in_color_space.
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Each row points into the frame's own buffer at next_scanline*width, so no copy is made.
        // libjpeg's row type is non-const, hence the cast.
        JSAMPROW row = const_cast<JSAMPROW>(frame.luminance.data() +
                                            static_cast<std::size_t>(info.next_scanline) * frame.width);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The file is closed only after jpeg_finish_compress has written the last data.
    std::fclose(out);
    return true;
}

} // namespace servicetest
