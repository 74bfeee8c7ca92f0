#pragma once
// The one road from the local cart to the retailer's mobile web cart, shared by the cart screen and
// the product page's check-out-now: every line as its SKU and quantity in one link on the mobile web
// host, handed to the browser. Nothing changes until the link was really handed on; then the cart is
// emptied and the check-out recorded. A link that nothing opened leaves the cart as it was: the
// opener's own alert says why, and nothing else is shown.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CartItem;
namespace platform {
class URLOpener;
}

class HVCartCheckout {
public:
    static constexpr const char* kPath = "/Orders/AddItemsToCart?cartitems=";
    static constexpr const char* kCampaign = "&cid=czy_39388173";

    struct Link {
        std::string url;
        std::int64_t itemCount = 0; // the sum of the quantities
    };
    // Told on the main thread once the hand-off ended: whether the link was handed on.
    using Completion = std::function<void(bool handedOn)>;

    // The link for these lines on `host` (https always): "SKU|quantity" per line joined by ",", each
    // SKU escaped as one value so it can never add or change a parameter. nullopt without lines.
    static std::optional<Link> linkForCart(const std::vector<std::shared_ptr<CartItem>>& lines,
                                           const std::string& host);

    // Hands `lines` (the facade's cart, or the cart as it will be once `putIn` has run) to the web
    // cart on the configured mobile web host through `opener` (nullptr: the shared one). Once the
    // link was handed on: `putIn` (when given), the facade's cart emptied, "checkoutTap" recorded,
    // then `completion` with true. When nothing opened it, nothing changes and `completion` is told
    // false. Returns false, and tells nothing, when the lines make no link.
    static bool checkout(const std::vector<std::shared_ptr<CartItem>>& lines, bool fromProductPage,
                         platform::URLOpener* opener, Completion completion,
                         std::function<void()> putIn = {});
};
