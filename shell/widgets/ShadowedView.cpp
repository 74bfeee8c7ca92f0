/*
 * After the base layout, each pass resets the layer's black, 0.3-opacity, unblurred shadow.
 */
#include "shell/widgets/ShadowedView.h"

void ShadowedView::layoutSubviews() {
    View::layoutSubviews();
    auto& shadowed = layer();
    shadowed.setShadowColor(platform::Color::blackColor());
    shadowed.setShadowOpacity(0.3);
    shadowed.setShadowRadius(0);
    shadowed.setShadowOffset({0, 1});
}
