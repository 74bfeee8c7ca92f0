/*
 * Declares the category page, a HVDeviceListPage made only through initWithArray. The Private tag
 * keeps outside code from calling the public constructor. The search container is held weakly and
 * the pushed family page strongly, so this page keeps its child alive but not its container.
 */
#pragma once
// The category page of the electronics drill-down: the device categories in the order handed in. A
// tapped category fetches its families ("GetTCDeviceFamilies") and pushes their page.
#include "trade/HVDeviceListPage.h"

class HVDeviceFamilyTableViewController;

class HVDeviceCategoryTableViewController : public HVDeviceListPage {
    // Outside code cannot name this type, and the explicit default constructor rules out
    // brace-construction. Together they keep construction inside the factory.
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kFallbackIdentifier = "DeviceCategoryCell";

    static std::shared_ptr<HVDeviceCategoryTableViewController> initWithArray(std::vector<std::string> names);
    HVDeviceCategoryTableViewController(Private, std::vector<std::string> names);
    std::string className() const override { return "HVDeviceCategoryTableViewController"; }

    std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone> searchContainerVC() const {
        return m_container.lock();
    }
    void setSearchContainerVC(const std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone>& container) {
        m_container = container;
    }
    const std::shared_ptr<HVDeviceFamilyTableViewController>& deviceFamilyTableViewController() const {
        return m_deviceFamilyTableViewController;
    }

    // Coming back from a deeper page shows this list again.
    void onNavBack() override { reshow(); }
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;

private:
    void familiesArrived(const std::string& category, const platform::Json& answer);

    std::weak_ptr<HVTradeCenterDeviceSearchVC_iphone> m_container;
    std::shared_ptr<HVDeviceFamilyTableViewController> m_deviceFamilyTableViewController;
    // True from a tap until the family fetch answers or fails. While it is set, further taps are
    // ignored.
    bool m_fetching = false;
};
