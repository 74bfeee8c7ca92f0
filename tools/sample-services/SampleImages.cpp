#include "tools/sample-services/SampleImages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace samples {
namespace {

std::uint32_t crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            entries[n] = c;
        }
        return entries;
    }();
    std::uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes)
        crc = table[(crc ^ byte) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void chunk(std::string& out, std::string_view type, const std::string& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    putBigEndian(out, crc32(typed));
}

// zlib stream of stored (uncompressed) deflate blocks.
std::string storedZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t position = 0;
    do {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - position);
        const bool last = position + length == raw.size();
        out.push_back(last ? 1 : 0);
        out.push_back(static_cast<char>(length & 0xff));
        out.push_back(static_cast<char>(length >> 8));
        out.push_back(static_cast<char>(~length & 0xff));
        out.push_back(static_cast<char>((~length >> 8) & 0xff));
        out.append(raw, position, length);
        position += length;
    } while (position < raw.size());
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    putBigEndian(out, (b << 16) | a);
    return out;
}

std::uint32_t fnv(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text)
        hash = (hash ^ c) * 16777619u;
    return hash;
}

} // namespace

namespace {

// An 8-bit RGB PNG of `rgb` (width x height x 3 bytes, rows top to bottom).
std::string encodeRgbPng(const std::vector<unsigned char>& rgb, int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    chunk(png, "IHDR", header);
    const std::size_t row = 3 * static_cast<std::size_t>(width);
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + row));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.append(reinterpret_cast<const char*>(rgb.data()) + static_cast<std::size_t>(y) * row, row);
    }
    chunk(png, "IDAT", storedZlib(raw));
    chunk(png, "IEND", "");
    return png;
}

struct Rgb {
    double red, green, blue;
};

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t, a.blue + (b.blue - a.blue) * t};
}

// A box-art cover: the path's colour as a lit-from-above gradient, a dark platform band across the
// top, a light stripe across the lower part, a round emblem and two title bars, so each product's
// picture reads as a game case rather than a flat tile.
std::string boxArtPng(std::uint32_t hash) {
    constexpr int width = 96;
    constexpr int height = 128;
    const Rgb base{64.0 + (hash & 0x7f), 64.0 + ((hash >> 8) & 0x7f), 64.0 + ((hash >> 16) & 0x7f)};
    const Rgb white{250, 250, 250};
    const Rgb band{28, 28, 32};
    const Rgb emblem = mix(base, white, 0.6);
    const Rgb emblemCore = mix(base, Rgb{20, 20, 24}, 0.35);
    const double emblemX = 48;
    const double emblemY = 58 + static_cast<double>((hash >> 24) & 0x0f);
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            Rgb colour = mix(mix(base, white, 0.18), mix(base, Rgb{0, 0, 0}, 0.35), py / height);
            // A light stripe rising across the lower part of the cover.
            const double stripe = (height - py) - 0.45 * px;
            if (stripe > 22 && stripe < 34)
                colour = mix(colour, white, 0.22);
            // The emblem: a light disc with a darker core, edges smoothed over one pixel.
            const double distance = std::hypot(px - emblemX, py - emblemY);
            colour = mix(colour, emblem, std::clamp(23.0 - distance, 0.0, 1.0));
            colour = mix(colour, emblemCore, std::clamp(13.0 - distance, 0.0, 1.0));
            // Two title bars under the emblem.
            if (py > 96 && py < 102 && px > 18 && px < 78)
                colour = mix(colour, white, 0.85);
            if (py > 106 && py < 110 && px > 28 && px < 68)
                colour = mix(colour, white, 0.6);
            // The platform band, with a thin light rule under it.
            if (py < 14)
                colour = band;
            else if (py < 15)
                colour = mix(band, white, 0.7);
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
            rgb[at] = static_cast<unsigned char>(std::lround(colour.red));
            rgb[at + 1] = static_cast<unsigned char>(std::lround(colour.green));
            rgb[at + 2] = static_cast<unsigned char>(std::lround(colour.blue));
        }
    }
    return encodeRgbPng(rgb, width, height);
}

} // namespace

std::string SampleImages::solidPng(unsigned char red, unsigned char green, unsigned char blue, int width,
                                   int height) {
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int pixel = 0; pixel < width * height; ++pixel)
        rgb.insert(rgb.end(), {red, green, blue});
    return encodeRgbPng(rgb, width, height);
}

std::optional<std::string> SampleImages::forPath(std::string_view path,
                                                 const std::filesystem::path& fixturesFolder) {
    if ((!path.starts_with(kPrefix) && !path.starts_with(kSitePrefix)) ||
        path.find("..") != std::string_view::npos)
        return std::nullopt;
    if (!path.ends_with(".png") && !path.ends_with(".jpg"))
        return std::nullopt;
    if (!fixturesFolder.empty() && path.starts_with(kPrefix)) {
        const auto file = fixturesFolder / "images" / std::filesystem::path(path.substr(kPrefix.size()));
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) {
            std::ifstream in(file, std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (in.good() || in.eof())
                return bytes;
        }
    }
    const std::uint32_t hash = fnv(path);
    // Banners are wide, screenshots and video stills are of a screen's shape: plain tiles. The other
    // pictures are products' (and rewards') box art.
    const bool banner = path.find("/banners/") != std::string_view::npos;
    const bool screen =
        path.find("/screens/") != std::string_view::npos || path.find("/videos/") != std::string_view::npos;
    // The retailer's own site pictures (its no-image placeholder) stay plain.
    if (!banner && !screen && path.starts_with(kPrefix))
        return boxArtPng(hash);
    return solidPng(static_cast<unsigned char>(64 + (hash & 0x7f)),
                    static_cast<unsigned char>(64 + ((hash >> 8) & 0x7f)),
                    static_cast<unsigned char>(64 + ((hash >> 16) & 0x7f)), 64, banner ? 24 : 36);
}

} // namespace samples
