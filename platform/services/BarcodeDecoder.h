#pragma once
// Reads one barcode from a camera frame with zxing-cpp: the retail product codes (EAN-13, EAN-8,
// UPC-A, UPC-E), Code 128 and QR Code, in any orientation. Safe to call from any thread.
#include "platform/services/BarcodeFormat.h"
#include "platform/services/CameraFrame.h"

#include <optional>
#include <string>

namespace platform {

struct BarcodeResult {
    std::string text; // UTF-8
    BarcodeFormat format = BarcodeFormat::QRCode;
};

// A part of a frame, in pixels.
struct PixelRegion {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

class BarcodeDecoder {
public:
    // The region is clipped to the frame; nullopt or an empty region reads the whole frame.
    static std::optional<BarcodeResult> decode(const CameraFrame& frame,
                                               std::optional<PixelRegion> region = {});
};

} // namespace platform
