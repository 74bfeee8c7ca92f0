#pragma once
// Barcode symbologies, numbered as the phone's barcode reader numbers them (the application's
// names table uses these codes).
#include <string>

namespace platform {

enum class BarcodeFormat {
    Aztec = 0,
    Codabar = 1,
    Code39 = 2,
    Code93 = 3,
    Code128 = 4,
    DataMatrix = 5,
    EAN8 = 6,
    EAN13 = 7,
    ITF = 8,
    MaxiCode = 9,
    PDF417 = 10,
    QRCode = 11,
    RSS14 = 12,
    RSSExpanded = 13,
    UPCA = 14,
    UPCE = 15,
    UPCEANExtension = 16,
};

// "EAN-13", "QR Code", ... (for logs and tests).
std::string barcodeFormatName(BarcodeFormat format);

} // namespace platform
