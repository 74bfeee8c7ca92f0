#pragma once
// The exceptions of the REST client: a missing request definition, and the decoder's missing class
// or property. Each carries a name (the kind of fault) and a reason naming the culprit.
#include <stdexcept>
#include <string>

class RESTException : public std::runtime_error {
public:
    static constexpr const char* kMissingRequestDefinition = "Missing REST Request Definition";
    static constexpr const char* kMissingClass = "Missing Class";
    static constexpr const char* kMissingProperty = "Missing Property";

    RESTException(std::string name, std::string reason);

    const std::string& name() const { return m_name; }
    const std::string& reason() const { return m_reason; }

private:
    std::string m_name;
    std::string m_reason;
};
