/*
 * Turns server markup into plain text through a chain of passes, plus a decoder for XML character
 * entities. Each pass copies its input into a new string in one forward walk and imitates the
 * pattern replacement noted above it. stripHtml runs the passes in a fixed order, each on the
 * previous pass's output. Searches for a '>', a closing tag, "-->" or a line terminator go through
 * Finder, which caches the last match so that searches moving forward do not rescan. Where
 * deleting or replacing a match could splice text into a new match, the pass looks back at the
 * output it has built and consumes that match too.
 */
#include "core/util/MarkupText.h"

#include "core/util/TextScanning.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace markup {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// The white space of the tag patterns (ASCII: tab, line feed, form feed, carriage return, blank).
bool isPatternSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}

// A position past the end answers false instead of letting substr throw.
bool startsWithAt(std::string_view text, std::size_t pos, std::string_view literal) {
    return pos <= text.size() && text.substr(pos, literal.size()) == literal;
}

// Remembers the next match of a search at or after a position, so that searches from growing
// positions cost one walk in total.
template <class Search> class Finder {
public:
    explicit Finder(Search search) : m_search(std::move(search)) {}
    std::size_t from(std::size_t pos) {
        // The cached answer still holds when the earlier search began at or before pos and either
        // found nothing or found a match not before pos, since no match lies between the two
        // starts. Example: a search from 3 found 10, so a search from 7 reuses 10 and a search
        // from 11 searches again. This needs a text that never changes, so every pass searches its
        // input and never the output it is growing.
        bool known = m_searchedFrom != npos && m_searchedFrom <= pos && (m_found == npos || m_found >= pos);
        if (!known) {
            m_searchedFrom = pos;
            m_found = m_search(pos);
        }
        return m_found;
    }

private:
    Search m_search;
    std::size_t m_searchedFrom = npos;
    std::size_t m_found = npos;
};

// The finder keeps copies of both views, so the texts they point into must outlive it.
auto literalFinder(std::string_view text, std::string_view literal) {
    auto search = [text, literal](std::size_t pos) { return text.find(literal, pos); };
    return Finder<decltype(search)>(search);
}

// Pass: "(?:\n|\r\n|\r)" -> "", or "\t" -> "": every such character removed.
std::string removeChars(std::string_view text, std::string_view chars) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (chars.find(c) == npos)
            out.push_back(c);
    }
    return out;
}

// Pass: "<\s*WORD[^>]*>" -> replacement (white space only). A replacement can join a "<" and
// blanks before it with a WORD after it into a new tag, which is replaced in turn, as the
// search starts again from the beginning after every replacement.
std::string replaceTag(std::string_view text, std::string_view word, std::string_view replacement) {
    auto closing = literalFinder(text, ">");
    // End of "\s*WORD[^>]*>" starting at pos, or npos.
    auto tagRestEnd = [&](std::size_t pos) -> std::size_t {
        while (pos < text.size() && isPatternSpace(text[pos]))
            ++pos;
        if (!startsWithAt(text, pos, word))
            return npos;
        // The tag ends at the first '>' after the word. The word need only begin the tag name, so
        // for "p" a "<pre ...>" tag matches as well.
        std::size_t gt = closing.from(pos + word.size());
        return gt == npos ? npos : gt + 1;
    };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t end = text[i] == '<' ? tagRestEnd(i + 1) : npos;
        if (end == npos) {
            out.push_back(text[i++]);
            continue;
        }
        out.append(replacement);
        i = end;
        // The replacement is white space, so trimming white space off the output's end removes it
        // along with any blanks before it. If a '<' is then last and another tag rest follows, the
        // '<', the blanks and that rest form a new tag. Example with "br": "<<br>br>" gives "<\n"
        // after the first tag; the '<' is then dropped and the second rest replaced, leaving "\n".
        while (true) {
            std::size_t again = tagRestEnd(i);
            if (again == npos)
                break;
            std::size_t k = out.size();
            while (k > 0 && isPatternSpace(out[k - 1]))
                --k;
            if (k == 0 || out[k - 1] != '<')
                break;
            out.resize(k - 1);
            out.append(replacement);
            i = again;
        }
    }
    return out;
}

// Pass: "<OPEN[^>]*>[\s\S]*?CLOSE" -> "" (scripts and styles). A removal can join a partial
// "<OPEN" before it with the rest after it, which is removed in turn.
std::string removeBlocks(std::string_view text, std::string_view open, std::string_view close) {
    auto closingBracket = literalFinder(text, ">");
    auto closingTag = literalFinder(text, close);
    // This is set once a search fails. The first '>' and the closing tag after it only move
    // forward, so no later opening can match. The walk then stops, and the final append copies the
    // rest.
    bool noMoreMatches = false;
    // End of the block whose opening literal ends at pos (just behind "<OPEN"), or npos.
    auto blockEnd = [&](std::size_t pos) -> std::size_t {
        std::size_t gt = closingBracket.from(pos);
        std::size_t end = gt == npos ? npos : closingTag.from(gt + 1);
        if (end == npos) {
            noMoreMatches = true; // every later opening lacks the same bracket or closing tag
            return npos;
        }
        return end + close.size();
    };
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size() && !noMoreMatches) {
        std::size_t end = startsWithAt(text, i, open) ? blockEnd(i + open.size()) : npos;
        if (end == npos) {
            // When the search has just failed, this character is copied by the append after the
            // loop, not here.
            if (!noMoreMatches)
                out.push_back(text[i++]);
            continue;
        }
        i = end;
        bool joined = true;
        while (joined && !noMoreMatches) {
            joined = false;
            // A removal can leave the output ending in the first m characters of the opening
            // literal while the text resumes with the other characters. Only the longest split
            // that lines up is tried, and a failed block search ends the joining. Example: in
            // "<scr<script>x</script>ipt>a</script>b", the first block leaves "<scr", which meets
            // "ipt>" to open a second block, so only "b" remains.
            for (std::size_t m = std::min(open.size() - 1, out.size()); m >= 1; --m) {
                if (std::string_view(out).substr(out.size() - m) != open.substr(0, m) ||
                    !startsWithAt(text, i, open.substr(m)))
                    continue;
                std::size_t again = blockEnd(i + open.size() - m);
                if (again != npos) {
                    out.resize(out.size() - m);
                    i = again;
                    joined = true;
                }
                break;
            }
        }
    }
    // This copies the untouched tail after an early stop; after a full walk i equals the size and
    // nothing is added.
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

// Length of a line terminator at pos ("." of the patterns does not match them), or 0.
std::size_t lineTerminatorLength(std::string_view text, std::size_t pos) {
    // pos must lie inside the text. The range '\n'..'\r' also covers vertical tab and form feed,
    // and the longer checks are multi-byte UTF-8 terminators. Callers only test the result for
    // nonzero.
    char c = text[pos];
    if (c >= '\n' && c <= '\r')
        return 1;
    if (startsWithAt(text, pos, "\xC2\x85"))
        return 2;
    if (startsWithAt(text, pos, "\xE2\x80\xA8") || startsWithAt(text, pos, "\xE2\x80\xA9"))
        return 3;
    return 0;
}

// Pass: "<!--.*?-->" -> "" where "." does not cross a line terminator.
std::string removeComments(std::string_view text) {
    auto closing = literalFinder(text, "-->");
    auto searchTerminator = [text](std::size_t pos) {
        for (std::size_t k = pos; k < text.size(); ++k) {
            if (lineTerminatorLength(text, k))
                return k;
        }
        return npos;
    };
    Finder<decltype(searchTerminator)> terminators(searchTerminator);
    // End of a comment whose "<!--" ends at pos, or npos.
    auto commentEnd = [&](std::size_t pos) -> std::size_t {
        std::size_t end = closing.from(pos);
        if (end == npos)
            return npos;
        // A comment cannot cross a line terminator, so it fails when the first terminator after
        // "<!--" comes before the first "-->". In stripHtml the "\n" put in for <br>, </li> and
        // <p> stops such a comment here, leaving it to removeTags, which cuts only up to its first
        // '>'.
        std::size_t terminator = terminators.from(pos);
        if (terminator != npos && terminator < end)
            return npos;
        return end + 3;
    };
    constexpr std::string_view open = "<!--";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Unlike removeBlocks, a failed comment does not end the walk, because a later "<!--" past
        // the terminator can still match.
        std::size_t end = startsWithAt(text, i, open) ? commentEnd(i + open.size()) : npos;
        if (end == npos) {
            out.push_back(text[i++]);
            continue;
        }
        i = end;
        bool joined = true;
        while (joined) {
            joined = false;
            for (std::size_t m = std::min(open.size() - 1, out.size()); m >= 1; --m) {
                if (std::string_view(out).substr(out.size() - m) != open.substr(0, m) ||
                    !startsWithAt(text, i, open.substr(m)))
                    continue;
                std::size_t again = commentEnd(i + open.size() - m);
                if (again != npos) {
                    out.resize(out.size() - m);
                    i = again;
                    joined = true;
                }
                break;
            }
        }
    }
    return out;
}

// Pass: "(<([^>]+)>)" -> "". A removal never creates a match that starts before it.
std::string removeTags(std::string_view text) {
    auto closing = literalFinder(text, ">");
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // The '<' must be followed by at least one character that is not '>', so "<>" stays. A tag
        // runs to the first '>', with any '<' inside it included, so "<<a>" goes whole.
        if (text[i] == '<' && i + 1 < text.size() && text[i + 1] != '>') {
            std::size_t gt = closing.from(i + 1);
            // With no '>' left, no later '<' can close either, so the rest is copied as it is.
            if (gt == npos)
                break;
            i = gt + 1;
            continue;
        }
        out.push_back(text[i++]);
    }
    out.append(text.substr(std::min(i, text.size())));
    return out;
}

// Pass: a run of at least `minimum` copies of `c` -> `replacement` copies.
std::string shortenRuns(std::string_view text, char c, std::size_t minimum, std::size_t replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != c) {
            out.push_back(text[i++]);
            continue;
        }
        std::size_t run = 0;
        while (i < text.size() && text[i] == c)
            ++i, ++run;
        // Example: with minimum 3 and replacement 2, four line feeds become two and two stay two;
        // with minimum 2 and replacement 1, any run of blanks becomes one.
        out.append(run >= minimum ? replacement : run, c);
    }
    return out;
}

// Pass: "&amp;" -> "&"; the "&" left behind can start another "&amp;" (so "&amp;amp;" -> "&").
std::string decodeAmpersands(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (startsWithAt(text, i, "&amp;")) {
            i += 5;
            // Skipping each following "amp;" gives in one walk what repeated replacement would
            // give.
            while (startsWithAt(text, i, "amp;"))
                i += 4;
            out.push_back('&');
            continue;
        }
        out.push_back(text[i++]);
    }
    return out;
}

} // namespace

std::string stripHtml(std::string_view html) {
    // Source line breaks go first, so that only <br>, </li> and <p> produce line feeds.
    std::string text = removeChars(html, "\r\n");
    // Tags that mean a line break become line feeds before removeTags deletes every remaining tag.
    text = replaceTag(text, "br", "\n");
    text = replaceTag(text, "/li", "\n");
    text = replaceTag(text, "p", "\n\n");
    // Scripts and styles go as whole blocks before removeTags, which would otherwise leave their
    // contents behind as text.
    text = removeBlocks(text, "<script", "</script>");
    text = removeBlocks(text, "<style", "</style>");
    text = removeComments(text);
    text = removeTags(text);
    // Runs are shortened only after the tags are gone, because removed tags can bring line feeds
    // together.
    text = shortenRuns(text, '\n', 3, 2);
    text = removeChars(text, "\t");
    // A text made only of line feeds becomes empty.
    text.erase(0, text.find_first_not_of('\n') == npos ? text.size() : text.find_first_not_of('\n'));
    // Tabs are already gone here, so "a \t b" ends as "a b".
    text = shortenRuns(text, ' ', 2, 1);
    text = decodeAmpersands(text);
    // &amp; is decoded before &nbsp;, so "&amp;nbsp;" also ends as the character for &nbsp;.
    return platform::text::replaceAll(text, "&nbsp;", "\xC2\xA0");
}

std::string decodeXmlEntities(std::string_view text) {
    if (text.find('&') == npos)
        return std::string(text);
    auto isBoundary = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ';'; };
    auto isDecimal = [](char c) { return c >= '0' && c <= '9'; };
    auto hexValue = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    static constexpr std::array<std::pair<std::string_view, char>, 5> named{
        {{"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}, {"&lt;", '<'}, {"&gt;", '>'}}};

    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (true) {
        std::size_t amp = text.find('&', i);
        out.append(text.substr(i, amp == npos ? npos : amp - i));
        if (amp == npos)
            break;
        i = amp;
        bool decoded = false;
        // Named entities match only with their ';'. "&amp" without it falls through, and its '&'
        // is kept.
        for (const auto& [entity, character] : named) {
            if (startsWithAt(text, i, entity)) {
                out.push_back(character);
                i += entity.size();
                decoded = true;
                break;
            }
        }
        if (decoded)
            continue;
        if (!startsWithAt(text, i, "&#")) {
            out.push_back('&');
            ++i;
            continue;
        }
        i += 2;
        std::string_view hexMarker;
        if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
            hexMarker = text.substr(i, 1);
            ++i;
        }
        // Codes beyond Unicode saturate and come out as U+FFFD.
        constexpr std::uint32_t kTooLarge = 0x110000;
        std::uint32_t code = 0;
        std::size_t digits = 0;
        if (!hexMarker.empty()) {
            // Saturating at kTooLarge keeps code * 16 + 15 well inside 32 bits, so a long run of
            // digits cannot wrap.
            for (; i < text.size() && hexValue(text[i]) >= 0; ++i, ++digits)
                code = std::min<std::uint32_t>(code * 16 + static_cast<std::uint32_t>(hexValue(text[i])),
                                               kTooLarge);
        } else {
            for (; i < text.size() && isDecimal(text[i]); ++i, ++digits)
                code =
                    std::min<std::uint32_t>(code * 10 + static_cast<std::uint32_t>(text[i] - '0'), kTooLarge);
        }
        if (digits > 0) {
            // A code of 0 is also written as U+FFFD, and the ';' is optional. Example: "&#x41;"
            // and "&#65" both give "A".
            textscan::appendUtf8(out, code == 0 ? 0xFFFD : code);
            if (i < text.size() && text[i] == ';')
                ++i;
            continue;
        }
        // With no digits, the run up to the next blank or ';' is written back unchanged and
        // logged. The next round copies the ';' itself, so "&#zz;" comes back as "&#zz;". An '&'
        // inside that run is kept too, so "&#&amp;" stays as it is.
        std::size_t end = i;
        while (end < text.size() && !isBoundary(text[end]))
            ++end;
        std::string_view unknown = text.substr(i, end - i);
        out.append("&#").append(hexMarker).append(unknown);
        platform::log::warning("Expected numeric character entity but got &#" + std::string(hexMarker) +
                               std::string(unknown) + ";");
        i = end;
    }
    return out;
}

} // namespace markup
