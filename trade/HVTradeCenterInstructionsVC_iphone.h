/*
 * Declares a plain view controller whose state is one scroll view, a heading and three parallel
 * arrays of labels, badges and badge numbers. The step texts and all layout are set in the
 * matching source file.
 */
#pragma once
// "TRADE INTRUCTIONS": six fixed steps for bringing a saved trade to a store, reached from the
// estimate summary's instructions link.
#include "platform/ui/ViewController.h"

#include <array>
#include <memory>
#include <string>

namespace platform {
class Label;
class ScrollView;
class View;
} // namespace platform

class HVTradeCenterInstructionsVC_iphone : public platform::ViewController {
public:
    static constexpr const char* kStoryboard = "TradeCenter~iphone";
    static constexpr const char* kIdentifier = "HVTradeCenterInstructionsVC_iphone";
    // This count sizes the three arrays here and the step text table in the source file.
    static constexpr std::size_t kStepCount = 6;

    static std::shared_ptr<HVTradeCenterInstructionsVC_iphone> create();
    std::string className() const override { return "HVTradeCenterInstructionsVC_iphone"; }

    // These accessors read fixed indices 0 to 5, so kStepCount must stay at least 6.
    const std::shared_ptr<platform::Label>& firstInstructionsLabel() const { return m_labels[0]; }
    const std::shared_ptr<platform::Label>& secondInstructionsLabel() const { return m_labels[1]; }
    const std::shared_ptr<platform::Label>& thirdInstructionsLabel() const { return m_labels[2]; }
    const std::shared_ptr<platform::Label>& fourthInstructionsLabel() const { return m_labels[3]; }
    const std::shared_ptr<platform::Label>& fifthInstructionsLabel() const { return m_labels[4]; }
    const std::shared_ptr<platform::Label>& sixthInstructionsLabel() const { return m_labels[5]; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return m_scrollView; }

protected:
    void viewDidLoad() override;
    void viewDidLayoutSubviews() override;

private:
    std::shared_ptr<platform::ScrollView> m_scrollView;
    std::shared_ptr<platform::Label> m_heading;
    // Index i in each of the three arrays belongs to step i + 1.
    std::array<std::shared_ptr<platform::Label>, kStepCount> m_labels;
    std::array<std::shared_ptr<platform::View>, kStepCount> m_badges;
    std::array<std::shared_ptr<platform::Label>, kStepCount> m_numbers;
};
