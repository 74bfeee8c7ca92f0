#pragma once
// A screen that takes a snapshot to show (blurred) as its backdrop: the product search screen opened by
// the navigation bar's search button. The shell hands the image over through a dynamic_cast, since the
// shop screens live in a folder it does not include.
#include "platform/ui/Image.h"

class HVBackgroundImageReceiving {
public:
    virtual ~HVBackgroundImageReceiving() = default;
    virtual void setBackgroundImage(platform::ImagePtr image) = 0;
};
