#pragma once
// Server markup to plain text, behind HVUtils::stringByStrippingHTML and
// HVUtils::stringByDecodingXMLEntities. Each pass runs in one walk over the text (no regular
// expression engine), so long or hostile markup costs linear time and no stack.
#include <string>
#include <string_view>

namespace markup {

std::string stripHtml(std::string_view html);
std::string decodeXmlEntities(std::string_view text);

} // namespace markup
