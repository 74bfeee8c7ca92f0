/*
 * Maps each BarcodeFormat to a readable name for logs and tests; a value that matches no
 * enumerator falls past the switch to "Unknown".
 */
#include "platform/services/BarcodeFormat.h"

namespace platform {

std::string barcodeFormatName(BarcodeFormat format) {
    // The switch has no default, so compilers that warn about unhandled enumerators flag any new
    // format left out of it.
    switch (format) {
    case BarcodeFormat::Aztec:
        return "Aztec";
    case BarcodeFormat::Codabar:
        return "Codabar";
    case BarcodeFormat::Code39:
        return "Code 39";
    case BarcodeFormat::Code93:
        return "Code 93";
    case BarcodeFormat::Code128:
        return "Code 128";
    case BarcodeFormat::DataMatrix:
        return "Data Matrix";
    case BarcodeFormat::EAN8:
        return "EAN-8";
    case BarcodeFormat::EAN13:
        return "EAN-13";
    case BarcodeFormat::ITF:
        return "ITF";
    case BarcodeFormat::MaxiCode:
        return "MaxiCode";
    case BarcodeFormat::PDF417:
        return "PDF417";
    case BarcodeFormat::QRCode:
        return "QR Code";
    case BarcodeFormat::RSS14:
        return "RSS 14";
    case BarcodeFormat::RSSExpanded:
        return "RSS Expanded";
    case BarcodeFormat::UPCA:
        return "UPC-A";
    case BarcodeFormat::UPCE:
        return "UPC-E";
    case BarcodeFormat::UPCEANExtension:
        return "UPC/EAN extension";
    }
    return "Unknown";
}

} // namespace platform
