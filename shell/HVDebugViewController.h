#pragma once
// "DEBUG OPTIONS": the two fault-injection modes of the application delegate (a share of server
// answers turned into failures, and generated bad data in place of decoded answers) with the share
// set by a slider. The modes live for the process only. No route of the program leads here.
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Control;
class Label;
class Slider;
class Switch;
} // namespace platform

class HVDebugViewController : public platform::ViewController {
public:
    static constexpr const char* kTitle = "DEBUG OPTIONS";
    // The slider's range, in percent of answers spoiled.
    static constexpr double kSliderMinimum = 0;
    static constexpr double kSliderMaximum = 100;

    static std::shared_ptr<HVDebugViewController> create();

    std::shared_ptr<platform::Switch> badWebservicesSwitch() const { return m_badWebservicesSwitch.lock(); }
    std::shared_ptr<platform::Switch> nullDataSwitch() const { return m_nullDataSwitch.lock(); }
    std::shared_ptr<platform::Slider> badwebservicesSlider() const { return m_badwebservicesSlider.lock(); }
    std::shared_ptr<platform::Label> currWebServiceModifierLbl() const {
        return m_currWebServiceModifierLbl.lock();
    }

    void switchToggled(const platform::Control& sender);
    void sliderValueChanged();
    // "Curr. 37%" for 37.8: the value cut to a whole number.
    void setCurrModifierText(float value);
    static std::string modifierText(float value);

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;

private:
    std::weak_ptr<platform::Switch> m_badWebservicesSwitch;
    std::weak_ptr<platform::Switch> m_nullDataSwitch;
    std::weak_ptr<platform::Slider> m_badwebservicesSlider;
    std::weak_ptr<platform::Label> m_currWebServiceModifierLbl;
};
