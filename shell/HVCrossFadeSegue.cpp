/*
 * Cross-fades to the destination. Its view is added over the source's view at alpha 0 and raised
 * to 1 over kDuration. Only a finished fade pushes the destination, without animation, onto the
 * source's navigation stack. A destination that implements HVSegueFinishing is then told
 * segueFinished.
 */
#include "shell/HVCrossFadeSegue.h"

#include "shell/HVNavigationHooks.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/ViewController.h"

void HVCrossFadeSegue::perform() {
    auto source = sourceViewController();
    auto destination = destinationViewController();
    if (!source || !destination)
        return;
    auto destinationView = destination->view();
    source->view()->addSubview(destinationView);
    destinationView->setAlpha(0);

    platform::ViewAnimator::animate(
        kDuration, [destinationView] { destinationView->setAlpha(1); },
        [source, destination](bool finished) {
            // An interrupted fade leaves the screen where it is.
            if (!finished)
                return;
            auto navigation = source->navigationController();
            if (!navigation)
                return;
            navigation->pushViewController(destination, false);
            if (auto finishing = dynamic_cast<HVSegueFinishing*>(destination.get()))
                finishing->segueFinished();
        });
}
