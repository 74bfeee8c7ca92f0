#include "shop/HVCartCheckout.h"

#include "shop/HVCartProductCell.h"

#include "shell/HVWebSite.h"

#include "core/model/CartItem.h"
#include "core/service/AnalyticsEventFactory.h"
#include "core/service/ServiceFacade.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/services/URLOpener.h"

#include <algorithm>

namespace {

// One line of the cart as the link carried it.
struct SentLine {
    std::shared_ptr<CartItem> line;
    int quantity = 0; // the line's quantity when the link went out
    int taken = 0;    // what was taken out of it once the link counted as handed on
};

// A check-out waiting for its opener, and after it until the opener has told how it ended.
struct Waiting {
    std::weak_ptr<ServiceFacade> facade;
    std::vector<SentLine> sent;
    std::int64_t itemCount = 0;
    bool fromProductPage = false;
    HVCartCheckout::Completion completion;
    bool decided = false;
};

// The check-out that waits, until it is decided (main thread only).
std::shared_ptr<Waiting>& current() {
    static std::shared_ptr<Waiting> waiting;
    return waiting;
}

void announce() {
    platform::NotificationCenter::defaultCenter().post(HVCartCheckout::kChangedNotification);
}

std::shared_ptr<ServiceFacade> facadeOf(const Waiting& waiting) {
    auto facade = waiting.facade.lock();
    return facade && facade == ServiceFacade::sharedInstance() ? facade : nullptr;
}

// The quantities that went out come off their lines; a line changed or added meanwhile keeps the rest.
void takeOut(Waiting& waiting, ServiceFacade& facade) {
    auto cart = facade.getUserCart();
    for (auto& sent : waiting.sent) {
        const auto at = std::find(cart.begin(), cart.end(), sent.line);
        if (at == cart.end())
            continue; // removed while the check-out waited
        const int now = sent.line->quantity();
        sent.taken = std::min(now, sent.quantity);
        if (now > sent.quantity)
            sent.line->setQuantity(now - sent.quantity);
        else
            cart.erase(at);
    }
    facade.setUserCart(std::move(cart));
}

// What was taken out comes back ahead of anything added since, one line per SKU as ever.
void putBack(Waiting& waiting, ServiceFacade& facade) {
    if (std::none_of(waiting.sent.begin(), waiting.sent.end(),
                     [](const SentLine& sent) { return sent.taken > 0; }))
        return;
    auto cart = facade.getUserCart();
    std::vector<std::shared_ptr<CartItem>> restored;
    for (auto& sent : waiting.sent) {
        if (sent.taken <= 0)
            continue;
        auto at = std::find(cart.begin(), cart.end(), sent.line);
        if (at == cart.end())
            at = std::find_if(cart.begin(), cart.end(),
                              [&](const auto& line) { return line && line->sku() == sent.line->sku(); });
        if (at != cart.end()) {
            (*at)->setQuantity(std::min(HVCartProductCell::kMaxQuantity, (*at)->quantity() + sent.taken));
            restored.push_back(*at);
            cart.erase(at);
        } else {
            sent.line->setQuantity(sent.taken);
            restored.push_back(sent.line);
        }
        sent.taken = 0;
    }
    restored.insert(restored.end(), cart.begin(), cart.end());
    facade.setUserCart(std::move(restored));
}

void decide(const std::shared_ptr<Waiting>& waiting, bool handedOn) {
    if (waiting->decided)
        return;
    waiting->decided = true;
    if (current() == waiting)
        current().reset();
    if (auto facade = facadeOf(*waiting); facade && handedOn) {
        takeOut(*waiting, *facade);
        AnalyticsEventFactory::checkoutTap(waiting->itemCount, waiting->fromProductPage);
    }
    announce();
    if (auto completion = std::move(waiting->completion))
        completion(handedOn);
}

} // namespace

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

bool HVCartCheckout::isWaiting() {
    const auto& waiting = current();
    return waiting && facadeOf(*waiting);
}

bool HVCartCheckout::checkout(const std::vector<std::shared_ptr<CartItem>>& lines, bool fromProductPage,
                              platform::URLOpener* opener, Completion completion) {
    auto facade = ServiceFacade::sharedInstance();
    if (!facade || isWaiting())
        return false;
    const auto link = linkForCart(lines, HVWebSite::mobileWebHost());
    if (!link)
        return false;
    auto waiting = std::make_shared<Waiting>();
    waiting->facade = facade;
    for (const auto& line : facade->getUserCart())
        if (line)
            waiting->sent.push_back({line, line->quantity(), 0});
    waiting->itemCount = link->itemCount;
    waiting->fromProductPage = fromProductPage;
    waiting->completion = std::move(completion);
    current() = waiting;
    announce();

    // An opener still running by then waits for the browser it handed the link to.
    std::weak_ptr<Waiting> weak = waiting;
    platform::DispatchQueue::main().asyncAfter(kWaitSeconds, [weak] {
        if (auto still = weak.lock())
            decide(still, true);
    });
    platform::URLOpener& handOff = opener ? *opener : platform::URLOpener::shared();
    handOff.openURL(link->url, [waiting](platform::LaunchOutcome outcome) {
        const bool handedOn = outcome == platform::LaunchOutcome::HandedOn;
        if (!waiting->decided) {
            decide(waiting, handedOn);
            return;
        }
        // The wait ran out, and the opener found nothing to open the link with after all.
        if (auto facade = facadeOf(*waiting); facade && !handedOn) {
            putBack(*waiting, *facade);
            announce();
        }
    });
    return true;
}
