// Our own artwork for the store card: the disclosure arrow, the open-now dot, the home-store mark
// and the availability checks (an empty ring, and a green disc with a white tick).
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

void drawDisclosureArrow(cairo_t* cr) {
    lineStyle(cr, kAccent, 2.0);
    cairo_move_to(cr, 2.5, 2.5);
    cairo_line_to(cr, 7.5, 8);
    cairo_line_to(cr, 2.5, 13.5);
    cairo_stroke(cr);
}

void drawOpenDot(cairo_t* cr) {
    setColour(cr, kGreen);
    cairo_arc(cr, 4, 4, 3.5, 0, 2 * kPi);
    cairo_fill(cr);
}

// A small house: roof, walls and a door cut out of them.
void drawHomeStoreMark(cairo_t* cr) {
    setColour(cr, kRed);
    cairo_move_to(cr, 7, 1);
    cairo_line_to(cr, 13.5, 7);
    cairo_line_to(cr, 11.5, 7);
    cairo_line_to(cr, 11.5, 13);
    cairo_line_to(cr, 2.5, 13);
    cairo_line_to(cr, 2.5, 7);
    cairo_line_to(cr, 0.5, 7);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, kWhite);
    cairo_rectangle(cr, 5.75, 9, 2.5, 4);
    cairo_fill(cr);
}

void drawAvailabilityOff(cairo_t* cr) {
    lineStyle(cr, kLightGrey, 1.5);
    cairo_arc(cr, 9, 9, 7.75, 0, 2 * kPi);
    cairo_stroke(cr);
}

void drawAvailabilityOn(cairo_t* cr) {
    setColour(cr, kGreen);
    cairo_arc(cr, 9, 9, 8.5, 0, 2 * kPi);
    cairo_fill(cr);
    lineStyle(cr, kWhite, 2.0);
    cairo_move_to(cr, 5, 9.5);
    cairo_line_to(cr, 8, 12.5);
    cairo_line_to(cr, 13, 6);
    cairo_stroke(cr);
}

void addStoreArtwork(std::vector<Artwork>& list) {
    list.push_back({"store_disclosure_arrow", 10, 16, drawDisclosureArrow});
    list.push_back({"store_open_dot", 8, 8, drawOpenDot});
    list.push_back({"store_home_icon", 14, 14, drawHomeStoreMark});
    list.push_back({"store_availability_off", 18, 18, drawAvailabilityOff});
    list.push_back({"store_availability_on", 18, 18, drawAvailabilityOn});
}

const ArtworkSheet kStoreSheet(addStoreArtwork);

} // namespace
} // namespace artwork
