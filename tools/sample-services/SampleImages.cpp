#include "tools/sample-services/SampleImages.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>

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

std::string SampleImages::solidPng(unsigned char red, unsigned char green, unsigned char blue, int width,
                                   int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(width));
    putBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    chunk(png, "IHDR", header);
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (1 + 3 * static_cast<std::size_t>(width)));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        for (int x = 0; x < width; ++x) {
            raw.push_back(static_cast<char>(red));
            raw.push_back(static_cast<char>(green));
            raw.push_back(static_cast<char>(blue));
        }
    }
    chunk(png, "IDAT", storedZlib(raw));
    chunk(png, "IEND", "");
    return png;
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
    // Banners are wide, screenshots and video stills are of a screen's shape; everything else is a
    // box-art tile.
    const bool banner = path.find("/banners/") != std::string_view::npos;
    const bool screen =
        path.find("/screens/") != std::string_view::npos || path.find("/videos/") != std::string_view::npos;
    return solidPng(static_cast<unsigned char>(64 + (hash & 0x7f)),
                    static_cast<unsigned char>(64 + ((hash >> 8) & 0x7f)),
                    static_cast<unsigned char>(64 + ((hash >> 16) & 0x7f)),
                    banner   ? 64
                    : screen ? 64
                             : 24,
                    banner   ? 24
                    : screen ? 36
                             : 32);
}

} // namespace samples
