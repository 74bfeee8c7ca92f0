/*
 * Builds the product's picture view, aspect-fitted on the pale background, and the white panel
 * that holds it with a title and a second line; each call returns new views.
 */
#include "trade/HVTradeProductPanel.h"

#include "trade/HVTradeAmountRow.h"
#include "trade/HVTradeStyle.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace tradeproduct {

std::shared_ptr<platform::ImageView> makePicture() {
    auto picture = std::make_shared<platform::ImageView>();
    picture->setContentMode(platform::ContentMode::ScaleAspectFit);
    picture->setBackgroundColor(tradestyle::paleBackground());
    return picture;
}

std::shared_ptr<platform::View> makePanel(const std::shared_ptr<platform::ImageView>& picture,
                                          const std::shared_ptr<platform::Label>& title,
                                          const std::shared_ptr<platform::Label>& line) {
    // Subviews added later draw above earlier ones, so the line lies over the title and the
    // picture wherever their frames overlap.
    auto panel = tradeamounts::whitePanel();
    panel->addSubview(picture);
    panel->addSubview(title);
    panel->addSubview(line);
    return panel;
}

} // namespace tradeproduct
