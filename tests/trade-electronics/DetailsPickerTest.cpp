// The device variant picker: one row per titled variant in variant order, each row selecting its own
// variant (equal titles included), the alert for a variant of one condition, and rows that show their
// whole titles.
#include "ElectronicsTestSupport.h"

#include "platform/ui/Label.h"

namespace {

using namespace electronicstest;

class DetailsPickerTest : public ElectronicsFixture {
public:
    std::shared_ptr<HVTradeCenterDetailsVC_iphone> openPicker(const Json& answer) {
        navigation = HVNavigationController::create(
            std::make_shared<shelltest::StandIn>("HVTradeCenterMainVC_iphone"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        advance(1);
        product = TradeCenterProduct::createPayload(answer);
        picker = std::dynamic_pointer_cast<HVTradeCenterDetailsVC_iphone>(
            platform::Storyboard::named(HVTradeCenterDetailsVC_iphone::kStoryboard)
                .instantiateViewControllerWithIdentifier(HVTradeCenterDetailsVC_iphone::kIdentifier));
        EXPECT_TRUE(picker) << "the scene is the real picker";
        if (!picker)
            return nullptr;
        picker->loadDeviceProduct(product);
        navigation->pushViewController(picker, false);
        advance(1);
        settleAll();
        return picker;
    }
    void tapRow(int row) {
        picker->tableViewDidSelectRowAtIndexPath(*picker->deviceModelTable(), {0, row});
        settleAll(1);
    }
    std::vector<std::string> rowTitles() const {
        std::vector<std::string> titles;
        auto table = picker->deviceModelTable();
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            auto cell = std::dynamic_pointer_cast<HVTCElectronicsModelCell>(
                picker->tableViewCellForRowAtIndexPath(*table, {0, row}));
            titles.push_back(cell ? cell->titleLabel()->text() : "?");
        }
        return titles;
    }

    std::shared_ptr<TradeCenterProduct> product;
    std::shared_ptr<HVTradeCenterDetailsVC_iphone> picker;
};

TEST_F(DetailsPickerTest, EachRowSelectsItsOwnVariantAndOpensTheEstimateWhenItCanBePriced) {
    // Variant 2 has no title and is not listed; variants 0 and 1 share one title.
    openPicker(device("Prism 7", {3, 2, 3, 1}, {"Prism 7 64GB", "Prism 7 64GB", "", "Prism 7 256GB"}));
    EXPECT_EQ(picker->title(), "TRADE");
    EXPECT_EQ(picker->deviceNameLabel()->text(), "Prism 7");
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Prism 7 64GB", "Prism 7 64GB", "Prism 7 256GB"}));

    const auto& variants = product->deviceVariants();
    const struct {
        int row;
        std::size_t variant;
        bool opensEstimate;
    } cases[] = {{0, 0, true}, {1, 1, true}, {2, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        tapRow(c.row);
        EXPECT_EQ(product->selectedVariant(), variants.at(c.variant));
        if (c.opensEstimate) {
            auto estimate =
                std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(navigation->topViewController());
            ASSERT_TRUE(estimate);
            EXPECT_EQ(picker->offerVC(), estimate);
            EXPECT_FALSE(platform::AlertView::visibleAlert());
        } else {
            EXPECT_EQ(navigation->topViewController(), picker);
            auto alert = platform::AlertView::visibleAlert();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->title(), "Error");
            EXPECT_EQ(alert->message(), "Item cannot be saved at this time.");
        }
        platform::AlertView::dismissAll();
        navigation->popToViewController(picker.get(), false);
        settleAll();
    }
    // Coming back shows the same rows.
    EXPECT_EQ(rowTitles().size(), 3u);
}

TEST_F(DetailsPickerTest, EachRowShowsItsWholeTitleWithEqualSpaceAboveAndBelow) {
    const std::string longTitle =
        "Prism 7 Ultra 1024GB Northwind Wireless Unlocked Graphite Edition With Every Accessory In The Box";
    openPicker(device("Prism 7", {3, 3}, {"Prism 7 64GB", longTitle}));
    auto table = picker->deviceModelTable();
    ASSERT_EQ(picker->modelCellsArray().size(), 2u);
    // In 15-point text on the row's 272 points, the short title takes one line and the long one three.
    const struct { int lines; } cases[] = {{1}, {3}};
    double rowTop = 0;
    for (int row = 0; row < 2; ++row) {
        SCOPED_TRACE(row);
        const auto& cell = picker->modelCellsArray()[static_cast<std::size_t>(row)];
        const auto& label = *cell->titleLabel();
        EXPECT_EQ(label.font().pointSize(), 15);
        EXPECT_EQ(label.frame().width(), 272);
        EXPECT_EQ(label.numberOfLines(), 0) << "no line is cut off";
        // Room for every line, and less than one line more.
        const int lines = cases[row].lines;
        EXPECT_GE(label.frame().height(), 15.0 * lines);
        EXPECT_LT(label.frame().height(), 15.0 * lines + 15);
        EXPECT_EQ(label.lineBreakMode(), platform::LineBreakMode::TruncateMiddle);
        // 14 points above the title and as much below it, inside the row.
        EXPECT_EQ(label.frame().y(), 14);
        EXPECT_NEAR(cell->frame().height() - label.frame().maxY(), 14, 0.01);
        // The table gives the row that height, right under the row before it.
        const auto rect = table->rectForRowAtIndexPath({0, row});
        EXPECT_NEAR(rect.height(), cell->frame().height(), 0.01);
        EXPECT_NEAR(rect.y(), rowTop, 0.01) << "rows do not overlap";
        rowTop = rect.maxY();
    }
}

TEST_F(DetailsPickerTest, ADeviceWithoutTitledVariantsShowsAnEmptyList) {
    openPicker(device("Prism 7", {3, 3}, {"", ""}));
    EXPECT_EQ(picker->deviceModelTable()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(picker->deviceNameLabel()->text(), "Prism 7");
}

} // namespace
