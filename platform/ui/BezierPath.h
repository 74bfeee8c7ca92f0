#pragma once
// A path of lines, curves and arcs in points (rectangles, rounded rectangles, ovals and free shapes).
#include "platform/ui/Geometry.h"

#include <vector>

typedef struct _cairo cairo_t;

namespace platform {

class BezierPath {
public:
    enum class Kind { Move, Line, Curve, Close };
    struct Element {
        Kind kind;
        Point points[3];
    };

    static BezierPath rect(const Rect& rect);
    static BezierPath roundedRect(const Rect& rect, double cornerRadius);
    static BezierPath ovalInRect(const Rect& rect);
    // An arc around `center`, angles in radians from the +x axis, clockwise on screen when `clockwise`.
    static BezierPath arc(Point center, double radius, double startAngle, double endAngle, bool clockwise);

    void moveTo(Point p);
    void lineTo(Point p);
    void curveTo(Point end, Point control1, Point control2);
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    void close();
    void append(const BezierPath& other);

    bool isEmpty() const { return m_elements.empty(); }
    const std::vector<Element>& elements() const { return m_elements; }
    Rect bounds() const;
    // The path's length, with curves flattened.
    double length() const;

    // Adds the path to cairo's current path.
    void addTo(cairo_t* cr) const;
    // Adds only the part of the path between the fractions `start` and `end` of its length (stroke ends).
    void addPartTo(cairo_t* cr, double start, double end) const;

private:
    std::vector<std::vector<Point>> flattened() const;
    std::vector<Element> m_elements;
    Point m_current;
};

} // namespace platform
