/*
 * Draws the library's more-results row: a spinner image to the left of a "LOADING MORE" label.
 * startAnimation turns the image forever and records that it is doing so.
 */
#include "collection/HVGameLibraryMoreCell.h"

#include "collection/HVCollectionStyle.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayerAnimation.h"

#include <numbers>

namespace style = collectionstyle;

HVGameLibraryMoreCell::HVGameLibraryMoreCell()
    : platform::TableViewCell(platform::TableViewCellStyle::Default, kReuseIdentifier) {
    setFrame({0, 0, 320, kHeight});
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_refreshImageView =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("loading_spinner"));
    m_refreshImageView->setContentMode(platform::ContentMode::ScaleAspectFit);
    contentView()->addSubview(m_refreshImageView);
    m_label = style::makeLabel("LOADING MORE", style::kCondensedBold, 13, style::grey());
    contentView()->addSubview(m_label);
}

void HVGameLibraryMoreCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    // Both views are placed from the center. At a 320-point width, the 22-point spinner spans x
    // 100 to 122, centered in the 44-point height (11 + 22 + 11), and the label starts at x 130.
    m_refreshImageView->setFrame({width / 2 - 60, 11, 22, 22});
    m_label->setFrame({width / 2 - 30, 0, 120, kHeight});
}

void HVGameLibraryMoreCell::startAnimation() {
    // The flag stops a second call from adding another endless rotation under the same animation
    // key.
    if (m_animating)
        return;
    m_animating = true;
    auto spin = platform::BasicAnimation::withKeyPath("transform.rotation.z");
    spin->setFromValue(0.0);
    spin->setToValue(2 * std::numbers::pi);
    spin->setDuration(1.0);
    spin->setRepeatCount(platform::LayerAnimation::kRepeatForever);
    m_refreshImageView->layer().addAnimation(spin, "spin");
}
