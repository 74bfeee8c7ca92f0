#pragma once
// The one road from the local cart to the retailer's mobile web cart, shared by the cart screen and
// the product page's check-out-now: every line as its SKU and quantity in one link on the mobile web
// host, handed to the browser. The cart is emptied (and the check-out recorded) only once the link
// was handed on; a refused hand-off keeps the cart and says so.
#include <cstdint>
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
    static constexpr const char* kHandOffFailedToast =
        "Unable to open the check-out. Your items are still in your cart.";

    struct Link {
        std::string url;
        std::int64_t itemCount = 0; // the sum of the quantities
    };

    // The link for these lines on `host` (https always): "SKU|quantity" per line joined by ",", each
    // SKU escaped as one value so it can never add or change a parameter. nullopt without lines.
    static std::optional<Link> linkForCart(const std::vector<std::shared_ptr<CartItem>>& lines,
                                           const std::string& host);

    // Checks out the facade's cart on the configured mobile web host through `opener` (nullptr: the
    // shared one). True when the link was handed on; then the cart is empty and "checkoutTap" is
    // recorded. An empty cart does nothing; a refused hand-off keeps the cart and shows the toast.
    static bool checkout(bool fromProductPage, platform::URLOpener* opener = nullptr);
};
