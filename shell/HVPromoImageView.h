#pragma once
// A clipping picture frame for the home screen's banners: the picture fills the frame, centred
// across and standing on the top edge, so a banner taller than the carousel loses its bottom, never
// its headline.
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class ImageView;
}

class HVPromoImageView : public platform::View {
public:
    HVPromoImageView();
    explicit HVPromoImageView(const platform::Rect& frame);
    // A view the size of the image.
    explicit HVPromoImageView(platform::ImagePtr image);
    std::string className() const override { return "HVPromoImageView"; }

    const std::shared_ptr<platform::ImageView>& imageView() const { return m_imageView; }
    platform::ImagePtr image() const;
    void setImage(platform::ImagePtr image);

    void setFrame(const platform::Rect& frame) override;
    void layoutSubviews() override;

private:
    void setup();

    std::shared_ptr<platform::ImageView> m_imageView;
};
