#pragma once
// The find-a-store button of the pages for non-members: the Stores tab, with the Rewards tab taken
// back to its home so that coming back shows the home.
namespace platform {
class ViewController;
}

namespace rewardsnavigation {

constexpr int kStoresTabIndex = 3;

// `screen` is the page on the Rewards tab's stack.
void findAStore(platform::ViewController& screen);

} // namespace rewardsnavigation
