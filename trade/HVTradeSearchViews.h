#pragma once
// The views the trade-in searches (games, devices, consoles and accessories) have alike: the search
// bar (the field in its rounded box, the scan button beside it where the screen scans codes), and the
// result header shown once a search has answered: the count in red, "RESULTS FOR", then the searched
// value, over a hairline. The header starts moved out above its place; each screen slides it in by its
// top constraint. Also the small layout helpers those screens lay their views out with, and their
// check that a segue's destination scene is registered before it is performed.
#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutConstraint.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Button;
class Font;
class Label;
class TextField;
class ViewController;
class View;
} // namespace platform

namespace tradesearch {

struct SearchBar {
    std::shared_ptr<platform::View> view;
    std::shared_ptr<platform::TextField> field;
    std::shared_ptr<platform::Button> scanButton; // null without one
};

// A bar `height` tall on the 320-point layout. `placeholder` null leaves the field's own; `onScan`
// empty leaves the scan button out and gives the field the whole width. `target` owns the button's
// action.
SearchBar makeSearchBar(double height, const char* placeholder, const void* target,
                        std::function<void()> onScan);

// Puts the keyboard away: the field gives it up and the list reaches down to the bottom again.
void putKeyboardAway(platform::TextField* field, platform::LayoutConstraint* tableBottom);

struct ResultsHeader {
    std::shared_ptr<platform::View> view;
    std::shared_ptr<platform::LayoutConstraint> topSpace;
    std::shared_ptr<platform::Label> countLabel;
    std::shared_ptr<platform::LayoutConstraint> countWidth;
    std::shared_ptr<platform::Label> forLabel;
    std::shared_ptr<platform::Label> valueLabel;
};

// The header's views; `frame` is its first frame, `height` how far it starts above its place.
ResultsHeader makeResultsHeader(const platform::Rect& frame, double height);

// Lays the labels and the hairline out across the header's bounds, the count as wide as its
// width constraint's constant.
void layoutResultsHeader(const ResultsHeader& header);

// Fits the count's width constraint to the count's text on one line in the bold face (`height`
// bounds the measure when above zero).
void fitResultsCount(const ResultsHeader& header, double height = 0);

// The width of `text` on one line (`height` bounds it when above zero).
double oneLineWidth(const std::string& text, const platform::Font& font, double height = 0);

// Performs the segue when `screen`'s scene has it and its destination scene exists (a scene another
// part of the app registers may be missing); says whether it did.
bool performSegueIfRegistered(platform::ViewController& screen, const std::string& identifier,
                              const void* sender);

// `text` without leading and trailing spaces and tabs.
std::string trimSpacesAndTabs(const std::string& text);

} // namespace tradesearch
