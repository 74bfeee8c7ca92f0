#pragma once
// The view tree. A view is a rectangle in its superview with a layer that draws it; subviews are held
// strongly, the superview weakly. Geometry and alpha are the layer's (so animation blocks animate them).
// Layout: each view places its subviews in layoutSubviews; the default places each subview from its own
// layout constraints (edges, size and centre against the superview), without a general solver.
// Screens hold views by std::shared_ptr; make them with std::make_shared. Subviews may be added in a
// constructor already.
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Touch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GestureRecognizer;
class GraphicsContext;
class LayoutConstraint;
class Window;

enum class ContentMode {
    ScaleToFill,
    ScaleAspectFit,
    ScaleAspectFill,
    Redraw,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// Where content of `contentSize` goes inside `bounds` under a content mode.
Rect rectForContentMode(ContentMode mode, Size contentSize, const Rect& bounds);

class View : public std::enable_shared_from_this<View> {
public:
    View();
    explicit View(const Rect& frame);
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    Layer& layer() const { return *m_layer; }
    const std::shared_ptr<Layer>& layerPointer() const { return m_layer; }

    // Geometry (the values set; see the presentation getters for what is shown during an animation).
    Rect frame() const { return m_layer->frame(); }
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return m_layer->bounds(); }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return m_layer->position(); }
    void setCenter(Point center);
    AffineTransform transform() const { return m_layer->affineTransform(); }
    void setTransform(const AffineTransform& transform);

    Rect presentationFrame() const;
    Point presentationCenter() const;
    double presentationAlpha() const;
    AffineTransform presentationTransform() const;
    Color presentationBackgroundColor() const;

    // Appearance.
    double alpha() const { return m_layer->opacity(); }
    void setAlpha(double alpha);
    bool isHidden() const { return m_layer->isHidden(); }
    virtual void setHidden(bool hidden);
    Color backgroundColor() const { return m_layer->backgroundColor(); }
    virtual void setBackgroundColor(const Color& color);
    bool clipsToBounds() const { return m_layer->masksToBounds(); }
    void setClipsToBounds(bool clips) { m_layer->setMasksToBounds(clips); }
    bool isOpaque() const { return m_opaque; }
    void setOpaque(bool opaque) { m_opaque = opaque; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    ContentMode contentMode() const { return m_contentMode; }
    void setContentMode(ContentMode mode);
    // The tint: the view's own, else its superview's (the default is the platform's blue).
    Color tintColor() const;
    void setTintColor(std::optional<Color> color);
    const std::string& accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(std::string label) { m_accessibilityLabel = std::move(label); }
    const std::string& accessibilityIdentifier() const { return m_accessibilityIdentifier; }
    void setAccessibilityIdentifier(std::string identifier) {
        m_accessibilityIdentifier = std::move(identifier);
    }

    // Interaction.
    bool isUserInteractionEnabled() const { return m_userInteractionEnabled; }
    void setUserInteractionEnabled(bool enabled) { m_userInteractionEnabled = enabled; }
    bool isMultipleTouchEnabled() const { return m_multipleTouchEnabled; }
    void setMultipleTouchEnabled(bool enabled) { m_multipleTouchEnabled = enabled; }
    bool isExclusiveTouch() const { return m_exclusiveTouch; }
    void setExclusiveTouch(bool exclusive) { m_exclusiveTouch = exclusive; }
    // When set, touches on subviews that lie outside this view's bounds still reach them.
    bool hitAreaIncludesSubviews() const { return m_hitAreaIncludesSubviews; }
    void setHitAreaIncludesSubviews(bool value) { m_hitAreaIncludesSubviews = value; }
    // Alerts and action sheets come in a window of their own on the phone, above the application's. Here
    // such an alert-level view stays above its siblings that are not, whatever is added or brought to
    // the front after it, and the gesture recognizers of the views it lies in never see its touches
    // (Window). Set before the view is added.
    bool isAlertLevel() const { return m_alertLevel; }
    void setAlertLevel(bool value) { m_alertLevel = value; }

    // The tree.
    // The superview, or null; it owns this view, so the pointer stays valid while this view is in it.
    View* superview() const { return m_superview; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return m_subviews; }
    Window* window() const { return m_window; }
    // Adds on top; a view already here moves to the top.
    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, std::size_t index);
    void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
    void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    void exchangeSubviews(std::size_t first, std::size_t second);
    void removeFromSuperview();
    bool isDescendantOfView(const View* view) const;
    // This view or the first descendant (depth first, in subview order) with the tag.
    std::shared_ptr<View> viewWithTag(int tag);
    // Subclasses say what they are (window titles and debugging).
    virtual std::string className() const { return "View"; }

    // Tree notifications for subclasses.
    virtual void willMoveToSuperview(View* newSuperview) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(Window* newWindow) {}
    virtual void didMoveToWindow() {}
    virtual void didAddSubview(View* subview) {}
    virtual void willRemoveSubview(View* subview) {}

    // Layout.
    void setNeedsLayout();
    bool needsLayout() const { return m_needsLayout; }
    // Lays out this view if marked, then its subviews that are marked.
    void layoutIfNeeded();
    virtual void layoutSubviews();
    virtual Size sizeThatFits(Size size) const;
    void sizeToFit();
    // The natural size, or -1 in a dimension without one.
    virtual Size intrinsicContentSize() const { return {-1, -1}; }
    // Constraints that place this view in its superview.
    void addConstraint(std::shared_ptr<LayoutConstraint> constraint);
    void removeConstraint(const LayoutConstraint* constraint);
    const std::vector<std::shared_ptr<LayoutConstraint>>& constraints() const { return m_constraints; }
    std::shared_ptr<LayoutConstraint> constraintWithIdentifier(const std::string& identifier) const;
    // Places this view from its active constraints within the superview's bounds.
    void applyConstraints(const Rect& superBounds);

    // Drawing.
    void setNeedsDisplay();
    // Draws the view's own content into its bounds (after its background, below its subviews).
    virtual void draw(GraphicsContext& context, const Rect& rect) {}

    // Coordinates: a null view means the window.
    Point convertPointToView(Point point, const View* view) const;
    Point convertPointFromView(Point point, const View* view) const;
    Rect convertRectToView(const Rect& rect, const View* view) const;
    Rect convertRectFromView(const Rect& rect, const View* view) const;
    // This view's bounds coordinates to the window's (or the root's when not in a window).
    AffineTransform transformToRoot() const;

    // Hit testing: the deepest visible, interactive view under the point (in this view's coordinates).
    virtual std::shared_ptr<View> hitTest(Point point, const Event* event);
    virtual bool pointInside(Point point, const Event* event) const;

    // Responder chain.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Resigns the first responder inside this view's subtree; true when none remains.
    bool endEditing(bool force);
    virtual View* nextResponder() const { return m_superview; }

    // Touches. The default hands them on to the next responder.
    virtual void touchesBegan(const TouchSet& touches, const Event& event);
    virtual void touchesMoved(const TouchSet& touches, const Event& event);
    virtual void touchesEnded(const TouchSet& touches, const Event& event);
    virtual void touchesCancelled(const TouchSet& touches, const Event& event);

    // True when a touch that begins on this view is the view's alone: no gesture recognizer (its own or an
    // ancestor's) sees it. A text input being edited keeps its touches to place the caret and select.
    virtual bool keepsTouchesFromGestures(const Touch& touch) const { return false; }

    // Gesture recognizers attached to this view.
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const {
        return m_gestureRecognizers;
    }

protected:
    // Views with a layer of another kind (shapes, gradients) pass it here.
    View(const Rect& frame, std::shared_ptr<Layer> layer);

private:
    friend class Window;
    // `append` puts the layer above every sublayer (adding on top), as opposed to next to its neighbours.
    void attach(std::shared_ptr<View> view, std::size_t index, bool append);
    void detachFromSuperview();
    void setWindowRecursively(Window* window);
    std::size_t indexOfSubview(const View* view) const;
    const Layer* layerForSubviewIndex(std::size_t index) const;

    std::shared_ptr<Layer> m_layer;
    View* m_superview = nullptr;
    std::vector<std::shared_ptr<View>> m_subviews;
    Window* m_window = nullptr;
    std::vector<std::shared_ptr<LayoutConstraint>> m_constraints;
    std::vector<std::shared_ptr<GestureRecognizer>> m_gestureRecognizers;
    std::optional<Color> m_tintColor;
    std::string m_accessibilityLabel;
    std::string m_accessibilityIdentifier;
    int m_tag = 0;
    ContentMode m_contentMode = ContentMode::ScaleToFill;
    bool m_opaque = false;
    bool m_userInteractionEnabled = true;
    bool m_multipleTouchEnabled = false;
    bool m_exclusiveTouch = false;
    bool m_hitAreaIncludesSubviews = false;
    bool m_alertLevel = false;
    bool m_needsLayout = true;
};

} // namespace platform
