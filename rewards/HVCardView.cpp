/*
 * Builds and drives the full-screen member card. build lays out a backdrop image, a card turned a
 * quarter, and a white panel with the barcode and number; initWithFrame parks it hidden with the
 * card above the screen. loadProCard or loadBasicCard sets the artwork and draws the member's
 * number. animateOnScreenWithBackgroundImage blurs the snapshot, fades it in, then slides the card
 * to the middle; animateOffScreen reverses that. The Y centre constraint's constant holds the
 * card's place for layoutSubviews, and m_generation lets a later call cancel the pending steps of
 * an earlier one.
 */
#include "rewards/HVCardView.h"

#include "core/service/ServiceFacade.h"
#include "core/service/User.h"
#include "rewards/HVBarcodeImage.h"
#include "rewards/HVRewardsStyle.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ViewAnimator.h"

#include <numbers>

namespace {

// A quarter turn in radians; the 500 by 300 card, turned, stands 300 wide and 500 tall.
constexpr double kQuarterTurn = std::numbers::pi / 2;
// The white strip of the artwork that carries the barcode and the number, in card points.
constexpr double kBarcodePanelX = 40;
constexpr double kBarcodePanelY = 178;
constexpr double kBarcodePanelWidth = 420;
constexpr double kBarcodePanelHeight = 102;

// The signed-in user's account number, or an empty string when there is no facade or no user.
std::string memberCardNumber() {
    auto facade = ServiceFacade::existingInstance();
    auto user = facade ? facade->user() : nullptr;
    return user ? user->accountNumber() : std::string();
}

} // namespace

std::shared_ptr<HVCardView> HVCardView::initWithFrame(const platform::Rect& frame) {
    auto view = std::dynamic_pointer_cast<HVCardView>(platform::SceneRegistry::shared().loadNib(kNibName));
    // When the registry gives no HVCardView for kNibName, the view is built in code.
    if (!view)
        view = makeFromNib();
    view->setFrame({{0, 0}, frame.size});
    view->setBackgroundColor(platform::Color::clearColor());
    view->m_backgroundView->setFrame({{0, 0}, frame.size});
    view->m_cardView->setTransform(platform::AffineTransform::makeRotation(kQuarterTurn));
    // The desktop has no tilt sensor, so the card gets no motion effect.
    view->m_cardViewYCenterConstraint->setConstant(-frame.height());
    view->setNeedsLayout();
    // Laid out at once, so the card already stands above the screen before it is first shown.
    view->layoutIfNeeded();
    view->setHidden(true);
    view->m_backgroundImageView->setAlpha(0);
    return view;
}

std::shared_ptr<HVCardView> HVCardView::makeFromNib() {
    auto view = std::make_shared<HVCardView>();
    view->build();
    // As the nib draws it: the card turned for landscape, in the middle, with the Pro artwork.
    view->m_cardView->setTransform(platform::AffineTransform::makeRotation(kQuarterTurn));
    view->m_cardBackgroundImageView->setImage(platform::Image::imageNamed(kProArtwork));
    return view;
}

HVCardView::HVCardView() = default;

void HVCardView::build() {
    using platform::LayoutAttribute;
    using platform::LayoutConstraint;
    m_backgroundView = std::make_shared<platform::View>();
    m_backgroundView->setBackgroundColor(platform::Color::clearColor());
    addSubview(m_backgroundView);

    m_backgroundImageView = std::make_shared<platform::ImageView>();
    m_backgroundImageView->setContentMode(platform::ContentMode::ScaleToFill);
    m_backgroundImageView->setBackgroundColor(platform::Color::withWhite(0.1, 0.55));
    m_backgroundView->addSubview(m_backgroundImageView);

    m_cardView = std::make_shared<platform::View>();
    m_cardView->setBounds({{0, 0}, {kCardWidth, kCardHeight}});
    m_cardView->layer().setCornerRadius(18);
    m_cardView->layer().setShadowOpacity(0.5);
    m_cardView->layer().setShadowRadius(12);
    m_cardView->layer().setShadowOffset({0, 4});
    // Placed by layoutSubviews from these, not by the default layout: the card is turned.
    m_cardViewXCenterConstraint = std::make_shared<LayoutConstraint>(m_cardView, LayoutAttribute::CenterX, 0,
                                                                     "cardViewXCenterConstraint");
    m_cardViewYCenterConstraint = std::make_shared<LayoutConstraint>(m_cardView, LayoutAttribute::CenterY, 0,
                                                                     "cardViewYCenterConstraint");
    m_backgroundView->addSubview(m_cardView);

    m_cardBackgroundImageView = std::make_shared<platform::ImageView>();
    m_cardBackgroundImageView->setFrame({{0, 0}, {kCardWidth, kCardHeight}});
    m_cardBackgroundImageView->setContentMode(platform::ContentMode::ScaleToFill);
    m_cardBackgroundImageView->layer().setCornerRadius(18);
    m_cardBackgroundImageView->setClipsToBounds(true);
    m_cardView->addSubview(m_cardBackgroundImageView);

    m_barcodePanel = std::make_shared<platform::View>();
    m_barcodePanel->setFrame({{kBarcodePanelX, kBarcodePanelY}, {kBarcodePanelWidth, kBarcodePanelHeight}});
    m_barcodePanel->setBackgroundColor(platform::Color::whiteColor());
    m_barcodePanel->layer().setCornerRadius(8);
    m_barcodePanel->setClipsToBounds(true);
    m_cardView->addSubview(m_barcodePanel);

    m_barcodeImageView = std::make_shared<platform::ImageView>();
    // Inside the 420 by 102 panel: the barcode 380 wide from 10 to 72 down, the number label from
    // 76 to 96, each with a 20-point margin at both sides.
    m_barcodeImageView->setFrame({{20, 10}, {kBarcodePanelWidth - 40, 62}});
    m_barcodeImageView->setContentMode(platform::ContentMode::ScaleToFill);
    m_barcodePanel->addSubview(m_barcodeImageView);

    m_memeberNumberLabel = rewardsstyle::makeLabel("", rewardsstyle::kBold, 16, rewardsstyle::darkGrey());
    m_memeberNumberLabel->setTextAlignment(platform::TextAlignment::Center);
    m_memeberNumberLabel->setFrame({{20, 76}, {kBarcodePanelWidth - 40, 20}});
    m_barcodePanel->addSubview(m_memeberNumberLabel);
}

void HVCardView::layoutSubviews() {
    const auto bounds = this->bounds();
    if (m_backgroundView) {
        m_backgroundView->setFrame(bounds);
        m_backgroundImageView->setFrame(m_backgroundView->bounds());
        // Placed by its centre: the card is turned a quarter, so its frame is not its shape.
        m_cardView->setBounds({{0, 0}, {kCardWidth, kCardHeight}});
        // The constants offset the centre from the middle of the view. With bounds 320 by 568 and
        // a Y constant of -568, the centre is (160, -284), and the turned card, 500 tall, spans
        // -534 to -34, wholly above the screen. A constant of 0 puts the centre at (160, 284).
        m_cardView->setCenter({bounds.width() / 2 + m_cardViewXCenterConstraint->constant(),
                               bounds.height() / 2 + m_cardViewYCenterConstraint->constant()});
    }
}

void HVCardView::loadProCard() {
    loadCard(kProArtwork);
}

void HVCardView::loadBasicCard() {
    loadCard(kBasicArtwork);
}

void HVCardView::loadCard(const char* artwork) {
    m_cardBackgroundImageView->setImage(platform::Image::imageNamed(artwork));
    const std::string number = memberCardNumber();
    // A member without a number shows none, never the number of whoever held the card before.
    m_memeberNumberLabel->setText(number);
    // No barcode is drawn for an empty number; the old image is removed instead.
    if (number.empty())
        m_barcodeImageView->setImage(nullptr);
    else
        HVBarcodeImage::drawCode128(number, *m_barcodeImageView);
}

void HVCardView::animateOnScreenWithBackgroundImage(platform::ImagePtr image) {
    const auto orientation = platform::Device::current().orientation();
    // Left landscape turns the card +90°, right landscape -90°; any other orientation keeps the
    // turn it had.
    if (orientation == platform::DeviceOrientation::LandscapeLeft)
        m_cardView->setTransform(platform::AffineTransform::makeRotation(kQuarterTurn));
    else if (orientation == platform::DeviceOrientation::LandscapeRight)
        m_cardView->setTransform(platform::AffineTransform::makeRotation(-kQuarterTurn));
    m_backgroundImageView->setAlpha(0);
    setHidden(false);

    // Taken before any work starts, so a show or hide issued while this one waits makes every
    // later step of this one return.
    const unsigned generation = ++m_generation;
    std::weak_ptr<HVCardView> weak = std::static_pointer_cast<HVCardView>(shared_from_this());
    auto blurred = [weak, generation](platform::ImagePtr result) {
        auto self = weak.lock();
        if (!self || self->m_generation != generation)
            return;
        self->m_backgroundImage = std::move(result);
        self->m_backgroundImageView->setImage(self->m_backgroundImage);
        platform::ViewAnimator::animate(
            kAnimationDuration, [self] { self->m_backgroundImageView->setAlpha(1); },
            [weak, generation](bool finished) {
                auto strong = weak.lock();
                if (finished && strong && strong->m_generation == generation)
                    strong->slideCardIn();
            });
    };
    if (!image) {
        // Without a snapshot the same steps still run, on the next main-queue turn, with no
        // backdrop image.
        platform::DispatchQueue::main().async([blurred] { blurred(nullptr); });
        return;
    }
    // The blurred image comes back through blurred, whose generation check drops it if
    // animateOffScreen ran meanwhile.
    platform::ImageEffects::applyBlurAsync(std::move(image), kBlurRadius,
                                           platform::Color::withWhite(0.5, 0.5), 1.0, std::move(blurred));
}

void HVCardView::slideCardIn() {
    // Constant 0 centres the card; laying out inside the animation block makes the move animate
    // rather than jump.
    m_cardViewYCenterConstraint->setConstant(0);
    auto self = std::static_pointer_cast<HVCardView>(shared_from_this());
    setNeedsLayout();
    platform::ViewAnimator::animate(kAnimationDuration, [self] {
        self->layoutIfNeeded();
        platform::StatusBar::shared().setHidden(true, true);
    });
}

void HVCardView::animateOffScreen() {
    // Bumping the generation cancels a pending blur, fade or slide of an earlier show.
    const unsigned generation = ++m_generation;
    // Minus the current height, so the card ends one screen above the middle, as in initWithFrame.
    m_cardViewYCenterConstraint->setConstant(-bounds().height());
    setNeedsLayout();
    std::weak_ptr<HVCardView> weak = std::static_pointer_cast<HVCardView>(shared_from_this());
    auto self = weak.lock();
    platform::ViewAnimator::animate(
        kAnimationDuration,
        [self] {
            self->layoutIfNeeded();
            platform::StatusBar::shared().setHidden(false, true);
        },
        [weak, generation](bool finished) {
            auto strong = weak.lock();
            // The backdrop fades only after the slide finished and while no newer show has begun.
            if (!finished || !strong || strong->m_generation != generation)
                return;
            platform::ViewAnimator::animate(
                kAnimationDuration, [strong] { strong->m_backgroundImageView->setAlpha(0); },
                [weak, generation](bool) {
                    auto view = weak.lock();
                    // This completion ignores whether the fade finished. The view hides only if no
                    // show started during the fade; a show begun then keeps it visible.
                    if (view && view->m_generation == generation)
                        view->setHidden(true);
                });
        });
}
