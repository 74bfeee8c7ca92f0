/*
 * Builds the more-results table row in code. The constructor lays down the icon and the full-row
 * button, create() wires the button's tap and starts the spin, and layoutSubviews places the icon
 * beside the title at each layout. The spin is a repeating rotation animation kept on the icon's
 * layer under one key, so starting it, stopping it and asking whether it runs all go through that
 * key. A tap is tracked and then passed to the delegate if the delegate still exists.
 */
#include "shell/widgets/HVMoreSearchButtonCell.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/service/TouchEventManager.h"
#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TextLayout.h"

#include <numbers>

namespace {

constexpr double kNibWidth = 320;
constexpr double kIconSide = 20;
constexpr double kIconGap = 8;
constexpr double kTitleSize = 13;
constexpr const char* kTitle = "MORE RESULTS";

} // namespace

std::shared_ptr<HVMoreSearchButtonCell> HVMoreSearchButtonCell::create(const std::string& reuseIdentifier) {
    auto cell = std::make_shared<HVMoreSearchButtonCell>(Private(), reuseIdentifier);
    std::weak_ptr<HVMoreSearchButtonCell> weak = cell;
    // The tap is wired here and not in the constructor because the weak pointer needs the
    // shared_ptr. The closure holds the cell weakly, so the button the cell owns does not keep the
    // cell alive.
    cell->m_moreButton->addTarget(
        cell.get(),
        [weak](platform::Control&) {
            if (auto self = weak.lock())
                self->onMoreAction();
        },
        platform::ControlEvents::TouchUpInside);
    cell->awakeFromNib();
    return cell;
}

HVMoreSearchButtonCell::HVMoreSearchButtonCell(Private, const std::string& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier) {
    setFrame(platform::Rect(0, 0, kNibWidth, kCellHeight));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    setBackgroundColor(platform::Color::clearColor());
    m_refreshIconImageView = std::make_shared<platform::ImageView>(platform::Image::imageNamed(kIconName));
    m_refreshIconImageView->setContentMode(platform::ContentMode::Center);
    m_refreshIconImageView->setUserInteractionEnabled(false);
    contentView()->addSubview(m_refreshIconImageView);
    m_moreButton = platform::Button::buttonWithType(platform::ButtonType::Custom);
    m_moreButton->setTitle(kTitle, platform::ControlState::Normal);
    m_moreButton->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, kTitleSize));
    m_moreButton->setTitleColor(HVWidgetColor::ui(HVUtils::GrayColor()), platform::ControlState::Normal);
    m_moreButton->setTitleColor(HVWidgetColor::ui(HVUtils::RedColor()), platform::ControlState::Highlighted);
    // The button is added after the icon, so it lies above it. The icon also takes no touches, so
    // taps on the row go to the button.
    contentView()->addSubview(m_moreButton);
}

void HVMoreSearchButtonCell::registerNib() {
    platform::SceneRegistry::shared().registerNib(
        kNibName, [](platform::ViewController*) { return std::shared_ptr<platform::View>(create()); });
}

// The icon just left of the centred title; the button takes the whole row.
void HVMoreSearchButtonCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const platform::Rect bounds = contentView()->bounds();
    m_moreButton->setFrame(bounds);
    const double title = platform::TextLayout::lineWidth(kTitle, m_moreButton->titleLabel()->font());
    // Example: a 320 x 44 row with a 100-point title gives x = 160 - 50 - 8 - 20 = 82. The icon
    // spans 82 to 102, sits 8 points clear of the title that starts at 110, and starts at y = 12.
    const double x = bounds.midX() - title / 2 - kIconGap - kIconSide;
    m_refreshIconImageView->setFrame(platform::Rect(x, bounds.midY() - kIconSide / 2, kIconSide, kIconSide));
}

void HVMoreSearchButtonCell::awakeFromNib() {
    startAnimation();
}

void HVMoreSearchButtonCell::prepareForReuse() {
    TableViewCell::prepareForReuse();
    startAnimation();
}

void HVMoreSearchButtonCell::startAnimation() {
    auto& layer = m_refreshIconImageView->layer();
    // Returning here when the animation is already present keeps a row that is still spinning, as
    // on reuse, from starting a second spin.
    if (layer.animationForKey(kRotationAnimationKey))
        return;
    auto spin = platform::BasicAnimation::withKeyPath("transform.rotation.z");
    spin->setFromValue(0.0);
    spin->setToValue(2 * std::numbers::pi);
    spin->setDuration(kSpinDuration);
    spin->setRepeatCount(kSpinRepeatCount);
    layer.addAnimation(spin, kRotationAnimationKey);
}

void HVMoreSearchButtonCell::stopAnimation() {
    m_refreshIconImageView->layer().removeAnimationForKey(kRotationAnimationKey);
}

bool HVMoreSearchButtonCell::isAnimating() const {
    return m_refreshIconImageView->layer().animationForKey(kRotationAnimationKey) != nullptr;
}

void HVMoreSearchButtonCell::onMoreAction() {
    TouchEventManager::trackTouchEvent("-[HVMoreSearchButtonCell onMoreAction:]");
    if (auto listener = m_delegate.lock())
        listener->moreSearchResults();
}
