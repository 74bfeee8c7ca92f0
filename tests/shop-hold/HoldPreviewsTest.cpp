// The hold screen's three panes and the store card's looks draw with their texts inside their
// labels; the drawings go to hold-previews/ in the build folder for a look.
#include "HoldTestSupport.h"

#include "platform/net/FakeTransport.h"
#include "platform/render/ViewRenderer.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

using namespace holdtest;

namespace {

// HV_BINARY_DIR is used when it is set and not empty, else the current folder; hold-previews is
// created under it if missing.
std::filesystem::path previewFolder() {
    const char* binary = std::getenv("HV_BINARY_DIR");
    auto folder = std::filesystem::path(binary && *binary ? binary : ".") / "hold-previews";
    std::filesystem::create_directories(folder);
    return folder;
}

// Every visible one-line label under `root` whose text is wider than the label.
std::vector<std::string> cutLabels(platform::View& root) {
    std::vector<std::string> cut;
    // A std::function lets the lambda call itself to walk the tree.
    std::function<void(platform::View&)> walk = [&](platform::View& view) {
        // Hidden or fully transparent views are skipped together with everything under them.
        if (view.isHidden() || view.alpha() == 0)
            return;
        if (auto* label = dynamic_cast<platform::Label*>(&view); label && label->numberOfLines() == 1) {
            // Measured against a very wide bound so the text's full one-line width comes back,
            // rounded up.
            const double needed = std::ceil(label->sizeThatFits({10000, 100}).width);
            // Empty labels are ignored, and up to one point of overflow is let pass.
            if (!label->text().empty() && needed > label->frame().width() + 1)
                cut.push_back(label->text());
        }
        for (const auto& subview : view.subviews())
            walk(*subview);
    };
    walk(root);
    return cut;
}

class HoldPreviewsTest : public HoldFixture {};

TEST_F(HoldPreviewsTest, ThePanesDrawWithTheirTextsWhole) {
    // The hold is answered so the third pane can be reached; each pane is checked, then the whole
    // window is drawn at scale 2.
    transport->on("POST", "stores/holds", platform::FakeTransport::Reply::json(R"({"HoldNumber":"H7001"})"));
    auto screen = pushHold(riversideStore(), emberTrail(), 1);
    fillForm(*screen, "Robin", "Okafor", "robin@example.com", "5415550142");
    // Drawn with the keyboard down and the layout settled.
    screen->hideKeyboard();
    advance(1.0);
    const auto folder = previewFolder();
    const auto shoot = [&](const std::string& name) {
        screen->view()->layoutIfNeeded();
        EXPECT_TRUE(cutLabels(*screen->view()).empty()) << name;
        EXPECT_TRUE(platform::ViewRenderer::writePng(*shell->window, folder / (name + ".png"), 2.0)) << name;
    };
    shoot("hold-details");
    pressContinue(*screen);
    ASSERT_TRUE(screen->confirmInformationOpen());
    shoot("hold-summary");
    tap(*screen->finishedBtn());
    settle();
    advance(1.0);
    ASSERT_TRUE(screen->requestSentOpen());
    shoot("hold-submitted");
}

TEST_F(HoldPreviewsTest, TheCardsLooksDrawWithTheirTextsWhole) {
    const auto folder = previewFolder();
    struct Case {
        const char* name;
        std::function<void(HVStoreView&)> present;
        bool holdable;
    };
    const std::vector<Case> cases = {
        {"card-basic", &HVStoreView::basicStoreView, false},
        {"card-arrow", &HVStoreView::basicStoreViewWithDisclosureArrow, false},
        {"card-trade", &HVStoreView::basicStoreForTradeCenterWithoutDistance, false},
        {"card-home", &HVStoreView::homeStoreView, false},
        {"card-product", &HVStoreView::productAvailability, true},
        {"card-product-none", &HVStoreView::productAvailability, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = riversideStore();
        // The case's holdable flag goes into both variants, so the two product cards differ only
        // in it.
        store->setAvailability({{"New", variant(VariantCondition::New, true, c.holdable)},
                                {"Pre-Owned", variant(VariantCondition::PreOwned, c.holdable, true)}});
        auto card = HVStoreView::initWithStore(store);
        c.present(*card);
        // The page is the card's height plus 20, and the card sits at y 10, leaving a 10-point
        // gray margin above and below.
        auto page = std::make_shared<platform::View>(platform::Rect(0, 0, 320, card->frame().height() + 20));
        page->setBackgroundColor(platform::Color::fromRGB255(230, 230, 230));
        card->setFrame(platform::Rect(0, 10, 320, card->frame().height()));
        page->addSubview(card);
        page->layoutIfNeeded();
        // Only the card is checked for cut labels; the page is drawn as a whole.
        EXPECT_TRUE(cutLabels(*card).empty());
        EXPECT_TRUE(platform::ViewRenderer::writePng(*page, folder / (std::string(c.name) + ".png"), 2.0));
    }
}

} // namespace
