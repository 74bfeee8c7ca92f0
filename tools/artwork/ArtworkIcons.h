// The list of images the application shell uses, each with its size in points and how to draw it.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artwork {

struct Artwork {
    std::string name;                   // resource name, written as <name>@2x.png
    double width = 0;                   // points
    double height = 0;                  // points
    std::function<void(cairo_t*)> draw; // draws in points on a transparent canvas
};

std::vector<Artwork> allArtwork();

} // namespace artwork
