// Our own artwork for the Shop tab's menu: a line icon per preset search, the rows' chevrons and the
// saved-searches row's background pattern.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// Canvas side of each preset-search icon; circleBackdrop centres its disc at kIcon / 2 = 25 with
// radius 22, leaving a 3-unit margin on each side.
constexpr double kIcon = 50;

// Every shop icon calls this first, so the red strokes and fills that follow are painted over the
// pale disc.
void circleBackdrop(cairo_t* cr) {
    cairo_arc(cr, kIcon / 2, kIcon / 2, 22, 0, 2 * kPi);
    setColour(cr, hex(0xfdeceb));
    cairo_fill(cr);
}

// A game pad: a rounded body, a cross on the left, two buttons on the right.
void drawPad(cairo_t* cr, double cx, double cy, double scale) {
    // Every offset is multiplied by scale, so the same pad serves at 0.9 in drawMyConsoles and at
    // 0.55 in drawConsoles; at scale 1 the body is 26 x 14 with a corner radius of 6, centred on
    // (cx, cy).
    lineStyle(cr, kRed, 2);
    roundedRect(cr, cx - 13 * scale, cy - 7 * scale, 26 * scale, 14 * scale, 6 * scale);
    cairo_stroke(cr);
    // The cross is two separate subpaths, a horizontal bar and a vertical bar, stroked together.
    cairo_move_to(cr, cx - 8 * scale, cy);
    cairo_line_to(cr, cx - 2 * scale, cy);
    cairo_move_to(cr, cx - 5 * scale, cy - 3 * scale);
    cairo_line_to(cr, cx - 5 * scale, cy + 3 * scale);
    cairo_stroke(cr);
    setColour(cr, kRed);
    cairo_arc(cr, cx + 5 * scale, cy - 1.5 * scale, 1.6 * scale, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, cx + 8.5 * scale, cy + 1.5 * scale, 1.6 * scale, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawMyConsoles(cairo_t* cr) {
    circleBackdrop(cr);
    // At scale 0.9 the body spans y 20.7 to 33.3, so the heart, whose tip is at y 19, sits just
    // above it.
    drawPad(cr, 25, 27, 0.9);
    // A heart above it: the customer's own.
    setColour(cr, kRed);
    // Two mirrored cubic curves run from the tip at (25, 19) up to the dip at (25, 12) and back.
    cairo_move_to(cr, 25, 19);
    cairo_curve_to(cr, 19, 14, 21, 9, 25, 12);
    cairo_curve_to(cr, 29, 9, 31, 14, 25, 19);
    cairo_fill(cr);
}

void drawComingSoon(cairo_t* cr) {
    circleBackdrop(cr);
    lineStyle(cr, kRed, 2);
    roundedRect(cr, 14, 15, 22, 20, 3);
    cairo_stroke(cr);
    // A calendar: this line marks the header, and the two posts cross the top edge at y 15.
    cairo_move_to(cr, 14, 21);
    cairo_line_to(cr, 36, 21);
    cairo_move_to(cr, 19, 12);
    cairo_line_to(cr, 19, 17);
    cairo_move_to(cr, 31, 12);
    cairo_line_to(cr, 31, 17);
    cairo_stroke(cr);
    setColour(cr, kRed);
    // A filled square marks one day.
    cairo_rectangle(cr, 27, 26, 5, 5);
    cairo_fill(cr);
}

void drawGames(cairo_t* cr) {
    circleBackdrop(cr);
    // A game case with a disc peeking out.
    lineStyle(cr, kRed, 2);
    // The disc goes down first, and the case is painted over it, so only the part right of x 28
    // shows; in the other order the disc would cover the case.
    cairo_arc(cr, 29, 25, 8, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_arc(cr, 29, 25, 2, 0, 2 * kPi);
    cairo_stroke(cr);
    // This uses the backdrop's colour, so it hides the disc behind the case.
    setColour(cr, hex(0xfdeceb));
    cairo_rectangle(cr, 14, 13, 14, 24);
    cairo_fill(cr);
    // setColour replaced the source, so the red stroke style is set again.
    lineStyle(cr, kRed, 2);
    roundedRect(cr, 14, 13, 14, 24, 2);
    cairo_stroke(cr);
}

void drawConsoles(cairo_t* cr) {
    circleBackdrop(cr);
    lineStyle(cr, kRed, 2);
    roundedRect(cr, 12, 17, 26, 10, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 16, 22);
    cairo_line_to(cr, 24, 22);
    cairo_stroke(cr);
    // At scale 0.55 and cy 34 the pad's body spans y 30.15 to 37.85, below the console's box.
    drawPad(cr, 25, 34, 0.55);
}

void drawElectronics(cairo_t* cr) {
    circleBackdrop(cr);
    // Headphones.
    lineStyle(cr, kRed, 2);
    // Angles from pi to 2 pi sweep over the top, because cairo's y grows downward; the band ends
    // at x 15 and 35, where the ear pads sit.
    cairo_arc(cr, 25, 27, 10, kPi, 2 * kPi);
    cairo_stroke(cr);
    setColour(cr, kRed);
    roundedRect(cr, 13, 26, 5, 9, 2);
    cairo_fill(cr);
    roundedRect(cr, 32, 26, 5, 9, 2);
    cairo_fill(cr);
}

void drawAccessories(cairo_t* cr) {
    circleBackdrop(cr);
    // A charging cable's plug and a bolt.
    lineStyle(cr, kRed, 2);
    roundedRect(cr, 19, 12, 12, 14, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 22, 12);
    cairo_line_to(cr, 22, 8);
    cairo_move_to(cr, 28, 12);
    cairo_line_to(cr, 28, 8);
    // The cable runs from the plug's bottom edge down to y 40.
    cairo_move_to(cr, 25, 26);
    cairo_curve_to(cr, 25, 34, 18, 32, 18, 40);
    cairo_stroke(cr);
    setColour(cr, kRed);
    // A closed bolt polygon filled inside the plug's outline.
    cairo_move_to(cr, 26, 15);
    cairo_line_to(cr, 22.5, 20);
    cairo_line_to(cr, 25, 20);
    cairo_line_to(cr, 24, 24);
    cairo_line_to(cr, 27.5, 19);
    cairo_line_to(cr, 25, 19);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The colour is a parameter, so one shape gives both the accent and the white chevron.
void drawChevron(cairo_t* cr, Colour c) {
    lineStyle(cr, c, 2);
    cairo_move_to(cr, 8, 5);
    cairo_line_to(cr, 13, 10);
    cairo_line_to(cr, 8, 15);
    cairo_stroke(cr);
}

// The saved-searches row's tile: the brand red with faint diagonal stripes.
void drawWatchlistBackground(cairo_t* cr) {
    fillCanvas(cr, kRed, 20, 40);
    lineStyle(cr, kDarkRed, 3);
    // The x values run from -40 to 30 in steps of 10, giving eight lines of slope -1; starting
    // left of 0 lets lines that enter from the left edge still cross the tile, and lines wholly
    // outside the 20 x 40 canvas leave no mark.
    for (double x = -40; x < 40; x += 10) {
        cairo_move_to(cr, x, 40);
        cairo_line_to(cr, x + 40, 0);
    }
    cairo_stroke(cr);
}

// Each entry gives a name, a canvas width and height, and the callback that draws it.
void addShopArtwork(std::vector<Artwork>& list) {
    list.push_back({"shop_icon_my_consoles", kIcon, kIcon, [](cairo_t* cr) { drawMyConsoles(cr); }});
    list.push_back({"shop_icon_coming_soon", kIcon, kIcon, [](cairo_t* cr) { drawComingSoon(cr); }});
    list.push_back({"shop_icon_games", kIcon, kIcon, [](cairo_t* cr) { drawGames(cr); }});
    list.push_back({"shop_icon_consoles", kIcon, kIcon, [](cairo_t* cr) { drawConsoles(cr); }});
    list.push_back({"shop_icon_electronics", kIcon, kIcon, [](cairo_t* cr) { drawElectronics(cr); }});
    list.push_back({"shop_icon_accessories", kIcon, kIcon, [](cairo_t* cr) { drawAccessories(cr); }});
    list.push_back({"shop_row_chevron", 20, 20, [](cairo_t* cr) { drawChevron(cr, kAccent); }});
    list.push_back({"shop_row_chevron_white", 20, 20, [](cairo_t* cr) { drawChevron(cr, kWhite); }});
    list.push_back({"watchlist_background", 20, 40, [](cairo_t* cr) { drawWatchlistBackground(cr); }});
}

// This constructor runs before main and adds addShopArtwork to the list that allArtwork walks.
const ArtworkSheet kShopSheet(addShopArtwork);

} // namespace
} // namespace artwork
