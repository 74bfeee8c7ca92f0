/*
 * Checks how an action sheet numbers its buttons and answers a press: the handler receives the
 * pressed title's index, and the sheet closes.
 */
#include "UiTestSupport.h"

#include "platform/ui/ActionSheet.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class ActionSheetTest : public uitest::UiTest {};

TEST_F(ActionSheetTest, ActionSheetIndexesDestructiveFirstAndCancelLast) {
    auto sheet = std::make_shared<ActionSheet>("Share", std::weak_ptr<ActionSheetDelegate>(), "Cancel",
                                               "Remove", std::vector<std::string>{"Mail", "Message"});
    std::vector<int> chosen;
    sheet->setHandler([&](ActionSheet&, int index) { chosen.push_back(index); });
    sheet->showInView(window.get());
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    EXPECT_TRUE(ActionSheet::pressButtonWithTitle("Message"));
    // "Message" is index 2: Remove is 0, Mail is 1, Message is 2 and Cancel is 3.
    EXPECT_THAT(chosen, ElementsAre(2));
    EXPECT_EQ(ActionSheet::visibleSheet(), nullptr);
}

} // namespace
