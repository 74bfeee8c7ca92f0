#include "shell/HVTutorialCoachMarks.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

#include <string>

namespace HVTutorialCoachMarks {
namespace {

using platform::LayoutAttribute;
using platform::LayoutConstraint;

constexpr const char* kTitleFont = "SolidoHV-Bold";
constexpr const char* kBodyFont = "SolidoHV-Book";
constexpr double kTitleSize = 17;
constexpr double kBodySize = 14;
constexpr double kTitleHeight = 22;
constexpr double kBodyHeight = 36;
constexpr double kScreenWidth = 320;

// Where a piece stands: `y` from the top edge, as an inset from the bottom edge, or as an offset of
// its centre from the middle.
enum class Anchor { Top, Bottom, Middle };

struct Place {
    double x;
    double y;
    double width;
    double height;
    Anchor anchor = Anchor::Top;
};

void place(const std::shared_ptr<platform::View>& view, const Place& at) {
    LayoutConstraint::make(view, LayoutAttribute::Leading, at.x);
    LayoutConstraint::make(view, LayoutAttribute::Width, at.width);
    LayoutConstraint::make(view, LayoutAttribute::Height, at.height);
    switch (at.anchor) {
    case Anchor::Top:
        LayoutConstraint::make(view, LayoutAttribute::Top, at.y);
        break;
    case Anchor::Bottom:
        LayoutConstraint::make(view, LayoutAttribute::Bottom, at.y);
        break;
    case Anchor::Middle:
        LayoutConstraint::make(view, LayoutAttribute::CenterY, at.y);
        break;
    }
}

void addPicture(platform::View& mark, const char* name, const Place& at) {
    auto picture = std::make_shared<platform::ImageView>(platform::Image::imageNamed(name));
    picture->setContentMode(platform::ContentMode::ScaleAspectFit);
    place(picture, at);
    mark.addSubview(picture);
}

std::shared_ptr<platform::Label> makeLabel(const std::string& text, const char* font, double size,
                                           platform::TextAlignment alignment, const platform::Color& colour) {
    auto label = std::make_shared<platform::Label>();
    label->setText(text);
    label->setFont(platform::Font::fontWithName(font, size));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setNumberOfLines(0);
    return label;
}

// Where a note stands; its height is always a heading and two lines.
struct Spot {
    double x;
    double y;
    double width;
    Anchor anchor = Anchor::Top;
};

// A short bold heading over one or two lines of explanation.
void addNote(platform::View& mark, const std::string& title, const std::string& body, const Spot& at,
             platform::TextAlignment alignment = platform::TextAlignment::Left) {
    auto note = std::make_shared<platform::View>();
    place(note, {at.x, at.y, at.width, kTitleHeight + kBodyHeight, at.anchor});
    auto heading = makeLabel(title, kTitleFont, kTitleSize, alignment, platform::Color::whiteColor());
    LayoutConstraint::make(heading, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(heading, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(heading, LayoutAttribute::Top, 0);
    LayoutConstraint::make(heading, LayoutAttribute::Height, kTitleHeight);
    note->addSubview(heading);
    auto explanation = makeLabel(body, kBodyFont, kBodySize, alignment, platform::Color::withWhite(0.85));
    LayoutConstraint::make(explanation, LayoutAttribute::Leading, 0);
    LayoutConstraint::make(explanation, LayoutAttribute::Trailing, 0);
    LayoutConstraint::make(explanation, LayoutAttribute::Top, kTitleHeight);
    LayoutConstraint::make(explanation, LayoutAttribute::Height, kBodyHeight);
    note->addSubview(explanation);
    mark.addSubview(note);
}

// The closing hint every coach mark ends with, above the tab bar.
void addClosingHint(platform::View& mark) {
    auto hint = makeLabel("Tap anywhere to continue", kBodyFont, 13, platform::TextAlignment::Center,
                          platform::Color::withWhite(0.6));
    place(hint, {0, 64, kScreenWidth, 18, Anchor::Bottom});
    mark.addSubview(hint);
}

std::shared_ptr<platform::View> makeMark() {
    auto mark = std::make_shared<platform::View>();
    mark->setBackgroundColor(platform::Color::clearColor());
    return mark;
}

} // namespace

// The home screen: the drawer button at the top left, the search field below it, the carousel in
// the middle and the banner's button near the bottom.
std::shared_ptr<platform::View> makeHomeCoachMark() {
    auto mark = makeMark();
    addPicture(*mark, "coach_arrow_up_left", {12, 66, 44, 64});
    addNote(*mark, "Your dashboard", "Your card, offers, messages and settings", {28, 134, 200});
    addPicture(*mark, "coach_arrow_up", {238, 112, 36, 56});
    addNote(*mark, "Search", "Suggestions appear as you type", {150, 172, 160},
            platform::TextAlignment::Right);
    addPicture(*mark, "coach_swipe", {100, 34, 120, 70, Anchor::Middle});
    addNote(*mark, "Swipe for more offers", "", {20, -16, 280, Anchor::Middle},
            platform::TextAlignment::Center);
    addNote(*mark, "Tap an offer to see it", "The button names the offer on screen",
            {20, 150, 280, Anchor::Bottom}, platform::TextAlignment::Center);
    addPicture(*mark, "coach_arrow_down", {142, 112, 36, 38, Anchor::Bottom});
    addClosingHint(*mark);
    return mark;
}

// The open dashboard: the drawer on the left, the tabs pushed aside on the right.
std::shared_ptr<platform::View> makeDashboardCoachMark() {
    auto mark = makeMark();
    addPicture(*mark, "coach_arrow_up_left", {20, 64, 44, 64});
    addNote(*mark, "Your membership", "Points, card and credit at a glance", {36, 132, 200});
    addPicture(*mark, "coach_arrow_left", {14, -10, 60, 36, Anchor::Middle});
    addNote(*mark, "All in one place", "Pre-orders, coupons, your library and stores",
            {80, -10, 190, Anchor::Middle});
    addNote(*mark, "Back to shopping", "Tap the screen on the right", {60, 170, 190, Anchor::Bottom},
            platform::TextAlignment::Right);
    addPicture(*mark, "coach_arrow_right", {252, 160, 60, 36, Anchor::Bottom});
    addClosingHint(*mark);
    return mark;
}

// The member card: turning the phone shows the card full size.
std::shared_ptr<platform::View> makeRewardsCardCoachMark() {
    auto mark = makeMark();
    addPicture(*mark, "coach_rotate", {110, -60, 100, 100, Anchor::Middle});
    addNote(*mark, "Show your member card", "Turn your phone on its side at the register",
            {20, 40, 280, Anchor::Middle}, platform::TextAlignment::Center);
    addClosingHint(*mark);
    return mark;
}

// The game library: the lists at the top and the games below them.
std::shared_ptr<platform::View> makeGameLibraryCoachMark() {
    auto mark = makeMark();
    addPicture(*mark, "coach_arrow_up", {142, 112, 36, 60});
    addNote(*mark, "Have, want or had", "Switch between your three lists", {20, 176, 280},
            platform::TextAlignment::Center);
    addPicture(*mark, "coach_swipe", {100, 30, 120, 70, Anchor::Middle});
    addNote(*mark, "Move a game", "Swipe it to move it to another list", {20, 110, 280, Anchor::Middle},
            platform::TextAlignment::Center);
    addClosingHint(*mark);
    return mark;
}

} // namespace HVTutorialCoachMarks
