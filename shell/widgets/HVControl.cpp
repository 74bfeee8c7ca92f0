/*
 * Gives a composite control a pressed look for its image and title and delays actions sent to
 * other targets. customInit adopts the existing image view and label subviews. It keeps the normal
 * image with a black-tinted copy and the normal text colour with a darker one, and the setters do
 * the same for parts added later. Touch-down, touch-up-inside and setHighlighted swap between the
 * two looks. sendAction runs the control's own actions at once and hands the others to
 * HVDelayedAction.
 */
#include "shell/widgets/HVControl.h"

#include "shell/widgets/HVDelayedAction.h"
#include "shell/widgets/HVImageTint.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::ControlEvents;
using platform::ImagePtr;

HVControl::HVControl() : HVControl(platform::Rect()) {}

HVControl::HVControl(const platform::Rect& frame) : Control(frame) {
    customInit();
}

void HVControl::customInit() {
    // Each matching subview replaces the one found before it, so with two image views the last one
    // is kept.
    for (const auto& subview : subviews()) {
        if (auto imageView = std::dynamic_pointer_cast<platform::ImageView>(subview)) {
            m_imgView = imageView;
            setupImageTint(imageView->image());
        } else if (auto label = std::dynamic_pointer_cast<platform::Label>(subview)) {
            m_titleLabel = label;
            setupTitleLabelColors(*label);
        }
    }
    // The control owns these actions, so they may hold it plainly.
    removeTarget(this);
    // A repeated customInit would otherwise add each handler again; the removal just before this
    // keeps one of each.
    addTarget(
        this, [this](platform::Control&) { didTouchButton(); }, ControlEvents::TouchDown);
    addTarget(
        this, [this](platform::Control&) { didTouchUp(); }, ControlEvents::TouchUpInside);
    // The background is read from the colour the control has now, and setHighlighted(false)
    // restores it.
    m_defaultBackground = backgroundColor();
}

void HVControl::setupTitleLabelColors(const platform::Label& label) {
    m_defaultTextColor = label.textColor();
    m_selectedTextColor = HVWidgetColor::darker(m_defaultTextColor);
}

void HVControl::setupImageTint(ImagePtr image) {
    m_normalImg = std::move(image);
    // The pair is derived only here, so a picture set later on the image view itself keeps the old
    // pair until setupImageTint runs again.
    m_selectedImg = imageTintedWithColor(m_normalImg, platform::Color::blackColor(), kPressedImageFraction);
}

void HVControl::setImgView(std::shared_ptr<platform::ImageView> imageView) {
    m_imgView = std::move(imageView);
    // A null view clears the part, and showLook then skips the image.
    if (!m_imgView)
        return;
    setupImageTint(m_imgView->image());
    addSubview(m_imgView);
}

void HVControl::setTitleLabel(std::shared_ptr<platform::Label> label) {
    m_titleLabel = std::move(label);
    if (!m_titleLabel)
        return;
    setupTitleLabelColors(*m_titleLabel);
    addSubview(m_titleLabel);
}

void HVControl::showLook(const ImagePtr& image, const platform::Color& text) {
    if (m_titleLabel)
        m_titleLabel->setTextColor(text);
    if (m_imgView)
        m_imgView->setImage(image);
}

void HVControl::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    // Unlike didTouchButton, this also swaps the background: off-white while highlighted, and the
    // colour kept by customInit otherwise.
    if (highlighted) {
        showLook(m_selectedImg, m_selectedTextColor);
        setBackgroundColor(HVWidgetColor::ui(HVUtils::OffWhiteColor()));
    } else {
        showLook(m_normalImg, m_defaultTextColor);
        setBackgroundColor(m_defaultBackground);
    }
}

void HVControl::didTouchButton() {
    showLook(m_selectedImg, m_selectedTextColor);
}

void HVControl::didTouchUp() {
    showLook(m_normalImg, m_defaultTextColor);
}

void HVControl::sendAction(const Action& action, const void* target, ControlEvents events) {
    if (target == this) {
        Control::sendAction(action, target, events);
        return;
    }
    HVDelayedAction::send(*this, action);
}

ImagePtr HVControl::imageTintedWithColor(const ImagePtr& image, const platform::Color& color,
                                         double fraction) {
    // The tinted copy keeps the source image's scale; when there is no image, the scale is 1.
    return HVImageTint::tinted(image, color, fraction, image ? image->scale() : 1);
}
