#pragma once
// A layer that fills and strokes a path. The stroke can be cut to a part of the path (stroke start and
// end), which animates through keyed animations of "strokeEnd" and "strokeStart".
#include "platform/ui/Layer.h"

namespace platform {

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

class ShapeLayer : public Layer {
public:
    static std::shared_ptr<ShapeLayer> create() { return std::make_shared<ShapeLayer>(); }

    const std::optional<BezierPath>& path() const { return m_path; }
    void setPath(std::optional<BezierPath> path);
    // Fill black by default; a clear colour fills nothing. The stroke is clear (none) by default.
    Color fillColor() const { return m_fillColor; }
    void setFillColor(const Color& color) { changeValue(LayerProperty::FillColor, color); }
    Color strokeColor() const { return m_strokeColor; }
    void setStrokeColor(const Color& color) { changeValue(LayerProperty::StrokeColor, color); }
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width) { changeValue(LayerProperty::LineWidth, width); }
    double strokeStart() const { return m_strokeStart; }
    void setStrokeStart(double value) { changeValue(LayerProperty::StrokeStart, value); }
    double strokeEnd() const { return m_strokeEnd; }
    void setStrokeEnd(double value) { changeValue(LayerProperty::StrokeEnd, value); }
    LineCap lineCap() const { return m_lineCap; }
    void setLineCap(LineCap cap);
    LineJoin lineJoin() const { return m_lineJoin; }
    void setLineJoin(LineJoin join);
    bool evenOddFill() const { return m_evenOdd; }
    void setEvenOddFill(bool evenOdd);

    AnimationValue modelValue(LayerProperty property) const override;
    void drawInContext(GraphicsContext& context) const override;

protected:
    void storeModelValue(LayerProperty property, const AnimationValue& value) override;

private:
    std::optional<BezierPath> m_path;
    Color m_fillColor = Color::blackColor();
    Color m_strokeColor = Color::clearColor();
    double m_lineWidth = 1;
    double m_strokeStart = 0;
    double m_strokeEnd = 1;
    LineCap m_lineCap = LineCap::Butt;
    LineJoin m_lineJoin = LineJoin::Miter;
    bool m_evenOdd = false;
};

} // namespace platform
