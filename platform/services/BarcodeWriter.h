#pragma once
// Draws barcodes as bit matrices with zxing-cpp: Code 128 (the member card, coupons, locker codes)
// and QR Code. Turning a matrix into an image is the drawing code's job.
#include "platform/services/BarcodeFormat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Dark and light modules, rows top to bottom; the quiet zone is included.
class BarcodeMatrix {
public:
    BarcodeMatrix(int width, int height)
        : m_width(width), m_height(height), m_bits(std::size_t(width) * height) {}
    int width() const { return m_width; }
    int height() const { return m_height; }
    bool get(int x, int y) const { return m_bits[std::size_t(y) * m_width + x] != 0; }
    void set(int x, int y, bool dark) { m_bits[std::size_t(y) * m_width + x] = dark ? 1 : 0; }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_bits;
};

class BarcodeWriter {
public:
    // A matrix of at least `width` x `height` (0 for each: the smallest the symbol allows, one
    // pixel a module). nullopt for a format other than Code 128 and QR Code, or text the symbology
    // cannot carry (Code 128 takes ASCII only; empty text is never encoded).
    static std::optional<BarcodeMatrix> encode(const std::string& text, BarcodeFormat format, int width = 0,
                                               int height = 0, int margin = -1);
};

} // namespace platform
