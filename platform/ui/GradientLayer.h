#pragma once
// A layer filled with a linear gradient between colours, from a start to an end point given as fractions
// of the bounds ((0.5, 0) to (0.5, 1) by default: top to bottom).
#include "platform/ui/Layer.h"

#include <vector>

namespace platform {

class GradientLayer : public Layer {
public:
    static std::shared_ptr<GradientLayer> create() { return std::make_shared<GradientLayer>(); }

    const std::vector<Color>& colors() const { return m_colors; }
    void setColors(std::vector<Color> colors);
    // Stops from 0 to 1, one per colour; empty spreads the colours evenly.
    const std::vector<double>& locations() const { return m_locations; }
    void setLocations(std::vector<double> locations);
    Point startPoint() const { return m_start; }
    void setStartPoint(Point point);
    Point endPoint() const { return m_end; }
    void setEndPoint(Point point);

    // The colour the gradient gives a point of the bounds.
    Color colorAtPoint(Point point) const;
    void drawInContext(GraphicsContext& context) const override;

private:
    std::vector<Color> m_colors;
    std::vector<double> m_locations;
    Point m_start{0.5, 0};
    Point m_end{0.5, 1};
};

} // namespace platform
