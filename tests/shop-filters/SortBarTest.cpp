// The sort bar and its table-cell form: which sort each tap asks for, the activation looks, the
// pressed looks, and a bar without a delegate.
#include "ShopFiltersTestSupport.h"

#include "shop/HVSortView.h"
#include "shop/HVSortViewCell.h"

#include "shell/widgets/HVWidgetColor.h"

#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

using namespace platform;
using UiColor = platform::Color;
using namespace shopfilterstest;

namespace {

// Records each sort the bar asks for as a short phrase, in call order, for comparison with a
// case's expected list.
class RecordingSorter : public HVSortViewDelegate {
public:
    void sortPriceAscending() override { heard.push_back("price ascending"); }
    void sortPriceDescending() override { heard.push_back("price descending"); }
    void sortBestSellers() override { heard.push_back("best sellers"); }
    void sortReleaseDateAscending() override { heard.push_back("release ascending"); }
    void sortReleaseDateDescending() override { heard.push_back("release descending"); }
    std::vector<std::string> heard;
};

// Price, BestSellers and ReleaseDate are taps through the window. The two Activate steps call the
// bar directly.
enum class Step { Price, BestSellers, ReleaseDate, ActivatePriceDescending, ActivateBestSellers };

// The inactive label colour, converted from HVUtils' red so it compares equal to the label's
// colour.
UiColor red() {
    return HVWidgetColor::ui(HVUtils::RedColor());
}

class SortBarTest : public ShopTest {
protected:
    // The bar as the search screen sets it up.
    std::shared_ptr<HVSortView> sceneBar(bool withDelegate = true) {
        auto bar = HVSortView::create(Rect(0, 100, 320, 40));
        // Without a delegate the bar is set up the same way, but no sort requests are recorded.
        if (withDelegate)
            bar->setDelegate(sorter);
        // setUpSortView runs after the delegate is set and before the bar goes on the window, as
        // on the search screen.
        bar->setUpSortView();
        window->addSubview(bar);
        window->layoutIfNeeded();
        return bar;
    }
    // Runs one step on the given bar. Taps need the bar on the window; activations do not.
    void run(HVSortView& bar, Step step) {
        switch (step) {
        case Step::Price:
            tap(*bar.sortPriceButton());
            break;
        case Step::BestSellers:
            tap(*bar.sortBestSellersButton());
            break;
        case Step::ReleaseDate:
            tap(*bar.sortReleaseDateButton());
            break;
        case Step::ActivatePriceDescending:
            bar.activatePriceDescending();
            break;
        case Step::ActivateBestSellers:
            bar.activateBestSellers();
            break;
        }
    }
    std::shared_ptr<RecordingSorter> sorter = std::make_shared<RecordingSorter>();
};

TEST_F(SortBarTest, EachTapAsksForTheSortItsDirectionGives) {
    using S = Step;
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> heard;
    };
    // The tap sequences show the rules. Price starts ascending and flips on each tap. Release date
    // starts descending. An activation sets the direction without telling anyone. A sort keeps its
    // direction while another is active. An active best sellers ignores taps until another sort is
    // chosen.
    const Case cases[] = {
        {"price flips from ascending",
         {S::Price, S::Price, S::Price},
         {"price ascending", "price descending", "price ascending"}},
        {"the first release date tap is newest first",
         {S::ReleaseDate, S::ReleaseDate},
         {"release descending", "release ascending"}},
        {"after activating price descending a tap goes ascending",
         {S::ActivatePriceDescending, S::Price},
         {"price ascending"}},
        {"a direction is kept while another sort is active",
         {S::Price, S::BestSellers, S::Price},
         {"price ascending", "best sellers", "price descending"}},
        {"active best sellers ignores taps until another sort is chosen",
         {S::ActivateBestSellers, S::BestSellers, S::BestSellers, S::ReleaseDate, S::BestSellers},
         {"release descending", "best sellers"}},
        {"a tapped best sellers ignores the next tap", {S::BestSellers, S::BestSellers}, {"best sellers"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sorter->heard.clear();
        // Each case gets a new bar and a cleared list, so no direction carries over from an
        // earlier case.
        auto bar = sceneBar();
        for (Step step : c.steps)
            run(*bar, step);
        EXPECT_EQ(c.heard, sorter->heard);
        bar->removeFromSuperview();
    }
}

TEST_F(SortBarTest, ActivationsGiveTheLookOfASortAndTellNobody) {
    struct Case {
        const char* name;
        // A pointer to a member function, so one loop can drive every activation.
        void (HVSortView::*activate)();
        const char* priceImage;
        const char* releaseImage;
        bool priceWhite, bestSellersWhite, releaseWhite;
    };
    const Case cases[] = {
        {"price ascending", &HVSortView::activatePriceAscending, "price_sort_background_up", nullptr, true,
         false, false},
        {"price descending", &HVSortView::activatePriceDescending, "price_sort_background_down", nullptr,
         true, false, false},
        {"release date ascending", &HVSortView::activateReleaseDateAscending, nullptr,
         "release_date_sort_background_up", false, false, true},
        {"release date descending", &HVSortView::activateReleaseDateDescending, nullptr,
         "release_date_sort_background_down", false, false, true},
        {"best sellers", &HVSortView::activateBestSellers, nullptr, nullptr, false, true, false},
    };
    auto bar = sceneBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ((*bar).*c.activate)();
        // Only the active sort with a direction gets a background image. The other buttons show
        // none.
        EXPECT_EQ(c.priceImage ? Image::imageNamed(c.priceImage) : nullptr,
                  bar->sortPriceButton()->backgroundImageForState(ControlState::Normal));
        EXPECT_EQ(c.releaseImage ? Image::imageNamed(c.releaseImage) : nullptr,
                  bar->sortReleaseDateButton()->backgroundImageForState(ControlState::Normal));
        EXPECT_EQ(c.priceWhite ? UiColor::whiteColor() : red(), bar->sortPriceLabel()->textColor());
        EXPECT_EQ(c.bestSellersWhite ? UiColor::whiteColor() : red(),
                  bar->sortBestSellersLabel()->textColor());
        EXPECT_EQ(c.releaseWhite ? UiColor::whiteColor() : red(), bar->sortReleaseDateLabel()->textColor());
        EXPECT_EQ(c.bestSellersWhite, bar->sortBestSellersButton()->isSelected());
        // Best sellers is selected and stops taking touches while active, which is why taps on it
        // are ignored in the test above.
        EXPECT_EQ(!c.bestSellersWhite, bar->sortBestSellersButton()->isUserInteractionEnabled());
        // Whatever is activated, exactly one of the three sorts is selected.
        EXPECT_EQ(1, int(bar->priceSortSelected()) + int(bar->bestSellersSortSelected()) +
                         int(bar->releaseDateSortSelected()));
    }
    // The activations on one bar, in sequence, asked the delegate for nothing.
    EXPECT_TRUE(sorter->heard.empty());
    // Without the artwork, expected and actual images above could both be null and the comparisons
    // would prove nothing.
    ASSERT_TRUE(Image::imageNamed("price_sort_background_up")) << "the artwork is in the resources";
}

TEST_F(SortBarTest, PressesColourTheLabelsAndAPressLetGoPutsThemBack) {
    auto bar = sceneBar();
    // With release date active, its label is white and the other two are red before any press.
    bar->activateReleaseDateDescending();
    // Pressing the active Release Date keeps its label red; Price and Best Sellers go white.
    bar->onPriceHighlighted();
    bar->onBestSellersHighlighted();
    bar->onReleaseDateHighlighted();
    EXPECT_EQ(UiColor::whiteColor(), bar->sortPriceLabel()->textColor());
    EXPECT_EQ(UiColor::whiteColor(), bar->sortBestSellersLabel()->textColor());
    EXPECT_EQ(red(), bar->sortReleaseDateLabel()->textColor());
    // Cancelling each press puts back the colours the active sort had: release date white, the
    // others red.
    bar->onPriceHighlightedCanceled();
    bar->onBestSellersHighlightedCanceled();
    bar->onReleaseDateHighlightedCanceled();
    EXPECT_EQ(red(), bar->sortPriceLabel()->textColor());
    EXPECT_EQ(red(), bar->sortBestSellersLabel()->textColor());
    EXPECT_EQ(UiColor::whiteColor(), bar->sortReleaseDateLabel()->textColor());

    // Through the window: a finger that leaves the button lets go without a sort.
    const Point price =
        bar->sortPriceButton()->convertPointToView(bar->sortPriceButton()->bounds().center(), nullptr);
    // A real touch down on Price turns its label white before any lift.
    window->touchDown(1, price);
    EXPECT_EQ(UiColor::whiteColor(), bar->sortPriceLabel()->textColor());
    // The finger moves 200 points below the button, so the lift happens outside and is not a tap.
    window->touchMove(1, {price.x, price.y + 200});
    window->touchUp(1, {price.x, price.y + 200});
    // The label returns to red and no sort is asked for, yet the press itself was logged.
    EXPECT_EQ(red(), bar->sortPriceLabel()->textColor());
    EXPECT_TRUE(sorter->heard.empty());
    EXPECT_NE(std::string::npos, TouchEventManager::touchLog().find("-[HVSortView onPriceHighlighted:]"));
}

TEST_F(SortBarTest, ABarWithoutADelegateOnlyRestyles) {
    auto bar = sceneBar(false);
    // With no delegate, the tap still selects price ascending and restyles the label.
    tap(*bar->sortPriceButton());
    EXPECT_TRUE(bar->priceSortSelected());
    EXPECT_TRUE(bar->priceSortAscending());
    EXPECT_EQ(UiColor::whiteColor(), bar->sortPriceLabel()->textColor());
    // Choosing release date deselects price, and the action is logged even with no one to tell.
    tap(*bar->sortReleaseDateButton());
    EXPECT_TRUE(bar->releaseDateSortSelected());
    EXPECT_FALSE(bar->priceSortSelected());
    EXPECT_NE(std::string::npos, TouchEventManager::touchLog().find("-[HVSortView onSortReleaseDate:]"));
}

TEST_F(SortBarTest, TheSetUpAndTheBarMadeInCodeDifferOnlyInTheReleaseDateDirection) {
    auto scene = sceneBar();
    // The set-up bar's labels carry a line break, and no sort is selected after setUpSortView.
    EXPECT_EQ("Best\nSellers", scene->sortBestSellersLabel()->text());
    EXPECT_EQ("Release\nDate", scene->sortReleaseDateLabel()->text());
    EXPECT_FALSE(scene->priceSortSelected() || scene->bestSellersSortSelected() ||
                 scene->releaseDateSortSelected());

    // A bar made in code rather than by setUpSortView: its first release date tap asks ascending,
    // where the set-up bar asks descending.
    auto made = HVSortView::init();
    made->setDelegate(sorter);
    window->addSubview(made);
    EXPECT_EQ("Release\nDate", made->sortReleaseDateLabel()->text());
    tap(*made->sortReleaseDateButton());
    tap(*made->sortPriceButton());
    // Price still starts ascending on the code-made bar, so only the release date direction
    // differs.
    EXPECT_EQ((std::vector<std::string>{"release ascending", "price ascending"}), sorter->heard);
}

TEST_F(SortBarTest, TheCellFormOnlyRestyles) {
    // The cell form is loaded from its nib and has no delegate set.
    auto cell = std::dynamic_pointer_cast<HVSortViewCell>(SceneRegistry::shared().loadNib("HVSortViewCell"));
    ASSERT_TRUE(cell);
    window->addSubview(cell);
    window->layoutIfNeeded();
    // Three price taps go up, down, up, using images with different names from the bar's.
    const char* expected[] = {"sort_background_up", "sort_background_down", "sort_background_up"};
    for (const char* image : expected) {
        tap(*cell->sortPriceButton());
        EXPECT_EQ(Image::imageNamed(image),
                  cell->sortPriceButton()->backgroundImageForState(ControlState::Normal));
    }
    EXPECT_TRUE(cell->priceSortAscending());

    // Best Sellers shows selected and stays tappable; Release Date has no direction.
    tap(*cell->sortBestSellingButton());
    // Selecting best selling clears the price background image.
    EXPECT_TRUE(cell->sortBestSellingButton()->isSelected());
    EXPECT_TRUE(cell->bestSellingSortSelected());
    EXPECT_EQ(nullptr, cell->sortPriceButton()->backgroundImageForState(ControlState::Normal));
    // Unlike the bar, a second tap on best selling is accepted and it stays selected.
    tap(*cell->sortBestSellingButton());
    EXPECT_TRUE(cell->sortBestSellingButton()->isSelected());
    // Release date takes the selection from best selling. Its label turns white and best selling's
    // turns red.
    tap(*cell->sortReleaseDateButton());
    EXPECT_TRUE(cell->sortReleaseDateButton()->isSelected());
    EXPECT_FALSE(cell->sortBestSellingButton()->isSelected());
    EXPECT_EQ(UiColor::whiteColor(), cell->sortReleaseDateLabel()->textColor());
    EXPECT_EQ(red(), cell->sortBestSellingLabel()->textColor());
}

TEST_F(SortBarTest, TheBarsAreDrawn) {
    auto page = std::make_shared<View>(Rect(0, 0, 320, 140));
    page->setBackgroundColor(UiColor::fromRGB255(239, 235, 237));
    auto first = HVSortView::create(Rect(0, 10, 320, 40));
    first->setUpSortView();
    auto second = HVSortView::create(Rect(0, 55, 320, 40));
    second->setUpSortView();
    // The three bars show nothing active, price ascending, and best sellers.
    second->activatePriceAscending();
    auto third = HVSortView::create(Rect(0, 100, 320, 40));
    third->setUpSortView();
    third->activateBestSellers();
    for (const auto& bar : {first, second, third})
        page->addSubview(bar);
    page->layoutIfNeeded();
    // The page is drawn at scale 2, so each pixel coordinate below is twice the point: x 20 is
    // point 10.
    const ImagePtr shot = ViewRenderer::snapshot(*page, 2.0);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot->writePng(pictureFolder() / "sort-bars.png"));
    // The active Price of the second bar is red, the same place on the first white.
    EXPECT_EQ(UiColor::whiteColor(), shot->pixelColor(20, 2 * 12));
    // Pixel y 114 is point 57, two points into the second bar at y 55. The first check used y 24,
    // two points into the first bar at y 10.
    const UiColor active = shot->pixelColor(20, 2 * 57);
    EXPECT_GT(active.red(), 0.85);
    EXPECT_LT(active.green(), 0.35);
}

} // namespace
