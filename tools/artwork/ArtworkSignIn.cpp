// Our own backdrop for the sign-in screen: the brand's red header with its darker diagonal band
// (as on the splash), over a light page that the form's white card and buttons stand out from.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

void drawSignInBackdrop(cairo_t* cr, double w, double h) {
    fillCanvas(cr, kOffWhite, w, h);

    // The header ends on a gentle slant, lower on the left.
    const double headerLeft = 150;
    const double headerRight = 126;
    setColour(cr, kRed);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, headerRight);
    cairo_line_to(cr, 0, headerLeft);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);

    // The splash's band, cut to the header.
    cairo_save(cr);
    cairo_clip(cr);
    setColour(cr, kDarkRed);
    cairo_move_to(cr, 0, 118);
    cairo_line_to(cr, w, 8);
    cairo_line_to(cr, w, 58);
    cairo_line_to(cr, 0, 168);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);

    // A faint echo of the band across the foot of the page.
    setColour(cr, hex(0xef3124, 0.06));
    cairo_move_to(cr, 0, h * 0.92);
    cairo_line_to(cr, w, h * 0.70);
    cairo_line_to(cr, w, h * 0.80);
    cairo_line_to(cr, 0, h * 1.02);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void addSignInArtwork(std::vector<Artwork>& list) {
    list.push_back({"login_background", 320, 568, [](cairo_t* cr) { drawSignInBackdrop(cr, 320, 568); }});
}

const ArtworkSheet kSignInSheet(addSignInArtwork);

} // namespace
} // namespace artwork
