// Our own artwork for the store pins and the store details: the map pin and the home-store pin, the
// call, directions and Maps actions, the home-store marks (not yet chosen, and chosen) and the
// check-in mark on the red button.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// A drop-shaped pin whose point is the bottom centre of the canvas.
void pinShape(cairo_t* cr, double w, double h) {
    // With w = 26, r = 11.5, cx = 13 and cy = 13: the 1.5 margin keeps the head inside the canvas,
    // and the point sits at (cx, h - 1).
    const double r = w / 2 - 1.5;
    const double cx = w / 2;
    const double cy = r + 1.5;
    cairo_move_to(cr, cx, h - 1);
    // The left flank curves up to the head's left edge, the arc crosses the top, and the mirrored
    // curve returns to the point.
    cairo_curve_to(cr, cx - r * 0.35, h - r * 0.9, cx - r, cy + r * 0.8, cx - r, cy);
    cairo_arc(cr, cx, cy, r, kPi, 2 * kPi);
    cairo_curve_to(cr, cx + r, cy + r * 0.8, cx + r * 0.35, h - r * 0.9, cx, h - 1);
    cairo_close_path(cr);
}

void drawPin(cairo_t* cr, Colour body, double w, double h) {
    // A soft shadow under the point.
    setColour(cr, hex(0x000000, 0.18));
    // The unit circle is added under a translate and scale, giving an ellipse 3 wide per w / 2 of
    // width and 3 tall at h - 1.5; restore comes before the fill, and the path keeps its shape.
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - 1.5);
    cairo_scale(cr, w / 4, 1.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    // Passing h - 1 lifts the point to h - 2, onto the shadow; fill_preserve keeps the path for
    // the dark red outline.
    pinShape(cr, w, h - 1);
    setColour(cr, body);
    cairo_fill_preserve(cr);
    lineStyle(cr, kDarkRed, 1.0);
    cairo_stroke(cr);
}

void drawMapPin(cairo_t* cr) {
    drawPin(cr, kRed, 26, 36);
    setColour(cr, kWhite);
    // For w = 26 the head's centre is (13, 13), so the white dot sits almost centred in it.
    cairo_arc(cr, 13, 12.5, 4.5, 0, 2 * kPi);
    cairo_fill(cr);
}

void house(cairo_t* cr, double x, double y, double s) {
    // For an s-sized square at (x, y): apex at the top centre, eaves at 0.45 s, walls inset by
    // 0.14 s, floor at 0.92 s.
    cairo_move_to(cr, x + s * 0.5, y);
    cairo_line_to(cr, x + s, y + s * 0.45);
    cairo_line_to(cr, x + s * 0.86, y + s * 0.45);
    cairo_line_to(cr, x + s * 0.86, y + s * 0.92);
    cairo_line_to(cr, x + s * 0.14, y + s * 0.92);
    cairo_line_to(cr, x + s * 0.14, y + s * 0.45);
    cairo_line_to(cr, x, y + s * 0.45);
    cairo_close_path(cr);
}

void drawHomeStorePin(cairo_t* cr) {
    drawPin(cr, kRed, 32, 42);
    setColour(cr, kWhite);
    // With s = 16 the house spans y 6 to 20.72 inside a head centred at (16, 16); the red door at
    // x 14.5 to 17.5 is centred on x 16 and reaches the floor.
    house(cr, 8, 6, 16);
    cairo_fill(cr);
    setColour(cr, kRed);
    cairo_rectangle(cr, 14.5, 14.5, 3, 6.2);
    cairo_fill(cr);
}

void drawCall(cairo_t* cr) {
    // A handset.
    lineStyle(cr, kRed, 4.0);
    cairo_move_to(cr, 6, 4);
    cairo_curve_to(cr, 2, 9, 8, 18, 19, 20);
    cairo_stroke(cr);
    setColour(cr, kRed);
    roundedRect(cr, 3, 2, 6, 5, 1.5);
    cairo_fill(cr);
    roundedRect(cr, 16, 16, 6, 5, 1.5);
    cairo_fill(cr);
}

// The diamond's corners touch 1 and 23 on the 24-unit canvas.
void drawDirections(cairo_t* cr) {
    // A diamond sign with a turning arrow.
    setColour(cr, kRed);
    cairo_move_to(cr, 12, 1);
    cairo_line_to(cr, 23, 12);
    cairo_line_to(cr, 12, 23);
    cairo_line_to(cr, 1, 12);
    cairo_close_path(cr);
    cairo_fill(cr);
    lineStyle(cr, kWhite, 2.0);
    // The shaft rises from (9, 17), then turns right to x 15, where the arrowhead points.
    cairo_move_to(cr, 9, 17);
    cairo_line_to(cr, 9, 12);
    cairo_line_to(cr, 15, 12);
    cairo_stroke(cr);
    cairo_move_to(cr, 13, 9);
    cairo_line_to(cr, 16, 12);
    cairo_line_to(cr, 13, 15);
    cairo_stroke(cr);
}

void drawMaps(cairo_t* cr) {
    // A folded map.
    lineStyle(cr, kRed, 2.0);
    cairo_move_to(cr, 2, 5);
    cairo_line_to(cr, 8, 2.5);
    cairo_line_to(cr, 16, 5);
    cairo_line_to(cr, 22, 2.5);
    cairo_line_to(cr, 22, 19);
    cairo_line_to(cr, 16, 21.5);
    cairo_line_to(cr, 8, 19);
    cairo_line_to(cr, 2, 21.5);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 8, 2.5);
    cairo_line_to(cr, 8, 19);
    cairo_move_to(cr, 16, 5);
    cairo_line_to(cr, 16, 21.5);
    cairo_stroke(cr);
}

void drawHomeUnset(cairo_t* cr) {
    lineStyle(cr, kRed, 1.8);
    // Scaled to 18 at (2, 1.5), the house spans x 2 to 20 of the 22-wide canvas, and drawHomeSet
    // fills the same outline.
    house(cr, 2, 1.5, 18);
    cairo_stroke(cr);
}

void drawHomeSet(cairo_t* cr) {
    setColour(cr, kGrey);
    house(cr, 2, 1.5, 18);
    cairo_fill(cr);
    lineStyle(cr, kWhite, 1.8);
    cairo_move_to(cr, 7, 11);
    cairo_line_to(cr, 10, 14);
    cairo_line_to(cr, 15, 8.5);
    cairo_stroke(cr);
}

void drawCheckInWhite(cairo_t* cr) {
    // A location mark with a tick.
    lineStyle(cr, kWhite, 2.0);
    // The arc sweeps 1.4 pi over the top; the line to (11, 21) and close_path then turn it into a
    // teardrop with its tip at the bottom.
    cairo_arc(cr, 11, 9, 7, kPi * 0.8, kPi * 2.2);
    cairo_line_to(cr, 11, 21);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 7.8, 9);
    cairo_line_to(cr, 10.2, 11.4);
    cairo_line_to(cr, 14.4, 6.8);
    cairo_stroke(cr);
}

// The sizes here match the w and h that drawPin receives, so each pin fills its canvas.
void addStoreDetailArtwork(std::vector<Artwork>& list) {
    list.push_back({"icon_mapannotation", 26, 36, drawMapPin});
    list.push_back({"icon_homestore", 32, 42, drawHomeStorePin});
    list.push_back({"icon_store_call", 24, 24, drawCall});
    list.push_back({"icon_store_directions", 24, 24, drawDirections});
    list.push_back({"icon_store_maps", 24, 24, drawMaps});
    list.push_back({"icon_homestore_unset", 22, 20, drawHomeUnset});
    list.push_back({"icon_homestore_set", 22, 20, drawHomeSet});
    list.push_back({"icon_checkin_white", 22, 22, drawCheckInWhite});
}

const ArtworkSheet kStoreDetailSheet(addStoreDetailArtwork);

} // namespace
} // namespace artwork
