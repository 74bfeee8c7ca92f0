#pragma once
// Checks of how a table row is drawn: where one of its views stands in the row, whether two views
// of the row cover each other, and the window drawn to a picture in the build folder for a look.
#include "platform/render/ViewRenderer.h"
#include "platform/ui/View.h"

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace platform {
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << "(" << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height() << ")";
}
} // namespace platform

namespace rowlook {

// The view's frame in the row's coordinates, wherever in the row it sits.
inline platform::Rect frameInRow(const platform::View& view, const platform::View& row) {
    return view.superview() ? view.superview()->convertRectToView(view.frame(), &row) : view.frame();
}

// Whether the two views of the row share any drawn area.
inline bool cover(const platform::View& a, const platform::View& b, const platform::View& row) {
    return frameInRow(a, row).intersects(frameInRow(b, row));
}

// Writes the window to <build folder>/<folder>/<name>.png.
inline void keepPicture(platform::View& window, const std::string& folder, const std::string& name) {
    const char* binary = std::getenv("HV_BINARY_DIR");
    const auto path = std::filesystem::path(binary && *binary ? binary : ".") / folder;
    std::filesystem::create_directories(path);
    window.layoutIfNeeded();
    platform::ViewRenderer::writePng(window, path / (name + ".png"), 2.0);
}

} // namespace rowlook
