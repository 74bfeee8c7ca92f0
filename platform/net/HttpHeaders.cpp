/*
 * Stores header fields as name/value pairs in a vector and finds them by a case-insensitive name
 * comparison; set() keeps one field per name.
 */
#include "platform/net/HttpHeaders.h"

#include <algorithm>

namespace platform {
namespace {
// Folds only ASCII A to Z, whatever the locale, so "Content-Type" matches "content-type".
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) {
                   return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
               };
               return lower(x) == lower(y);
           });
}
} // namespace

void HttpHeaders::set(std::string_view name, std::string_view value) {
    for (auto& field : m_fields) {
        // The value is replaced in place, so the field keeps its position and its first spelling
        // of the name.
        if (sameName(field.first, name)) {
            field.second = std::string(value);
            return;
        }
    }
    m_fields.emplace_back(std::string(name), std::string(value));
}

void HttpHeaders::remove(std::string_view name) {
    std::erase_if(m_fields, [&](const auto& field) { return sameName(field.first, name); });
}

std::optional<std::string> HttpHeaders::get(std::string_view name) const {
    for (const auto& field : m_fields)
        if (sameName(field.first, name))
            return field.second;
    return std::nullopt;
}

} // namespace platform
