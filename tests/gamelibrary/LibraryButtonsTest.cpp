// The library buttons on a game's page while a change is on its way: a tap then is ignored, and the
// buttons keep showing the list the page holds, check mark included.
#include "shop-product/ProductPageTestSupport.h"

#include "shell/widgets/HVGameLibraryView.h"

#include "platform/ui/Button.h"

using platform::Json;
using productpagetest::ProductPageTest;

namespace {

bool hasCheckMark(platform::Button& button) {
    return button.viewWithTag(HVGameLibraryView::kCheckMarkTag) != nullptr;
}

// For I HAVE, I WANT, I HAD: selected and showing its check mark, or neither.
std::vector<std::string> looks(HVGameLibraryView& view) {
    std::vector<std::string> result;
    for (const auto& button : {view.haveBtn(), view.wantBtn(), view.hadBtn()})
        result.push_back(std::string(button->isSelected() ? "selected" : "plain") +
                         (hasCheckMark(*button) ? "+mark" : ""));
    return result;
}

void tap(const std::shared_ptr<platform::Button>& button) {
    button->sendActionsForControlEvents(platform::ControlEvents::TouchUpInside);
}

} // namespace

TEST_F(ProductPageTest, ATapWhileAChangeIsOnItsWayLeavesTheSelectedButtonMarked) {
    auto facade = ServiceFacade::sharedInstance();
    ASSERT_TRUE(signIn(*facade, "Pro"));
    transport->on("POST", "library/wishtoown", platform::FakeTransport::Reply::json("{}").after(2));
    auto product = productpagetest::answer(Json::array({productpagetest::variant("New", "A", 59.99)}));
    product["Links"] = Json::array({{{"LinkKey", "gamelibrary"}, {"Url", "user/gamelibrary/P10096"}}});
    product["GameLibraryList"] = "currentlyown";
    auto page = open(product);
    ASSERT_TRUE(page);
    auto library = page->gameLibraryView();
    ASSERT_EQ(looks(*library), (std::vector<std::string>{"selected+mark", "plain", "plain"}));

    // I WANT asked for; while it is on its way, the selected I HAVE is tapped.
    tap(library->wantBtn());
    tap(library->haveBtn());
    EXPECT_EQ(looks(*library), (std::vector<std::string>{"selected+mark", "plain", "plain"}))
        << "the ignored tap leaves I HAVE as the page holds it";
    EXPECT_EQ(transport->requestsMatching("library/").size(), 1u);
    advance(2.5);
    settle();
    EXPECT_EQ(looks(*library), (std::vector<std::string>{"plain", "selected+mark", "plain"}));
}
