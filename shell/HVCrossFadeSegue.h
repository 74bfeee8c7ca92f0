#pragma once
// Fades the next screen in over the current one, then pushes it without the slide and tells it
// segueFinished when it answers that.
#include "platform/ui/Segue.h"

class HVCrossFadeSegue : public platform::Segue {
public:
    static constexpr double kDuration = 0.5;
    using platform::Segue::Segue;
    void perform() override;
};
