#pragma once
// A family page of the electronics drill-down: the device families of one category, those of the
// "iP" and "Samsung" lines first. A tapped family lists its devices on the search screen.
#include "trade/HVDeviceListPage.h"

class HVDeviceFamilyTableViewController : public HVDeviceListPage {
    struct Private {
        explicit Private() = default;
    };

public:
    static constexpr const char* kFallbackIdentifier = "DeviceFamilyCell";

    static std::shared_ptr<HVDeviceFamilyTableViewController>
    initWithDeviceCategory(const std::string& category, std::vector<std::string> names);
    HVDeviceFamilyTableViewController(Private, std::string category, std::vector<std::string> names);
    std::string className() const override { return "HVDeviceFamilyTableViewController"; }

    // The display order: names beginning "iP", then "Samsung" (each in answer order, their copies
    // dropped from the rest), then the rest sorted without regard to letter case.
    static std::vector<std::string> orderFamilies(const std::vector<std::string>& names);

    const std::string& deviceCategory() const { return m_deviceCategory; }
    std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone> searcContainerVC() const {
        return m_container.lock();
    }
    void setSearcContainerVC(const std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone>& container) {
        m_container = container;
    }
    void
    setParentTableViewController(const std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone>& parent) override;

    void onNavBack() override { reshow(); }
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table,
                                          const platform::IndexPath& indexPath) override;

private:
    std::string m_deviceCategory;
    std::weak_ptr<HVTradeCenterDeviceSearchVC_iphone> m_container;
};
