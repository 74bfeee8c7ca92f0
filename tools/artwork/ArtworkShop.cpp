// Our own artwork for the shop: the facet panel's check boxes and bar icons, and the sort bars'
// backgrounds and arrows.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

// A third of the phone's width by the sort bar's height, so the backgrounds barely stretch.
constexpr double kSortWidth = 107;
constexpr double kSortHeight = 40;

void drawCheckBox(cairo_t* cr, bool checked) {
    const double side = 16;
    roundedRect(cr, 0.75, 0.75, side - 1.5, side - 1.5, 2.5);
    if (checked) {
        setColour(cr, kRed);
        cairo_fill(cr);
        lineStyle(cr, kWhite, 2.0);
        cairo_move_to(cr, 4.0, 8.4);
        cairo_line_to(cr, 6.8, 11.2);
        cairo_line_to(cr, 12.2, 5.0);
        cairo_stroke(cr);
        return;
    }
    setColour(cr, kWhite);
    cairo_fill_preserve(cr);
    lineStyle(cr, kAccent, 1.5);
    cairo_stroke(cr);
}

// A funnel: a wide mouth narrowing to a short spout.
void drawFunnel(cairo_t* cr, Colour colour) {
    cairo_move_to(cr, 1.0, 2.0);
    cairo_line_to(cr, 13.0, 2.0);
    cairo_line_to(cr, 8.5, 7.5);
    cairo_line_to(cr, 8.5, 12.5);
    cairo_line_to(cr, 5.5, 11.0);
    cairo_line_to(cr, 5.5, 7.5);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_fill(cr);
}

// A bookmark with a plus: keep this search.
void drawSaveSearch(cairo_t* cr) {
    lineStyle(cr, kRed, 1.6);
    cairo_move_to(cr, 3.0, 1.5);
    cairo_line_to(cr, 11.0, 1.5);
    cairo_line_to(cr, 11.0, 14.5);
    cairo_line_to(cr, 7.0, 11.0);
    cairo_line_to(cr, 3.0, 14.5);
    cairo_close_path(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, 7.0, 4.5);
    cairo_line_to(cr, 7.0, 8.5);
    cairo_move_to(cr, 5.0, 6.5);
    cairo_line_to(cr, 9.0, 6.5);
    cairo_stroke(cr);
}

// A ring with a cross: take every choice away.
void drawClearAll(cairo_t* cr) {
    lineStyle(cr, kRed, 1.6);
    cairo_arc(cr, 7, 7, 6, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_move_to(cr, 4.6, 4.6);
    cairo_line_to(cr, 9.4, 9.4);
    cairo_move_to(cr, 9.4, 4.6);
    cairo_line_to(cr, 4.6, 9.4);
    cairo_stroke(cr);
}

// A white arrow pointing up or down, centred on (x, y).
void drawArrow(cairo_t* cr, double x, double y, double length, bool up, double width) {
    lineStyle(cr, kWhite, width);
    const double half = length / 2;
    const double tip = up ? y - half : y + half;
    cairo_move_to(cr, x, up ? y + half : y - half);
    cairo_line_to(cr, x, tip);
    cairo_stroke(cr);
    arrowHead(cr, x, tip, up ? -kPi / 2 : kPi / 2, length * 0.45);
    cairo_stroke(cr);
}

// The active sort: red, with the direction at its right.
void drawSortBackground(cairo_t* cr, bool up) {
    fillCanvas(cr, kRed, kSortWidth, kSortHeight);
    drawArrow(cr, kSortWidth - 14, kSortHeight / 2, 12, up, 1.6);
}

void addShopArtwork(std::vector<Artwork>& list) {
    list.push_back({"filter_checkbox_off", 16, 16, [](cairo_t* cr) { drawCheckBox(cr, false); }});
    list.push_back({"filter_checkbox_on", 16, 16, [](cairo_t* cr) { drawCheckBox(cr, true); }});
    list.push_back({"filter_funnel_white", 14, 14, [](cairo_t* cr) { drawFunnel(cr, kWhite); }});
    list.push_back({"filter_save_search", 14, 16, [](cairo_t* cr) { drawSaveSearch(cr); }});
    list.push_back({"filter_clear_all", 14, 14, [](cairo_t* cr) { drawClearAll(cr); }});
    for (const char* name :
         {"price_sort_background_up", "release_date_sort_background_up", "sort_background_up"})
        list.push_back({name, kSortWidth, kSortHeight, [](cairo_t* cr) { drawSortBackground(cr, true); }});
    for (const char* name :
         {"price_sort_background_down", "release_date_sort_background_down", "sort_background_down"})
        list.push_back({name, kSortWidth, kSortHeight, [](cairo_t* cr) { drawSortBackground(cr, false); }});
    list.push_back({"sort_background_selected", kSortWidth, kSortHeight,
                    [](cairo_t* cr) { fillCanvas(cr, kRed, kSortWidth, kSortHeight); }});
    list.push_back({"sort_background_pressed", kSortWidth, kSortHeight,
                    [](cairo_t* cr) { fillCanvas(cr, kDarkRed, kSortWidth, kSortHeight); }});
    list.push_back(
        {"sort_white_arrow_down", 10, 10, [](cairo_t* cr) { drawArrow(cr, 5, 5, 8, false, 1.4); }});
}

const ArtworkSheet kShopSheet(addShopArtwork);

} // namespace
} // namespace artwork
