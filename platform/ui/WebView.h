#pragma once
// Shows HTML (a string, or a page it fetched) as inert styled text in a scroll view: no script runs and
// nothing the page refers to (images, styles, frames) is loaded. Tapping a link (the link under the
// pointer, on whichever line of its paragraph) asks the delegate (navigation type LinkClicked); when
// allowed, the link handler gets the address (the screen decides what to open).
// loadRequest fetches one page (http or https) through the program's transport, where TLS is always
// verified, with the caller's headers and timeout; the delegate is asked first (navigation type Other)
// and hears did-start, then did-finish with the page shown, or did-fail with the error's description.
// A page answered with an error status is still shown, as a browser shows it.
#include "platform/net/HttpMessage.h"
#include "platform/ui/HtmlText.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class HttpTransport;
struct HttpResult;
class Label;
class WebView;

enum class WebViewNavigationType { LinkClicked, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

class WebViewDelegate {
public:
    virtual ~WebViewDelegate() = default;
    virtual bool webViewShouldStartLoadWithRequest(WebView&, const std::string& url, WebViewNavigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView&) {}
    virtual void webViewDidFinishLoad(WebView&) {}
    virtual void webViewDidFailLoadWithError(WebView&, const std::string& error) {}
};

class WebView : public ScrollView {
public:
    explicit WebView(const Rect& frame = {});
    std::string className() const override { return "WebView"; }

    void setDelegate(std::weak_ptr<WebViewDelegate> delegate) { m_delegate = std::move(delegate); }
    // Parses and shows the page; did-finish follows on the next pass of the run loop.
    void loadHTMLString(const std::string& html, const std::string& baseURL = {});
    void loadRequest(HttpRequest request);
    void loadRequest(const std::string& url);
    // Drops the load under way: its answer, when it comes, is not shown.
    void stopLoading();
    // The request last loaded (empty for an HTML string).
    const HttpRequest& request() const { return m_request; }
    // The transport requests go through (the program's shared one unless set).
    void setTransport(std::shared_ptr<HttpTransport> transport) { m_transport = std::move(transport); }
    bool isLoading() const { return m_loading; }
    bool scalesPageToFit() const { return m_scalesPageToFit; }
    void setScalesPageToFit(bool value) { m_scalesPageToFit = value; }

    // What is shown.
    std::string text() const { return m_page.plainText(); }
    const std::vector<HtmlLink>& links() const { return m_page.links; }
    const std::string& documentTitle() const { return m_page.title; }
    // Follows a link as a tap would.
    void tapLinkAtIndex(std::size_t index);
    // The link under a point of this view's bounds, if any.
    std::optional<std::size_t> linkIndexAtPoint(Point point) const;
    // Gets links the delegate allowed.
    void setLinkHandler(std::function<void(const std::string& url)> handler) {
        m_linkHandler = std::move(handler);
    }

    void layoutSubviews() override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    std::string resolve(const std::string& href) const;
    void showPage(const std::string& html, const std::string& baseURL);
    void finishFetch(unsigned generation, HttpResult result);
    std::weak_ptr<WebViewDelegate> m_delegate;
    HtmlText m_page;
    std::string m_baseURL;
    std::vector<std::shared_ptr<Label>> m_labels;
    std::function<void(const std::string&)> m_linkHandler;
    bool m_loading = false;
    bool m_scalesPageToFit = false;
    HttpRequest m_request;
    std::shared_ptr<HttpTransport> m_transport;
    // Tells a load's answer from a later one's.
    unsigned m_generation = 0;
};

} // namespace platform
