// The avatar picker's 43 avatars, 100 x 100 points each: a character's face on a coloured disc. Three
// sets, each with a look of its own: "avatar_icon_v3_01" to "_15" (creatures), "avatar_icon_v2_01" to
// "_08" (robots) and "avatar_icon_01" to "_20" (game pieces). Colours and features follow from the
// number, so every avatar differs from its neighbours.
#include "tools/artwork/ArtworkDrawing.h"

#include <array>
#include <cstdio>

namespace artwork {
namespace {

// Adds the avatar images to the artwork list at start-up: one selection ring and three numbered
// families. Each family's draw function takes the avatar's number n and chooses colours from a
// shared ten-colour table, and features from n modulo small counts. Every picture uses the same
// 100-point canvas and is drawn in layers: a shaded disc, then a head or piece, then eyes and a
// mouth from shared helpers that also vary with n. A registration lambda formats each name and
// binds n into its draw closure.
constexpr double kSize = 100;
constexpr double kC = kSize / 2;

// Indexed by number modulo 10. The families offset the disc index (n, n + 3, n + 7), so equal
// numbers in different families get different discs.
constexpr std::array kDiscs = {hex(0xef3124), hex(0x3567c4), hex(0x2e9e4f), hex(0xf2a516), hex(0x7a4cc2),
                               hex(0x2fa3a0), hex(0xd8453a), hex(0x4f5d75), hex(0xe2733b), hex(0x8bb33c)};
constexpr Colour kInk = hex(0x2b2624);

// Fills the whole canvas circle with a vertical gradient that runs from the colour at the top to
// 70% of it at the bottom.
void disc(cairo_t* cr, Colour colour) {
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, 0, kSize);
    cairo_pattern_add_color_stop_rgb(shade, 0, colour.r, colour.g, colour.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, colour.r * 0.7, colour.g * 0.7, colour.b * 0.7);
    cairo_set_source(cr, shade);
    cairo_arc(cr, kC, kC, kC, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(shade);
}

void circle(cairo_t* cr, double x, double y, double r, Colour colour) {
    setColour(cr, colour);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
}

// Draws eyes at kC ± gap. Each pupil is half the eye's radius and shifts 1.5 right for an odd
// style or 1.5 left for an even one, and 1.5 down when the style is a multiple of 3. For n = 6 the
// pupils look left and down.
void eyes(cairo_t* cr, double y, double gap, double r, int style) {
    for (double x : {kC - gap, kC + gap}) {
        circle(cr, x, y, r, kWhite);
        circle(cr, x + (style % 2 ? 1.5 : -1.5), y + (style % 3 == 0 ? 1.5 : 0), r * 0.5, kInk);
    }
}

// Chooses by style % 3. 0 is a smile: a radius-10 arc centred 6 above y, from 0.2π to 0.8π, which
// lies below its centre because y grows downward. 1 is a flat 18-point line, and 2 is a small open
// circle.
void mouth(cairo_t* cr, double y, int style) {
    lineStyle(cr, kInk, 3);
    switch (style % 3) {
    case 0:
        cairo_arc(cr, kC, y - 6, 10, kPi * 0.2, kPi * 0.8);
        break;
    case 1:
        cairo_move_to(cr, kC - 9, y);
        cairo_line_to(cr, kC + 9, y);
        break;
    default:
        cairo_arc(cr, kC, y, 5, 0, 2 * kPi);
        break;
    }
    cairo_stroke(cr);
}

// Creatures: a round head with ears, horns or antennae.
void drawCreature(cairo_t* cr, int n) {
    disc(cr, kDiscs[static_cast<std::size_t>(n) % kDiscs.size()]);
    // The face index is four past the disc's, so with ten distinct colours the face never matches
    // its disc.
    const Colour face = kDiscs[static_cast<std::size_t>(n + 4) % kDiscs.size()];
    setColour(cr, face);
    switch (n % 3) {
    case 0: // ears
        cairo_arc(cr, kC - 22, 30, 11, 0, 2 * kPi);
        cairo_arc(cr, kC + 22, 30, 11, 0, 2 * kPi);
        cairo_fill(cr);
        break;
    case 1: // horns
        cairo_move_to(cr, kC - 24, 40);
        cairo_line_to(cr, kC - 30, 14);
        cairo_line_to(cr, kC - 12, 32);
        cairo_move_to(cr, kC + 24, 40);
        cairo_line_to(cr, kC + 30, 14);
        cairo_line_to(cr, kC + 12, 32);
        cairo_fill(cr);
        break;
    default: // antennae
        lineStyle(cr, face, 3);
        cairo_move_to(cr, kC - 10, 30);
        cairo_line_to(cr, kC - 18, 12);
        cairo_move_to(cr, kC + 10, 30);
        cairo_line_to(cr, kC + 18, 12);
        cairo_stroke(cr);
        circle(cr, kC - 18, 12, 4, face);
        circle(cr, kC + 18, 12, 4, face);
        break;
    }
    // The head is drawn after the ears, horns or antennae so that it covers their roots.
    circle(cr, kC, 56, 28, face);
    // Eye radius is 6, 7 or 8, depending on n % 3.
    eyes(cr, 50, 11, 6 + n % 3, n);
    mouth(cr, 70, n);
}

// Robots: a square head with a visor or two lamps and an antenna.
void drawRobot(cairo_t* cr, int n) {
    disc(cr, kDiscs[static_cast<std::size_t>(n + 3) % kDiscs.size()]);
    // Odd robots get the lighter metal and the visor; even robots get the darker metal and two
    // lamps.
    const Colour metal = n % 2 ? hex(0xdad3d2) : hex(0xb8aca8);
    lineStyle(cr, metal, 3);
    cairo_move_to(cr, kC, 26);
    cairo_line_to(cr, kC, 14);
    cairo_stroke(cr);
    // The antenna ball uses index n, three away from the disc's n + 3, so it never matches the
    // disc.
    circle(cr, kC, 12, 4, kDiscs[static_cast<std::size_t>(n) % kDiscs.size()]);
    setColour(cr, metal);
    // Corner radius is 8 + (n % 3) * 3, giving 8, 11 or 14.
    roundedRect(cr, 24, 26, 52, 48, 8 + n % 3 * 3);
    cairo_fill(cr);
    if (n % 2) {
        setColour(cr, kInk);
        roundedRect(cr, 30, 38, 40, 12, 6);
        cairo_fill(cr);
        // The lamp slides with n: for odd n from 1 to 7 its centre is at x = 41 to 59, inside the
        // visor's 30 to 70.
        circle(cr, 38 + n * 3, 44, 4, kDiscs[static_cast<std::size_t>(n) % kDiscs.size()]);
    } else {
        circle(cr, 38, 44, 7, kInk);
        circle(cr, 62, 44, 7, kInk);
        circle(cr, 38, 44, 3, kWhite);
        circle(cr, 62, 44, 3, kWhite);
    }
    setColour(cr, kInk);
    // Four mouth slots, 5 wide and 8 apart, span x = 36 to 65 and are filled with one call.
    for (int i = 0; i < 4; ++i)
        cairo_rectangle(cr, 36 + i * 8, 60, 5, 6);
    cairo_fill(cr);
}

// Game pieces: a controller button, a die, a star, a heart or a gem, with a face.
void drawPiece(cairo_t* cr, int n) {
    disc(cr, kDiscs[static_cast<std::size_t>(n + 7) % kDiscs.size()]);
    // Every fourth piece is white; the others take colour index 3n + 1.
    const Colour piece = n % 4 == 0 ? kWhite : kDiscs[static_cast<std::size_t>(n * 3 + 1) % kDiscs.size()];
    setColour(cr, piece);
    switch (n % 5) {
    case 0:
        cairo_arc(cr, kC, kC, 30, 0, 2 * kPi);
        break;
    case 1:
        roundedRect(cr, 20, 20, 60, 60, 12);
        break;
    case 2:
        // Ten star points alternate between radius 34 and 15 and are 36 degrees apart. They start
        // straight up from a centre 4 below kC.
        for (int i = 0; i < 10; ++i) {
            const double angle = -kPi / 2 + i * kPi / 5;
            const double r = i % 2 ? 15 : 34;
            if (i == 0)
                cairo_move_to(cr, kC + r * std::cos(angle), kC + 4 + r * std::sin(angle));
            else
                cairo_line_to(cr, kC + r * std::cos(angle), kC + 4 + r * std::sin(angle));
        }
        cairo_close_path(cr);
        break;
    case 3:
        cairo_move_to(cr, kC, 80);
        // The heart is two Bézier curves, from the bottom tip at (50, 80) up to the notch at (50,
        // 34) and back.
        cairo_curve_to(cr, 10, 52, 22, 16, kC, 34);
        cairo_curve_to(cr, 78, 16, 90, 52, kC, 80);
        break;
    default:
        cairo_move_to(cr, kC, 18);
        cairo_line_to(cr, 80, 42);
        cairo_line_to(cr, kC, 84);
        cairo_line_to(cr, 20, 42);
        cairo_close_path(cr);
        break;
    }
    cairo_fill(cr);
    eyes(cr, 48, 9, 5, n);
    // The mouth takes n + 1, so a piece's mouth is one style on from that of the creature with the
    // same number.
    mouth(cr, 64, n + 1);
}

// The picker's mark on the chosen avatar: a red ring with a tick in a badge.
void drawSelectedRing(cairo_t* cr) {
    lineStyle(cr, kRed, 5);
    // The ring has radius kC - 3 = 47 and a 5-wide stroke, so it reaches 49.5 and stays inside the
    // canvas. The badge at (80, 80) with radius 14 reaches 94.
    cairo_arc(cr, kC, kC, kC - 3, 0, 2 * kPi);
    cairo_stroke(cr);
    circle(cr, 80, 80, 14, kRed);
    lineStyle(cr, kWhite, 3.5);
    cairo_move_to(cr, 73, 80);
    cairo_line_to(cr, 78, 86);
    cairo_line_to(cr, 88, 74);
    cairo_stroke(cr);
}

void addAvatarArtwork(std::vector<Artwork>& list) {
    list.push_back({"avatar_selected", kSize, kSize, drawSelectedRing});
    const auto add = [&list](const char* format, int count, void (*draw)(cairo_t*, int)) {
        for (int n = 1; n <= count; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, format, n);
            // The closure keeps its own copies of draw and n because it runs after this loop ends.
            // With n = 7 and the creature format, the name is avatar_icon_v3_07. The longest name,
            // 17 characters, fits the 32-byte buffer.
            list.push_back({name, kSize, kSize, [draw, n](cairo_t* cr) { draw(cr, n); }});
        }
    };
    add("avatar_icon_v3_%02d", 15, drawCreature);
    add("avatar_icon_v2_%02d", 8, drawRobot);
    add("avatar_icon_%02d", 20, drawPiece);
}

// Constructing this static object adds the images at start-up.
const ArtworkSheet sheet(addAvatarArtwork);

} // namespace
} // namespace artwork
