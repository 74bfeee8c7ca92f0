#include "shell/HVDashboardVC_iphone.h"
#include "shell/HVUtilsUI.h"

#include "core/util/HVUtils.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

std::shared_ptr<HVDashboardVC_iphone> HVDashboardVC_iphone::create() {
    return std::make_shared<HVDashboardVC_iphone>();
}

void HVDashboardVC_iphone::loadView() {
    const platform::Rect frame(0, 0, kDrawerWidth, platform::Screen::main().bounds().height());
    auto root = std::make_shared<platform::View>(frame);
    root->setBackgroundColor(HVUtilsUI::uiColor(HVUtils::DarkGrayColor()));

    m_dashboardScrollView = std::make_shared<platform::ScrollView>(root->bounds());
    m_dashboardScrollView->setBackgroundColor(platform::Color::clearColor());
    root->addSubview(m_dashboardScrollView);

    auto title = std::make_shared<platform::Label>(platform::Rect(20, 40, kDrawerWidth - 40, 24));
    title->setText("Dashboard_ID");
    title->setTextColor(platform::Color::whiteColor());
    m_dashboardScrollView->addSubview(title);
    setView(std::move(root));
}
