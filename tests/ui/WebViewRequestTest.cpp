/*
 * Checks how a WebView loads and shows pages. It covers taps on links that wrap across lines,
 * fetched pages sent through a fake transport with the caller's headers, failures for content or
 * URLs the view cannot show, which of two overlapping loads wins, and the redirect policy the view
 * puts on its requests. The fixture puts one WebView under the status bar in the test window and
 * wires it to a recording delegate and a FakeTransport. Every test reads the same delegate lists
 * and transport records, and waits on the main run loop until enough load events have arrived.
 */
#include "UiTestSupport.h"

#include "platform/net/FakeTransport.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebView.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

// Delegate that records each URL it is asked about and each load event as "start", "finish" or
// "fail: " followed by the error text. allowLoads vetoes only navigations of type Other, so typed
// navigations such as link clicks always pass.
class Loads : public WebViewDelegate {
public:
    bool webViewShouldStartLoadWithRequest(WebView&, const std::string& url,
                                           WebViewNavigationType type) override {
        asked.push_back(url);
        // Returns false only when the navigation is of type Other and allowLoads is false. With
        // allowLoads false, a loadRequest therefore records no transport request at all.
        return type != WebViewNavigationType::Other || allowLoads;
    }
    void webViewDidStartLoad(WebView&) override { events.push_back("start"); }
    void webViewDidFinishLoad(WebView&) override { events.push_back("finish"); }
    void webViewDidFailLoadWithError(WebView&, const std::string& error) override {
        events.push_back("fail: " + error);
    }
    std::vector<std::string> asked;
    std::vector<std::string> events;
    bool allowLoads = true;
};

class WebViewRequestTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Below the status bar, which takes the touches on its strip.
        web = std::make_shared<WebView>(Rect(0, 20, 320, 400));
        loads = std::make_shared<Loads>();
        web->setDelegate(loads);
        // Routes this view's loads to the fake, whose scripted rules and recorded requests the
        // tests then inspect.
        web->setTransport(fake);
        // Putting the view in the window lets window taps reach it by hit testing, and lets layout
        // give its paragraph labels their frames.
        window->addSubview(web);
    }
    // Where the `offset`-th character of a link is, in window coordinates, and on which line.
    std::pair<Point, double> pointInLink(std::size_t link, std::size_t offset = 1) {
        // Layout has to run first so each paragraph label has a current text layout to measure
        // carets in.
        window->layoutIfNeeded();
        // Each link entry names its paragraph and its character range within that paragraph's
        // text. at() throws if the link index is out of range.
        const auto& info = web->links().at(link);
        // The subview at the paragraph's index is taken as that paragraph's Label.
        auto label = std::dynamic_pointer_cast<Label>(web->subviews().at(info.paragraph));
        // The caret at location plus offset sits just before that character.
        const Rect caret = label->currentLayout()->caretRect(info.range.location + offset);
        // Caret coordinates are relative to the text rect, so the rect's origin is added to get
        // label coordinates. The point is one point right of the caret and vertically centred on
        // its line.
        const Point inLabel = label->textRect().origin + Point(caret.x() + 1, caret.midY());
        // Passing nullptr converts to window coordinates. The caret's y is returned so callers can
        // tell whether the link sits below the first line (y greater than 0).
        return {label->convertPointToView(inLabel, nullptr), caret.y()};
    }
    // Returns runUntil's result, which the tests assert is true, once the delegate has seen at
    // least `events` load events.
    bool waitFor(std::size_t events) {
        return RunLoop::main().runUntil([&] { return loads->events.size() >= events; });
    }

    // Created with the fixture object, so SetUp and the test body share the same fake.
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
    std::shared_ptr<WebView> web;
    std::shared_ptr<Loads> loads;
};

TEST_F(WebViewRequestTest, ATapFollowsTheLinkUnderItOnAnyLineOfItsParagraph) {
    web->loadHTMLString(
        "<p>Before a visit, read the <a href='https://rules.example/house'>house rules</a> of the "
        "store and keep the receipt, since the <a href='https://rules.example/returns'>returns "
        "promise</a> asks for it within thirty days.</p>");
    std::vector<std::string> opened;
    web->setLinkHandler([&](const std::string& url) { opened.push_back(url); });
    const auto [second, secondLine] = pointInLink(1);
    // Only a link that starts on a later line proves that hit testing follows wrapped text.
    ASSERT_GT(secondLine, 0) << "the second link must sit on a later line for this test to mean anything";
    window->tap(second);
    EXPECT_THAT(opened, ElementsAre("https://rules.example/returns"));
    advance(1);
    window->tap(pointInLink(0).first);
    EXPECT_THAT(opened, ElementsAre("https://rules.example/returns", "https://rules.example/house"));
    advance(1);
    // Plain words, and the space below the paragraph, follow nothing.
    const auto [plain, plainLine] = pointInLink(1, 20);
    window->tap(plain);
    // The view spans y 20 to 420, so this point is inside it but below the paragraph.
    window->tap({100, 300});
    EXPECT_EQ(opened.size(), 2u);
    // linkIndexAtPoint takes view coordinates, so the window point of the first tap is converted
    // back before the lookup.
    EXPECT_EQ(web->linkIndexAtPoint(web->convertPointFromView(second, nullptr)), 1u);
}

TEST_F(WebViewRequestTest, AFetchedPageCarriesTheCallersHeadersAndShowsInert) {
    fake->on("GET", "/inbox/messages/42",
             FakeTransport::Reply::status(200, R"(<html><head><title>Offer</title>
<link rel="stylesheet" href="https://cdn.example/site.css"><script src="https://cdn.example/track.js"></script>
</head><body><p>Double points this weekend.</p><script>document.cookie = 'x';</script>
<img src="https://cdn.example/banner.png"><p><a href="/offers">See offers</a></p></body></html>)")
                 .header("Content-Type", "text/html; charset=utf-8"));
    HttpRequest request;
    request.url = "https://push.example/inbox/messages/42";
    // The timeout is later compared on the recorded request, to show that the view forwards the
    // caller's request unchanged.
    request.timeoutSeconds = 60;
    request.headers.set("Authorization", "Device c2FtcGxl");
    web->loadRequest(request);
    // isLoading is already true before any run-loop turn, so the fetch completes asynchronously.
    EXPECT_TRUE(web->isLoading());
    ASSERT_TRUE(waitFor(2));
    EXPECT_THAT(loads->events, ElementsAre("start", "finish"));
    EXPECT_THAT(loads->asked, ElementsAre("https://push.example/inbox/messages/42"));
    // One request, as the caller made it; nothing the page names was fetched.
    ASSERT_EQ(fake->requestCount(), 1u);
    const HttpRequest sent = *fake->lastRequest();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.headers.get("Authorization"), "Device c2FtcGxl");
    EXPECT_EQ(sent.timeoutSeconds, 60);
    // Head content, scripts and the image add no text, and the two paragraphs are joined by a
    // newline.
    EXPECT_EQ(web->text(), "Double points this weekend.\nSee offers");
    EXPECT_EQ(web->documentTitle(), "Offer");
    EXPECT_EQ(web->request().url, request.url);
    EXPECT_FALSE(web->isLoading());
}

TEST_F(WebViewRequestTest, LoadsThatCannotBeShownFailAndOnlyTheLatestLoadIsShown) {
    // Each case gives a URL, an optional scripted reply (none for URLs refused before any fetch),
    // the last event expected, and how many requests reach the transport.
    struct Case {
        const char* url;
        std::optional<FakeTransport::Reply> reply;
        const char* event;
        std::size_t requests;
    };
    const Case cases[] = {
        {"https://push.example/a",
         FakeTransport::Reply::failure(
             {NetError::kURLErrorDomain, NetError::kTimedOut, "The request timed out."}),
         "fail: The request timed out.", 1},
        {"https://push.example/b",
         FakeTransport::Reply::status(200, "%PDF-1.4").header("Content-Type", "application/pdf"),
         "fail: cannot show content of type application/pdf", 1},
        {"file:///etc/passwd", std::nullopt, "fail: unsupported URL", 0},
        {"javascript:alert(1)", std::nullopt, "fail: unsupported URL", 0},
        {"https://push.example/c", FakeTransport::Reply::status(404, "<p>Not here</p>"), "finish", 1},
    };
    for (const auto& c : cases) {
        // Rules and recorded requests are reset for each case so the count covers only this case's
        // load.
        fake->removeAllRules();
        fake->clearRequests();
        if (c.reply)
            fake->on("GET", c.url, *c.reply);
        loads->events.clear();
        web->loadRequest(c.url);
        // Each case, including the file: and javascript: ones that send no request, waits for two
        // delegate events.
        ASSERT_TRUE(waitFor(2)) << c.url;
        EXPECT_EQ(loads->events.back(), c.event) << c.url;
        EXPECT_EQ(fake->requestCount(), c.requests) << c.url;
    }
    // The last case leaves its 404 page on screen, because a 404 answer still finishes the load.
    EXPECT_EQ(web->text(), "Not here") << "an error page is shown as a browser shows it";

    // A refused load is not made; a later load wins over an earlier one still under way.
    loads->allowLoads = false;
    fake->clearRequests();
    web->loadRequest("https://push.example/refused");
    // The refusal happens synchronously: no request is recorded even before the run loop turns.
    EXPECT_EQ(fake->requestCount(), 0u);
    loads->allowLoads = true;
    // after(1) holds the slow reply back, so the fast load started after it is answered first.
    fake->on("GET", "/slow", FakeTransport::Reply::status(200, "<p>old</p>").after(1));
    fake->on("GET", "/fast", FakeTransport::Reply::status(200, "<p>new</p>"));
    loads->events.clear();
    web->loadRequest("https://push.example/slow");
    web->loadRequest("https://push.example/fast");
    // Three events: two starts, then the fast page's finish.
    ASSERT_TRUE(waitFor(3));
    // Time is advanced past the delay and the pending reply is drained, so a late answer to the
    // old load would have had its chance to replace the text.
    advance(2);
    RunLoop::main().runUntil([&] { return fake->pendingReplies() == 0; });
    advance(0);
    EXPECT_EQ(web->text(), "new");
    // The superseded load reports neither finish nor fail.
    EXPECT_THAT(loads->events, ElementsAre("start", "start", "finish"));
}

// A page may move to another site as in a browser, but what the caller added to the request does
// not follow it there.
TEST_F(WebViewRequestTest, APageMayBeRedirectedAnywhereWithoutTheCallersHeaders) {
    fake->on("GET", "pages.example", FakeTransport::Reply::status(200, "<p>Moved here</p>"));
    HttpRequest request;
    request.url = "https://pages.example/help";
    request.headers.set("x-device", "install-1");
    web->loadRequest(request);
    ASSERT_TRUE(waitFor(2));
    ASSERT_TRUE(fake->lastRequest());
    // The recorded request carries a policy that allows redirects to any origin but drops the
    // caller's headers, such as x-device.
    EXPECT_EQ(fake->lastRequest()->redirects, HttpRequest::Redirects::AnyOriginWithoutHeaders);
}

} // namespace
