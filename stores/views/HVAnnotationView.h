#pragma once
// The view of a store pin, which also carries the store locator's callout: a callout laid above the pin
// (outside the pin's own bounds) still receives taps, and its background picture is highlighted while a
// finger is down on the view.
#include "platform/ui/AnnotationView.h"

#include <memory>
#include <string>

namespace platform {
class ImageView;
}

class HVAnnotationView : public platform::AnnotationView {
public:
    HVAnnotationView(std::shared_ptr<platform::Annotation> annotation, std::string reuseIdentifier);
    // A plain view of that frame (the locator builds its callout from one).
    static std::shared_ptr<HVAnnotationView> initWithFrame(const platform::Rect& frame);
    std::string className() const override { return "HVAnnotationView"; }

    // The store's index in the locator's list.
    int storeIdx() const { return m_storeIdx; }
    void setStoreIdx(int value) { m_storeIdx = value; }
    // The callout's background picture (null unless the view serves as a callout).
    const std::shared_ptr<platform::ImageView>& calloutBGImg() const { return m_calloutBGImg; }
    void setCalloutBGImg(std::shared_ptr<platform::ImageView> value) { m_calloutBGImg = std::move(value); }

    // Inside the bounds, or inside the frame of any subview.
    bool pointInside(platform::Point point, const platform::Event* event) const override;
    void touchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesCancelled(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    void setCalloutHighlighted(bool highlighted);

    int m_storeIdx = 0;
    std::shared_ptr<platform::ImageView> m_calloutBGImg;
};
