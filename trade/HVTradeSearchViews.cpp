/*
 * Builds and lays out parts shared by the search screens: a search bar with an optional barcode
 * button, and a "RESULTS FOR" header whose count width is kept in a constraint constant.
 * makeResultsHeader creates the header. fitResultsCount sets the count width from the count text,
 * and layoutResultsHeader then places the labels from that width. Helpers measure one-line text,
 * dismiss the keyboard, trim blanks and perform a segue only when its destination scene is
 * registered.
 */
#include "trade/HVTradeSearchViews.h"

#include "trade/HVTradeStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "shell/widgets/HVSceneLayout.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tradesearch {
namespace {

constexpr double kFieldInset = 10;
constexpr double kFieldHeight = 34;
constexpr double kScanSide = 40;
constexpr double kHeaderInset = 12;
constexpr double kHeaderGap = 6;
constexpr const char* kResultsForText = "RESULTS FOR";

} // namespace

SearchBar makeSearchBar(double height, const char* placeholder, const void* target,
                        std::function<void()> onScan) {
    using platform::Rect;
    SearchBar bar;
    bar.view = std::make_shared<platform::View>();
    bar.view->setBackgroundColor(tradestyle::offWhite());
    // The box spans a 320-point width less 10 on each side, which is 300, or 256 when a scan
    // button takes 44 on the right.
    const double boxWidth = 320 - 2 * kFieldInset - (onScan ? kScanSide + 4 : 0);
    auto box = std::make_shared<platform::View>(
        Rect(kFieldInset, (height - kFieldHeight) / 2, boxWidth, kFieldHeight));
    box->setBackgroundColor(platform::Color::whiteColor());
    box->layer().setCornerRadius(4);
    box->layer().setBorderWidth(1);
    box->layer().setBorderColor(tradestyle::lightGrey());
    bar.view->addSubview(box);

    auto magnifier =
        std::make_shared<platform::ImageView>(platform::Image::imageNamed("search_field_magnifier"));
    magnifier->setFrame(Rect(0, 0, 30, kFieldHeight));
    magnifier->setContentMode(platform::ContentMode::Center);
    // The field fills the box, and its 30-point magnifier left view keeps the text clear of the
    // icon.
    bar.field = std::make_shared<platform::TextField>(Rect(0, 0, box->frame().width(), kFieldHeight));
    bar.field->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 16));
    bar.field->setTextColor(tradestyle::darkGrey());
    if (placeholder)
        bar.field->setPlaceholder(placeholder);
    bar.field->setPlaceholderColor(tradestyle::grey());
    bar.field->setReturnKeyType(platform::ReturnKeyType::Search);
    bar.field->setClearButtonMode(platform::TextFieldViewMode::WhileEditing);
    bar.field->setLeftView(magnifier);
    bar.field->setLeftViewMode(platform::TextFieldViewMode::Always);
    box->addSubview(bar.field);
    // Without onScan, scanButton stays empty.
    if (!onScan)
        return bar;

    bar.scanButton = platform::Button::buttonWithType(platform::ButtonType::Custom);
    bar.scanButton->setImage(platform::Image::imageNamed("icon_barcode_scan"),
                             platform::ControlState::Normal);
    bar.scanButton->setImage(platform::Image::imageNamed("icon_barcode_scan_on"),
                             platform::ControlState::Highlighted);
    // x is 320 - 10 + 2 - 40 = 272, which leaves 6 points after the 256-wide box that ends at 266.
    bar.scanButton->setFrame(
        Rect(320 - kFieldInset + 2 - kScanSide, (height - kScanSide) / 2, kScanSide, kScanSide));
    // onScan is moved into the action, which calls it on each tap.
    bar.scanButton->addTarget(
        target, [onScan = std::move(onScan)](platform::Control&) { onScan(); },
        platform::ControlEvents::TouchUpInside);
    bar.view->addSubview(bar.scanButton);
    return bar;
}

// Either pointer may be null; a non-null table bottom has its constant reset to 0.
void putKeyboardAway(platform::TextField* field, platform::LayoutConstraint* tableBottom) {
    if (field)
        field->resignFirstResponder();
    if (tableBottom)
        tableBottom->setConstant(0);
}

ResultsHeader makeResultsHeader(const platform::Rect& frame, double height) {
    ResultsHeader header;
    header.view = std::make_shared<platform::View>(frame);
    header.view->setBackgroundColor(tradestyle::offWhite());
    header.topSpace = HVSceneLayout::layoutOnly(header.view, platform::LayoutAttribute::Top, -height,
                                                "searchResultsTopSpace");
    header.countLabel = tradestyle::makeLabel("0", tradestyle::kBold, 16, tradestyle::red());
    // Starts at 10; layoutResultsHeader reads it and fitResultsCount replaces it.
    header.countWidth = HVSceneLayout::layoutOnly(header.countLabel, platform::LayoutAttribute::Width, 10,
                                                  "searchResultCountsWidth");
    header.forLabel = tradestyle::makeLabel(kResultsForText, tradestyle::kBook, 12, tradestyle::grey());
    header.valueLabel = tradestyle::makeLabel("", tradestyle::kBold, 15, tradestyle::darkGrey());
    auto line = std::make_shared<platform::View>();
    line->setBackgroundColor(tradestyle::lightGrey());
    // Tag 1 is how layoutResultsHeader finds the divider again.
    line->setTag(1);
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{header.countLabel, header.forLabel,
                                                                         header.valueLabel, line})
        header.view->addSubview(view);
    return header;
}

// Example: a count width of 21 puts "RESULTS FOR" at x 12 + 21 + 6 = 39, and the value label
// starts 6 points after its measured width. The value label takes what is left before the 12-point
// right inset, and that width never drops below 0.
void layoutResultsHeader(const ResultsHeader& header) {
    const platform::Rect bounds = header.view->bounds();
    const double countWidth = header.countWidth->constant();
    header.countLabel->setFrame(platform::Rect(kHeaderInset, 0, countWidth, bounds.height()));
    const double forX = kHeaderInset + countWidth + kHeaderGap;
    const double forWidth = oneLineWidth(kResultsForText, header.forLabel->font()) + 1;
    header.forLabel->setFrame(platform::Rect(forX, 1, forWidth, bounds.height()));
    const double valueX = forX + forWidth + kHeaderGap;
    header.valueLabel->setFrame(
        platform::Rect(valueX, 0, std::max(0.0, bounds.width() - valueX - kHeaderInset), bounds.height()));
    if (auto line = header.view->viewWithTag(1))
        line->setFrame(platform::Rect(0, bounds.height() - 0.5, bounds.width(), 0.5));
}

// Measures in the bold brand font at the count label's point size, plus 1 point;
// layoutResultsHeader must run afterwards for the new width to take effect.
void fitResultsCount(const ResultsHeader& header, double height) {
    const auto font = HVBrandFont::fontWithName(HVBrandFont::kBold, header.countLabel->font().pointSize());
    header.countWidth->setConstant(oneLineWidth(header.countLabel->text(), font, height) + 1);
}

// An unbounded width with clipping keeps the text on one line, so the result is its natural width.
// A height of 0 or less also leaves the height unbounded.
double oneLineWidth(const std::string& text, const platform::Font& font, double height) {
    return platform::TextLayout::measure(
               text, font,
               {std::numeric_limits<float>::max(),
                height > 0 ? static_cast<float>(height) : std::numeric_limits<float>::max()},
               platform::LineBreakMode::Clip)
        .width;
}

// Returns false, and performs nothing, when the screen's storyboard and scene have no segue with
// this identifier. It also returns false when the destination scene is not registered in the
// destination storyboard, which defaults to the screen's own.
bool performSegueIfRegistered(platform::ViewController& screen, const std::string& identifier,
                              const void* sender) {
    const auto& registry = platform::SceneRegistry::shared();
    const auto* segue = registry.findSegue(screen.storyboardName(), screen.sceneIdentifier(), identifier);
    if (!segue)
        return false;
    const std::string& storyboard =
        segue->destinationStoryboard.empty() ? screen.storyboardName() : segue->destinationStoryboard;
    if (!registry.hasScene(storyboard, segue->destinationScene))
        return false;
    screen.performSegueWithIdentifier(identifier, sender);
    return true;
}

// Strips spaces and tabs from both ends and keeps the inner ones: "  ab c\t" gives "ab c". An
// empty or all-blank text gives an empty string.
std::string trimSpacesAndTabs(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    return first == std::string::npos ? std::string()
                                      : text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace tradesearch
