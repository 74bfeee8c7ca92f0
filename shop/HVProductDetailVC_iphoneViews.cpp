// The product page's views, as a designer would lay them out in the scene, and the layout that
// places them from their constraints' constants: a column in the scroll view whose collapsed
// views take no room, the box art and the title banner over it.
#include "shop/HVProductDetailVC_iphone.h"

#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVCountingLabel.h"
#include "shell/widgets/HVSceneLayout.h"
#include "shell/widgets/HVWidgetColor.h"

#include "core/util/HVUtils.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

#include <algorithm>

using UiColor = platform::Color;
using platform::LayoutAttribute;
using platform::LayoutConstraint;
using platform::Rect;
using platform::View;

namespace {

constexpr double kMargin = 15;
constexpr double kBoxArtWidth = 92;
constexpr double kBoxArtHeight = 116;
constexpr double kBoxArtTop = 10;
constexpr double kTitleLeftBesideArt = 122;
constexpr double kButtonHeight = 44;
constexpr double kPreOwnedHeight = 52;
constexpr double kButtonGap = 8;
constexpr double kStarSide = 14;
constexpr double kStarStep = 17;
constexpr double kBannerHeight = 44;
constexpr const char* kCollapsedIdentifier = "hideView";

// The text colour for the title, the rating score and the nearby-availability label; quietInk
// below is used for the publisher, developer and release-date lines and for the rating text view.
UiColor ink() {
    return HVWidgetColor::ui(HVUtils::DarkGrayColor());
}

UiColor quietInk() {
    return HVWidgetColor::ui(HVUtils::GrayColor());
}

// Labels start with an empty frame: layoutPage or the caller sets each one's frame. Interaction is
// turned off so a label laid over a buy button does not take the touches meant for the button
// under it.
std::shared_ptr<platform::Label>
makeLabel(const char* font, double size, UiColor colour,
          platform::TextAlignment alignment = platform::TextAlignment::Left) {
    auto label = std::make_shared<platform::Label>(Rect());
    label->setFont(HVBrandFont::fontWithName(font, size));
    label->setTextColor(colour);
    label->setTextAlignment(alignment);
    label->setUserInteractionEnabled(false);
    return label;
}

// Returns the same label it was given, so a tag can be set inside an addSubview call; layoutPage
// later finds these labels again with viewWithTag.
std::shared_ptr<platform::Label> tagged(std::shared_ptr<platform::Label> label, int tag) {
    label->setTag(tag);
    return label;
}

// A spacing or placement rule the page applies itself in layoutPage(), so no default layout acts on it.
std::shared_ptr<LayoutConstraint> detached(const std::shared_ptr<View>& item, LayoutAttribute attribute,
                                           double constant, const char* identifier) {
    return std::make_shared<LayoutConstraint>(item, attribute, constant, identifier);
}

// A view whose subviews the page places itself.
class PlacedByPage : public View {
public:
    using View::View;
    // Left empty so that the frames layoutPage gives the subviews stay as set and nothing
    // repositions them.
    void layoutSubviews() override {}
};

// A buy-button view: the red button filling it, its condition caption and its price.
struct BuyButton {
    std::shared_ptr<View> view;
    std::shared_ptr<platform::Button> button;
};

// The view starts hidden. Its height constraint has no "height" identifier, so heightOf reads the
// view's current frame height instead, and that frame starts at the given height. The 290 width is
// only a starting value: layoutPage resizes the view to the column width.
BuyButton makeBuyButton(const char* caption, int priceTag, double height) {
    BuyButton made;
    made.view = std::make_shared<PlacedByPage>(Rect(0, 0, 290, height));
    made.view->setHidden(true);
    LayoutConstraint::make(made.view, LayoutAttribute::Height, height);
    made.button = std::make_shared<platform::Button>(Rect(0, 0, 290, height));
    made.button->setBackgroundColor(HVWidgetColor::ui(HVUtils::RedColor()));
    made.button->layer().setCornerRadius(3);
    made.view->addSubview(made.button);
    auto captionLbl = tagged(makeLabel(HVBrandFont::kCondensedBold, 16, UiColor::whiteColor()),
                             HVProductDetailVC_iphone::kConditionCaptionTag);
    captionLbl->setText(caption);
    made.view->addSubview(captionLbl);
    // A priceTag of 0 means no price label. The pre-owned button passes 0 and adds its own
    // regular, member and single price labels. The button itself gets no tag, and layoutPage
    // stretches every tag-0 subview over the whole button.
    if (priceTag)
        made.view->addSubview(
            tagged(makeLabel(HVBrandFont::kBold, 18, UiColor::whiteColor(), platform::TextAlignment::Right),
                   priceTag));
    return made;
}

// Collapsed views are placed at their top with no height.
void place(View& view, double x, double y, double width, double height) {
    // Heights below zero are clamped, so a height of -5 becomes 0 while x, y and width are kept.
    view.setFrame(Rect(x, y, width, std::max(0.0, height)));
}

} // namespace

// Does nothing for a null view or one that is already collapsed, so repeated calls never stack a
// second zero-height constraint. The view loses its room at the next layoutPage; isHidden plays no
// part in this.
void HVProductDetailVC_iphone::hideView(const std::shared_ptr<View>& view) {
    if (!view || isCollapsed(*view))
        return;
    LayoutConstraint::make(view, LayoutAttribute::Height, 0, kCollapsedIdentifier);
}

// A collapse counts only while the identified constraint is active and its constant is exactly 0.
// Deactivating it, or giving it any other constant, brings the view's height back.
bool HVProductDetailVC_iphone::isCollapsed(const View& view) {
    auto constraint = view.constraintWithIdentifier(kCollapsedIdentifier);
    return constraint && constraint->isActive() && constraint->constant() == 0;
}

// The order decides the result. A collapsed view gets 0. Otherwise a constraint named "height"
// supplies the constant. Failing that, the frame height is used. For example, the platform label
// returns 18 until hideView is called on it, and 0 after.
double HVProductDetailVC_iphone::heightOf(const View& view) const {
    if (isCollapsed(view))
        return 0;
    for (auto identifier : {"height"})
        if (auto constraint = view.constraintWithIdentifier(identifier))
            return constraint->constant();
    return view.frame().height();
}

// rootViewFor ties layoutPage to every layout of the root. buildViews runs only after setView, so
// that view() there returns this root.
void HVProductDetailVC_iphone::loadView() {
    // The page's root view lays the page out whenever it is laid out.
    auto root =
        HVSceneLayout::rootViewFor(std::static_pointer_cast<HVProductDetailVC_iphone>(shared_from_this()),
                                   platform::Screen::main().bounds(), &HVProductDetailVC_iphone::layoutPage);
    root->setBackgroundColor(UiColor::whiteColor());
    // The scroll view and the title banner reach up into the bar's place once the bar has slid away;
    // touches there must find them.
    root->setHitAreaIncludesSubviews(true);
    setView(root);
    buildViews();
}

// Creates every view of the page and the constraints whose constants layoutPage reads. The scroll
// content is added first; then the box art, the banner and the status-bar cover go straight onto
// the root, in that order, so each one starts above the one before.
void HVProductDetailVC_iphone::buildViews() {
    auto root = view();
    auto heightConstraint = [](const std::shared_ptr<View>& item, double value) {
        // The "height" identifier is the one heightOf looks up, so these constants set how much
        // room each view takes in the column.
        return LayoutConstraint::make(item, LayoutAttribute::Height, value, "height");
    };

    m_scrollView = std::make_shared<platform::ScrollView>(root->bounds());
    m_scrollView->setAlwaysBounceVertical(true);
    m_scrollView->setBackgroundColor(UiColor::whiteColor());
    root->addSubview(m_scrollView);
    m_content = std::make_shared<PlacedByPage>(root->bounds());
    m_scrollView->addSubview(m_content);
    // Starts at 0; layoutPage sets it to the height of the strip hidden under the bar, and the
    // content column begins there.
    m_scrollContentTop = detached(m_content, LayoutAttribute::Top, 0, "scrollContentTop");

    m_headerArt = std::make_shared<View>(Rect(0, 0, 320, kHeaderCollapsed));
    m_headerArt->setBackgroundColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    // The header's height comes from this constraint's constant, which starts at kHeaderCollapsed.
    // The tagged half-transparent black overlay is stretched over the header on every layout.
    m_headerHeightConstraint = heightConstraint(m_headerArt, kHeaderCollapsed);
    auto overlay = std::make_shared<View>(m_headerArt->bounds());
    overlay->setTag(kHeaderOverlayTag);
    overlay->setBackgroundColor(UiColor::withWhite(0, 0.5));
    m_headerArt->addSubview(overlay);
    m_content->addSubview(m_headerArt);

    m_gameTitle = makeLabel(HVBrandFont::kBook, 20, ink());
    m_gameTitle->setNumberOfLines(0);
    m_gameTitle->setLineBreakMode(platform::LineBreakMode::WordWrap);
    // The title wraps onto any number of lines, but the column gives it only the height held in
    // this constraint, 24 to begin with.
    m_gameTitleHeight = heightConstraint(m_gameTitle, 24);
    m_platformLbl = makeLabel(HVBrandFont::kBold, 13, HVWidgetColor::ui(HVUtils::RedColor()));
    heightConstraint(m_platformLbl, 18);
    m_publisherLbl = makeLabel(HVBrandFont::kBook, 12, quietInk());
    heightConstraint(m_publisherLbl, 16);
    m_developerLbl = makeLabel(HVBrandFont::kBook, 12, quietInk());
    heightConstraint(m_developerLbl, 16);
    m_releaseDateLabel = makeLabel(HVBrandFont::kBook, 12, quietInk());
    // A 2-point gap above the release date; layoutPage reads this constant, so changing it moves
    // the line on the next layout.
    m_releaseDateTop = detached(m_releaseDateLabel, LayoutAttribute::Top, 2, "top");
    m_releaseDateHeight = heightConstraint(m_releaseDateLabel, 16);
    for (const auto& label : {m_gameTitle, m_platformLbl, m_publisherLbl, m_developerLbl, m_releaseDateLabel})
        m_content->addSubview(label);

    m_onlineOnlyView = std::make_shared<View>(Rect(0, 0, 180, 20));
    m_onlineOnlyView->setBackgroundColor(HVWidgetColor::ui(HVUtils::OffWhiteColor()));
    m_onlineOnlyView->layer().setCornerRadius(2);
    m_onlineOnlyView->setClipsToBounds(true);
    // The badge sits 6 points below the release date, is 20 high, and is at most 180 wide
    // (layoutPage caps it at the text width).
    m_onlineOnlyTop = detached(m_onlineOnlyView, LayoutAttribute::Top, 6, "top");
    m_onlineOnlyHeight = heightConstraint(m_onlineOnlyView, 20);
    auto onlineText = makeLabel(HVBrandFont::kCondensedBold, 12, HVWidgetColor::ui(HVUtils::RedColor()),
                                platform::TextAlignment::Center);
    onlineText->setText("AVAILABLE ONLINE ONLY");
    onlineText->setFrame(Rect(0, 0, 180, 20));
    m_onlineOnlyView->addSubview(onlineText);
    m_content->addSubview(m_onlineOnlyView);

    m_productRatingView = std::make_shared<View>(Rect(0, 0, 180, 18));
    m_productRatingViewHeight = heightConstraint(m_productRatingView, 18);
    // The stars step 17 points apart at 14 points each, leaving a 3-point gap, so the row is 85
    // wide. Each star is tagged 1 to 5 so it can be found inside m_starsView by its number. The
    // score label starts at 85 + 6 = 91.
    m_starsView = std::make_shared<View>(Rect(0, 2, 5 * kStarStep, kStarSide));
    for (int star = 1; star <= 5; ++star) {
        auto image =
            std::make_shared<platform::ImageView>(Rect((star - 1) * kStarStep, 0, kStarSide, kStarSide));
        image->setImage(platform::Image::imageNamed("icon_star_empty"));
        image->setTag(star);
        m_starsView->addSubview(image);
    }
    m_productRatingView->addSubview(m_starsView);
    m_scoreLbl = std::make_shared<HVCountingLabel>(Rect(5 * kStarStep + 6, 0, 50, 18));
    m_scoreLbl->setFont(HVBrandFont::fontWithName(HVBrandFont::kBook, 13));
    m_scoreLbl->setTextColor(ink());
    m_productRatingView->addSubview(m_scoreLbl);
    m_content->addSubview(m_productRatingView);

    // The pre-owned button is 52 high, taller than the others, to fit two price rows. It gets no
    // price label from makeBuyButton and adds the regular, member and single price labels below.
    auto preOwned = makeBuyButton("PRE-OWNED", 0, kPreOwnedHeight);
    m_preOwnedBtnView = preOwned.view;
    m_preOwnedBtn = preOwned.button;
    for (int tag : {kRegularCaptionTag, kMemberCaptionTag}) {
        auto caption = tagged(
            makeLabel(HVBrandFont::kCondensedBook, 11, UiColor::whiteColor(), platform::TextAlignment::Right),
            tag);
        caption->setText(tag == kRegularCaptionTag ? "REGULAR" : "MEMBERS");
        m_preOwnedBtnView->addSubview(caption);
    }
    m_preOwnedBtnView->addSubview(
        tagged(makeLabel(HVBrandFont::kBook, 13, UiColor::withWhite(1, 0.85), platform::TextAlignment::Right),
               kRegularPriceTag));
    m_preOwnedBtnView->addSubview(
        tagged(makeLabel(HVBrandFont::kBold, 18, UiColor::whiteColor(), platform::TextAlignment::Right),
               kMemberPriceTag));
    m_preOwnedBtnView->addSubview(
        tagged(makeLabel(HVBrandFont::kBold, 18, UiColor::whiteColor(), platform::TextAlignment::Right),
               kSinglePriceTag));
    // Both price widths start at 60. layoutPage right-aligns each price from its width and puts
    // its caption 4 points to the price's left.
    m_preOwnedRegPriceWidth = LayoutConstraint::make(m_preOwnedBtnView->viewWithTag(kRegularPriceTag),
                                                     LayoutAttribute::Width, 60, "width");
    m_preOwnedProPriceWidth = LayoutConstraint::make(m_preOwnedBtnView->viewWithTag(kMemberPriceTag),
                                                     LayoutAttribute::Width, 60, "width");

    auto buyNew = makeBuyButton("NEW", kNewPriceTag, kButtonHeight);
    m_buyNewBtnView = buyNew.view;
    m_buyNewBtn = buyNew.button;
    // Each later buy button sits kButtonGap (8) below the one above it. layoutPage reads these top
    // constants, so setting one to 0 closes that gap.
    m_buyNewBtnTop = detached(m_buyNewBtnView, LayoutAttribute::Top, kButtonGap, "top");
    auto download = makeBuyButton("DOWNLOAD", kDownloadPriceTag, kButtonHeight);
    m_downloadBtnView = download.view;
    m_downloadBtn = download.button;
    m_downloadBtnTop = detached(m_downloadBtnView, LayoutAttribute::Top, kButtonGap, "top");
    // Only the views of the two pre-order buttons are kept. Both use kPreOrderPriceTag, which
    // stays unambiguous because viewWithTag is called on each button view separately.
    m_preOrderBtnView = makeBuyButton("PRE-ORDER NEW", kPreOrderPriceTag, kButtonHeight).view;
    m_preorderBtnTop = detached(m_preOrderBtnView, LayoutAttribute::Top, kButtonGap, "top");
    m_preOrderDownloadBtnView = makeBuyButton("PRE-ORDER DOWNLOAD", kPreOrderPriceTag, kButtonHeight).view;
    m_preOrderDownloadTop = detached(m_preOrderDownloadBtnView, LayoutAttribute::Top, kButtonGap, "top");
    for (const auto& buttonView : {m_preOwnedBtnView, m_buyNewBtnView, m_downloadBtnView, m_preOrderBtnView,
                                   m_preOrderDownloadBtnView})
        m_content->addSubview(buttonView);

    // The companions' places: availability, the nearby row and the game-library buttons.
    m_availabilityViewContainer = std::make_shared<View>(Rect(0, 0, 290, 60));
    heightConstraint(m_availabilityViewContainer, 60);
    m_nearbyAvailabilityView = std::make_shared<View>(Rect(0, 0, 290, 40));
    heightConstraint(m_nearbyAvailabilityView, 40);
    m_nearbyAvailabilityLbl = makeLabel(HVBrandFont::kCondensedBold, 14, ink());
    m_nearbyAvailabilityLbl->setFrame(Rect(35, 0, 220, 40));
    m_nearbyAvailabilityView->addSubview(m_nearbyAvailabilityLbl);
    m_nearbyAvailabilityArrow = std::make_shared<View>(Rect(270, 14, 12, 12));
    m_nearbyAvailabilityView->addSubview(m_nearbyAvailabilityArrow);
    m_gameLibraryViewContainer = std::make_shared<View>(Rect(0, 0, 290, 50));
    heightConstraint(m_gameLibraryViewContainer, 50);
    buildGameLibraryViews();
    for (const auto& hook :
         {m_availabilityViewContainer, m_nearbyAvailabilityView, m_gameLibraryViewContainer}) {
        // Clipping means a companion collapsed to zero height shows none of its contents.
        hook->setClipsToBounds(true);
        m_content->addSubview(hook);
    }

    m_esrbRatingView = std::make_shared<View>(Rect(0, 0, 290, 64));
    // The rating block is a fixed 64 high: a 46-wide image on the left, and a text view starting
    // 10 points past it.
    heightConstraint(m_esrbRatingView, 64);
    m_esrbImgView = std::make_shared<platform::ImageView>(Rect(0, 0, 46, 64));
    m_esrbImgView->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_esrbRatingView->addSubview(m_esrbImgView);
    m_esrbTextView = std::make_shared<platform::TextView>(Rect(56, 0, 234, 64));
    m_esrbTextView->setTextColor(quietInk());
    m_esrbRatingView->addSubview(m_esrbTextView);
    m_content->addSubview(m_esrbRatingView);

    m_containerVC = std::make_shared<View>(Rect(0, 0, 320, 0));
    m_containerVC->setClipsToBounds(true);
    m_containerVCTop = detached(m_containerVC, LayoutAttribute::Top, 12, "top");
    // The container starts with no height; it takes room only once m_segControllerHeight's
    // constant is raised. It spans the full width, with no margins.
    m_segControllerHeight = heightConstraint(m_containerVC, 0);
    m_content->addSubview(m_containerVC);
    m_recommendsContainer = std::make_shared<View>(Rect(0, 0, 320, 120));
    heightConstraint(m_recommendsContainer, 120);
    m_content->addSubview(m_recommendsContainer);

    // Over the scroll view: the box art and the title banner.
    m_boxArtImg =
        std::make_shared<platform::ImageView>(Rect(kBoxArtRestX, kBoxArtTop, kBoxArtWidth, kBoxArtHeight));
    m_boxArtImg->setContentMode(platform::ContentMode::ScaleAspectFit);
    m_boxArtImg->setBackgroundColor(UiColor::whiteColor());
    m_boxArtImg->layer().setShadowOpacity(0.25);
    m_boxArtImg->layer().setShadowRadius(3);
    m_boxArtImg->layer().setShadowOffset({0, 1});
    // These two constants give the box art's position, and layoutPage copies them straight into
    // its frame. The art sits on the root, not in the scroll content, so it moves only when these
    // constants change.
    m_boxArtImgX = LayoutConstraint::make(m_boxArtImg, LayoutAttribute::Leading, kBoxArtRestX, "boxArtX");
    m_boxArtImgY = LayoutConstraint::make(m_boxArtImg, LayoutAttribute::Top, kBoxArtTop, "boxArtY");
    heightConstraint(m_boxArtImg, kBoxArtHeight);
    root->addSubview(m_boxArtImg);

    m_bannerView = std::make_shared<View>(Rect(0, 0, 320, kBannerHeight));
    m_bannerView->setBackgroundColor(HVWidgetColor::ui(HVUtils::DarkGrayColor()));
    // The banner's top is a position in the window, just below the status bar and the navigation
    // bar. layoutPage subtracts the page's own top from it to get root coordinates.
    m_bannerY = detached(m_bannerView, LayoutAttribute::Top,
                         kStatusBarHeight + platform::NavigationBar::kHeight, "bannerY");
    auto bannerName = tagged(makeLabel(HVBrandFont::kBold, 14, UiColor::whiteColor()), kBannerNameTag);
    bannerName->setFrame(Rect(10, 4, 300, 18));
    m_bannerView->addSubview(bannerName);
    for (int tag : {kBannerFirstPriceTag, kBannerSecondPriceTag}) {
        auto price = tagged(makeLabel(HVBrandFont::kCondensedBook, 12, UiColor::withWhite(1, 0.85)), tag);
        // The two price lines share the banner's second row: the first at x 10, the second at x
        // 165, each 150 wide.
        price->setFrame(Rect(tag == kBannerFirstPriceTag ? 10 : 165, 23, 150, 16));
        m_bannerView->addSubview(price);
    }
    root->addSubview(m_bannerView);

    m_statusBarCover = std::make_shared<View>(Rect(0, 0, 320, kStatusBarHeight));
    m_statusBarCover->setBackgroundColor(HVWidgetColor::ui(HVUtils::NavBarOffWhiteColor()));
    // The cover is drawn over everything, yet touches pass through it to the views underneath.
    m_statusBarCover->setUserInteractionEnabled(false);
    root->addSubview(m_statusBarCover);
}

std::shared_ptr<View> HVProductDetailVC_iphone::navigationBarView() const {
    auto nav = navigationController();
    // Null when the page has no navigation controller.
    return nav ? std::static_pointer_cast<View>(nav->navigationBar()) : nullptr;
}

// Returns 0 before the view is loaded, so asking never forces a load. The root's origin is
// converted into window coordinates; view() is not const, hence the cast.
double HVProductDetailVC_iphone::pageTopInWindow() const {
    if (!isViewLoaded())
        return 0;
    return const_cast<HVProductDetailVC_iphone*>(this)->view()->convertPointToView({0, 0}, nullptr).y;
}

void HVProductDetailVC_iphone::layoutPage() {
    // Does nothing until buildViews has made the views this method places.
    if (!m_scrollView)
        return;
    auto root = view();
    const Rect bounds = root->bounds();
    const double width = bounds.width();
    // The scroll view reaches up under the navigation bar, so the content shows where the bar was
    // once it has slid away.
    const double pageTop = pageTopInWindow();
    // For example, if the root starts 44 points below the status bar, underBar is 44. The scroll
    // view then starts at y -44 and is 44 taller, and the content begins 44 down, so it still
    // lines up with the root's top. If the root starts above the status bar's bottom, underBar is
    // 0.
    const double underBar = std::max(0.0, pageTop - kStatusBarHeight);
    m_scrollView->setFrame(Rect(0, -underBar, width, bounds.height() + underBar));
    if (m_scrollContentTop->constant() != underBar)
        m_scrollContentTop->setConstant(underBar);

    double y = m_scrollContentTop->constant();
    const double headerHeight = m_headerHeightConstraint->constant();
    place(*m_headerArt, 0, y, width, headerHeight);
    if (auto overlay = m_headerArt->viewWithTag(kHeaderOverlayTag))
        overlay->setFrame(m_headerArt->bounds());

    // Text sits to the right of the box art unless the art is collapsed or hidden. At width 320,
    // left is 122 and the text is 183 wide; without the art, left is 15 and the width is 290.
    const bool besideArt = !isCollapsed(*m_boxArtImg) && !m_boxArtImg->isHidden();
    const double left = besideArt ? kTitleLeftBesideArt : kMargin;
    const double textWidth = width - left - kMargin;
    // The text column starts kBoxArtTop (10) below the header's top, level with the top of the
    // art.
    double ty = y + kBoxArtTop;
    // Each item's gap is added before its height, even when that height is 0. The fixed 4 and 2
    // gaps therefore remain above collapsed labels, while the rating view's 6 is dropped when it
    // is collapsed.
    auto stack = [&](View& item, double top) {
        const double h = heightOf(item);
        ty += top;
        place(item, left, ty, textWidth, h);
        ty += h;
    };
    stack(*m_gameTitle, 0);
    stack(*m_platformLbl, 4);
    stack(*m_publisherLbl, 2);
    stack(*m_developerLbl, 0);
    stack(*m_releaseDateLabel, m_releaseDateTop->constant());
    ty += m_onlineOnlyTop->constant();
    place(*m_onlineOnlyView, left, ty, std::min(180.0, textWidth), heightOf(*m_onlineOnlyView));
    ty += heightOf(*m_onlineOnlyView);
    stack(*m_productRatingView, isCollapsed(*m_productRatingView) ? 0 : 6);

    // The button column starts 12 below whichever is lower, the header or the text. For example, a
    // 100-high header at 0 and text ending at 150 give a start of 162.
    y = std::max(y + headerHeight, ty) + 12;
    const double columnWidth = width - 2 * kMargin;
    auto column = [&](View& item, double top) {
        const double h = heightOf(item);
        y += top;
        place(item, kMargin, y, columnWidth, h);
        y += h;
    };
    // Room depends only on collapse: a button view made hidden with setHidden still takes its
    // height and gap, and only hideView takes that room away.
    column(*m_preOwnedBtnView, 0);
    column(*m_buyNewBtnView, m_buyNewBtnTop->constant());
    column(*m_downloadBtnView, m_downloadBtnTop->constant());
    column(*m_preOrderBtnView, m_preorderBtnTop->constant());
    column(*m_preOrderDownloadBtnView, m_preOrderDownloadTop->constant());
    // A collapsed companion has both its height and its gap removed.
    column(*m_availabilityViewContainer, isCollapsed(*m_availabilityViewContainer) ? 0 : 10);
    column(*m_nearbyAvailabilityView, isCollapsed(*m_nearbyAvailabilityView) ? 0 : 6);
    column(*m_gameLibraryViewContainer, isCollapsed(*m_gameLibraryViewContainer) ? 0 : 10);
    column(*m_esrbRatingView, isCollapsed(*m_esrbRatingView) ? 0 : 16);
    y += m_containerVCTop->constant();
    place(*m_containerVC, 0, y, width, heightOf(*m_containerVC));
    y += heightOf(*m_containerVC);
    place(*m_recommendsContainer, 0, y, width, heightOf(*m_recommendsContainer));
    // The content ends 20 below the recommendations, and that total sets both the content view's
    // height and the scroll range.
    y += heightOf(*m_recommendsContainer) + 20;

    m_content->setFrame(Rect(0, 0, width, y));
    m_scrollView->setContentSize({width, y});

    // Buy-button insides.
    for (const auto& buttonView : {m_preOwnedBtnView, m_buyNewBtnView, m_downloadBtnView, m_preOrderBtnView,
                                   m_preOrderDownloadBtnView}) {
        // Inside each buy button: the caption goes at x 12, 150 wide; untagged subviews fill the
        // button; and any single price is 120 wide, ending 12 from the right. At a column width of
        // 290, the price starts at 290 - 132 = 158.
        const Rect b(0, 0, columnWidth, buttonView->frame().height());
        for (const auto& sub : buttonView->subviews()) {
            if (sub->tag() == kConditionCaptionTag)
                sub->setFrame(Rect(12, 0, 150, b.height()));
            else if (sub->tag() == 0)
                sub->setFrame(b);
        }
        for (int tag : {kNewPriceTag, kDownloadPriceTag, kPreOrderPriceTag, kSinglePriceTag})
            if (auto price = buttonView->viewWithTag(tag))
                price->setFrame(Rect(b.width() - 12 - 120, 0, 120, b.height()));
    }
    // The pre-owned prices form two right-aligned rows: regular at y 6, 16 high, and member at y
    // 24, 22 high. At a column width of 290 with w 60, right is 278, the regular price starts at
    // 218 and its caption at 154.
    const double right = columnWidth - 12;
    if (auto regular = m_preOwnedBtnView->viewWithTag(kRegularPriceTag)) {
        const double w = m_preOwnedRegPriceWidth->constant();
        regular->setFrame(Rect(right - w, 6, w, 16));
        if (auto caption = m_preOwnedBtnView->viewWithTag(kRegularCaptionTag))
            caption->setFrame(Rect(right - w - 64, 6, 60, 16));
    }
    if (auto member = m_preOwnedBtnView->viewWithTag(kMemberPriceTag)) {
        const double w = m_preOwnedProPriceWidth->constant();
        member->setFrame(Rect(right - w, 24, w, 22));
        if (auto caption = m_preOwnedBtnView->viewWithTag(kMemberCaptionTag))
            caption->setFrame(Rect(right - w - 64, 27, 60, 16));
    }

    // Over the scroll view.
    m_boxArtImg->setFrame(
        Rect(m_boxArtImgX->constant(), m_boxArtImgY->constant(), kBoxArtWidth, heightOf(*m_boxArtImg)));
    // Because the banner's constant is a window position, the banner stays put on screen as the
    // page's top moves: if that constant equals pageTop, the banner sits at the root's y 0.
    m_bannerView->setFrame(Rect(0, m_bannerY->constant() - pageTop, width, kBannerHeight));
    // Order matters here. Each raise places its view above the ones raised before it, so the
    // banner ends up over the box art and the status-bar cover over both; layoutEarMark runs
    // between the two.
    raiseOverContent(m_boxArtImg);
    layoutEarMark();
    raiseOverContent(m_bannerView);
    // The box art follows the content up past the bar, and a banner tap tucks the banner away above
    // it: the clock and battery stay on the bar's colour.
    m_statusBarCover->setFrame(Rect(0, -pageTop, width, kStatusBarHeight));
    // The cover sits at the window's top in root coordinates. It shows only once the page's top is
    // at least a status bar's height down.
    m_statusBarCover->setHidden(pageTop < kStatusBarHeight);
    raiseOverContent(m_statusBarCover);
}

void HVProductDetailVC_iphone::raiseOverContent(const std::shared_ptr<View>& floating) {
    auto root = view();
    // While a sheet is open its blur lays the whole page under it, these views included.
    if (auto blur = root->viewWithTag(kBlurTag); blur && blur->superview() == root.get())
        root->insertSubviewBelow(floating, blur.get());
    else
        root->bringSubviewToFront(floating.get());
}
