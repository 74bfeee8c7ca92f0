#pragma once
// Shows HTML (a string, or a body the caller fetched) as inert styled text in a scroll view: no script
// runs and nothing remote is loaded. Tapping a link asks the delegate (navigation type LinkClicked);
// when allowed, the link handler gets the address (the screen decides what to open).
#include "platform/ui/HtmlText.h"
#include "platform/ui/ScrollView.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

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
    // Remote pages are never fetched: the delegate is asked, then the load fails.
    void loadRequest(const std::string& url);
    bool isLoading() const { return m_loading; }
    bool scalesPageToFit() const { return m_scalesPageToFit; }
    void setScalesPageToFit(bool value) { m_scalesPageToFit = value; }

    // What is shown.
    std::string text() const { return m_page.plainText(); }
    const std::vector<HtmlLink>& links() const { return m_page.links; }
    const std::string& documentTitle() const { return m_page.title; }
    // Follows a link as a tap would.
    void tapLinkAtIndex(std::size_t index);
    // Gets links the delegate allowed.
    void setLinkHandler(std::function<void(const std::string& url)> handler) {
        m_linkHandler = std::move(handler);
    }

    void layoutSubviews() override;
    void touchesEnded(const TouchSet& touches, const Event& event) override;

private:
    std::string resolve(const std::string& href) const;
    std::weak_ptr<WebViewDelegate> m_delegate;
    HtmlText m_page;
    std::string m_baseURL;
    std::vector<std::shared_ptr<Label>> m_labels;
    std::function<void(const std::string&)> m_linkHandler;
    bool m_loading = false;
    bool m_scalesPageToFit = false;
};

} // namespace platform
