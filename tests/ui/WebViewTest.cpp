/*
 * Checks how a WebView turns HTML into plain text with links, and how following a link goes
 * through the delegate and the link handler. Each test builds its own WebView. links() exposes
 * each link's text, href and range in the shown text. tapLinkAtIndex follows a link without
 * touching the screen, while window taps go through hit testing. The Links delegate records the
 * asked URLs, whether the latest navigation was a link click, and how many loads finished, and it
 * can refuse every navigation through allow. Relative and scheme-bearing hrefs are checked against
 * a base URL and against URLOpener's decision.
 */
#include "UiTestSupport.h"

#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/ui/WebView.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Unlike the request test's delegate, this one refuses navigations of every type when allow is
// false.
class Links : public WebViewDelegate {
public:
    bool webViewShouldStartLoadWithRequest(WebView&, const std::string& url,
                                           WebViewNavigationType type) override {
        asked.push_back(url);
        // Reflects only the most recently asked navigation.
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
    // The script element and its code are dropped, leaving only the paragraph and link text.
    web->loadHTMLString(R"(<p>Hi <a href="https://example.org/x">there</a><script>bad()</script></p>)");
    EXPECT_EQ(web->text(), "Hi there");
    ASSERT_EQ(web->links().size(), 1u);
    EXPECT_EQ(web->links()[0].text, "there");
    EXPECT_EQ(web->links()[0].href, "https://example.org/x");
    // The finish callback comes on a later run-loop turn, not during loadHTMLString.
    EXPECT_EQ(links->finished, 0);
    advance(0);
    EXPECT_EQ(links->finished, 1);

    std::vector<std::string> opened;
    web->setLinkHandler([&](const std::string& url) { opened.push_back(url); });
    // The delegate is asked with type LinkClicked before the link handler is called.
    web->tapLinkAtIndex(0);
    EXPECT_TRUE(links->clicked);
    EXPECT_THAT(opened, ElementsAre("https://example.org/x"));
    links->allow = false;
    // With the delegate refusing, the handler is not called, but the delegate is still asked,
    // giving two asked URLs.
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
    // Whitespace in a paragraph collapses to one space, br and each block start a new line, list
    // items get a bullet, style and noscript content vanish, and entities are decoded.
    const Case cases[] = {
        {"<h1>Terms</h1><p>One\n   two</p><p>Three<br>four</p>", "Terms\nOne two\nThree\nfour", 0},
        {"<style>p{}</style><ul><li>a</li><li><a href='/b'>b</a></li></ul>", "\u2022 a\n\u2022 b", 1},
        {"<p>&lt;ok&gt; &amp; done</p><noscript>no</noscript>", "<ok> & done", 0},
    };
    for (const auto& c : cases) {
        auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
        // The second argument is the base URL that relative hrefs are resolved against.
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
    // "/b" resolves from the host root, while "c.html" resolves against the page's directory.
    EXPECT_THAT(opened, ElementsAre("https://shop.example/b", "https://shop.example/legal/c.html"));
}

TEST_F(WebViewTest, TappingTheLinkTextFollowsIt) {
    // Below the status bar, which takes the touches on its strip.
    auto web = std::make_shared<WebView>(Rect(0, 40, 320, 400));
    window->addSubview(web);
    web->loadHTMLString(R"(<p>Hi <a href="https://example.org/x">there</a></p>)");
    // Layout gives the text its frames before anything is tapped.
    window->layoutIfNeeded();
    std::vector<std::string> opened;
    web->setLinkHandler([&](const std::string& url) { opened.push_back(url); });
    // The view starts at y 40, so y 55 is 15 points into it, on the first text line.
    window->tap({10, 55}); // on "Hi"
    EXPECT_TRUE(opened.empty());
    window->tap({35, 55}); // on "there"
    EXPECT_THAT(opened, ElementsAre("https://example.org/x"));
    advance(0);
}

// A link with a scheme is handed on as that scheme, never joined to the page's address; the opener's
// check then decides, so "javascript:" and "data:" links open nothing. Only scheme-less references
// are joined.
TEST_F(WebViewTest, LinksWithASchemeStandAsTheyAreAndTheOpenerDecides) {
    // handed is what the link handler receives; opened is whether URLOpener then launched it.
    struct Case {
        const char* href;
        const char* handed;
        bool opened;
    };
    // Surrounding spaces are trimmed but case is kept. "//" takes the page's https scheme. "#"
    // replaces only the fragment and "?" only the query of the base. A percent-encoded colon is no
    // scheme, so that href is joined as a path.
    const Case cases[] = {
        {"javascript:alert(document.cookie)", "javascript:alert(document.cookie)", false},
        {"  JavaScript:alert(1) ", "JavaScript:alert(1)", false},
        {"data:text/html;base64,PHNjcmlwdD4=", "data:text/html;base64,PHNjcmlwdD4=", false},
        {"vbscript:msgbox", "vbscript:msgbox", false},
        {"file:///etc/passwd", "file:///etc/passwd", false},
        {"mailto:help@vantorra.example", "mailto:help@vantorra.example", true},
        {"tel:555-0100", "tel:555-0100", true},
        {"https://www.vantorra.example/stores", "https://www.vantorra.example/stores", true},
        {"//cdn.vantorra.example/guide.html", "https://cdn.vantorra.example/guide.html", true},
        {"/help", "https://shop.example/help", true},
        {"returns.html", "https://shop.example/legal/returns.html", true},
        {"#cookies", "https://shop.example/legal/terms.html?v=2#cookies", true},
        {"?v=3", "https://shop.example/legal/terms.html?v=3", true},
        {"javascript%3Aalert(1)", "https://shop.example/legal/javascript%3Aalert(1)", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.href);
        auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
        // The base has both a query and a fragment, so the "#" and "?" cases show which parts are
        // kept.
        web->loadHTMLString(std::string("<a href='") + c.href + "'>link</a>",
                            "https://shop.example/legal/terms.html?v=2#top");
        auto launcher = std::make_shared<RecordingLauncher>();
        // The opener decides whether the recording launcher is called; the launcher only counts
        // launches.
        URLOpener opener(launcher);
        std::vector<std::string> handed;
        web->setLinkHandler([&](const std::string& url) {
            handed.push_back(url);
            opener.openURL(url);
        });
        web->tapLinkAtIndex(0);
        EXPECT_THAT(handed, ElementsAre(c.handed));
        EXPECT_EQ(launcher->launched().size(), c.opened ? 1u : 0u);
    }
    advance(0);
}

// A paragraph loses its trailing space; a link there keeps only the text the paragraph shows.
TEST_F(WebViewTest, ALinkEndingAParagraphCoversOnlyItsShownText) {
    auto web = std::make_shared<WebView>(Rect(0, 0, 320, 400));
    // The second paragraph's link holds only a space, which is trimmed, so it yields no link.
    web->loadHTMLString("<p>Read <a href='/a'>the terms </a></p><p>x<a href='/b'> </a></p>");
    EXPECT_EQ(web->text(), "Read the terms\nx");
    ASSERT_EQ(web->links().size(), 1u);
    EXPECT_EQ(web->links()[0].text, "the terms");
    // Location 5 follows "Read ", and length 9 is "the terms" without its trailing space.
    EXPECT_EQ(web->links()[0].range.location, 5u);
    EXPECT_EQ(web->links()[0].range.length, 9u);
}

} // namespace
