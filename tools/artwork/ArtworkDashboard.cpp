// Our own artwork for the slide-out drawer: the header's light icons (messages, check-in, home store,
// credit refresh), the row icons, and the count and unread badges.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// Adds the drawer's icons to the artwork list: five header icons in light colours, nine row icons
// in kRowIcon and three badges. The header drawers take a size s and scale a 24-unit design by k =
// s / 24, so one shape serves 20, 30 and 36 point canvases. The row drawers take only a colour and
// draw on the 24-point grid directly. addDashboardArtwork pairs each drawer with a name and size
// inside a closure, and the static sheet at the end adds the list at start-up.
constexpr Colour kRowIcon = hex(0xe9e3e1);
constexpr Colour kHeaderIcon = hex(0xffffff, 0.95);

// --- Header buttons, 36 x 36 ---

void drawEnvelope(cairo_t* cr, Colour c, double s) {
    // Scaling the stroke by s / 24 keeps lines in proportion: at s = 30 the width is 2 × 1.25 =
    // 2.5.
    lineStyle(cr, c, kStroke * s / 24);
    const double k = s / 24;
    roundedRect(cr, 3 * k, 6 * k, 18 * k, 13 * k, 2 * k);
    cairo_stroke(cr);
    cairo_move_to(cr, 3.8 * k, 7 * k);
    cairo_line_to(cr, 12 * k, 13.5 * k);
    cairo_line_to(cr, 20.2 * k, 7 * k);
    cairo_stroke(cr);
}

// A map pin holding a tick.
void drawCheckIn(cairo_t* cr, Colour c, double s) {
    const double k = s / 24;
    lineStyle(cr, c, kStroke * k);
    const double cx = 12 * k, cy = 10 * k, r = 7 * k, tipY = 22 * k;
    // half is the angle from the downward axis to each point where a line from the tip touches the
    // circle. It is acos(7 / 12), about 0.95 rad, at any size because k cancels. The arc's
    // implicit line from the tip forms one side, the arc runs clockwise over the top, and
    // close_path draws the other side.
    const double half = std::acos(r / (tipY - cy));
    cairo_move_to(cr, cx, tipY);
    cairo_arc(cr, cx, cy, r, kPi / 2 + half, 2 * kPi + kPi / 2 - half);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 8.8 * k, 10.2 * k);
    cairo_line_to(cr, 11.2 * k, 12.6 * k);
    cairo_line_to(cr, 15.4 * k, 7.8 * k);
    cairo_stroke(cr);
}

// A shop front with an awning; `home` fills it and marks the door with a heart-shaped roof line.
void drawStoreFront(cairo_t* cr, Colour line, double s, bool home) {
    const double k = s / 24;
    // The home variant first fills a red disc of radius 11.5k. It then shrinks the front by an
    // inset of 2.5k and thins the stroke to 85%, so the front fits inside the disc.
    if (home) {
        setColour(cr, kRed);
        cairo_arc(cr, 12 * k, 12 * k, 11.5 * k, 0, 2 * kPi);
        cairo_fill(cr);
    }
    lineStyle(cr, line, kStroke * k * (home ? 0.85 : 1));
    const double inset = home ? 2.5 * k : 0;
    const double left = 4 * k + inset, right = 20 * k - inset;
    const double awningTop = 5.5 * k + inset * 0.8, awningBottom = 9.5 * k + inset * 0.4;
    const double floor = 19.5 * k - inset * 0.6;
    // Awning with three scallops.
    cairo_move_to(cr, left - 1 * k, awningBottom);
    cairo_line_to(cr, left + 1 * k, awningTop);
    cairo_line_to(cr, right - 1 * k, awningTop);
    cairo_line_to(cr, right + 1 * k, awningBottom);
    // The awning, widened by k on each side, is split into three scallops. At s = 36 without home,
    // left = 6 and right = 30, so scallop = (24 + 3) / 3 = 9.
    const double scallop = (right - left + 2 * k) / 3;
    // Scallops run right to left, each arc going from 0 to π through its bottom, so the path
    // continues from the awning's right corner. The rightmost arc starts at left − k + 3 × scallop
    // = right + k, the point just reached, and the last ends at left − k, where the path began.
    for (int i = 2; i >= 0; --i) {
        const double x = left - 1 * k + scallop * i + scallop / 2;
        cairo_arc(cr, x, awningBottom, scallop / 2, 0, kPi);
    }
    cairo_close_path(cr);
    cairo_stroke(cr);
    // Walls and door.
    cairo_move_to(cr, left, awningBottom + 1.5 * k);
    cairo_line_to(cr, left, floor);
    cairo_line_to(cr, right, floor);
    cairo_line_to(cr, right, awningBottom + 1.5 * k);
    cairo_stroke(cr);
    const double doorWidth = 4.5 * k;
    // The door is centred between the walls, 4.5k wide and 5.5k tall, standing on the floor line.
    const double doorX = (left + right) / 2 - doorWidth / 2;
    cairo_move_to(cr, doorX, floor);
    cairo_line_to(cr, doorX, floor - 5.5 * k);
    cairo_line_to(cr, doorX + doorWidth, floor - 5.5 * k);
    cairo_line_to(cr, doorX + doorWidth, floor);
    cairo_stroke(cr);
}

// Two arrows turning clockwise round a circle.
void drawRefresh(cairo_t* cr, Colour c, double s) {
    const double k = s / 24;
    lineStyle(cr, c, kStroke * k);
    const double cx = 12 * k, cy = 12 * k, r = 7.5 * k;
    // Each arc spans π − 0.7 rad, leaving two 0.7 rad gaps. The first arc covers the right side
    // from −π/2 + 0.35 to π/2 − 0.35, and the second covers the left side. The arrowhead at each
    // end points along end + π/2, the clockwise tangent when y grows downward.
    for (double start : {-kPi / 2 + 0.35, kPi / 2 + 0.35}) {
        const double end = start + kPi - 0.7;
        // arrowHead leaves the current point on its second barb, so a new sub-path stops the next
        // arc from being joined to it by a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, r, start, end);
        arrowHead(cr, cx + r * std::cos(end), cy + r * std::sin(end), end + kPi / 2, 3.2 * k);
    }
    cairo_stroke(cr);
}

// --- Row icons, 24 x 24 ---

void drawSignIn(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    // A door frame open on the left, an arrow entering it.
    cairo_move_to(cr, 13, 4);
    cairo_line_to(cr, 19, 4);
    cairo_line_to(cr, 19, 20);
    cairo_line_to(cr, 13, 20);
    cairo_stroke(cr);
    cairo_move_to(cr, 4, 12);
    cairo_line_to(cr, 14, 12);
    arrowHead(cr, 14.5, 12, 0, 4);
    cairo_stroke(cr);
}

void drawSavedTrades(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    // Two swap arrows over a receipt.
    cairo_move_to(cr, 5, 8.5);
    cairo_line_to(cr, 18, 8.5);
    arrowHead(cr, 19, 8.5, 0, 3.5);
    cairo_move_to(cr, 19, 15.5);
    cairo_line_to(cr, 6, 15.5);
    // The lower arrow points the other way (angle π), so the pair reads as a swap.
    arrowHead(cr, 5, 15.5, kPi, 3.5);
    cairo_stroke(cr);
}

void drawPreorders(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    // A calendar page with a star on it.
    roundedRect(cr, 4, 5.5, 16, 14.5, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 4, 9.5);
    cairo_line_to(cr, 20, 9.5);
    cairo_move_to(cr, 8.5, 3.5);
    cairo_line_to(cr, 8.5, 7);
    cairo_move_to(cr, 15.5, 3.5);
    cairo_line_to(cr, 15.5, 7);
    cairo_stroke(cr);
    setColour(cr, c);
    starPath(cr, 12, 14.8, 3.6, 1.6);
    cairo_fill(cr);
}

void drawCoupons(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    // A ticket with notched sides and a dashed tear line.
    cairo_move_to(cr, 3.5, 7);
    cairo_line_to(cr, 20.5, 7);
    cairo_line_to(cr, 20.5, 10);
    // arc_negative runs the notch from top to bottom through angle π, so the semicircle bites into
    // the ticket rather than bulging out. The left notch mirrors it through angle 0.
    cairo_arc_negative(cr, 20.5, 12, 2, -kPi / 2, kPi / 2);
    cairo_line_to(cr, 20.5, 17);
    cairo_line_to(cr, 3.5, 17);
    cairo_line_to(cr, 3.5, 14);
    cairo_arc_negative(cr, 3.5, 12, 2, kPi / 2, 3 * kPi / 2);
    cairo_close_path(cr);
    cairo_stroke(cr);
    const double dash[] = {1.5, 2};
    // The 1.5-on, 2-off dash and the 1.4 width are set between save and restore, so neither
    // carries into later drawing on this context.
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, 9, 8.5);
    cairo_line_to(cr, 9, 15.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawLocker(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    // A padlock holding a small download arrow.
    roundedRect(cr, 5, 10.5, 14, 10, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 8, 10.5);
    cairo_line_to(cr, 8, 8);
    // The shackle rises from (8, 10.5), arcs over the top from π to 2π around (12, 8), and comes
    // down to (16, 10.5).
    cairo_arc(cr, 12, 8, 4, kPi, 2 * kPi);
    cairo_line_to(cr, 16, 10.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 13);
    cairo_line_to(cr, 12, 17.5);
    arrowHead(cr, 12, 18, kPi / 2, 2.6);
    cairo_stroke(cr);
}

void drawLibrary(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    // Three game cases on a shelf, one leaning.
    roundedRect(cr, 4, 5, 4, 14, 1);
    roundedRect(cr, 9.5, 5, 4, 14, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    // The third case is built in a frame moved to its bottom-left corner and turned −0.3 rad. The
    // path is not part of the saved state, so it keeps the tilt after restore, and the stroke then
    // uses the restored transform.
    cairo_translate(cr, 15.5, 19);
    cairo_rotate(cr, -0.3);
    roundedRect(cr, 0, -14, 4, 14, 1);
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 3, 20.5);
    cairo_line_to(cr, 21, 20.5);
    cairo_stroke(cr);
}

void drawSettings(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    // A cog: eight teeth round a ring.
    const double cx = 12, cy = 12;
    // Eight teeth, 45 degrees apart, are radial strokes from radius 6.5 to 9, stroked together
    // before the ring and hub.
    for (int i = 0; i < 8; ++i) {
        const double a = i * kPi / 4;
        cairo_move_to(cr, cx + 6.5 * std::cos(a), cy + 6.5 * std::sin(a));
        cairo_line_to(cr, cx + 9 * std::cos(a), cy + 9 * std::sin(a));
    }
    cairo_stroke(cr);
    // Each stroke clears the path, so these circles start with no line from a previous point.
    cairo_arc(cr, cx, cy, 6, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, 2.4, 0, 2 * kPi);
    cairo_stroke(cr);
}

void drawAbout(cairo_t* cr, Colour c) {
    lineStyle(cr, c);
    cairo_arc(cr, 12, 12, 8.5, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 11);
    cairo_line_to(cr, 12, 16.5);
    cairo_stroke(cr);
    setColour(cr, c);
    cairo_arc(cr, 12, 7.8, 1.3, 0, 2 * kPi);
    cairo_fill(cr);
}

// --- Badges ---

// The row's count badge: a light pill that the red count sits on, centred in the badge's area.
void drawGreyAlert(cairo_t* cr) {
    setColour(cr, hex(0xe6e0de));
    // The pill is 32 x 22 with radius 11, half its height, so its ends are full semicircles.
    // Placed at (4, 15), it is centred in the 40 x 52 canvas.
    roundedRect(cr, 4, 15, 32, 22, 11);
    cairo_fill(cr);
}

void drawNotificationCircle(cairo_t* cr) {
    setColour(cr, kWhite);
    // A white disc of radius 11 under a red one of radius 9.5 leaves a 1.5-point white rim.
    cairo_arc(cr, 11, 11, 11, 0, 2 * kPi);
    cairo_fill(cr);
    setColour(cr, kRed);
    cairo_arc(cr, 11, 11, 9.5, 0, 2 * kPi);
    cairo_fill(cr);
}

void drawUnreadDot(cairo_t* cr) {
    setColour(cr, kWhite);
    // Uses the same layering at 14 points: radius 7 against 5.2 leaves a 1.8-point rim.
    cairo_arc(cr, 7, 7, 7, 0, 2 * kPi);
    cairo_fill(cr);
    setColour(cr, kRed);
    cairo_arc(cr, 7, 7, 5.2, 0, 2 * kPi);
    cairo_fill(cr);
}

void addDashboardArtwork(std::vector<Artwork>& list) {
    // Each header icon gets s equal to its canvas size, so k scales the 24-unit design to fill it;
    // for example, k = 1.25 at 30.
    list.push_back({"icon_messages_light", 30, 30, [](cairo_t* cr) { drawEnvelope(cr, kHeaderIcon, 30); }});
    list.push_back({"icon_checkin_light", 30, 30, [](cairo_t* cr) { drawCheckIn(cr, kHeaderIcon, 30); }});
    list.push_back(
        {"icon_stores_biglight", 36, 36, [](cairo_t* cr) { drawStoreFront(cr, kHeaderIcon, 36, false); }});
    // The selected home store uses opaque white lines on its red disc instead of the translucent
    // header colour.
    list.push_back(
        {"icon_homestore_selected", 36, 36, [](cairo_t* cr) { drawStoreFront(cr, kWhite, 36, true); }});
    list.push_back({"icon_refresh_light", 20, 20, [](cairo_t* cr) { drawRefresh(cr, kHeaderIcon, 20); }});

    // A null drawer marks the row that reuses the envelope, since drawEnvelope also takes a size
    // and does not fit this two-argument signature.
    const std::pair<const char*, void (*)(cairo_t*, Colour)> rows[] = {
        {"icon_dash_signin", drawSignIn},      {"icon_dash_messages", nullptr},
        {"icon_dash_trades", drawSavedTrades}, {"icon_dash_preorders", drawPreorders},
        {"icon_dash_coupons", drawCoupons},    {"icon_dash_locker", drawLocker},
        {"icon_dash_library", drawLibrary},    {"icon_dash_settings", drawSettings},
        {"icon_dash_about", drawAbout},
    };
    for (const auto& row : rows) {
        const auto glyph = row.second;
        const std::string name = row.first;
        if (glyph)
            list.push_back({name, 24, 24, [glyph](cairo_t* cr) { glyph(cr, kRowIcon); }});
        else
            list.push_back({name, 24, 24, [](cairo_t* cr) { drawEnvelope(cr, kRowIcon, 24); }});
    }

    list.push_back({"grey_alert", 40, 52, drawGreyAlert});
    list.push_back({"icon_notification_circle", 22, 22, drawNotificationCircle});
    list.push_back({"icon_unread_dot", 14, 14, drawUnreadDot});
}

const ArtworkSheet kDashboardSheet(addDashboardArtwork);

} // namespace
} // namespace artwork
