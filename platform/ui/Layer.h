#pragma once
// A layer: the drawn surface behind every view, and free-standing layers (shapes, gradients) added to views.
// It keeps its own values (the model); animations change only what is shown (the presentation). Inside an
// animation block, changing an animatable value animates from what is shown to the new value; outside,
// the change is immediate and replaces a running block animation of that value (which then reports that it
// did not finish).
#include "platform/ui/BezierPath.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/LayerProperty.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class GraphicsContext;
class View;

class Layer : public std::enable_shared_from_this<Layer> {
public:
    // The values that animations can change, as one record (the renderer reads the presentation of it).
    struct Properties {
        Point position;
        Rect bounds;
        Point anchorPoint{0.5, 0.5};
        AffineTransform transform;
        double opacity = 1;
        Color backgroundColor = Color::clearColor();
        double cornerRadius = 0;
        double borderWidth = 0;
        Color borderColor = Color::blackColor();
        Color shadowColor = Color::blackColor();
        double shadowOpacity = 0;
        Size shadowOffset{0, -3};
        double shadowRadius = 3;
    };

    static std::shared_ptr<Layer> create() { return std::make_shared<Layer>(); }
    Layer() = default;
    virtual ~Layer();
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Geometry (model values).
    Rect frame() const;
    void setFrame(const Rect& frame);
    Rect bounds() const { return m_properties.bounds; }
    void setBounds(const Rect& bounds);
    // Moves the bounds origin (a scroll). Outside animation blocks a running block animation of the
    // bounds goes on, moved by the same amount, so a scroll does not cut a change of size being
    // animated; inside a block the move animates like any other change.
    void moveBoundsOrigin(Point origin);
    Point position() const { return m_properties.position; }
    void setPosition(Point position);
    Point anchorPoint() const { return m_properties.anchorPoint; }
    void setAnchorPoint(Point anchor);
    AffineTransform affineTransform() const { return m_properties.transform; }
    void setAffineTransform(const AffineTransform& transform);
    // From this layer's bounds coordinates to its superlayer's.
    AffineTransform transformToSuperlayer() const { return transformToSuperlayer(m_properties); }
    static AffineTransform transformToSuperlayer(const Properties& properties);

    // Appearance.
    double opacity() const { return m_properties.opacity; }
    void setOpacity(double opacity);
    bool isHidden() const { return m_hidden; }
    void setHidden(bool hidden);
    Color backgroundColor() const { return m_properties.backgroundColor; }
    void setBackgroundColor(const Color& color);
    bool masksToBounds() const { return m_masksToBounds; }
    void setMasksToBounds(bool value);
    double cornerRadius() const { return m_properties.cornerRadius; }
    void setCornerRadius(double radius);
    double borderWidth() const { return m_properties.borderWidth; }
    void setBorderWidth(double width);
    Color borderColor() const { return m_properties.borderColor; }
    void setBorderColor(const Color& color);
    Color shadowColor() const { return m_properties.shadowColor; }
    void setShadowColor(const Color& color);
    double shadowOpacity() const { return m_properties.shadowOpacity; }
    void setShadowOpacity(double opacity);
    Size shadowOffset() const { return m_properties.shadowOffset; }
    void setShadowOffset(Size offset);
    double shadowRadius() const { return m_properties.shadowRadius; }
    void setShadowRadius(double radius);
    const std::optional<BezierPath>& shadowPath() const { return m_shadowPath; }
    void setShadowPath(std::optional<BezierPath> path);
    // Only the opaque parts of the mask layer (in this layer's coordinates) show.
    const std::shared_ptr<Layer>& mask() const { return m_mask; }
    void setMask(std::shared_ptr<Layer> mask);
    // An image drawn over the bounds.
    const ImagePtr& contents() const { return m_contents; }
    void setContents(ImagePtr image);
    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }

    // The tree.
    Layer* superlayer() const { return m_superlayer; }
    const std::vector<std::shared_ptr<Layer>>& sublayers() const { return m_sublayers; }
    void addSublayer(std::shared_ptr<Layer> layer);
    void insertSublayer(std::shared_ptr<Layer> layer, std::size_t index);
    void insertSublayerBelow(std::shared_ptr<Layer> layer, const Layer* sibling);
    void insertSublayerAbove(std::shared_ptr<Layer> layer, const Layer* sibling);
    void removeFromSuperlayer();
    // The view this layer belongs to, if any.
    View* view() const { return m_view; }

    // Keyed animations.
    void addAnimation(std::shared_ptr<LayerAnimation> animation, const std::string& key);
    std::shared_ptr<LayerAnimation> animationForKey(const std::string& key) const;
    void removeAnimationForKey(const std::string& key);
    void removeAllAnimations();
    std::vector<std::string> animationKeys() const;
    bool hasAnimations() const { return !m_animations.empty(); }

    // Values as shown now (model values with the running animations applied).
    Properties presentation() const;
    virtual AnimationValue presentationValue(LayerProperty property) const;
    virtual AnimationValue modelValue(LayerProperty property) const;

    // Drawing of the layer's own content (after the background, below the sublayers).
    void setNeedsDisplay();
    virtual void drawInContext(GraphicsContext& context) const {}

    // Counts every change to any layer or view; the window redraws when it moved.
    static std::uint64_t displayGeneration();
    static void noteDisplayChange();
    // Animations attached to layers and not yet ended.
    static std::size_t runningAnimationCount();
    // Whether an animation runs on a layer drawn under `root`: in its tree, with no hidden layer on the
    // way. One on a layer out of the tree (a cell waiting for reuse) or under a hidden one shows nothing
    // and asks for no frames.
    static bool hasShownRunningAnimation(const Layer& root);
    // The animations not yet ended on layers drawn under `root`, those still waiting out their delay
    // included: what is still to move there, each as its view's class (or the layer's name) and its
    // key, in order.
    static std::vector<std::string> shownAnimations(const Layer& root);

protected:
    virtual void storeModelValue(LayerProperty property, const AnimationValue& value);
    // Changes an animatable value: animated inside an animation block, immediate outside.
    void changeValue(LayerProperty property, const AnimationValue& value);

private:
    friend class View;
    void attachSublayer(std::shared_ptr<Layer> layer, std::size_t index);
    void finishAnimation(const std::shared_ptr<LayerAnimation>& animation);
    void detachAnimation(std::size_t index, bool finished);
    // Counts one animation more (+1) or fewer (-1) running on this layer.
    void noteRunning(int change);
    // In `root`'s tree with no hidden layer on the way (the root included).
    bool isDrawnUnder(const Layer& root) const;

    Properties m_properties;
    bool m_hidden = false;
    bool m_masksToBounds = false;
    std::optional<BezierPath> m_shadowPath;
    std::shared_ptr<Layer> m_mask;
    ImagePtr m_contents;
    std::string m_name;
    Layer* m_superlayer = nullptr;
    std::vector<std::shared_ptr<Layer>> m_sublayers;
    View* m_view = nullptr;
    std::vector<std::pair<std::string, std::shared_ptr<LayerAnimation>>> m_animations;
    int m_running = 0;
};

} // namespace platform
