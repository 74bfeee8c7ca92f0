/*
 * Draws a layer tree into a cairo context by recursion: each layer is moved into its superlayer's
 * space, put in an offscreen group when it needs opacity or a mask, and painted in a fixed order:
 * shadow, background, clip, contents, its view's or its own drawing, sublayers, then border.
 * renderLayer starts the recursion with the root in its own bounds space. snapshot and writePng
 * draw a view into an image, and renderWindow paints the window over black and then adds a status
 * bar built from the shared status bar's state. Every drawLayer call that gets past its early
 * returns saves the context once and restores it at its end, so one layer's transform and clip
 * never reach its siblings.
 */
#include "platform/render/ViewRenderer.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"

#include <cairo.h>

#include <cmath>

namespace platform {
namespace {

// Multiplies the layer's transform onto cairo's current matrix rather than replacing it; a, b, c,
// d, tx, ty fill cairo's xx, yx, xy, yy, x0, y0 in that order.
void applyTransform(cairo_t* cr, const AffineTransform& t) {
    cairo_matrix_t matrix;
    cairo_matrix_init(&matrix, t.a, t.b, t.c, t.d, t.tx, t.ty);
    cairo_transform(cr, &matrix);
}

// A soft shadow: the shape drawn several times, growing and fading, approximates a blur of `radius`.
void drawShadow(GraphicsContext& context, const BezierPath& shape, const Layer::Properties& p) {
    const Color base = p.shadowColor;
    // The shadow's strength is the colour's own alpha times the opacity, so a clear colour or zero
    // opacity draws nothing.
    const double alpha = base.alpha() * p.shadowOpacity;
    if (alpha <= 0)
        return;
    cairo_t* cr = context.cairo();
    // The save and restore undo the offset translation, the colour and the line settings for the
    // caller.
    cairo_save(cr);
    cairo_translate(cr, p.shadowOffset.width, p.shadowOffset.height);
    const double radius = std::max(0.0, p.shadowRadius);
    // Number of passes: a radius of 3 gives 3, a radius of 20 is capped at 8, and a radius under
    // 0.5 gives a single pass.
    const int steps = radius < 0.5 ? 1 : std::min(8, static_cast<int>(std::ceil(radius)));
    for (int i = steps; i >= 1; --i) {
        // Passes run from the widest to the narrowest. With radius 4 and 4 steps, grow is 2, 1, 0
        // and then -1. Each pass adds alpha/steps, so the shape's core builds up to the full alpha
        // while the outer rings get fewer passes and fade.
        const double grow = radius * (double(i) / steps - 0.5);
        cairo_new_path(cr);
        shape.addTo(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, base.red(), base.green(), base.blue(), alpha / steps);
        // A centred stroke of width 2 * grow widens the shape by grow on every side, and the round
        // joins keep its corners rounded. Passes with zero or negative grow only fill the shape.
        if (grow > 0) {
            cairo_set_line_width(cr, 2 * grow);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The rectangle is compared with the clip's extents in the current user space. The comparison is
// strict, so a box that only touches the clip's edge counts as not visible.
bool hasVisibleExtent(cairo_t* cr, const Rect& box) {
    double x1, y1, x2, y2;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    return box.maxX() > x1 && box.minX() < x2 && box.maxY() > y1 && box.minY() < y2;
}

} // namespace

void ViewRenderer::drawLayer(const Layer& layer, GraphicsContext& context, bool isRoot) {
    if (layer.isHidden())
        return;
    // All drawing below reads these presentation properties, never the layer's other values
    // directly.
    const Layer::Properties p = layer.presentation();
    // A layer this close to transparent is skipped whole, along with its sublayers and its mask.
    if (p.opacity <= 0.001)
        return;
    cairo_t* cr = context.cairo();
    const Rect bounds = p.bounds;
    if (!isRoot) {
        // The cull test runs before the save and the transform, so the bounds mapped into the
        // superlayer are compared with the clip in that same space.
        const AffineTransform toSuper = Layer::transformToSuperlayer(p);
        // Skip views that lie outside the visible area, when nothing of them can stick out of it.
        if (layer.view() && (layer.masksToBounds() || layer.sublayers().empty()) && p.shadowOpacity <= 0 &&
            !hasVisibleExtent(cr, toSuper.apply(bounds)))
            return;
        context.save();
        applyTransform(cr, toSuper);
    } else {
        context.save();
        // The root's position and transform are ignored: moving by minus its bounds origin puts
        // that origin at the context's origin.
        cairo_translate(cr, -bounds.x(), -bounds.y());
    }
    // Grouping draws the layer and all its children offscreen and then composites them once.
    // Overlapping children therefore don't show through each other at partial opacity, and a mask
    // can cut the whole result.
    const bool grouped = p.opacity < 0.999 || layer.mask();
    if (grouped)
        cairo_push_group(cr);

    // The radius is clamped to half the shorter side: 100 x 40 bounds with a corner radius of 30
    // use 20.
    const double radius = std::clamp(p.cornerRadius, 0.0, std::min(bounds.width(), bounds.height()) / 2);
    const BezierPath shape = BezierPath::roundedRect(bounds, radius);
    // A shadow path, when set, wins. Otherwise the rounded shape casts a shadow only when
    // something fills it (a background, contents or a view), so a layer that only holds sublayers
    // casts none.
    if (p.shadowOpacity > 0) {
        if (layer.shadowPath())
            drawShadow(context, *layer.shadowPath(), p);
        else if (!p.backgroundColor.isClear() || layer.contents() || layer.view())
            drawShadow(context, shape, p);
    }
    // The blend mode and alpha are reset so state left by earlier drawing doesn't change the fill;
    // the colour's own alpha still applies.
    if (!p.backgroundColor.isClear()) {
        context.setFillColor(p.backgroundColor);
        context.setBlendMode(BlendMode::Normal);
        context.setAlpha(1);
        context.fillPath(shape);
    }
    // The clip comes after the shadow and the background, so those are not cut off, and before
    // contents, drawing and sublayers, which stay inside the shape.
    if (layer.masksToBounds()) {
        if (radius > 0)
            context.clipToPath(shape);
        else
            context.clipToRect(bounds);
    }
    // The contents image is stretched to the full bounds.
    if (const auto& contents = layer.contents())
        context.drawImage(*contents, bounds);
    // The view draws between its own save and restore, with this context pushed for the call and
    // popped after it. Anything the view changes is undone before the sublayers draw.
    if (View* view = layer.view()) {
        context.save();
        GraphicsContext::push(&context);
        view->draw(context, bounds);
        GraphicsContext::pop();
        context.restore();
    } else {
        context.save();
        layer.drawInContext(context);
        context.restore();
    }
    // Sublayers draw in order, so later ones cover earlier ones.
    for (const auto& sublayer : layer.sublayers())
        drawLayer(*sublayer, context, false);
    // The border goes over the sublayers. It is inset by half its width so the stroke stays inside
    // the bounds, and its radius shrinks by the same amount to follow the corners: width 2 and
    // radius 10 stroke a path inset by 1 with radius 9.
    if (p.borderWidth > 0 && !p.borderColor.isClear()) {
        const double inset = p.borderWidth / 2;
        context.setStrokeColor(p.borderColor);
        context.setLineWidth(p.borderWidth);
        context.strokePath(
            BezierPath::roundedRect(bounds.insetBy(inset, inset), std::max(0.0, radius - inset)));
    }

    // With a mask, the mask layer is drawn into a second group in this layer's space. The content
    // is then painted through the mask's alpha into a third group, which takes the content's
    // place. The popped patterns are destroyed as soon as they have been used.
    if (grouped) {
        cairo_pattern_t* content = cairo_pop_group(cr);
        if (const auto& mask = layer.mask()) {
            cairo_push_group(cr);
            drawLayer(*mask, context, false);
            cairo_pattern_t* shape = cairo_pop_group(cr);
            cairo_push_group(cr);
            cairo_set_source(cr, content);
            cairo_mask(cr, shape);
            cairo_pattern_destroy(shape);
            cairo_pattern_destroy(content);
            content = cairo_pop_group(cr);
        }
        cairo_set_source(cr, content);
        // Opacity is capped at 1 when the group is composited.
        cairo_paint_with_alpha(cr, std::min(1.0, p.opacity));
        cairo_pattern_destroy(content);
    }
    context.restore();
}

// Drawing starts as the root, so the layer's own position and transform are left out.
void ViewRenderer::renderLayer(const Layer& layer, GraphicsContext& context) {
    drawLayer(layer, context, true);
}

ImagePtr ViewRenderer::snapshot(View& view, double scale) {
    // Pending layout is applied first, so the image shows the current frames.
    view.layoutIfNeeded();
    const Size size = view.bounds().size;
    ImageContext image(size, false, scale);
    renderLayer(view.layer(), image.context());
    return image.image();
}

// Returns false both when no image was made and when writing the file fails.
bool ViewRenderer::writePng(View& view, const std::filesystem::path& path, double scale) {
    auto image = snapshot(view, scale);
    return image && image->writePng(path);
}

void ViewRenderer::drawStatusBar(GraphicsContext& context, double width, const std::string& clock) {
    const StatusBar& bar = StatusBar::shared();
    if (bar.isHidden())
        return;
    // LightContent draws in white; any other style draws in black.
    const Color ink = bar.style() == StatusBarStyle::LightContent ? Color::whiteColor() : Color::blackColor();
    const Font font = Font::boldSystemFontOfSize(12);
    TextLayoutOptions centred;
    centred.width = width;
    centred.numberOfLines = 1;
    centred.alignment = TextAlignment::Center;
    auto time = TextLayout::make(clock, font, centred);
    // The clock is centred across the full width, and vertically within the bar's height.
    context.drawText(*time, {0, (StatusBar::kHeight - time->size().height) / 2}, ink);
    // Signal dots on the left, then the activity spinner when the network is busy; the battery on the right.
    context.setFillColor(ink);
    // Five dots, 7 points apart, starting at x = 6.
    for (int i = 0; i < 5; ++i)
        context.fillPath(BezierPath::ovalInRect(Rect(6 + i * 7, 7, 5.5, 5.5)));
    if (bar.isNetworkActivityIndicatorVisible()) {
        context.setStrokeColor(ink);
        context.setLineWidth(1.5);
        context.strokePath(BezierPath::arc({48, 10}, 4.5, 0, 1.5 * M_PI, true));
    }
    context.setStrokeColor(ink);
    context.setLineWidth(1);
    // The half-point coordinates put a 1-wide stroke exactly on pixel rows at scale 1.
    context.strokeRect(Rect(width - 31.5, 5.5, 24, 10));
    context.fillRect(Rect(width - 29, 8, 19, 5));
    context.fillRect(Rect(width - 7, 8.5, 2, 4));
}

std::string ViewRenderer::renderWindow(Window& window, cairo_surface_t* surface, double scale) {
    window.layoutIfNeeded();
    cairo_t* cr = cairo_create(surface);
    // The black fill covers the whole surface before scaling; after scaling, all drawing is in
    // window points.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    GraphicsContext context(cr, window.bounds().size);
    renderLayer(window.layer(), context);
    // The clock text is read only when the bar is shown. The same string is drawn and returned, so
    // the caller learns exactly what appeared.
    const std::string clock =
        StatusBar::shared().isHidden() ? std::string() : StatusBar::clockText(Clock::shared().wallNow());
    drawStatusBar(context, window.bounds().width(), clock);
    cairo_destroy(cr);
    // The flush finishes cairo's drawing on the surface before the caller reads its pixels.
    cairo_surface_flush(surface);
    return clock;
}

} // namespace platform
