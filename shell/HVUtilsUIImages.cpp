// The picture helpers of HVUtilsUI: the cart button, image tinting and the system-version test.
#include "shell/HVUtilsUI.h"

#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

#include <cstdlib>

bool HVUtilsUI::deviceVersionLessThan7() {
    return std::strtod(platform::Device::current().systemVersion().c_str(), nullptr) < 7;
}

std::shared_ptr<platform::Button>
HVUtilsUI::creatCartBtnForViewController(const platform::ViewController* controller) {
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
    if (!image || !color)
        return image;
    const platform::Size size = image->size();
    const platform::Rect area({0, 0}, size);
    platform::ImageContext canvas(size, false, platform::Screen::main().scale());
    auto& context = canvas.context();
    context.setFillColor(*color);
    context.fillRect(area);
    // The colour stays only where the image is opaque.
    context.setBlendMode(platform::BlendMode::DestinationIn);
    context.setAlpha(1);
    context.drawImage(*image, area);
    if (fraction > 0) {
        context.setBlendMode(platform::BlendMode::SourceAtop);
        context.setAlpha(fraction);
        context.drawImage(*image, area);
    }
    return canvas.image();
}
