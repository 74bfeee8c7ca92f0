#include "shell/HVPlaceholderVC.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

std::shared_ptr<HVPlaceholderVC> HVPlaceholderVC::create(std::string sceneName, std::string standsForClass) {
    return std::make_shared<HVPlaceholderVC>(std::move(sceneName), std::move(standsForClass));
}

HVPlaceholderVC::HVPlaceholderVC(std::string sceneName, std::string standsForClass)
    : m_sceneName(std::move(sceneName)), m_standsForClass(std::move(standsForClass)) {
    // Titled before its view loads, so the navigation bar and tab show it at once.
    setTitle(m_sceneName);
}

void HVPlaceholderVC::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(platform::Color::whiteColor());
    auto label = std::make_shared<platform::Label>();
    label->setText(m_sceneName);
    label->setTextAlignment(platform::TextAlignment::Center);
    // Zero lines lets a long scene name wrap inside the 60-point-high label instead of being cut
    // to one line.
    label->setNumberOfLines(0);
    platform::LayoutConstraint::make(label, platform::LayoutAttribute::Leading, 20);
    platform::LayoutConstraint::make(label, platform::LayoutAttribute::Trailing, 20);
    platform::LayoutConstraint::make(label, platform::LayoutAttribute::CenterY, 0);
    platform::LayoutConstraint::make(label, platform::LayoutAttribute::Height, 60);
    view()->addSubview(label);
}
