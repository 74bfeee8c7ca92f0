#pragma once
// The retailer's "no image" picture, shown for trade quotes and reward entries that come without a
// picture of their own.
#include <string>

// "http://" + the configured web host + "/common/images/lbox/no_image_b.jpg".
std::string noImagePictureURL();
