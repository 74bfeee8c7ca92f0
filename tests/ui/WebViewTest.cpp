#include "UiTestSupport.h"

#include "platform/ui/WebView.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class Links : public WebViewDelegate {
public:
    bool webViewShouldStartLoadWithRequest(WebView&, const std::string& url,
                                           WebViewNavigationType type) override {
        asked.push_back(url);
        clicked = type == WebViewNavigationType::LinkClicked;
        return allow;
    }
    void webViewDidFinishLoad(WebView&) override { ++finished; }
    std::vector<std::string> asked;
    bool clicked = false;
    bool allow = true;
    int finished = 0;
};

class WebViewTest : public uitest::UiTest {};

TEST_F(WebViewTest, ShowsInertTextWithOneLinkAndNoScript) {
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    auto links = std::make_shared<Links>();
    web->setDelegate(links);
    web->loadHTMLString(R"(<p>Hi <a href="https://example.org/x">there</a><script>bad()</script></p>)");
    EXPECT_EQ(web->text(), "Hi there");
    ASSERT_EQ(web->links().size(), 1u);
    EXPECT_EQ(web->links()[0].text, "there");
    EXPECT_EQ(web->links()[0].href, "https://example.org/x");
    EXPECT_EQ(links->finished, 0);
    advance(0);
    EXPECT_EQ(links->finished, 1);

    std::vector<std::string> opened;
    web->setLinkHandler([&](const std::string& url) { opened.push_back(url); });
    web->tapLinkAtIndex(0);
    EXPECT_TRUE(links->clicked);
    EXPECT_THAT(opened, ElementsAre("https://example.org/x"));
    links->allow = false;
    web->tapLinkAtIndex(0);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(links->asked.size(), 2u);
}

TEST_F(WebViewTest, ParagraphsHeadingsAndRelativeLinks) {
    struct Case {
        const char* html;
        const char* text;
        std::size_t links;
    };
    const Case cases[] = {
        {"<h1>Terms</h1><p>One\n   two</p><p>Three<br>four</p>", "Terms\nOne two\nThree\nfour", 0},
        {"<style>p{}</style><ul><li>a</li><li><a href='/b'>b</a></li></ul>", "\u2022 a\n\u2022 b", 1},
        {"<p>&lt;ok&gt; &amp; done</p><noscript>no</noscript>", "<ok> & done", 0},
    };
    for (const auto& c : cases) {
        auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
        web->loadHTMLString(c.html, "https://shop.example/legal/terms.html");
        EXPECT_EQ(web->text(), c.text) << c.html;
        EXPECT_EQ(web->links().size(), c.links) << c.html;
    }
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    web->loadHTMLString("<a href='/b'>b</a> <a href='c.html'>c</a>", "https://shop.example/legal/terms.html");
    std::vector<std::string> opened;
    web->setLinkHandler([&](const std::string& url) { opened.push_back(url); });
    web->tapLinkAtIndex(0);
    web->tapLinkAtIndex(1);
    EXPECT_THAT(opened, ElementsAre("https://shop.example/b", "https://shop.example/legal/c.html"));
}

TEST_F(WebViewTest, TappingTheLinkTextFollowsIt) {
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    window->addSubview(web);
    web->loadHTMLString(R"(<p>Hi <a href="https://example.org/x">there</a></p>)");
    window->layoutIfNeeded();
    std::vector<std::string> opened;
    web->setLinkHandler([&](const std::string& url) { opened.push_back(url); });
    window->tap({10, 15}); // on "Hi"
    EXPECT_TRUE(opened.empty());
    window->tap({35, 15}); // on "there"
    EXPECT_THAT(opened, ElementsAre("https://example.org/x"));
    advance(0);
}

} // namespace
