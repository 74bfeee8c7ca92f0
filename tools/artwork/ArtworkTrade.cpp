// Our own artwork for the trade estimate's condition slider: the thumb (a white knob in a red ring)
// and the grey dot of each stop on the track.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

constexpr double kThumbSide = 28;
constexpr double kDotSide = 10;

void drawThumb(cairo_t* cr) {
    const double centre = kThumbSide / 2;
    // A soft shadow under the knob.
    setColour(cr, hex(0x000000, 0.18));
    cairo_arc(cr, centre, centre + 1, centre - 1, 0, 2 * kPi);
    cairo_fill(cr);
    setColour(cr, kWhite);
    cairo_arc(cr, centre, centre, centre - 2, 0, 2 * kPi);
    cairo_fill(cr);
    lineStyle(cr, kRed, 3);
    cairo_arc(cr, centre, centre, centre - 3.5, 0, 2 * kPi);
    cairo_stroke(cr);
    setColour(cr, kRed);
    cairo_arc(cr, centre, centre, 4, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawGrayDot(cairo_t* cr) {
    setColour(cr, kAccent);
    cairo_arc(cr, kDotSide / 2, kDotSide / 2, kDotSide / 2 - 0.5, 0, 2 * kPi);
    cairo_fill(cr);
    setColour(cr, kWhite);
    cairo_arc(cr, kDotSide / 2, kDotSide / 2, 1.5, 0, 2 * kPi);
    cairo_fill(cr);
}

void addTradeArtwork(std::vector<Artwork>& list) {
    list.push_back({"Cust_Thumb", kThumbSide, kThumbSide, drawThumb});
    list.push_back({"offer_gray_dot", kDotSide, kDotSide, drawGrayDot});
}

const ArtworkSheet kTradeSheet(addTradeArtwork);

} // namespace
} // namespace artwork
