#pragma once
// Drawing in points onto a cairo surface: fills, strokes, clips, images with blend modes, and text.
// Views draw their content through it, image contexts hand one out, and the renderer draws the tree with it.
// A thread-local stack names the current context (the platform's "current graphics context").
#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

#include <memory>
#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

class TextLayout;

enum class BlendMode {
    Normal,
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten,
    Clear,
    Copy,
    SourceIn,
    SourceOut,
    SourceAtop,
    DestinationOver,
    DestinationIn,
    DestinationOut,
    DestinationAtop,
    Xor,
    PlusLighter,
};

class GraphicsContext {
public:
    // Draws through `cr` (not owned); `size` is the drawable area in points.
    GraphicsContext(cairo_t* cr, Size size);
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    static GraphicsContext* current();
    static void push(GraphicsContext* context);
    static void pop();

    cairo_t* cairo() const { return m_cr; }
    Size size() const { return m_size; }

    void save();
    void restore();
    void translate(double x, double y);
    void scale(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& transform);

    void setFillColor(const Color& color) { m_state.fill = color; }
    void setStrokeColor(const Color& color) { m_state.stroke = color; }
    void setLineWidth(double width) { m_state.lineWidth = width; }
    void setAlpha(double alpha) { m_state.alpha = alpha; }
    void setBlendMode(BlendMode mode) { m_state.blend = mode; }
    double alpha() const { return m_state.alpha; }
    BlendMode blendMode() const { return m_state.blend; }

    // Blend modes act inside the drawn shape only, as on the platform.
    void fillRect(const Rect& rect);
    void fillPath(const BezierPath& path, bool evenOdd = false);
    void strokeRect(const Rect& rect);
    void strokePath(const BezierPath& path);
    void clearRect(const Rect& rect);
    void clipToRect(const Rect& rect);
    void clipToPath(const BezierPath& path, bool evenOdd = false);
    // Later drawing shows only where the mask image (stretched over `rect`) is opaque.
    void clipToMask(const Rect& rect, const Image& mask);
    void drawImage(const Image& image, const Rect& rect);
    // A resizable image keeps its caps and stretches its middle.
    void drawImageStretched(const Image& image, const Rect& rect);
    void drawText(const TextLayout& layout, Point origin, const Color& color);

private:
    struct State {
        Color fill = Color::blackColor();
        Color stroke = Color::blackColor();
        double lineWidth = 1;
        double alpha = 1;
        BlendMode blend = BlendMode::Normal;
        bool maskActive = false;
    };
    void setSource(const Color& color);
    void paintShape(); // fills the current path with the current source under blend, alpha and mask
    void applyOperator();

    cairo_t* m_cr;
    Size m_size;
    State m_state;
    std::vector<State> m_saved;
    // Masks are kept as a stack of groups would be costly; a clip mask is applied at paint time.
    std::vector<std::pair<ImagePtr, Rect>> m_masks;
    std::vector<std::size_t> m_savedMaskCounts;
};

// An offscreen bitmap context: draw into context(), then take image(). Becomes the current context for
// its life.
class ImageContext {
public:
    ImageContext(Size size, bool opaque = false, double scale = 1.0);
    ~ImageContext();
    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    GraphicsContext& context() { return *m_context; }
    // A snapshot of what has been drawn so far.
    ImagePtr image() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::unique_ptr<GraphicsContext> m_context;
};

} // namespace platform
