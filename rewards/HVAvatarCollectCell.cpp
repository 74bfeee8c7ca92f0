/*
 * Shows one avatar in a collection cell with a ring image stacked above it. Selection only toggles
 * the ring view's highlighted state inside an animation, so no views are added or removed.
 */
#include "rewards/HVAvatarCollectCell.h"

#include "core/service/TouchEventManager.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ViewAnimator.h"

HVAvatarCollectCell::HVAvatarCollectCell() : platform::CollectionViewCell(kReuseIdentifier) {
    m_avatarImage = std::make_shared<platform::ImageView>(nullptr);
    m_avatarImage->setContentMode(platform::ContentMode::ScaleAspectFit);
    contentView()->addSubview(m_avatarImage);
    // The ring shows through the highlighted image only.
    m_avatarSelectedImage =
        std::make_shared<platform::ImageView>(nullptr, platform::Image::imageNamed(kSelectedImageName));
    m_avatarSelectedImage->setContentMode(platform::ContentMode::ScaleAspectFit);
    contentView()->addSubview(m_avatarSelectedImage);
}

void HVAvatarCollectCell::loadImage(const std::string& name) {
    m_avatarImage->setImage(platform::Image::imageNamed(name));
}

void HVAvatarCollectCell::showSelected(bool selected) {
    auto overlay = m_avatarSelectedImage;
    // The overlay pointer is copied into the block, so the animation holds its own reference to
    // the view.
    platform::ViewAnimator::animate(kSelectionDuration,
                                    [overlay, selected] { overlay->setHighlighted(selected); });
}

void HVAvatarCollectCell::animateSelected() {
    showSelected(true);
}

void HVAvatarCollectCell::animateUnselected() {
    showSelected(false);
}

void HVAvatarCollectCell::onSelectedAction() {
    // Only records the touch under this fixed name; the selection visuals come from
    // animateSelected and animateUnselected.
    TouchEventManager::trackTouchEvent("-[HVAvatarCollectCell onSelectedAction:]");
}

void HVAvatarCollectCell::layoutSubviews() {
    platform::CollectionViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    // The avatar is inset 4 points on every side inside the ring: 60 by 60 bounds give a 52 by 52
    // avatar.
    m_avatarImage->setFrame(bounds.insetBy(4, 4));
    m_avatarSelectedImage->setFrame(bounds);
}
