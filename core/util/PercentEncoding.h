#pragma once
// The two percent-escaping helpers the screens call on text.
#include <string>
#include <string_view>

// Turns every "%20" into a blank and leaves every other escape as it is (the deep-link router's
// reading of links on old systems).
std::string StringByRemovingPercentEncoding(std::string_view text);
// Escapes every byte except the unreserved letters, digits and - . _ ~, so the text can stand as
// one URL value ("a b&c" -> "a%20b%26c").
std::string StringByPercentEncoding(std::string_view text);
