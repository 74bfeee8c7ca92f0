/*
 * Draws a made-up town over the land-coloured background: it picks a street spacing from the zoom,
 * walks the grid cells covering the visible map rect, paints each cell as a block, park, water or
 * bare land from a hash of the cell, then paints the streets along the grid lines. The drawing
 * depends only on the visible map rect, the bounds and the hash.
 */
#include "stores/views/HVStoreMapView.h"

#include "platform/ui/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const platform::Color kLand = platform::Color::fromRGB255(238, 234, 226);
const platform::Color kBlock = platform::Color::fromRGB255(228, 223, 214);
const platform::Color kPark = platform::Color::fromRGB255(200, 226, 190);
const platform::Color kWater = platform::Color::fromRGB255(174, 206, 232);
const platform::Color kStreet = platform::Color::fromRGB255(255, 255, 255);
const platform::Color kRoad = platform::Color::fromRGB255(252, 226, 150);
const platform::Color kRoadEdge = platform::Color::fromRGB255(226, 196, 120);

// A steady pseudo-random number for a cell of the grid.
std::uint32_t cellHash(std::int64_t x, std::int64_t y, std::uint32_t salt) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^
                      static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full ^ salt;
    // Shifts and a multiply mix the bits so that neighbouring cells get unrelated values; the low
    // 32 bits are returned.
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

} // namespace

// Cells left as bare land, and the gaps between blocks, show this background.
HVStoreMapView::HVStoreMapView(const platform::Rect& frame) : platform::MapView(frame) {
    setBackgroundColor(kLand);
}

void HVStoreMapView::draw(platform::GraphicsContext& context, const platform::Rect&) {
    const platform::Rect b = bounds();
    const platform::Rect visible = visibleMapRect();
    if (visible.width() <= 0 || visible.height() <= 0 || b.width() <= 0)
        return;
    const double scale = b.width() / visible.width(); // points per map point
    // Streets about 40 points apart whatever the zoom, on a grid of whole powers of two so that a
    // street keeps its place as the map zooms.
    const double step = std::pow(2.0, std::round(std::log2(std::max(1.0, 40.0 / scale))));
    const auto toX = [&](double mx) { return (mx - visible.x()) * scale; };
    const auto toY = [&](double my) { return (my - visible.y()) * scale; };
    // The ranges reach one cell past each edge, so blocks and streets cut by the edge are still
    // drawn.
    const auto firstX = static_cast<std::int64_t>(std::floor(visible.minX() / step)) - 1;
    const auto lastX = static_cast<std::int64_t>(std::ceil(visible.maxX() / step)) + 1;
    const auto firstY = static_cast<std::int64_t>(std::floor(visible.minY() / step)) - 1;
    const auto lastY = static_cast<std::int64_t>(std::ceil(visible.maxY() / step)) + 1;
    // With a scale of 0.5, 40 / 0.5 = 80 and log2 80 ≈ 6.32 rounds to 6, so the step is 64 map
    // points and each cell is 64 × 0.5 = 32 points wide.
    const double cell = step * scale;
    // The salt is the step's exponent, so each zoom level lays out its own blocks.
    const auto salt = static_cast<std::uint32_t>(std::log2(step));

    // Blocks: most are built up, some are parks, a run of them is a lake.
    for (auto ix = firstX; ix <= lastX; ++ix)
        for (auto iy = firstY; iy <= lastY; ++iy) {
            const std::uint32_t h = cellHash(ix, iy, salt);
            const platform::Rect block(toX(ix * step) + 3, toY(iy * step) + 3, cell - 6, cell - 6);
            // Water is tested first, so a hash divisible by both 23 and 7 is water. Water is grown
            // back by 3 to fill the whole cell, so neighbouring water cells join into one lake.
            // Hashes divisible by 3 that are neither water nor park get nothing and show bare
            // land.
            if (h % 23 == 0) {
                context.setFillColor(kWater);
                context.fillRect(block.insetBy(-3, -3));
            } else if (h % 7 == 0) {
                context.setFillColor(kPark);
                context.fillRect(block);
            } else if (h % 3 != 0) {
                context.setFillColor(kBlock);
                context.fillRect(block.insetBy(cell * 0.08, cell * 0.08));
            }
        }

    // Streets, with every fourth one a main road.
    const double street = std::clamp(cell * 0.09, 2.0, 4.0);
    const double road = street * 2;
    // Minor streets are painted in the first pass and main roads in the second, so a main road
    // lies over the streets it crosses.
    for (int pass = 0; pass < 2; ++pass)
        for (auto ix = firstX; ix <= lastX; ++ix) {
            // ix % 4 is also 0 for negative multiples of four, so the main roads stay four lines
            // apart on both sides of zero.
            const bool main = ix % 4 == 0;
            if (main != (pass == 1))
                continue;
            const double x = toX(ix * step);
            if (main) {
                // The edge colour is painted one point wider than the road, which leaves half a
                // point of outline on each side.
                context.setFillColor(kRoadEdge);
                context.fillRect(platform::Rect(x - road / 2 - 0.5, 0, road + 1, b.height()));
            }
            context.setFillColor(main ? kRoad : kStreet);
            context.fillRect(
                platform::Rect(x - (main ? road : street) / 2, 0, main ? road : street, b.height()));
        }
    // The horizontal lines are painted after the vertical ones, so they lie over them.
    for (int pass = 0; pass < 2; ++pass)
        for (auto iy = firstY; iy <= lastY; ++iy) {
            const bool main = iy % 4 == 0;
            if (main != (pass == 1))
                continue;
            const double y = toY(iy * step);
            if (main) {
                context.setFillColor(kRoadEdge);
                context.fillRect(platform::Rect(0, y - road / 2 - 0.5, b.width(), road + 1));
            }
            context.setFillColor(main ? kRoad : kStreet);
            context.fillRect(
                platform::Rect(0, y - (main ? road : street) / 2, b.width(), main ? road : street));
        }
}
