// Our own artwork for the product search: the result row's grey star, the more-results row's
// refresh icon, the search field's magnifier and the barcode-scan button.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

constexpr double kStar = 14;

void drawGreyStar(cairo_t* cr) {
    const double c = kStar / 2;
    starPath(cr, c, c + 0.6, 6.6, 2.8);
    setColour(cr, kLightGrey);
    cairo_fill(cr);
}

// Two arcs chasing each other round a circle, each with its arrowhead: it reads as "loading more"
// while it spins.
void drawMoreResults(cairo_t* cr) {
    const double cx = 10, cy = 10, r = 6.5;
    lineStyle(cr, kRed, 1.8);
    for (double start : {-kPi / 2 + 0.35, kPi / 2 + 0.35}) {
        const double end = start + kPi - 0.7;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, start, end);
        arrowHead(cr, cx + r * std::cos(end), cy + r * std::sin(end), end + kPi / 2, 2.8);
    }
    cairo_stroke(cr);
}

void drawFieldMagnifier(cairo_t* cr) {
    lineStyle(cr, kGrey, 1.8);
    cairo_arc(cr, 9, 9, 5.2, 0, 2 * kPi);
    cairo_stroke(cr);
    lineStyle(cr, kGrey, 2.2);
    cairo_move_to(cr, 12.9, 12.9);
    cairo_line_to(cr, 17, 17);
    cairo_stroke(cr);
}

// A barcode's bars inside the corners of a viewfinder.
void drawBarcodeScan(cairo_t* cr, Colour c) {
    lineStyle(cr, c, 2);
    const double s = 30, m = 5, arm = 6;
    for (int corner = 0; corner < 4; ++corner) {
        const double x = corner % 2 ? s - m : m;
        const double y = corner / 2 ? s - m : m;
        const double dx = corner % 2 ? -arm : arm;
        const double dy = corner / 2 ? -arm : arm;
        cairo_move_to(cr, x + dx, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + dy);
    }
    cairo_stroke(cr);
    setColour(cr, c);
    const double widths[] = {1.5, 0.8, 2.2, 0.8, 1.2, 2.0, 0.8, 1.5};
    double x = 8.5;
    for (double w : widths) {
        cairo_rectangle(cr, x, 10, w, 10);
        x += w + 0.9;
    }
    cairo_fill(cr);
}

void addSearchArtwork(std::vector<Artwork>& list) {
    list.push_back({"icon_star_grey", kStar, kStar, [](cairo_t* cr) { drawGreyStar(cr); }});
    list.push_back({"icon_more_results", 20, 20, [](cairo_t* cr) { drawMoreResults(cr); }});
    list.push_back({"search_field_magnifier", 20, 20, [](cairo_t* cr) { drawFieldMagnifier(cr); }});
    list.push_back({"icon_barcode_scan", 30, 30, [](cairo_t* cr) { drawBarcodeScan(cr, kGrey); }});
    list.push_back({"icon_barcode_scan_on", 30, 30, [](cairo_t* cr) { drawBarcodeScan(cr, kRed); }});
}

const ArtworkSheet kSearchSheet(addSearchArtwork);

} // namespace
} // namespace artwork
