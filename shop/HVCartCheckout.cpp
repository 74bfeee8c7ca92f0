#include "shop/HVCartCheckout.h"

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

bool HVCartCheckout::checkout(const std::vector<std::shared_ptr<CartItem>>& lines, bool fromProductPage,
                              platform::URLOpener* opener, Completion completion,
                              std::function<void()> putIn) {
    const auto link = linkForCart(lines, HVWebSite::mobileWebHost());
    if (!link)
        return false;
    platform::URLOpener& handOff = opener ? *opener : platform::URLOpener::shared();
    handOff.openURL(link->url,
                    [itemCount = link->itemCount, fromProductPage, completion = std::move(completion),
                     putIn = std::move(putIn)](platform::LaunchOutcome outcome) {
                        const bool handedOn = outcome == platform::LaunchOutcome::HandedOn;
                        if (handedOn) {
                            if (putIn)
                                putIn();
                            if (auto facade = ServiceFacade::sharedInstance())
                                facade->clearCart();
                            AnalyticsEventFactory::checkoutTap(itemCount, fromProductPage);
                        }
                        if (completion)
                            completion(handedOn);
                    });
    return true;
}
