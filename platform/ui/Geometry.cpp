/*
 * Implements the out-of-line rectangle and transform operations. Rectangles are measured through
 * their min and max edges, so a negative width or height acts as a mirrored rectangle. Transforms
 * use the header's row-vector form, where concat applies its left operand first.
 */
#include "platform/ui/Geometry.h"

#include <algorithm>

namespace platform {

Rect Rect::intersection(const Rect& o) const {
    const double x1 = std::max(minX(), o.minX());
    const double y1 = std::max(minY(), o.minY());
    const double x2 = std::min(maxX(), o.maxX());
    const double y2 = std::min(maxY(), o.maxY());
    // Touching or disjoint rectangles give the zero rectangle. For example, {0,0,10,10} and
    // {10,0,5,5} give x2 = 10 ≤ x1 = 10.
    if (x2 <= x1 || y2 <= y1)
        return {};
    return {x1, y1, x2 - x1, y2 - y1};
}

Rect Rect::unionWith(const Rect& o) const {
    // An empty rectangle adds nothing to a union, however far away its origin lies.
    if (isEmpty())
        return o;
    if (o.isEmpty())
        return *this;
    const double x1 = std::min(minX(), o.minX());
    const double y1 = std::min(minY(), o.minY());
    return {x1, y1, std::max(maxX(), o.maxX()) - x1, std::max(maxY(), o.maxY()) - y1};
}

Rect Rect::integral() const {
    // For example, {0.5, 1.2, 2, 2} floors to 0 and 1 and ceils to 3 and 4, giving {0, 1, 3, 3}.
    const double x1 = std::floor(minX());
    const double y1 = std::floor(minY());
    return {x1, y1, std::ceil(maxX()) - x1, std::ceil(maxY()) - y1};
}

AffineTransform AffineTransform::makeRotation(double radians) {
    const double cs = std::cos(radians);
    const double sn = std::sin(radians);
    // (1, 0) maps to (cos, sin), so a positive angle turns +x toward +y; with y growing downwards
    // that looks clockwise.
    return {cs, sn, -sn, cs, 0, 0};
}

AffineTransform AffineTransform::inverted() const {
    const double det = a * d - b * c;
    if (det == 0)
        return *this; // singular: the platform hands back the same transform
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Rect AffineTransform::apply(const Rect& r) const {
    // All four corners are taken, because a rotation can carry any of them to an extreme.
    const Point p[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                        apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    double x1 = p[0].x, x2 = p[0].x, y1 = p[0].y, y2 = p[0].y;
    for (const auto& q : p) {
        x1 = std::min(x1, q.x);
        x2 = std::max(x2, q.x);
        y1 = std::min(y1, q.y);
        y2 = std::max(y2, q.y);
    }
    return {x1, y1, x2 - x1, y2 - y1};
}

AffineTransform::Parts AffineTransform::decompose() const {
    Parts parts;
    parts.tx = tx;
    parts.ty = ty;
    parts.scaleX = std::sqrt(a * a + b * b);
    parts.rotation = std::atan2(b, a);
    // The remaining column gives the y scale; its sign keeps reflections.
    const double det = a * d - b * c;
    // A reflection a=1, d=-1 gives scaleX 1, det -1 and so scaleY -1. When scaleX is 0 the sign is
    // lost.
    parts.scaleY = parts.scaleX == 0 ? std::sqrt(c * c + d * d) : det / parts.scaleX;
    return parts;
}

AffineTransform AffineTransform::compose(const Parts& parts) {
    // Scale, then rotation, then translation rebuild what decompose split apart, for transforms
    // without shear.
    return makeScale(parts.scaleX, parts.scaleY)
        .concat(makeRotation(parts.rotation))
        .concat(makeTranslation(parts.tx, parts.ty));
}

} // namespace platform
