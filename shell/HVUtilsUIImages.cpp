// The picture helpers of HVUtilsUI: the cart button, image tinting and the system-version test.
#include "shell/HVUtilsUI.h"

#include "shell/widgets/HVImageTint.h"

#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <cstdlib>

// strtod reads only the leading number: "6.1.3" gives 6.1 (true), "10.2" gives 10.2 (false), and
// text that does not parse gives 0, which counts as below 7.
bool HVUtilsUI::deviceVersionLessThan7() {
    return std::strtod(platform::Device::current().systemVersion().c_str(), nullptr) < 7;
}

std::shared_ptr<platform::Button>
HVUtilsUI::creatCartBtnForViewController(const platform::ViewController* controller) {
    // The old-system test wins first, whatever the screen; a null controller gets the navigation
    // icon.
    const char* name = deviceVersionLessThan7()                                     ? "icon_cart_red"
                       : controller && controller->className() == "HVHomeVC_iphone" ? "icon_cart_accent"
                                                                                    : "icon_nav_cart_red";
    auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
    button->setImage(platform::Image::imageNamed(name), platform::ControlState::Normal);
    return button;
}

platform::ImagePtr HVUtilsUI::imageTintedWithColor(const platform::ImagePtr& image,
                                                   const std::optional<platform::Color>& color,
                                                   double fraction) {
    // Either missing input returns the very pointer passed in, not a copy.
    if (!image || !color)
        return image;
    // The screen's scale is passed so that the tinted picture matches the display's pixel density.
    return HVImageTint::tinted(image, *color, fraction, platform::Screen::main().scale());
}
