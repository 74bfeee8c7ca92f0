#pragma once
// How the trade estimate (Cancel) and its summary (Trade Another Product) go back to the Trade
// Center's hub: down their navigation stack to the hub, whose stack is then told it appears again,
// or to the stack's root when the hub is not on it.
namespace platform {
class NavigationController;
} // namespace platform

namespace HVTradeHubReturn {

// The hub's class name, as the stack's screens report it.
constexpr const char* kHubClassName = "HVTradeCenterMainVC_iphone";

void popToHub(platform::NavigationController& navigation);

} // namespace HVTradeHubReturn
