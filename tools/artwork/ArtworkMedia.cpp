// Our own artwork for the product page's media tabs and game-library part: the ear mark folded over
// the box art's corner (grey when the game is in a list, red to invite adding it), the selected list
// button's fill and its check mark, the More arrow of the description and the play mark of a video.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

constexpr double kEarWidth = 136;
constexpr double kEarHeight = 52;

// A tab across the corner's upper right, slanted on its left, with the fold's shadow under its end.
void drawEarMark(cairo_t* cr, Colour fill, Colour fold) {
    const double tabBottom = kEarHeight / 2 + 1;
    cairo_move_to(cr, 62, 0);
    cairo_line_to(cr, kEarWidth, 0);
    cairo_line_to(cr, kEarWidth, tabBottom);
    cairo_line_to(cr, 72, tabBottom);
    cairo_close_path(cr);
    setColour(cr, fill);
    cairo_fill(cr);
    cairo_move_to(cr, kEarWidth, tabBottom);
    cairo_line_to(cr, kEarWidth - 6, tabBottom);
    cairo_line_to(cr, kEarWidth, tabBottom + 6);
    cairo_close_path(cr);
    setColour(cr, fold);
    cairo_fill(cr);
}

void drawSelectedFill(cairo_t* cr) {
    roundedRect(cr, 0, 0, 92, 40, 3);
    setColour(cr, kRed);
    cairo_fill(cr);
}

void drawCheck(cairo_t* cr) {
    lineStyle(cr, kWhite, 2.2);
    cairo_move_to(cr, 2.5, 7);
    cairo_line_to(cr, 5.5, 10);
    cairo_line_to(cr, 11.5, 3);
    cairo_stroke(cr);
}

void drawMoreArrow(cairo_t* cr) {
    lineStyle(cr, kRed, 2);
    cairo_move_to(cr, 2, 4);
    cairo_line_to(cr, 6, 8.5);
    cairo_line_to(cr, 10, 4);
    cairo_stroke(cr);
}

void drawPlay(cairo_t* cr) {
    cairo_arc(cr, 22, 22, 20, 0, 2 * kPi);
    setColour(cr, hex(0x000000, 0.45));
    cairo_fill_preserve(cr);
    lineStyle(cr, kWhite, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 17, 13);
    cairo_line_to(cr, 32, 22);
    cairo_line_to(cr, 17, 31);
    cairo_close_path(cr);
    setColour(cr, kWhite);
    cairo_fill(cr);
}

void addMediaArtwork(std::vector<Artwork>& list) {
    list.push_back(
        {"ear_mark_gray", kEarWidth, kEarHeight, [](cairo_t* cr) { drawEarMark(cr, kGrey, hex(0x4a413e)); }});
    list.push_back(
        {"ear_mark_red", kEarWidth, kEarHeight, [](cairo_t* cr) { drawEarMark(cr, kRed, hex(0x9e1b12)); }});
    list.push_back({"gamelibrary_selected_btn", 92, 40, drawSelectedFill});
    list.push_back({"gamelibrary_checkmark", 14, 14, drawCheck});
    list.push_back({"pdp_more_arrow", 12, 12, drawMoreArrow});
    list.push_back({"pdp_video_play", 44, 44, drawPlay});
}

const ArtworkSheet kMediaSheet(addMediaArtwork);

} // namespace
} // namespace artwork
