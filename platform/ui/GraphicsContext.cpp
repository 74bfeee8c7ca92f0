/*
 * Implements GraphicsContext drawing on a cairo context, plus the offscreen ImageContext. Fills
 * and images go through paintShape, which clips to the path just built and paints the source under
 * the blend operator, using either the context alpha or the top clip mask. Strokes and text
 * instead fold the alpha into their colour. save and restore pair cairo's own stack with copies of
 * the drawing state and of the mask count. A thread-local stack tracks the current context;
 * ImageContext pushes its context when constructed and pops on destruction.
 */
#include "platform/ui/GraphicsContext.h"

#include "platform/ui/TextLayout.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Each thread has its own stack, so a context pushed on one thread is never current on another;
// the back of the stack is the current context.
thread_local std::vector<GraphicsContext*> t_contexts;

cairo_operator_t cairoOperator(BlendMode mode) {
    switch (mode) {
    case BlendMode::Normal:
        return CAIRO_OPERATOR_OVER;
    case BlendMode::Multiply:
        return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Screen:
        return CAIRO_OPERATOR_SCREEN;
    case BlendMode::Overlay:
        return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Darken:
        return CAIRO_OPERATOR_DARKEN;
    case BlendMode::Lighten:
        return CAIRO_OPERATOR_LIGHTEN;
    case BlendMode::Clear:
        return CAIRO_OPERATOR_CLEAR;
    case BlendMode::Copy:
        return CAIRO_OPERATOR_SOURCE;
    case BlendMode::SourceIn:
        return CAIRO_OPERATOR_IN;
    case BlendMode::SourceOut:
        return CAIRO_OPERATOR_OUT;
    case BlendMode::SourceAtop:
        return CAIRO_OPERATOR_ATOP;
    case BlendMode::DestinationOver:
        return CAIRO_OPERATOR_DEST_OVER;
    case BlendMode::DestinationIn:
        return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::DestinationOut:
        return CAIRO_OPERATOR_DEST_OUT;
    case BlendMode::DestinationAtop:
        return CAIRO_OPERATOR_DEST_ATOP;
    case BlendMode::Xor:
        return CAIRO_OPERATOR_XOR;
    case BlendMode::PlusLighter:
        return CAIRO_OPERATOR_ADD;
    }
    // Reached only for a value outside the listed modes.
    return CAIRO_OPERATOR_OVER;
}

// A pattern that maps the image onto `rect` (user space).
cairo_pattern_t* imagePattern(const Image& image, const Rect& rect) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image.surface());
    cairo_matrix_t matrix;
    // A pattern matrix maps user space to pattern space, so each scale is image pixels per point
    // of rect: a 200-pixel-wide image in a 100-point rect gives sx = 2. An empty rect keeps a
    // scale of 1 instead of dividing by zero.
    const double sx = rect.width() > 0 ? image.pixelWidth() / rect.width() : 1;
    const double sy = rect.height() > 0 ? image.pixelHeight() / rect.height() : 1;
    cairo_matrix_init_scale(&matrix, sx, sy);
    // The translation is applied before the scale, so the rect's origin lands on the image's
    // top-left pixel.
    cairo_matrix_translate(&matrix, -rect.x(), -rect.y());
    cairo_pattern_set_matrix(pattern, &matrix);
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    return pattern;
}

// How an image is sampled when drawn into `rect`. Cairo's box filter, which keeps a picture clean
// when it shrinks a lot, costs some fifteen times more than bilinear sampling from three quarters of
// the size down; bilinear sampling looks as good down to half the size, and only below that (or
// turned) does the image get the box filter. A window at 1.35 pixels a point draws the 2x artwork
// at about two thirds of its pixels in every frame.
cairo_filter_t filterFor(cairo_t* cr, const Image& image, const Rect& rect) {
    cairo_matrix_t ctm;
    cairo_get_matrix(cr, &ctm);
    // Any rotation or shear, or an image with no pixels, keeps the box filter.
    if (ctm.xy != 0 || ctm.yx != 0 || image.pixelWidth() <= 0 || image.pixelHeight() <= 0)
        return CAIRO_FILTER_GOOD;
    const double across = std::abs(rect.width() * ctm.xx) / image.pixelWidth();
    const double down = std::abs(rect.height() * ctm.yy) / image.pixelHeight();
    // Gives device pixels per image pixel. Example: a 200-pixel image in a 100-point rect at 1.35
    // pixels a point gives 0.675, which is bilinear; at 0.9 pixels a point it gives 0.45, which is
    // the box filter.
    return std::min(across, down) >= 0.5 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD;
}

} // namespace

GraphicsContext::GraphicsContext(cairo_t* cr, Size size) : m_cr(cr), m_size(size) {}

GraphicsContext* GraphicsContext::current() {
    // Null when nothing has been pushed.
    return t_contexts.empty() ? nullptr : t_contexts.back();
}
void GraphicsContext::push(GraphicsContext* context) {
    t_contexts.push_back(context);
}
void GraphicsContext::pop() {
    // Popping an empty stack is ignored.
    if (!t_contexts.empty())
        t_contexts.pop_back();
}

void GraphicsContext::save() {
    cairo_save(m_cr);
    m_saved.push_back(m_state);
    // Records the mask count so that restore drops any masks added after this save.
    m_savedMaskCounts.push_back(m_masks.size());
}

void GraphicsContext::restore() {
    // An unmatched restore does nothing, and cairo's stack is left untouched as well.
    if (m_saved.empty())
        return;
    cairo_restore(m_cr);
    m_state = m_saved.back();
    m_saved.pop_back();
    // Shrinks the mask list back to its size at the matching save.
    m_masks.resize(m_savedMaskCounts.back());
    m_savedMaskCounts.pop_back();
}

void GraphicsContext::translate(double x, double y) {
    cairo_translate(m_cr, x, y);
}
void GraphicsContext::scale(double sx, double sy) {
    cairo_scale(m_cr, sx, sy);
}
void GraphicsContext::rotate(double radians) {
    cairo_rotate(m_cr, radians);
}
void GraphicsContext::concat(const AffineTransform& t) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(m_cr, &matrix);
}

void GraphicsContext::setSource(const Color& color) {
    // A pattern colour tiles its image at the image's own size from the user-space origin. A
    // pattern colour with no image falls through to its RGBA components.
    if (color.isPattern() && color.pattern()) {
        const Image& image = *color.pattern();
        cairo_pattern_t* pattern = imagePattern(image, Rect({0, 0}, image.size()));
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_set_source(m_cr, pattern);
        // cairo_set_source takes its own reference, so dropping the local one here leaves the
        // source intact.
        cairo_pattern_destroy(pattern);
        return;
    }
    cairo_set_source_rgba(m_cr, color.red(), color.green(), color.blue(), color.alpha());
}

void GraphicsContext::applyOperator() {
    cairo_set_operator(m_cr, cairoOperator(m_state.blend));
}

void GraphicsContext::paintShape() {
    cairo_save(m_cr);
    // The clip consumes the current path; the save and restore around it keep this clip and
    // operator from outliving the shape.
    cairo_clip(m_cr);
    applyOperator();
    if (!m_masks.empty()) {
        // Only the top mask is painted through, and in this branch the context alpha is not
        // applied.
        const auto& [mask, rect] = m_masks.back();
        cairo_pattern_t* pattern = imagePattern(*mask, rect);
        cairo_mask(m_cr, pattern);
        cairo_pattern_destroy(pattern);
    } else {
        cairo_paint_with_alpha(m_cr, m_state.alpha);
    }
    cairo_restore(m_cr);
}

void GraphicsContext::fillRect(const Rect& rect) {
    fillPath(BezierPath::rect(rect));
}

void GraphicsContext::fillPath(const BezierPath& path, bool evenOdd) {
    cairo_new_path(m_cr);
    // The fill rule is set on the context and stays in effect for later clips that do not set
    // their own.
    path.addTo(m_cr);
    cairo_set_fill_rule(m_cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    // The fill colour is set unchanged; the state's alpha is applied later, in paintShape.
    setSource(m_state.fill);
    paintShape();
    // Leaves no path behind for the next call.
    cairo_new_path(m_cr);
}

void GraphicsContext::strokeRect(const Rect& rect) {
    strokePath(BezierPath::rect(rect));
}

void GraphicsContext::strokePath(const BezierPath& path) {
    cairo_save(m_cr);
    cairo_new_path(m_cr);
    path.addTo(m_cr);
    cairo_set_line_width(m_cr, m_state.lineWidth);
    // Strokes bypass paintShape, so the state's alpha is folded into the colour, and clip masks do
    // not apply to them.
    setSource(m_state.stroke.withAlpha(m_state.stroke.alpha() * m_state.alpha));
    applyOperator();
    cairo_stroke(m_cr);
    cairo_restore(m_cr);
}

void GraphicsContext::clearRect(const Rect& rect) {
    cairo_save(m_cr);
    cairo_rectangle(m_cr, rect.x(), rect.y(), rect.width(), rect.height());
    // Ignores the blend mode and alpha: the rect becomes transparent wherever the current clip
    // allows.
    cairo_set_operator(m_cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(m_cr);
    cairo_restore(m_cr);
}

void GraphicsContext::clipToRect(const Rect& rect) {
    cairo_new_path(m_cr);
    cairo_rectangle(m_cr, rect.x(), rect.y(), rect.width(), rect.height());
    // The clip lasts until the next cairo restore, which happens in GraphicsContext::restore.
    cairo_clip(m_cr);
}

void GraphicsContext::clipToPath(const BezierPath& path, bool evenOdd) {
    cairo_new_path(m_cr);
    path.addTo(m_cr);
    cairo_set_fill_rule(m_cr, evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_clip(m_cr);
}

void GraphicsContext::clipToMask(const Rect& rect, const Image& mask) {
    // Also clips to the mask's rect, so nothing is drawn outside it.
    clipToRect(rect);
    // The image outlives the context's use of it only if shared; keep a reference-counted copy.
    m_masks.emplace_back(Image::fromSurface(cairo_surface_reference(mask.surface()), mask.scale()), rect);
}

void GraphicsContext::drawImage(const Image& image, const Rect& rect) {
    if (image.isResizable()) {
        // A resizable image is drawn in nine pieces instead of as a single stretched picture.
        drawImageStretched(image, rect);
        return;
    }
    cairo_pattern_t* pattern = imagePattern(image, rect);
    // Replaces the box filter that imagePattern sets whenever the drawn scale allows bilinear
    // sampling.
    cairo_pattern_set_filter(pattern, filterFor(m_cr, image, rect));
    // Sampled near its edges, an enlarged picture would blend with the nothing beyond them and let
    // what lies beneath show through a line along each edge: the edge pixels reach to the frame.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_set_source(m_cr, pattern);
    cairo_pattern_destroy(pattern);
    cairo_new_path(m_cr);
    // The frame is the shape that paintShape clips to and fills.
    cairo_rectangle(m_cr, rect.x(), rect.y(), rect.width(), rect.height());
    paintShape();
    cairo_new_path(m_cr);
}

void GraphicsContext::drawImageStretched(const Image& image, const Rect& rect) {
    const EdgeInsets caps = image.capInsets();
    const Size size = image.size();
    // Nine pieces: the corners keep their size, the edges and the centre stretch.
    const double sx[4] = {0, caps.left, size.width - caps.right, size.width};
    // Cap sizes are in points. Example: a 40-point-wide image with 10-point left and right caps
    // gives source columns 0, 10, 30, 40; a rect spanning 0..100 gives destination columns 0, 10,
    // 90, 100, so the middle 20 points stretch to 80.
    const double sy[4] = {0, caps.top, size.height - caps.bottom, size.height};
    const double dx[4] = {rect.minX(), rect.minX() + caps.left, rect.maxX() - caps.right, rect.maxX()};
    const double dy[4] = {rect.minY(), rect.minY() + caps.top, rect.maxY() - caps.bottom, rect.maxY()};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const double sw = sx[col + 1] - sx[col], sh = sy[row + 1] - sy[row];
            const double dw = dx[col + 1] - dx[col], dh = dy[row + 1] - dy[row];
            // Skips empty pieces, such as zero-width caps or a rect narrower than its caps.
            if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0)
                continue;
            // Each piece samples only its own part of the image, so stretching never bleeds in a neighbour.
            const double scale = image.scale();
            // The sub-surface is addressed in pixels, hence the multiplications by the image
            // scale.
            cairo_surface_t* piece = cairo_surface_create_for_rectangle(
                image.surface(), sx[col] * scale, sy[row] * scale, sw * scale, sh * scale);
            cairo_pattern_t* pattern = cairo_pattern_create_for_surface(piece);
            // The pattern holds its own reference to the piece.
            cairo_surface_destroy(piece);
            cairo_matrix_t matrix;
            // Maps the destination piece onto the piece's pixels: source pixels per destination
            // point on each axis.
            cairo_matrix_init_scale(&matrix, sw * scale / dw, sh * scale / dh);
            cairo_matrix_translate(&matrix, -dx[col], -dy[row]);
            cairo_pattern_set_matrix(pattern, &matrix);
            // Padding repeats the piece's edge pixels, so the border of each piece does not fade
            // into transparency.
            cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
            cairo_set_source(m_cr, pattern);
            cairo_pattern_destroy(pattern);
            cairo_new_path(m_cr);
            cairo_rectangle(m_cr, dx[col], dy[row], dw, dh);
            paintShape();
        }
    }
    cairo_new_path(m_cr);
}

void GraphicsContext::drawText(const TextLayout& layout, Point origin, const Color& color) {
    cairo_save(m_cr);
    applyOperator();
    // Like strokes, text takes the context alpha through its colour.
    layout.draw(m_cr, origin, color.withAlpha(color.alpha() * m_state.alpha));
    cairo_restore(m_cr);
}

struct ImageContext::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    double scale = 1;
};

ImageContext::ImageContext(Size size, bool opaque, double scale) : m_impl(std::make_unique<Impl>()) {
    // A zero or negative scale is treated as 1.
    const double pixelScale = scale > 0 ? scale : 1.0;
    // The pixel size rounds up and is at least 1 on each axis: 10.2 points at scale 2 gives 21
    // pixels, and an empty size gives 1.
    const int width = std::max(1, static_cast<int>(std::ceil(size.width * pixelScale)));
    const int height = std::max(1, static_cast<int>(std::ceil(size.height * pixelScale)));
    m_impl->scale = pixelScale;
    m_impl->surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    m_impl->cr = cairo_create(m_impl->surface);
    // From here on, drawing is expressed in points.
    cairo_scale(m_impl->cr, pixelScale, pixelScale);
    if (opaque) {
        // An opaque context starts out as solid black.
        cairo_set_source_rgb(m_impl->cr, 0, 0, 0);
        cairo_paint(m_impl->cr);
    }
    m_context = std::make_unique<GraphicsContext>(m_impl->cr, size);
    // The new context becomes current until this object is destroyed.
    GraphicsContext::push(m_context.get());
}

ImageContext::~ImageContext() {
    // Pops whatever context is on top, so image contexts must be destroyed in the reverse order of
    // their creation.
    GraphicsContext::pop();
    // The GraphicsContext holds the raw cairo_t, so it is destroyed before that context is.
    m_context.reset();
    cairo_destroy(m_impl->cr);
    cairo_surface_destroy(m_impl->surface);
}

ImagePtr ImageContext::image() const {
    // Pending drawing is flushed before the pixels are read.
    cairo_surface_flush(m_impl->surface);
    const int width = cairo_image_surface_get_width(m_impl->surface);
    const int height = cairo_image_surface_get_height(m_impl->surface);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(copy);
    // Copies into a new surface so the snapshot does not change with later drawing; the SOURCE
    // operator copies pixels exactly, transparency included.
    cairo_set_source_surface(cr, m_impl->surface, 0, 0);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // The snapshot keeps the context's scale, so its size in points matches the size that was
    // drawn.
    return Image::fromSurface(copy, m_impl->scale);
}

} // namespace platform
