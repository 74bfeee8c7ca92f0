// Our own artwork for the shared controls: the selected segment's bar and the radio marks.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// The selected segment: white with the red bar along its bottom edge. It is stretched over the
// segment, so every column is the same.
void drawSegmentBar(cairo_t* cr, double w, double h) {
    fillCanvas(cr, kWhite, w, h);
    setColour(cr, kRed);
    cairo_rectangle(cr, 0, h - 4, w, 4);
    cairo_fill(cr);
}

void drawRadioMark(cairo_t* cr, bool chosen) {
    const double centre = 10, radius = 8.5;
    cairo_arc(cr, centre, centre, radius, 0, 2 * kPi);
    setColour(cr, kWhite);
    cairo_fill_preserve(cr);
    lineStyle(cr, chosen ? kRed : kGrey, 1.5);
    cairo_stroke(cr);
    if (chosen) {
        setColour(cr, kRed);
        cairo_arc(cr, centre, centre, 4.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

void addControlArtwork(std::vector<Artwork>& list) {
    list.push_back(
        {"white_background_with_red_bar", 20, 50, [](cairo_t* cr) { drawSegmentBar(cr, 20, 50); }});
    list.push_back({"radio_option_off", 20, 20, [](cairo_t* cr) { drawRadioMark(cr, false); }});
    list.push_back({"radio_option_on", 20, 20, [](cairo_t* cr) { drawRadioMark(cr, true); }});
}

const ArtworkSheet kControlSheet(addControlArtwork);

} // namespace
} // namespace artwork
