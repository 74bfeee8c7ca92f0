#pragma once
// One card of a first-visit pager (the Trade Center's tutorial, the rewards' learn-more pages): a page
// view holding a white card with a soft shadow, a picture, and centred, wrapping labels one under the
// other. Each cell makes the labels in its own style and places everything in its own layout; this
// holds what both build alike, and shows one prepared page of several at a time.
#include <memory>
#include <span>

namespace platform {
class ImageView;
class Label;
class View;
} // namespace platform

struct HVTutorialPage {
    std::shared_ptr<platform::View> view;
    std::shared_ptr<platform::View> shadow;
    std::shared_ptr<platform::ImageView> picture;
    std::shared_ptr<platform::Label> title;
    std::shared_ptr<platform::Label> sub;
    // Null where the page has no bottom text.
    std::shared_ptr<platform::Label> bottom;

    // The page view with the card (its shadow at `shadowOpacity`) and the picture named `pictureName`.
    static HVTutorialPage make(const char* pictureName, double shadowOpacity);
    // Lets the labels wrap without limit, centres them and adds them over the card, title first.
    void addLabels() const;
    // Hides every page but the one at `index`.
    static void showOnly(std::span<const HVTutorialPage> pages, int index);
};
