#pragma once
// A key and a value, with class-level answers that stand in for settings nobody stores yet. Nothing
// in the application makes or reads one.
#include <any>
#include <map>
#include <string>

class Setting {
public:
    const std::string& key() const { return m_key; }
    void setKey(std::string key) { m_key = std::move(key); }
    const std::any& value() const { return m_value; }
    void setValue(std::any value) { m_value = std::move(value); }

    static std::string getString() { return "TODO"; }
    static std::map<std::string, std::string> getStringDictionary() { return {}; }
    static int getInt() { return 0; }
    static bool getBOOL() { return false; }
    static double getDecimal() { return 0; }

private:
    std::string m_key;
    std::any m_value;
};
