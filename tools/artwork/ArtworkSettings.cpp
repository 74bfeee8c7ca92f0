// Our own artwork for the settings and about screens: the chevron at the end of a row that opens
// something further.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// A thin open chevron pointing right, centred on a 12 x 20 canvas.
void drawChevron(cairo_t* cr) {
    lineStyle(cr, kAccent, 2.0);
    cairo_move_to(cr, 4, 4);
    cairo_line_to(cr, 9, 10);
    cairo_line_to(cr, 4, 16);
    cairo_stroke(cr);
}

void addSettingsArtwork(std::vector<Artwork>& list) {
    list.push_back({"icon_chevron_gray", 12, 20, drawChevron});
}

const ArtworkSheet kSettingsSheet(addSettingsArtwork);

} // namespace
} // namespace artwork
