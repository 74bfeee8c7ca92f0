/*
 * Builds sample devices for the estimate tests and drives the device estimate the way a user
 * would. device turns a list of grade specs into a product with one selected variant whose grades
 * are keyed by the spec keys, and lumenPhone is the standard three-grade phone built from it.
 * DeviceFixture extends the estimate fixture: pushDevice rebuilds the tab bar and navigation
 * stack, then shows a storyboard estimate for the product. dragTo, tapRow and pressDeviceSave send
 * control events straight to that estimate's views, while tapView goes through the window, so all
 * of them need the estimate pushDevice returned.
 */
#pragma once
// The device estimate over the scripted transport: the estimate fixture's Trade tab, and devices of
// our sample world with the grades and questions each test needs.
#include "trade-estimate/TradeEstimateTestSupport.h"

#include "trade/HVTCConditionOptionsView.h"

#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductCondition.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/model/TradeCenterQuestion.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"

#include <nlohmann/json.hpp>

namespace devicetest {

using estimatetest::dollars;

// Taps the centre of a view through the window, as a finger does.
inline void tapView(platform::Window& window, const platform::View& view) {
    // The centre is taken in the view's own bounds and converted with a null target to window
    // coordinates, so the tap goes through the window's hit testing like a real finger.
    const auto bounds = view.bounds();
    window.tap(view.convertPointToView({bounds.width() / 2, bounds.height() / 2}, nullptr));
}

// One question of a grade: the adjustment is in cents and may be negative, and include sets both
// the default and the current answer.
struct QuestionSpec {
    std::int64_t id;
    std::string text;
    std::int64_t adjustmentCents;
    bool include;
};

// The key becomes the grade's map key and the suffix of its sku, "D0-128-" plus key; both amounts
// are in cents.
struct GradeSpec {
    std::string key;
    std::string name;
    std::int64_t creditCents;
    std::int64_t cashCents;
    std::vector<QuestionSpec> questions;
};

// Builds a product with exactly one variant, 128GB Unlocked, already selected; an empty grade list
// gives a variant with no grades, and a repeated key keeps only the later grade.
inline std::shared_ptr<TradeCenterProduct> device(const std::vector<GradeSpec>& grades,
                                                  const std::string& name = "Lumen Phone") {
    auto product = std::make_shared<TradeCenterProduct>();
    product->setProductName(name);
    auto variant = std::make_shared<TradeCenterProductVariant>();
    variant->setProductTitle(name + " 128GB Unlocked");
    variant->setCarrierName("Unlocked");
    variant->setStorageAmount("128GB");
    TradeCenterProductVariant::ConditionMap conditions;
    for (const auto& grade : grades) {
        auto condition = std::make_shared<TradeCenterProductCondition>();
        condition->setName(grade.name);
        condition->setProductDescription("A device in " + grade.name + " condition.");
        // dollars takes cents, so 10000 becomes 100.00.
        condition->setBaseCreditPrice(dollars(grade.creditCents));
        condition->setBaseCashPrice(dollars(grade.cashCents));
        condition->setSku("D0-128-" + grade.key);
        std::vector<std::shared_ptr<TradeCenterQuestion>> questions;
        for (const auto& asked : grade.questions) {
            auto question = std::make_shared<TradeCenterQuestion>();
            question->setQuestionID(asked.id);
            question->setQuestion(asked.text);
            question->setPriceAdjustment(dollars(asked.adjustmentCents));
            question->setDefaultState(asked.include);
            // The current answer starts equal to the default one.
            question->setCurrentState(asked.include);
            questions.push_back(question);
        }
        condition->setQuestions(questions);
        conditions[grade.key] = condition;
    }
    variant->setProductCondition(conditions);
    product->setDeviceVariants({variant});
    product->setSelectedVariant(variant);
    return product;
}

// Good 100.00 / 80.00, Fair 60.00 / 48.00, Broken 10.00 / 8.00; each grade asks whether the screen is
// cracked (-15.00, assumed no); the good grade also whether the charger comes with it (+5.00).
inline std::shared_ptr<TradeCenterProduct> lumenPhone() {
    return device(
        {{"1",
          "Good",
          10000,
          8000,
          {{11, "Is the screen cracked?", -1500, false}, {12, "Is the charger included?", 500, false}}},
         {"2", "Fair", 6000, 4800, {{21, "Is the screen cracked?", -1500, false}}},
         {"3", "Broken", 1000, 800, {{31, "Is the screen cracked?", -1500, false}}}});
}

class DeviceFixture : public estimatetest::EstimateFixture {
protected:
    void SetUp() override {
        EstimateFixture::SetUp();
        // Most tests look at the panel, not at the explainer that opens by itself the first time.
        platform::UserDefaults::standard().setBool(true, HVTradeCenterOfferVC_iphone::kHideConditionKey);
    }

    std::shared_ptr<HVTradeCenterOfferVC_iphone>
    pushDevice(const std::shared_ptr<TradeCenterProduct>& product) {
        // Each call replaces the window's root with a fresh tab bar, home at index 0 and the trade
        // stack at 1, so an earlier estimate's stack is dropped.
        navigation = HVNavigationController::create(
            std::make_shared<shelltest::StandIn>("HVTradeCenterSplashScreenVC_iphone"));
        tabs = std::make_shared<platform::TabBarController>();
        tabs->setViewControllers(
            {HVNavigationController::create(std::make_shared<shelltest::StandIn>("HVHomeVC_iphone")),
             navigation});
        platform::ViewController::setRootViewController(*shell->window, tabs);
        tabs->setSelectedIndex(1);
        advance(0.5);
        for (const char* name : {"HVTradeCenterMainVC_iphone", "HVTradeCenterDetailsVC_iphone"}) {
            navigation->chainPushViewController(std::make_shared<shelltest::StandIn>(name));
            advance(0.5);
        }
        auto estimate = std::dynamic_pointer_cast<HVTradeCenterOfferVC_iphone>(
            platform::Storyboard::named("TradeCenter~iphone")
                .instantiateViewControllerWithIdentifier(HVTradeCenterOfferVC_iphone::kIdentifier));
        // Returns null when the storyboard gives no estimate of this type; the tests assert on
        // that.
        if (!estimate)
            return nullptr;
        estimate->tradeProduct(product);
        navigation->pushViewController(estimate, false);
        // Lets the push and the estimate's first layout run before tests read frames or labels.
        advance(1.5);
        estimate->view()->layoutIfNeeded();
        return estimate;
    }

    // The slider moved by a drag to `value` and let go there.
    static void dragTo(HVTradeCenterOfferVC_iphone& estimate, double value) {
        auto slider = estimate.deviceConditionSlider();
        // Sets the value without snapping; ValueChanged then TouchUpInside stands in for moving
        // and releasing, and the release is what makes the estimate snap to a stop.
        slider->setValue(value);
        slider->sendActionsForControlEvents(platform::ControlEvents::ValueChanged);
        slider->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }

    static std::shared_ptr<HVTCConditionOptionsView> row(HVTradeCenterOfferVC_iphone& estimate,
                                                         std::int64_t questionId) {
        // Returns the first row whose question id matches, or null when none does.
        for (const auto& view : estimate.questionViews())
            if (view->question() && view->question()->questionID() == questionId)
                return view;
        return nullptr;
    }

    static void tapRow(HVTradeCenterOfferVC_iphone& estimate, std::int64_t questionId) {
        auto view = row(estimate, questionId);
        // An assertion failure here returns only from this helper; the calling test continues.
        ASSERT_TRUE(view) << "no row for question " << questionId;
        view->selectionButton()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }

    void pressDeviceSave(HVTradeCenterOfferVC_iphone& estimate) {
        // Fires the button's action directly, without a touch going through the window.
        estimate.deviceSubmitBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    }
};

} // namespace devicetest
