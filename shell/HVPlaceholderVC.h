#pragma once
// A plain screen standing for a scene whose own screen is not built yet: titled with its scene name,
// reporting the class name of the screen it stands for.
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

class HVPlaceholderVC : public platform::ViewController {
public:
    static std::shared_ptr<HVPlaceholderVC> create(std::string sceneName, std::string standsForClass);
    HVPlaceholderVC(std::string sceneName, std::string standsForClass);

    std::string className() const override { return m_standsForClass; }
    const std::string& sceneName() const { return m_sceneName; }

protected:
    void viewDidLoad() override;

private:
    std::string m_sceneName;
    std::string m_standsForClass;
};
