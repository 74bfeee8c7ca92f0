/*
 * Builds each REST exception, its what() text reading "<name>: <reason>".
 */
#include "core/service/RESTException.h"

RESTException::RESTException(std::string name, std::string reason)
    : std::runtime_error(name + ": " + reason), m_name(std::move(name)), m_reason(std::move(reason)) {}
