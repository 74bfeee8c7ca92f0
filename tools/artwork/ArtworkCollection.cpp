// Our own artwork for the collection screens: the pre-order rows' order-type icons (a shop front for
// pick-up, a parcel van for delivery) and the small row arrow.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// A shop front with an awning and a door, 16 x 14.
void drawPreorderStore(cairo_t* cr) {
    lineStyle(cr, kRed, 1.4);
    cairo_move_to(cr, 1.5, 5);
    cairo_line_to(cr, 3, 1.5);
    cairo_line_to(cr, 13, 1.5);
    cairo_line_to(cr, 14.5, 5);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 2.5, 5.5);
    cairo_line_to(cr, 2.5, 12.8);
    cairo_line_to(cr, 13.5, 12.8);
    cairo_line_to(cr, 13.5, 5.5);
    cairo_stroke(cr);
    setColour(cr, kRed);
    cairo_rectangle(cr, 6.3, 8, 3.4, 4.8);
    cairo_fill(cr);
}

// A parcel van seen from the side, 20 x 14.
void drawPreorderShip(cairo_t* cr) {
    lineStyle(cr, kRed, 1.4);
    cairo_rectangle(cr, 1, 2, 11, 8);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 4.5);
    cairo_line_to(cr, 16, 4.5);
    cairo_line_to(cr, 19, 7.5);
    cairo_line_to(cr, 19, 10);
    cairo_line_to(cr, 12, 10);
    cairo_stroke(cr);
    setColour(cr, kRed);
    for (double x : {4.5, 15.5}) {
        cairo_arc(cr, x, 11.5, 1.9, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// A thin grey chevron pointing right, 8 x 13.
void drawNavArrowSmall(cairo_t* cr) {
    lineStyle(cr, kAccent, 1.8);
    cairo_move_to(cr, 2, 1.5);
    cairo_line_to(cr, 6.5, 6.5);
    cairo_line_to(cr, 2, 11.5);
    cairo_stroke(cr);
}

void addCollectionArtwork(std::vector<Artwork>& list) {
    list.push_back({"preorders_store_icon_red", 16, 14, drawPreorderStore});
    list.push_back({"preorders_ship_icon_red", 20, 14, drawPreorderShip});
    list.push_back({"Icon_NavArrow_Small", 8, 13, drawNavArrowSmall});
}

const ArtworkSheet kCollectionSheet(addCollectionArtwork);

} // namespace
} // namespace artwork
