// Our own artwork for the store card: the disclosure arrow, the open-now dot, the home-store mark
// and the availability checks (an empty ring, and a green disc with a white tick); and for the
// locator, the pin's callout (as shown and as pressed) and the my-location arrow.
#include "tools/artwork/ArtworkDrawing.h"

namespace artwork {
namespace {

void drawDisclosureArrow(cairo_t* cr) {
    lineStyle(cr, kAccent, 2.0);
    cairo_move_to(cr, 2.5, 2.5);
    cairo_line_to(cr, 7.5, 8);
    cairo_line_to(cr, 2.5, 13.5);
    cairo_stroke(cr);
}

void drawOpenDot(cairo_t* cr) {
    setColour(cr, kGreen);
    cairo_arc(cr, 4, 4, 3.5, 0, 2 * kPi);
    cairo_fill(cr);
}

// A small house: roof, walls and a door cut out of them.
void drawHomeStoreMark(cairo_t* cr) {
    setColour(cr, kRed);
    cairo_move_to(cr, 7, 1);
    cairo_line_to(cr, 13.5, 7);
    cairo_line_to(cr, 11.5, 7);
    cairo_line_to(cr, 11.5, 13);
    cairo_line_to(cr, 2.5, 13);
    cairo_line_to(cr, 2.5, 7);
    cairo_line_to(cr, 0.5, 7);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColour(cr, kWhite);
    cairo_rectangle(cr, 5.75, 9, 2.5, 4);
    cairo_fill(cr);
}

void drawAvailabilityOff(cairo_t* cr) {
    lineStyle(cr, kLightGrey, 1.5);
    cairo_arc(cr, 9, 9, 7.75, 0, 2 * kPi);
    cairo_stroke(cr);
}

void drawAvailabilityOn(cairo_t* cr) {
    setColour(cr, kGreen);
    cairo_arc(cr, 9, 9, 8.5, 0, 2 * kPi);
    cairo_fill(cr);
    lineStyle(cr, kWhite, 2.0);
    cairo_move_to(cr, 5, 9.5);
    cairo_line_to(cr, 8, 12.5);
    cairo_line_to(cr, 13, 6);
    cairo_stroke(cr);
}

// The locator's callout: a white bubble with a soft edge whose point, at the bottom centre, sits on
// the pin's head; the pressed look is a light grey bubble.
constexpr double kCalloutWidth = 200;
constexpr double kCalloutHeight = 50;
constexpr double kCalloutPoint = 8;

void calloutShape(cairo_t* cr) {
    const double body = kCalloutHeight - kCalloutPoint - 1;
    roundedRect(cr, 1, 1, kCalloutWidth - 2, body, 6);
    cairo_move_to(cr, kCalloutWidth / 2 - 8, body + 0.5);
    cairo_line_to(cr, kCalloutWidth / 2, kCalloutHeight - 1);
    cairo_line_to(cr, kCalloutWidth / 2 + 8, body + 0.5);
    cairo_close_path(cr);
}

void drawCallout(cairo_t* cr, Colour fill) {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    calloutShape(cr);
    setColour(cr, fill);
    cairo_fill_preserve(cr);
    lineStyle(cr, kLightGrey, 1.0);
    cairo_stroke(cr);
    // Cover the seam between the bubble and its point.
    setColour(cr, fill);
    cairo_rectangle(cr, kCalloutWidth / 2 - 7, kCalloutHeight - kCalloutPoint - 3, 14, 3);
    cairo_fill(cr);
}

void drawCalloutUp(cairo_t* cr) {
    drawCallout(cr, kWhite);
}

void drawCalloutDown(cairo_t* cr) {
    drawCallout(cr, hex(0xebe7e6));
}

// The my-location button: an arrow pointing north-east.
void drawUserLocation(cairo_t* cr) {
    setColour(cr, kRed);
    cairo_move_to(cr, 19, 3);
    cairo_line_to(cr, 12, 19);
    cairo_line_to(cr, 10.5, 11.5);
    cairo_line_to(cr, 3, 10);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void addStoreArtwork(std::vector<Artwork>& list) {
    list.push_back({"image_callout", kCalloutWidth, kCalloutHeight, drawCalloutUp});
    list.push_back({"image_callout_down", kCalloutWidth, kCalloutHeight, drawCalloutDown});
    list.push_back({"icon_user_location", 22, 22, drawUserLocation});
    list.push_back({"store_disclosure_arrow", 10, 16, drawDisclosureArrow});
    list.push_back({"store_open_dot", 8, 8, drawOpenDot});
    list.push_back({"store_home_icon", 14, 14, drawHomeStoreMark});
    list.push_back({"store_availability_off", 18, 18, drawAvailabilityOff});
    list.push_back({"store_availability_on", 18, 18, drawAvailabilityOn});
}

const ArtworkSheet kStoreSheet(addStoreArtwork);

} // namespace
} // namespace artwork
