#pragma once
// A segue class of the card storyboard that shows nothing: its perform does nothing.
#include "platform/ui/Segue.h"

class HVCardsToPinSegue : public platform::Segue {
public:
    using Segue::Segue;
    void perform() override;
};
