/*
 * Builds a white, shadowed bottom sheet with two radio rows, for picking up at a store and paying
 * online, above a strip of two action buttons, and reports choices to a weakly held delegate.
 * loadFromNib constructs the sheet and then calls awakeFromNib, which wires the buttons and widens
 * the sheet to the first window. The owner then calls setupForProduct or
 * disablePickupAndPayOnlineButtons to attach strips and learn a height. Choosing pay online slides
 * the whole sheet into view, choosing pick up slides it back, and m_hasSelected lets only one
 * add-to-cart or check-out request through.
 */
#include "shop/HVProductCart.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

using platform::Rect;

namespace {

constexpr double kWidth = 320;

// Builds one row at height y: a mark whose two images are the off and on radio pictures, a label,
// and a button covering the whole row. The button is added last so that it lies above the mark and
// the label. The mark and the button are returned through the reference parameters.
std::shared_ptr<platform::View> radioRow(const char* title, std::shared_ptr<platform::ImageView>& mark,
                                         std::shared_ptr<platform::Button>& button, double y) {
    auto row = std::make_shared<platform::View>(Rect(0, y, kWidth, HVProductCart::kRadioRowHeight));
    mark = std::make_shared<platform::ImageView>(platform::Image::imageNamed("radio_option_off"),
                                                 platform::Image::imageNamed("radio_option_on"));
    mark->setFrame(Rect(15, 0, 24, HVProductCart::kRadioRowHeight));
    mark->setContentMode(platform::ContentMode::Center);
    row->addSubview(mark);
    auto label = std::make_shared<platform::Label>(Rect(48, 0, kWidth - 63, HVProductCart::kRadioRowHeight));
    label->setText(title);
    label->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 16));
    label->setTextColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    row->addSubview(label);
    button = std::make_shared<platform::Button>(row->bounds());
    row->addSubview(button);
    return row;
}

template <typename ButtonKind = platform::Button>
std::shared_ptr<ButtonKind> actionButton(const char* title, bool filled) {
    auto button = std::make_shared<ButtonKind>(Rect(0, 0, 140, 44));
    button->setTitle(title, platform::ControlState::Normal);
    const auto red = HVWidgetColor::ui(HVUtils::RedColor());
    button->setTitleColor(filled ? platform::Color::whiteColor() : red, platform::ControlState::Normal);
    // Small enough that "CHECK OUT NOW" keeps clear of the edges of a half-width button.
    button->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 14));
    button->setBackgroundColor(filled ? red : platform::Color::whiteColor());
    button->layer().setBorderColor(red);
    button->layer().setBorderWidth(1);
    button->layer().setCornerRadius(3);
    return button;
}

} // namespace

std::shared_ptr<HVProductCart> HVProductCart::loadFromNib() {
    // awakeFromNib needs shared_from_this, so it can run only once this shared_ptr owns the sheet,
    // not from the constructor. The height fits both radio rows and the button strip.
    auto overlay = std::make_shared<HVProductCart>(Rect(0, 0, kWidth, 2 * kRadioRowHeight + kButtonsHeight));
    overlay->awakeFromNib();
    return overlay;
}

HVProductCart::HVProductCart(const Rect& frame) : View(frame) {
    setBackgroundColor(platform::Color::whiteColor());
    layer().setShadowOpacity(0.3);
    layer().setShadowRadius(4);
    layer().setShadowOffset({0, -1});
    // The strips are built here but not attached to the sheet; setupForProduct or
    // disablePickupAndPayOnlineButtons adds them.
    m_radioButtonsContainer = std::make_shared<platform::View>(Rect(0, 0, kWidth, 2 * kRadioRowHeight));
    m_pickUpViewContainer = radioRow("PICK UP AT A STORE", m_pickUpImageView, m_pickUpBtn, 0);
    m_payOnlineContainer = radioRow("PAY ONLINE", m_payOnlineImageView, m_payOnlineBtn, kRadioRowHeight);
    m_radioButtonsContainer->addSubview(m_pickUpViewContainer);
    m_radioButtonsContainer->addSubview(m_payOnlineContainer);
    m_buttonsContainer = std::make_shared<platform::View>(Rect(0, 0, kWidth, kButtonsHeight));
    m_addToCartBtn = actionButton("ADD TO CART", false);
    m_checkOutNowBtn = actionButton<HVCheckoutButton>("CHECK OUT NOW", true);
    m_addToCartBtn->setFrame(Rect(15, 10, 140, 44));
    m_checkOutNowBtn->setFrame(Rect(165, 10, 140, 44));
    m_buttonsContainer->addSubview(m_addToCartBtn);
    m_buttonsContainer->addSubview(m_checkOutNowBtn);
}

void HVProductCart::awakeFromNib() {
    // Both radio buttons share one handler, and radioSelected tells them apart by address.
    m_radioBtns = {m_payOnlineBtn, m_pickUpBtn};
    std::weak_ptr<HVProductCart> weak = std::static_pointer_cast<HVProductCart>(shared_from_this());
    for (const auto& button : m_radioBtns)
        button->addTarget(
            this,
            [weak](platform::Control& sender) {
                if (auto self = weak.lock())
                    self->radioSelected(static_cast<platform::Button&>(sender));
            },
            platform::ControlEvents::TouchUpInside);
    m_addToCartBtn->addTarget(this, HVScreenAction::calling(weak.lock(), &HVProductCart::addToCartAction),
                              platform::ControlEvents::TouchUpInside);
    m_checkOutNowBtn->addTarget(this, HVScreenAction::calling(weak.lock(), &HVProductCart::checkOutNowAction),
                                platform::ControlEvents::TouchUpInside);
    // Falls back to 320 when no window is found.
    double width = kWidth;
    if (auto* window = HVUtilsUI::getFirstWindow())
        width = window->bounds().width();
    const Rect nib = frame();
    setFrame(Rect(nib.x(), nib.y(), width, nib.height()));
}

void HVProductCart::setFrame(const Rect& frame) {
    // Every frame change stretches both strips to the new width and splits that width between the
    // two buttons. Margins of 15 and a gap of 10 take 40 points, so a width of 320 gives two
    // 140-wide buttons at x 15 and x 165. Strips not yet built are skipped.
    View::setFrame(frame);
    for (const auto& strip : {m_radioButtonsContainer, m_buttonsContainer}) {
        if (!strip)
            continue;
        auto stripFrame = strip->frame();
        stripFrame.size.width = frame.width();
        strip->setFrame(stripFrame);
    }
    if (m_buttonsContainer) {
        const double half = (frame.width() - 40) / 2;
        m_addToCartBtn->setFrame(Rect(15, 10, half, 44));
        m_checkOutNowBtn->setFrame(Rect(25 + half, 10, half, 44));
    }
}

double HVProductCart::setupForProduct() {
    // Places the button strip directly below the radio strip and returns the radio strip's height.
    addSubview(m_radioButtonsContainer);
    auto frame = m_buttonsContainer->frame();
    frame.origin.y = m_radioButtonsContainer->frame().height();
    m_buttonsContainer->setFrame(frame);
    addSubview(m_buttonsContainer);
    return m_radioButtonsContainer->frame().height();
}

double HVProductCart::disablePickupAndPayOnlineButtons() {
    // Attaches only the button strip and returns its height.
    addSubview(m_buttonsContainer);
    return m_buttonsContainer->frame().height();
}

void HVProductCart::disablePickUpAtStore() {
    // The disabled row stays in place: its mark is hidden, its button ignores taps and the row is
    // faded to half opacity.
    m_pickUpImageView->setHidden(true);
    m_pickUpBtn->setEnabled(false);
    m_pickUpImageView->setUserInteractionEnabled(false);
    m_pickUpViewContainer->setAlpha(0.5);
}

void HVProductCart::disableOnlinePurchase() {
    m_payOnlineImageView->setHidden(true);
    m_payOnlineBtn->setEnabled(false);
    m_payOnlineImageView->setUserInteractionEnabled(false);
    m_payOnlineContainer->setAlpha(0.5);
}

void HVProductCart::slideTo(double y) {
    std::weak_ptr<HVProductCart> weak = std::static_pointer_cast<HVProductCart>(shared_from_this());
    // Animates the sheet's top edge to y over kSlideSeconds; the weak capture lets the sheet go
    // away mid-animation.
    platform::ViewAnimator::animate(kSlideSeconds, [weak, y] {
        if (auto self = weak.lock()) {
            auto frame = self->frame();
            frame.origin.y = y;
            self->setFrame(frame);
        }
    });
}

void HVProductCart::radioSelected(platform::Button& sender) {
    TouchEventManager::trackTouchEvent("-[HVProductCart radioSelected:]");
    // Without a superview, the sheet's own bottom edge stands in for the parent's height.
    const double parentHeight = superview() ? superview()->bounds().height() : frame().maxY();
    if (&sender == m_pickUpBtn.get()) {
        m_pickUpImageView->setHighlighted(true);
        m_payOnlineImageView->setHighlighted(false);
        if (auto owner = m_delegate.lock())
            owner->selectPickUpAtStore();
        // Collapsing moves the top so that only the radio strip's height shows above the parent's
        // bottom edge, or the whole sheet shows if the radios are not attached or are hidden.
        if (m_isExpanded) {
            m_isExpanded = false;
            const bool radios =
                m_radioButtonsContainer->superview() == this && !m_radioButtonsContainer->isHidden();
            slideTo(parentHeight - (radios ? m_radioButtonsContainer->frame().height() : frame().height()));
        }
    } else if (&sender == m_payOnlineBtn.get()) {
        m_pickUpImageView->setHighlighted(false);
        m_payOnlineImageView->setHighlighted(true);
        if (!m_isExpanded) {
            m_isExpanded = true;
            // Expanding raises the sheet by its full height so that the buttons come into view.
            slideTo(parentHeight - frame().height());
        }
    }
}

void HVProductCart::addToCartAction() {
    TouchEventManager::trackTouchEvent("-[HVProductCart addToCartAction:]");
    // Once m_hasSelected is set, both action buttons ignore further taps while it stays set.
    if (m_hasSelected)
        return;
    m_hasSelected = true;
    if (auto owner = m_delegate.lock())
        owner->addProductToCartWithPickUpSelected(m_pickUpImageView->isHighlighted());
}

void HVProductCart::setCheckingOut(bool waiting) {
    m_checkOutNowBtn->setBusy(waiting);
}

void HVProductCart::checkOutNowAction() {
    TouchEventManager::trackTouchEvent("-[HVProductCart checkOutNowAction:]");
    // While another check-out waits the button takes no tap, and the sheet stays for later.
    if (m_hasSelected || m_checkOutNowBtn->isBusy())
        return;
    m_hasSelected = true;
    if (auto owner = m_delegate.lock())
        owner->purchaseProductWithPickUpSelected(m_pickUpImageView->isHighlighted());
}
