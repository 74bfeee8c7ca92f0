#pragma once
// The message widgets over the settings screens' fixture (a facade on the scripted transport, a push
// client on a fake push service, a shell window), with the store views' scenes registered and the
// message categories of a test stored under "MessagesFilters".
#include "settings/SettingsTestSupport.h"

#include "stores/views/HVMessageCategories.h"
#include "stores/views/HVStoreViewsScenes.h"

#include "platform/foundation/Json.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Color.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

namespace messagetest {

// The application delegate's four default categories, in their stored order.
inline platform::Json defaultCategories() {
    return platform::Json::parse(R"([
        {"Key": "marketing", "Label": "Deals & Offers", "Color": "2680cd"},
        {"Key": "lmr", "Label": "Lumora Rewards", "Color": "ef3124"},
        {"Key": "transaction", "Label": "Orders & Trades", "Color": "d3b429"},
        {"Key": "ad", "Label": "Store Events", "Color": "8560df"}
    ])");
}

inline void storeCategories(const platform::Json& categories) {
    platform::UserDefaults::standard().setObject(categories, HVMessageCategories::kMessagesFiltersKey);
}

inline platform::Color rgb(int red, int green, int blue) {
    return platform::Color(red / 255.0, green / 255.0, blue / 255.0, 1);
}

inline ::testing::AssertionResult sameColour(const platform::Color& actual, const platform::Color& expected) {
    const double tolerance = 1.5 / 255.0;
    if (std::abs(actual.red() - expected.red()) <= tolerance &&
        std::abs(actual.green() - expected.green()) <= tolerance &&
        std::abs(actual.blue() - expected.blue()) <= tolerance &&
        std::abs(actual.alpha() - expected.alpha()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.red() * 255 << ", " << actual.green() * 255 << ", " << actual.blue() * 255 << ", "
           << actual.alpha() << ") is not (" << expected.red() * 255 << ", " << expected.green() * 255 << ", "
           << expected.blue() * 255 << ", " << expected.alpha() << ")";
}

class WidgetFixture : public settingstest::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        registerStoreViewsScenes();
        storeCategories(defaultCategories());
    }
    void TearDown() override {
        platform::Screen::main().setBounds(platform::Rect(0, 0, 320, 568));
        ScreenFixture::TearDown();
    }
};

} // namespace messagetest
