#pragma once
// The look the collection screens share: brand fonts and colours, labels made in one call, the
// brand-red mark of a text's first "*" or of a phrase, and the text measures behind the screens'
// fitted constraints. The brand's colours and face names are the shared ones of HVBrandStyle and
// HVBrandFont.
#include "shell/widgets/HVBrandFont.h"
#include "shell/widgets/HVBrandStyle.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"

#include <memory>
#include <string>

namespace platform {
class Label;
} // namespace platform

namespace collectionstyle {

using HVBrandFont::kBold;
using HVBrandFont::kBook;
using HVBrandFont::kCondensedBold;

using HVBrandStyle::darkGrey;
using HVBrandStyle::grey;
using HVBrandStyle::lightGrey;
using HVBrandStyle::offWhite;
using HVBrandStyle::red;

platform::Color rgb(int r, int g, int b);

std::shared_ptr<platform::Label> makeLabel(const std::string& text, const char* fontName, double pointSize,
                                           const platform::Color& color);

// The label's text, in its own colour, with the first occurrence of `phrase` in `color` (and `font`).
platform::AttributedString markedText(const platform::Label& label, const std::string& phrase,
                                      const platform::Color& color);
// The first "*" of the label's text in brand red, set as the label's attributed text.
void markFirstAsterisk(platform::Label& label);

// The height the label's text needs at the label's width, at most `maximum` (0: no limit).
double textHeight(const platform::Label& label, double maximum = 0);
// The width the label's text needs on one line, unbounded.
double textWidth(const platform::Label& label);

} // namespace collectionstyle
