#pragma once
// The one road from the local cart to the retailer's mobile web cart, shared by the cart screen and
// the product page's check-out-now: every line as its SKU and quantity in one link on the mobile web
// host, handed to the browser. Nothing changes until the link was handed on: the check-out waits for
// the desktop's opener to say so, and its buttons show that it is busy meanwhile. Then what was sent
// is taken out of the cart (whatever the customer changed or added while it waited stays) and the
// check-out recorded. A link that nothing opened leaves the cart as it was: the opener's own alert
// says why, and nothing else is shown.
// An opener still running after kWaitSeconds has handed the link to a browser it waits for, and the
// cart is emptied of what was sent then; should it end in failure after all, what was sent is put
// back in its old place.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CartItem;
class ServiceFacade;
namespace platform {
class URLOpener;
}

class HVCartCheckout {
public:
    static constexpr const char* kPath = "/Orders/AddItemsToCart?cartitems=";
    static constexpr const char* kCampaign = "&cid=czy_39388173";
    // Long beside the few seconds a busy desktop's opener takes to find that nothing opens a link.
    static constexpr double kWaitSeconds = 15;
    // Posted on the main thread when a check-out starts or stops waiting, and when it took the lines
    // it sent out of the cart or put them back.
    static constexpr const char* kChangedNotification = "HVCartCheckoutChanged";

    struct Link {
        std::string url;
        std::int64_t itemCount = 0; // the sum of the quantities
    };
    // Told on the main thread once the wait ended: whether the link counts as handed on.
    using Completion = std::function<void(bool handedOn)>;

    // The link for these lines on `host` (https always): "SKU|quantity" per line joined by ",", each
    // SKU escaped as one value so it can never add or change a parameter. nullopt without lines.
    static std::optional<Link> linkForCart(const std::vector<std::shared_ptr<CartItem>>& lines,
                                           const std::string& host);

    // Whether a check-out of the facade's cart waits for its hand-off. While one does, no other
    // starts: the same lines would go out twice.
    static bool isWaiting();

    // The program ends: a check-out that still waits is decided now as the end of its wait decides
    // (its opener has not failed, or it would be decided already), so that the cart stored last lacks
    // what the browser holds. A failure the opener reports after this still puts the lines back.
    static void decideAtQuit();

    // Hands `lines` (the facade's cart, or the cart as it would be with one more copy) to the web cart
    // on the configured mobile web host through `opener` (nullptr: the shared one). Once the link was
    // handed on, `recordAddition` is told (the product page records the copy it sent), the facade's
    // lines are reduced by the quantities they had now (lines that then hold nothing go),
    // "checkoutTap" is recorded and `completion` told true. When nothing opened it, nothing changes
    // and `completion` is told false. Returns false, and tells nothing, when another check-out waits
    // or the lines make no link.
    static bool checkout(const std::vector<std::shared_ptr<CartItem>>& lines, bool fromProductPage,
                         platform::URLOpener* opener, Completion completion,
                         std::function<void(const ServiceFacade&)> recordAddition = {});
};
