// The home screen's search field: the blurred backdrop while editing, the suggestions from the third
// character on, and the search screen that a return or a chosen suggestion opens.
#include "shell/HVHomeVC_iphone.h"

#include "core/model/Promo.h"
#include "shell/HVPromoImageView.h"
#include "shell/HVSearchPerforming.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"

#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/CharacterRange.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/ViewAnimator.h"

#include <any>

namespace {

constexpr double kEditDuration = 0.25;
constexpr double kBlurRadius = 10;
constexpr double kBlurSaturation = 0.5;

} // namespace

void HVHomeVC_iphone::setSuggestionsHeight(double height) {
    if (m_typeAHeadViewHeightConstraint)
        m_typeAHeadViewHeightConstraint->setConstant(height);
}

// MARK: Editing

bool HVHomeVC_iphone::textFieldShouldBeginEditing(platform::TextField&) {
    setSuggestionsHeight(0);
    m_searchBarHeightConstraint->setConstant(kSearchBarEditingHeight);
    view()->layoutIfNeeded();
    m_searchBarCloseButton->setHidden(false);
    // The banner on screen, blurred, behind the field and its suggestions.
    platform::ImagePtr banner;
    for (const auto& cell : m_collectionView->visibleCells()) {
        if (auto picture = std::dynamic_pointer_cast<HVPromoImageView>(cell->viewWithTag(kCellImageTag))) {
            banner = picture->image();
            break;
        }
    }
    m_bluredImage->setAlpha(0);
    m_bluredImage->setImage(banner ? platform::ImageEffects::applyBlur(
                                         *banner, kBlurRadius, platform::Color::clearColor(), kBlurSaturation)
                                   : nullptr);
    std::weak_ptr<platform::ImageView> backdrop = m_bluredImage;
    platform::ViewAnimator::animate(kEditDuration, [backdrop] {
        if (auto view = backdrop.lock())
            view->setAlpha(1);
    });
    return true;
}

bool HVHomeVC_iphone::textFieldShouldEndEditing(platform::TextField&) {
    m_searchBarHeightConstraint->setConstant(kSearchBarHeight);
    m_searchBarCloseButton->setHidden(true);
    std::weak_ptr<platform::View> weakView = view();
    std::weak_ptr<platform::ImageView> backdrop = m_bluredImage;
    platform::ViewAnimator::animate(
        kEditDuration,
        [weakView, backdrop] {
            if (auto view = weakView.lock())
                view->layoutIfNeeded();
            if (auto image = backdrop.lock())
                image->setAlpha(0);
        },
        [backdrop](bool finished) {
            if (auto image = backdrop.lock(); image && finished)
                image->setImage(nullptr);
        });
    return true;
}

bool HVHomeVC_iphone::textFieldShouldClear(platform::TextField&) {
    setSuggestionsHeight(0);
    animateLayout(kEditDuration);
    return true;
}

// Suggestions for three characters or more; one or two hide them; a space never starts the text.
bool HVHomeVC_iphone::textFieldShouldChangeCharactersInRange(platform::TextField& field,
                                                             platform::CharacterRange range,
                                                             const std::string& replacement) {
    // The text the change would leave (the change may sit anywhere in the text, or remove some).
    const std::string text = platform::replacingCharactersInRange(field.text(), range, replacement);
    const std::size_t length = platform::characterCount(text);
    if (length == 1 && replacement == " ")
        return false;
    if (length < 1 || length == 2) {
        setSuggestionsHeight(0);
    } else if (length >= 3 && m_typeAheadVC) {
        m_typeAheadVC->performTypeAheadWithString(text);
        setSuggestionsHeight(m_typeAheadVC->view()->frame().height());
    }
    animateLayout(kEditDuration);
    return true;
}

bool HVHomeVC_iphone::textFieldShouldReturn(platform::TextField& field) {
    searchForTerm(field.text());
    return true;
}

void HVHomeVC_iphone::didSelectString(const std::string& string, const platform::IndexPath&) {
    searchForTerm(string);
}

void HVHomeVC_iphone::dismissSearch() {
    m_searchBarTextField->setText("");
    view()->endEditing(true);
}

void HVHomeVC_iphone::dashBoardOpening() {
    m_searchBarTextField->resignFirstResponder();
}

// MARK: The keyboard

void HVHomeVC_iphone::keyboardDidShow(const platform::Notification& notification) {
    double keyboardHeight = platform::Keyboard::kHeight;
    if (auto it = notification.userInfo.find(platform::Keyboard::FrameBeginUserInfoKey);
        it != notification.userInfo.end()) {
        if (const auto* frame = std::any_cast<platform::Rect>(&it->second))
            keyboardHeight = frame->height();
    }
    double height = view()->bounds().height() - (keyboardHeight + m_searchBar->frame().y());
    setSuggestionsHeight(0);
    m_searchBarHeightConstraint->setConstant(height);
    view()->layoutIfNeeded();
    if (!m_typeAheadVC) {
        const double listHeight = std::max(0.0, height - m_searchBarImageView->frame().height());
        m_typeAheadVC = HVTypeAheadVC::initWithTypeAndFrame(
            HVTypeAheadVC::kTypeProductTitles,
            platform::Rect(0, 0, m_typeAHeadView->bounds().width(), listHeight));
        m_typeAheadVC->view()->setBackgroundColor(platform::Color::clearColor());
        m_typeAheadVC->tableView()->setBackgroundColor(platform::Color::clearColor());
        m_typeAheadVC->setDelegate(std::weak_ptr<HVTypeAheadDelegate>(
            std::static_pointer_cast<HVHomeVC_iphone>(shared_from_this())));
        m_typeAHeadView->addSubview(m_typeAheadVC->view());
    }
}

void HVHomeVC_iphone::keyboardDidHide() {
    m_searchBarHeightConstraint->setConstant(kSearchBarHeight);
    animateLayout(kEditDuration);
}

// MARK: The search screen

std::shared_ptr<platform::ViewController> HVHomeVC_iphone::pushSearchScreen() {
    auto navigation = navigationController();
    // Only from the top of the stack: a second tap while the first search screen slides in opens
    // no second one.
    if (!navigation || navigation->topViewController().get() != this)
        return nullptr;
    auto search =
        HVUtilsUI::getPopUpStoryboard().instantiateViewControllerWithIdentifier(kSearchStoryboardIdentifier);
    if (!search)
        return nullptr;
    search->view();
    navigation->pushViewController(search, true);
    // The navigation may hold a push back (one too soon after another): then nothing is searched.
    if (navigation->topViewController() != search)
        return nullptr;
    // The search screen takes the loading overlay away when its search ends.
    if (dynamic_cast<HVSearchPerforming*>(search.get()))
        HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(navigation->view());
    return search;
}

void HVHomeVC_iphone::searchForTerm(const std::string& term) {
    if (auto search = dynamic_cast<HVSearchPerforming*>(pushSearchScreen().get()))
        search->performSearchWithSearchTerm(term, "", {}, false);
}
