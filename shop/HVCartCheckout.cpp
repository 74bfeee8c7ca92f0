#include "shop/HVCartCheckout.h"

#include "shell/HVUtilsUI.h"
#include "shell/HVWebSite.h"

#include "core/model/CartItem.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/services/URLOpener.h"

std::optional<HVCartCheckout::Link>
HVCartCheckout::linkForCart(const std::vector<std::shared_ptr<CartItem>>& lines, const std::string& host) {
    std::string list;
    std::int64_t count = 0;
    for (const auto& line : lines) {
        if (!line)
            continue;
        if (!list.empty())
            list += ",";
        list += platform::text::percentEscapeStrict(line->sku()) + "%7C" + std::to_string(line->quantity());
        count += line->quantity();
    }
    if (list.empty())
        return std::nullopt;
    return Link{"https://" + host + kPath + list + kCampaign, count};
}

bool HVCartCheckout::checkout(bool fromProductPage, platform::URLOpener* opener) {
    auto facade = ServiceFacade::sharedInstance();
    if (!facade)
        return false;
    auto link = linkForCart(facade->getUserCart(), HVWebSite::mobileWebHost());
    if (!link)
        return false;
    platform::URLOpener& handOff = opener ? *opener : platform::URLOpener::shared();
    if (!handOff.openURL(link->url)) {
        HVUtilsUI::displayToast(kHandOffFailedToast);
        return false;
    }
    facade->clearCart();
    AnalyticsEventFactory::checkoutTap(link->itemCount, fromProductPage);
    return true;
}
