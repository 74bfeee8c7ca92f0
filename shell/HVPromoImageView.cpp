/*
 * Scales its image view on each layout so that it covers the frame: the larger of the two axis
 * scales wins, so one side fits exactly and the other overflows and is clipped.
 */
#include "shell/HVPromoImageView.h"

#include "platform/ui/ImageView.h"

HVPromoImageView::HVPromoImageView() : platform::View() {
    setup();
}

HVPromoImageView::HVPromoImageView(const platform::Rect& frame) : platform::View(frame) {
    setup();
}

// Calls the base setFrame, so the view takes the sized image view's bounds without the override's
// layout request.
HVPromoImageView::HVPromoImageView(platform::ImagePtr image) : platform::View(platform::Rect()) {
    setup();
    m_imageView->setImage(std::move(image));
    m_imageView->sizeToFit();
    platform::View::setFrame(m_imageView->bounds());
}

void HVPromoImageView::setup() {
    setClipsToBounds(true);
    m_imageView = std::make_shared<platform::ImageView>(bounds());
    m_imageView->setContentMode(platform::ContentMode::ScaleAspectFill);
    addSubview(m_imageView);
}

platform::ImagePtr HVPromoImageView::image() const {
    return m_imageView->image();
}

void HVPromoImageView::setImage(platform::ImagePtr image) {
    m_imageView->setImage(std::move(image));
    setNeedsLayout();
}

void HVPromoImageView::setFrame(const platform::Rect& frame) {
    platform::View::setFrame(frame);
    setNeedsLayout();
}

void HVPromoImageView::layoutSubviews() {
    const auto& image = m_imageView->image();
    if (!image)
        return;
    const platform::Size size = image->size();
    if (size.width <= 0 || size.height <= 0)
        return;
    const platform::Rect frame = bounds();
    const double sx = frame.width() / size.width;
    const double sy = frame.height() / size.height;
    // Example: a 320x160 frame and a 640x400 image give sx 0.5 and sy 0.4, so the image view is
    // 320x200 at the origin and 40 points are clipped off the bottom. An 800x200 image gives sy
    // 0.8, so it is 640x160 at x -160. Equal scales take the second branch, with x 0.
    if (sx > sy)
        m_imageView->setFrame(platform::Rect(0, 0, sx * size.width, sx * size.height));
    else
        m_imageView->setFrame(
            platform::Rect(-(sy * size.width - frame.width()) / 2, 0, sy * size.width, sy * size.height));
}
