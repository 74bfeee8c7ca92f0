/*
 * Points a zxing image view at a frame's luminance bytes, crops it to a requested region clipped
 * to the frame, and asks zxing for one barcode in six formats with rotation allowed. A result
 * whose format has no match among the platform formats, an invalid frame or a region clipped to
 * nothing all give nullopt.
 */
#include "platform/services/BarcodeDecoder.h"

#include <ReadBarcode.h>

#include <algorithm>

namespace platform {
namespace {

// Any other zxing format maps to nullopt, which decode treats as no barcode.
std::optional<BarcodeFormat> fromZXing(ZXing::BarcodeFormat format) {
    switch (format) {
    case ZXing::BarcodeFormat::EAN13:
        return BarcodeFormat::EAN13;
    case ZXing::BarcodeFormat::EAN8:
        return BarcodeFormat::EAN8;
    case ZXing::BarcodeFormat::UPCA:
        return BarcodeFormat::UPCA;
    case ZXing::BarcodeFormat::UPCE:
        return BarcodeFormat::UPCE;
    case ZXing::BarcodeFormat::Code128:
        return BarcodeFormat::Code128;
    case ZXing::BarcodeFormat::QRCode:
        return BarcodeFormat::QRCode;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<BarcodeResult> BarcodeDecoder::decode(const CameraFrame& frame,
                                                    std::optional<PixelRegion> region) {
    if (!frame.isValid())
        return std::nullopt;
    ZXing::ImageView image(frame.luminance.data(), frame.width, frame.height, ZXing::ImageFormat::Lum);
    // Clipping example: a region at x = -10 of width 50 on a 640-wide frame reads columns 0 to 40.
    // A region at x = 700 clips to zero width and returns nullopt rather than reading the whole
    // frame.
    if (region && region->width > 0 && region->height > 0) {
        const int left = std::clamp(region->x, 0, frame.width);
        const int top = std::clamp(region->y, 0, frame.height);
        const int right = std::clamp(region->x + region->width, 0, frame.width);
        const int bottom = std::clamp(region->y + region->height, 0, frame.height);
        if (right <= left || bottom <= top)
            return std::nullopt;
        image = image.cropped(left, top, right - left, bottom - top);
    }
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::EAN13 | ZXing::BarcodeFormat::EAN8 | ZXing::BarcodeFormat::UPCA |
                     ZXing::BarcodeFormat::UPCE | ZXing::BarcodeFormat::Code128 |
                     ZXing::BarcodeFormat::QRCode);
    // tryHarder searches more thoroughly at some cost in speed, and tryRotate also tries rotated
    // orientations of the image.
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    const auto result = ZXing::ReadBarcode(image, hints);
    if (!result.isValid())
        return std::nullopt;
    const auto format = fromZXing(result.format());
    if (!format)
        return std::nullopt;
    return BarcodeResult{result.text(), *format};
}

} // namespace platform
