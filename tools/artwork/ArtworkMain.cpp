// vantorra-artwork: draws the application's images and writes each as <name>@2x.png into the given
// folder; given a second folder, also the sample services' pictures, each as <name>.png.
//   vantorra-artwork <output-folder> [<sample-pictures-folder>]
#include "tools/artwork/ArtworkDrawing.h"

#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Pixels per point. Every image is rendered at twice its point size, which the @2x suffix names,
// so a 14 x 14 point item becomes a 28 x 28 pixel file.
constexpr double kScale = 2.0;

bool writeArtwork(const artwork::Artwork& item, const std::filesystem::path& folder, const std::string& suffix) {
    // Point sizes are rounded to whole pixels, so a 12.3 point width would give lround(24.6) = 25
    // pixels.
    const int width = static_cast<int>(std::lround(item.width * kScale));
    const int height = static_cast<int>(std::lround(item.height * kScale));
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), cairo_destroy);
    // Scaling before drawing lets every draw function work in points while the surface holds
    // pixels.
    cairo_scale(cr.get(), kScale, kScale);
    item.draw(cr.get());
    // A cairo error stays on the context, so this one check after draw catches a failure in any
    // call inside it, and the file is then not written.
    if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << item.name << ": " << cairo_status_to_string(cairo_status(cr.get())) << "\n";
        return false;
    }
    // Flushing makes sure all drawing has reached the surface before its pixels are encoded.
    cairo_surface_flush(surface.get());
    const auto path = folder / (item.name + suffix + ".png");
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::cerr << path.string() << ": " << cairo_status_to_string(status) << "\n";
        return false;
    }
    std::cout << path.string() << " (" << width << "x" << height << ")\n";
    return true;
}

bool makeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    // The error_code overload reports a failure instead of throwing, and a folder that already
    // exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error)
        std::cerr << folder.string() << ": " << error.message() << "\n";
    return !error;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: vantorra-artwork <output-folder> [<sample-pictures-folder>]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    if (!makeFolder(folder))
        return 1;
    // Failures are counted rather than stopping the run, so one bad image still lets the rest be
    // written; any failure makes the exit status 1.
    int failures = 0;
    for (const auto& item : artwork::allArtwork()) {
        if (!writeArtwork(item, folder, "@2x"))
            ++failures;
    }
    if (argc == 3) {
        const std::filesystem::path samples = argv[2];
        if (!makeFolder(samples))
            return 1;
        // Served as they are: plain names, twice their size in points.
        for (const auto& item : artwork::allSampleArtwork()) {
            if (!writeArtwork(item, samples, ""))
                ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
