/*
 * Shows a busy check-out button: it disables itself and runs a centered spinner over an empty
 * disabled title. The spinner's animating state is the busy flag, and every layout pass re-centers
 * the spinner and raises it above the title.
 */
#include "shop/HVCheckoutButton.h"

#include "platform/ui/ActivityIndicatorView.h"

HVCheckoutButton::HVCheckoutButton(const platform::Rect& frame) : platform::Button(frame) {
    // Disabled only while busy, when the spinner stands in for the title.
    setTitle(std::string(), platform::ControlState::Disabled);
    m_spinner = std::make_shared<platform::ActivityIndicatorView>(platform::ActivityIndicatorStyle::White);
    m_spinner->setUserInteractionEnabled(false);
    addSubview(m_spinner);
}

void HVCheckoutButton::setBusy(bool busy) {
    // Returns early when nothing changes, so repeated calls don't restart or stop the spinner.
    if (busy == isBusy())
        return;
    setEnabled(!busy);
    if (busy)
        m_spinner->startAnimating();
    else
        m_spinner->stopAnimating();
    setNeedsLayout();
}

bool HVCheckoutButton::isBusy() const {
    return m_spinner->isAnimating();
}

void HVCheckoutButton::layoutSubviews() {
    platform::Button::layoutSubviews();
    // The spinner is centered at its fitting size: a 20×20 spinner in a 60×40 button gets (20, 10,
    // 20, 20).
    const auto size = m_spinner->sizeThatFits({});
    m_spinner->setFrame(platform::Rect((bounds().width() - size.width) / 2,
                                       (bounds().height() - size.height) / 2, size.width, size.height));
    bringSubviewToFront(m_spinner.get());
}
