#pragma once
// Answers of our own making for the record tests, read from tests/fixtures/model.
#include "support/TestEnvironment.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace recordfixtures {

inline platform::Json load(const std::string& name) {
    const auto path = testsupport::sourceDir() / "tests" / "fixtures" / "model" / name;
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("missing fixture " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return platform::Json::parse(text.str());
}

inline platform::Json json(const char* text) {
    return platform::Json::parse(text);
}

} // namespace recordfixtures
