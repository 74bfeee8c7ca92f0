#pragma once
// The barcode pictures of the rewards screens: Code 128 for the member card, the trade-credit card
// and coupons, QR Code for digital-locker codes. The symbol is drawn as an image of one pixel per cell
// (set cells black, the others white), asked for as wide and as tall as the image view is wide, and
// stretched into the view.
#include <string>

namespace platform {
class ImageView;
}

class HVBarcodeImage {
public:
    // Puts the barcode of `number` into the image view; empties it when the number cannot be encoded
    // (empty, or characters Code 128 cannot carry).
    static void drawCode128(const std::string& number, platform::ImageView& imageView);
    // Puts the QR code of `text` into the image view; empties it when there is nothing to encode.
    static void drawQRCode(const std::string& text, platform::ImageView& imageView);
};
