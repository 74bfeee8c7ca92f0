#pragma once
// A plain screen with a search button (the picture "Icon_Search", no action) on the right of its
// navigation bar. No code makes it; a storyboard may.
#include "platform/ui/ViewController.h"

class HVMoreVC_iphone : public platform::ViewController {
protected:
    void viewDidLoad() override;
};
