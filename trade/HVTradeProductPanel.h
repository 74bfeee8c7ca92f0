#pragma once
// The product at the top of the trade estimate (game and device panels) and of its summary: its
// picture, fitted on the pale background while it loads, beside a title over a second line (the
// platform, the variant or the condition), on a white panel. Each screen styles its own texts and
// places them.
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <memory>

namespace tradeproduct {

std::shared_ptr<platform::ImageView> makePicture();
// A white panel holding `picture`, `title` and `line`, in that order.
std::shared_ptr<platform::View> makePanel(const std::shared_ptr<platform::ImageView>& picture,
                                          const std::shared_ptr<platform::Label>& title,
                                          const std::shared_ptr<platform::Label>& line);

} // namespace tradeproduct
