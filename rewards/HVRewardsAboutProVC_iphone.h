#pragma once
// The about-Pro page ("UPGRADE TO PRO") for Basic members: a scrolling page from the nib
// "HVRewardsAboutProVC~iphone" with the Pro benefits and a find-a-store button.
#include "platform/ui/ViewController.h"

#include <memory>
#include <string>

namespace platform {
class Button;
class ScrollView;
class View;
} // namespace platform

class HVRewardsAboutProVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kNibName = "HVRewardsAboutProVC~iphone";

    static std::shared_ptr<HVRewardsAboutProVC_iphone> create();
    HVRewardsAboutProVC_iphone();
    std::string className() const override { return "HVRewardsAboutProVC_iphone"; }

    // What the registered nib builds; fills the owner's outlets when it is one of these screens.
    static std::shared_ptr<platform::View> makeNibView(platform::ViewController* owner);

    void onFindAStoreAction();
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<platform::Button>& findAStoreButton() const { return m_findAStoreButton; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<platform::View> m_page;
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::Button> m_findAStoreButton;
};
