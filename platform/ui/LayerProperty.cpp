/*
 * Maps layer properties to and from their key paths, blends animation values, and reads or writes
 * one part (an x, a rotation, a scale) inside a whole position or transform value. Both key path
 * lookups scan one table in order. An animator uses baseProperty to find which whole value a part
 * animation touches, readPart to get the part's current number from it, and applyPart to write a
 * blended number back.
 */
#include "platform/ui/LayerProperty.h"

#include <array>
#include <utility>

namespace platform {
namespace {

// Table order decides duplicates: both "transform.rotation.z" and "transform.rotation" parse to
// Rotation, but keyPathForProperty(Rotation) returns the earlier "transform.rotation.z".
constexpr std::array<std::pair<LayerProperty, std::string_view>, 26> kKeyPaths = {{
    {LayerProperty::Position, "position"},
    {LayerProperty::Bounds, "bounds"},
    {LayerProperty::Opacity, "opacity"},
    {LayerProperty::Transform, "transform"},
    {LayerProperty::BackgroundColor, "backgroundColor"},
    {LayerProperty::CornerRadius, "cornerRadius"},
    {LayerProperty::BorderWidth, "borderWidth"},
    {LayerProperty::BorderColor, "borderColor"},
    {LayerProperty::ShadowColor, "shadowColor"},
    {LayerProperty::ShadowOpacity, "shadowOpacity"},
    {LayerProperty::ShadowOffset, "shadowOffset"},
    {LayerProperty::ShadowRadius, "shadowRadius"},
    {LayerProperty::StrokeStart, "strokeStart"},
    {LayerProperty::StrokeEnd, "strokeEnd"},
    {LayerProperty::LineWidth, "lineWidth"},
    {LayerProperty::StrokeColor, "strokeColor"},
    {LayerProperty::FillColor, "fillColor"},
    {LayerProperty::PositionX, "position.x"},
    {LayerProperty::PositionY, "position.y"},
    {LayerProperty::Rotation, "transform.rotation.z"},
    {LayerProperty::Rotation, "transform.rotation"},
    {LayerProperty::Scale, "transform.scale"},
    {LayerProperty::ScaleX, "transform.scale.x"},
    {LayerProperty::ScaleY, "transform.scale.y"},
    {LayerProperty::TranslationX, "transform.translation.x"},
    {LayerProperty::TranslationY, "transform.translation.y"},
}};

// Linear blend where t = 0 gives a, t = 1 gives b, and t outside 0..1 extrapolates; mix(10, 20,
// 0.25) = 12.5.
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}

} // namespace

// Exact, case-sensitive match; an unknown path gives nullopt rather than a default property.
std::optional<LayerProperty> layerPropertyForKeyPath(std::string_view keyPath) {
    for (const auto& [property, path] : kKeyPaths) {
        if (path == keyPath)
            return property;
    }
    return std::nullopt;
}

std::string keyPathForProperty(LayerProperty property) {
    for (const auto& [candidate, path] : kKeyPaths) {
        if (candidate == property)
            return std::string(path);
    }
    // A property with no table entry gives an empty string.
    return {};
}

// Part properties map to the whole value they live in, so a PositionX animation reads and writes
// the Position point.
LayerProperty baseProperty(LayerProperty property) {
    switch (property) {
    case LayerProperty::PositionX:
    case LayerProperty::PositionY:
        return LayerProperty::Position;
    case LayerProperty::Rotation:
    case LayerProperty::Scale:
    case LayerProperty::ScaleX:
    case LayerProperty::ScaleY:
    case LayerProperty::TranslationX:
    case LayerProperty::TranslationY:
        return LayerProperty::Transform;
    default:
        return property;
    }
}

AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t) {
    // Values of different kinds cannot blend, so the result jumps: it stays at `from` for any t
    // below 1 and becomes `to` at t = 1 or above.
    if (from.index() != to.index())
        return t < 1 ? from : to;
    return std::visit(
        [&](const auto& a) -> AnimationValue {
            using T = std::decay_t<decltype(a)>;
            // The index check above guarantees `to` holds the same alternative, so this std::get
            // cannot throw.
            const T& b = std::get<T>(to);
            if constexpr (std::is_same_v<T, double>) {
                return mix(a, b, t);
            } else if constexpr (std::is_same_v<T, Point>) {
                return Point(mix(a.x, b.x, t), mix(a.y, b.y, t));
            } else if constexpr (std::is_same_v<T, Size>) {
                return Size(mix(a.width, b.width, t), mix(a.height, b.height, t));
            } else if constexpr (std::is_same_v<T, Rect>) {
                // Origin and size blend separately: (0,0,100,100) to (100,0,200,100) at t = 0.5
                // gives (50,0,150,100).
                return Rect(mix(a.x(), b.x(), t), mix(a.y(), b.y(), t), mix(a.width(), b.width(), t),
                            mix(a.height(), b.height(), t));
            } else if constexpr (std::is_same_v<T, Color>) {
                return Color::interpolate(a, b, t);
            } else {
                // The endpoints are returned as given rather than passed through a decompose and
                // compose round trip.
                if (t <= 0)
                    return a;
                if (t >= 1)
                    return b;
                // Between the endpoints the transform is split into scale, rotation and
                // translation, each is blended as a plain number, and the parts are composed
                // again.
                const auto pa = a.decompose();
                const auto pb = b.decompose();
                AffineTransform::Parts parts;
                parts.scaleX = mix(pa.scaleX, pb.scaleX, t);
                parts.scaleY = mix(pa.scaleY, pb.scaleY, t);
                parts.rotation = mix(pa.rotation, pb.rotation, t);
                parts.tx = mix(pa.tx, pb.tx, t);
                parts.ty = mix(pa.ty, pb.ty, t);
                return AffineTransform::compose(parts);
            }
        },
        from);
}

void applyPart(LayerProperty part, double value, AnimationValue& whole) {
    // A point takes only PositionX or PositionY; other parts leave it unchanged, and a whole that
    // is neither a point nor a transform is left as is.
    if (auto* point = std::get_if<Point>(&whole)) {
        if (part == LayerProperty::PositionX)
            point->x = value;
        else if (part == LayerProperty::PositionY)
            point->y = value;
        return;
    }
    auto* transform = std::get_if<AffineTransform>(&whole);
    if (!transform)
        return;
    auto parts = transform->decompose();
    switch (part) {
    case LayerProperty::Rotation:
        parts.rotation = value;
        break;
    case LayerProperty::Scale:
        parts.scaleX = parts.scaleY = value;
        break;
    case LayerProperty::ScaleX:
        parts.scaleX = value;
        break;
    case LayerProperty::ScaleY:
        parts.scaleY = value;
        break;
    case LayerProperty::TranslationX:
        parts.tx = value;
        break;
    case LayerProperty::TranslationY:
        parts.ty = value;
        break;
    // Parts that do not belong to a transform return here, so the transform is not recomposed.
    default:
        return;
    }
    *transform = AffineTransform::compose(parts);
}

double readPart(LayerProperty part, const AnimationValue& whole) {
    // A point reads y for PositionY and x for any other part; Scale reports scaleX, and a whole of
    // another kind, or a part it lacks, reads as 0.
    if (const auto* point = std::get_if<Point>(&whole))
        return part == LayerProperty::PositionY ? point->y : point->x;
    const auto* transform = std::get_if<AffineTransform>(&whole);
    if (!transform)
        return 0;
    const auto parts = transform->decompose();
    switch (part) {
    case LayerProperty::Rotation:
        return parts.rotation;
    case LayerProperty::Scale:
    case LayerProperty::ScaleX:
        return parts.scaleX;
    case LayerProperty::ScaleY:
        return parts.scaleY;
    case LayerProperty::TranslationX:
        return parts.tx;
    case LayerProperty::TranslationY:
        return parts.ty;
    default:
        return 0;
    }
}

} // namespace platform
