/*
 * Turns PNG or JPEG bytes into a grayscale CameraFrame with one luminance byte per pixel. decode
 * chooses the decoder by the leading signature bytes. Each decoder rejects images whose width
 * times height exceeds kMaxPixels before the frame is sized. decodeFile reads at most
 * kMaxFileBytes through files::readData and fills reason when reading or decoding fails. libjpeg
 * errors become a longjmp back into decodeJpegInto.
 */
#include "platform/services/FrameImageDecoder.h"

#include "platform/foundation/FileContents.h"

#include <png.h>
// libjpeg's header needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace platform {
namespace {

bool isPng(const Data& bytes) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // Input shorter than the signature fails the size test before memcmp reads it.
    return bytes.size() >= 8 && std::memcmp(bytes.data(), signature, 8) == 0;
}

bool isJpeg(const Data& bytes) {
    // Only the first three bytes are checked; libjpeg rejects the rest if it is not a valid JPEG.
    return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<CameraFrame> decodePng(const Data& bytes) {
    png_image image;
    // libpng's simplified API expects a zeroed png_image with only the version set.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    // The pixel count is checked right after the header, before any frame memory is allocated.
    if (image.width == 0 || image.height == 0 ||
        static_cast<std::size_t>(image.width) * image.height > FrameImageDecoder::kMaxPixels) {
        png_image_free(&image);
        return std::nullopt;
    }
    // Transparent pixels are composed over white, as a screen shows them.
    image.format = PNG_FORMAT_GRAY;
    png_color white{255, 255, 255};
    CameraFrame frame;
    frame.width = static_cast<int>(image.width);
    frame.height = static_cast<int>(image.height);
    // With the gray format this is width times height bytes; a row stride of 0 below asks for rows
    // packed at that width.
    frame.luminance.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, &white, frame.luminance.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return frame;
}

// base comes first, so the err pointer libjpeg hands back can be cast to this struct to reach
// jump.
struct JpegErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info) {
    // Never returns to libjpeg; control resumes at the setjmp in decodeJpegInto.
    std::longjmp(reinterpret_cast<JpegErrorManager*>(info->err)->jump, 1);
}

// Warnings are discarded rather than printed.
void jpegIgnoreMessage(j_common_ptr, int) {}

// The frame is filled here so that nothing with a destructor lives between setjmp and longjmp.
bool decodeJpegInto(const Data& bytes, CameraFrame& frame) {
    jpeg_decompress_struct info;
    JpegErrorManager errors;
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegFail;
    errors.base.emit_message = jpegIgnoreMessage;
    // setjmp returns 0 on the first pass and nonzero when jpegFail jumps back; info is then
    // destroyed and the frame is reported as failed.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK ||
        static_cast<std::size_t>(info.image_width) * info.image_height > FrameImageDecoder::kMaxPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_GRAYSCALE;
    jpeg_start_decompress(&info);
    frame.width = static_cast<int>(info.output_width);
    frame.height = static_cast<int>(info.output_height);
    // Grayscale output has one component per pixel, so one byte per pixel.
    frame.luminance.resize(static_cast<std::size_t>(frame.width) * frame.height);
    while (info.output_scanline < info.output_height) {
        // Each scanline goes to its own row offset, so rows land in order.
        JSAMPROW row = frame.luminance.data() + static_cast<std::size_t>(info.output_scanline) * frame.width;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

} // namespace

std::optional<CameraFrame> FrameImageDecoder::decode(const Data& bytes) {
    if (isPng(bytes))
        return decodePng(bytes);
    if (isJpeg(bytes)) {
        CameraFrame frame;
        // The frame is also checked with isValid before it is returned.
        if (decodeJpegInto(bytes, frame) && frame.isValid())
            return frame;
    }
    return std::nullopt;
}

std::optional<CameraFrame> FrameImageDecoder::decodeFile(const std::filesystem::path& file,
                                                         std::string* reason) {
    const auto bytes = files::readData(file, kMaxFileBytes, reason);
    if (!bytes)
        return std::nullopt;
    auto frame = decode(*bytes);
    // A read failure keeps the reason from readData; only a decode failure replaces it.
    if (!frame && reason)
        *reason = "not a PNG or JPEG image";
    return frame;
}

} // namespace platform
