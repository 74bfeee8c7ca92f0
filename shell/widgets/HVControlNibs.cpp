/*
 * Builds sample instances of the shared widgets and registers them in the scene registry by nib
 * name. Each factory in the table makes a fresh view on every call and sets its frame, font,
 * colours and sample content. Most factories then call the widget's own awakeFromNib, so setup
 * finishes as it would for a loaded nib. registerControlNibs walks the table once and skips any
 * name already in the registry, so an earlier registration keeps its factory and a second call
 * adds nothing.
 */
#include "shell/widgets/HVControlNibs.h"

#include "shell/widgets/HVButton.h"
#include "shell/widgets/HVCircleFillView.h"
#include "shell/widgets/HVControl.h"
#include "shell/widgets/HVCountingLabel.h"
#include "shell/widgets/HVGradientView.h"
#include "shell/widgets/HVImagePlusTextView.h"
#include "shell/widgets/HVPlusMinusView.h"
#include "shell/widgets/HVRadioOpitionView.h"
#include "shell/widgets/HVSegmentedControl.h"
#include "shell/widgets/HVWidgetColor.h"
#include "shell/widgets/ShadowedView.h"
#include "shell/widgets/SolidoBoldLabel.h"
#include "shell/widgets/SolidoBoldTextField.h"
#include "shell/widgets/SolidoBookLabel.h"
#include "shell/widgets/SolidoBookTextField.h"
#include "shell/widgets/SolidoCondensedBoldLabel.h"
#include "shell/widgets/SolidoCondensedBoldTextField.h"
#include "shell/widgets/SolidoCondensedBookLabel.h"
#include "shell/widgets/SolidoCondensedBookTextField.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/SceneRegistry.h"

using platform::Font;
using platform::Rect;
using platform::View;

namespace {

// The designer's font: the system face at the size the control keeps when it wakes.
constexpr double kDesignerPointSize = 17;

// The dark grey used for label text, field text and the control's title, converted through
// HVWidgetColor.
platform::Color ink() {
    return HVWidgetColor::ui(HVUtils::DarkGrayColor());
}

// Every brand label gets a 280 by 30 frame, the system font at the designer size and the dark
// grey. awakeFromNib runs last, after these settings, as it would after a nib had set them.
template <typename T> std::shared_ptr<View> brandLabel(const std::string& text) {
    auto label = std::make_shared<T>(Rect(0, 0, 280, 30));
    label->setFont(Font::systemFontOfSize(kDesignerPointSize));
    label->setTextColor(ink());
    label->setText(text);
    label->awakeFromNib();
    return label;
}

// Fields are 36 points high, with a rounded border and a white background, and the sample text is
// a placeholder rather than field text.
template <typename T> std::shared_ptr<View> brandField(const std::string& placeholder) {
    auto field = std::make_shared<T>(Rect(0, 0, 280, 36));
    field->setFont(Font::systemFontOfSize(kDesignerPointSize));
    field->setTextColor(ink());
    field->setBorderStyle(platform::TextBorderStyle::RoundedRect);
    field->setBackgroundColor(platform::Color::whiteColor());
    field->setPlaceholder(placeholder);
    field->awakeFromNib();
    return field;
}

// The title colour is set for the normal state only, and the title font is set on the title label
// before the wake-up step.
std::shared_ptr<View> button() {
    auto made = std::make_shared<HVButton>(Rect(0, 0, 240, 44));
    made->setBackgroundColor(HVWidgetColor::ui(HVUtils::RedColor()));
    made->setTitle("ADD TO CART", platform::ControlState::Normal);
    made->setTitleColor(platform::Color::whiteColor(), platform::ControlState::Normal);
    made->titleLabel()->setFont(Font::systemFontOfSize(kDesignerPointSize));
    made->awakeFromNib();
    return made;
}

// The icon and the title are added before awakeFromNib because the control's setup takes the last
// image view and the last label among its subviews; views added later get no pressed look. With
// the icon at x 12 and 30 wide, the title starts at 52 and spans 216, leaving 12 on the right of
// the 280.
std::shared_ptr<View> control() {
    auto made = std::make_shared<HVControl>(Rect(0, 0, 280, 50));
    made->setBackgroundColor(platform::Color::whiteColor());
    auto icon = std::make_shared<platform::ImageView>(Rect(12, 10, 30, 30));
    icon->setImage(platform::Image::imageNamed("icon_stores_red"));
    icon->setContentMode(platform::ContentMode::ScaleAspectFit);
    made->addSubview(icon);
    auto title = std::make_shared<SolidoBookLabel>(Rect(52, 0, 216, 50), kDesignerPointSize);
    title->setTextColor(ink());
    title->setText("Find a store near you");
    made->addSubview(title);
    made->awakeFromNib();
    return made;
}

std::shared_ptr<View> segmentedControl() {
    auto made = std::make_shared<HVSegmentedControl>(Rect(0, 0, 320, 29));
    made->setSegmentTitles({"I HAVE", "I WANT", "I HAD"});
    made->awakeFromNib();
    return made;
}

// No wake-up step runs here. setTextValue(1250) goes through "%d pts", whose single integer
// conversion gives "1250 pts" at once, with no count.
std::shared_ptr<View> countingLabel() {
    auto made = std::make_shared<HVCountingLabel>(Rect(0, 0, 200, 40));
    made->setFont(HVBrandFont::fontWithName(HVBrandFont::kBold, 24));
    made->setTextColor(HVWidgetColor::ui(HVUtils::RedColor()));
    made->setTextAlignment(platform::TextAlignment::Center);
    made->setFormat("%d pts");
    made->setTextValue(1250);
    return made;
}

std::shared_ptr<View> gradientView() {
    auto made = std::make_shared<HVGradientView>(Rect(0, 0, 320, 100));
    made->genericGradient();
    return made;
}

std::shared_ptr<View> circleFillView() {
    auto made = std::make_shared<HVCircleFillView>(Rect(0, 0, 100, 100));
    made->setBackgroundColor(platform::Color::whiteColor());
    made->loadPercent(0.75f, HVWidgetColor::ui(HVUtils::RedColor()));
    // A laid-out nib shows the ring drawn in, not the first frame of its animation.
    for (const auto& sublayer : made->layer().sublayers())
        sublayer->removeAnimationForKey(HVCircleFillView::kAnimationKey);
    return made;
}

// The picture view takes its frame from the view's own picture area, so it can only be made after
// the view.
std::shared_ptr<View> imagePlusTextView() {
    auto made = std::make_shared<HVImagePlusTextView>(Rect(0, 0, 300, 420));
    made->setBackgroundColor(platform::Color::whiteColor());
    auto picture = std::make_shared<platform::ImageView>(made->pictureArea());
    picture->setImage(platform::Image::imageNamed("no_image"));
    picture->setContentMode(platform::ContentMode::ScaleAspectFit);
    made->addSubview(picture);
    return made;
}

std::shared_ptr<View> shadowedView() {
    auto made = std::make_shared<ShadowedView>(Rect(0, 0, 280, 80));
    made->setBackgroundColor(platform::Color::whiteColor());
    return made;
}

// Pairs a nib name with a plain function pointer. The capture-free lambdas in the table convert to
// such pointers, which lets the table stay constexpr.
struct Nib {
    const char* name;
    std::shared_ptr<View> (*make)();
};

constexpr Nib kNibs[] = {
    {"HVButton", &button},
    {"HVCircleFillView", &circleFillView},
    {"HVControl", &control},
    {"HVCountingLabel", &countingLabel},
    {"HVGradientView", &gradientView},
    {"HVImagePlusTextView", &imagePlusTextView},
    {HVPlusMinusView::kNibName, [] { return std::shared_ptr<View>(std::make_shared<HVPlusMinusView>()); }},
    {HVRadioOpitionView::kNibName,
     [] { return std::shared_ptr<View>(HVRadioOpitionView::initWithFrame(Rect(), "STANDARD EDITION")); }},
    {"HVSegmentedControl", &segmentedControl},
    {"ShadowedView", &shadowedView},
    {"SolidoBoldLabel", [] { return brandLabel<SolidoBoldLabel>("Lumora Rewards Pro"); }},
    {"SolidoBoldTextField", [] { return brandField<SolidoBoldTextField>("PIN"); }},
    {"SolidoBookLabel", [] { return brandLabel<SolidoBookLabel>("Trade in games you have finished"); }},
    {"SolidoBookTextField", [] { return brandField<SolidoBookTextField>("Search games and more"); }},
    {"SolidoCondensedBoldLabel", [] { return brandLabel<SolidoCondensedBoldLabel>("PRE-ORDER NOW"); }},
    {"SolidoCondensedBoldTextField", [] { return brandField<SolidoCondensedBoldTextField>("ZIP CODE"); }},
    {"SolidoCondensedBookLabel", [] { return brandLabel<SolidoCondensedBookLabel>("Member price"); }},
    {"SolidoCondensedBookTextField", [] { return brandField<SolidoCondensedBookTextField>("Card number"); }},
};

} // namespace

void registerControlNibs() {
    auto& registry = platform::SceneRegistry::shared();
    for (const Nib& nib : kNibs) {
        if (registry.hasNib(nib.name))
            continue;
        // The registry passes a view controller, which these factories ignore. Only the function
        // pointer is captured, so each build calls the factory afresh.
        registry.registerNib(nib.name, [make = nib.make](platform::ViewController*) { return make(); });
    }
}
