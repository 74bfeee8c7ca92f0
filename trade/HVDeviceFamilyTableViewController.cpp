/*
 * Builds the family page under a chosen category. The factory makes the page and loads its view.
 * orderFamilies fixes the row order before the names are handed in. Setting the parent also
 * retitles the parent. A tapped family asks the search container to search by the stored category
 * and that family.
 */
#include "trade/HVDeviceFamilyTableViewController.h"

#include "trade/HVTradeCenterDeviceSearchVC_iphone.h"

#include "platform/foundation/Text.h"
#include "platform/ui/TableView.h"

#include <algorithm>

std::shared_ptr<HVDeviceFamilyTableViewController>
HVDeviceFamilyTableViewController::initWithDeviceCategory(const std::string& category,
                                                          std::vector<std::string> names) {
    auto page = std::make_shared<HVDeviceFamilyTableViewController>(Private(), category, std::move(names));
    page->view();
    return page;
}

HVDeviceFamilyTableViewController::HVDeviceFamilyTableViewController(Private, std::string category,
                                                                     std::vector<std::string> names)
    : HVDeviceListPage(std::move(names), kFallbackIdentifier, true), m_deviceCategory(std::move(category)) {}

// Names starting with "iP" come first, then those starting with "Samsung", each group in input
// order. The rest follow, sorted case-insensitively. Example: {"pixel", "Samsung A", "iPhone",
// "Apple Watch"} gives {"iPhone", "Samsung A", "Apple Watch", "pixel"}. The prefixes are
// case-sensitive, so "iphone" falls into the sorted rest.
std::vector<std::string>
HVDeviceFamilyTableViewController::orderFamilies(const std::vector<std::string>& names) {
    std::vector<std::string> ordered;
    std::vector<std::string> rest = names;
    for (const char* prefix : {"iP", "Samsung"}) {
        for (const auto& name : names) {
            if (!name.starts_with(prefix))
                continue;
            ordered.push_back(name);
            // std::erase removes every copy of the name from rest. A duplicated prefixed name is
            // still pushed once per occurrence by this loop.
            std::erase(rest, name);
        }
    }
    // A stable sort keeps names that compare equal apart from case in their input order.
    std::stable_sort(rest.begin(), rest.end(), [](const std::string& a, const std::string& b) {
        return platform::text::caseInsensitiveCompare(a, b) < 0;
    });
    ordered.insert(ordered.end(), rest.begin(), rest.end());
    return ordered;
}

void HVDeviceFamilyTableViewController::setParentTableViewController(
    const std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone>& parent) {
    // The base setter runs first. The title is set only when a parent is given.
    HVDeviceListPage::setParentTableViewController(parent);
    if (parent)
        parent->setTitle(HVTradeCenterDeviceSearchVC_iphone::kTitle);
}

void HVDeviceFamilyTableViewController::tableViewDidSelectRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
    HVTableViewController::tableViewDidSelectRowAtIndexPath(table, indexPath);
    const std::string* name = nameAt(indexPath.row);
    if (!name)
        return;
    // With no container, the tap does nothing beyond the base class's handling.
    if (auto screen = searcContainerVC())
        screen->performSearchFromCategory(m_deviceCategory, *name);
}
