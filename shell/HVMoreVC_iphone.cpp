/*
 * Once the view loads, puts a search button with no action on the right of the navigation bar,
 * sized to the "Icon_Search" picture; a missing picture leaves a default-sized button.
 */
#include "shell/HVMoreVC_iphone.h"

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

void HVMoreVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    auto image = platform::Image::imageNamed("Icon_Search");
    const platform::Size size = image ? image->size() : platform::Size();
    auto button = std::make_shared<platform::Button>(platform::Rect(0, 0, size.width, size.height));
    button->setImage(image, platform::ControlState::Normal);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(button));
}
