// The member summary panel's tier badges, 60 x 60 points: rings radiating from a star, black for
// Basic ("icon_lumora_radial_black") and red for Pro ("Icon_dashboard_lumora_radial").
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

constexpr double kSide = 60;

void drawRadial(cairo_t* cr, Colour colour) {
    const double c = kSide / 2;
    for (int ring = 0; ring < 3; ++ring) {
        lineStyle(cr, {colour.r, colour.g, colour.b, 1.0 - ring * 0.3}, 2.5);
        cairo_arc(cr, c, c, 27 - ring * 6, 0, 2 * kPi);
        cairo_stroke(cr);
    }
    setColour(cr, colour);
    for (int i = 0; i < 10; ++i) {
        const double angle = -kPi / 2 + i * kPi / 5;
        const double r = i % 2 ? 4.5 : 10;
        const double x = c + r * std::cos(angle), y = c + r * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void addMemberPanelArtwork(std::vector<Artwork>& list) {
    list.push_back(
        {"icon_lumora_radial_black", kSide, kSide, [](cairo_t* cr) { drawRadial(cr, hex(0x2b2624)); }});
    list.push_back({"Icon_dashboard_lumora_radial", kSide, kSide, [](cairo_t* cr) { drawRadial(cr, kRed); }});
}

const ArtworkSheet sheet(addMemberPanelArtwork);

} // namespace
} // namespace artwork
