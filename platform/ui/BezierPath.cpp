/*
 * Builds cubic-Bézier paths as a flat list of move, line, curve and close elements, with the pen
 * position kept in m_current so lineTo and curveTo can start from it. The shape factories and
 * addArc turn rectangles, ovals and arcs into those elements, using kKappa or a per-segment
 * tangent factor for the quarter curves. Measuring (bounds, length) and partial stroking go
 * through flattened(), which samples every curve into 16 straight chords. addTo instead hands the
 * exact elements to cairo.
 */
#include "platform/ui/BezierPath.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
constexpr double kKappa = 0.5522847498307936; // control distance of a quarter circle
}

BezierPath BezierPath::rect(const Rect& r) {
    BezierPath path;
    path.moveTo({r.minX(), r.minY()});
    path.lineTo({r.maxX(), r.minY()});
    path.lineTo({r.maxX(), r.maxY()});
    path.lineTo({r.minX(), r.maxY()});
    path.close();
    return path;
}

BezierPath BezierPath::roundedRect(const Rect& r, double cornerRadius) {
    // The radius is capped at half the shorter side so opposite corners can meet but not overlap:
    // a 100 by 40 rect asked for 30 gets 20. Zero or negative radii fall back to the plain rect.
    const double radius = std::clamp(cornerRadius, 0.0, std::min(r.width(), r.height()) / 2);
    if (radius <= 0)
        return rect(r);
    BezierPath path;
    // Each control point sits kKappa·radius along the tangent from its arc end, which is radius·(1
    // − kKappa) short of the corner; for radius 10, k is about 4.48.
    const double k = radius * (1 - kKappa);
    // Starts just after the top-left corner and runs clockwise on screen (y grows downwards): top
    // edge, top-right curve, right edge and so on, ending with the top-left curve back at the
    // start.
    path.moveTo({r.minX() + radius, r.minY()});
    path.lineTo({r.maxX() - radius, r.minY()});
    path.curveTo({r.maxX(), r.minY() + radius}, {r.maxX() - k, r.minY()}, {r.maxX(), r.minY() + k});
    path.lineTo({r.maxX(), r.maxY() - radius});
    path.curveTo({r.maxX() - radius, r.maxY()}, {r.maxX(), r.maxY() - k}, {r.maxX() - k, r.maxY()});
    path.lineTo({r.minX() + radius, r.maxY()});
    path.curveTo({r.minX(), r.maxY() - radius}, {r.minX() + k, r.maxY()}, {r.minX(), r.maxY() - k});
    path.lineTo({r.minX(), r.minY() + radius});
    path.curveTo({r.minX() + radius, r.minY()}, {r.minX(), r.minY() + k}, {r.minX() + k, r.minY()});
    path.close();
    return path;
}

BezierPath BezierPath::ovalInRect(const Rect& r) {
    BezierPath path;
    const double rx = r.width() / 2, ry = r.height() / 2, cx = r.midX(), cy = r.midY();
    // Four quarter curves run from the rightmost point through the bottom, left and top points,
    // each with controls kKappa times the half-axis from its ends.
    const double kx = rx * kKappa, ky = ry * kKappa;
    path.moveTo({cx + rx, cy});
    path.curveTo({cx, cy + ry}, {cx + rx, cy + ky}, {cx + kx, cy + ry});
    path.curveTo({cx - rx, cy}, {cx - kx, cy + ry}, {cx - rx, cy + ky});
    path.curveTo({cx, cy - ry}, {cx - rx, cy - ky}, {cx - kx, cy - ry});
    path.curveTo({cx + rx, cy}, {cx + kx, cy - ry}, {cx + rx, cy - ky});
    path.close();
    return path;
}

BezierPath BezierPath::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    BezierPath path;
    path.addArc(center, radius, startAngle, endAngle, clockwise);
    return path;
}

void BezierPath::moveTo(Point p) {
    m_elements.push_back({Kind::Move, {p, {}, {}}});
    m_current = p;
}

void BezierPath::lineTo(Point p) {
    // A line or curve on an empty path first records a move to m_current, so the element list
    // opens with a Move.
    if (m_elements.empty())
        moveTo(m_current);
    m_elements.push_back({Kind::Line, {p, {}, {}}});
    m_current = p;
}

void BezierPath::curveTo(Point end, Point control1, Point control2) {
    if (m_elements.empty())
        moveTo(m_current);
    // Curve elements store control1, control2 and end in that order, the order cairo_curve_to and
    // the sampling in flattened() read them.
    m_elements.push_back({Kind::Curve, {control1, control2, end}});
    m_current = end;
}

void BezierPath::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    // With y downwards, increasing angles run clockwise on screen.
    double sweep = endAngle - startAngle;
    // The sweep is moved by whole turns until its sign matches the direction: clockwise from 0 to
    // −π/2 becomes +3π/2, counter-clockwise from 0 to π/2 becomes −3π/2. Equal angles keep a zero
    // sweep.
    if (clockwise) {
        while (sweep < 0)
            sweep += 2 * M_PI;
    } else {
        while (sweep > 0)
            sweep -= 2 * M_PI;
    }
    const Point start{center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle)};
    // On a path that already has elements, the arc is joined to the current point by a straight
    // line; on an empty one it opens a new subpath at the arc's first point.
    if (m_elements.empty())
        moveTo(start);
    else
        lineTo(start);
    // One curve per started quarter turn: a sweep of 3π/2 gives 3 segments and 0.1 gives 1, while
    // a zero sweep still gives one zero-length curve.
    const int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (M_PI / 2))));
    const double step = sweep / segments;
    // Tangent length factor for an arc of angle `step`; for a quarter turn it equals kKappa. A
    // negative step makes k negative, which flips the control points to follow the
    // counter-clockwise direction.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    double angle = startAngle;
    for (int i = 0; i < segments; ++i) {
        const double a1 = angle, a2 = angle + step;
        const Point p1{center.x + radius * std::cos(a1), center.y + radius * std::sin(a1)};
        const Point p2{center.x + radius * std::cos(a2), center.y + radius * std::sin(a2)};
        // c1 leaves p1 along the tangent (−sin, cos) of increasing angle, and c2 approaches p2
        // along the same tangent from behind.
        const Point c1{p1.x - k * radius * std::sin(a1), p1.y + k * radius * std::cos(a1)};
        const Point c2{p2.x + k * radius * std::sin(a2), p2.y - k * radius * std::cos(a2)};
        curveTo(p2, c1, c2);
        angle = a2;
    }
}

void BezierPath::close() {
    // Closing an empty path is ignored, so no Close element can come before a Move.
    if (m_elements.empty())
        return;
    m_elements.push_back({Kind::Close, {}});
    // After closing, the pen goes back to the most recent Move, the start of the subpath just
    // closed, so the next lineTo continues from there.
    for (auto it = m_elements.rbegin(); it != m_elements.rend(); ++it) {
        if (it->kind == Kind::Move) {
            m_current = it->points[0];
            break;
        }
    }
}

void BezierPath::append(const BezierPath& other) {
    m_elements.insert(m_elements.end(), other.m_elements.begin(), other.m_elements.end());
    // The pen takes the appended path's current point, even when that path has no elements.
    m_current = other.m_current;
}

std::vector<std::vector<Point>> BezierPath::flattened() const {
    std::vector<std::vector<Point>> polylines;
    // Each Move opens a new polyline, and lines and sampled curves extend the last one. Close
    // appends the subpath start, so the closing edge is both measured and drawn.
    Point current, start;
    for (const auto& element : m_elements) {
        switch (element.kind) {
        case Kind::Move:
            polylines.push_back({element.points[0]});
            current = start = element.points[0];
            break;
        case Kind::Line:
            // Guard for an element list that does not begin with a Move: a polyline is started at
            // the current point.
            if (polylines.empty())
                polylines.push_back({current});
            polylines.back().push_back(element.points[0]);
            current = element.points[0];
            break;
        case Kind::Curve: {
            if (polylines.empty())
                polylines.push_back({current});
            const Point p0 = current, p1 = element.points[0], p2 = element.points[1], p3 = element.points[2];
            // Each curve becomes 16 chords at t = 1/16 … 1. t = 0 is skipped because the polyline
            // already ends at p0.
            constexpr int steps = 16;
            for (int i = 1; i <= steps; ++i) {
                const double t = double(i) / steps, u = 1 - t;
                polylines.back().push_back(
                    {u * u * u * p0.x + 3 * u * u * t * p1.x + 3 * u * t * t * p2.x + t * t * t * p3.x,
                     u * u * u * p0.y + 3 * u * u * t * p1.y + 3 * u * t * t * p2.y + t * t * t * p3.y});
            }
            current = p3;
            break;
        }
        case Kind::Close:
            if (!polylines.empty())
                polylines.back().push_back(start);
            current = start;
            break;
        }
    }
    return polylines;
}

Rect BezierPath::bounds() const {
    // Bounds come from the flattened samples, so control points that stick out past a curve don't
    // widen them. A path with no points yields Rect().
    bool any = false;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    for (const auto& line : flattened()) {
        for (const auto& p : line) {
            if (!any) {
                x1 = x2 = p.x;
                y1 = y2 = p.y;
                any = true;
            }
            x1 = std::min(x1, p.x);
            x2 = std::max(x2, p.x);
            y1 = std::min(y1, p.y);
            y2 = std::max(y2, p.y);
        }
    }
    return any ? Rect(x1, y1, x2 - x1, y2 - y1) : Rect();
}

// Adds up the chord lengths of the flattened path, so a curve comes out slightly shorter than its
// true arc. Closing edges count because flattened() appends them.
double BezierPath::length() const {
    double total = 0;
    for (const auto& line : flattened()) {
        for (std::size_t i = 1; i < line.size(); ++i)
            total += std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    }
    return total;
}

void BezierPath::addTo(cairo_t* cr) const {
    // Unlike the measuring methods, this passes the exact curve elements to cairo, with no
    // flattening.
    for (const auto& element : m_elements) {
        switch (element.kind) {
        case Kind::Move:
            cairo_move_to(cr, element.points[0].x, element.points[0].y);
            break;
        case Kind::Line:
            cairo_line_to(cr, element.points[0].x, element.points[0].y);
            break;
        case Kind::Curve:
            cairo_curve_to(cr, element.points[0].x, element.points[0].y, element.points[1].x,
                           element.points[1].y, element.points[2].x, element.points[2].y);
            break;
        case Kind::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

void BezierPath::addPartTo(cairo_t* cr, double start, double end) const {
    start = std::clamp(start, 0.0, 1.0);
    end = std::clamp(end, 0.0, 1.0);
    // The full range takes the exact path; any smaller part is drawn from the flattened chords
    // instead.
    if (start <= 0 && end >= 1) {
        addTo(cr);
        return;
    }
    // An empty or reversed range adds nothing.
    if (end <= start)
        return;
    const double total = length();
    // The fractions become distances along the whole path, counted across all subpaths in order:
    // with a length of 100, start 0.25 and end 0.5 keep the stretch from 25 to 50.
    const double from = start * total, to = end * total;
    double walked = 0;
    for (const auto& line : flattened()) {
        // Each subpath that overlaps the range starts with its own cairo move, so separate
        // subpaths are never joined by a line.
        bool drawing = false;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Point a = line[i - 1], b = line[i];
            const double segment = std::hypot(b.x - a.x, b.y - a.y);
            const double s0 = walked, s1 = walked + segment;
            walked = s1;
            // Segments wholly before the range, or of zero length, are skipped. The first segment
            // starting at or past `to` ends the walk, since nothing after it can overlap.
            if (s1 <= from || s0 >= to || segment <= 0) {
                if (s0 >= to)
                    return;
                continue;
            }
            // t0 and t1 cut the segment to the range: a segment spanning 20 to 30, with from 25
            // and to 50, starts halfway (t0 = 0.5) and runs to its end (t1 = 1).
            const double t0 = std::max(0.0, (from - s0) / segment);
            const double t1 = std::min(1.0, (to - s0) / segment);
            const Point p0{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0};
            const Point p1{a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1};
            if (!drawing) {
                cairo_move_to(cr, p0.x, p0.y);
                drawing = true;
            }
            cairo_line_to(cr, p1.x, p1.y);
        }
    }
}

} // namespace platform
