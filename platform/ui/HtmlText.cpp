/*
 * Turns HTML into styled paragraphs using one gumbo tree. First readStyleSheet collects the text
 * of every style element into a sheet. Then Builder::walk descends the tree carrying a Style by
 * value, so each element's changes reach only its own subtree, and finish closes the last
 * paragraph and hands over the result. Text is appended to m_current with whitespace collapsed;
 * blocks, br and finish call breakParagraph, which trims trailing spaces, clips the current
 * paragraph's links to what is left and stores the paragraph if it has any text. Every string kept
 * is copied out of the tree.
 */
#include "platform/ui/HtmlText.h"

#include "platform/ui/HtmlStyleSheet.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Elements whose content never becomes text: walk and flatten both drop them along with all their
// descendants.
bool isSkipped(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_TEMPLATE:
        return true;
    default:
        return false;
    }
}

// Elements that break the paragraph both when entered and when left, so their text never joins the
// text around them.
bool isBlock(GumboTag tag) {
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_HR:
        return true;
    default:
        return false;
    }
}

// Inherited formatting. walk takes it by value, so a change made for one element reaches its
// descendants but not its siblings or parent. href points into the gumbo tree and is read only
// while the tree lives.
struct Style {
    bool bold = false;
    bool italic = false;
    // parse overwrites this with the base size; a heading or a page rule sets its own.
    double size = 15;
    const char* href = nullptr;
    // From the page's style rules: a font of the font table, the text colour, and the colour a rule
    // on "a" gives a link.
    std::string fontName;
    std::optional<Color> color;
    std::optional<Color> linkColor;
};

// Elements nested deeper than this are read as plain text of their parent: the walk recurses once
// per level, and a body nested many thousands deep must not exhaust the stack.
constexpr int kMaxNesting = 128;

// The child list of a node that can have children, or null for text, comments and other leaves.
const GumboVector* childrenOf(const GumboNode* node) {
    if (node->type == GUMBO_NODE_DOCUMENT)
        return &node->v.document.children;
    if (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
        return &node->v.element.children;
    return nullptr;
}

// The text of every style element of the page, in document order, without recursion.
HtmlStyleSheet readStyleSheet(const GumboNode* document) {
    HtmlStyleSheet sheet;
    // Children are pushed last to first, so the next pop is the first child and document order is
    // kept. A style element's own children are not pushed; they are read below.
    std::vector<const GumboNode*> stack{document};
    std::vector<const GumboNode*> styles;
    while (!stack.empty()) {
        const GumboNode* node = stack.back();
        stack.pop_back();
        if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_STYLE) {
            styles.push_back(node);
            continue;
        }
        if (const GumboVector* children = childrenOf(node))
            for (unsigned i = children->length; i > 0; --i)
                stack.push_back(static_cast<const GumboNode*>(children->data[i - 1]));
    }
    // Only direct text children count. Sheets are added in document order, so a later style
    // element's rule for the same element name wins.
    for (const GumboNode* style : styles) {
        const GumboVector& children = style->v.element.children;
        for (unsigned i = 0; i < children.length; ++i) {
            auto* child = static_cast<const GumboNode*>(children.data[i]);
            if (child->type == GUMBO_NODE_TEXT)
                sheet.addRules(child->v.text.text);
        }
    }
    return sheet;
}

// Builds the HtmlText during one walk of the document; finish moves the result out, so it is
// called once, after the walk.
class Builder {
public:
    Builder(double baseSize, HtmlStyleSheet sheet) : m_base(baseSize), m_sheet(std::move(sheet)) {}

    // Text is handled before the depth check, so text at any depth is kept; only elements past
    // kMaxNesting switch to flatten.
    void walk(const GumboNode* node, Style style, int depth = 0) {
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
            node->type == GUMBO_NODE_CDATA) {
            text(node->v.text.text, style);
            return;
        }
        // From here on, blocks, bullets, links and headings of the subtree are not applied:
        // flatten writes all its text in the style reached at this depth.
        if (depth >= kMaxNesting) {
            flatten(node, style);
            return;
        }
        // Comments and any other node kinds are dropped, writing nothing.
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_DOCUMENT &&
            node->type != GUMBO_NODE_TEMPLATE)
            return;
        const GumboVector* children = nullptr;
        if (node->type == GUMBO_NODE_DOCUMENT) {
            children = &node->v.document.children;
        } else {
            const GumboElement& e = node->v.element;
            // The title's direct text children go to the result's title, not to the paragraphs.
            if (e.tag == GUMBO_TAG_TITLE) {
                for (unsigned i = 0; i < e.children.length; ++i) {
                    auto* child = static_cast<const GumboNode*>(e.children.data[i]);
                    if (child->type == GUMBO_NODE_TEXT)
                        m_result.title += child->v.text.text;
                }
                return;
            }
            if (isSkipped(e.tag))
                return;
            // br breaks the paragraph rather than adding a newline, so the line after it becomes a
            // separate paragraph.
            if (e.tag == GUMBO_TAG_BR) {
                breakParagraph();
                return;
            }
            // Emphasis inside text in a font of the page shows in the system's bold or italic.
            if (e.tag == GUMBO_TAG_B || e.tag == GUMBO_TAG_STRONG || e.tag == GUMBO_TAG_TH) {
                style.bold = true;
                style.fontName.clear();
            }
            if (e.tag == GUMBO_TAG_I || e.tag == GUMBO_TAG_EM) {
                style.italic = true;
                style.fontName.clear();
            }
            // Relies on H1 to H6 being consecutive in gumbo's tag enum. With a base of 15, h1 gets
            // 15 × 1.6 = 24 and h6 gets 15 × 1.1 = 16.5.
            if (e.tag >= GUMBO_TAG_H1 && e.tag <= GUMBO_TAG_H6) {
                style.bold = true;
                style.fontName.clear();
                style.size = m_base * (1.6 - 0.1 * static_cast<double>(e.tag - GUMBO_TAG_H1));
            }
            // Runs after the built-in changes above, so a page rule on h1 or b can set a font
            // again, or a size other than the heading's.
            applyRule(e.tag, style);
            // An a without href keeps any href inherited from an enclosing link.
            if (e.tag == GUMBO_TAG_A) {
                if (const GumboAttribute* href = gumbo_get_attribute(&e.attributes, "href"))
                    style.href = href->value;
            }
            // The flag stays set until text() next writes non-empty text, which then gets the
            // bullet.
            if (e.tag == GUMBO_TAG_LI)
                pendingBullet = true;
            if (isBlock(e.tag))
                breakParagraph();
            children = &e.children;
        }
        // A block breaks again after its children, so text that follows it starts a new paragraph.
        const bool block = node->type == GUMBO_NODE_ELEMENT && isBlock(node->v.element.tag);
        // linkStart and paragraph mark where this element's text begins, so the link's text can be
        // found after the children are walked.
        const std::size_t linkStart = m_current.length();
        const std::size_t paragraph = m_result.paragraphs.size();
        for (unsigned i = 0; i < children->length; ++i)
            walk(static_cast<const GumboNode*>(children->data[i]), style, depth + 1);
        // A link is recorded only when all its text landed in one paragraph. If a block or br
        // inside it broke the paragraph, the paragraph count changed and the link is dropped.
        if (node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == GUMBO_TAG_A && style.href &&
            paragraph == m_result.paragraphs.size() && m_current.length() > linkStart) {
            HtmlLink link;
            link.href = style.href;
            link.paragraph = paragraph;
            // Leading collapsed spaces are left out of the range. For example, "see" followed by a
            // link " here" gives linkStart 3, start 4, range {4, 4} and text "here".
            std::size_t start = linkStart;
            while (start < m_current.length() && m_current.string()[start] == ' ')
                ++start;
            link.range = {start, m_current.length() - start};
            link.text = m_current.string().substr(start);
            m_result.links.push_back(std::move(link));
        }
        if (block)
            breakParagraph();
    }

    // Closes the last paragraph, which may still hold text when the walk ends, then moves the
    // result out.
    HtmlText finish() {
        breakParagraph();
        return std::move(m_result);
    }

private:
    // The text of a subtree in document order, in one style, without recursion.
    void flatten(const GumboNode* root, const Style& style) {
        // Each entry holds a child list and the index of the next child to visit; this stands in
        // for the call stack that walk would use.
        std::vector<std::pair<const GumboVector*, unsigned>> stack;
        auto enter = [&](const GumboNode* node) {
            if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE ||
                node->type == GUMBO_NODE_CDATA) {
                text(node->v.text.text, style);
                return;
            }
            // Skipped elements and titles are dropped here too. br, blocks, li and links have no
            // effect inside a flattened subtree.
            if (node->type == GUMBO_NODE_ELEMENT &&
                (isSkipped(node->v.element.tag) || node->v.element.tag == GUMBO_TAG_TITLE))
                return;
            if (const GumboVector* children = childrenOf(node))
                stack.emplace_back(children, 0u);
        };
        enter(root);
        while (!stack.empty()) {
            auto& [children, next] = stack.back();
            if (next == children->length) {
                stack.pop_back();
                continue;
            }
            // next is advanced before enter runs, because enter may push onto the stack and leave
            // children and next dangling.
            enter(static_cast<const GumboNode*>(children->data[next++]));
        }
    }

    // Appends one text node with whitespace collapsed to single spaces. m_lastWasSpace carries
    // across calls, so "a " then " b" gives "a b", and no space is ever written at the start of a
    // paragraph.
    void text(const char* raw, const Style& style) {
        std::string out;
        for (const char* p = raw; *p; ++p) {
            const bool space = std::isspace(static_cast<unsigned char>(*p)) != 0;
            if (space) {
                if (!m_lastWasSpace && (m_current.length() > 0 || !out.empty()))
                    out += ' ';
                m_lastWasSpace = true;
            } else {
                out += *p;
                m_lastWasSpace = false;
            }
        }
        // A node of only whitespace adds nothing and does not use up a pending bullet.
        if (out.empty())
            return;
        if (pendingBullet) {
            // The bullet takes the page font if one applies; otherwise it uses the base size, not
            // the heading size.
            const Font bulletFont = style.fontName.empty() ? Font::systemFontOfSize(m_base)
                                                           : Font::fontWithName(style.fontName, style.size);
            m_current.append(AttributedString("\u2022 ", bulletFont, style.color));
            pendingBullet = false;
        }
        // A page font wins over bold and italic, which is why b, i and headings clear fontName;
        // bold also wins over italic.
        Font font = !style.fontName.empty() ? Font::fontWithName(style.fontName, style.size)
                    : style.bold            ? Font::boldSystemFontOfSize(style.size)
                    : style.italic          ? Font::italicSystemFontOfSize(style.size)
                                            : Font::systemFontOfSize(style.size);
        std::optional<Color> color = style.color;
        // Inside a link, the text colour is replaced by the colour a rule on a gave, or by this
        // fixed colour when no rule did.
        if (style.href)
            color = style.linkColor.value_or(Color::fromRGB255(0, 122, 255));
        m_current.append(AttributedString(out, font, color));
    }

    // The page's rule for the element, over what the element inherited.
    void applyRule(GumboTag tag, Style& style) const {
        // Pages with no rules skip the tag-name conversion and the lookup.
        if (m_sheet.empty())
            return;
        const HtmlStyleRule* rule = m_sheet.ruleFor(gumbo_normalized_tagname(tag));
        if (!rule)
            return;
        if (rule->fontName)
            style.fontName = *rule->fontName;
        if (rule->fontSize)
            style.size = *rule->fontSize;
        // A colour on a is kept apart as linkColor, and text() uses it only where href is set, so
        // it colours only link text.
        if (rule->color) {
            if (tag == GUMBO_TAG_A)
                style.linkColor = rule->color;
            else
                style.color = rule->color;
        }
    }

    // Ends m_current as a paragraph. It is called for blocks, br and finish; an empty paragraph is
    // not stored.
    void breakParagraph() {
        // Trailing space of a paragraph goes.
        std::string s = m_current.string();
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        // So does the part of a link that lay in it: a link keeps only text its paragraph shows.
        const std::size_t index = m_result.paragraphs.size();
        std::erase_if(m_result.links, [&](HtmlLink& link) {
            if (link.paragraph != index)
                return false;
            // A link lying wholly in the trimmed spaces is removed, and one crossing the end is
            // cut: range {4, 6} with 8 characters left becomes {4, 4}. If the paragraph ends up
            // empty, all its links go, so no link names a paragraph that was not stored.
            if (link.range.location >= s.size())
                return true;
            link.range.length = std::min(link.range.length, s.size() - link.range.location);
            link.text = s.substr(link.range.location, link.range.length);
            return link.range.length == 0;
        });
        if (!s.empty()) {
            AttributedString trimmed(s);
            // Runs are copied onto the trimmed string; those starting past its end are dropped and
            // the last is cut at its end.
            for (const auto& run : m_current.runs()) {
                if (run.range.location >= s.size())
                    continue;
                TextRange r{run.range.location, std::min(run.range.length, s.size() - run.range.location)};
                trimmed.addAttributes(r, run.font, run.color);
            }
            m_result.paragraphs.push_back(std::move(trimmed));
        }
        m_current = AttributedString();
        // Makes the next paragraph drop its leading whitespace.
        m_lastWasSpace = true;
    }

    // Size for plain text and bullets; heading sizes scale from it.
    double m_base;
    HtmlStyleSheet m_sheet;
    HtmlText m_result;
    AttributedString m_current;
    // True at the start of a paragraph and after any space written.
    bool m_lastWasSpace = true;
    // Set by an li and cleared when its bullet is written.
    bool pendingBullet = false;
};

} // namespace

// Empty paragraphs are never stored, so the joined text has no blank lines.
std::string HtmlText::plainText() const {
    std::string out;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        if (i)
            out += '\n';
        out += paragraphs[i].string();
    }
    return out;
}

HtmlText HtmlText::parse(const std::string& html, double baseFontSize) {
    // Parse errors are not used; recording them copies the open elements for every unclosed tag,
    // which on a deeply nested body costs more memory than the text itself.
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
    // The style sheet is read in a pass of its own before the walk, so its rules also apply to
    // elements that come before the style element.
    Builder builder(baseFontSize, readStyleSheet(output->document));
    Style style;
    style.size = baseFontSize;
    // Every string kept is copied during the walk, so the tree can be destroyed before finish.
    builder.walk(output->document, style);
    gumbo_destroy_output(&options, output);
    return builder.finish();
}

} // namespace platform
