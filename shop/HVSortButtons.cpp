/*
 * Builds and lays out the three sort buttons, with their labels and hairlines, for both the sort
 * bar and its cell form. make creates the views and stacks them in the holder as lines, then
 * buttons, then labels, and then lays them out. layout can be called again whenever the bounds
 * change. setUpLabels switches to the two-line texts, and the three static helpers pick a label's
 * colour from whether its sort is active.
 */
#include "shop/HVSortButtons.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <cmath>

using platform::Rect;

namespace {

constexpr double kRule = 0.5;
constexpr double kLabelInset = 6;

platform::Color red() {
    return HVWidgetColor::ui(HVUtils::RedColor());
}

// A half-point grey hairline that ignores touches, so presses reach the buttons.
std::shared_ptr<platform::View> line() {
    auto view = std::make_shared<platform::View>(Rect(0, 0, kRule, kRule));
    view->setBackgroundColor(HVWidgetColor::ui(HVUtils::LightGrayColor()));
    view->setUserInteractionEnabled(false);
    return view;
}

// Every button gets the pressed image. Only selectable buttons also get the selected image, and
// Price is made without it.
std::shared_ptr<platform::Button> sortButton(bool selectable) {
    auto button = std::make_shared<platform::Button>();
    button->setAdjustsImageWhenHighlighted(false);
    button->setBackgroundImage(platform::Image::imageNamed(HVSortButtons::kPressedImage),
                               platform::ControlState::Highlighted);
    if (selectable)
        button->setBackgroundImage(platform::Image::imageNamed(HVSortButtons::kSelectedImage),
                                   platform::ControlState::Selected);
    return button;
}

std::shared_ptr<platform::Label> sortLabel(const char* text) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, HVSortButtons::kLabelFontSize));
    label->setTextColor(red());
    label->setTextAlignment(platform::TextAlignment::Center);
    label->setNumberOfLines(2);
    // Taps go through to the button underneath.
    label->setUserInteractionEnabled(false);
    label->setText(text);
    return label;
}

} // namespace

HVSortButtons HVSortButtons::make(const Rect& frame) {
    HVSortButtons made;
    made.container = std::make_shared<platform::View>(frame);
    made.container->setBackgroundColor(platform::Color::whiteColor());
    made.priceButton = sortButton(false);
    made.bestSellersButton = sortButton(true);
    made.releaseDateButton = sortButton(true);
    // The interface files' texts; the set-up step makes two lines of the longer ones.
    made.priceLabel = sortLabel("Price");
    made.bestSellersLabel = sortLabel("Best Sellers");
    made.releaseDateLabel = sortLabel("Release Date");
    made.firstDivider = line();
    made.secondDivider = line();
    made.bottomRule = line();
    // The lines lie under the buttons, so the red of an active sort covers them.
    for (const auto& view : {made.firstDivider, made.secondDivider, made.bottomRule})
        made.container->addSubview(view);
    for (const auto& view : {made.priceButton, made.bestSellersButton, made.releaseDateButton})
        made.container->addSubview(view);
    for (const auto& view : {made.priceLabel, made.bestSellersLabel, made.releaseDateLabel})
        made.container->addSubview(view);
    // layout moves the holder to the rectangle it is given, here its own bounds, so after make the
    // holder sits at the origin with the frame's size.
    made.layout(made.container->bounds());
    return made;
}

void HVSortButtons::layout(const Rect& bounds) const {
    container->setFrame(bounds);
    const double width = bounds.width();
    const double height = bounds.height();
    // Rounding keeps the button edges on whole points: a width of 320 gives 107 and 213, so the
    // buttons are 107, 106 and 107 wide.
    const double first = std::round(width / 3);
    const double second = std::round(2 * width / 3);
    priceButton->setFrame(Rect(0, 0, first, height));
    bestSellersButton->setFrame(Rect(first, 0, second - first, height));
    releaseDateButton->setFrame(Rect(second, 0, width - second, height));
    for (const auto& [button, label] :
         {std::pair{priceButton, priceLabel}, std::pair{bestSellersButton, bestSellersLabel},
          std::pair{releaseDateButton, releaseDateLabel}}) {
        const Rect area = button->frame();
        // Each label is inset 6 points inside its button, and the 0 floor stops a button under 12
        // points wide from giving a negative width. On a 107-point button, Price's label is 95
        // wide at x 6.
        label->setFrame(
            Rect(area.x() + kLabelInset, 0, std::max(0.0, area.width() - 2 * kLabelInset), height));
    }
    // Dividers stop 8 points short of the top and bottom, so a 40-point bar gives 24-point
    // dividers. The floor stops bars shorter than 16 points from giving a negative height.
    firstDivider->setFrame(Rect(first, 8, kRule, std::max(0.0, height - 16)));
    secondDivider->setFrame(Rect(second, 8, kRule, std::max(0.0, height - 16)));
    bottomRule->setFrame(Rect(0, height - kRule, width, kRule));
}

void HVSortButtons::setUpLabels() const {
    // Only Price is re-centred, by moving its centre to its button's centre. The other two get
    // texts with a line break, which their two-line labels can show.
    priceLabel->setCenter(priceButton->center());
    bestSellersLabel->setText("Best\nSellers");
    releaseDateLabel->setText("Release\nDate");
}

void HVSortButtons::showPressedPrice(platform::Label& label) {
    label.setTextColor(platform::Color::whiteColor());
}

// Pressing the button of an active sort turns its label red, and pressing an inactive one turns it
// white; showReleased restores the opposite colour.
void HVSortButtons::showPressed(platform::Label& label, bool active) {
    label.setTextColor(active ? red() : platform::Color::whiteColor());
}

void HVSortButtons::showReleased(platform::Label& label, bool active) {
    label.setTextColor(active ? platform::Color::whiteColor() : red());
}
