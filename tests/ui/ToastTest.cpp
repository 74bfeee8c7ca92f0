/*
 * Shows a toast for two seconds and checks that it is the visible toast, attached to the fixture
 * window, still present at 1.9 s and gone by 2.9 s.
 */
#include "UiTestSupport.h"

#include "platform/ui/Toast.h"

#include <gmock/gmock.h>

using namespace platform;

namespace {

class ToastTest : public uitest::UiTest {};

TEST_F(ToastTest, ToastShowsForItsDurationThenGoes) {
    auto toast = Toast::show("Added to basket", 2);
    ASSERT_EQ(Toast::visibleToast(), toast);
    EXPECT_EQ(toast->message(), "Added to basket");
    EXPECT_EQ(toast->superview(), window.get());
    advance(1.9);
    EXPECT_NE(Toast::visibleToast(), nullptr);
    advance(1);
    EXPECT_EQ(Toast::visibleToast(), nullptr);
}

} // namespace
