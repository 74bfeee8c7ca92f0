/*
 * Fills the two Trade Center screens that show fetched data before their views load. The device
 * search gets the category names, sorted, and the device details screen gets one sample device.
 * Nothing happens without an existing service facade or when the view is already loaded. `wait`
 * runs the clock until the request succeeds or fails.
 */
#include "tools/screen-gallery/GalleryTradeDevices.h"

#include "trade/HVTradeCenterDetailsVC_iphone.h"
#include "trade/HVTradeCenterDeviceSearchVC_iphone.h"

#include "core/model/TradeCenterProduct.h"
#include "core/service/ServiceFacade.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace gallery {
namespace {

constexpr const char* kPickerDevice = "iPrism 7";

} // namespace

void prepareTradeDevices(const std::shared_ptr<platform::ViewController>& shown,
                         const std::function<void(const std::function<bool()>&)>& wait) {
    auto facade = ServiceFacade::existingInstance();
    if (!facade || !shown || shown->isViewLoaded())
        return;
    bool done = false;
    const auto failed = [&done](const std::optional<platform::NetError>&,
                                const std::optional<platform::HttpResponse>&) { done = true; };
    if (auto search = std::dynamic_pointer_cast<HVTradeCenterDeviceSearchVC_iphone>(shown)) {
        facade->getTCDeviceCatergoriesOnSuccess(
            [&](const platform::Json& answer, const platform::HttpResponse&) {
                std::vector<std::string> names;
                // A non-array answer or non-string entries leave those names out, and the list is
                // loaded even when it is empty.
                if (answer.is_array())
                    for (const auto& name : answer)
                        if (name.is_string())
                            names.push_back(name.get<std::string>());
                // The hub's order: by name, "other" in any letter case last.
                const auto isOther = [](std::string name) {
                    std::transform(name.begin(), name.end(), name.begin(), ::tolower);
                    return name == "other";
                };
                // When exactly one of the pair is "other", a sorts first only if b is the "other"
                // one. So ["Tablets", "Other", "Phones"] becomes ["Phones", "Tablets", "Other"].
                // stable_sort keeps equal names in the order fetched.
                std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
                    if (isOther(a) != isOther(b))
                        return isOther(b);
                    return a < b;
                });
                search->loadCategoryArray(names);
                done = true;
            },
            failed);
        wait([&] { return done; });
    } else if (auto picker = std::dynamic_pointer_cast<HVTradeCenterDetailsVC_iphone>(shown)) {
        facade->getTCDeviceDetails(
            platform::Json{{"productName", kPickerDevice}},
            [&](const std::shared_ptr<TradeCenterProduct>& device, const platform::HttpResponse&) {
                // The device goes to the screen even when it is null.
                picker->loadDeviceProduct(device);
                done = true;
            },
            failed);
        wait([&] { return done; });
    }
}

} // namespace gallery
