#pragma once
// Shared pieces of our own artwork: the image record, the registry each artwork file adds its images
// to (one file per area of the application, so areas never edit each other's drawings), and the
// colours, strokes and shapes the drawings have in common. Everything is drawn in points.
#include <cairo.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace artwork {

struct Artwork {
    std::string name;                   // resource name, written as <name>@2x.png
    double width = 0;                   // points
    double height = 0;                  // points
    std::function<void(cairo_t*)> draw; // draws in points on a transparent canvas
};

// A file's images, added to the list at start-up: `const ArtworkSheet sheet(addMyArtwork);`.
class ArtworkSheet {
public:
    explicit ArtworkSheet(void (*add)(std::vector<Artwork>&));
};

// Every registered image, in registration order.
std::vector<Artwork> allArtwork();

// Pictures of the sample services (their banners), not of the application: written as <name>.png at
// twice their size in points into the sample services' own picture folder.
class SampleArtworkSheet {
public:
    explicit SampleArtworkSheet(void (*add)(std::vector<Artwork>&));
};

std::vector<Artwork> allSampleArtwork();

constexpr double kPi = std::numbers::pi;
// One stroke width for every line icon so that they read as a set.
constexpr double kStroke = 2.0;
constexpr const char* kWordmarkFont = "Liberation Sans";

struct Colour {
    double r, g, b, a = 1.0;
};

constexpr Colour hex(unsigned rgb, double alpha = 1.0) {
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

constexpr Colour kRed = hex(0xef3124);
constexpr Colour kDarkRed = hex(0xd3261a);
constexpr Colour kGrey = hex(0x756a66);
constexpr Colour kLightGrey = hex(0xdad3d2);
constexpr Colour kOffWhite = hex(0xf7f7f7);
constexpr Colour kWhite = hex(0xffffff);
constexpr Colour kAccent = hex(0xb8aca8);
constexpr Colour kGreen = hex(0x2e9e4f);

inline void setColour(cairo_t* cr, Colour c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

inline void lineStyle(cairo_t* cr, Colour c, double width = kStroke) {
    setColour(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

inline void fillCanvas(cairo_t* cr, Colour c, double w, double h) {
    setColour(cr, c);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
}

inline void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

// An open arrowhead whose tip is at (x, y), pointing along the given angle.
inline void arrowHead(cairo_t* cr, double x, double y, double angle, double length) {
    const double spread = 0.65;
    cairo_move_to(cr, x - length * std::cos(angle - spread), y - length * std::sin(angle - spread));
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x - length * std::cos(angle + spread), y - length * std::sin(angle + spread));
}

inline void starPath(cairo_t* cr, double cx, double cy, double outer, double inner) {
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? outer : inner;
        const double angle = -kPi / 2 + i * kPi / 5;
        const double x = cx + radius * std::cos(angle);
        const double y = cy + radius * std::sin(angle);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

} // namespace artwork
