// Our own artwork for the Trade Center: the estimate's condition slider (the thumb, a white knob in a
// red ring, and the grey dot of each stop on the track), and the collage of things to trade that
// rises at the bottom of the landing and the hub.
#include "tools/artwork/ArtworkDrawing.h"

#include <utility>

namespace artwork {
namespace {

// Every ring in drawThumb is measured from the centre at half this side (14), so changing the side
// rescales the whole knob, and the registered image takes the same size.
constexpr double kThumbSide = 28;
constexpr double kDotSide = 10;

void drawThumb(cairo_t* cr) {
    const double centre = kThumbSide / 2;
    // A soft shadow under the knob.
    setColour(cr, hex(0x000000, 0.18));
    // The shadow sits one unit lower with radius 13, so it reaches y = 15 + 13 = 28, exactly the
    // canvas bottom.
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

// A dot of radius 4.5 leaves half a unit of margin inside the 10-unit canvas, and a white pip of
// radius 1.5 is painted over its centre.
void drawGrayDot(cairo_t* cr) {
    setColour(cr, kAccent);
    cairo_arc(cr, kDotSide / 2, kDotSide / 2, kDotSide / 2 - 0.5, 0, 2 * kPi);
    cairo_fill(cr);
    setColour(cr, kWhite);
    cairo_arc(cr, kDotSide / 2, kDotSide / 2, 1.5, 0, 2 * kPi);
    cairo_fill(cr);
}

// The hill's end point uses these sizes, but every item and tag position in drawCollage is written
// as fixed numbers within this 290 by 120 canvas.
constexpr double kCollageWidth = 290;
constexpr double kCollageHeight = 120;

// A game case standing, its disc half out of it.
void drawCase(cairo_t* cr, double x, double y) {
    // The disc is painted first so the case drawn after covers it: the disc spans x+22 to x+66 and
    // the case x to x+40, so only its right part shows.
    setColour(cr, kWhite);
    cairo_arc(cr, x + 44, y + 34, 22, 0, 2 * kPi);
    // fill_preserve keeps the circle path so the same circle is then outlined in the accent
    // colour.
    cairo_fill_preserve(cr);
    lineStyle(cr, kAccent, 2);
    cairo_stroke(cr);
    lineStyle(cr, kLightGrey, 1.5);
    cairo_arc(cr, x + 44, y + 34, 13, 0, 2 * kPi);
    cairo_stroke(cr);
    setColour(cr, kLightGrey);
    cairo_arc(cr, x + 44, y + 34, 4, 0, 2 * kPi);
    cairo_fill(cr);
    setColour(cr, kRed);
    roundedRect(cr, x, y, 40, 58, 3);
    cairo_fill(cr);
    setColour(cr, kDarkRed);
    // The spine strip along the left edge is painted over the rounded case, which squares off its
    // left corners.
    cairo_rectangle(cr, x, y, 6, 58);
    cairo_fill(cr);
    setColour(cr, kWhite);
    roundedRect(cr, x + 11, y + 8, 23, 5, 2);
    cairo_fill(cr);
    setColour(cr, hex(0xffffff, 0.55));
    cairo_move_to(cr, x + 12, y + 44);
    cairo_line_to(cr, x + 22, y + 26);
    cairo_line_to(cr, x + 34, y + 44);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A game pad.
void drawController(cairo_t* cr, double cx, double cy) {
    setColour(cr, hex(0x3a3331));
    // The body is a capsule: two half circles of radius 13 centred at cx-22 and cx+22, joined by
    // the close path; new_sub_path stops the first arc from being joined to any earlier current
    // point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx - 22, cy + 4, 13, kPi / 2, 3 * kPi / 2);
    cairo_arc(cr, cx + 22, cy + 4, 13, -kPi / 2, kPi / 2);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, hex(0x3a3331));
    cairo_arc(cr, cx - 26, cy + 14, 10, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, cx + 26, cy + 14, 10, 0, 2 * kPi);
    cairo_fill(cr);
    setColour(cr, kWhite);
    // The D-pad is two crossing bars centred on (cx-23, cy+3): the horizontal one spans cx-29 to
    // cx-17, the vertical one cy-3 to cy+9.
    cairo_rectangle(cr, cx - 29, cy + 1, 12, 4);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 25, cy - 3, 4, 12);
    cairo_fill(cr);
    const Colour buttons[4] = {kRed, kGreen, hex(0xf2b705), hex(0x2f7bd6)};
    // Paired with dy, these place the four buttons in a diamond 5 units from (cx+23, cy+3): top,
    // right, left, bottom, each in the colour at the same index in buttons.
    const double dx[4] = {0, 5, -5, 0};
    const double dy[4] = {-5, 0, 0, 5};
    for (int i = 0; i < 4; ++i) {
        setColour(cr, buttons[i]);
        cairo_arc(cr, cx + 23 + dx[i], cy + 3 + dy[i], 2.4, 0, 2 * kPi);
        cairo_fill(cr);
    }
    setColour(cr, kGrey);
    cairo_arc(cr, cx - 8, cy + 12, 4, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, cx + 8, cy + 12, 4, 0, 2 * kPi);
    cairo_fill(cr);
}

// A phone lying slightly turned.
void drawPhone(cairo_t* cr, double x, double y) {
    // save and restore bound the translate and rotate, so drawCollage continues in its own
    // coordinates; the phone turns 0.12 radians about its top-left corner (x, y).
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, 0.12);
    setColour(cr, hex(0x2b2523));
    roundedRect(cr, 0, 0, 34, 62, 6);
    cairo_fill(cr);
    // The gradient runs diagonally across the screen; it is destroyed right after the fill, once
    // it is no longer needed as the source.
    cairo_pattern_t* glass = cairo_pattern_create_linear(0, 4, 30, 56);
    cairo_pattern_add_color_stop_rgb(glass, 0, 0.98, 0.55, 0.50);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.94, 0.19, 0.14);
    cairo_set_source(cr, glass);
    roundedRect(cr, 3, 6, 28, 48, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    setColour(cr, hex(0xffffff, 0.35));
    cairo_move_to(cr, 3, 6);
    cairo_line_to(cr, 20, 6);
    cairo_line_to(cr, 3, 34);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, kGrey);
    cairo_arc(cr, 17, 58, 2, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Headphones.
void drawHeadset(cairo_t* cr, double cx, double cy) {
    lineStyle(cr, kGrey, 5);
    // In cairo's y-down space, angles from 1.05π to 1.95π trace the upper arc over the ear cups,
    // with a small gap above each cup.
    cairo_arc(cr, cx, cy, 20, kPi * 1.05, kPi * 1.95);
    cairo_stroke(cr);
    setColour(cr, kRed);
    roundedRect(cr, cx - 26, cy - 6, 12, 22, 5);
    cairo_fill(cr);
    roundedRect(cr, cx + 14, cy - 6, 12, 22, 5);
    cairo_fill(cr);
    setColour(cr, kDarkRed);
    roundedRect(cr, cx - 23, cy - 2, 6, 14, 3);
    cairo_fill(cr);
    roundedRect(cr, cx + 17, cy - 2, 6, 14, 3);
    cairo_fill(cr);
}

// Painting order sets the layering: the hill, then the tags, then the items from left to right,
// each painting over the earlier ones where they overlap.
void drawCollage(cairo_t* cr) {
    // A soft red hill the things rest on.
    cairo_pattern_t* hill = cairo_pattern_create_linear(0, 70, 0, kCollageHeight);
    // Alpha fades from 0.16 at y 70 to 0.05 at the canvas bottom, in the red of kRed.
    cairo_pattern_add_color_stop_rgba(hill, 0, kRed.r, kRed.g, kRed.b, 0.16);
    cairo_pattern_add_color_stop_rgba(hill, 1, kRed.r, kRed.g, kRed.b, 0.05);
    cairo_set_source(cr, hill);
    cairo_move_to(cr, 0, kCollageHeight);
    // Both control points are at height 78, so the curve crests midway at (120 + 3·78 + 3·78 +
    // 120) / 8 = 88.5; the close path runs back along the bottom edge.
    cairo_curve_to(cr, 40, 78, 250, 78, kCollageWidth, kCollageHeight);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(hill);
    // Little price tags floating above.
    setColour(cr, hex(0xef3124, 0.85));
    // Each tag is a pentagon 24 wide and 12 tall, with its point at (x, y+6) on the left.
    for (const auto& [x, y] : {std::pair{112.0, 14.0}, std::pair{200.0, 8.0}}) {
        cairo_move_to(cr, x, y + 6);
        cairo_line_to(cr, x + 6, y);
        cairo_line_to(cr, x + 24, y);
        cairo_line_to(cr, x + 24, y + 12);
        cairo_line_to(cr, x + 6, y + 12);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    setColour(cr, kWhite);
    // The holes sit at x+7, y+6 of each tag, near its pointed end, so they must move together with
    // the pairs above.
    cairo_arc(cr, 119, 20, 1.6, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_arc(cr, 207, 14, 1.6, 0, 2 * kPi);
    cairo_fill(cr);
    drawCase(cr, 34, 44);
    drawController(cr, 150, 78);
    drawPhone(cr, 204, 36);
    drawHeadset(cr, 262, 84);
}

void addTradeArtwork(std::vector<Artwork>& list) {
    // Each entry's width and height match the canvas its drawing function is written for.
    list.push_back({"Cust_Thumb", kThumbSide, kThumbSide, drawThumb});
    list.push_back({"offer_gray_dot", kDotSide, kDotSide, drawGrayDot});
    list.push_back({"trade_landing_collage", kCollageWidth, kCollageHeight, drawCollage});
}

const ArtworkSheet kTradeSheet(addTradeArtwork);

} // namespace
} // namespace artwork
