/*
 * Draws a map annotation as a default pin or as a caller's image and, while selected, builds a
 * callout view holding title and subtitle labels plus any accessory views. setSelected rebuilds
 * the callout from scratch on each change of selection and lays it out at once. layoutSubviews
 * finds the two labels again by their tags and sizes the callout to the wider text. Taps reach the
 * map only through the handler set on the view.
 */
#include "platform/ui/AnnotationView.h"

#include "platform/ui/BezierPath.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {
namespace {
constexpr double kPinWidth = 20;
constexpr double kPinHeight = 30;
constexpr double kCalloutHeight = 44;
} // namespace

AnnotationView::AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier)
    : View(Rect(0, 0, kPinWidth, kPinHeight)), m_annotation(std::move(annotation)),
      m_reuseIdentifier(std::move(reuseIdentifier)) {
    // The callout is placed at a negative y, above the pin's bounds, so touches on it depend on
    // the hit area taking subviews in.
    setHitAreaIncludesSubviews(true);
}

void AnnotationView::setAnnotation(std::shared_ptr<Annotation> annotation) {
    m_annotation = std::move(annotation);
}

void AnnotationView::setImage(ImagePtr image) {
    m_image = std::move(image);
    if (!m_imageView) {
        m_imageView = std::make_shared<ImageView>();
        // Index 0 keeps the image beneath the callout and any other subviews.
        insertSubview(m_imageView, 0);
    }
    m_imageView->setImage(m_image);
    // A null image leaves the frame as it was; an image resizes the view to the image's size and
    // keeps the origin, so a 32x40 image makes the view 32 wide and 40 tall.
    if (m_image) {
        const Size s = m_image->size();
        Rect f = frame();
        setFrame(Rect(f.x(), f.y(), s.width, s.height));
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void AnnotationView::setSelected(bool selected, bool) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    // The old callout is removed before anything else, so deselecting drops it and reselecting
    // builds a fresh one with the annotation's current title.
    if (m_callout) {
        m_callout->removeFromSuperview();
        m_callout.reset();
    }
    if (selected && m_canShowCallout && m_annotation) {
        m_callout = std::make_shared<View>();
        m_callout->setBackgroundColor(Color::whiteColor());
        m_callout->layer().setCornerRadius(6);
        auto title = std::make_shared<Label>();
        title->setText(m_annotation->title());
        title->setFont(Font::boldSystemFontOfSize(15));
        // Tags 1 and 2 are how layoutSubviews finds these labels again, so other callout subviews
        // must not use them.
        title->setTag(1);
        m_callout->addSubview(title);
        auto subtitle = std::make_shared<Label>();
        subtitle->setText(m_annotation->subtitle());
        subtitle->setFont(Font::systemFontOfSize(12));
        subtitle->setTag(2);
        m_callout->addSubview(subtitle);
        if (m_left)
            m_callout->addSubview(m_left);
        if (m_right)
            m_callout->addSubview(m_right);
        addSubview(m_callout);
    }
    // Laying out now gives the new callout its frame before the caller reads calloutView.
    setNeedsLayout();
    layoutIfNeeded();
}

void AnnotationView::prepareForReuse() {
    setSelected(false, false);
}

void AnnotationView::layoutSubviews() {
    const Rect b = bounds();
    if (m_imageView)
        m_imageView->setFrame(b);
    if (!m_callout)
        return;
    auto title = m_callout->viewWithTag(1);
    auto subtitle = m_callout->viewWithTag(2);
    // Width example: text 120 wide, a 30-wide right accessory (30 + 8 = 38) and no left one gives
    // min(300, 120 + 38 + 20) = 178.
    const double textWidth =
        std::max(title->sizeThatFits({400, 20}).width, subtitle->sizeThatFits({400, 16}).width);
    const double left = m_left ? m_left->frame().width() + 8 : 0;
    const double right = m_right ? m_right->frame().width() + 8 : 0;
    const double width = std::min(300.0, textWidth + left + right + 20);
    // Centred horizontally on the pin and 6 points above its top edge.
    m_callout->setFrame(Rect(b.width() / 2 - width / 2, -kCalloutHeight - 6, width, kCalloutHeight));
    title->setFrame(Rect(10 + left, 4, width - 20 - left - right, 20));
    subtitle->setFrame(Rect(10 + left, 24, width - 20 - left - right, 16));
    if (m_left)
        m_left->setFrame(Rect(8, (kCalloutHeight - m_left->frame().height()) / 2, m_left->frame().width(),
                              m_left->frame().height()));
    if (m_right)
        m_right->setFrame(Rect(width - 8 - m_right->frame().width(),
                               (kCalloutHeight - m_right->frame().height()) / 2, m_right->frame().width(),
                               m_right->frame().height()));
}

void AnnotationView::draw(GraphicsContext& context, const Rect&) {
    // With an image set, the image view shows it and no pin is drawn.
    if (m_image)
        return;
    // The default pin: a red head on a thin stem.
    const Rect b = bounds();
    context.setFillColor(Color::darkGrayColor());
    context.fillRect(Rect(b.midX() - 1, b.height() * 0.4, 2, b.height() * 0.6));
    // A selected pin is drawn in a darker red.
    context.setFillColor(m_selected ? Color::fromRGB255(200, 0, 0) : Color::redColor());
    context.fillPath(BezierPath::ovalInRect(Rect(b.midX() - 7, 0, 14, 14)));
}

void AnnotationView::touchesEnded(const TouchSet&, const Event&) {
    if (m_tap)
        m_tap(*this);
}

} // namespace platform
