// Our own artwork for the customer's profile: the default avatar, the header backgrounds of each
// console family and the console emblems shown over them. The emblems are abstract marks of our
// own (a motif per family, a count or a detail per model); none depicts a real maker's logo.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// --- Header backgrounds, 160 x 150 (stretched to fill the header) ---

constexpr double kBackgroundWidth = 160;
constexpr double kBackgroundHeight = 150;

// A diagonal blend from `from` (top left) to `to` (bottom right) with a soft light in the upper
// third and faint diagonal bands, so that a stretched header does not look flat.
void drawGradient(cairo_t* cr, Colour from, Colour to) {
    const double w = kBackgroundWidth, h = kBackgroundHeight;
    cairo_pattern_t* blend = cairo_pattern_create_linear(0, 0, w, h);
    cairo_pattern_add_color_stop_rgb(blend, 0, from.r, from.g, from.b);
    cairo_pattern_add_color_stop_rgb(blend, 1, to.r, to.g, to.b);
    cairo_set_source(cr, blend);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(blend);

    cairo_pattern_t* light = cairo_pattern_create_radial(w * 0.3, h * 0.25, 0, w * 0.3, h * 0.25, w * 0.75);
    cairo_pattern_add_color_stop_rgba(light, 0, 1, 1, 1, 0.18);
    cairo_pattern_add_color_stop_rgba(light, 1, 1, 1, 1, 0);
    cairo_set_source(cr, light);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_pattern_destroy(light);

    cairo_set_source_rgba(cr, 1, 1, 1, 0.05);
    for (double x = -h; x < w; x += 28) {
        cairo_move_to(cr, x, h);
        cairo_line_to(cr, x + h, 0);
        cairo_line_to(cr, x + h + 10, 0);
        cairo_line_to(cr, x + 10, h);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
}

// Dark slate with faint circuit traces: lines that turn once and end in a pad.
void drawCircuitBackground(cairo_t* cr) {
    drawGradient(cr, hex(0x3a4450), hex(0x15191e));
    lineStyle(cr, hex(0xffffff, 0.12), 1.0);
    struct Trace {
        double x1, y1, x2, y2, x3, y3;
    };
    const Trace traces[] = {
        {0, 20, 40, 20, 52, 32},     {0, 60, 28, 60, 40, 48},        {160, 30, 120, 30, 108, 42},
        {160, 90, 132, 90, 120, 78}, {30, 150, 30, 118, 42, 106},    {90, 150, 90, 124, 102, 112},
        {70, 0, 70, 22, 82, 34},     {130, 150, 130, 128, 118, 116},
    };
    for (const Trace& t : traces) {
        cairo_move_to(cr, t.x1, t.y1);
        cairo_line_to(cr, t.x2, t.y2);
        cairo_line_to(cr, t.x3, t.y3);
        cairo_stroke(cr);
        cairo_arc(cr, t.x3, t.y3, 2.2, 0, 2 * kPi);
        cairo_stroke(cr);
    }
}

// Deep violet with a faint pixel grid and a few bright pixels, like an old cabinet's screen.
void drawArcadeBackground(cairo_t* cr) {
    drawGradient(cr, hex(0x4b2a7a), hex(0x170c2b));
    cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
    for (double x = 0; x < kBackgroundWidth; x += 8)
        cairo_rectangle(cr, x, 0, 0.6, kBackgroundHeight);
    for (double y = 0; y < kBackgroundHeight; y += 8)
        cairo_rectangle(cr, 0, y, kBackgroundWidth, 0.6);
    cairo_fill(cr);
    const double sparkles[][2] = {{16, 24}, {56, 112}, {104, 16}, {136, 64}, {88, 80}, {24, 96}, {144, 128}};
    for (const auto& p : sparkles) {
        cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.55);
        cairo_rectangle(cr, p[0], p[1], 4, 4);
        cairo_fill(cr);
        cairo_set_source_rgba(cr, 1, 0.85, 0.4, 0.2);
        cairo_rectangle(cr, p[0] - 4, p[1], 12, 4);
        cairo_rectangle(cr, p[0], p[1] - 4, 4, 12);
        cairo_fill(cr);
    }
}

// --- Console emblems, 120 x 60, light marks for the dark headers ---

constexpr double kEmblemWidth = 120;
constexpr double kEmblemHeight = 60;
constexpr double kCx = kEmblemWidth / 2;
constexpr double kCy = kEmblemHeight / 2;
constexpr Colour kMark = hex(0xffffff, 0.95);
constexpr double kMarkStroke = 3.0;

void dot(cairo_t* cr, double x, double y, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * kPi);
    cairo_fill(cr);
}

// Dots laid out evenly on a short horizontal row, centred at (cx, cy).
void dotRow(cairo_t* cr, int count, double cx, double cy, double spacing, double radius) {
    const double start = cx - spacing * (count - 1) / 2;
    for (int i = 0; i < count; ++i)
        dot(cr, start + i * spacing, cy, radius);
}

// The ring family: a ring with a mark of each model inside.
void ringFamily(cairo_t* cr, int dots, bool innerRing) {
    lineStyle(cr, kMark, kMarkStroke);
    cairo_arc(cr, kCx, kCy, 21, 0, 2 * kPi);
    cairo_stroke(cr);
    if (innerRing) {
        lineStyle(cr, kMark, 2.0);
        cairo_arc(cr, kCx, kCy, 13, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    setColour(cr, kMark);
    dotRow(cr, dots, kCx, kCy, 9, 3.2);
}

// The family's own mark: a ring with a four-pointed spark.
void drawRingSpark(cairo_t* cr) {
    lineStyle(cr, kMark, kMarkStroke);
    cairo_arc(cr, kCx, kCy, 21, 0, 2 * kPi);
    cairo_stroke(cr);
    setColour(cr, kMark);
    const double r = 11, waist = 3;
    cairo_move_to(cr, kCx, kCy - r);
    cairo_curve_to(cr, kCx + waist, kCy - waist, kCx + waist, kCy - waist, kCx + r, kCy);
    cairo_curve_to(cr, kCx + waist, kCy + waist, kCx + waist, kCy + waist, kCx, kCy + r);
    cairo_curve_to(cr, kCx - waist, kCy + waist, kCx - waist, kCy + waist, kCx - r, kCy);
    cairo_curve_to(cr, kCx - waist, kCy - waist, kCx - waist, kCy - waist, kCx, kCy - r);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The chevron family: rising chevrons, one per generation.
void chevrons(cairo_t* cr, int count, double cx, double cy, double size) {
    lineStyle(cr, kMark, kMarkStroke);
    const double spacing = size * 0.55;
    const double start = cy + spacing * (count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        const double y = start - i * spacing;
        cairo_move_to(cr, cx - size, y + size * 0.55);
        cairo_line_to(cr, cx, y - size * 0.2);
        cairo_line_to(cr, cx + size, y + size * 0.55);
    }
    cairo_stroke(cr);
}

// A wide capsule, the family's portable models, with the given number of chevrons inside.
void chevronCapsule(cairo_t* cr, int count) {
    lineStyle(cr, kMark, kMarkStroke);
    roundedRect(cr, kCx - 34, kCy - 15, 68, 30, 15);
    cairo_stroke(cr);
    const double spacing = 14;
    const double start = kCx - spacing * (count - 1) / 2;
    lineStyle(cr, kMark, 2.5);
    for (int i = 0; i < count; ++i) {
        const double x = start + i * spacing;
        cairo_move_to(cr, x - 5, kCy + 4);
        cairo_line_to(cr, x, kCy - 4);
        cairo_line_to(cr, x + 5, kCy + 4);
    }
    cairo_stroke(cr);
}

// The orbit family: a disc with an orbit around it.
void orbitDisc(cairo_t* cr) {
    setColour(cr, kMark);
    dot(cr, kCx, kCy, 13);
}

void drawOrbitFamily(cairo_t* cr) {
    orbitDisc(cr);
    lineStyle(cr, kMark, 2.5);
    cairo_save(cr);
    cairo_translate(cr, kCx, kCy);
    cairo_rotate(cr, -0.35);
    cairo_scale(cr, 1, 0.38);
    cairo_arc(cr, 0, 0, 26, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_stroke(cr);
}

// A full turn round the disc, ending in an arrowhead.
void drawOrbitTurn(cairo_t* cr) {
    orbitDisc(cr);
    lineStyle(cr, kMark, 2.5);
    const double r = 21, start = -kPi / 2 + 0.5, end = start + 2 * kPi - 1.0;
    cairo_arc(cr, kCx, kCy, r, start, end);
    arrowHead(cr, kCx + r * std::cos(end), kCy + r * std::sin(end), end + kPi / 2, 6);
    cairo_stroke(cr);
}

// The disc alone, with a single satellite.
void drawOrbitOne(cairo_t* cr) {
    orbitDisc(cr);
    lineStyle(cr, kMark, 2.0);
    cairo_arc(cr, kCx, kCy, 21, 0, 2 * kPi);
    cairo_stroke(cr);
    setColour(cr, kMark);
    dot(cr, kCx + 21 * std::cos(-0.8), kCy + 21 * std::sin(-0.8), 4.5);
}

void drawMonitor(cairo_t* cr) {
    lineStyle(cr, kMark, kMarkStroke);
    roundedRect(cr, kCx - 24, kCy - 20, 48, 30, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, kCx - 10, kCy + 20);
    cairo_line_to(cr, kCx + 10, kCy + 20);
    cairo_move_to(cr, kCx, kCy + 10);
    cairo_line_to(cr, kCx, kCy + 20);
    cairo_stroke(cr);
    // A prompt on the screen.
    lineStyle(cr, kMark, 2.0);
    cairo_move_to(cr, kCx - 14, kCy - 10);
    cairo_line_to(cr, kCx - 8, kCy - 5);
    cairo_line_to(cr, kCx - 14, kCy);
    cairo_move_to(cr, kCx - 4, kCy);
    cairo_line_to(cr, kCx + 6, kCy);
    cairo_stroke(cr);
}

void drawJoystick(cairo_t* cr) {
    lineStyle(cr, kMark, kMarkStroke);
    roundedRect(cr, kCx - 30, kCy + 6, 60, 14, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, kCx - 12, kCy + 6);
    cairo_line_to(cr, kCx - 12, kCy - 10);
    cairo_stroke(cr);
    setColour(cr, kMark);
    dot(cr, kCx - 12, kCy - 14, 7);
    dot(cr, kCx + 10, kCy + 1, 4);
    dot(cr, kCx + 21, kCy + 1, 4);
}

// A plain game pad: body, cross and two buttons.
void drawController(cairo_t* cr, Colour c) {
    lineStyle(cr, c, kMarkStroke);
    cairo_move_to(cr, kCx - 16, kCy - 12);
    cairo_line_to(cr, kCx + 16, kCy - 12);
    cairo_curve_to(cr, kCx + 30, kCy - 12, kCx + 34, kCy + 4, kCx + 32, kCy + 14);
    cairo_curve_to(cr, kCx + 30, kCy + 22, kCx + 22, kCy + 22, kCx + 16, kCy + 12);
    cairo_line_to(cr, kCx - 16, kCy + 12);
    cairo_curve_to(cr, kCx - 22, kCy + 22, kCx - 30, kCy + 22, kCx - 32, kCy + 14);
    cairo_curve_to(cr, kCx - 34, kCy + 4, kCx - 30, kCy - 12, kCx - 16, kCy - 12);
    cairo_close_path(cr);
    cairo_stroke(cr);
    lineStyle(cr, c, 2.5);
    cairo_move_to(cr, kCx - 22, kCy);
    cairo_line_to(cr, kCx - 12, kCy);
    cairo_move_to(cr, kCx - 17, kCy - 5);
    cairo_line_to(cr, kCx - 17, kCy + 5);
    cairo_stroke(cr);
    setColour(cr, c);
    dot(cr, kCx + 13, kCy + 3, 2.8);
    dot(cr, kCx + 21, kCy - 3, 2.8);
}

void drawUnknown(cairo_t* cr) {
    lineStyle(cr, kMark, kMarkStroke);
    const double dashes[] = {5, 5};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_arc(cr, kCx, kCy, 21, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // A question mark of strokes.
    cairo_arc(cr, kCx, kCy - 5, 7, kPi * 1.1, kPi * 2.35);
    cairo_line_to(cr, kCx, kCy + 6);
    cairo_stroke(cr);
    setColour(cr, kMark);
    dot(cr, kCx, kCy + 13, 2);
}

// --- The default avatar, 100 x 100: a head and shoulders in a disc ---

void drawDefaultAvatar(cairo_t* cr) {
    const double size = 100, c = size / 2;
    cairo_pattern_t* disc = cairo_pattern_create_linear(0, 0, 0, size);
    cairo_pattern_add_color_stop_rgb(disc, 0, kLightGrey.r, kLightGrey.g, kLightGrey.b);
    cairo_pattern_add_color_stop_rgb(disc, 1, kAccent.r, kAccent.g, kAccent.b);
    cairo_set_source(cr, disc);
    cairo_arc(cr, c, c, c, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    cairo_save(cr);
    cairo_arc(cr, c, c, c, 0, 2 * kPi);
    cairo_clip(cr);
    setColour(cr, kOffWhite);
    dot(cr, c, 40, 17);
    cairo_move_to(cr, 14, size);
    cairo_curve_to(cr, 14, 72, 30, 62, c, 62);
    cairo_curve_to(cr, 70, 62, 86, 72, 86, size);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void addGradient(std::vector<Artwork>& list, const char* name, Colour from, Colour to) {
    list.push_back(
        {name, kBackgroundWidth, kBackgroundHeight, [from, to](cairo_t* cr) { drawGradient(cr, from, to); }});
}

void addEmblem(std::vector<Artwork>& list, const char* name, std::function<void(cairo_t*)> draw) {
    list.push_back({name, kEmblemWidth, kEmblemHeight, std::move(draw)});
}

void addProfileArtwork(std::vector<Artwork>& list) {
    list.push_back({"avatar_default", 100, 100, drawDefaultAvatar});

    addGradient(list, "grad_generic", hex(0x756a66), hex(0x2b2624));
    addGradient(list, "grad_nintendo", hex(0xd8453a), hex(0x5a1410));
    addGradient(list, "grad_nintendo_3ds", hex(0x2fa3a0), hex(0x0e3d3c));
    addGradient(list, "grad_nintendo_ds", hex(0x6f7fa8), hex(0x232a3d));
    addGradient(list, "grad_ps", hex(0x3567c4), hex(0x0d1e45));
    addGradient(list, "grad_xbox", hex(0x4f9a45), hex(0x163114));
    addGradient(list, "grad_xbox_360", hex(0x8bb33c), hex(0x2c3d0e));
    addGradient(list, "grad_xbox_one", hex(0x3d7a52), hex(0x0b1f12));
    list.push_back({"pc_background", kBackgroundWidth, kBackgroundHeight, drawCircuitBackground});
    list.push_back({"pc_dashboard_background", kBackgroundWidth, kBackgroundHeight, drawCircuitBackground});
    list.push_back({"arcade_background", kBackgroundWidth, kBackgroundHeight, drawArcadeBackground});

    addEmblem(list, "nintendo_icon_large", drawRingSpark);
    addEmblem(list, "select_console_ds_logo", [](cairo_t* cr) { ringFamily(cr, 2, false); });
    addEmblem(list, "select_console_3ds_logo", [](cairo_t* cr) { ringFamily(cr, 3, false); });
    addEmblem(list, "select_console_wii_logo", [](cairo_t* cr) { ringFamily(cr, 1, false); });
    addEmblem(list, "select_console_wiiu_logo", [](cairo_t* cr) { ringFamily(cr, 1, true); });
    addEmblem(list, "select_console_sony_logo", [](cairo_t* cr) { chevrons(cr, 1, kCx, kCy + 4, 18); });
    addEmblem(list, "select_console_ps3_logo", [](cairo_t* cr) { chevrons(cr, 3, kCx, kCy, 16); });
    addEmblem(list, "select_console_ps4_logo", [](cairo_t* cr) { chevrons(cr, 4, kCx, kCy, 14); });
    addEmblem(list, "select_console_psp_logo", [](cairo_t* cr) { chevronCapsule(cr, 1); });
    addEmblem(list, "select_console_psvita_logo", [](cairo_t* cr) { chevronCapsule(cr, 2); });
    addEmblem(list, "select_console_microsoft_logo", drawOrbitFamily);
    addEmblem(list, "select_console_xb360_logo", drawOrbitTurn);
    addEmblem(list, "select_console_xbo_logo", drawOrbitOne);
    addEmblem(list, "select_console_pc_logo", drawMonitor);
    addEmblem(list, "select_console_arcade_logo", drawJoystick);
    addEmblem(list, "select_console_unknown_logo", drawUnknown);
    addEmblem(list, "icon_controller_light", [](cairo_t* cr) { drawController(cr, hex(0xffffff, 0.8)); });
}

const ArtworkSheet kProfileSheet(addProfileArtwork);

} // namespace
} // namespace artwork
