// The device estimate's page under the condition guide: on the short screen the guide takes the
// navigation bar away while it is open, and the page under it keeps its place on the screen, frame by
// frame, through the guide's coming and going.
#include "trade-device/TradeDeviceTestSupport.h"

#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

#include <cmath>

namespace {

using namespace devicetest;

class ConditionGuidePageTest : public DeviceFixture {
protected:
    void TearDown() override {
        platform::Screen::main().setBounds(platform::Rect(0, 0, 320, 568));
        DeviceFixture::TearDown();
    }
    void useScreenHeight(double height) {
        platform::Screen::main().setBounds(platform::Rect(0, 0, 320, height));
        shell->window->setFrame(platform::Rect(0, 0, 320, height));
    }
    // Where the top of the page's content shows in the window in the frame drawn now.
    double drawnContentTop(const platform::ScrollView& page) {
        shell->window->layoutIfNeeded();
        double y = -page.presentationContentOffset().y;
        for (const platform::View* view = &page; view->superview(); view = view->superview())
            y += view->presentationFrame().minY() - view->superview()->layer().presentation().bounds.origin.y;
        return y;
    }
};

TEST_F(ConditionGuidePageTest, APageAtItsEndStaysInPlaceWhileTheGuideComesAndGoes) {
    for (const double height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        useScreenHeight(height);
        auto estimate = pushDevice(lumenPhone());
        ASSERT_TRUE(estimate);
        auto& page = *estimate->deviceOfferScrollView();
        page.setContentOffset({0, page.maximumContentOffset().y});
        advance(0.5);
        const double start = drawnContentTop(page);

        const auto watch = [&](double seconds) {
            for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) {
                advance(1.0 / 60);
                EXPECT_NEAR(drawnContentTop(page), start, 1e-6) << "frame " << frame;
            }
        };
        estimate->onShowConditionAction();
        watch(1);
        ASSERT_TRUE(estimate->conditionViewOpen());
        EXPECT_EQ(navigation->isNavigationBarHidden(), height < 568);
        tapView(*shell->window, *estimate->conditionCloseButton());
        watch(1.5);
        ASSERT_FALSE(navigation->isNavigationBarHidden());
        EXPECT_EQ(page.contentOffset().y, page.maximumContentOffset().y) << "the page at its end again";
    }
}

} // namespace
