#pragma once
// The animatable properties of a layer, their key paths ("position", "transform.rotation.z", ...) and the
// values animations interpolate.
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

enum class LayerProperty {
    Position,
    Bounds,
    Opacity,
    Transform,
    BackgroundColor,
    CornerRadius,
    BorderWidth,
    BorderColor,
    ShadowColor,
    ShadowOpacity,
    ShadowOffset,
    ShadowRadius,
    StrokeStart,
    StrokeEnd,
    LineWidth,
    StrokeColor,
    FillColor,
    // Parts of the properties above, for keyed animations.
    PositionX,
    PositionY,
    Rotation,
    Scale,
    ScaleX,
    ScaleY,
    TranslationX,
    TranslationY,
};

using AnimationValue = std::variant<double, Point, Size, Rect, Color, AffineTransform>;

std::optional<LayerProperty> layerPropertyForKeyPath(std::string_view keyPath);
std::string keyPathForProperty(LayerProperty property);
// The whole property a part belongs to (Rotation -> Transform); a whole property maps to itself.
LayerProperty baseProperty(LayerProperty property);
// Blends two values of the same kind; transforms blend scale, rotation and translation.
AnimationValue interpolate(const AnimationValue& from, const AnimationValue& to, double t);
// Writes a part's value into the whole property's value (Rotation into a transform, PositionX into a point).
void applyPart(LayerProperty part, double partValue, AnimationValue& whole);
// Reads a part from the whole property's value.
double readPart(LayerProperty part, const AnimationValue& whole);

} // namespace platform
