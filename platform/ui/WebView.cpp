/*
 * Turns HTML into one wrapping Label per parsed paragraph inside a scroll view, and maps taps back
 * to the page's links. Both loadHTMLString and loadRequest bump m_generation and set m_loading.
 * Work posted to the main run loop goes on only while the generation still matches and loading was
 * not stopped, so a later load or stopLoading drops an earlier answer. Fetched answers pass
 * through finishFetch, which picks how to show the body by MIME type and then calls showPage. Taps
 * resolve a link's href against the page's base address before the delegate and the link handler
 * see it.
 */
#include "platform/ui/WebView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {
namespace {
// Inset on the left, right and top of the text column; the column is the bounds width minus twice
// this.
constexpr double kMargin = 8;
// Gap added after every paragraph, the last one included, so the content height ends with it.
constexpr double kParagraphSpacing = 8;
} // namespace

WebView::WebView(const Rect& frame) : ScrollView(frame) {
    setBackgroundColor(Color::whiteColor());
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    // Bumping the generation makes any fetch still in flight stale: its finishFetch sees an older
    // number and returns.
    ++m_generation;
    // An HTML string has no request, so request() reports an empty one afterwards.
    m_request = {};
    m_loading = true;
    if (auto d = m_delegate.lock())
        d->webViewDidStartLoad(*this);
    // The page is parsed and shown at once; only did-finish waits for the run loop.
    showPage(html, baseURL);
    // Only a weak reference and the generation are captured, because the view may be gone before
    // the run loop reaches the block.
    std::weak_ptr<View> weakSelf = weak_from_this();
    const unsigned generation = m_generation;
    RunLoop::main().post([weakSelf, generation] {
        auto self = std::static_pointer_cast<WebView>(weakSelf.lock());
        // Two calls in a row leave generation 2, so the first call's block (generation 1) returns
        // without a did-finish.
        if (!self || !self->m_loading || self->m_generation != generation)
            return;
        self->m_loading = false;
        if (auto d = self->m_delegate.lock())
            d->webViewDidFinishLoad(*self);
    });
}

// Replaces every paragraph label; the base address stored here is what resolve joins this page's
// links to.
void WebView::showPage(const std::string& html, const std::string& baseURL) {
    m_baseURL = baseURL;
    m_page = HtmlText::parse(html);
    // Old labels must leave the view tree, not just the vector, or they would still be drawn under
    // the new page.
    for (auto& label : m_labels)
        label->removeFromSuperview();
    m_labels.clear();
    for (const auto& paragraph : m_page.paragraphs) {
        auto label = std::make_shared<Label>();
        // Zero lines lets each paragraph wrap to as many lines as it needs.
        label->setNumberOfLines(0);
        label->setAttributedText(paragraph);
        addSubview(label);
        m_labels.push_back(label);
    }
    // A new page starts scrolled to the top.
    setContentOffset(minimumContentOffset());
    // Frames are set in layoutSubviews, once the width is known.
    setNeedsLayout();
}

// Wraps a bare address in a request with default fields, then takes the same path.
void WebView::loadRequest(const std::string& url) {
    HttpRequest request;
    request.url = url;
    loadRequest(std::move(request));
}

void WebView::loadRequest(HttpRequest request) {
    auto d = m_delegate.lock();
    // A refusal changes nothing: the generation stays, so a load already under way still
    // completes.
    if (d && !d->webViewShouldStartLoadWithRequest(*this, request.url, WebViewNavigationType::Other))
        return;
    // Pre-increment, so the captured number equals the field once this load claims it.
    const unsigned generation = ++m_generation;
    m_request = request;
    m_loading = true;
    if (d)
        d->webViewDidStartLoad(*this);
    // The scheme is everything before the first ':', lowercased; with no ':' substr takes the
    // whole address, which then fails the "://" test.
    const std::string scheme = text::toLower(request.url.substr(0, request.url.find(':')));
    if (request.url.find("://") == std::string::npos || (scheme != "https" && scheme != "http")) {
        // Only web pages are fetched; files and other schemes never are.
        std::weak_ptr<View> weakSelf = weak_from_this();
        // The failure is posted, not reported here, so did-fail reaches the delegate after
        // loadRequest has returned and after did-start.
        RunLoop::main().post([weakSelf, generation] {
            if (auto self = std::static_pointer_cast<WebView>(weakSelf.lock()))
                self->finishFetch(generation, HttpResult{std::nullopt, NetError{NetError::kURLErrorDomain,
                                                                                NetError::kUnsupportedURL,
                                                                                "unsupported URL"}});
        });
        return;
    }
    // A page may move to another site, as in a browser; what the caller added stays with its origin.
    request.redirects = HttpRequest::Redirects::AnyOriginWithoutHeaders;
    // A transport given to setTransport takes precedence over the shared one.
    auto transport = m_transport ? m_transport : HttpTransport::shared();
    std::weak_ptr<View> weakSelf = weak_from_this();
    // The request is moved into send; finishFetch falls back to the copy in m_request when a
    // response carries no url.
    transport->send(std::move(request), [weakSelf, generation](HttpResult result) {
        // Answers come on a worker; the page is shown on the main thread.
        RunLoop::main().post([weakSelf, generation, result = std::move(result)]() mutable {
            if (auto self = std::static_pointer_cast<WebView>(weakSelf.lock()))
                self->finishFetch(generation, std::move(result));
        });
    });
}

// Nothing is sent to the transport and no delegate call is made; the answer is simply ignored when
// it arrives.
void WebView::stopLoading() {
    ++m_generation;
    m_loading = false;
}

void WebView::finishFetch(unsigned generation, HttpResult result) {
    // A newer load or stopLoading changes the generation; a second call for the same generation
    // finds m_loading already false.
    if (generation != m_generation || !m_loading)
        return;
    // Cleared before any delegate call, so isLoading() is false inside did-finish and did-fail.
    m_loading = false;
    auto d = m_delegate.lock();
    if (!result.response) {
        if (d)
            d->webViewDidFailLoadWithError(*this, result.error ? result.error->message : "no answer");
        return;
    }
    const HttpResponse& response = *result.response;
    const std::string type = response.mimeType();
    // A response with no type is shown as HTML.
    if (type.empty() || type == "text/html" || type == "application/xhtml+xml") {
        // Links on the page resolve against the response's address when it gives one, else the
        // requested one.
        showPage(response.body, response.url.empty() ? m_request.url : response.url);
    } else if (type == "text/plain") {
        // Plain text keeps its line breaks and shows any markup as it is.
        std::string escaped = "<pre>";
        // Escaping '&' and '<' keeps the parser from reading tags or entities; a<b&c becomes
        // <pre>a&lt;b&amp;c</pre>.
        for (char c : response.body) {
            if (c == '<')
                escaped += "&lt;";
            else if (c == '&')
                escaped += "&amp;";
            else
                escaped += c;
        }
        showPage(escaped + "</pre>", response.url.empty() ? m_request.url : response.url);
    } else {
        // Any other type fails without calling showPage, so the previous page stays on screen.
        if (d)
            d->webViewDidFailLoadWithError(*this, "cannot show content of type " + type);
        return;
    }
    if (d)
        d->webViewDidFinishLoad(*this);
}

namespace {

// The length of the reference's scheme ("https", "javascript", "data"), or 0 when it has none:
// a letter, then letters, digits, '+', '-' or '.', up to a ':'.
std::size_t schemeLength(std::string_view reference) {
    if (reference.empty() || !std::isalpha(static_cast<unsigned char>(reference.front())))
        return 0;
    for (std::size_t i = 1; i < reference.size(); ++i) {
        const auto c = static_cast<unsigned char>(reference[i]);
        if (c == ':')
            return i;
        // A character outside the scheme set before any ':' means no scheme, so "a/b:c" gives 0
        // and counts as relative.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return 0;
    }
    // No ':' at all.
    return 0;
}

} // namespace

// A reference with a scheme stands as it is, whatever the scheme: whoever opens it checks the
// scheme (a "javascript:" or "data:" link is refused there, never turned into a web address).
// Only scheme-less references are joined to the page's address.
std::string WebView::resolve(const std::string& href) const {
    // Browsers ignore white space around an address.
    const auto first = href.find_first_not_of(" \t\r\n\f");
    // An href of only white space becomes empty, which resolves to the base without its fragment.
    const std::string reference = first == std::string::npos
                                      ? std::string()
                                      : href.substr(first, href.find_last_not_of(" \t\r\n\f") - first + 1);
    const std::size_t baseScheme = schemeLength(m_baseURL);
    // A reference with a scheme, or a base without one, comes back trimmed but otherwise
    // unchanged.
    if (schemeLength(reference) > 0 || m_baseURL.empty() || baseScheme == 0)
        return reference;
    if (reference.starts_with("//"))
        return m_baseURL.substr(0, baseScheme + 1) + reference;
    // The base without its fragment, and without its query too for anything but a fragment.
    std::string base = m_baseURL.substr(0, m_baseURL.find('#'));
    if (reference.empty())
        return base;
    if (reference.front() == '#')
        return base + reference;
    base = base.substr(0, base.find('?'));
    if (reference.front() == '?')
        return base + reference;
    const auto authority = base.compare(baseScheme + 1, 2, "//") == 0 ? baseScheme + 3 : baseScheme + 1;
    const auto pathStart = std::min(base.find('/', authority), base.size());
    if (reference.front() == '/')
        return base.substr(0, pathStart) + reference;
    const auto last = base.rfind('/');
    if (last == std::string::npos || last < pathStart)
        return base.substr(0, pathStart) + "/" + reference;
    return base.substr(0, last + 1) + reference;
}

void WebView::tapLinkAtIndex(std::size_t index) {
    // An index past the end is ignored.
    if (index >= m_page.links.size())
        return;
    const std::string url = resolve(m_page.links[index].href);
    // The delegate sees the resolved address, not the raw href.
    if (auto d = m_delegate.lock();
        d && !d->webViewShouldStartLoadWithRequest(*this, url, WebViewNavigationType::LinkClicked))
        return;
    // With no handler set, an allowed link goes nowhere; the view never loads it itself.
    if (m_linkHandler)
        m_linkHandler(url);
}

void WebView::layoutSubviews() {
    // Bounds narrower than twice the margin give a width of 0, not a negative one.
    const double width = std::max(0.0, bounds().width() - 2 * kMargin);
    double y = kMargin;
    for (auto& label : m_labels) {
        // The large height lets the label report its full wrapped height.
        const Size s = label->sizeThatFits({width, 100000});
        label->setFrame(Rect(kMargin, y, width, s.height));
        y += s.height + kParagraphSpacing;
    }
    // As wide as the view, so scrolling is vertical only; labels 20 and 30 high give 8+20+8+30+8 =
    // 74.
    setContentSize({bounds().width(), y});
}

std::optional<std::size_t> WebView::linkIndexAtPoint(Point p) const {
    // Labels and paragraphs pair by index, which lets a link's paragraph number pick its label.
    for (std::size_t i = 0; i < m_labels.size() && i < m_page.paragraphs.size(); ++i) {
        const Label& label = *m_labels[i];
        if (!label.frame().contains(p))
            continue;
        // indexAtPoint works in layout coordinates, so the point goes into the label, then
        // relative to its text rect.
        const Point inLabel = label.convertPointFromView(p, this);
        const Rect textArea = label.textRect();
        bool onText = false;
        const std::size_t byte = label.currentLayout()->indexAtPoint(
            {inLabel.x - textArea.x(), inLabel.y - textArea.y()}, &onText);
        // A point on the label's blank area is no link, and no other label is tried.
        if (!onText)
            return std::nullopt;
        for (std::size_t l = 0; l < m_page.links.size(); ++l) {
            const auto& link = m_page.links[l];
            // The index is a byte offset into the paragraph's text, tested against the link's
            // half-open range.
            if (link.paragraph == i && byte >= link.range.location && byte < link.range.end())
                return l;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

void WebView::touchesEnded(const TouchSet& touches, const Event&) {
    if (touches.empty())
        return;
    // Only the first touch of the set is used; a point on text outside any link does nothing.
    if (auto link = linkIndexAtPoint(touches.front()->locationInView(this)))
        tapLinkAtIndex(*link);
}

} // namespace platform
