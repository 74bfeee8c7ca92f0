#pragma once
// The view of an annotation on the map: an image (a pin by default) whose bottom centre sits on the
// coordinate (moved by centerOffset), and when selected a callout above it with the title and
// subtitle and any accessory views. Screens may add their own callout subviews above the pin.
#include "platform/ui/Annotation.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace platform {

class ImageView;
class Label;

class AnnotationView : public View {
public:
    AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier);
    std::string className() const override { return "AnnotationView"; }

    const std::shared_ptr<Annotation>& annotation() const { return m_annotation; }
    void setAnnotation(std::shared_ptr<Annotation> annotation);
    const std::string& reuseIdentifier() const { return m_reuseIdentifier; }
    ImagePtr image() const { return m_image; }
    void setImage(ImagePtr image);
    Point centerOffset() const { return m_centerOffset; }
    void setCenterOffset(Point offset) { m_centerOffset = offset; }
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool value) { m_canShowCallout = value; }
    const std::shared_ptr<View>& leftCalloutAccessoryView() const { return m_left; }
    void setLeftCalloutAccessoryView(std::shared_ptr<View> view) { m_left = std::move(view); }
    const std::shared_ptr<View>& rightCalloutAccessoryView() const { return m_right; }
    void setRightCalloutAccessoryView(std::shared_ptr<View> view) { m_right = std::move(view); }

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated);
    // The callout while selected (null otherwise).
    const std::shared_ptr<View>& calloutView() const { return m_callout; }
    virtual void prepareForReuse();

    // The map hears taps on the pin here.
    void setTapHandler(std::function<void(AnnotationView&)> handler) { m_tap = std::move(handler); }
    void touchesEnded(const TouchSet& touches, const Event& event) override;
    void layoutSubviews() override;
    void draw(GraphicsContext& context, const Rect& rect) override;

private:
    std::shared_ptr<Annotation> m_annotation;
    std::string m_reuseIdentifier;
    ImagePtr m_image;
    std::shared_ptr<ImageView> m_imageView;
    Point m_centerOffset;
    bool m_canShowCallout = false;
    bool m_selected = false;
    std::shared_ptr<View> m_left;
    std::shared_ptr<View> m_right;
    std::shared_ptr<View> m_callout;
    std::function<void(AnnotationView&)> m_tap;
};

} // namespace platform
