#include "platform/ui/WebView.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform {
namespace {
constexpr double kMargin = 8;
constexpr double kParagraphSpacing = 8;
} // namespace

WebView::WebView(const Rect& frame) : ScrollView(frame) {
    setBackgroundColor(Color::whiteColor());
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    m_baseURL = baseURL;
    m_loading = true;
    if (auto d = m_delegate.lock())
        d->webViewDidStartLoad(*this);
    m_page = HtmlText::parse(html);
    for (auto& label : m_labels)
        label->removeFromSuperview();
    m_labels.clear();
    for (const auto& paragraph : m_page.paragraphs) {
        auto label = std::make_shared<Label>();
        label->setNumberOfLines(0);
        label->setAttributedText(paragraph);
        addSubview(label);
        m_labels.push_back(label);
    }
    setNeedsLayout();
    std::weak_ptr<View> weakSelf = weak_from_this();
    RunLoop::main().post([weakSelf] {
        auto self = std::static_pointer_cast<WebView>(weakSelf.lock());
        if (!self || !self->m_loading)
            return;
        self->m_loading = false;
        if (auto d = self->m_delegate.lock())
            d->webViewDidFinishLoad(*self);
    });
}

void WebView::loadRequest(const std::string& url) {
    auto d = m_delegate.lock();
    if (d && !d->webViewShouldStartLoadWithRequest(*this, url, WebViewNavigationType::Other))
        return;
    if (d)
        d->webViewDidFailLoadWithError(*this, "remote pages are not loaded");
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
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return 0;
    }
    return 0;
}

} // namespace

// A reference with a scheme stands as it is, whatever the scheme: whoever opens it checks the
// scheme (a "javascript:" or "data:" link is refused there, never turned into a web address).
// Only scheme-less references are joined to the page's address.
std::string WebView::resolve(const std::string& href) const {
    // Browsers ignore white space around an address.
    const auto first = href.find_first_not_of(" \t\r\n\f");
    const std::string reference = first == std::string::npos
                                      ? std::string()
                                      : href.substr(first, href.find_last_not_of(" \t\r\n\f") - first + 1);
    const std::size_t baseScheme = schemeLength(m_baseURL);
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
    if (index >= m_page.links.size())
        return;
    const std::string url = resolve(m_page.links[index].href);
    if (auto d = m_delegate.lock();
        d && !d->webViewShouldStartLoadWithRequest(*this, url, WebViewNavigationType::LinkClicked))
        return;
    if (m_linkHandler)
        m_linkHandler(url);
}

void WebView::layoutSubviews() {
    const double width = std::max(0.0, bounds().width() - 2 * kMargin);
    double y = kMargin;
    for (auto& label : m_labels) {
        const Size s = label->sizeThatFits({width, 100000});
        label->setFrame(Rect(kMargin, y, width, s.height));
        y += s.height + kParagraphSpacing;
    }
    setContentSize({bounds().width(), y});
}

void WebView::touchesEnded(const TouchSet& touches, const Event&) {
    const Point p = touches.front()->locationInView(this);
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        const Rect f = m_labels[i]->frame();
        if (!f.contains(p))
            continue;
        // On a one-line paragraph the link under the finger is found by measuring; otherwise the first.
        std::optional<std::size_t> first;
        const std::string& text = m_page.paragraphs[i].string();
        const Font font = m_labels[i]->effectiveFont();
        for (std::size_t l = 0; l < m_page.links.size(); ++l) {
            const auto& link = m_page.links[l];
            if (link.paragraph != i)
                continue;
            if (!first)
                first = l;
            const double x0 = f.x() + TextLayout::lineWidth(text.substr(0, link.range.location), font);
            const double x1 = f.x() + TextLayout::lineWidth(text.substr(0, link.range.end()), font);
            if (p.x >= x0 && p.x <= x1) {
                tapLinkAtIndex(l);
                return;
            }
        }
        if (first && f.height() > font.lineHeight() * 1.5)
            tapLinkAtIndex(*first);
        return;
    }
}

} // namespace platform
