/*
 * Supplies JSON builders for device hits, paged search answers and device details, plus a fixture
 * that scripts the family list and a three-hit search on the transport. The fixture opens the
 * screen on a fresh navigation stack, and its helpers drive it and then run the run loop until
 * things settle. openDevices must run first, because every helper after it dereferences devices.
 * The test files then check what the screen shows and which requests reached the transport.
 */
#pragma once
// The electronics search over the scripted transport: the real screen from the registry over a
// stand-in hub, with the categories the hub hands in; device answers of our sample world made to
// order.
#include "trade-search/TradeSearchTestSupport.h"

#include "trade/HVDeviceCategoryTableViewController.h"
#include "trade/HVDeviceFamilyTableViewController.h"
#include "trade/HVTCElectronicsModelCell.h"
#include "trade/HVTradeCenterDetailsVC_iphone.h"
#include "trade/HVTradeCenterDeviceSearchVC_iphone.h"

#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductVariant.h"

namespace electronicstest {

using platform::FakeTransport;
using platform::Json;
using tradesearchtest::queryValue;

// One device hit: "Lumen Phone <n>" of the Lumen family.
inline Json deviceHit(int n) {
    // The name is padded with a leading space and a trailing tab, so tests can check what is sent
    // for it. The SKU and the image path both carry n.
    return {{"ProductName", " Lumen Phone " + std::to_string(n) + "\t"},
            {"SKU", "D" + std::to_string(n)},
            {"Platform", "Lumen Devices"},
            {"ProductType", "devices"},
            {"CategoryType", "Phones"},
            {"DeviceFamily", "Lumen"},
            {"ImageURL", "/images/devices/D" + std::to_string(n) + ".png"},
            {"BestBaseCreditPrice", "80.00"},
            {"BestBaseCashPrice", "64.00"}};
}

// Hits are numbered first to first+count-1, and the total is sent as a string. For example,
// deviceAnswer(40, 5, 45) lists Lumen Phone 40 to 44 under "45". A count of 0 gives an empty
// Results list.
inline std::string deviceAnswer(int first, int count, int total) {
    Json list = Json::array();
    for (int n = first; n < first + count; ++n)
        list.push_back(deviceHit(n));
    return Json{{"Results", list}, {"TotalNumberOfResults", std::to_string(total)}}.dump();
}

// A device whose variants hold these numbers of conditions; titles are "<name> <i>" unless given.
inline Json device(const std::string& name, const std::vector<int>& conditionCounts,
                   const std::vector<std::string>& titles = {}) {
    Json variants = Json::array();
    for (std::size_t v = 0; v < conditionCounts.size(); ++v) {
        Json conditions = Json::array();
        // The conditions are named Good, then Fair, then Broken for each further one, with 1-based
        // Ids and SKUs "V<variant>-<condition>". For example, counts {1, 3} give variant 0 only
        // Good, and variant 1 Good, Fair and Broken.
        for (int c = 0; c < conditionCounts[v]; ++c)
            conditions.push_back({{"Id", std::to_string(c + 1)},
                                  {"Name", c == 0   ? "Good"
                                           : c == 1 ? "Fair"
                                                    : "Broken"},
                                  {"SKU", "V" + std::to_string(v) + "-" + std::to_string(c)},
                                  {"BaseCreditPrice", "50.00"},
                                  {"BaseCashPrice", "40.00"}});
        // Variant ids start at "100". A given title is used as is, even when empty, so a test can
        // leave a variant untitled. Past the given titles, "<name> <v>" is used, e.g. "Lumen Phone
        // 0 1" for v = 1.
        variants.push_back({{"DeviceVariantId", std::to_string(100 + v)},
                            {"ProductTitle", v < titles.size() ? titles[v] : name + " " + std::to_string(v)},
                            {"Conditions", conditions}});
    }
    // The family, category and image are the same whatever the name.
    return {{"ProductName", name},
            {"DeviceFamily", "Lumen"},
            {"CategoryType", "Phones"},
            {"ImageURLs", Json::array({{{"URL", "/images/devices/D1.png"}}})},
            {"DeviceVariants", variants}};
}

class ElectronicsFixture : public tradesearchtest::TradeSearchFixture {
public:
    // The family list comes back in an order the screen has to rearrange. Any search gets the same
    // three hits unless a test replaces the rules.
    void SetUp() override {
        TradeSearchFixture::SetUp();
        transport->on("GET", "trade/devicefamilies",
                      FakeTransport::Reply::json(R"(["Corvid","iPrism","Lumen"])"));
        transport->on("GET", "trade/search", FakeTransport::Reply::json(deviceAnswer(0, 3, 3)));
    }
    // Drops the fixture's hold on the screen before the base fixture tears down the rest.
    void TearDown() override {
        devices.reset();
        TradeSearchFixture::TearDown();
    }

    // With no term, the screen only gets the categories. A term, even an empty one, is searched
    // before the push, the way a deep link is.
    std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone>
    openDevices(std::optional<std::string> term = std::nullopt,
                std::vector<std::string> categories = {"Phones", "Tablets", "other"}) {
        navigation = HVNavigationController::create(
            std::make_shared<shelltest::StandIn>("HVTradeCenterMainVC_iphone"));
        platform::ViewController::setRootViewController(*shell->window, navigation);
        advance(1);
        devices = std::dynamic_pointer_cast<HVTradeCenterDeviceSearchVC_iphone>(
            platform::Storyboard::named(HVTradeCenterDeviceSearchVC_iphone::kStoryboard)
                .instantiateViewControllerWithIdentifier(HVTradeCenterDeviceSearchVC_iphone::kIdentifier));
        // EXPECT rather than ASSERT, because gtest's ASSERT can only return from a void function;
        // the helper returns nullptr itself instead.
        EXPECT_TRUE(devices) << "the scene is the real electronics search";
        if (!devices)
            return nullptr;
        devices->loadCategoryArray(categories);
        if (term)
            devices->performSearchWithSearchTerm(term);
        navigation->pushViewController(devices, false);
        advance(1);
        settleAll();
        // Lays out the screen now, so tests read settled frames and constraint values.
        devices->view()->layoutIfNeeded();
        return devices;
    }

    void tapCategory(int row) {
        auto page = devices->deviceTableView();
        page->tableViewDidSelectRowAtIndexPath(*page->tableView(), {0, row});
        settleAll();
    }
    void tapFamily(int row) {
        auto page = devices->deviceTableView()->deviceFamilyTableViewController();
        // In this void helper, a failed ASSERT returns from the helper only, and the test goes on.
        ASSERT_TRUE(page);
        page->tableViewDidSelectRowAtIndexPath(*page->tableView(), {0, row});
        settleAll();
    }
    void tapResult(int row) {
        devices->tableViewDidSelectRowAtIndexPath(*devices->searchTable(), {0, row});
        settleAll(1);
    }
    void back() {
        devices->handleNavBarBack();
        settleAll(1);
    }
    // The class names on the page stack, bottom first.
    std::vector<std::string> stack() const {
        std::vector<std::string> names;
        for (const auto& page : devices->pages())
            names.push_back(page->className());
        return names;
    }
    // Gives one value per search request, in order, and "-" for a request that lacks the key.
    std::vector<std::string> familySearchValues(const char* key) const {
        std::vector<std::string> list;
        for (const auto& request : searches())
            list.push_back(queryValue(request, key).value_or("-"));
        return list;
    }

    // Null until openDevices sets it, and again after TearDown.
    std::shared_ptr<HVTradeCenterDeviceSearchVC_iphone> devices;
};

} // namespace electronicstest
