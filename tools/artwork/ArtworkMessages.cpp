// Our own artwork for the message inbox: the round check box of a message row in edit mode, empty
// and ticked.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

constexpr double kSide = 22;

void drawCheckBoxOff(cairo_t* cr) {
    setColour(cr, kWhite);
    cairo_arc(cr, kSide / 2, kSide / 2, kSide / 2 - 1.5, 0, 2 * kPi);
    cairo_fill_preserve(cr);
    lineStyle(cr, kAccent, 1.5);
    cairo_stroke(cr);
}

void drawCheckBoxOn(cairo_t* cr) {
    setColour(cr, kRed);
    cairo_arc(cr, kSide / 2, kSide / 2, kSide / 2 - 1, 0, 2 * kPi);
    cairo_fill(cr);
    lineStyle(cr, kWhite, 2.2);
    cairo_move_to(cr, 6.5, 11.5);
    cairo_line_to(cr, 9.8, 14.8);
    cairo_line_to(cr, 15.8, 7.8);
    cairo_stroke(cr);
}

void addMessageArtwork(std::vector<Artwork>& list) {
    list.push_back({"checkbox_off", kSide, kSide, drawCheckBoxOff});
    list.push_back({"checkbox_on", kSide, kSide, drawCheckBoxOn});
}

const ArtworkSheet kMessageSheet(addMessageArtwork);

} // namespace
} // namespace artwork
