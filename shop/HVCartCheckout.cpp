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
#include <limits>
#include <utility>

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
    std::function<void(const ServiceFacade&)> recordAddition;
    bool decided = false;
};

// The check-out that waits, until it is decided (main thread only).
std::shared_ptr<Waiting>& current() {
    static std::shared_ptr<Waiting> waiting;
    return waiting;
}

// The cart's lines in the order check-outs first saw them, oldest first: lines that come back after a
// late failure take their old places among the others, whichever check-out took them out meanwhile,
// and stay ahead of lines added since (main thread only).
std::vector<std::weak_ptr<CartItem>>& seenOrder() {
    static std::vector<std::weak_ptr<CartItem>> seen;
    return seen;
}

constexpr std::size_t kNotSeen = std::numeric_limits<std::size_t>::max();

std::size_t rankOf(const std::shared_ptr<CartItem>& line) {
    const auto& seen = seenOrder();
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (seen[i].lock() == line)
            return i;
    return kNotSeen;
}

// The lines not seen yet come after those seen before.
void remember(const std::vector<std::shared_ptr<CartItem>>& cart) {
    auto& seen = seenOrder();
    std::erase_if(seen, [](const auto& line) { return line.expired(); });
    for (const auto& line : cart)
        if (line && rankOf(line) == kNotSeen)
            seen.push_back(line);
}

// `line` stands for `old` from now on, right after it in the order.
void takePlaceOf(const std::shared_ptr<CartItem>& line, const std::shared_ptr<CartItem>& old) {
    auto& seen = seenOrder();
    std::erase_if(seen, [&](const auto& entry) { return entry.lock() == line; });
    const std::size_t at = rankOf(old);
    seen.insert(at == kNotSeen ? seen.end() : seen.begin() + static_cast<std::ptrdiff_t>(at) + 1, line);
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
    remember(cart);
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

// What was taken out comes back in its old place, ahead of anything added since, one line per SKU as
// ever: a line added since of the same SKU takes the copies back and moves to that place.
void putBack(Waiting& waiting, ServiceFacade& facade) {
    if (std::none_of(waiting.sent.begin(), waiting.sent.end(),
                     [](const SentLine& sent) { return sent.taken > 0; }))
        return;
    auto cart = facade.getUserCart();
    remember(cart);
    for (auto& sent : waiting.sent) {
        const int taken = std::exchange(sent.taken, 0);
        if (taken <= 0)
            continue;
        auto at = std::find(cart.begin(), cart.end(), sent.line);
        if (at == cart.end())
            at = std::find_if(cart.begin(), cart.end(),
                              [&](const auto& line) { return line && line->sku() == sent.line->sku(); });
        std::shared_ptr<CartItem> back = sent.line;
        if (at != cart.end()) {
            back = *at;
            back->setQuantity(std::min(HVCartProductCell::kMaxQuantity, back->quantity() + taken));
            if (back == sent.line)
                continue; // kept the rest of its copies, in its place
            cart.erase(at);
            takePlaceOf(back, sent.line);
        } else {
            back->setQuantity(taken);
        }
        const std::size_t rank = rankOf(back);
        cart.insert(
            std::find_if(cart.begin(), cart.end(), [&](const auto& line) { return rankOf(line) > rank; }),
            back);
    }
    facade.setUserCart(std::move(cart));
}

void decide(const std::shared_ptr<Waiting>& waiting, bool handedOn) {
    if (waiting->decided)
        return;
    waiting->decided = true;
    if (current() == waiting)
        current().reset();
    if (auto facade = facadeOf(*waiting); facade && handedOn) {
        if (auto record = std::move(waiting->recordAddition))
            record(*facade);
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

void HVCartCheckout::decideAtQuit() {
    if (auto waiting = current())
        decide(waiting, true);
}

bool HVCartCheckout::checkout(const std::vector<std::shared_ptr<CartItem>>& lines, bool fromProductPage,
                              platform::URLOpener* opener, Completion completion,
                              std::function<void(const ServiceFacade&)> recordAddition) {
    auto facade = ServiceFacade::sharedInstance();
    if (!facade || isWaiting())
        return false;
    const auto link = linkForCart(lines, HVWebSite::mobileWebHost());
    if (!link)
        return false;
    auto waiting = std::make_shared<Waiting>();
    waiting->facade = facade;
    const auto cart = facade->getUserCart();
    remember(cart);
    for (const auto& line : cart)
        if (line)
            waiting->sent.push_back({line, line->quantity(), 0});
    waiting->itemCount = link->itemCount;
    waiting->fromProductPage = fromProductPage;
    waiting->completion = std::move(completion);
    waiting->recordAddition = std::move(recordAddition);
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
