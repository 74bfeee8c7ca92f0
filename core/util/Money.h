#pragma once
// An amount of money held exactly, in whole cents. Answers carry prices as JSON numbers or texts;
// screens add, compare and total them, so binary floating point never carries a price.
#include "platform/foundation/Json.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(std::int64_t cents) { return Money(cents); }
    // Rounds to the nearest cent (half away from zero): 19.99 -> 1999 cents, 0.005 -> 1 cent.
    static Money fromDouble(double amount);
    // "19.99", "$1,299.00", " 5 " -> cents; nullopt when the text holds no number.
    static std::optional<Money> fromText(std::string_view text);
    // A JSON number or numeric text; nullopt for anything else (missing, null, lists, words).
    static std::optional<Money> fromJson(const platform::Json& value);

    constexpr std::int64_t cents() const { return m_cents; }
    double toDouble() const { return static_cast<double>(m_cents) / 100.0; }
    constexpr bool isZero() const { return m_cents == 0; }

    // "$19.99" in the current locale's currency format ("-$3.50" for negative amounts).
    std::string formatted() const;
    // "19.99": two decimals, no symbol, no grouping (for requests and analytics).
    std::string plainText() const;

    constexpr Money operator+(Money other) const { return Money(m_cents + other.m_cents); }
    constexpr Money operator-(Money other) const { return Money(m_cents - other.m_cents); }
    constexpr Money operator*(std::int64_t count) const { return Money(m_cents * count); }
    constexpr Money& operator+=(Money other) {
        m_cents += other.m_cents;
        return *this;
    }
    constexpr Money& operator-=(Money other) {
        m_cents -= other.m_cents;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;

private:
    constexpr explicit Money(std::int64_t cents) : m_cents(cents) {}
    std::int64_t m_cents = 0;
};
