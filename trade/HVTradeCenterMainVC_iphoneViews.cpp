// The hub's views: the category tiles, the saved-trades bar, the links and the picture at the bottom
// in a scroll view for short screens; the first-visit tutorial over a blurred picture of the screen.
#include "trade/HVTradeCenterMainVC_iphone.h"

#include "trade/HVTradeBackdrop.h"
#include "trade/HVTradeStyle.h"

#include "shell/HVTabBarController_iphone.h"
#include "shell/HVUtilsUI.h"
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVPager.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVScreenAction.h"

#include "core/service/TouchEventManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/render/ViewRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageEffects.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimator.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace style = tradestyle;
using platform::LayoutAttribute;

namespace {

// Side margin and the gap between tiles and between the two link buttons. At the 320-point content
// width the inner width is 320 - 2 × 12 = 296.
constexpr double kMargin = 12;
// Starting constant of the saved-trades height constraint. layoutScreen reads the constraint
// rather than this value, so changing the constraint's constant moves everything below the bar.
constexpr double kSavedTradesHeight = 44;
constexpr double kHeadingHeight = 44;
constexpr double kTileHeight = 100;
constexpr double kIconSide = 50;
constexpr double kLinkHeight = 40;
constexpr double kBottomTextHeight = 34;
constexpr double kBottomImageWidth = 290;
// Starting width and height constants of the content view's constraints. layoutScreen reads them
// back as the content frame and the scroll view's content size, so a short screen scrolls over the
// 504-point column.
constexpr double kContentWidth = 320;
constexpr double kContentHeight = 504;
constexpr double kPageControlHeight = 24;
constexpr double kSkipHeight = 36;
// How far inside its cell a tutorial page draws its card.
constexpr double kPageCardInset = 16;
// viewWithTag lookups in layoutScreen find a tile's picture and name by these tags, so the two
// must differ.
constexpr int kTileIconTag = 1;
constexpr int kTileNameTag = 2;

// title serves as both the tile's visible name and its accessibility label. action is the hub
// method that a tap calls.
struct Tile {
    const char* title;
    const char* icon;
    void (HVTradeCenterMainVC_iphone::*action)();
};

// Order matters. Index i becomes m_categoryButtons[i], which the header's accessors read as games,
// consoles, electronics and accessories. layoutScreen puts i % 2 in the column and i / 2 in the
// row, so games is top-left and accessories is bottom-right.
constexpr Tile kTiles[4] = {
    {"GAMES", "shop_icon_games", &HVTradeCenterMainVC_iphone::onGamesTradeAction},
    {"CONSOLES", "shop_icon_consoles", &HVTradeCenterMainVC_iphone::onConsolesTradeAction},
    {"ELECTRONICS", "shop_icon_electronics", &HVTradeCenterMainVC_iphone::onElectronicsTradeAction},
    {"ACCESSORIES", "shop_icon_accessories", &HVTradeCenterMainVC_iphone::onAccessoriesTradeAction},
};

// A white tile: the category's picture over its name (the button's own title stays empty, so that
// the picture and the name are placed by the hub's layout).
std::shared_ptr<platform::Button> makeTile(const Tile& tile) {
    auto button = std::make_shared<platform::Button>();
    button->setBackgroundColor(platform::Color::whiteColor());
    button->layer().setCornerRadius(3);
    button->layer().setBorderColor(style::lightGrey());
    button->layer().setBorderWidth(1);
    button->setAccessibilityLabel(tile.title);
    auto icon = std::make_shared<platform::ImageView>();
    icon->setImage(platform::Image::imageNamed(tile.icon));
    icon->setContentMode(platform::ContentMode::ScaleAspectFit);
    // The picture and name take no touches, so a tap anywhere on the tile reaches the button.
    icon->setUserInteractionEnabled(false);
    icon->setTag(kTileIconTag);
    button->addSubview(icon);
    auto name = style::makeLabel(tile.title, style::kCondensedBold, 17, style::darkGrey());
    name->setTextAlignment(platform::TextAlignment::Center);
    name->setUserInteractionEnabled(false);
    name->setTag(kTileNameTag);
    button->addSubview(name);
    return button;
}

} // namespace

void HVTradeCenterMainVC_iphone::buildMainView() {
    // Locks the hub once, so every action made below calls the same hub instance through
    // HVScreenAction.
    const auto action = [hub = weakSelf().lock()](void (HVTradeCenterMainVC_iphone::*method)()) {
        return HVScreenAction::calling(hub, method);
    };
    // The tutorial waits below the visible area until shown, so clipping keeps it out of sight.
    view()->setBackgroundColor(style::offWhite());
    view()->setClipsToBounds(true);
    m_mainView = std::make_shared<platform::View>();
    m_mainView->setBackgroundColor(style::offWhite());
    m_mainScrollView = std::make_shared<platform::ScrollView>();
    m_mainScrollView->setShowsHorizontalScrollIndicator(false);
    m_mainView->addSubview(m_mainScrollView);
    m_mainContentView = std::make_shared<platform::View>();
    // The bottom picture is set to reach 12 points past the content's bottom edge; clipping cuts
    // that part off.
    m_mainContentView->setClipsToBounds(true);
    m_mainScrollView->addSubview(m_mainContentView);
    m_mainContentViewWidthConstraint = HVSceneLayout::layoutOnly(
        m_mainContentView, LayoutAttribute::Width, kContentWidth, "mainContentViewWidthConstraint");
    m_mainContentViewHeightConstraint = HVSceneLayout::layoutOnly(
        m_mainContentView, LayoutAttribute::Height, kContentHeight, "mainContentViewHeightConstraint");

    m_saveTradesBar = HVSavedTradesBar::make(this, action(&HVTradeCenterMainVC_iphone::onSavedTrades));
    // layoutScreen clamps a negative constant to 0. The bar's height is also the heading's y, so a
    // 0 height lifts the whole column.
    m_saveTradeViewHeightConstraint = HVSceneLayout::layoutOnly(
        m_saveTradesBar.button, LayoutAttribute::Height, kSavedTradesHeight, "saveTradeViewHeightConstraint");

    m_headingLabel = style::makeLabel("WHAT ARE YOU TRADING?", style::kCondensedBold, 20, style::darkGrey());
    m_headingLabel->setTextAlignment(platform::TextAlignment::Center);

    m_bottomImage = std::make_shared<platform::ImageView>();
    m_bottomImage->setImage(platform::Image::imageNamed(kBottomImageName));
    m_bottomImage->setContentMode(platform::ContentMode::ScaleAspectFit);
    // The constant is -12. layoutScreen places the picture's bottom at the content height minus
    // this constant, which is 12 points below the edge.
    m_bottomImageBottomConstraint = HVSceneLayout::layoutOnly(
        m_bottomImage, LayoutAttribute::Bottom, kBottomImageRest, "bottomImageBottomConstraint");
    // Behind everything else: it rises from the bottom edge.
    m_mainContentView->addSubview(m_bottomImage);
    // Added after the picture, so the bar and heading draw over it.
    m_mainContentView->addSubview(m_saveTradesBar.button);
    m_mainContentView->addSubview(m_headingLabel);

    // Each tile's tap is bound to the action in the same kTiles entry, so a tile's picture, name
    // and behaviour always match.
    for (std::size_t i = 0; i < 4; ++i) {
        m_categoryButtons[i] = makeTile(kTiles[i]);
        m_categoryButtons[i]->addTarget(this, action(kTiles[i].action),
                                        platform::ControlEvents::TouchUpInside);
        m_mainContentView->addSubview(m_categoryButtons[i]);
    }
    m_learnMoreButton = style::makeOutlineButton("LEARN MORE", style::red());
    m_learnMoreButton->addTarget(this, action(&HVTradeCenterMainVC_iphone::onLearnMoreAction),
                                 platform::ControlEvents::TouchUpInside);
    m_tradeOffersButton = style::makeOutlineButton("TRADE OFFERS", style::red());
    m_tradeOffersButton->addTarget(this, action(&HVTradeCenterMainVC_iphone::onTradeOffersAction),
                                   platform::ControlEvents::TouchUpInside);
    m_bottomTextOneLabel = style::makeLabel(kBottomText, style::kBook, 13, style::grey(), 0);
    m_bottomTextOneLabel->setTextAlignment(platform::TextAlignment::Center);
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_learnMoreButton, m_tradeOffersButton, m_bottomTextOneLabel})
        m_mainContentView->addSubview(item);
    // Its stacking against the tutorial's view is set again by bringSubviewToFront in
    // segueFinished and dismissTutorial.
    view()->addSubview(m_mainView);
}

void HVTradeCenterMainVC_iphone::buildTutorialView() {
    // The pager's data source and delegate, and the skip action, all get this hub through this
    // weak reference.
    auto weak = weakSelf();
    m_tutorialView = std::make_shared<platform::View>();
    // Frosted until the blurred picture of the screen arrives.
    m_tutorialView->setBackgroundColor(platform::Color(0.99, 0.98, 0.98, 0.92));
    m_tutorialView->setClipsToBounds(true);
    // With top 2000 and bottom -2000, layoutTutorial gives height h - 2000 + 2000 = h. The
    // tutorial keeps full height but sits 2000 points down, hidden by the clipped view.
    // parkTutorial later uses the real height instead.
    m_tutorialTopConstraint =
        HVSceneLayout::layoutOnly(m_tutorialView, LayoutAttribute::Top, 2000, "tutorialTopConstraint");
    m_tutorialBottomConstraint =
        HVSceneLayout::layoutOnly(m_tutorialView, LayoutAttribute::Bottom, -2000, "tutorialBottomConstraint");
    m_backgroundImageView = std::make_shared<platform::ImageView>();
    m_backgroundImageView->setContentMode(platform::ContentMode::ScaleToFill);
    // Stays invisible until the blur callback or the end of the show animation sets alpha 1.
    m_backgroundImageView->setAlpha(0);
    m_tutorialShadowView = std::make_shared<platform::View>();
    m_tutorialShadowView->setBackgroundColor(platform::Color::whiteColor());
    m_tutorialCollectionView = HVPager::makePager();
    m_tutorialCollectionView->setShowsHorizontalScrollIndicator(false);
    m_tutorialCollectionView->setBackgroundColor(platform::Color::clearColor());
    m_tutorialCollectionView->registerCellFactory(
        HVTCTutorialPageCell::kReuseIdentifier, [](const std::string&) {
            return std::shared_ptr<platform::CollectionViewCell>(HVTCTutorialPageCell::create());
        });
    m_tutorialCollectionView->setDataSource(std::weak_ptr<platform::CollectionViewDataSource>(weak.lock()));
    m_tutorialCollectionView->setDelegate(std::weak_ptr<platform::CollectionViewDelegate>(weak.lock()));
    m_tutorialShadowView->addSubview(m_tutorialCollectionView);
    m_tutorialPageControl = HVPager::makePageDots();
    // Pages change only by swiping. scrollViewDidEndDecelerating moves the dots.
    m_tutorialPageControl->setUserInteractionEnabled(false);
    m_skipTutorialButton = style::makeLinkButton("SKIP", 14);
    m_skipTutorialButton->setTitleColor(style::grey(), platform::ControlState::Normal);
    m_skipTutorialButton->addTarget(
        this, HVScreenAction::calling(weak.lock(), &HVTradeCenterMainVC_iphone::onSkipTutorialAction),
        platform::ControlEvents::TouchUpInside);
    // Added back to front: the blurred picture at the back, then the card with the pager, then the
    // dots and the skip button on top.
    for (const auto& item : std::initializer_list<std::shared_ptr<platform::View>>{
             m_backgroundImageView, m_tutorialShadowView, m_tutorialPageControl, m_skipTutorialButton})
        m_tutorialView->addSubview(item);
    view()->addSubview(m_tutorialView);
}

// masksToBounds is false so the 1-point grey shadow can draw outside the card. segueFinished
// applies this style each time the tutorial is shown.
void HVTradeCenterMainVC_iphone::styleTutorialCard() {
    auto& card = m_tutorialShadowView->layer();
    card.setMasksToBounds(false);
    card.setCornerRadius(3);
    card.setShadowOffset({0, 0});
    card.setShadowRadius(1);
    card.setShadowColor(platform::Color(125 / 255.0, 125 / 255.0, 125 / 255.0, 1));
    card.setShadowOpacity(1);
}

// Puts the tutorial just below the visible area. For a 568-point view, top is 568 and bottom is
// -568, so layoutTutorial gives a frame at y 568 with height 568. The frames only move on the next
// layout, which dismissTutorial runs inside its animation.
void HVTradeCenterMainVC_iphone::parkTutorial() {
    const double height = view()->bounds().height();
    m_tutorialTopConstraint->setConstant(height);
    m_tutorialBottomConstraint->setConstant(-height);
    view()->setNeedsLayout();
}

// Reads the main screen, not the hub's view. A 480-point screen counts as short and a 568-point
// one does not.
bool HVTradeCenterMainVC_iphone::shortScreen() const {
    return platform::Screen::main().bounds().height() < kShortScreenHeight;
}

// Places every frame by hand from the constraint constants. The tutorial animations call it inside
// their blocks, so constant changes animate.
void HVTradeCenterMainVC_iphone::layoutScreen() {
    const auto bounds = view()->bounds();
    m_mainView->setFrame(bounds);
    m_mainScrollView->setFrame(m_mainView->bounds());
    const double width = m_mainContentViewWidthConstraint->constant();
    const double height = m_mainContentViewHeightConstraint->constant();
    m_mainContentView->setFrame({{0, 0}, {width, height}});
    m_mainScrollView->setContentSize({width, height});

    const double inner = std::max(0.0, width - 2 * kMargin);
    const double barHeight = std::max(0.0, m_saveTradeViewHeightConstraint->constant());
    HVSavedTradesBar::place(m_saveTradesBar, 0, width, barHeight);
    double y = barHeight;
    m_headingLabel->setFrame({{kMargin, y}, {inner, kHeadingHeight}});
    y += kHeadingHeight;
    // Two columns with one margin between them: (296 - 12) / 2 = 142, so the second column starts
    // at 12 + 142 + 12 = 166.
    const double tileWidth = (inner - kMargin) / 2;
    for (std::size_t i = 0; i < 4; ++i) {
        const double x = kMargin + static_cast<double>(i % 2) * (tileWidth + kMargin);
        const double top = y + static_cast<double>(i / 2) * (kTileHeight + kMargin);
        auto& tile = m_categoryButtons[i];
        tile->setFrame({{x, top}, {tileWidth, kTileHeight}});
        // The picture above the name, both centred in the tile.
        if (auto icon = tile->viewWithTag(kTileIconTag))
            icon->setFrame({{(tileWidth - kIconSide) / 2, 14}, {kIconSide, kIconSide}});
        if (auto name = tile->viewWithTag(kTileNameTag))
            name->setFrame({{4, 14 + kIconSide + 8}, {tileWidth - 8, 22}});
    }
    // Two tile rows plus their gaps. With the default 44-point bar, the tiles span 88 to 300 and
    // the links start at 312.
    y += 2 * kTileHeight + 2 * kMargin;
    // Same width as a tile, so the two links line up under the tile columns.
    const double linkWidth = (inner - kMargin) / 2;
    m_learnMoreButton->setFrame({{kMargin, y}, {linkWidth, kLinkHeight}});
    m_tradeOffersButton->setFrame({{2 * kMargin + linkWidth, y}, {linkWidth, kLinkHeight}});
    y += kLinkHeight + 10;
    m_bottomTextOneLabel->setFrame({{kMargin, y}, {inner, kBottomTextHeight}});
    y += kBottomTextHeight;

    // The picture fills what is left below the text, at most its own size, its bottom at the
    // constraint's distance from the content's bottom edge.
    const double room = std::max(40.0, height - y - 4 - kBottomImageRest);
    const double imageHeight = std::min(kBottomImageHeight, room);
    const double imageWidth = kBottomImageWidth * imageHeight / kBottomImageHeight;
    const double bottom = height - m_bottomImageBottomConstraint->constant();
    m_bottomImage->setFrame({{(width - imageWidth) / 2, bottom - imageHeight}, {imageWidth, imageHeight}});
    // Runs in the same pass, so the tutorial's frame follows its constants inside the same
    // animation.
    layoutTutorial();
}

// Height is the view height minus top minus bottom, clamped at 0. This is why parkTutorial and
// segueFinished always set the two constants as opposites.
void HVTradeCenterMainVC_iphone::layoutTutorial() {
    const auto bounds = view()->bounds();
    const double top = m_tutorialTopConstraint->constant();
    const double bottom = m_tutorialBottomConstraint->constant();
    m_tutorialView->setFrame({{0, top}, {bounds.width(), std::max(0.0, bounds.height() - top - bottom)}});
    const auto size = m_tutorialView->bounds().size;
    m_backgroundImageView->setFrame({{0, 0}, size});
    // Room left for the pager after the dots, the skip button and an 8-point gap. A 568-point
    // tutorial gives a 500-point pager.
    const double pagerHeight = std::max(0.0, size.height - kPageControlHeight - kSkipHeight - 8);
    // The card sits where each page draws its own card; the pager reaches past the card's edges so
    // that the pages line up with it.
    m_tutorialShadowView->setFrame(
        {{kPageCardInset, kPageCardInset},
         {std::max(0.0, size.width - 2 * kPageCardInset), std::max(0.0, pagerHeight - 2 * kPageCardInset)}});
    // The pager is a subview of the card, so -16,-16 puts it at the tutorial's corner with full
    // width. Each page's own card, inset 16, then lines up with the shadow card.
    const platform::Rect pages{{-kPageCardInset, -kPageCardInset}, {size.width, pagerHeight}};
    // Only on a real size change are the item size and offset reset. The offset goes back to the
    // dots' current page, so a resize leaves no half-scrolled page; max guards a negative page.
    if (m_tutorialCollectionView->frame() != pages) {
        m_tutorialCollectionView->setFrame(pages);
        auto layout = m_tutorialCollectionView->collectionViewLayout();
        layout.setItemSize(pages.size);
        m_tutorialCollectionView->setCollectionViewLayout(layout);
        m_tutorialCollectionView->setContentOffset(
            {size.width * std::max(0, m_tutorialPageControl->currentPage()), 0});
    }
    // The dots overlap the pager's last 6 points. The 120-point skip button is centred just below
    // them.
    m_tutorialPageControl->setFrame({{0, pagerHeight - 6}, {size.width, kPageControlHeight}});
    m_skipTutorialButton->setFrame(
        {{(size.width - 120) / 2, pagerHeight - 6 + kPageControlHeight}, {120, kSkipHeight}});
}

// MARK: Tutorial

void HVTradeCenterMainVC_iphone::segueFinished() {
    m_isSegueFinished = true;
    // The layout pass that follows springs the picture in; ask for it, as nothing else may move.
    view()->setNeedsLayout();
    layoutViewIfNeeded();
    // Skipped once dismissTutorial has stored the key, or while a deep link is set, since the hub
    // then goes straight to a category.
    if (platform::UserDefaults::standard().boolForKey(kHideTutorialKey) ||
        m_deepLinkCategory != kCategoryNone)
        return;
    // The hub takes no taps under the tutorial; dismissTutorial's completion turns them back on.
    m_mainView->setUserInteractionEnabled(false);
    // Gives a short screen room for the tutorial. dismissTutorial shows the bar again.
    if (shortScreen())
        if (auto navigation = navigationController())
            navigation->setNavigationBarHidden(true, true);

    // A null picture (no program screen or a zero size) leaves the tutorial on its frosted colour.
    if (auto picture = makeImage()) {
        auto weak = weakSelf();
        // The callback checks that the hub is still alive and the blur produced an image before
        // showing it.
        platform::ImageEffects::applyBlurAsync(picture, kBlurRadius, HVTradeBackdrop::blurTint(),
                                               kBlurSaturation, [weak](platform::ImagePtr blurred) {
                                                   auto hub = weak.lock();
                                                   if (!hub || !blurred)
                                                       return;
                                                   hub->m_backgroundImage = blurred;
                                                   hub->m_backgroundImageView->setImage(blurred);
                                                   hub->m_backgroundImageView->setAlpha(1);
                                               });
    }

    // Each showing starts again at the first page, with the dots and the offset in step.
    m_tutorialPageControl->setNumberOfPages(HVTCTutorialPageCell::kPageCount);
    m_tutorialPageControl->setCurrentPage(0);
    m_tutorialCollectionView->setContentOffset({0, 0});
    // Both constants at 0 give a full-screen frame at y 0.
    m_tutorialTopConstraint->setConstant(0);
    m_tutorialBottomConstraint->setConstant(0);
    view()->setNeedsLayout();
    m_tutorialShown = true;
    view()->bringSubviewToFront(m_tutorialView.get());
    styleTutorialCard();
    auto weak = weakSelf();
    // The tutorial slides up from its parked place over 0.25 s. Then the background fades in over
    // another 0.25 s, whichever of this or the blur callback comes first.
    platform::ViewAnimator::animate(
        kTutorialShowDuration,
        [weak] {
            if (auto hub = weak.lock())
                hub->layoutScreen();
        },
        [weak](bool) {
            auto hub = weak.lock();
            if (!hub)
                return;
            auto background = hub->m_backgroundImageView;
            platform::ViewAnimator::animate(kTutorialShowDuration, [background] { background->setAlpha(1); });
        });
}

void HVTradeCenterMainVC_iphone::dismissTutorial() {
    // Keeps the tutorial above the main view while it slides away.
    view()->bringSubviewToFront(m_mainView.get());
    view()->bringSubviewToFront(m_tutorialView.get());
    parkTutorial();
    auto background = m_backgroundImageView;
    // The background fades over 0.25 s while the tutorial slides down over 0.4 s.
    platform::ViewAnimator::animate(kTutorialShowDuration, [background] { background->setAlpha(0); });
    auto weak = weakSelf();
    platform::ViewAnimator::animate(
        kTutorialHideDuration,
        [weak] {
            if (auto hub = weak.lock())
                hub->layoutScreen();
        },
        [weak](bool) {
            auto hub = weak.lock();
            if (!hub)
                return;
            if (hub->shortScreen())
                if (auto navigation = hub->navigationController())
                    navigation->setNavigationBarHidden(false, true);
            hub->m_tutorialShown = false;
            hub->m_mainView->setUserInteractionEnabled(true);
            // Stored only after the slide ends. From then on segueFinished returns early on every
            // visit.
            platform::UserDefaults::standard().setBool(true, kHideTutorialKey);
        });
}

platform::ImagePtr HVTradeCenterMainVC_iphone::makeImage() {
    // The whole program's screen as the customer sees it, at the hub's size; only the blur runs in
    // the background.
    auto root = view();
    // A null source or a zero-sized hub returns null, and segueFinished then skips the blur.
    platform::View* source = HVTradeBackdrop::programScreen(*root);
    const auto size = root->bounds().size;
    if (!source || size.width <= 0 || size.height <= 0)
        return nullptr;
    // The picture has the hub's size, so the background image view can fill the tutorial with it.
    platform::ImageContext context(size);
    platform::ViewRenderer::renderLayer(source->layer(), context.context());
    return context.image();
}

int HVTradeCenterMainVC_iphone::collectionViewNumberOfItemsInSection(platform::CollectionView&, int) {
    return HVTCTutorialPageCell::kPageCount;
}

// Cells are reused, so every call reloads the page's content. Any index past 2 shows page three.
// The delegate is set each time so the page's calls reach this hub.
std::shared_ptr<platform::CollectionViewCell>
HVTradeCenterMainVC_iphone::collectionViewCellForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                 const platform::IndexPath& indexPath) {
    auto cell = collectionView.dequeueReusableCellWithReuseIdentifier(HVTCTutorialPageCell::kReuseIdentifier,
                                                                      indexPath);
    // A cell of another type is returned unchanged, with no page loaded.
    if (auto page = std::dynamic_pointer_cast<HVTCTutorialPageCell>(cell)) {
        switch (indexPath.item()) {
        case 0:
            page->loadPageZero();
            break;
        case 1:
            page->loadPageOne();
            break;
        case 2:
            page->loadPageTwo();
            break;
        default:
            page->loadPageThree();
            break;
        }
        page->setDelegate(std::weak_ptr<HVTCTutorialPageCellDelegate>(weakSelf().lock()));
    }
    return cell;
}

// Each page fills the pager, so one swipe moves exactly one page width.
platform::Size
HVTradeCenterMainVC_iphone::collectionViewSizeForItemAtIndexPath(platform::CollectionView& collectionView,
                                                                 const platform::IndexPath&) {
    return collectionView.frame().size;
}

// Ignores any scroll view other than the tutorial's pager.
void HVTradeCenterMainVC_iphone::scrollViewDidEndDecelerating(platform::ScrollView& scrollView) {
    if (&scrollView != m_tutorialCollectionView.get())
        return;
    // Keeps the dots on the settled page, which layoutTutorial also reads to realign the pager
    // after a resize.
    HVPager::showSettledPage(scrollView, *m_tutorialPageControl);
}
