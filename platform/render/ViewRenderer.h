#pragma once
// Draws the view tree (its layers, as shown now: animations included) with cairo and pango: backgrounds,
// rounded corners, borders, shadows, opacity, transforms, clipping, masks, images, text and each view's own
// drawing. The same code draws the desktop window, snapshots and PNG files.
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

#include <filesystem>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class Window;

class ViewRenderer {
public:
    // Draws `layer` and its sublayers in the layer's own bounds coordinates (its position and transform
    // are left out), as the platform's render-in-context does.
    static void renderLayer(const Layer& layer, GraphicsContext& context);
    // Lays out `view` and draws it into a new image of its bounds' size.
    static ImagePtr snapshot(View& view, double scale = 1.0);
    static bool writePng(View& view, const std::filesystem::path& path, double scale = 1.0);
    // The whole screen: the window's tree over black, then the status bar. `surface` is an ARGB32 image
    // surface whose pixel size is the window's size times `scale`. Returns what the status bar's clock
    // reads in it (empty when the bar is hidden).
    static std::string renderWindow(Window& window, cairo_surface_t* surface, double scale);

private:
    static void drawLayer(const Layer& layer, GraphicsContext& context, bool isRoot);
    static void drawStatusBar(GraphicsContext& context, double width, const std::string& clock);
};

} // namespace platform
