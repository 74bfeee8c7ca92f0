/*
 * Builds the category page and runs its drill-down step. The factory makes the page and loads its
 * view. A row tap asks the service facade for that category's families. When the answer arrives, a
 * family page is built, given the same search container and parent, and pushed onto the
 * container's stack. m_fetching is set from the tap until the answer or the failure comes back, so
 * only one fetch runs at a time. Both callbacks hold the page weakly.
 */
#include "trade/HVDeviceCategoryTableViewController.h"

#include "trade/HVDeviceFamilyTableViewController.h"
#include "trade/HVTradeCenterDeviceSearchVC_iphone.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"

#include "core/service/ServiceFacade.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/TableView.h"

#include <nlohmann/json.hpp>

std::shared_ptr<HVDeviceCategoryTableViewController>
HVDeviceCategoryTableViewController::initWithArray(std::vector<std::string> names) {
    auto page = std::make_shared<HVDeviceCategoryTableViewController>(Private(), std::move(names));
    // Loads the view before the page is returned, so callers get a page whose table is ready to
    // show or push.
    page->view();
    return page;
}

HVDeviceCategoryTableViewController::HVDeviceCategoryTableViewController(Private,
                                                                         std::vector<std::string> names)
    : HVDeviceListPage(std::move(names), kFallbackIdentifier, false) {}

void HVDeviceCategoryTableViewController::tableViewDidSelectRowAtIndexPath(
    platform::TableView& table, const platform::IndexPath& indexPath) {
    // The base class handles the selection first. It runs even when the checks below skip the
    // fetch.
    HVTableViewController::tableViewDidSelectRowAtIndexPath(table, indexPath);
    const std::string* name = nameAt(indexPath.row);
    auto facade = ServiceFacade::existingInstance();
    // The overlay keeps further taps off; the flag does the same where no overlay can show.
    if (!name || !facade || m_fetching)
        return;
    // The name is copied because the success callback uses it after this call returns, and the
    // pointer from nameAt may no longer be valid by then.
    const std::string category = *name;
    m_fetching = true;
    if (auto screen = searchContainerVC())
        screen->showLoading();
    // A weak pointer lets a page closed before the answer be freed. Its answer is then dropped,
    // but the activity indicator is still removed.
    auto weak = std::weak_ptr<HVDeviceCategoryTableViewController>(
        std::static_pointer_cast<HVDeviceCategoryTableViewController>(shared_from_this()));
    facade->getTCDeviceFamilies(
        platform::Json{{"deviceCategory", category}},
        [weak, category](const platform::Json& answer, const platform::HttpResponse&) {
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            if (auto self = weak.lock()) {
                self->m_fetching = false;
                self->familiesArrived(category, answer);
            }
        },
        [weak](const std::optional<platform::NetError>&, const std::optional<platform::HttpResponse>&) {
            // The failure path does its UI work on the main queue. The toast shows even when the
            // page is already gone.
            platform::runOnMain([weak] {
                HVActivityIndicator::sharedInstance()->removeActivityIndicator();
                if (auto self = weak.lock())
                    self->m_fetching = false;
                HVUtilsUI::displayToast(HVTradeCenterSearchVC::kFailureToast);
            });
        });
}

void HVDeviceCategoryTableViewController::familiesArrived(const std::string& category,
                                                          const platform::Json& answer) {
    // A non-array answer pushes nothing. m_fetching was already cleared by the caller, so the next
    // tap fetches again. Entries that are not strings are skipped.
    if (!answer.is_array())
        return;
    std::vector<std::string> names;
    for (const auto& entry : answer)
        if (entry.is_string())
            names.push_back(entry.get<std::string>());
    auto family = HVDeviceFamilyTableViewController::initWithDeviceCategory(
        category, HVDeviceFamilyTableViewController::orderFamilies(names));
    auto screen = searchContainerVC();
    family->setSearcContainerVC(screen);
    family->setParentTableViewController(parentTableViewController());
    // Keeps a strong reference to the latest family page. Each new answer replaces it.
    m_deviceFamilyTableViewController = family;
    // Without a container the family page is built and kept, but it is never shown.
    if (screen)
        screen->pushTableViewOnToStack(family);
}
