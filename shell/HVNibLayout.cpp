/*
 * Shared pieces of the shell's code-built nibs: two inks taken from the core palette through the
 * UI colour converter, a hairline and a chevron. Each piece is a new view placed with layout
 * constraints and added to the view passed in.
 */
#include "shell/HVNibLayout.h"

#include "core/util/HVUtils.h"
#include "shell/HVUtilsUI.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace HVNibLayout {

using platform::LayoutAttribute;
using platform::LayoutConstraint;

platform::Color ink() {
    return HVUtilsUI::uiColor(HVUtils::DarkGrayColor());
}

platform::Color quietInk() {
    return HVUtilsUI::uiColor(HVUtils::GrayColor());
}

void addHairline(platform::View& view, LayoutAttribute edge) {
    auto line = std::make_shared<platform::View>();
    line->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::LightGrayColor()));
    LayoutConstraint::make(line, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(line, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(line, edge, 0);
    LayoutConstraint::make(line, LayoutAttribute::Height, 0.5);
    view.addSubview(line);
}

void addChevron(platform::View& row, double trailingInset) {
    auto chevron = std::make_shared<platform::ImageView>();
    chevron->setImage(platform::Image::imageNamed("icon_chevron_gray"));
    chevron->setContentMode(platform::ContentMode::Center);
    LayoutConstraint::make(chevron, LayoutAttribute::Trailing, trailingInset);
    LayoutConstraint::make(chevron, LayoutAttribute::CenterY, 0);
    LayoutConstraint::make(chevron, LayoutAttribute::Width, 12);
    LayoutConstraint::make(chevron, LayoutAttribute::Height, 20);
    row.addSubview(chevron);
}

} // namespace HVNibLayout
