// Our own artwork for the shared widgets: the loading overlay's spinner and the no-data view's glyph.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// A ring with a comet: a faint full track, and an arc that brightens towards its round head. It turns
// about its centre, so the drawing is centred exactly on the canvas.
void drawLoadingSpinner(cairo_t* cr, double size) {
    const double centre = size / 2;
    const double width = size * 0.11;
    const double radius = centre - width / 2 - 1;

    lineStyle(cr, hex(0xffffff, 0.22), width);
    cairo_arc(cr, centre, centre, radius, 0, 2 * kPi);
    cairo_stroke(cr);

    // The tail fades out over three quarters of a turn, drawn as short overlapping steps.
    const int steps = 48;
    const double sweep = 1.5 * kPi;
    const double head = -kPi / 2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_width(cr, width);
    for (int i = 0; i < steps; ++i) {
        const double from = head - sweep + sweep * i / steps;
        const double to = head - sweep + sweep * (i + 1) / steps + 0.01;
        const double t = static_cast<double>(i + 1) / steps;
        setColour(cr, Colour{kRed.r, kRed.g, kRed.b, t * t});
        cairo_arc(cr, centre, centre, radius, from, to);
        cairo_stroke(cr);
    }
    // The round head.
    setColour(cr, kRed);
    cairo_arc(cr, centre + radius * std::cos(head), centre + radius * std::sin(head), width / 2, 0, 2 * kPi);
    cairo_fill(cr);
}

// An empty open box: what the no-data view shows over its message.
void drawNoDataGlyph(cairo_t* cr) {
    lineStyle(cr, kAccent, 2.5);
    // The box body.
    cairo_move_to(cr, 10, 24);
    cairo_line_to(cr, 10, 48);
    cairo_line_to(cr, 30, 56);
    cairo_line_to(cr, 50, 48);
    cairo_line_to(cr, 50, 24);
    cairo_move_to(cr, 30, 32);
    cairo_line_to(cr, 30, 56);
    // The rim, and the two flaps folded open.
    cairo_move_to(cr, 10, 24);
    cairo_line_to(cr, 30, 32);
    cairo_line_to(cr, 50, 24);
    cairo_move_to(cr, 10, 24);
    cairo_line_to(cr, 4, 16);
    cairo_line_to(cr, 23, 9);
    cairo_line_to(cr, 30, 16);
    cairo_move_to(cr, 50, 24);
    cairo_line_to(cr, 56, 16);
    cairo_line_to(cr, 37, 9);
    cairo_line_to(cr, 30, 16);
    cairo_stroke(cr);
}

void addWidgetArtwork(std::vector<Artwork>& list) {
    list.push_back({"loading_spinner", 44, 44, [](cairo_t* cr) { drawLoadingSpinner(cr, 44); }});
    list.push_back({"no_data_box", 60, 60, drawNoDataGlyph});
}

const ArtworkSheet kWidgetSheet(addWidgetArtwork);

} // namespace
} // namespace artwork
