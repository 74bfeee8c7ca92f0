// The store details draw with their texts whole, with and without the check-in control and as the
// home store; the drawings go to store-detail-previews/ in the build folder for a look.
#include "StoreDetailTestSupport.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

using namespace storedetailtest;
using platform::FakeTransport;

std::filesystem::path previewFolder() {
    const char* binary = std::getenv("HV_BINARY_DIR");
    // An unset or empty HV_BINARY_DIR falls back to the current folder.
    auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "store-detail-previews";
    // Creates the folder if it is missing; an existing folder is left as it is.
    std::filesystem::create_directories(folder);
    return folder;
}

// Every visible one-line label under `root` whose text is wider than the label.
std::vector<std::string> cutLabels(platform::View& root) {
    std::vector<std::string> cut;
    std::function<void(platform::View&)> walk = [&](platform::View& view) {
        // A hidden or fully transparent view is skipped together with everything under it.
        if (view.isHidden() || view.alpha() == 0)
            return;
        if (auto* label = dynamic_cast<platform::Label*>(&view); label && label->numberOfLines() == 1) {
            // The label is measured with room to spare and rounded up. It counts as cut only when
            // it needs more than its frame width plus one point, and empty texts are ignored.
            const double needed = std::ceil(label->sizeThatFits({10000, 100}).width);
            if (!label->text().empty() && needed > label->frame().width() + 1)
                cut.push_back(label->text());
        }
        for (const auto& subview : view.subviews())
            walk(*subview);
    };
    walk(root);
    return cut;
}

class StoreDetailPreviewsTest : public StoreDetailFixture {};

TEST_F(StoreDetailPreviewsTest, TheScreenDrawsWithItsTextsWhole) {
    auto store = sampleStore();
    store->setHours(
        {"Sun 09:30AM-08:00PM", "Mon 09:30AM-08:00PM", "Tue 09:30AM-08:00PM", "Wed 09:30AM-08:00PM"});
    // The store is one mile away, within the range check's 4.5 miles, so the control shows, as
    // asserted below.
    transport->on("GET", "/stores", FakeTransport::Reply::json(storesAnswer({{"1001", 1.0}})));
    auto screen = open(store, false, GeoCoordinate{kStoreLatitude + kMileOfLatitude, kStoreLongitude});
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->checkInControl()->isHidden());
    const auto folder = previewFolder();
    const auto shoot = [&](const std::string& name) {
        // Layout first, so the frames measured and drawn are current.
        screen->view()->layoutIfNeeded();
        const auto cut = cutLabels(*screen->view());
        EXPECT_TRUE(cut.empty()) << name << ": " << (cut.empty() ? "" : cut.front());
        EXPECT_TRUE(platform::ViewRenderer::writePng(*shell->window, folder / (name + ".png"), 2.0)) << name;
    };
    shoot("details-check-in");
    // The home-store layout gets half a second to settle before it is drawn.
    screen->handleSetHomeStore();
    advance(0.5);
    shoot("details-home-store");
    const auto& scroll = *screen->scrollView();
    // The content is scrolled to its end: its height minus the visible height, clamped at 0 when
    // everything already fits.
    screen->scrollView()->setContentOffset(
        {0, std::max(0.0, scroll.contentSize().height - scroll.bounds().height())}, false);
    advance(0.5);
    shoot("details-home-store-scrolled");
}

} // namespace
