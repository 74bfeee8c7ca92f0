// The message row: read and unread looks, the category found ignoring letter case, the dark row of a
// message with a background picture, the expiry line, the check box and the edit-mode offsets.
#include "MessageWidgetsTestSupport.h"

#include "stores/views/HVMessageCell.h"

#include "core/util/HVUtils.h"
#include "shell/widgets/HVWidgetColor.h"

#include "platform/foundation/Date.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"

#include <optional>
#include <vector>

namespace {

using messagetest::rgb;
using messagetest::sameColour;

// 2026-01-12 14:30 and 2027-01-01 12:00 UTC.
const platform::Date kSent(1768228200.0);
// Used only where the expiry line is expected; the row should print it as 01/01/27, month, day and
// two-digit year, just as kSent prints as 01/12/26.
const platform::Date kExpiry(1798804800.0);

// The title and sent date never vary, so rows differ only by unread, extras and expiry; no body
// address is set.
platform::InboxMessage message(const std::string& id, bool unread, std::map<std::string, std::string> extras,
                               std::optional<platform::Date> expiry = std::nullopt) {
    platform::InboxMessage m;
    m.messageID = id;
    m.title = "Pro members earn double points this week";
    m.sentDate = kSent;
    m.expirationDate = expiry;
    m.unread = unread;
    m.extras = std::move(extras);
    return m;
}

class MessageCellTest : public messagetest::WidgetFixture {
protected:
    // The two extra categories give the colourless case and the capital-key-name case below
    // something to match.
    void SetUp() override {
        WidgetFixture::SetUp();
        // A category without a colour, and one whose key names are spelled in capitals.
        auto categories = messagetest::defaultCategories();
        categories.push_back({{"Key", "community"}, {"Label", "Community"}});
        categories.push_back({{"KEY", "Account"}, {"LABEL", "Account & Security"}, {"COLOR", "3aa657"}});
        messagetest::storeCategories(categories);
    }
    // Loads a fresh row from its nib on each call; a failed cast records a failure and the
    // caller's ASSERT then stops the test.
    std::shared_ptr<HVMessageCell> row() {
        auto cell = std::dynamic_pointer_cast<HVMessageCell>(
            platform::SceneRegistry::shared().loadNib(HVMessageCell::kNibName));
        EXPECT_TRUE(cell);
        return cell;
    }
};

// Keeps the checked state the row reports at each delegate call, in order, so a test can tell two
// taps apart.
class Recorder : public HVMessageCellDelegate {
public:
    void updateCellSelectionStatus(HVMessageCell& cell) override { reports.push_back(cell.isChecked()); }
    std::vector<bool> reports;
};

// Unread rows are expected bold on a warm tint and read rows book weight on white; the category
// label is 21 high and the bar takes the stored colour only when the type matches a category, and
// the expiry line is 25 high only when there is an expiry date.
TEST_F(MessageCellTest, EveryFillSetsEachFieldWhateverTheRowShowedBefore) {
    struct Case {
        const char* name;
        platform::InboxMessage message;
        bool bold;
        platform::Color background;
        std::string category; // "" for none
        double categoryHeight;
        platform::Color bar;
        platform::Color title;
        double expiryHeight;
        std::string expiry;
    };
    const auto white = platform::Color::whiteColor();
    const auto unread = rgb(240, 239, 238);
    const auto titleColour = rgb(77, 66, 62);
    const auto dark = HVWidgetColor::ui(HVUtils::DarkGrayColor());
    const auto clear = platform::Color::clearColor();
    // m2 matches "LMR" under the key "TYPE", so both key and value match ignoring case; m4's
    // category was stored with KEY/LABEL/COLOR; m6's Background extra turns the row dark and the
    // title white; m7's colourless category draws a black bar; m3 and m5 match no category, so the
    // label is zero high and the bar clear.
    const Case cases[] = {
        {"unread, its category", message("m1", true, {{"type", "marketing"}}), true, unread, "Deals & Offers",
         21, rgb(0x26, 0x80, 0xcd), titleColour, 0, ""},
        {"read, the type in capitals and the extra's name too", message("m2", false, {{"TYPE", "LMR"}}),
         false, white, "Lumora Rewards", 21, rgb(0xef, 0x31, 0x24), titleColour, 0, ""},
        {"an unknown type", message("m3", true, {{"type", "arcade"}}), true, unread, "", 0, clear,
         titleColour, 0, ""},
        {"expiring, a category stored with capital key names",
         message("m4", false, {{"type", "account"}}, kExpiry), false, white, "Account & Security", 21,
         rgb(0x3a, 0xa6, 0x57), titleColour, 25, "01/01/27"},
        {"no extras", message("m5", false, {}), false, white, "", 0, clear, titleColour, 0, ""},
        {"a background picture",
         message("m6", true, {{"type", "ad"}, {"Background", "https://img.example/b.png"}}), true, dark,
         "Store Events", 21, rgb(0x85, 0x60, 0xdf), white, 0, ""},
        {"a category without a colour", message("m7", false, {{"type", "community"}}), false, white,
         "Community", 21, rgb(0, 0, 0), titleColour, 0, ""},
    };
    // One row for every case, as the inbox reuses its rows.
    auto cell = row();
    ASSERT_TRUE(cell);
    // Fills follow one another on the same row, so a field that a fill leaves alone would keep the
    // previous case's value and fail here.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cell->loadMessage(c.message);
        EXPECT_EQ(cell->cellID(), c.message.messageID);
        EXPECT_EQ(cell->titleLabel()->text(), c.message.title);
        EXPECT_EQ(cell->titleLabel()->font().fontName(), c.bold ? "SolidoHV-Bold" : "SolidoHV-Book");
        EXPECT_TRUE(sameColour(cell->backgroundColor(), c.background));
        EXPECT_TRUE(sameColour(cell->titleLabel()->textColor(), c.title));
        // The sent date stays grey beside the normal title colour and turns white along with the
        // title on the dark row.
        EXPECT_TRUE(sameColour(cell->sentDateLabel()->textColor(),
                               c.title == titleColour ? rgb(176, 171, 168) : platform::Color::whiteColor()));
        EXPECT_EQ(cell->sentDateLabel()->text(), "01/12/26");
        // Both the constraint constants and, after layout, the frame heights are checked, so a
        // constant the layout ignores would still fail.
        EXPECT_EQ(cell->typeTitleLabelHeightConstraint()->constant(), c.categoryHeight);
        if (!c.category.empty()) {
            EXPECT_EQ(cell->typeTitleLabel()->text(), c.category);
            EXPECT_TRUE(sameColour(cell->typeTitleLabel()->textColor(), c.bar));
        }
        EXPECT_TRUE(sameColour(cell->typeHighlightView()->backgroundColor(), c.bar));
        EXPECT_EQ(cell->expiringViewHeightConstraint()->constant(), c.expiryHeight);
        if (c.expiryHeight > 0)
            EXPECT_EQ(cell->expiringLabel()->text(), c.expiry);
        // The row gets its real size before layout so that the frames checked below are final.
        cell->setFrame(platform::Rect(0, 0, 320, HVMessageCell::kHeight));
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->expiringView()->frame().height(), c.expiryHeight);
        EXPECT_EQ(cell->typeTitleLabel()->frame().height(), c.categoryHeight);
        // Checked right after each fill, m6 included, so the image view holds no picture at that
        // point.
        EXPECT_FALSE(cell->backgroundImageView()->image()) << "no picture from an earlier message stays";
    }
}

// Matched from the upper-case MARKETING value; the snapshot is at scale 1, so the bar's centre in
// points is a pixel index, and the width check keeps that centre inside the bar.
TEST_F(MessageCellTest, TheCategoryColourIsWhatIsDrawnInTheBar) {
    auto cell = row();
    ASSERT_TRUE(cell);
    cell->loadMessage(message("m1", false, {{"type", "MARKETING"}}));
    cell->setFrame(platform::Rect(0, 0, 320, HVMessageCell::kHeight));
    cell->layoutIfNeeded();
    const auto bar = cell->typeHighlightView()->frame();
    ASSERT_GT(bar.width(), 2);
    auto picture = platform::ViewRenderer::snapshot(*cell, 1.0);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(sameColour(picture->pixelColor(static_cast<int>(bar.midX()), static_cast<int>(bar.midY())),
                           rgb(0x26, 0x80, 0xcd)));
}

// Worked numbers: on a 480-high screen the bar and picture shift by -42/1.32 ≈ -31.82, on a
// 568-high screen by -42/1.1 ≈ -38.18, while the check box centre moves from x -21 to 21, a shift
// of 42.
TEST_F(MessageCellTest, EditModeMovesTheBarAndPictureByTheScreensDivisorAndShowsTheCheckBox) {
    struct Case {
        double screenHeight;
        double leading;
    };
    for (const Case& c : {Case{480, -42 / 1.32}, Case{568, -42 / 1.1}}) {
        SCOPED_TRACE(c.screenHeight);
        // Set before the row is loaded and laid out, so the row sees this screen height.
        platform::Screen::main().setBounds(platform::Rect(0, 0, 320, c.screenHeight));
        auto cell = row();
        ASSERT_TRUE(cell);
        cell->loadMessage(message("m1", true, {{"type", "lmr"}}));
        cell->setFrame(platform::Rect(0, 0, 320, HVMessageCell::kHeight));
        cell->layoutIfNeeded();
        const double middle = HVMessageCell::kHeight / 2;
        EXPECT_EQ(cell->typeHighlightViewLeadingConstraint()->constant(), 0);
        EXPECT_DOUBLE_EQ(cell->checkBtn()->frame().midX(), -21) << "hidden left of the row";
        EXPECT_DOUBLE_EQ(cell->checkBtn()->frame().midY(), middle);

        // A swipe to delete: the row is editing, but not in the inbox's edit mode.
        cell->setEditing(true, false);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->typeHighlightViewLeadingConstraint()->constant(), 0);

        // Only the inbox's multi-edit flag moves the bar and picture and brings the check box in.
        cell->setIsMultiEditing(true);
        cell->layoutIfNeeded();
        // Compared within 1e-4 because both divisors give recurring decimals.
        EXPECT_NEAR(cell->typeHighlightViewLeadingConstraint()->constant(), c.leading, 1e-4);
        EXPECT_NEAR(cell->backgroundImageViewLeadingConstraint()->constant(), c.leading, 1e-4);
        EXPECT_DOUBLE_EQ(cell->checkBtn()->frame().midX(), 21);
        EXPECT_DOUBLE_EQ(cell->checkBtn()->frame().midY(), middle);
        const auto& title = *cell->titleLabel();
        // Converted into the row's coordinates so the title's left edge can be compared with the
        // button's frame, which is in the row.
        EXPECT_GE(title.convertRectToView(title.bounds(), cell.get()).minX(),
                  cell->checkBtn()->frame().maxX())
            << "the text clears the check box";

        // Clearing both flags puts every offset back, so a reused row leaves edit mode as it
        // entered it.
        cell->setIsMultiEditing(false);
        cell->setEditing(false, false);
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->typeHighlightViewLeadingConstraint()->constant(), 0);
        EXPECT_DOUBLE_EQ(cell->checkBtn()->frame().midX(), -21);
    }
}

TEST_F(MessageCellTest, TheCheckBoxFlipsAndTellsTheDelegate) {
    auto cell = row();
    ASSERT_TRUE(cell);
    auto recorder = std::make_shared<Recorder>();
    cell->setDelegate(recorder);
    EXPECT_FALSE(cell->isChecked());
    EXPECT_EQ(cell->checkBtn()->imageForState(platform::ControlState::Normal),
              platform::Image::imageNamed(HVMessageCell::kCheckOffImage));
    EXPECT_EQ(cell->checkBtn()->imageForState(platform::ControlState::Selected),
              platform::Image::imageNamed(HVMessageCell::kCheckOnImage));
    EXPECT_FALSE(cell->checkBtn()->adjustsImageWhenHighlighted());
    EXPECT_EQ(cell->checkBtn()->superview(), cell.get()) << "on the row, not its content";

    // Two taps report true, then false: the box flips before the delegate reads isChecked.
    cell->checkBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    cell->checkBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_EQ(recorder->reports, (std::vector<bool>{true, false}));

    // Setting the state from code changes the box but calls no delegate, so the report count stays
    // at two.
    cell->setIsChecked(true);
    EXPECT_TRUE(cell->isChecked());
    EXPECT_EQ(recorder->reports.size(), 2u) << "setting the box is not a tap";
    // Drops the test's handle on the recorder; the next tap, starting from checked, must still
    // flip the box to unchecked.
    recorder.reset();
    cell->checkBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_FALSE(cell->isChecked()) << "a row whose delegate is gone still flips";
}

} // namespace

namespace {

// HV_SETTINGS_PICTURES=<folder> keeps a picture of rows in their looks (unread, read, expiring, the
// dark row, edit mode) and of the filter panel, to look at.
TEST_F(MessageCellTest, PicturesOfTheRows) {
    // Five rows stacked one kHeight apart on a white sheet in the window, so a single snapshot
    // draws them all.
    auto sheet = std::make_shared<platform::View>(platform::Rect(0, 0, 320, 5 * HVMessageCell::kHeight));
    sheet->setBackgroundColor(platform::Color::whiteColor());
    // Row c spells its extra key in lower case, so background is found ignoring case; row d's
    // community category has no colour, and row e's arcade type matches no category.
    const std::vector<platform::InboxMessage> messages = {
        message("a", true, {{"type", "marketing"}}),
        message("b", false, {{"type", "LMR"}}, kExpiry),
        message("c", true, {{"type", "ad"}, {"background", "https://img.example/b.png"}}, kExpiry),
        message("d", false, {{"type", "community"}}),
        message("e", true, {{"type", "arcade"}}),
    };
    for (std::size_t i = 0; i < messages.size(); ++i) {
        auto cell = row();
        ASSERT_TRUE(cell);
        cell->loadMessage(messages[i]);
        cell->setFrame(platform::Rect(0, i * HVMessageCell::kHeight, 320, HVMessageCell::kHeight));
        // Only row d, index 3, is put in edit mode and ticked, which is the state redAtTheLeft
        // looks for.
        if (i == 3) {
            cell->setEditing(true, false);
            cell->setIsMultiEditing(true);
            cell->setIsChecked(true);
        }
        sheet->addSubview(cell);
    }
    shell->window->addSubview(sheet);
    sheet->layoutIfNeeded();
    settingstest::keepPicture(*sheet, "message-rows");

    // What the rows draw: the unread rows' tint, the read rows' white, the dark row of the message
    // with a picture, each row's category bar, and the check box of the row in edit mode.
    auto picture = platform::ViewRenderer::snapshot(*sheet, 1.0);
    ASSERT_TRUE(picture);
    const auto unread = rgb(240, 239, 238);
    const auto white = rgb(255, 255, 255);
    const auto dark = HVWidgetColor::ui(HVUtils::DarkGrayColor());
    const std::vector<platform::Color> backgrounds = {unread, white, dark, white, unread};
    const std::vector<std::optional<platform::Color>> bars = {
        rgb(0x26, 0x80, 0xcd), rgb(0xef, 0x31, 0x24), rgb(0x85, 0x60, 0xdf), rgb(0, 0, 0), std::nullopt};
    for (std::size_t i = 0; i < messages.size(); ++i) {
        SCOPED_TRACE(messages[i].messageID);
        // subviews keeps the order in which rows were added, so index i is messages[i].
        auto cell = std::dynamic_pointer_cast<HVMessageCell>(sheet->subviews()[i]);
        ASSERT_TRUE(cell);
        const double top = cell->frame().y();
        // The lower right corner holds nothing but the row's background.
        EXPECT_TRUE(sameColour(picture->pixelColor(316, static_cast<int>(top + HVMessageCell::kHeight - 3)),
                               backgrounds[i]));
        const auto bar =
            cell->typeHighlightView()->convertRectToView(cell->typeHighlightView()->bounds(), sheet.get());
        const auto barPixel = picture->pixelColor(static_cast<int>(bar.midX()), static_cast<int>(bar.midY()));
        // Row e has no category, so the centre of its bar must show the row background instead.
        if (bars[i])
            EXPECT_TRUE(sameColour(barPixel, *bars[i]));
        else
            EXPECT_TRUE(sameColour(barPixel, backgrounds[i])) << "no category, no bar";
    }
    // The edit-mode row shows its ticked box, red, at its left edge; the others show none there.
    auto redAtTheLeft = [&](std::size_t i) {
        // Counts strongly red pixels in a 22 by 21 block, x 10 to 31 and y within 10 of the row's
        // middle, 462 pixels in all; more than 40 means a ticked box is drawn there.
        const double middle = sheet->subviews()[i]->frame().y() + HVMessageCell::kHeight / 2;
        std::size_t red = 0;
        for (int x = 10; x < 32; ++x)
            for (int y = static_cast<int>(middle) - 10; y <= static_cast<int>(middle) + 10; ++y) {
                const auto c = picture->pixelColor(x, y);
                if (c.red() > 0.7 && c.green() < 0.4 && c.blue() < 0.4)
                    ++red;
            }
        return red;
    };
    EXPECT_GT(redAtTheLeft(3), 40u);
    // Rows outside edit mode keep their box left of the sheet, so none of that block is red, the
    // dark row included.
    for (const std::size_t i : {0u, 1u, 2u, 4u})
        EXPECT_EQ(redAtTheLeft(i), 0u) << messages[i].messageID;
}

} // namespace
