// Permission questions come up as an alert over the window; the button tapped is the answer.
#include "shell/HVAlertPermissionPrompter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/ServiceSettings.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using platform::AlertView;
using platform::PermissionKind;
using platform::PermissionPrompter;

class HVAlertPermissionPrompterTest : public ::testing::Test {
protected:
    void TearDown() override {
        AlertView::dismissAll();
        platform::ServiceSettings::clearOverrides();
    }
    HVAlertPermissionPrompter prompter;
};

struct ButtonCase {
    const char* button;
    bool allowed;
};

class HVAlertPermissionPrompterButtonTest : public HVAlertPermissionPrompterTest,
                                            public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(HVAlertPermissionPrompterButtonTest, TheTappedButtonIsTheAnswer) {
    auto window = std::make_shared<platform::Window>();
    window->makeKeyAndVisible();
    std::optional<bool> answer;
    int answers = 0;
    prompter.ask(PermissionKind::Camera, [&](bool allowed) {
        answer = allowed;
        ++answers;
    });
    auto alert = AlertView::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->superview(), window.get());
    EXPECT_EQ(alert->title(), PermissionPrompter::message(PermissionKind::Camera));
    EXPECT_FALSE(answer) << "no answer before a button is tapped";

    ASSERT_TRUE(AlertView::pressButtonWithTitle(GetParam().button));
    EXPECT_EQ(answer, GetParam().allowed);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(AlertView::visibleAlert());
}

INSTANTIATE_TEST_SUITE_P(Buttons, HVAlertPermissionPrompterButtonTest,
                         ::testing::Values(ButtonCase{HVAlertPermissionPrompter::kAllowTitle, true},
                                           ButtonCase{HVAlertPermissionPrompter::kDenyTitle, false}),
                         [](const ::testing::TestParamInfo<ButtonCase>& info) {
                             return std::string(info.param.allowed ? "Allow" : "DontAllow");
                         });

TEST_F(HVAlertPermissionPrompterTest, TwoQuestionsComeUpInTurn) {
    auto window = std::make_shared<platform::Window>();
    window->makeKeyAndVisible();
    std::vector<std::pair<PermissionKind, bool>> answers;
    prompter.ask(PermissionKind::Location,
                 [&](bool allowed) { answers.emplace_back(PermissionKind::Location, allowed); });
    prompter.ask(PermissionKind::Calendar,
                 [&](bool allowed) { answers.emplace_back(PermissionKind::Calendar, allowed); });
    ASSERT_TRUE(AlertView::pressButtonWithTitle(HVAlertPermissionPrompter::kDenyTitle));
    ASSERT_TRUE(AlertView::visibleAlert());
    EXPECT_EQ(AlertView::visibleAlert()->title(), PermissionPrompter::message(PermissionKind::Calendar));
    ASSERT_TRUE(AlertView::pressButtonWithTitle(HVAlertPermissionPrompter::kAllowTitle));
    EXPECT_EQ(answers, (std::vector<std::pair<PermissionKind, bool>>{{PermissionKind::Location, false},
                                                                     {PermissionKind::Calendar, true}}));
}

TEST_F(HVAlertPermissionPrompterTest, WithoutAWindowTheSettingAnswersOnTheNextTurn) {
    ASSERT_EQ(platform::Window::keyWindow(), nullptr);
    platform::ServiceSettings::setOverride(platform::ServiceSettings::kPermissionAnswerKey, "deny");
    std::optional<bool> answer;
    prompter.ask(PermissionKind::Location, [&](bool allowed) { answer = allowed; });
    EXPECT_FALSE(AlertView::visibleAlert());
    EXPECT_FALSE(answer);
    platform::RunLoop::main().runPending();
    EXPECT_EQ(answer, false);
}

} // namespace
