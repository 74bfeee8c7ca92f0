/*
 * Draws a path with a fill and a stroke that can be cut to a fraction of the path. The path, cap,
 * join and fill-rule setters store their value and request a redraw. Colours, width and stroke
 * bounds are read and written by property key through modelValue and storeModelValue. Drawing
 * reads presentation values, so running animations show.
 */
#include "platform/ui/ShapeLayer.h"

#include "platform/ui/GraphicsContext.h"

#include <cairo.h>

namespace platform {

void ShapeLayer::setPath(std::optional<BezierPath> path) {
    m_path = std::move(path);
    setNeedsDisplay();
}
void ShapeLayer::setLineCap(LineCap cap) {
    m_lineCap = cap;
    setNeedsDisplay();
}
void ShapeLayer::setLineJoin(LineJoin join) {
    m_lineJoin = join;
    setNeedsDisplay();
}
void ShapeLayer::setEvenOddFill(bool evenOdd) {
    m_evenOdd = evenOdd;
    setNeedsDisplay();
}

// Answers the five shape properties from their fields and passes every other key to Layer.
AnimationValue ShapeLayer::modelValue(LayerProperty property) const {
    switch (property) {
    case LayerProperty::FillColor:
        return m_fillColor;
    case LayerProperty::StrokeColor:
        return m_strokeColor;
    case LayerProperty::LineWidth:
        return m_lineWidth;
    case LayerProperty::StrokeStart:
        return m_strokeStart;
    case LayerProperty::StrokeEnd:
        return m_strokeEnd;
    default:
        return Layer::modelValue(property);
    }
}

// A value of another variant type leaves the field unchanged; for example, a Color stored for
// LineWidth does nothing.
void ShapeLayer::storeModelValue(LayerProperty property, const AnimationValue& value) {
    switch (property) {
    case LayerProperty::FillColor:
        if (auto v = std::get_if<Color>(&value))
            m_fillColor = *v;
        break;
    case LayerProperty::StrokeColor:
        if (auto v = std::get_if<Color>(&value))
            m_strokeColor = *v;
        break;
    case LayerProperty::LineWidth:
        if (auto v = std::get_if<double>(&value))
            m_lineWidth = *v;
        break;
    case LayerProperty::StrokeStart:
        if (auto v = std::get_if<double>(&value))
            m_strokeStart = *v;
        break;
    case LayerProperty::StrokeEnd:
        if (auto v = std::get_if<double>(&value))
            m_strokeEnd = *v;
        break;
    default:
        Layer::storeModelValue(property, value);
        break;
    }
}

void ShapeLayer::drawInContext(GraphicsContext& context) const {
    // With no path, or an empty one, neither fill nor stroke is drawn.
    if (!m_path || m_path->isEmpty())
        return;
    // Presentation values are read rather than the fields, so an animation of strokeEnd shows its
    // current value.
    const Color fill = std::get<Color>(presentationValue(LayerProperty::FillColor));
    const Color stroke = std::get<Color>(presentationValue(LayerProperty::StrokeColor));
    const double width = std::get<double>(presentationValue(LayerProperty::LineWidth));
    const double start = std::get<double>(presentationValue(LayerProperty::StrokeStart));
    const double end = std::get<double>(presentationValue(LayerProperty::StrokeEnd));
    if (!fill.isClear()) {
        context.setFillColor(fill);
        context.fillPath(*m_path, m_evenOdd);
    }
    // The stroke is skipped when its colour is clear, its width is not positive or its range is
    // empty; start 0.3 with end 0.3 draws nothing.
    if (stroke.isClear() || width <= 0 || end <= start || end <= 0)
        return;
    cairo_t* cr = context.cairo();
    // Saving and restoring keeps this width, cap, join and source from leaking into later drawing
    // on the shared cairo context. new_path drops any path already on it.
    cairo_save(cr);
    cairo_new_path(cr);
    m_path->addPartTo(cr, start, end);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, m_lineCap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                           : m_lineCap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                          : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, m_lineJoin == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                            : m_lineJoin == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                            : CAIRO_LINE_JOIN_MITER);
    // Multiplying by the context alpha makes the stroke fade with it.
    cairo_set_source_rgba(cr, stroke.red(), stroke.green(), stroke.blue(), stroke.alpha() * context.alpha());
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace platform
