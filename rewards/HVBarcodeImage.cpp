/*
 * Draws a barcode into an image view. Both public calls encode the text at a square size taken
 * from the view's width and turn the resulting bit matrix into the view's image.
 */
#include "rewards/HVBarcodeImage.h"

#include "platform/services/BarcodeWriter.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace {

void draw(const std::string& text, platform::BarcodeFormat format, platform::ImageView& imageView) {
    // The view's height is ignored: a 300-wide view requests a 300 by 300 matrix.
    const int side = static_cast<int>(imageView.frame().width());
    const auto matrix = platform::BarcodeWriter::encode(text, format, side, side);
    // When encoding yields nothing the image is cleared, so callers can check image() for a drawn
    // code.
    if (!matrix) {
        imageView.setImage(nullptr);
        return;
    }
    imageView.setImage(platform::Image::imageFromBitMatrix(matrix->width(), matrix->height(),
                                                           [&](int x, int y) { return matrix->get(x, y); }));
}

} // namespace

void HVBarcodeImage::drawCode128(const std::string& number, platform::ImageView& imageView) {
    draw(number, platform::BarcodeFormat::Code128, imageView);
}

void HVBarcodeImage::drawQRCode(const std::string& text, platform::ImageView& imageView) {
    draw(text, platform::BarcodeFormat::QRCode, imageView);
}
