// Our own artwork for the home screen: the three built-in promotion banners, the search field and
// its buttons, the call-to-action arrow, and the hand-drawn arrows and gestures of the coach marks.
#include "tools/artwork/ArtworkDrawing.h"

#include <string>
#include <utility>
#include <vector>

namespace artwork {
namespace {

// The carousel fills the screen above the tab bar, status bar included.
constexpr double kBannerWidth = 320;
// Each banner entry in the artwork lists is sized from these two values, and headline fits its
// title to kBannerWidth less a margin, so the banner drawings' coordinates assume a 320 by 520
// canvas.
constexpr double kBannerHeight = 520;

// --- Pieces ---

void textAt(cairo_t* cr, const std::string& text, double size, bool bold, double x, double y,
            double tracking = 0, bool centred = true) {
    // Each byte is drawn as its own glyph so that `tracking` can be added between letters. All
    // advances are measured first because centring needs the run's full width before the first
    // letter is placed.
    cairo_select_font_face(cr, kWordmarkFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    double total = 0;
    std::vector<double> advances;
    for (char ch : text) {
        const char letter[2] = {ch, '\0'};
        cairo_text_extents_t extents;
        cairo_text_extents(cr, letter, &extents);
        advances.push_back(extents.x_advance);
        total += extents.x_advance;
    }
    // size() is unsigned, so on an empty string size() - 1 would wrap to a huge count; the guard
    // keeps total at 0, and nothing is drawn.
    if (!text.empty())
        total += tracking * static_cast<double>(text.size() - 1);
    // Worked example: with advances summing to 100 and tracking 2 over five letters, total is 108,
    // so a centred run starts at x - 54. When not centred, x is the left edge. In both cases y is
    // the baseline.
    double pen = centred ? x - total / 2 : x;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char letter[2] = {text[i], '\0'};
        cairo_move_to(cr, pen, y);
        cairo_show_text(cr, letter);
        // The pen steps by the same advance plus tracking that went into total, so the last letter
        // ends exactly where the centring assumed.
        pen += advances[i] + tracking;
    }
}

// The gradient runs from y 0 to y h over a w by h rectangle. The pattern is destroyed after the
// fill because the context holds its own reference while it stays the source.
void verticalGradient(cairo_t* cr, double w, double h, Colour top, Colour bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// The colour fades from its own alpha at the centre to fully transparent at `radius`. The fill is
// clipped to that circle, so nothing beyond it is touched.
void glow(cairo_t* cr, double cx, double cy, double radius, Colour colour) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, colour.r, colour.g, colour.b, colour.a);
    cairo_pattern_add_color_stop_rgba(pattern, 1, colour.r, colour.g, colour.b, 0);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

// Darkens the top (behind the status bar, drawer and search field) and the bottom (behind the
// call-to-action and the page dots), so the screen's own white controls always read.
void controlShades(cairo_t* cr, double w, double h) {
    // The top band is 130 high and fades from 0.45 black to nothing. Every banner calls this last,
    // so the shade darkens the art drawn under it as well.
    cairo_pattern_t* top = cairo_pattern_create_linear(0, 0, 0, 130);
    cairo_pattern_add_color_stop_rgba(top, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(top, 1, 0, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, w, 130);
    cairo_set_source(cr, top);
    cairo_fill(cr);
    cairo_pattern_destroy(top);
    // The gradient's own coordinates start at h - 140 so it lines up with the rectangle. On a 520
    // high banner, it runs from clear at y 380 to 0.55 black at y 520.
    cairo_pattern_t* bottom = cairo_pattern_create_linear(0, h - 140, 0, h);
    cairo_pattern_add_color_stop_rgba(bottom, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(bottom, 1, 0, 0, 0, 0.55);
    cairo_rectangle(cr, 0, h - 140, w, 140);
    cairo_set_source(cr, bottom);
    cairo_fill(cr);
    cairo_pattern_destroy(bottom);
}

// Thin diagonal lines over the background, for texture.
void diagonalLines(cairo_t* cr, double w, double h, Colour colour, double spacing) {
    setColour(cr, colour);
    cairo_set_line_width(cr, 1);
    // Each line rises at 45 degrees from (x, h) to (x + h, 0). Starting at -h lets lines that
    // begin left of the canvas still cross its lower-left part. With w 320, h 520 and spacing 14,
    // that is 60 lines, all stroked at once.
    for (double x = -h; x < w; x += spacing) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
    }
    cairo_stroke(cr);
}

// Four curves join the four points at distance `size`. Both control points of each curve sit at
// 0.15 size from the centre, which pinches the sides into a four-pointed star.
void sparkle(cairo_t* cr, double cx, double cy, double size, Colour colour) {
    setColour(cr, colour);
    cairo_move_to(cr, cx, cy - size);
    cairo_curve_to(cr, cx + size * 0.15, cy - size * 0.15, cx + size * 0.15, cy - size * 0.15, cx + size, cy);
    cairo_curve_to(cr, cx + size * 0.15, cy + size * 0.15, cx + size * 0.15, cy + size * 0.15, cx, cy + size);
    cairo_curve_to(cr, cx - size * 0.15, cy + size * 0.15, cx - size * 0.15, cy + size * 0.15, cx - size, cy);
    cairo_curve_to(cr, cx - size * 0.15, cy - size * 0.15, cx - size * 0.15, cy - size * 0.15, cx, cy - size);
    cairo_fill(cr);
}

// A game case seen from the front, turned by `angle` round its centre.
void gameCase(cairo_t* cr, double cx, double cy, double w, double h, double angle, Colour body, Colour art) {
    // The case is drawn around the origin in a translated and rotated frame, so `angle` turns
    // every part together. The restore at the end undoes the frame for later drawing.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    // Its shadow, then the case, the cover art and the band at the top.
    setColour(cr, hex(0x000000, 0.35));
    // The shadow is the same box offset 4 right and 6 down, drawn first so the case covers most of
    // it.
    roundedRect(cr, -w / 2 + 4, -h / 2 + 6, w, h, 6);
    cairo_fill(cr);
    setColour(cr, body);
    roundedRect(cr, -w / 2, -h / 2, w, h, 6);
    cairo_fill(cr);
    setColour(cr, art);
    // The art panel is inset 6 on the sides and bottom and starts 18 from the top. That leaves
    // room for the 7 high white band at offset 6.
    roundedRect(cr, -w / 2 + 6, -h / 2 + 18, w - 12, h - 24, 3);
    cairo_fill(cr);
    setColour(cr, hex(0xffffff, 0.9));
    cairo_rectangle(cr, -w / 2 + 6, -h / 2 + 6, w - 12, 7);
    cairo_fill(cr);
    // A simple mountain and sun on the cover.
    setColour(cr, hex(0xffffff, 0.25));
    // The mountain's points are fractions of w and h, so it scales with the case. It starts at the
    // art panel's lower-left corner and closes along the panel's bottom.
    cairo_move_to(cr, -w / 2 + 6, h / 2 - 6);
    cairo_line_to(cr, -w / 6, h / 6);
    cairo_line_to(cr, w / 12, h / 3);
    cairo_line_to(cr, w / 3, 0);
    cairo_line_to(cr, w / 2 - 6, h / 4);
    cairo_line_to(cr, w / 2 - 6, h / 2 - 6);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_arc(cr, w / 6, -h / 5, w / 10, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Two arrows chasing each other round a circle: the sign of trading.
void tradeCircle(cairo_t* cr, double cx, double cy, double radius, Colour colour, double width) {
    // The two arcs each span pi - 2 gap, one starting at pi + gap and one at gap, so with gap 0.5
    // a 1 radian space separates them. For example, the first runs from about 3.64 to 5.78.
    lineStyle(cr, colour, width);
    const double gap = 0.5;
    for (double start : {kPi + gap, gap}) {
        const double end = start + kPi - 2 * gap;
        // The new sub-path stops the arc from joining a line to any current point left over from
        // before.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, radius, start, end);
        cairo_stroke(cr);
        const double tipX = cx + radius * std::cos(end);
        const double tipY = cy + radius * std::sin(end);
        // With angles growing clockwise on screen, the arc's direction of travel at `end` is end
        // plus a quarter turn, so the head points along the arc.
        arrowHead(cr, tipX, tipY, end + kPi / 2, width * 3.2);
        cairo_stroke(cr);
    }
}

// A game controller outline centred on (cx, cy), `w` wide.
void controller(cairo_t* cr, double cx, double cy, double w, Colour colour, double width) {
    // The outline is designed on a 64-unit grid and scaled by s. For the pre-owned banner, w 190
    // gives s of about 2.97.
    const double s = w / 64;
    lineStyle(cr, colour, width);
    // The same half outline is traced twice, with x mirrored by `side`. Each half starts with its
    // own move_to, and one stroke draws both.
    for (double side : {1.0, -1.0}) {
        auto x = [&](double px) { return cx + side * px * s; };
        auto y = [&](double py) { return cy + py * s; };
        cairo_move_to(cr, x(0), y(-12));
        cairo_line_to(cr, x(15), y(-12));
        cairo_curve_to(cr, x(23), y(-12), x(27.5), y(-8), x(29), y(-1));
        cairo_line_to(cr, x(32), y(13));
        cairo_curve_to(cr, x(33.2), y(19), x(27.5), y(22), x(23.5), y(17.5));
        cairo_line_to(cr, x(17), y(10));
        cairo_line_to(cr, x(0), y(10));
    }
    cairo_stroke(cr);
    // A cross on the left handle, centred 14.5 units left of and 1.5 above the centre.
    cairo_move_to(cr, cx - 18.5 * s, cy - 1.5 * s);
    cairo_line_to(cr, cx - 10.5 * s, cy - 1.5 * s);
    cairo_move_to(cr, cx - 14.5 * s, cy - 5.5 * s);
    cairo_line_to(cr, cx - 14.5 * s, cy + 2.5 * s);
    cairo_stroke(cr);
    setColour(cr, colour);
    // Two filled buttons on the right, given in the same 64-unit grid as the outline.
    for (auto [bx, by] : {std::pair{12.0, -3.5}, std::pair{17.5, 1.0}}) {
        cairo_arc(cr, cx + bx * s, cy + by * s, 2.4 * s, 0, 2 * kPi);
        cairo_fill(cr);
    }
}

// The headline and the line under it, centred, with a short rule between.
void headline(cairo_t* cr, const std::string& title, const std::string& subtitle, double y, Colour accent) {
    // As large as fits across the banner with a margin.
    double size = 34;
    cairo_select_font_face(cr, kWordmarkFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // The size shrinks by 1 from 34 until the title plus 1.5 per letter, matching the tracking
    // textAt adds, fits within 284 (320 less 36). If the loop reaches 18 it stops there whether
    // the title fits or not.
    for (; size > 18; size -= 1) {
        cairo_set_font_size(cr, size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr, title.c_str(), &extents);
        if (extents.x_advance + 1.5 * static_cast<double>(title.size()) <= kBannerWidth - 36)
            break;
    }
    setColour(cr, kWhite);
    textAt(cr, title, size, true, kBannerWidth / 2, y, 1.5);
    setColour(cr, accent);
    // A 48 by 3 rule centred under the title, 14 below its baseline, in the accent colour.
    cairo_rectangle(cr, kBannerWidth / 2 - 24, y + 14, 48, 3);
    cairo_fill(cr);
    setColour(cr, hex(0xffffff, 0.85));
    // The subtitle is always 14 point and is not fitted to the banner's width.
    textAt(cr, subtitle, 14, false, kBannerWidth / 2, y + 40);
}

// --- The built-in promotions ---

void drawTradePromo(cairo_t* cr) {
    // The layers go from back to front: ground, texture, glow, trade circle, the two cases over
    // the circle, and then the headline with its baseline at 376. The shades come last, over
    // everything.
    const double w = kBannerWidth, h = kBannerHeight;
    verticalGradient(cr, w, h, hex(0x2b1512), hex(0x7a140d));
    diagonalLines(cr, w, h, hex(0xffffff, 0.035), 14);
    glow(cr, w / 2, 250, 190, hex(0xef3124, 0.55));
    tradeCircle(cr, w / 2, 245, 96, hex(0xffffff, 0.9), 5);
    gameCase(cr, w / 2 - 42, 248, 74, 100, -0.16, hex(0x1b1b1b), hex(0x2680cd));
    gameCase(cr, w / 2 + 42, 242, 74, 100, 0.14, hex(0x1b1b1b), hex(0xd3b429));
    headline(cr, "TRADE IN", "Get credit for the games you have finished", 376, kRed);
    controlShades(cr, w, h);
}

void drawRewardsPromo(cairo_t* cr) {
    const double w = kBannerWidth, h = kBannerHeight;
    verticalGradient(cr, w, h, hex(0x1d1438), hex(0x5a2680));
    // The glow, rays and badge are all centred on x = w / 2. The rays and glow share y 240, and
    // the disc sits slightly higher at 232.
    glow(cr, w / 2, 240, 170, hex(0xf2c14e, 0.35));
    // Rays behind the badge.
    setColour(cr, hex(0xffffff, 0.06));
    // There are sixteen wedges, each pi/16 wide, starting every pi/8, so wedge and gap alternate
    // evenly. They are all filled in one call.
    for (int i = 0; i < 16; ++i) {
        const double a = i * kPi / 8;
        cairo_move_to(cr, w / 2, 240);
        cairo_arc(cr, w / 2, 240, 260, a, a + kPi / 16);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // The badge: ribbon tails, a gold disc, a white star.
    setColour(cr, kRed);
    // The tails are drawn before the disc. Their tops, at y 270 to 282, lie inside the disc's
    // radius of 62 around y 232, so the disc hides where they join.
    cairo_move_to(cr, w / 2 - 34, 270);
    cairo_line_to(cr, w / 2 - 50, 340);
    cairo_line_to(cr, w / 2 - 30, 330);
    cairo_line_to(cr, w / 2 - 18, 348);
    cairo_line_to(cr, w / 2 - 4, 282);
    cairo_close_path(cr);
    cairo_move_to(cr, w / 2 + 34, 270);
    cairo_line_to(cr, w / 2 + 50, 340);
    cairo_line_to(cr, w / 2 + 30, 330);
    cairo_line_to(cr, w / 2 + 18, 348);
    cairo_line_to(cr, w / 2 + 4, 282);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, hex(0xf2c14e));
    cairo_arc(cr, w / 2, 232, 62, 0, 2 * kPi);
    cairo_fill(cr);
    setColour(cr, hex(0xc8952a));
    cairo_set_line_width(cr, 4);
    // A darker ring of width 4, 10 inside the disc's edge.
    cairo_arc(cr, w / 2, 232, 52, 0, 2 * kPi);
    cairo_stroke(cr);
    setColour(cr, kWhite);
    starPath(cr, w / 2, 234, 36, 15);
    cairo_fill(cr);
    sparkle(cr, 70, 170, 10, hex(0xffffff, 0.9));
    sparkle(cr, 252, 150, 7, hex(0xffffff, 0.8));
    sparkle(cr, 262, 318, 9, hex(0xf2c14e, 0.9));
    sparkle(cr, 58, 300, 6, hex(0xf2c14e, 0.8));
    headline(cr, "LUMORA REWARDS", "Earn points on everything you buy", 376, hex(0xf2c14e));
    controlShades(cr, w, h);
}

void drawPreownedPromo(cairo_t* cr) {
    const double w = kBannerWidth, h = kBannerHeight;
    verticalGradient(cr, w, h, hex(0x0d2b2e), hex(0x17695f));
    diagonalLines(cr, w, h, hex(0xffffff, 0.04), 18);
    glow(cr, w / 2, 245, 170, hex(0x45c4a4, 0.4));
    // The controller is 190 wide and centred at (160, 222).
    controller(cr, w / 2, 222, 190, kWhite, 5);
    // A price tag hanging on a string from the controller's right handle.
    lineStyle(cr, hex(0xffffff, 0.8), 1.5);
    // The string starts under the right handle. The outline's design point (27, 20) scales to
    // about (240, 281).
    cairo_move_to(cr, w / 2 + 80, 282);
    cairo_curve_to(cr, w / 2 + 83, 294, w / 2 + 88, 300, w / 2 + 94, 306);
    cairo_stroke(cr);
    cairo_save(cr);
    // In the tag's rotated frame, the hole at (-14, 0) lands near (254.8, 307.5): -14 × cos 0.85
    // is about -9.2 and -14 × sin 0.85 is about -10.5. That is where the string ends, at (254,
    // 306).
    cairo_translate(cr, w / 2 + 104, 318);
    cairo_rotate(cr, 0.85);
    setColour(cr, kRed);
    cairo_move_to(cr, -12, -14);
    cairo_line_to(cr, 30, -14);
    cairo_line_to(cr, 30, 14);
    cairo_line_to(cr, -12, 14);
    cairo_line_to(cr, -24, 0);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, kWhite);
    cairo_arc(cr, -14, 0, 3, 0, 2 * kPi);
    cairo_fill(cr);
    // The label is drawn before the restore, so it turns with the tag.
    textAt(cr, "SAVE", 11, true, 9, 4, 0.5);
    cairo_restore(cr);
    headline(cr, "PRE-OWNED", "Tested, guaranteed and for less", 376, hex(0x45c4a4));
    controlShades(cr, w, h);
}

// --- The search field and the buttons over the banners ---

void drawMagnifier(cairo_t* cr, double cx, double cy, double radius, Colour colour, double width) {
    lineStyle(cr, colour, width);
    // The lens centre is moved a quarter radius up and left. Along the diagonal the lens edge lies
    // at -0.25 + 0.707, or about 0.457 radius, so the handle starting at 0.45 radius meets the
    // lens.
    cairo_arc(cr, cx - radius * 0.25, cy - radius * 0.25, radius, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_move_to(cr, cx + radius * 0.45, cy + radius * 0.45);
    cairo_line_to(cr, cx + radius * 1.25, cy + radius * 1.25);
    cairo_stroke(cr);
}

void drawSearchSolo(cairo_t* cr) {
    drawMagnifier(cr, 22, 22, 7.5, kWhite, kStroke);
}

void drawSearchBox(cairo_t* cr) {
    setColour(cr, hex(0xffffff, 0.18));
    // fill_preserve keeps the rounded square's path for the 1-point border stroked next.
    roundedRect(cr, 5, 5, 34, 34, 6);
    cairo_fill_preserve(cr);
    setColour(cr, hex(0xffffff, 0.45));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    drawMagnifier(cr, 22, 22, 7.5, kWhite, kStroke);
}

// The field's frame: a white, slightly see-through rounded box with the magnifier at its left.
void drawSearchField(cairo_t* cr) {
    setColour(cr, hex(0x000000, 0.18));
    // A shadow offset 2 down and 1 in from the field. A radius of 20 on a 40 high box gives fully
    // round ends.
    roundedRect(cr, 1, 7, 298, 40, 20);
    cairo_fill(cr);
    setColour(cr, hex(0xffffff, 0.94));
    roundedRect(cr, 0, 5, 300, 40, 20);
    cairo_fill(cr);
    drawMagnifier(cr, 24, 25, 6.5, kGrey, kStroke);
}

void drawSearchClose(cairo_t* cr) {
    setColour(cr, hex(0x756a66, 0.25));
    // A faint disc of radius 10 behind an X that spans 18 to 26 on each axis.
    cairo_arc(cr, 22, 22, 10, 0, 2 * kPi);
    cairo_fill(cr);
    lineStyle(cr, kGrey, 1.8);
    cairo_move_to(cr, 18, 18);
    cairo_line_to(cr, 26, 26);
    cairo_move_to(cr, 26, 18);
    cairo_line_to(cr, 18, 26);
    cairo_stroke(cr);
}

void drawCallToActionArrow(cairo_t* cr) {
    setColour(cr, kRed);
    // A radius of 10.5 on the 22 point canvas leaves half a point clear at each edge.
    cairo_arc(cr, 11, 11, 10.5, 0, 2 * kPi);
    cairo_fill(cr);
    lineStyle(cr, kWhite, 2.2);
    cairo_move_to(cr, 9, 6.5);
    cairo_line_to(cr, 13.5, 11);
    cairo_line_to(cr, 9, 15.5);
    cairo_stroke(cr);
}

// --- Coach marks: loose white strokes, as if drawn by hand over the screen ---

constexpr double kCoachStroke = 2.5;

// A curve from (x0, y0) through the control points to the tip, with an open head at the tip.
void coachArrow(cairo_t* cr, double x0, double y0, double c1x, double c1y, double c2x, double c2y,
                double tipX, double tipY) {
    lineStyle(cr, kWhite, kCoachStroke);
    cairo_move_to(cr, x0, y0);
    cairo_curve_to(cr, c1x, c1y, c2x, c2y, tipX, tipY);
    cairo_stroke(cr);
    // A cubic Bézier ends heading from its second control point to its end point, so the head
    // follows the curve. For coach_arrow_up_left, atan2(6 - 20, 8 - 22) is -3pi/4, which points up
    // and left.
    const double angle = std::atan2(tipY - c2y, tipX - c2x);
    arrowHead(cr, tipX, tipY, angle, 10);
    cairo_stroke(cr);
}

void drawCoachSwipe(cairo_t* cr) {
    // A fingertip with a double-headed arc above it.
    lineStyle(cr, kWhite, kCoachStroke);
    cairo_move_to(cr, 20, 22);
    cairo_curve_to(cr, 45, 6, 75, 6, 100, 22);
    cairo_stroke(cr);
    // The heads point outward along the arc. At the start, the curve leaves toward (45, 6), and
    // the reverse of that direction is atan2(16, -25), about pi - 0.57. At the end it arrives from
    // (75, 6), about 0.57. The code uses 0.55 for both.
    arrowHead(cr, 20, 22, kPi - 0.55, 9);
    arrowHead(cr, 100, 22, 0.55, 9);
    cairo_stroke(cr);
    // The finger: a rounded tip and its two sides running down out of the picture.
    cairo_move_to(cr, 50, 68);
    cairo_line_to(cr, 50, 42);
    // Angles from pi to 2 pi pass through the top in screen coordinates, so this half circle is
    // the rounded fingertip joining the two sides.
    cairo_arc(cr, 60, 42, 10, kPi, 2 * kPi);
    cairo_line_to(cr, 70, 68);
    cairo_stroke(cr);
    setColour(cr, hex(0xffffff, 0.35));
    // A faint dot just under the top of the fingertip.
    cairo_arc(cr, 60, 36, 5, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawCoachRotate(cairo_t* cr) {
    // A phone standing, and the arrow that turns it on its side.
    lineStyle(cr, kWhite, kCoachStroke);
    roundedRect(cr, 36, 22, 30, 56, 5);
    cairo_stroke(cr);
    cairo_move_to(cr, 47, 71);
    cairo_line_to(cr, 55, 71);
    cairo_stroke(cr);
    // The new sub-path keeps the arc from being joined to the phone's outline.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 51, 50, 40, -kPi / 2 + 0.25, -0.2);
    cairo_stroke(cr);
    // This must stay equal to the arc's end angle above, or the head will sit off the arc.
    const double end = -0.2;
    arrowHead(cr, 51 + 40 * std::cos(end), 50 + 40 * std::sin(end), end + kPi / 2, 9);
    cairo_stroke(cr);
}

void addHomeArtwork(std::vector<Artwork>& list) {
    // Each entry gives a name, a canvas width and height, and a drawing function. The drawing
    // functions place their shapes in fixed coordinates for these sizes, so a size change needs
    // matching changes there.
    list.push_back({"promo_placeholder_trade", kBannerWidth, kBannerHeight, drawTradePromo});
    list.push_back({"promo_placeholder_lmr", kBannerWidth, kBannerHeight, drawRewardsPromo});
    list.push_back({"promo_placeholder_preowned", kBannerWidth, kBannerHeight, drawPreownedPromo});

    list.push_back({"icon_search_solo", 44, 44, drawSearchSolo});
    list.push_back({"icon_search_transparent_box", 44, 44, drawSearchBox});
    list.push_back({"home_search_field", 300, 50, drawSearchField});
    list.push_back({"home_search_close", 44, 44, drawSearchClose});
    list.push_back({"home_cta_arrow", 22, 22, drawCallToActionArrow});

    // Each coach arrow's canvas is sized to contain its curve and head, and the lambdas capture
    // nothing.
    list.push_back(
        {"coach_arrow_up_left", 44, 64, [](cairo_t* cr) { coachArrow(cr, 34, 60, 38, 38, 22, 20, 8, 6); }});
    list.push_back(
        {"coach_arrow_up", 36, 60, [](cairo_t* cr) { coachArrow(cr, 12, 56, 4, 40, 26, 24, 18, 6); }});
    list.push_back(
        {"coach_arrow_down", 36, 38, [](cairo_t* cr) { coachArrow(cr, 10, 4, 4, 14, 24, 20, 18, 32); }});
    list.push_back(
        {"coach_arrow_left", 60, 36, [](cairo_t* cr) { coachArrow(cr, 56, 26, 40, 34, 22, 8, 6, 16); }});
    list.push_back(
        {"coach_arrow_right", 60, 36, [](cairo_t* cr) { coachArrow(cr, 4, 26, 20, 34, 38, 8, 54, 16); }});
    list.push_back({"coach_swipe", 120, 70, drawCoachSwipe});
    list.push_back({"coach_rotate", 100, 100, drawCoachRotate});
}

// Built at namespace scope with addHomeArtwork; nothing else in this file refers to it.
const ArtworkSheet sheet(addHomeArtwork);

// --- Pictures of the sample services' own banners (not part of the application) ---

void drawSampleBanner(cairo_t* cr, const std::string& name) {
    const double w = kBannerWidth, h = kBannerHeight;
    // Any name other than the first two falls through to the final branch.
    if (name == "trade-two") {
        verticalGradient(cr, w, h, hex(0x3a1706), hex(0xd35c11));
        diagonalLines(cr, w, h, hex(0xffffff, 0.05), 12);
        glow(cr, w / 2, 250, 180, hex(0xffb347, 0.45));
        // The three cases are fanned by ±0.22 radians, with the middle one raised 14. They are
        // drawn left, middle, right, so each overlaps the one before it.
        gameCase(cr, w / 2 - 58, 250, 66, 90, -0.22, hex(0x1b1b1b), hex(0x8560df));
        gameCase(cr, w / 2, 236, 66, 90, 0, hex(0x1b1b1b), hex(0x2680cd));
        gameCase(cr, w / 2 + 58, 250, 66, 90, 0.22, hex(0xffffff), hex(0xef3124));
        setColour(cr, kWhite);
        textAt(cr, "2 + 1", 22, true, w / 2, 322, 2);
        headline(cr, "TRADE TWO", "Trade two games, take a third one home", 376, hex(0xffb347));
    } else if (name == "starfall-drift") {
        verticalGradient(cr, w, h, hex(0x050816), hex(0x1c2a5e));
        // Stars from a fixed sequence, so the picture is the same every time.
        unsigned seed = 7;
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 8) & 0xffff;
        };
        for (int i = 0; i < 90; ++i) {
            // x falls in 0 to 319 and y in 0 to 359, which keeps the stars above the headline. The
            // radius runs from 0.4 to about 1.5 and the alpha from 0.35 to 0.94.
            const double x = next() % 320, y = next() % 360, r = 0.4 + (next() % 100) / 90.0;
            setColour(cr, hex(0xffffff, 0.35 + (next() % 60) / 100.0));
            cairo_arc(cr, x, y, r, 0, 2 * kPi);
            cairo_fill(cr);
        }
        glow(cr, 200, 225, 150, hex(0x5b8cff, 0.35));
        // A ringed planet: the ring's far half behind it, the near half in front.
        auto ring = [cr](double from, double to, double alpha) {
            cairo_save(cr);
            cairo_translate(cr, 200, 225);
            // Scaling y by 0.26 flattens the circle of radius 96 into an ellipse about 25 high.
            cairo_scale(cr, 1, 0.26);
            lineStyle(cr, hex(0xd9e4ff, alpha), 5);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 0, 0, 96, from, to);
            cairo_restore(cr);
            cairo_stroke(cr);
        };
        // The far half of the ring is drawn before the planet and the near half after it, so the
        // planet's body hides the ring's back.
        ring(kPi, 2 * kPi, 0.45);
        // The inner circle is offset up and left of the body's centre, which puts the light part
        // of the gradient there.
        cairo_pattern_t* body = cairo_pattern_create_radial(180, 200, 6, 200, 225, 62);
        cairo_pattern_add_color_stop_rgb(body, 0, 0.78, 0.84, 1.0);
        cairo_pattern_add_color_stop_rgb(body, 1, 0.18, 0.29, 0.66);
        cairo_set_source(cr, body);
        cairo_arc(cr, 200, 225, 58, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_pattern_destroy(body);
        ring(0, kPi, 0.95);
        // The gradient runs along the line itself, clear at its start and almost opaque at (104,
        // 180), where the sparkle marks its head.
        cairo_pattern_t* trail = cairo_pattern_create_linear(28, 96, 104, 180);
        cairo_pattern_add_color_stop_rgba(trail, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(trail, 1, 1, 1, 1, 0.95);
        cairo_set_source(cr, trail);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, 28, 96);
        cairo_line_to(cr, 104, 180);
        cairo_stroke(cr);
        cairo_pattern_destroy(trail);
        sparkle(cr, 104, 180, 9, kWhite);
        headline(cr, "STARFALL DRIFT", "The new adventure. Pre-order today", 376, hex(0x5b8cff));
    } else {
        verticalGradient(cr, w, h, hex(0x151515), hex(0x3a2a06));
        glow(cr, w / 2, 240, 170, hex(0xf2c14e, 0.45));
        setColour(cr, hex(0xf2c14e));
        textAt(cr, "2X", 120, true, w / 2, 290, 2);
        setColour(cr, kWhite);
        textAt(cr, "POINTS", 22, true, w / 2, 322, 6);
        sparkle(cr, 74, 170, 10, hex(0xffffff, 0.9));
        sparkle(cr, 250, 160, 8, hex(0xf2c14e, 0.9));
        sparkle(cr, 258, 300, 6, hex(0xffffff, 0.8));
        headline(cr, "DOUBLE POINTS", "For Pro members, all week long", 376, hex(0xf2c14e));
    }
    controlShades(cr, w, h);
}

void addSampleBanners(std::vector<Artwork>& list) {
    for (const char* name : {"trade-two", "starfall-drift", "double-points"}) {
        // Each name is copied into a std::string that the lambda captures by value, so every entry
        // keeps its own name after the loop ends.
        const std::string banner = name;
        list.push_back(
            {banner, kBannerWidth, kBannerHeight, [banner](cairo_t* cr) { drawSampleBanner(cr, banner); }});
    }
}

// Built at namespace scope with addSampleBanners, like the home sheet above.
const SampleArtworkSheet samples(addSampleBanners);

} // namespace
} // namespace artwork
