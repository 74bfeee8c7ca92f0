/*
 * Defines a map pin view that can also serve as a store callout. A point counts as inside when it
 * falls in the view's bounds or in any direct subview's frame, so a callout drawn above the pin
 * still takes taps. Each touch override sets the callout background's highlight first, on when a
 * touch begins and off when it ends or is cancelled. It then passes the touch on to the base
 * annotation view.
 */
#include "stores/views/HVAnnotationView.h"

#include "platform/ui/ImageView.h"

HVAnnotationView::HVAnnotationView(std::shared_ptr<platform::Annotation> annotation,
                                   std::string reuseIdentifier)
    : platform::AnnotationView(std::move(annotation), std::move(reuseIdentifier)) {}

// A view built from a frame has no annotation and an empty reuse identifier.
std::shared_ptr<HVAnnotationView> HVAnnotationView::initWithFrame(const platform::Rect& frame) {
    auto view = std::make_shared<HVAnnotationView>(nullptr, "");
    view->setFrame(frame);
    return view;
}

bool HVAnnotationView::pointInside(platform::Point point, const platform::Event*) const {
    if (bounds().contains(point))
        return true;
    // Subview frames are in this view's coordinates, the same as point, so a subview reaching past
    // the bounds still counts. Deeper descendants are not checked.
    for (const auto& subview : subviews())
        if (subview->frame().contains(point))
            return true;
    return false;
}

void HVAnnotationView::setCalloutHighlighted(bool highlighted) {
    // Without a background picture, as on a plain pin, touches change nothing here.
    if (m_calloutBGImg)
        m_calloutBGImg->setHighlighted(highlighted);
}

void HVAnnotationView::touchesBegan(const platform::TouchSet& touches, const platform::Event& event) {
    setCalloutHighlighted(true);
    platform::AnnotationView::touchesBegan(touches, event);
}

void HVAnnotationView::touchesEnded(const platform::TouchSet& touches, const platform::Event& event) {
    setCalloutHighlighted(false);
    platform::AnnotationView::touchesEnded(touches, event);
}

void HVAnnotationView::touchesCancelled(const platform::TouchSet& touches, const platform::Event& event) {
    setCalloutHighlighted(false);
    platform::AnnotationView::touchesCancelled(touches, event);
}
