/*
 * Reads the current web host on each call, so host changes apply.
 */
#include "core/model/NoImagePicture.h"

#include "core/model/Product.h"

std::string noImagePictureURL() {
    return "http://" + Product::webHost() + "/common/images/lbox/no_image_b.jpg";
}
