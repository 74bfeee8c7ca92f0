// The trade estimate's device half: the grades of the chosen variant on the condition slider, the
// grade's questions and their adjustments, the save button that cannot be used while the device has
// no value, and the condition explainer over a blurred picture of the screen.
#include "trade/HVTradeCenterOfferVC_iphone.h"

#include "trade/HVTCConditionCell.h"
#include "trade/HVTradeBackdrop.h"
#include "trade/HVTradeStyle.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVCountingLabel.h"
#include "shell/widgets/HVPager.h"

#include "core/model/TradeCenterProduct.h"
#include "core/model/TradeCenterProductCondition.h"
#include "core/model/TradeCenterProductVariant.h"
#include "core/model/TradeCenterQuestion.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace style = tradestyle;

namespace {

// Settings for the explainer's background blur, passed to applyBlurAsync together with
// HVTradeBackdrop's tint.
constexpr double kBlurRadius = 5;
constexpr double kBlurSaturation = 1.0;
// Screens under 568 points tall hide the navigation bar while the explainer is open; a screen
// exactly 568 tall keeps it.
constexpr double kShortScreenHeight = 568;
// Side of each grey stop dot, centred on the stop's x and the track's middle.
constexpr double kDotSide = 10;

// A key counts as a number only when all of it parses as a base-10 integer: "3" gives 3, while
// "3a" stops before the letter and " 3" or "+3" fail to parse, so each of those gives none.
std::optional<long long> numericKey(const std::string& key) {
    long long value = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size())
        return std::nullopt;
    return value;
}

// The keys of a variant's grades from the slider's left end to its right: the server numbers them
// 1 (best) to N, and the best sits at the right. Keys that are not numbers come first, so that every
// grade has one position whatever the server sent.
std::vector<std::string> keysInPositionOrder(const TradeCenterProductVariant::ConditionMap& conditions) {
    // Null grades are left out, so each position has a grade behind it.
    std::vector<std::string> keys;
    for (const auto& [key, condition] : conditions)
        if (condition)
            keys.push_back(key);
    // Numeric keys sort from high to low, so keys 1, 2 and 3 take positions 0, 1 and 2 in the
    // order 3, 2, 1, putting grade 1 at the right.
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) {
        const auto left = numericKey(a);
        const auto right = numericKey(b);
        if (left && right)
            return *left > *right;
        // Exactly one side is numeric here, and the other one goes first: keys "x", "a", "2", "1"
        // end up in the order x, a, 2, 1.
        if (left != std::nullopt || right != std::nullopt)
            return !left; // non-numeric keys first
        // Two non-numeric keys sort in reverse text order.
        return a > b;
    });
    return keys;
}

bool shortScreen() {
    return platform::Screen::main().bounds().height() < kShortScreenHeight;
}

} // namespace

// ---- Filling the panel ----

void HVTradeCenterOfferVC_iphone::parseTradeCenterProduct() {
    // Lays the view out first so the slider track's frame is final before placeStops computes the
    // stops from it.
    view()->layoutIfNeeded();
    // The picture loads only when the service facade exists and a product was handed in.
    if (auto facade = ServiceFacade::sharedInstance(); facade && m_product)
        facade->loadImageFromURL(std::optional<std::string>(m_product->imageURL()), m_deviceImageView);

    // Emptied first so that a variant with fewer grades, or with none, keeps nothing from the one
    // before.
    m_conditionKeys.clear();
    m_conditionTitles.clear();
    m_conditionDescriptions.clear();
    m_questionDict.clear();
    auto variant = m_product ? m_product->selectedVariant() : nullptr;
    if (variant) {
        m_conditionKeys = keysInPositionOrder(variant->productCondition());
        for (const auto& key : m_conditionKeys) {
            // at cannot miss: every key came from this same map, and null grades were left out.
            const auto& condition = variant->productCondition().at(key);
            m_conditionTitles.push_back(condition->name());
            m_conditionDescriptions.push_back(condition->productDescription());
            m_questionDict.push_back(condition->questions());
        }
    }
    const int count = static_cast<int>(m_conditionKeys.size());

    // The explainer starts again at its first page for the new grades.
    m_conditionCollectionView->reloadData();
    m_conditionPageControl->setNumberOfPages(count);
    m_conditionPageControl->setCurrentPage(0);
    m_conditionCollectionView->setContentOffset({0, 0});

    const std::string name = m_product ? m_product->productName() : "";
    m_deviceTitleLabel->setText(name);
    m_bannerTitleLabel->setText(name);
    m_deviceVariantLabel->setText(variant ? variant->productTitle() : "");

    // The slider starts at the right end, on the best grade.
    m_deviceConditionSlider->setMinimumValue(0);
    // With 4 grades the slider runs from 0 to 3 and starts at 3; with none it is pinned at 0.
    m_deviceConditionSlider->setMaximumValue(std::max(0, count - 1));
    m_deviceConditionSlider->setValue(std::max(0, count - 1));
    // The stops are placed before the update, which then hides the one under the thumb.
    placeStops();
    updateOfferValueBasedOffSliderPosition();
}

// With a track starting at x 20, 301 wide, and 4 grades, the step is 100.33 and positions 0 to 3
// land at 20, 120, 220 and 320. Because the fractions are dropped, the last stop falls 1 short of
// the track's end. With one grade every stop sits at the left edge.
double HVTradeCenterOfferVC_iphone::stopCenterX(int position) const {
    const auto track = m_deviceConditionSliderBackgroundView->frame();
    const int count = static_cast<int>(m_conditionKeys.size());
    const double step = count > 1 ? track.width() / (count - 1) : 0;
    // Each stop's x drops its fraction before the next step is added.
    double x = track.minX();
    for (int i = 0; i < position; ++i)
        x = std::floor(x) + step;
    return std::floor(x);
}

void HVTradeCenterOfferVC_iphone::placeStops() {
    // A refill replaces the stops of the product shown before.
    for (const auto& dot : m_stopDots)
        dot->removeFromSuperview();
    for (const auto& button : m_conditionBtns)
        button->removeFromSuperview();
    m_stopDots.clear();
    m_conditionBtns.clear();
    const auto& container = m_deviceConditionBtnContainerView;
    const double centerY = m_deviceConditionSliderBackgroundView->frame().midY();
    // The buttons' closures hold the screen weakly, so a stop button never keeps the screen alive.
    std::weak_ptr<HVTradeCenterOfferVC_iphone> weak =
        std::static_pointer_cast<HVTradeCenterOfferVC_iphone>(shared_from_this());
    for (int position = 0; position < static_cast<int>(m_conditionKeys.size()); ++position) {
        const double x = stopCenterX(position);
        auto dot = std::make_shared<platform::ImageView>(platform::Image::imageNamed("offer_gray_dot"));
        dot->setFrame({{x - kDotSide / 2, centerY - kDotSide / 2}, {kDotSide, kDotSide}});
        container->addSubview(dot);
        m_stopDots.push_back(dot);
        auto button = std::make_shared<platform::Button>(platform::Rect(
            x - kStopButtonWidth / 2, centerY - kStopButtonHeight / 2, kStopButtonWidth, kStopButtonHeight));
        // conditionBtnSelected subtracts the 1 again to get the position.
        button->setTag(position + 1);
        button->addTarget(
            this,
            [weak](platform::Control& control) {
                if (auto screen = weak.lock())
                    screen->conditionBtnSelected(control.tag());
            },
            platform::ControlEvents::TouchUpInside);
        container->addSubview(button);
        m_conditionBtns.push_back(button);
    }
    // The slider goes above the dots and the stop buttons above the slider, so a tap on a stop
    // reaches its button; the button under the thumb is hidden, so the thumb can still be dragged.
    container->bringSubviewToFront(m_deviceConditionSlider.get());
    for (const auto& button : m_conditionBtns)
        container->bringSubviewToFront(button.get());
}

// ---- The grade at the slider's position ----

int HVTradeCenterOfferVC_iphone::shownPosition() const {
    const int count = static_cast<int>(m_conditionKeys.size());
    // Clamped because the index is not reset by a refill: index 5 with 3 grades gives position 2.
    return count == 0 ? -1 : std::clamp(m_prevSliderIndex, 0, count - 1);
}

std::string HVTradeCenterOfferVC_iphone::selectedConditionKey() const {
    const int position = shownPosition();
    return position < 0 ? std::string() : m_conditionKeys[static_cast<std::size_t>(position)];
}

std::shared_ptr<TradeCenterProductCondition> HVTradeCenterOfferVC_iphone::selectedCondition() const {
    auto variant = m_product ? m_product->selectedVariant() : nullptr;
    if (!variant)
        return nullptr;
    const auto found = variant->productCondition().find(selectedConditionKey());
    return found == variant->productCondition().end() ? nullptr : found->second;
}

void HVTradeCenterOfferVC_iphone::updateOfferValueBasedOffSliderPosition() {
    const int count = static_cast<int>(m_conditionKeys.size());
    // 1. The stop under the thumb hides, so the thumb there can be grabbed.
    if (m_prevSliderIndex >= 0 && m_prevSliderIndex < static_cast<int>(m_conditionBtns.size()))
        m_conditionBtns[static_cast<std::size_t>(m_prevSliderIndex)]->setHidden(false);
    // lround rounds halves away from zero, so a slider value of 2.5 or 2.6 shows position 3 and
    // 2.4 shows 2; the clamp keeps the result within the grades.
    const int position =
        count == 0
            ? 0
            : std::clamp(static_cast<int>(std::lround(m_deviceConditionSlider->value())), 0, count - 1);
    if (position < static_cast<int>(m_conditionBtns.size()))
        m_conditionBtns[static_cast<std::size_t>(position)]->setHidden(true);

    // 2. The grade's name and description.
    const std::string title = count ? m_conditionTitles[static_cast<std::size_t>(position)] : "";
    m_deviceConditionLabel->setText(title);
    m_deviceConditionDescriptionLabel->setText(
        count ? m_conditionDescriptions[static_cast<std::size_t>(position)] : "");
    // Measured in the bold brand font on one unbounded line, so the width constraint fits the
    // grade name.
    const auto font = HVBrandFont::fontWithName(style::kBold, m_deviceConditionLabel->font().pointSize());
    const double titleWidth =
        platform::TextLayout::measure(
            title, font, {std::numeric_limits<double>::max(), m_deviceConditionLabel->bounds().height()},
            platform::LineBreakMode::WordWrap)
            .width;
    // Rounded up and one point added: a 57.3-point name gets 59.
    m_deviceConditionWidthConstraint->setConstant(std::ceil(titleWidth) + 1);

    // 3. The question area leaves the content while it is rebuilt.
    m_deviceOfferContentHeightConstraint->setConstant(m_deviceOfferContentHeightConstraint->constant() -
                                                      m_deviceQuestionViewHeightConstraint->constant());
    // The old question height was taken off the content height just above, before it is zeroed
    // here; step 7 adds the new height back, so the content height follows the question area.
    m_deviceQuestionViewHeightConstraint->setConstant(0);
    // Stored before step 4, because selectedCondition finds the grade through this index.
    m_prevSliderIndex = position;

    // 4. The grade's base values.
    auto condition = selectedCondition();
    // Without a grade, both amounts are zero Money.
    m_currentCashValue = condition ? condition->baseCashPrice() : Money();
    m_currentTradeValue = condition ? condition->baseCreditPrice() : Money();

    // 5, 6. The grade's questions, with the answers given before.
    for (const auto& row : m_questionViews)
        row->removeFromSuperview();
    // Rows and recorded answers are rebuilt from scratch; the states come back from the question
    // objects.
    m_questionViews.clear();
    m_questionsAnswered.clear();
    std::weak_ptr<HVTCConditionOptionsViewDelegate> delegate =
        std::static_pointer_cast<HVTradeCenterOfferVC_iphone>(shared_from_this());
    if (count) {
        double y = 0;
        for (const auto& question : m_questionDict[static_cast<std::size_t>(position)]) {
            if (!question)
                continue;
            auto row = HVTCConditionOptionsView::init();
            row->setFrame({{0, y}, {m_deviceQuestionView->bounds().width(), row->frame().height()}});
            m_deviceQuestionView->addSubview(row);
            m_questionViews.push_back(row);
            row->loadQuestion(question);
            // An answer away from its default adds its adjustment to both amounts: base cash 100
            // and trade 120 with one such answer adjusting by -30 give 70 and 90.
            if (question->currentState() != question->defaultState()) {
                m_currentCashValue = m_currentCashValue + question->priceAdjustment();
                m_currentTradeValue = m_currentTradeValue + question->priceAdjustment();
            }
            m_questionsAnswered[std::to_string(question->questionID())] = question->currentState();
            row->setDelegate(delegate);
            y += row->frame().height();
            // The area grows row by row to the sum of the row heights.
            m_deviceQuestionViewHeightConstraint->setConstant(y);
        }
    }
    // 7.
    m_deviceOfferContentHeightConstraint->setConstant(m_deviceOfferContentHeightConstraint->constant() +
                                                      m_deviceQuestionViewHeightConstraint->constant());
    // 8, 9.
    showDeviceAmounts(true);
    updateDeviceSubmitButton();
    view()->setNeedsLayout();
}

void HVTradeCenterOfferVC_iphone::showDeviceAmounts(bool counting) {
    const auto show = [this, counting](Money amount, const std::shared_ptr<HVCountingLabel>& label) {
        if (counting)
            setTextForCountingLbl(amount, label);
        else
            label->setText(amountText(amount));
    };
    show(m_currentCashValue, m_deviceCashAmountLabel);
    show(m_currentTradeValue, m_deviceProTradeAmountLabel);
    // The banner always gets its text at once, with N/A when an amount is not above zero, even
    // while the device labels count.
    m_bannerCashValueLabel->setText(m_currentCashValue > Money()
                                        ? "Cash Value " + m_currentCashValue.formatted() + "*"
                                        : "Cash Value N/A*");
    m_bannerTradeValueLabel->setText(m_currentTradeValue > Money()
                                         ? "Trade Value " + m_currentTradeValue.formatted() + "*"
                                         : "Trade Value N/A*");
}

void HVTradeCenterOfferVC_iphone::updateDeviceSubmitButton() {
    std::weak_ptr<HVTradeCenterOfferVC_iphone> weak =
        std::static_pointer_cast<HVTradeCenterOfferVC_iphone>(shared_from_this());
    // Every step checks the amounts again: a later answer may have changed them meanwhile.
    const auto unsaveable = [](const HVTradeCenterOfferVC_iphone& screen) {
        // Unsaveable only when neither amount is above zero: trade 0 with cash 5 can still be
        // saved.
        return !(screen.m_currentTradeValue > Money()) && !(screen.m_currentCashValue > Money());
    };
    const auto relayout = [weak] {
        if (auto screen = weak.lock())
            screen->layoutScreen();
    };
    if (unsaveable(*this)) {
        // Taps stop at once, before the button starts to move.
        m_deviceSubmitBtn->setUserInteractionEnabled(false);
        m_deviceSubmitBtnTopConstraint->setConstant(kUnsaveableButtonTop);
        // The message fades in only after the move, and only if the amounts still leave nothing.
        platform::ViewAnimator::animate(kSaveButtonDuration, relayout, [weak, unsaveable](bool) {
            auto screen = weak.lock();
            if (!screen || !unsaveable(*screen))
                return;
            auto label = screen->m_deviceEstimateCanNotBeSavedLabel;
            platform::ViewAnimator::animate(kSaveButtonDuration, [label] { label->setAlpha(1); });
        });
        return;
    }
    // Saveable: the message fades out, the button moves back to its stored top, and only then are
    // taps allowed; any step that finds the amounts back at zero stops there.
    auto label = m_deviceEstimateCanNotBeSavedLabel;
    platform::ViewAnimator::animate(
        kSaveButtonDuration, [label] { label->setAlpha(0); },
        [weak, unsaveable, relayout](bool) {
            auto screen = weak.lock();
            if (!screen || unsaveable(*screen))
                return;
            screen->m_deviceSubmitBtnTopConstraint->setConstant(screen->m_deviceSubmitBtnDefaultTop);
            platform::ViewAnimator::animate(kSaveButtonDuration, relayout, [weak, unsaveable](bool) {
                auto again = weak.lock();
                if (again && !unsaveable(*again))
                    again->m_deviceSubmitBtn->setUserInteractionEnabled(true);
            });
        });
}

// ---- Slider and questions ----

void HVTradeCenterOfferVC_iphone::valueChanged() {
    // Each handler records its breadcrumb before acting.
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOfferVC_iphone valueChanged:]");
    updateOfferValueBasedOffSliderPosition();
}

void HVTradeCenterOfferVC_iphone::onSliderUpdateEnd() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOfferVC_iphone onSliderUpdateEnd:]");
    // Snaps the thumb to the nearest whole stop, animated: 1.4 becomes 1.
    m_deviceConditionSlider->setValue(std::round(m_deviceConditionSlider->value()), true);
    updateOfferValueBasedOffSliderPosition();
}

void HVTradeCenterOfferVC_iphone::conditionBtnSelected(int tag) {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOfferVC_iphone conditionBtnSelected:]");
    m_deviceConditionSlider->setValue(tag - 1);
    updateOfferValueBasedOffSliderPosition();
}

void HVTradeCenterOfferVC_iphone::questionChecked(const std::shared_ptr<TradeCenterQuestion>& question) {
    if (!question)
        return;
    // The row has already flipped the state. Back at the default, the adjustment is taken off
    // again; otherwise it is added. With an adjustment of -25, answering lowers both amounts by 25
    // and undoing the answer restores them.
    if (question->currentState() == question->defaultState()) {
        m_currentCashValue = m_currentCashValue - question->priceAdjustment();
        m_currentTradeValue = m_currentTradeValue - question->priceAdjustment();
    } else {
        m_currentCashValue = m_currentCashValue + question->priceAdjustment();
        m_currentTradeValue = m_currentTradeValue + question->priceAdjustment();
    }
    // After an answer the new amounts show at once rather than counting.
    showDeviceAmounts(false);
    updateDeviceSubmitButton();
    // Recorded after the amounts, under the same decimal id key that the grade update uses.
    m_questionsAnswered[std::to_string(question->questionID())] = question->currentState();
}

// ---- The condition explainer ----

int HVTradeCenterOfferVC_iphone::collectionViewNumberOfItemsInSection(platform::CollectionView&, int) {
    return static_cast<int>(m_conditionTitles.size());
}

std::shared_ptr<platform::CollectionViewCell>
HVTradeCenterOfferVC_iphone::collectionViewCellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                  const platform::IndexPath& indexPath) {
    // A cell that is not an HVTCConditionCell, or an index past the grades, is returned unfilled.
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(kConditionPageIdentifier, indexPath);
    const auto item = static_cast<std::size_t>(indexPath.item());
    if (auto page = std::dynamic_pointer_cast<HVTCConditionCell>(cell);
        page && item < m_conditionTitles.size())
        page->loadConditionTitleAndDescription(m_conditionTitles[item], m_conditionDescriptions[item]);
    return cell;
}

platform::Size
HVTradeCenterOfferVC_iphone::collectionViewSizeForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                  const platform::IndexPath&) {
    // One page fills the view, so page n starts at offset n times the width, which
    // openConditionView relies on.
    return collectionView.frame().size;
}

void HVTradeCenterOfferVC_iphone::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    // This delegate also serves the halves' scroll views; only the explainer's paging reaches the
    // page control.
    if (&scrollView != m_conditionCollectionView.get())
        return;
    HVPager::showSettledPage(scrollView, *m_conditionPageControl);
}

std::shared_ptr<const platform::Image> HVTradeCenterOfferVC_iphone::makeImage() {
    // What the customer sees behind the screen's view, from the root of the program's screen down,
    // with its bars (the explainer may open as the screen is about to appear, before it is in a
    // window). Drawn here; only the blur runs in the background.
    auto root = view();
    // With no program screen or an empty view there is no picture, and the explainer opens without
    // a fresh blur.
    platform::View* source = HVTradeBackdrop::programScreen(*root);
    if (!source || root->bounds().size.width <= 0 || root->bounds().size.height <= 0)
        return nullptr;
    platform::ImageContext context(root->bounds().size);
    // The view's top-left corner in the source's coordinates; shifting by its negative makes the
    // drawing start at the view's own area, and the image has the view's size.
    const platform::Point corner = root->convertPointToView({0, 0}, source);
    context.context().translate(-corner.x, -corner.y);
    platform::ViewRenderer::renderLayer(source->layer(), context.context());
    return context.image();
}

void HVTradeCenterOfferVC_iphone::onShowConditionAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOfferVC_iphone onShowConditionAction:]");
    openConditionView(false);
}

void HVTradeCenterOfferVC_iphone::openConditionView(bool byItself) {
    // A tap while the non-device half is selected only brings that half forward; an opening made
    // by the screen itself always goes on.
    if (!byItself && m_nonDeviceSelected) {
        view()->bringSubviewToFront(m_nonDeviceOfferScrollView.get());
        return;
    }
    // Layer order: the device scroll view, then the banner, and at the end the explainer above
    // both.
    view()->bringSubviewToFront(m_deviceOfferScrollView.get());
    view()->bringSubviewToFront(m_bannerView.get());
    // Taps on the page underneath stay off until the closing animation ends.
    m_deviceOfferScrollView->setUserInteractionEnabled(false);

    auto& shadow = m_collectionShadowView->layer();
    shadow.setMasksToBounds(false);
    shadow.setCornerRadius(3);
    shadow.setShadowOffset({0, 0});
    shadow.setShadowRadius(1);
    shadow.setShadowColor(platform::Color(125 / 255.0, 125 / 255.0, 125 / 255.0, 1));
    shadow.setShadowOpacity(1);

    // The blur runs in the background; when it returns, the picture is set and shown, provided the
    // screen still exists.
    if (auto picture = makeImage()) {
        std::weak_ptr<HVTradeCenterOfferVC_iphone> weak =
            std::static_pointer_cast<HVTradeCenterOfferVC_iphone>(shared_from_this());
        platform::ImageEffects::applyBlurAsync(picture, kBlurRadius, HVTradeBackdrop::blurTint(),
                                               kBlurSaturation, [weak](platform::ImagePtr blurred) {
                                                   auto screen = weak.lock();
                                                   if (!screen || !blurred)
                                                       return;
                                                   screen->m_backgroundImage = blurred;
                                                   screen->m_conditionBackgroundImageView->setImage(blurred);
                                                   screen->m_conditionBackgroundImageView->setAlpha(1);
                                               });
    }

    if (!byItself) {
        // A tap opens on the page of the grade shown; -1 (no grades) is taken as page 0.
        const int position = std::max(0, shownPosition());
        m_conditionPageControl->setNumberOfPages(static_cast<int>(m_conditionKeys.size()));
        m_conditionPageControl->setCurrentPage(position);
        // A 320-wide view at position 2 scrolls to offset 640.
        m_conditionCollectionView->setContentOffset(
            {m_conditionCollectionView->frame().width() * position, 0});
    }
    if (shortScreen())
        if (auto navigation = navigationController())
            navigation->setNavigationBarHidden(true, true);

    // Set before animating, so the completion below can tell whether a close has begun in the
    // meantime.
    m_conditionOpen = true;
    // 0 at both ends puts the panel in place; layoutScreen inside the animation slides it there.
    m_conditionTopConstraint->setConstant(0);
    m_conditionBottomConstraint->setConstant(0);
    view()->bringSubviewToFront(m_conditionView.get());
    std::weak_ptr<HVTradeCenterOfferVC_iphone> weak =
        std::static_pointer_cast<HVTradeCenterOfferVC_iphone>(shared_from_this());
    platform::ViewAnimator::animate(
        kConditionOpenDuration,
        [weak] {
            if (auto screen = weak.lock())
                screen->layoutScreen();
        },
        [weak](bool) {
            auto screen = weak.lock();
            if (!screen || !screen->m_conditionOpen)
                return;
            auto background = screen->m_conditionBackgroundImageView;
            platform::ViewAnimator::animate(kConditionOpenDuration,
                                            [background] { background->setAlpha(1); });
        });
}

void HVTradeCenterOfferVC_iphone::onCloseConditionAction() {
    TouchEventManager::trackTouchEvent("-[HVTradeCenterOfferVC_iphone onCloseConditionAction:]");
    // Cleared first so that a pending opening completion does not fade the background back in.
    m_conditionOpen = false;
    // Moves the panel down by its own height, top and bottom together, out of view.
    const double height = m_conditionView->frame().height();
    m_conditionTopConstraint->setConstant(height);
    m_conditionBottomConstraint->setConstant(-height);
    auto background = m_conditionBackgroundImageView;
    // The background fades in 0.25 seconds while the slide takes 0.4.
    platform::ViewAnimator::animate(kConditionOpenDuration, [background] { background->setAlpha(0); });
    std::weak_ptr<HVTradeCenterOfferVC_iphone> weak =
        std::static_pointer_cast<HVTradeCenterOfferVC_iphone>(shared_from_this());
    platform::ViewAnimator::animate(
        kConditionCloseDuration,
        [weak] {
            if (auto screen = weak.lock())
                screen->layoutScreen();
        },
        [weak](bool) {
            auto screen = weak.lock();
            if (!screen)
                return;
            // The bar comes back only on short screens, the only ones where opening hid it.
            if (shortScreen())
                if (auto navigation = screen->navigationController())
                    navigation->setNavigationBarHidden(false, true);
            screen->m_deviceOfferScrollView->setUserInteractionEnabled(true);
            // Written at the end of every close; nothing here sets the flag back to false.
            platform::UserDefaults::standard().setBool(true, kHideConditionKey);
        });
}
