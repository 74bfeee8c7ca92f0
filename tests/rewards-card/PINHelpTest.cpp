// The PIN help page: its title, the number picked out in the brand red, paragraphs shown whole and
// apart, and the call alert ("No" does nothing, "Yes" hands the number to the phone).
#include "CardTestSupport.h"

#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "rewards/HVRewardsPINVC_iphone.h"
#include "rewards/HVRewardsStyle.h"

#include <gtest/gtest.h>

namespace {

using platform::RunLoop;

// Reaches the help page the way a member does: open the card screen, then tap its no-PIN button.
class PINHelpTest : public cardtest::CardFixture {
protected:
    // Returns null if the card screen can't be opened, or if the controller on top after the tap
    // isn't the help page. Callers assert on the result.
    std::shared_ptr<HVRewardsPINVC_iphone> openHelp() {
        auto screen = openCard();
        if (!screen)
            return nullptr;
        screen->buttonForAction("onNoPINAction")
            ->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        // One second of virtual time lets the push finish before the top controller is read.
        RunLoop::main().advance(1);
        return std::dynamic_pointer_cast<HVRewardsPINVC_iphone>(rewardsTab()->topViewController());
    }
};

TEST_F(PINHelpTest, PicksOutTheNumberAndSizesTheParagraphs) {
    auto help = openHelp();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->title(), "I DON'T HAVE A PIN");
    const auto& text = help->firstParagraphLabel()->attributedText();
    ASSERT_TRUE(text);
    const std::string& string = text->string();
    // Both written forms of the number must appear. Their first and last characters must be red,
    // while the text's first character is not, so the colour covers the number and not the whole
    // paragraph.
    for (const std::string form :
         {HVRewardsPINVC_iphone::kPhoneLetters, HVRewardsPINVC_iphone::kPhoneDigits}) {
        const auto at = string.find(form);
        ASSERT_NE(at, std::string::npos) << form;
        EXPECT_EQ(text->colorAt(at), rewardsstyle::red()) << form;
        EXPECT_EQ(text->colorAt(at + form.size() - 1), rewardsstyle::red()) << form;
    }
    EXPECT_NE(text->colorAt(0), rewardsstyle::red());
    // As drawn: every paragraph shows all its lines, whole, and none lies over another or the call
    // button.
    shell.window->layoutIfNeeded();
    std::vector<std::pair<std::string, platform::Rect>> placed;
    for (const auto& label :
         {help->firstParagraphLabel(), help->secondParagraphLabel(), help->thirdParagraphLabel()}) {
        SCOPED_TRACE(label->text());
        const auto layout = label->currentLayout();
        EXPECT_GE(layout->lineCount(), 2);
        // A line count equal to the total line count means no line was truncated.
        EXPECT_EQ(layout->lineCount(), layout->totalLineCount()) << "no line cut off";
        EXPECT_LE(layout->size().height, label->bounds().height());
        EXPECT_LE(layout->size().width, label->bounds().width());
        EXPECT_LT(label->bounds().height(), 200);
        // Frames are converted into the help view's coordinates so that rectangles from different
        // parents can be compared.
        placed.emplace_back(label->text(), label->convertRectToView(label->bounds(), help->view().get()));
    }
    const auto& call = *help->callButton();
    placed.emplace_back("call button", call.convertRectToView(call.bounds(), help->view().get()));
    // Every pair among the four rectangles (three paragraphs and the call button) is checked, and
    // both names are reported on a failure.
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            EXPECT_FALSE(placed[i].second.intersects(placed[j].second))
                << placed[i].first << " / " << placed[j].first;
}

TEST_F(PINHelpTest, CallsCustomerServiceOnlyOnYes) {
    auto help = openHelp();
    ASSERT_TRUE(help);
    help->callButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    // Half a second of virtual time lets the alert appear before it is looked up.
    RunLoop::main().advance(0.5);
    auto alert = platform::AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Call Customer Service?");
    EXPECT_EQ(alert->message(), HVRewardsPINVC_iphone::kPhoneDigits);
    EXPECT_TRUE(platform::AlertView::pressButtonWithTitle("No"));
    RunLoop::main().advance(0.5);
    // After "No", the launcher has recorded nothing, so no call was handed on.
    EXPECT_TRUE(launcher->launched().empty());

    // The button is tapped again because the first alert was dismissed.
    help->callButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    RunLoop::main().advance(0.5);
    EXPECT_TRUE(platform::AlertView::pressButtonWithTitle("Yes"));
    RunLoop::main().advance(0.5);
    // After "Yes", exactly one URL reaches the launcher, and it is a tel: URL for the number.
    ASSERT_EQ(launcher->launched().size(), 1u);
    EXPECT_EQ(launcher->launched().front(), "tel:18005866721");
}

} // namespace
