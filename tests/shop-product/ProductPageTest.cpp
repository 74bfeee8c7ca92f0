// The product page: which buy buttons show and in what order, their prices and the title banner's
// texts, the title, the rating's stars on the clock, the age rating, and what moves with the scroll.
#include "ProductPageTestSupport.h"

#include "shell/widgets/HVCountingLabel.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/Preorder.h"
#include "core/model/ProductVariant.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "core/util/Money.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextView.h"

using namespace productpagetest;
using Page = HVProductDetailVC_iphone;
using platform::Json;

namespace {

// Names for the five buy-button views. shownButtons translates the page's shown views into these
// so cases can state the expected order.
enum Button { PreOwned, New, Download, PreOrderNew, PreOrderDownload };

// One product answer and what the page must show for it. An empty banner text means that banner
// label is blank.
struct VariantCase {
    const char* name;
    Json variants;
    std::vector<Button> shown;
    std::string firstBanner;
    std::string secondBanner;
    // labelText reports a hidden label as "<hidden>". The member layout counts as shown exactly
    // when the member price is not that.
    std::string condition;   // the pre-owned caption ("" when no pre-owned button)
    std::string memberPrice; // tag 43, or "<hidden>"
    std::string singlePrice; // tag 46, or "<hidden>"
    bool newEnabled = true;
    bool onlineOnly = false;
    // The variants the page keeps, in order, as "condition price".
    std::vector<std::string> kept = {};
    // A variant in the pre-order condition (no answer names it) joins the answer's.
    bool withPreOrderVariant = false;
};

// Used stands for PreOwned, matching the condition spelling in the answers, so kept lists read
// like the input. There is no default case, so the compiler can warn when a condition is added;
// Unknown falls through to the final return.
std::string conditionName(VariantCondition condition) {
    switch (condition) {
    case VariantCondition::New:
        return "New";
    case VariantCondition::PreOwned:
        return "Used";
    case VariantCondition::Digital:
        return "Digital";
    case VariantCondition::PreOrder:
        return "PreOrder";
    case VariantCondition::Download:
        return "Download";
    case VariantCondition::Refurbished:
        return "Refurbished";
    case VariantCondition::Unknown:
        break;
    }
    return "Unknown";
}

// Each variant the product keeps, in its order, as its condition and its price as plain text, for
// example "Used 39.99". A variant without a price shows "-".
std::vector<std::string> keptVariants(const Product& product) {
    std::vector<std::string> kept;
    for (const auto& variant : product.productsVariant()) {
        const auto price = variant->variantPrice();
        kept.push_back(conditionName(variant->variantCondition()) + " " +
                       (price ? price->plainText() : std::string("-")));
    }
    return kept;
}

// The order comes from shownBuyButtonViews, not from the table below it. Views are matched by
// pointer identity, and a shown view that is none of the five is skipped.
std::vector<Button> shownButtons(const Page& page) {
    std::vector<Button> shown;
    const std::vector<std::pair<std::shared_ptr<platform::View>, Button>> views = {
        {page.preOwnedBtnView(), PreOwned},
        {page.buyNewBtnView(), New},
        {page.downloadBtnView(), Download},
        {page.preOrderBtnView(), PreOrderNew},
        {page.preOrderDownloadBtnView(), PreOrderDownload}};
    for (const auto& shownView : page.shownBuyButtonViews())
        for (const auto& [view, button] : views)
            if (view == shownView)
                shown.push_back(button);
    return shown;
}

} // namespace

TEST_F(ProductPageTest, BuyButtonsFollowTheVariants) {
    // The page puts pre-owned before new before download whatever the answer's order, and keeps
    // only the first variant of a condition. A member price of 0 or equal to the price falls back
    // to the single price. A back-ordered download keeps its variant but shows no button.
    // Pre-release variants show only the two pre-order buttons.
    const std::vector<VariantCase> cases = {
        {"used, new and an available download, member price on the used copy",
         Json::array({variant("Digital", "A", 54.99), variant("New", "A", 59.99),
                      variant("Used", "A", 39.99, 35.99)}),
         {PreOwned, New, Download},
         "PRE-OWNED $39.99",
         "NEW $59.99",
         "PRE-OWNED",
         "$35.99",
         "<hidden>",
         true,
         false,
         {"Used 39.99", "New 59.99", "Digital 54.99"}},
        {"refurbished with a member price equal to the price",
         Json::array({variant("Refurbished", "A", 24.99, 24.99), variant("New", "A", 44.99, 40.49)}),
         {PreOwned, New},
         "PRE-OWNED $24.99",
         "NEW $44.99",
         "REFURBISHED",
         "<hidden>",
         "$24.99",
         true,
         false,
         {"Refurbished 24.99", "New 44.99"}},
        {"member price of 0 shows the price alone",
         Json::array({variant("Used", "A", 19.99, 0)}),
         {PreOwned},
         "PRE-OWNED $19.99",
         "",
         "PRE-OWNED",
         "<hidden>",
         "$19.99",
         true,
         false,
         {"Used 19.99"}},
        {"a second used copy, a download and a pre-order condition are dropped",
         Json::array({variant("Used", "A", 19.99), variant("Download", "A", 14.99),
                      variant("Used", "A", 9.99), variant("New", "A", 29.99)}),
         {PreOwned, New},
         "PRE-OWNED $19.99",
         "NEW $29.99",
         "PRE-OWNED",
         "<hidden>",
         "$19.99",
         true,
         false,
         {"Used 19.99", "New 29.99"},
         true},
        {"a download on back order shows no button but stays the page's download",
         Json::array({variant("New", "A", 29.99), variant("Digital", "BO", 24.99)}),
         {New},
         "NEW $29.99",
         "",
         "",
         "<hidden>",
         "<hidden>",
         true,
         false,
         {"New 29.99", "Digital 24.99"}},
        {"only a download: the third banner text never comes, the others stay empty",
         Json::array({variant("Digital", "A", 24.99)}),
         {Download},
         "DOWNLOAD $24.99",
         "",
         "",
         "<hidden>",
         "<hidden>",
         true,
         false,
         {"Digital 24.99"}},
        {"online only, the new copy not available: the new button is disabled",
         Json::array(
             {variant("New", "BO", 49.99, nullptr, true), variant("Digital", "A", 44.99, nullptr, true)}),
         {New, Download},
         "NEW $49.99",
         "DOWNLOAD $44.99",
         "",
         "<hidden>",
         "<hidden>",
         false,
         true,
         {"New 49.99", "Digital 44.99"}},
        {"pre-release: only the two pre-order buttons",
         Json::array({variant("Digital", "PR", 69.99), variant("New", "PR", 69.99, 62.99)}),
         {PreOrderNew, PreOrderDownload},
         "PRE-ORDER NEW $69.99",
         "PRE-ORDER DOWNLOAD $69.99",
         "",
         "<hidden>",
         "<hidden>",
         true,
         false,
         {"New 69.99", "Digital 69.99"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // answer() wraps the case's variants into a full product answer. Parsing it must succeed
        // before anything else is checked.
        auto product = Product::initWithSingleProductJSON(answer(c.variants));
        ASSERT_TRUE(product);
        // No answer names the pre-order condition, so that variant is put in front after parsing,
        // at 6499 cents. The kept list shows whether the page drops it.
        if (c.withPreOrderVariant) {
            auto preOrder = std::make_shared<ProductVariant>();
            preOrder->setVariantCondition(VariantCondition::PreOrder);
            preOrder->setVariantAvailability(VariantAvailability::Available);
            preOrder->setVariantPrice(Money::fromCents(6499));
            preOrder->setVariantSKU("SKU-PreOrder");
            auto variants = product->productsVariant();
            variants.insert(variants.begin(), preOrder);
            product->setProductsVariant(variants);
        }
        auto page = openProduct(product);
        ASSERT_TRUE(page);
        // Layout makes the frames current for the overlap check below.
        window->layoutIfNeeded();
        EXPECT_EQ(shownButtons(*page), c.shown);
        EXPECT_EQ(labelText(*page->bannerView(), Page::kBannerFirstPriceTag), c.firstBanner);
        EXPECT_EQ(labelText(*page->bannerView(), Page::kBannerSecondPriceTag), c.secondBanner);
        // The pre-owned button's labels are read only for cases that show that button.
        if (!c.condition.empty()) {
            EXPECT_EQ(labelText(*page->preOwnedBtnView(), Page::kConditionCaptionTag), c.condition);
            EXPECT_EQ(labelText(*page->preOwnedBtnView(), Page::kMemberPriceTag), c.memberPrice);
            EXPECT_EQ(labelText(*page->preOwnedBtnView(), Page::kSinglePriceTag), c.singlePrice);
            // The regular price and both captions show together with the member price, or not at
            // all.
            const bool memberLayout = c.memberPrice != "<hidden>";
            for (int tag : {Page::kRegularPriceTag, Page::kMemberCaptionTag, Page::kRegularCaptionTag})
                EXPECT_EQ(labelText(*page->preOwnedBtnView(), tag) != "<hidden>", memberLayout) << tag;
        }
        EXPECT_EQ(page->buyNewBtn()->isEnabled(), c.newEnabled);
        // The online-only notice counts as shown only when it is unhidden and taller than zero,
        // since a collapsed view can be unhidden yet zero tall.
        EXPECT_EQ(!page->onlineOnlyView()->isHidden() && page->onlineOnlyView()->frame().height() > 0,
                  c.onlineOnly);
        // Shown buttons stand one under the other, none overlapping.
        const auto shown = page->shownBuyButtonViews();
        // Each shown button's top must lie at or below the bottom of the one before it.
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_GE(shown[i]->frame().y(), shown[i - 1]->frame().maxY());
        // The product the page holds, after it dropped and reordered variants.
        EXPECT_EQ(keptVariants(*page->product()), c.kept);
    }
}

// A pre-order asks first when the customer's pre-orders hold this product: the ids are compared
// ignoring letter case, and nothing else (no part of either id is left out).
TEST_F(ProductPageTest, ASecondPreOrderIsAskedAboutWhenTheIdsDifferOnlyInCase) {
    struct Case {
        const char* preorderId;
        bool asked;
    };
    // A pre-order kept without a prefix reads as the catalogue's ("com-"), so it matches too.
    const Case cases[] = {
        {"com-10098", true},  {"COM-10098", true},  {"Com-10098", true},  {"10098", true},
        {"loy-10098", false}, {"LOY-10098", false}, {"com-10099", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preorderId);
        auto preorder = std::make_shared<Preorder>();
        preorder->setProductID(c.preorderId);
        // The customer's only pre-order carries the case's id.
        ServiceFacade::sharedInstance()->user()->setPreorders({preorder});
        auto product = answer(Json::array({variant("New", "PR", 69.99)}));
        // The product's key, which each pre-order id is compared with.
        product["ProductKey"] = "COM-10098";
        auto page = open(product);
        ASSERT_TRUE(page);
        // Tapping pre-order either raises an alert asking first or opens the cart overlay at once,
        // never both.
        page->preOrderBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
        EXPECT_EQ(platform::AlertView::visibleAlert() != nullptr, c.asked);
        EXPECT_EQ(page->cartOverlay() != nullptr, !c.asked);
        // Alerts and one second of run loop are cleared between cases, so each tap starts from a
        // clean page.
        platform::AlertView::dismissAll();
        advance(1);
    }
}

TEST_F(ProductPageTest, PreReleasePageHasNoStarsScoreOrPlaceToCheck) {
    // A single pre-release new variant, so there is no download pre-order button either.
    auto page = open(answer(Json::array({variant("New", "PR", 69.99)})));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->starsView()->isHidden());
    EXPECT_TRUE(page->scoreLbl()->isHidden());
    // Availability views count as collapsed rather than just hidden, so they take no room on the
    // page.
    EXPECT_TRUE(Page::isCollapsed(*page->nearbyAvailabilityView()));
    EXPECT_TRUE(Page::isCollapsed(*page->availabilityViewContainer()));
    EXPECT_TRUE(Page::isCollapsed(*page->preOrderDownloadBtnView()));
}

TEST_F(ProductPageTest, TitleIsDecodedOnThePageAndInTheBanner) {
    auto page = open(answer(Json::array({variant("New", "A", 29.99)})));
    ASSERT_TRUE(page);
    // The decoded title appears both on the page and in the banner. At the top of the page the
    // banner is fully transparent.
    EXPECT_EQ(page->gameTitle()->text(), "Tides & Tempests");
    EXPECT_EQ(labelText(*page->bannerView(), Page::kBannerNameTag), "Tides & Tempests");
    EXPECT_EQ(page->bannerView()->alpha(), 0);
    EXPECT_EQ(page->platformLbl()->text(), "Nova 5");
    EXPECT_EQ(page->publisherLbl()->text(), "Lanternfish Works");
    EXPECT_EQ(page->developerLbl()->text(), "Copperfield Studio");
    EXPECT_EQ(page->releaseDateLabel()->text(), "Release Date 03/14/2026");
    EXPECT_GT(page->gameTitle()->frame().height(), 0);
}

TEST_F(ProductPageTest, RatingOfNineFillsFourAndAHalfStarsInSteps) {
    auto page = open(answer(Json::array({variant("New", "A", 29.99)})));
    ASSERT_TRUE(page);
    // The page reads the answer's rating as half of it: nine gives 4.5 stars.
    EXPECT_FLOAT_EQ(page->rating(), 4.5f);
    // The counter rises half a star every 0.25/4.5 seconds, about 0.056, so nine steps reach 4.5
    // after about half a second.
    const double tick = 0.25 / 4.5;
    auto star = [&](int tag) {
        return std::dynamic_pointer_cast<platform::ImageView>(page->starsView()->viewWithTag(tag))->image();
    };
    const auto red = platform::Image::imageNamed("icon_star_red");
    const auto half = platform::Image::imageNamed("icon_star_half");
    ASSERT_TRUE(red && half);
    // The whole fill is over once the page has settled.
    EXPECT_FLOAT_EQ(page->ratingCounter(), 4.5f);
    for (int tag = 1; tag <= 4; ++tag)
        EXPECT_EQ(star(tag), red) << tag;
    EXPECT_EQ(star(5), half);
    EXPECT_EQ(page->scoreLbl()->text(), "4.5");

    // Watched from the start: each tick adds half a star.
    auto fresh = open(answer(Json::array({variant("New", "A", 29.99)})), false);
    ASSERT_TRUE(fresh);
    EXPECT_FLOAT_EQ(fresh->ratingCounter(), 0);
    for (int step = 1; step <= 9; ++step) {
        // Each step overshoots by a thousandth, so it lands just past a tick and not on its
        // boundary.
        advance(tick * 1.001);
        EXPECT_FLOAT_EQ(fresh->ratingCounter(), 0.5f * static_cast<float>(step)) << step;
    }
    advance(1);
    EXPECT_FLOAT_EQ(fresh->ratingCounter(), 4.5f) << "the fill stops at the rating";
}

TEST_F(ProductPageTest, RatingsReadAsHalfStarsWithinTheScale) {
    // Halved and kept within 0 to 5: 7 gives 3.5 and 14 gives 5, while negatives, a missing rating
    // and 0.4 give 0.
    const std::vector<std::pair<Json, float>> cases = {{7, 3.5f},  {8, 4.0f},  {-1, 0.0f}, {nullptr, 0.0f},
                                                       {14, 5.0f}, {-6, 0.0f}, {0.4, 0.0f}};
    for (const auto& [value, stars] : cases) {
        SCOPED_TRACE(value.dump());
        Json product = answer(Json::array({variant("New", "A", 29.99)}));
        if (value.is_null())
            product.erase("AverageRating");
        else
            product["AverageRating"] = value;
        auto page = open(product);
        ASSERT_TRUE(page);
        EXPECT_FLOAT_EQ(page->rating(), stars);
        // The rating view collapses exactly when the stars come to 0.
        EXPECT_EQ(Page::isCollapsed(*page->productRatingView()), stars == 0);
    }
}

TEST_F(ProductPageTest, AgeRatingShowsItsPictureAndTextDescriptors) {
    struct Case {
        Json rating;
        Json descriptors;
        std::string text;
        bool pictureShown;
    };
    // String descriptors are joined with ", " and the number is left out. No descriptors, empty or
    // missing, reads "No descriptors". The picture shows for T and Mature but not for Unrated or a
    // missing rating.
    const std::vector<Case> cases = {
        {"T", Json::array({"Fantasy Violence", "Mild Language", 3}), "Fantasy Violence, Mild Language", true},
        {"Mature", Json::array(), "No descriptors", true},
        {"Unrated", Json::array({"Blood"}), "Blood", false},
        {nullptr, nullptr, "No descriptors", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rating.dump());
        Json product = answer(Json::array({variant("New", "A", 29.99)}));
        product["EsrbRating"] = c.rating;
        product["EsrbDescriptors"] = c.descriptors;
        auto page = open(product);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->esrbTextView()->text(), c.text);
        EXPECT_EQ(!Page::isCollapsed(*page->esrbRatingView()), c.pictureShown);
    }
}

TEST_F(ProductPageTest, NoBoxArtCollapsesTheHeader) {
    // A missing box art, a URL to no_image.png and an empty URL each count as no art.
    for (const Json& art : {Json(nullptr), Json{{"LargeUrl", "https://127.0.0.1/images/no_image.png"}},
                            Json{{"LargeUrl", ""}}}) {
        SCOPED_TRACE(art.dump());
        Json product = answer(Json::array({variant("New", "A", 29.99)}));
        if (!art.is_null())
            product["BoxArt"] = art;
        auto page = open(product);
        ASSERT_TRUE(page);
        EXPECT_TRUE(Page::isCollapsed(*page->boxArtImg()));
        // With no art the header's height is set to 0.
        EXPECT_EQ(page->headerHeightConstraint()->constant(), 0);
    }
}

// The add-to-cart overlay and the hold choice lay the whole page, box art included, under the blur;
// only the sheet stands above it.
TEST_F(ProductPageTest, TheBlurCoversTheWholePageAndOnlyItsSheetLiesAbove) {
    struct Case {
        const char* name;
        int sheetTag;
        // A plain function pointer, which the captureless lambdas convert to.
        void (*show)(Page&);
    };
    const Case cases[] = {
        {"add-to-cart", Page::kCartOverlayTag,
         [](Page& page) { page.handlePurchaseBtn(page.buyNewBtn().get()); }},
        {"hold", Page::kHoldSheetTag,
         [](Page& page) {
             // Both availability checkmarks are lit before the home-store pick-up is asked for.
             // That is the state in which this case expects the hold sheet.
             page.availabilityCheckmarkNew()->setHighlighted(true);
             page.availabilityCheckmarkUsed()->setHighlighted(true);
             page.onPickUpAtHomeStore();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json product = answer(Json::array({variant("Used", "A", 39.99, 35.99), variant("New", "A", 59.99)}));
        product["BoxArt"] = {{"LargeUrl", "https://127.0.0.1/images/tides-and-tempests.png"}};
        // An orange 150 by 190 image served for the art URL, so the page has box art under the
        // blur.
        const auto art =
            platform::Image::imageWithColor(platform::Color::fromRGB255(226, 120, 40), {150, 190});
        transport->on("GET", "tides-and-tempests.png",
                      platform::FakeTransport::Reply::status(200, platform::stringFromData(art->pngData()))
                          .header("Content-Type", "image/png"));
        auto page = open(product);
        ASSERT_TRUE(page);
        // Lets the art request land and the page settle before the premise is checked.
        settle();
        window->layoutIfNeeded();
        ASSERT_TRUE(page->boxArtImg()->image()) << "the premise: the page shows box art";
        ASSERT_FALSE(page->boxArtImg()->isHidden());
        // The page's other requests go unanswered here; their alert is not what is looked at.
        platform::AlertView::dismissAll();

        // Opens the case's sheet. The blur is then found by its tag.
        c.show(*page);
        auto blur = std::dynamic_pointer_cast<platform::ImageView>(page->view()->viewWithTag(Page::kBlurTag));
        ASSERT_TRUE(blur);
        // The blur is drawn in the background.
        platform::RunLoop::main().runUntil([&] { return blur->image() != nullptr; }, 10.0);
        advance(1);
        window->layoutIfNeeded();
        EXPECT_TRUE(platform::ViewRenderer::writePng(
            *window, pictureFolder() / (std::string(c.name) + "-sheet.png"), 2.0));
        // Front to back: the sheet must be the last subview, with the blur right behind it.
        const auto& views = page->view()->subviews();
        ASSERT_GE(views.size(), 2u);
        EXPECT_EQ(views.back()->tag(), c.sheetTag) << "the sheet in front";
        EXPECT_EQ(views[views.size() - 2]->tag(), Page::kBlurTag) << "the blur right behind it";
    }
}

// Scrolling and dragging.

class ProductPageScrollTest : public ProductPageTest {
protected:
    // Three variants give three buy buttons. The extra container height gives room to scroll past
    // the header and buttons.
    void SetUp() override {
        ProductPageTest::SetUp();
        page = open(answer(Json::array({variant("Used", "A", 39.99, 35.99), variant("New", "A", 59.99),
                                        variant("Digital", "A", 54.99)})));
        ASSERT_TRUE(page);
        // No location here: the location service's alert would take the touches.
        platform::AlertView::dismissAll();
        // Room to scroll, as the media tabs would give.
        page->updateContainterSize(1200);
        window->layoutIfNeeded();
    }
    // Each step ends with the layout pass the window makes before it draws.
    void scrollTo(double y) {
        page->scrollView()->setContentOffset({0, y});
        advance(1);
        window->layoutIfNeeded();
    }
    // Short drags of 30 points each, too short to move the bar, to reach `y`.
    void glideTo(double y) {
        double at = page->scrollView()->contentOffset().y;
        while (at != y) {
            page->scrollViewWillBeginDragging(*page->scrollView());
            at = at < y ? std::min(y, at + 30) : std::max(y, at - 30);
            page->scrollView()->setContentOffset({0, at});
        }
        advance(1);
        window->layoutIfNeeded();
    }
    // Reaches start without moving the bar, then makes one drag from start to end. Only that
    // drag's length counts.
    void dragFrom(double start, double end) {
        glideTo(start);
        page->scrollViewWillBeginDragging(*page->scrollView());
        scrollTo(end);
    }
    // 20 is the bar's top when it shows, right under the status bar.
    double barY() const { return nav->navigationBar()->frame().y(); }
    platform::Rect bannerInWindow() const {
        return page->bannerView()->convertRectToView(page->bannerView()->bounds(), nullptr);
    }

    std::shared_ptr<Page> page;
};

TEST_F(ProductPageScrollTest, NavigationBarMovesAfterMoreThanFortyPoints) {
    // 300 points past the header art, so the page scrolls here without reaching the ends of its
    // content.
    const double below = page->headerArt()->frame().maxY() + 300;
    // A 40-point drag leaves the bar at 20, while 41 points move it up its own height so its
    // bottom sits at 20. The banner then takes its place at 20.
    dragFrom(below, below + 40);
    EXPECT_TRUE(page->isNavBarShowing()) << "40 points do nothing";
    EXPECT_EQ(barY(), 20);
    dragFrom(below, below + 41);
    EXPECT_FALSE(page->isNavBarShowing());
    EXPECT_EQ(barY(), 20 - nav->navigationBar()->frame().height());
    EXPECT_EQ(page->bannerYConstraint()->constant(), 20);
    EXPECT_EQ(bannerInWindow().y(), 20) << "in the bar's place, under the status bar";
    // The same rule runs upward: 40 points back do nothing, while 41 bring the bar back and put
    // the banner at 64, under the bar.
    dragFrom(below + 41, below + 1);
    EXPECT_FALSE(page->isNavBarShowing()) << "40 points back up do nothing either";
    dragFrom(below + 41, below);
    EXPECT_TRUE(page->isNavBarShowing());
    EXPECT_EQ(barY(), 20);
    EXPECT_EQ(page->bannerYConstraint()->constant(), 64);
    EXPECT_EQ(bannerInWindow().y(), 64) << "right under the bar";
}

TEST_F(ProductPageScrollTest, BannerFadesInOnceTheBuyButtonsHaveGone) {
    // One point past the new copy's button the banner shows fully, and back at the top it is
    // transparent again.
    scrollTo(page->buyNewBtnView()->frame().maxY() + 1);
    EXPECT_EQ(page->bannerView()->alpha(), 1);
    scrollTo(0);
    EXPECT_EQ(page->bannerView()->alpha(), 0);
}

TEST_F(ProductPageScrollTest, BoxArtFollowsTheContentButNotAPullDown) {
    // The art moves up with the content, 50 points for an offset of 50, but a pull-down to -30
    // leaves it at its start.
    const double start = page->boxArtStartY();
    scrollTo(50);
    EXPECT_EQ(page->boxArtImgYConstraint()->constant(), start - 50);
    scrollTo(-30);
    EXPECT_EQ(page->boxArtImgYConstraint()->constant(), start);
}

TEST_F(ProductPageScrollTest, OffsetIsRestoredOnReturnWithTheBarInPlace) {
    const double below = page->headerArt()->frame().maxY() + 400;
    // A 100-point drag hides the bar before the next screen is pushed.
    dragFrom(below - 100, below);
    ASSERT_FALSE(page->isNavBarShowing());
    nav->pushViewController(std::make_shared<platform::ViewController>(), false);
    advance(1);
    EXPECT_TRUE(page->isNavBarShowing()) << "the next screen finds the bar in place";
    EXPECT_EQ(barY(), 20);
    // The offset is cached when the page goes, and put back when it returns with the bar in place
    // and the banner under it.
    EXPECT_EQ(page->cachedSrollViewOffset().y, below);
    nav->popViewControllerAnimated(false);
    advance(1);
    window->layoutIfNeeded();
    EXPECT_EQ(page->scrollView()->contentOffset().y, below);
    EXPECT_TRUE(page->isNavBarShowing());
    EXPECT_EQ(barY(), 20);
    EXPECT_EQ(bannerInWindow().y(), 64) << "right under the bar";
}

TEST_F(ProductPageScrollTest, HeaderDragStaysBetweenItsLimits) {
    using State = platform::GestureRecognizer::State;
    // The height constraint's constant, which the drag handler changes.
    auto height = [&] { return page->headerHeightConstraint()->constant(); };
    page->headerHeightConstraint()->setConstant(Page::kHeaderCollapsed);
    // A drag that is mostly sideways, 200 across against 10 down, changes nothing.
    page->handleHeaderDrag(State::Changed, {200, 10});
    EXPECT_EQ(height(), Page::kHeaderCollapsed) << "a sideways drag changes nothing";
    // From collapsed, 100 points down add 10 to the height and move the art 5 to the left, half
    // the height's change.
    page->handleHeaderDrag(State::Changed, {0, 100});
    EXPECT_DOUBLE_EQ(height(), Page::kHeaderCollapsed + 10);
    EXPECT_EQ(page->boxArtImgXConstraint()->constant(), Page::kBoxArtRestX - 5);
    double before = height();
    for (int i = 0; i < 500; ++i) {
        page->handleHeaderDrag(State::Changed, {0, 100});
        // f is the share of the stretch range already used. Each further step adds at most (1 - f)
        // times 10, so at f = 0.5 a step adds at most 5 and the height never passes the stretched
        // limit.
        const double f = (before - Page::kHeaderCollapsed) / Page::kHeaderRange;
        EXPECT_LE(height() - before, (1 - f) * 10 + 1e-9);
        before = height();
        ASSERT_LE(height(), Page::kHeaderStretched);
    }
    EXPECT_GE(page->boxArtImgXConstraint()->constant(), Page::kBoxArtLeftmostX - 5);
    // A hundred upward drags bring the height back down to the collapsed floor and no lower.
    for (int i = 0; i < 100; ++i)
        page->handleHeaderDrag(State::Changed, {0, -100});
    EXPECT_EQ(height(), Page::kHeaderCollapsed);

    // Ending a drag from 250 starts the collapse. The constant already reads collapsed while the
    // animation runs, and drags in that time are ignored.
    page->headerHeightConstraint()->setConstant(250);
    page->handleHeaderDrag(State::Ended, {0, 0});
    EXPECT_TRUE(page->isHeaderAnimating());
    page->handleHeaderDrag(State::Changed, {0, 100});
    EXPECT_EQ(height(), Page::kHeaderCollapsed) << "the collapse is under way; drags are ignored";
    // After 0.6 seconds the animation is over and the height stays collapsed.
    advance(0.6);
    EXPECT_FALSE(page->isHeaderAnimating());
    EXPECT_EQ(height(), Page::kHeaderCollapsed);
}

// The banner stands in the bar's place while the bar is away, and a tap on it goes back to the top.
TEST_F(ProductPageScrollTest, BannerTapScrollsToTheTopAndBringsTheBarBack) {
    const double below = page->headerArt()->frame().maxY() + 400;
    dragFrom(below - 100, below);
    ASSERT_FALSE(page->isNavBarShowing());
    EXPECT_LE(nav->navigationBar()->frame().maxY(), 20) << "the bar is off the screen";
    const platform::Rect banner = bannerInWindow();
    EXPECT_EQ(banner.y(), 20);
    EXPECT_EQ(page->bannerView()->alpha(), 1);
    EXPECT_EQ(labelText(*page->bannerView(), Page::kBannerNameTag), "Tides & Tempests");
    EXPECT_EQ(labelText(*page->bannerView(), Page::kBannerFirstPriceTag), "PRE-OWNED $39.99");
    // The banner must be what a touch at its centre reaches before the tap is sent.
    auto hit = window->hitTest(banner.center(), nullptr);
    ASSERT_TRUE(hit && hit->isDescendantOfView(page->bannerView().get())) << "the banner takes the tap";
    window->tap(banner.center());
    // About a second lets the scroll to the top run. The bar and the art come back to their
    // places.
    advance(1.1);
    window->layoutIfNeeded();
    EXPECT_EQ(page->scrollView()->contentOffset().y, 0);
    EXPECT_TRUE(page->isNavBarShowing());
    EXPECT_EQ(barY(), 20);
    EXPECT_EQ(page->boxArtImgYConstraint()->constant(), page->boxArtStartY());

    // Down again in drags too short to move the bar: the banner comes in behind the bar, and the
    // status bar keeps the bar's colour over it.
    glideTo(below);
    ASSERT_TRUE(page->isNavBarShowing());
    ASSERT_EQ(page->bannerView()->alpha(), 1);
    const auto picture = platform::ViewRenderer::snapshot(*window, 1.0);
    // A pixel in the status bar, 10 points down, must keep the bar's off-white within 0.02 on red
    // and blue.
    const auto statusBar = picture->pixelColor(300, 10);
    const auto offWhite = HVWidgetColor::ui(HVUtils::NavBarOffWhiteColor());
    EXPECT_NEAR(statusBar.red(), offWhite.red(), 0.02);
    EXPECT_NEAR(statusBar.blue(), offWhite.blue(), 0.02);
}

// With the bar away, an open sheet blurs the banner in the bar's place too, and a tap or a drag there
// reaches the blur (which closes the sheet), never the page behind it.
TEST_F(ProductPageScrollTest, WithTheBarAwayTheBlurCoversTheBannersStripAndTakesItsTouches) {
    struct Case {
        const char* name;
        int sheetTag;
        void (*show)(Page&);
        bool drag;
    };
    // This overlay is opened from the pre-owned button.
    const auto addToCart = [](Page& page) { page.handlePurchaseBtn(page.preOwnedBtn().get()); };
    const auto hold = [](Page& page) {
        page.availabilityCheckmarkNew()->setHighlighted(true);
        page.availabilityCheckmarkUsed()->setHighlighted(true);
        page.onPickUpAtHomeStore();
    };
    const Case cases[] = {
        {"add-to-cart", Page::kCartOverlayTag, addToCart, false},
        {"add-to-cart, dragged", Page::kCartOverlayTag, addToCart, true},
        {"hold", Page::kHoldSheetTag, hold, false},
        {"hold, dragged", Page::kHoldSheetTag, hold, true},
    };
    const double below = page->headerArt()->frame().maxY() + 400;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case drags 100 points from below - 100. After the previous case the page sits at
        // below, so it glides up first and then drags down, hiding the bar again.
        dragFrom(below - 100, below);
        ASSERT_FALSE(page->isNavBarShowing());
        const platform::Rect strip = bannerInWindow();
        ASSERT_EQ(strip.y(), 20) << "the banner in the bar's place";
        ASSERT_EQ(page->bannerView()->alpha(), 1);

        c.show(*page);
        auto blur = std::dynamic_pointer_cast<platform::ImageView>(page->view()->viewWithTag(Page::kBlurTag));
        ASSERT_TRUE(blur);
        platform::RunLoop::main().runUntil([&] { return blur->image() != nullptr; }, 10.0);
        advance(1);
        window->layoutIfNeeded();
        ASSERT_TRUE(page->view()->viewWithTag(c.sheetTag));
        if (!c.drag)
            EXPECT_TRUE(platform::ViewRenderer::writePng(
                *window, pictureFolder() / (std::string(c.name) + "-sheet-bar-away.png"), 2.0));

        // Drawn blurred: the picture under the strip is the blur's own, not the sharp banner.
        const platform::Rect covered = blur->convertRectToView(blur->bounds(), nullptr);
        // The blur must reach from the strip's top to the window's bottom.
        EXPECT_LE(covered.minY(), strip.minY());
        EXPECT_GE(covered.maxY(), window->bounds().maxY());
        const auto shown = platform::ViewRenderer::snapshot(*window, 1.0);
        // A point 40 points in from the strip's right edge at its middle height, converted into
        // the blur's space and scaled to its image's pixels.
        const platform::Point inStrip{strip.maxX() - 40, strip.midY()};
        const platform::Point inBlur = window->convertPointToView(inStrip, blur.get());
        const auto onScreen = shown->pixelColor(static_cast<int>(inStrip.x), static_cast<int>(inStrip.y));
        const double scale = blur->image()->scale();
        const auto blurred =
            blur->image()->pixelColor(static_cast<int>(inBlur.x * scale), static_cast<int>(inBlur.y * scale));
        // The screen's pixel must match the blur image's own pixel there, within 0.02 per channel,
        // so the sharp banner does not show through.
        EXPECT_NEAR(onScreen.red(), blurred.red(), 0.02);
        EXPECT_NEAR(onScreen.green(), blurred.green(), 0.02);
        EXPECT_NEAR(onScreen.blue(), blurred.blue(), 0.02);

        auto hit = window->hitTest(strip.center(), nullptr);
        // The touch is reached by the blur itself, not by the banner or the page.
        EXPECT_EQ(hit, blur) << "the blur takes the strip's touches";
        if (c.drag) {
            // Ten moves of 20 points down, then the lift 200 points below the start.
            window->touchDown(1, strip.center());
            for (int step = 1; step <= 10; ++step) {
                advance(0.016);
                window->touchMove(1, {strip.center().x, strip.center().y + 20 * step});
            }
            window->touchUp(1, {strip.center().x, strip.center().y + 200});
        } else {
            window->tap(strip.center());
        }
        advance(1);
        window->layoutIfNeeded();
        // After the tap or drag the offset stays the same and the bar stays away. Both the sheet
        // and the blur are gone.
        EXPECT_EQ(page->scrollView()->contentOffset().y, below) << "the page behind stays where it was";
        EXPECT_FALSE(page->isNavBarShowing());
        EXPECT_FALSE(page->view()->viewWithTag(c.sheetTag)) << "the touch on the blur closes the sheet";
        EXPECT_FALSE(page->view()->viewWithTag(Page::kBlurTag));
    }
}

// The bar's hairline goes away with the bar: nothing of it under the status bar, over the banner in
// the bar's place or over an open sheet's blur. It comes back under the bar when the bar does, unless
// a screen below had taken it off (the bar keeping to its bounds).
TEST_F(ProductPageScrollTest, TheBarsHairlineGoesAndComesBackWithTheBar) {
    // Pictures are drawn at twice the point size, and rows are read at y times that scale.
    const double scale = 2;
    // How much darker the row of pixels at `y` is than the row a pixel below, at a few places across.
    const auto darkerAt = [&](double y) {
        window->layoutIfNeeded();
        const auto picture = platform::ViewRenderer::snapshot(*window, scale);
        const int row = static_cast<int>(y * scale);
        double most = 0;
        for (const double x : {30.0, 160.0, 290.0}) {
            const auto at = picture->pixelColor(static_cast<int>(x * scale), row);
            const auto below = picture->pixelColor(static_cast<int>(x * scale), row + 1);
            most = std::max(most, (below.red() + below.green() + below.blue()) -
                                      (at.red() + at.green() + at.blue()));
        }
        return most;
    };
    const auto underTheBar = [&] { return darkerAt(nav->navigationBar()->frame().maxY()); };
    const double below = page->headerArt()->frame().maxY() + 400;
    for (const bool takenOff : {false, true}) {
        SCOPED_TRACE(takenOff ? "hairline taken off below" : "hairline shown");
        // Clipping the bar to its bounds stands for a screen below that took the hairline off.
        nav->navigationBar()->setClipsToBounds(takenOff);
        if (takenOff)
            EXPECT_LT(underTheBar(), 0.03) << "the premise: no hairline under the bar";
        else
            EXPECT_GT(underTheBar(), 0.15) << "the premise: a hairline under the bar";

        dragFrom(below - 100, below);
        ASSERT_FALSE(page->isNavBarShowing());
        ASSERT_EQ(bannerInWindow().y(), 20) << "the banner in the bar's place";
        // Row 20 is the status bar's bottom edge. With the bar away, nothing dark may lie there
        // over the banner.
        EXPECT_LT(darkerAt(20), 0.03) << "over the banner";
        EXPECT_TRUE(
            platform::ViewRenderer::writePng(*window, pictureFolder() / "hairline-bar-away.png", scale));
        // Opens the add-to-cart sheet so the same row can be checked over the blur.
        page->handlePurchaseBtn(page->preOwnedBtn().get());
        auto blur = std::dynamic_pointer_cast<platform::ImageView>(page->view()->viewWithTag(Page::kBlurTag));
        ASSERT_TRUE(blur);
        platform::RunLoop::main().runUntil([&] { return blur->image() != nullptr; }, 10.0);
        advance(1);
        EXPECT_LT(darkerAt(20), 0.03) << "over the sheet's blur";
        EXPECT_TRUE(platform::ViewRenderer::writePng(*window, pictureFolder() / "hairline-bar-away-sheet.png",
                                                     scale));
        // A tap on the blur closes the sheet before the bar is brought back.
        window->tap({160, 200});
        advance(1);
        ASSERT_FALSE(page->view()->viewWithTag(Page::kBlurTag));

        // A 100-point drag back up brings the bar back, and the hairline returns with it only when
        // the bar does not clip.
        dragFrom(below, below - 100);
        ASSERT_TRUE(page->isNavBarShowing());
        if (takenOff)
            EXPECT_LT(underTheBar(), 0.03) << "still none back under the bar";
        else
            EXPECT_GT(underTheBar(), 0.15) << "back under the bar";
    }
}

TEST_F(ProductPageScrollTest, OverlaysGoWhenThePageDisappears) {
    for (int tag : {Page::kBlurTag, Page::kHoldSheetTag, Page::kCartOverlayTag}) {
        // Plain views carrying the three overlay tags. Pushing another screen must remove every
        // one, so the page finds them by tag and not by type.
        auto overlay = std::make_shared<platform::View>(platform::Rect(0, 0, 10, 10));
        overlay->setTag(tag);
        page->view()->addSubview(overlay);
    }
    nav->pushViewController(std::make_shared<platform::ViewController>(), false);
    advance(1);
    for (int tag : {Page::kBlurTag, Page::kHoldSheetTag, Page::kCartOverlayTag})
        EXPECT_FALSE(page->view()->viewWithTag(tag)) << tag;
}
