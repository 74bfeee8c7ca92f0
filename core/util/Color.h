#pragma once
// A colour as red, green, blue and alpha components from 0 to 1. Kept free of the view layer so
// that helpers and records can name colours; the view layer converts it where it draws.
struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    bool operator==(const Color&) const = default;
};
