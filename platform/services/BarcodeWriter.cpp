/*
 * Picks the zxing format for Code 128 or QR Code, encodes the text with zxing's writer, and copies
 * the resulting bit matrix into a BarcodeMatrix module by module. Empty text, other formats, Code
 * 128 text with bytes above 127, and any exception zxing throws all give nullopt.
 */
#include "platform/services/BarcodeWriter.h"

#include <BitMatrix.h>
#include <MultiFormatWriter.h>

#include <exception>

namespace platform {

std::optional<BarcodeMatrix> BarcodeWriter::encode(const std::string& text, BarcodeFormat format, int width,
                                                   int height, int margin) {
    if (text.empty())
        return std::nullopt;
    ZXing::BarcodeFormat zxFormat;
    switch (format) {
    case BarcodeFormat::Code128:
        zxFormat = ZXing::BarcodeFormat::Code128;
        // Every byte of a multibyte UTF-8 character is above 127, so any non-ASCII text is turned
        // away here.
        for (unsigned char c : text)
            if (c > 127)
                return std::nullopt;
        break;
    case BarcodeFormat::QRCode:
        zxFormat = ZXing::BarcodeFormat::QRCode;
        break;
    default:
        return std::nullopt;
    }
    try {
        ZXing::MultiFormatWriter writer(zxFormat);
        // A negative margin keeps zxing's default quiet zone.
        if (margin >= 0)
            writer.setMargin(margin);
        // QR text is encoded as UTF-8 bytes, matching the UTF-8 that BarcodeResult carries.
        if (zxFormat == ZXing::BarcodeFormat::QRCode)
            writer.setEncoding(ZXing::CharacterSet::UTF8);
        // A width and height of 0 ask for the symbol's smallest size; zxing may return a matrix
        // larger than the size asked for.
        const ZXing::BitMatrix bits = writer.encode(text, width, height);
        BarcodeMatrix matrix(bits.width(), bits.height());
        for (int y = 0; y < bits.height(); ++y)
            for (int x = 0; x < bits.width(); ++x)
                matrix.set(x, y, bits.get(x, y));
        return matrix;
    } catch (const std::exception&) {
        // zxing throws for text its symbology cannot carry.
        return std::nullopt;
    }
}

} // namespace platform
