#pragma once
// The member card's and the trade-credit card's barcode pictures: Code 128 of a card number drawn
// as an image of one pixel per cell (set cells black, the others white), asked for as wide and as
// tall as the image view is wide, and stretched into the view.
#include <string>

namespace platform {
class ImageView;
}

class HVBarcodeImage {
public:
    // Puts the barcode of `number` into the image view; empties it when the number cannot be encoded
    // (empty, or characters Code 128 cannot carry).
    static void drawCode128(const std::string& number, platform::ImageView& imageView);
};
