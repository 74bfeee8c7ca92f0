/*
 * Builds the about-Pro page in code when no nib named kNibName is registered. makeNibView
 * assembles a scroll view holding a content view tagged 2, which holds a header picture (tag 1),
 * one row per benefit (tags from 10), the closing text (30) and a red find-a-store button (40).
 * layoutPage stacks these by tag: once at a width of 320 when the page is built, and again in
 * viewDidLayoutSubviews at the view's real width, which also resets the scroll content size. The
 * outlets are filled only when the owner is this screen, and the layout pass does nothing until
 * they are set.
 */
#include "rewards/HVRewardsAboutProVC_iphone.h"

#include "core/service/TouchEventManager.h"
#include "rewards/HVRewardsFindAStore.h"
#include "rewards/HVRewardsStyle.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SceneRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"

namespace style = rewardsstyle;

namespace {

constexpr double kWidth = 320;
constexpr double kMargin = 16;

// One benefit row: an image name for the round icon, a bold title and a two-line text.
struct Benefit {
    const char* icon;
    const char* title;
    const char* text;
};

// Each entry becomes one row, tagged 10, 11 and so on; layoutPage accepts tags 10 to 19, so at
// most ten rows are placed.
constexpr Benefit kBenefits[] = {
    {"lmr_icon_redeem", "10% MORE POINTS", "Every purchase and trade-in earns Pro members bonus points."},
    {"lmr_icon_card", "EXTRA TRADE CREDIT", "Get 10% more credit when you trade in games and devices."},
    {"lmr_icon_activity", "MEMBERS-ONLY OFFERS", "A monthly coupon and early access to sales, just for Pro."},
    {"lmr_icon_account", "A YEAR OF THE MAGAZINE",
     "Twelve issues of our games magazine, in print or online."},
};

// Lays the page out in its own frame's width; called by the nib and again when the screen resizes it.
double layoutPage(platform::View& content, double width) {
    // Frames follow subview order, and the header sets y absolutely, so it must come first. A
    // subview with any other tag keeps its frame and takes no room. At a width of 320, the header
    // fills 0-170, the four rows start at 190, 264, 338 and 412, the closing text starts at 490,
    // and the button sits 16 points below the end of that text.
    double y = 0;
    for (const auto& subview : content.subviews()) {
        const int tag = subview->tag();
        if (tag == 1) { // header picture
            subview->setFrame({{0, 0}, {width, 170}});
            y = 170 + 20;
        } else if (tag >= 10 && tag < 20) { // benefit rows
            subview->setFrame({{kMargin, y}, {width - 2 * kMargin, 64}});
            y += 64 + 10;
        } else if (tag == 30) { // closing text
            // A tag-30 view that is not a Label gets a fixed height of 40.
            auto label = std::dynamic_pointer_cast<platform::Label>(subview);
            const double height = label ? platform::TextLayout::measure(label->text(), label->font(),
                                                                        {width - 2 * kMargin, 10000})
                                              .height
                                        : 40;
            subview->setFrame({{kMargin, y + 4}, {width - 2 * kMargin, height}});
            y += height + 20;
        } else if (tag == 40) { // the button
            subview->setFrame({{kMargin, y}, {width - 2 * kMargin, 44}});
            y += 44 + 24;
        }
    }
    // The total height is returned so callers can use it as the scroll content height.
    content.setFrame({{0, 0}, {width, y}});
    return y;
}

} // namespace

std::shared_ptr<HVRewardsAboutProVC_iphone> HVRewardsAboutProVC_iphone::create() {
    return std::make_shared<HVRewardsAboutProVC_iphone>();
}

HVRewardsAboutProVC_iphone::HVRewardsAboutProVC_iphone() {
    setTitle("UPGRADE TO PRO");
}

std::shared_ptr<platform::View> HVRewardsAboutProVC_iphone::makeNibView(platform::ViewController* owner) {
    // 320 by 504 is only the starting size; viewDidLayoutSubviews stretches the page to the view.
    auto page = std::make_shared<platform::View>(platform::Rect{{0, 0}, {kWidth, 504}});
    page->setBackgroundColor(style::offWhite());
    auto scroll = std::make_shared<platform::ScrollView>(page->bounds());
    scroll->setAlwaysBounceVertical(true);
    page->addSubview(scroll);
    auto content = std::make_shared<platform::View>();
    content->setTag(2);
    scroll->addSubview(content);

    auto header = std::make_shared<platform::ImageView>();
    header->setImage(platform::Image::imageNamed("lmr_pro_header"));
    header->setContentMode(platform::ContentMode::ScaleAspectFill);
    header->setClipsToBounds(true);
    header->setTag(1);
    content->addSubview(header);

    // Counts up from 10, giving each benefit row a tag in the range layoutPage treats as rows.
    int tag = 10;
    for (const Benefit& benefit : kBenefits) {
        auto row = std::make_shared<platform::View>();
        row->setBackgroundColor(platform::Color::whiteColor());
        row->layer().setCornerRadius(3);
        row->setTag(tag++);
        auto icon = std::make_shared<platform::ImageView>();
        icon->setImage(platform::Image::imageNamed(benefit.icon));
        icon->setContentMode(platform::ContentMode::ScaleAspectFit);
        icon->setBackgroundColor(style::red());
        // A radius of 20 on the 40-point icon frame makes the icon's red background a circle.
        icon->layer().setCornerRadius(20);
        icon->setFrame({{12, 12}, {40, 40}});
        row->addSubview(icon);
        auto title = style::makeLabel(benefit.title, style::kCondensedBold, 16, style::darkGrey());
        title->setFrame({{64, 10}, {220, 20}});
        row->addSubview(title);
        auto text = style::makeLabel(benefit.text, style::kBook, 12, style::grey());
        text->setNumberOfLines(2);
        text->setFrame({{64, 30}, {218, 30}});
        row->addSubview(text);
        content->addSubview(row);
    }
    auto closing = style::makeLabel("Upgrade to Pro at the register of any of our stores. Your points and "
                                    "lifetime points come with you.",
                                    style::kBook, 14, style::darkGrey());
    closing->setNumberOfLines(0);
    closing->setTag(30);
    content->addSubview(closing);

    auto button = style::makeRedButton("FIND A STORE");
    button->setTag(40);
    content->addSubview(button);
    scroll->setContentSize({kWidth, layoutPage(*content, kWidth)});

    // With a null owner, or an owner of another type, the page is returned with no outlets filled
    // and the button not wired.
    if (auto screen = dynamic_cast<HVRewardsAboutProVC_iphone*>(owner)) {
        screen->m_page = page;
        screen->m_scrollView = scroll;
        screen->m_findAStoreButton = button;
        // shared_from_this needs the screen to be held by a shared_ptr, as create does. The
        // handler keeps only a weak pointer, so the button does not keep the screen alive.
        std::weak_ptr<platform::ViewController> weak = screen->shared_from_this();
        button->addTarget(
            screen,
            [weak](platform::Control&) {
                // The cast holds because the weak pointer was taken from this screen.
                if (auto self = std::static_pointer_cast<HVRewardsAboutProVC_iphone>(weak.lock()))
                    self->onFindAStoreAction();
            },
            platform::ControlEvents::TouchUpInside);
    }
    return page;
}

void HVRewardsAboutProVC_iphone::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    view()->setBackgroundColor(style::offWhite());
    // A registered nib is loaded with this screen as its owner; otherwise the same page is built
    // in code. If neither yields a page, nothing is added.
    auto page = platform::SceneRegistry::shared().hasNib(kNibName)
                    ? platform::SceneRegistry::shared().loadNib(kNibName, this)
                    : makeNibView(this);
    if (page)
        view()->addSubview(page);
}

void HVRewardsAboutProVC_iphone::viewDidLayoutSubviews() {
    platform::ViewController::viewDidLayoutSubviews();
    // Returns until the outlets are filled.
    if (!m_scrollView || !m_page)
        return;
    const auto frame = view()->frame();
    m_page->setFrame({{0, 0}, frame.size});
    // The scroll view keeps its origin and takes the view's size. Its content is then found by tag
    // 2 and laid out again at the new width, so the rows and button follow rotation or resizing.
    m_scrollView->setFrame({m_scrollView->frame().origin, frame.size});
    if (auto content = m_scrollView->viewWithTag(2))
        m_scrollView->setContentSize({frame.width(), layoutPage(*content, frame.width())});
}

void HVRewardsAboutProVC_iphone::onFindAStoreAction() {
    // Logs the touch, then hands navigation to rewardsnavigation::findAStore with this screen.
    TouchEventManager::trackTouchEvent("-[HVRewardsAboutProVC_iphone onFindAStoreAction:]");
    rewardsnavigation::findAStore(*this);
}
