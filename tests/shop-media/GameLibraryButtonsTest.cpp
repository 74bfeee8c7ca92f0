// The game library's buttons: the strip's own taps and looks, and the product page's side (who sees
// them, the ear mark, adding and removing through the server, and the view-library button).
#include "MediaTestSupport.h"

#include "shell/widgets/HVActivityIndicator.h"
#include "shell/widgets/HVGameLibraryView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <functional>

using productpagetest::ProductPageTest;
using Page = HVProductDetailVC_iphone;
using platform::Json;

namespace {

// List codes in button order, I HAVE, I WANT, I HAD; kNone lies outside the lists, and the view
// ignores it.
constexpr int kHave = 0, kWant = 1, kHad = 2, kNone = 3;

// Records each request from the view as (list, true) to add and (list, false) to remove, in order.
class RecordingOwner : public HVGameLibraryViewDelegate {
public:
    void gameLibraryBtnSelected(int listType, HVGameLibraryView&) override {
        asked.push_back({listType, true});
    }
    void gameLibraryBtnUnSelected(int listType, HVGameLibraryView&) override {
        asked.push_back({listType, false});
    }
    std::vector<std::pair<int, bool>> asked;
};

// The check mark is a subview tagged kCheckMarkTag, so it can come and go apart from the button's
// selected state.
bool hasCheckMark(const platform::Button& button) {
    return const_cast<platform::Button&>(button).viewWithTag(HVGameLibraryView::kCheckMarkTag) != nullptr;
}

// Selected state, background and check mark of I HAVE, I WANT, I HAD.
std::vector<bool> selection(const HVGameLibraryView& view) {
    std::vector<bool> result;
    for (const auto& button : {view.haveBtn(), view.wantBtn(), view.hadBtn()}) {
        const bool selected = button->isSelected();
        // Every button's background image and title inset must agree with its selected state, so a
        // button half restyled fails here, at the button where it happens.
        EXPECT_EQ(selected, button->backgroundImageForState(platform::ControlState::Normal) != nullptr);
        EXPECT_EQ(selected, button->titleEdgeInsets().left == HVGameLibraryView::kSelectedTitleInset);
        result.push_back(selected);
    }
    return result;
}

// Searches the view tree depth first for a label with exactly this text; only the label's own
// hidden flag is checked.
bool showsText(platform::View& view, const std::string& text) {
    if (auto label = dynamic_cast<platform::Label*>(&view);
        label && label->text() == text && !label->isHidden())
        return true;
    for (const auto& subview : view.subviews())
        if (showsText(*subview, text))
            return true;
    return false;
}

// A one-variant product answer. link adds the gamelibrary link that the page looks for, and a null
// list leaves GameLibraryList out.
Json libraryProduct(const Json& list = nullptr, bool link = true) {
    auto product = productpagetest::answer(Json::array({productpagetest::variant("New", "A", 59.99)}));
    if (link)
        product["Links"] = Json::array({{{"LinkKey", "gamelibrary"}, {"Url", "user/gamelibrary/P10096"}}});
    if (!list.is_null())
        product["GameLibraryList"] = list;
    return product;
}

} // namespace

TEST(GameLibraryViewTest, TapsOnlyAskAndTheOwnerDecidesTheLook) {
    auto view = HVGameLibraryView::create(platform::Rect(0, 0, 290, 40));
    auto owner = std::make_shared<RecordingOwner>();
    view->setDelegate(owner);
    view->layoutIfNeeded();

    view->selectBtnOfType(kHave);
    EXPECT_EQ(selection(*view), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(hasCheckMark(*view->haveBtn()));

    // I WANT while I HAVE is selected: asked, nothing changes yet.
    view->wantBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    ASSERT_EQ(owner->asked.size(), 1u);
    EXPECT_EQ(owner->asked[0], std::make_pair(kWant, true));
    EXPECT_EQ(selection(*view), (std::vector<bool>{true, false, false}));
    view->selectBtnOfType(kWant);
    EXPECT_EQ(selection(*view), (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(hasCheckMark(*view->haveBtn()));
    EXPECT_TRUE(hasCheckMark(*view->wantBtn()));

    // Codes outside the lists change nothing.
    view->selectBtnOfType(kNone);
    view->deselectBtnOfType(kNone);
    EXPECT_EQ(selection(*view), (std::vector<bool>{false, true, false}));

    // The selected I HAD tapped: asked to remove, the check mark goes at once, the rest waits.
    view->selectBtnOfType(kHad);
    // Tapping the selected button asks for removal: the check mark is removed straight away, while
    // the selection and background wait for the owner.
    view->hadBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    EXPECT_EQ(owner->asked.back(), std::make_pair(kHad, false));
    EXPECT_FALSE(hasCheckMark(*view->hadBtn()));
    EXPECT_TRUE(view->hadBtn()->isSelected());
    // A failed removal brings it back.
    view->selectBtnOfType(kHad);
    EXPECT_TRUE(hasCheckMark(*view->hadBtn()));
    view->deselectBtnOfType(kHad);
    EXPECT_EQ(selection(*view), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(hasCheckMark(*view->hadBtn()));
}

TEST_F(ProductPageTest, LibraryButtonsShowForMembersOnGamesWithALibraryLink) {
    struct Case {
        const char* name;
        // An empty tier means signed in with no membership, and it hides the buttons just as a
        // guest does.
        std::optional<std::string> tier; // nullopt: a guest
        bool link;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"guest", std::nullopt, true, false},
        {"signed in, not a member", "", true, false},
        {"Basic member", "Basic", true, true},
        {"Pro member", "Pro", true, true},
        {"Pro member, product without a library link", "Pro", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a fresh facade, so one case's sign-in does not carry over into the
        // next.
        auto facade = startFacade();
        if (c.tier)
            ASSERT_TRUE(signIn(*facade, *c.tier));
        auto page = open(libraryProduct(nullptr, c.link));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->gameLibraryViewContainer()->isHidden(), !c.shown);
        // A hidden container is also collapsed, so it takes no room on the page.
        EXPECT_EQ(Page::isCollapsed(*page->gameLibraryViewContainer()), !c.shown);
        EXPECT_EQ(page->earMarkImgView()->isHidden(), !c.shown);
        // The page only becomes the view's delegate when it shows the buttons.
        EXPECT_EQ(page->gameLibraryView()->delegate() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(page->earMarkLbl()->text(), "ADD TO MY\nLIBRARY");
            EXPECT_EQ(page->earMarkLbl()->numberOfLines(), 2);
            EXPECT_EQ(selection(*page->gameLibraryView()), (std::vector<bool>{false, false, false}));
        }
    }
}

TEST_F(ProductPageTest, TheProductsListSelectsItsButtonAndGreysTheEarMark) {
    struct Case {
        Json list;
        std::vector<bool> selected;
        std::string caption;
        double fontSize;
    };
    // List names are matched without regard to case. An unknown name such as "borrowed", or no
    // list at all, leaves nothing selected and keeps the red two-line caption at size 10.
    const std::vector<Case> cases = {
        {"wishtoown", {false, true, false}, "I WANT", 12},
        {"WishToOwn", {false, true, false}, "I WANT", 12},
        {"CURRENTLYOWN", {true, false, false}, "I HAVE", 12},
        {"previouslyOwned", {false, false, true}, "I HAD", 12},
        {"borrowed", {false, false, false}, "ADD TO MY\nLIBRARY", 10},
        {nullptr, {false, false, false}, "ADD TO MY\nLIBRARY", 10},
    };
    auto facade = ServiceFacade::sharedInstance();
    ASSERT_TRUE(signIn(*facade, "Basic"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.dump());
        auto page = open(libraryProduct(c.list));
        ASSERT_TRUE(page);
        EXPECT_EQ(selection(*page->gameLibraryView()), c.selected);
        EXPECT_EQ(page->earMarkLbl()->text(), c.caption);
        EXPECT_EQ(page->earMarkLbl()->font().pointSize(), c.fontSize);
        // The ear mark turns grey whenever the product is in a list, meaning any caption other
        // than the add prompt.
        const bool grey = c.caption != "ADD TO MY\nLIBRARY";
        EXPECT_EQ(page->earMarkImgView()->image(),
                  platform::Image::imageNamed(grey ? "ear_mark_gray" : "ear_mark_red"));
    }
}

TEST_F(ProductPageTest, AddingAndRemovingFollowTheServersAnswer) {
    auto facade = ServiceFacade::sharedInstance();
    ASSERT_TRUE(signIn(*facade, "Pro"));
    // The add reply names the list, WishToOwn, and the page selects from it.
    transport->on("POST", "library/wishtoown",
                  platform::FakeTransport::Reply::json(R"({"List":"WishToOwn"})"));
    transport->on("DELETE", "library/wishtoown", platform::FakeTransport::Reply::json("{}"));
    transport->on("POST", "library/currentlyown", platform::FakeTransport::Reply::json("{}"));
    auto page = open(libraryProduct());
    ASSERT_TRUE(page);
    auto library = page->gameLibraryView();

    library->wantBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    // The indicator is up while the request is pending, and it must be gone once the reply is
    // handled.
    EXPECT_TRUE(HVActivityIndicator::sharedInstance()->isActive());
    settle();
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    const auto added = transport->requestsMatching("library/wishtoown");
    ASSERT_EQ(added.size(), 1u);
    // The add is sent as a body with the product key and the add action, and the output prints the
    // body when this fails.
    EXPECT_NE(added[0].body.find("\"PRODUCTKEY\":\"P10096\""), std::string::npos) << added[0].body;
    EXPECT_NE(added[0].body.find("\"Action\":\"add\""), std::string::npos) << added[0].body;
    EXPECT_EQ(selection(*library), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(page->earMarkLbl()->text(), "I WANT");

    // Another list moves the selection with one add.
    library->haveBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    settle();
    EXPECT_EQ(selection(*library), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(page->earMarkLbl()->text(), "I HAVE");
    // Moving from I WANT to I HAVE takes one more request, a POST to currentlyown, and no DELETE
    // of the old list.
    EXPECT_EQ(transport->requestsMatching("library/").size(), 2u);

    // Taking it out of the only list turns the ear mark red again.
    page->setupEarmarkViewForListType(kWant);
    library->wantBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    settle();
    const auto changes = transport->requestsMatching("library/wishtoown");
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].method, "DELETE");
    EXPECT_NE((changes[1].url + changes[1].body).find("delete"), std::string::npos);
    EXPECT_EQ(selection(*library), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(page->earMarkLbl()->text(), "ADD TO MY\nLIBRARY");
}

TEST_F(ProductPageTest, AFailedChangeRestoresTheButtonsWithItsToast) {
    auto facade = ServiceFacade::sharedInstance();
    ASSERT_TRUE(signIn(*facade, "Pro"));
    // Every library route fails, both adding and removing, so each attempt below ends in the
    // toast.
    transport->on("POST", "library/", platform::FakeTransport::Reply::status(500));
    transport->on("DELETE", "library/", platform::FakeTransport::Reply::status(500));
    auto page = open(libraryProduct("previouslyowned"));
    ASSERT_TRUE(page);
    auto library = page->gameLibraryView();

    library->wantBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    settle();
    EXPECT_FALSE(HVActivityIndicator::sharedInstance()->isActive());
    EXPECT_TRUE(showsText(*window, "Unable to update your Game Library."));
    // After the failed add, the selection goes back to the list the product came with, I HAD, and
    // so does the caption.
    EXPECT_EQ(selection(*library), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(page->earMarkLbl()->text(), "I HAD");
    advance(3);

    library->hadBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    // As with any removal, the check mark goes before the reply comes, and the failure puts it
    // back.
    EXPECT_FALSE(hasCheckMark(*library->hadBtn()));
    settle();
    EXPECT_TRUE(showsText(*window, "Unable to update your Game Library."));
    EXPECT_EQ(selection(*library), (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(hasCheckMark(*library->hadBtn()));
    EXPECT_EQ(page->earMarkLbl()->text(), "I HAD");
}

namespace {

// Reports the library screen's class name, which the view-library button looks for on the
// navigation stack.
class LibraryScreen : public platform::ViewController {
public:
    std::string className() const override { return "HVGameLibrary_iphoneViewController"; }
};

} // namespace

TEST_F(ProductPageTest, ViewLibraryPopsBackToALibraryAlreadyOnTheStack) {
    auto facade = ServiceFacade::sharedInstance();
    ASSERT_TRUE(signIn(*facade, "Pro"));
    int made = 0;
    platform::SceneRegistry::shared().registerScene(
        Page::kGameLibraryStoryboard, Page::kGameLibraryClassName,
        [&made] {
            // Counts how many times the scene is built, so the second press can be shown to reuse
            // the existing screen.
            ++made;
            return std::shared_ptr<platform::ViewController>(std::make_shared<LibraryScreen>());
        },
        true);

    auto page = open(libraryProduct());
    ASSERT_TRUE(page);
    page->viewLibraryBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(nav->topViewController()->className(), "HVGameLibrary_iphoneViewController");

    // With the library under the page, the button goes back to it.
    auto scene = platform::SceneRegistry::shared().instantiate(Page::kStoryboard, Page::kIdentifier);
    auto second = std::dynamic_pointer_cast<Page>(scene);
    second->setProduct(Product::initWithSingleProductJSON(libraryProduct()));
    nav->pushViewController(second, false);
    advance(1);
    // The library now lies under the second page, so the press must pop one level and build
    // nothing.
    const auto depth = nav->viewControllers().size();
    second->viewLibraryBtn()->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
    advance(1);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(nav->viewControllers().size(), depth - 1);
    EXPECT_EQ(nav->topViewController()->className(), "HVGameLibrary_iphoneViewController");
}
