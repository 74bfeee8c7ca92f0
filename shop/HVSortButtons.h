#pragma once
// The three sort buttons shared by the sort bar and its table-cell form: Price, Best Sellers and
// Release Date side by side in a holder, each with its own label laid over it (the labels carry the
// look: red on white, white on the red of the active or pressed sort). The pressed looks of the
// labels follow one table for both forms.
#include "platform/ui/Geometry.h"

#include <memory>

namespace platform {
class Button;
class Label;
class View;
} // namespace platform

struct HVSortButtons {
    static constexpr const char* kPressedImage = "sort_background_pressed";
    static constexpr const char* kSelectedImage = "sort_background_selected";
    static constexpr double kLabelFontSize = 12;

    std::shared_ptr<platform::View> container;
    std::shared_ptr<platform::Button> priceButton;
    std::shared_ptr<platform::Label> priceLabel;
    std::shared_ptr<platform::Button> bestSellersButton;
    std::shared_ptr<platform::Label> bestSellersLabel;
    std::shared_ptr<platform::Button> releaseDateButton;
    std::shared_ptr<platform::Label> releaseDateLabel;
    std::shared_ptr<platform::View> firstDivider;
    std::shared_ptr<platform::View> secondDivider;
    std::shared_ptr<platform::View> bottomRule;

    // The buttons as the interface files lay them out, filling `frame`: clear, red labels, the
    // pressed look on every button and the selected look on the two that can be selected.
    static HVSortButtons make(const platform::Rect& frame);

    // Thirds of the holder's width, each label over its button.
    void layout(const platform::Rect& bounds) const;
    // Centres the Price label on its button and sets the two-line texts of the other two.
    void setUpLabels() const;

    // A button is pressed: the Price label turns white; each other label red while its sort is
    // active, else white.
    static void showPressedPrice(platform::Label& label);
    static void showPressed(platform::Label& label, bool active);
    // The press ended without a tap: white while its sort is active, else red.
    static void showReleased(platform::Label& label, bool active);
};
