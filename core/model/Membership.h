/*
 * Plain value holder with one getter and setter per field. No setter checks a value or touches
 * another field. A default-built record is inactive, with tier and both point counts at zero and
 * an empty account number.
 */
#pragma once
// The member's loyalty standing: tier, points and card number.
#include <cstdint>
#include <string>

class Membership {
public:
    std::int64_t type() const { return m_type; }
    void setType(std::int64_t value) { m_type = value; }
    std::int64_t lifeTimePoints() const { return m_lifeTimePoints; }
    void setLifeTimePoints(std::int64_t value) { m_lifeTimePoints = value; }
    const std::string& accountNumber() const { return m_accountNumber; }
    void setAccountNumber(std::string value) { m_accountNumber = std::move(value); }
    // This count is a double, unlike the integer lifetime count, so it can hold fractions.
    double lumoraPoints() const { return m_lumoraPoints; }
    void setLumoraPoints(double value) { m_lumoraPoints = value; }
    bool active() const { return m_active; }
    void setActive(bool value) { m_active = value; }

private:
    std::int64_t m_type = 0;
    std::int64_t m_lifeTimePoints = 0;
    std::string m_accountNumber;
    double m_lumoraPoints = 0;
    bool m_active = false;
};
