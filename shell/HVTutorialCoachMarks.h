#pragma once
// The four coach marks of the tutorial overlay, each a transparent view that fills the overlay with
// hand-drawn arrows and short notes pointing at what the customer can do on the screen beneath:
// the home screen, the open dashboard, the member card and the game library. Marks near the top of a
// screen hang from the top edge and those near the bottom stand on the bottom edge, so they keep
// pointing at their targets on the shorter screen too.
#include <memory>

namespace platform {
class View;
}

namespace HVTutorialCoachMarks {

std::shared_ptr<platform::View> makeHomeCoachMark();
std::shared_ptr<platform::View> makeDashboardCoachMark();
std::shared_ptr<platform::View> makeRewardsCardCoachMark();
std::shared_ptr<platform::View> makeGameLibraryCoachMark();

} // namespace HVTutorialCoachMarks
