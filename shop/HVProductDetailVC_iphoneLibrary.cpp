// The product page's game-library part: the three list buttons with the view-library link under the
// buy buttons, the ear mark on the box art with the product's list, and the add and remove requests.
// Only loyalty members see it, and only for a product the library can hold.
#include "shop/HVProductDetailVC_iphone.h"

#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVScreenAction.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/model/GameLibraryItem.h"
#include "core/model/Product.h"
#include "core/service/ServiceFacade.h"
#include "core/service/TouchEventManager.h"
#include "core/service/User.h"
#include "core/util/HVUtils.h"
#include "platform/foundation/DispatchQueue.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/TapGestureRecognizer.h"

using platform::Rect;

namespace {

// Three list buttons sit in a 40-point row, and the link starts 44 points down and is 30 tall, so
// the container is given 74 points of height.
constexpr double kButtonsHeight = 40;
constexpr double kLinkTop = 44;
constexpr double kLinkHeight = 30;
constexpr double kEarMarkWidth = 136;
constexpr double kEarMarkHeight = 52;
// Unknown stands for "in no list". earMarkFor's default case and the two-line caption both depend
// on it.
constexpr int kNoList = static_cast<int>(GameLibraryListType::Unknown);

struct EarMark {
    const char* image;
    const char* caption;
    double fontSize;
};

// Values 0, 1 and 2 get a gray mark with a one-line caption. Every other value, kNoList included,
// gets the red two-line invitation at a smaller size.
EarMark earMarkFor(int listType) {
    switch (listType) {
    case 0:
        return {"ear_mark_gray", "I HAVE", 12};
    case 1:
        return {"ear_mark_gray", "I WANT", 12};
    case 2:
        return {"ear_mark_gray", "I HAD", 12};
    default:
        return {"ear_mark_red", "ADD TO MY\nLIBRARY", 10};
    }
}

} // namespace

// Views are built at a fixed width of 290, and layoutEarMark corrects that to the container's
// width. The ear mark goes on the root view so it can lie over the box art. Its touches stay off
// until setupGameLibraryView turns them on for members. Without a "height" constraint, the
// container keeps its height.
void HVProductDetailVC_iphone::buildGameLibraryViews() {
    if (auto height = m_gameLibraryViewContainer->constraintWithIdentifier("height"))
        height->setConstant(kLinkTop + kLinkHeight);
    m_gameLibraryView = HVGameLibraryView::create(Rect(0, 0, 290, kButtonsHeight));
    m_gameLibraryViewContainer->addSubview(m_gameLibraryView);
    m_viewLibraryBtn = std::make_shared<platform::Button>(Rect(0, kLinkTop, 290, kLinkHeight));
    m_viewLibraryBtn->setTitle("VIEW MY GAME LIBRARY", platform::ControlState::Normal);
    m_viewLibraryBtn->setTitleColor(HVWidgetColor::ui(HVUtils::GrayColor()), platform::ControlState::Normal);
    m_viewLibraryBtn->titleLabel()->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, 13));
    m_gameLibraryViewContainer->addSubview(m_viewLibraryBtn);
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    m_viewLibraryBtn->addTarget(
        this, HVScreenAction::calling(weak.lock(), &HVProductDetailVC_iphone::onViewLibraryBtn),
        platform::ControlEvents::TouchUpInside);

    m_earMarkImgView = std::make_shared<platform::ImageView>(Rect(0, 0, kEarMarkWidth, kEarMarkHeight));
    m_earMarkImgView->setContentMode(platform::ContentMode::TopRight);
    m_earMarkImgView->setUserInteractionEnabled(false);
    view()->addSubview(m_earMarkImgView);
}

// Returns early until buildGameLibraryViews has run. The mark is pinned to the art's top-right
// corner; art at x 20 and width 150 puts the mark at x 34.
void HVProductDetailVC_iphone::layoutEarMark() {
    if (!m_earMarkImgView)
        return;
    const Rect art = m_boxArtImg->frame();
    m_earMarkImgView->setFrame(Rect(art.maxX() - kEarMarkWidth, art.y(), kEarMarkWidth, kEarMarkHeight));
    // Without box art there is nothing to fold a corner of.
    m_earMarkImgView->setAlpha(m_boxArtImg->isHidden() || isCollapsed(*m_boxArtImg) ? 0 : 1);
    // Keeps the mark above any content added to the root view after it.
    raiseOverContent(m_earMarkImgView);
    const double width = m_gameLibraryViewContainer->bounds().width();
    m_gameLibraryView->setFrame(Rect(0, 0, width, kButtonsHeight));
    m_viewLibraryBtn->setFrame(Rect(0, kLinkTop, width, kLinkHeight));
}

// For a member viewing a loyalty product, the product's "GameLibraryList" attribute sets the
// selected button and the mark, and tapping the mark scrolls to the buttons. Everyone else gets
// the mark and the container hidden.
void HVProductDetailVC_iphone::setupGameLibraryView() {
    auto facade = ServiceFacade::sharedInstance();
    auto user = facade ? facade->user() : nullptr;
    if (user && user->isLMRUser() && m_product->isLoyaltyProduct()) {
        std::weak_ptr<HVProductDetailVC_iphone> weak =
            std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
        m_gameLibraryView->setDelegate(std::weak_ptr<HVGameLibraryViewDelegate>(weak.lock()));
        m_gameLibraryView->layoutIfNeeded();
        const auto type =
            GameLibraryItem::getTypeFromString(m_product->getStringAttributeForKey("GameLibraryList"));
        setupEarmarkViewForListType(static_cast<int>(type));
        m_earMarkImgView->setUserInteractionEnabled(true);
        m_earMarkImgView->addGestureRecognizer(
            std::make_shared<platform::TapGestureRecognizer>([weak](platform::GestureRecognizer&) {
                if (auto page = weak.lock())
                    page->scrollToGameLibrary();
            }));
    } else {
        m_earMarkImgView->setHidden(true);
        hideView(m_gameLibraryViewContainer);
        m_gameLibraryViewContainer->setHidden(true);
    }
}

// The label is made once, lazily, over the mark's top-right quarter (a 136×52 mark gives x 68,
// width 64, height 26), and is restyled on later calls. For kNoList no button is touched here, so
// deselecting is left to the caller.
void HVProductDetailVC_iphone::setupEarmarkViewForListType(int listType) {
    const EarMark mark = earMarkFor(listType);
    if (listType != kNoList)
        m_gameLibraryView->selectBtnOfType(listType);
    m_earMarkImgView->setImage(platform::Image::imageNamed(mark.image));
    if (!m_earMarkLbl) {
        const Rect bounds = m_earMarkImgView->bounds();
        m_earMarkLbl = std::make_shared<platform::Label>(
            Rect(bounds.width() / 2, 1, bounds.width() / 2 - 4, bounds.height() / 2));
        m_earMarkLbl->setTextAlignment(platform::TextAlignment::Right);
        m_earMarkLbl->setTextColor(platform::Color::whiteColor());
        m_earMarkLbl->setBackgroundColor(platform::Color::clearColor());
        m_earMarkImgView->addSubview(m_earMarkLbl);
    }
    m_earMarkLbl->setFont(HVBrandFont::fontWithName(HVBrandFont::kCondensedBold, mark.fontSize));
    m_earMarkLbl->setNumberOfLines(listType == kNoList ? 2 : 1);
    m_earMarkLbl->setText(mark.caption);
}

void HVProductDetailVC_iphone::gameLibraryBtnSelected(int listType, HVGameLibraryView& libraryView) {
    changeGameLibrary(listType, libraryView, true);
}

void HVProductDetailVC_iphone::gameLibraryBtnUnSelected(int listType, HVGameLibraryView& libraryView) {
    changeGameLibrary(listType, libraryView, false);
}

// The busy flag allows one request at a time and is cleared by both handlers. A missing facade
// returns before the flag is set.
void HVProductDetailVC_iphone::changeGameLibrary(int listType, HVGameLibraryView& libraryView, bool add) {
    // One change at a time: the overlay takes the taps until the answer is in. An ignored tap on the
    // selected button has already lost its check mark: the button is still selected, so it gets it back.
    if (m_isGameLibraryBusy) {
        if (!add)
            libraryView.selectBtnOfType(listType);
        return;
    }
    auto facade = ServiceFacade::sharedInstance();
    if (!facade)
        return;
    m_isGameLibraryBusy = true;
    HVActivityIndicator::sharedInstance()->showLargeActivityIndicator(m_gameLibraryView);
    std::weak_ptr<HVProductDetailVC_iphone> weak =
        std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this());
    std::weak_ptr<HVGameLibraryView> sender =
        std::static_pointer_cast<HVGameLibraryView>(libraryView.shared_from_this());
    // Success updates the page's own library view and the ear mark on the main queue. A removal
    // leaves the product in no list, so the mark shows the invitation.
    auto succeeded = [weak, listType, add](const platform::Json&, const platform::HttpResponse&) {
        platform::DispatchQueue::main().async([weak, listType, add] {
            auto page = weak.lock();
            if (!page)
                return;
            if (add)
                page->m_gameLibraryView->selectBtnOfType(listType);
            else
                page->m_gameLibraryView->deselectBtnOfType(listType);
            page->setupEarmarkViewForListType(add ? listType : kNoList);
            HVActivityIndicator::sharedInstance()->removeActivityIndicator();
            page->m_isGameLibraryBusy = false;
        });
    };
    // A failed change puts the tapped button back as it was.
    auto failed = [weak, sender, listType, add](const std::optional<platform::NetError>&,
                                                const std::optional<platform::HttpResponse>&) {
        auto page = weak.lock();
        if (!page)
            return;
        HVActivityIndicator::sharedInstance()->removeActivityIndicator();
        HVUtilsUI::displayToast(kGameLibraryFailedToast);
        // The tapped view is held weakly; if it is gone, only the busy state and the indicator are
        // reset.
        if (auto view = sender.lock()) {
            if (add)
                view->deselectBtnOfType(listType);
            else
                view->selectBtnOfType(listType);
        }
        page->m_isGameLibraryBusy = false;
    };
    const std::string key = m_product->getGameLibraryProductId();
    const std::string list = GameLibraryItem::getListTypeString(static_cast<GameLibraryListType>(listType));
    if (add)
        facade->gameLibraryAddItem(key, list, succeeded, failed);
    else
        facade->gameLibraryDeleteItem(key, list, succeeded, failed);
}

// The banner is moved under the bar even when there is no navigation controller. A library screen
// already on the stack is popped back to, so a second one is never pushed.
void HVProductDetailVC_iphone::onViewLibraryBtn() {
    TouchEventManager::trackTouchEvent("-[HVProductDetailVC_iphone onViewLibraryBtn:]");
    if (!m_isNavBarShowing)
        showNavBar();
    m_bannerY->setConstant(kStatusBarHeight + platform::NavigationBar::kHeight);
    auto navigation = navigationController();
    if (!navigation)
        return;
    for (const auto& screen : navigation->viewControllers())
        if (screen->className() == kGameLibraryClassName) {
            navigation->popToViewController(screen.get(), true);
            return;
        }
    if (auto library = platform::Storyboard::named(kGameLibraryStoryboard).instantiateInitialViewController())
        navigation->pushViewController(library, true);
}
