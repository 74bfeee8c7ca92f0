#pragma once
// The parsers the record fuzz target drives. Each entry takes any JSON value, builds its records
// from it and reads them back the way screens do (getters, archiving), so that a crash anywhere
// on that road shows. Add a record's parser to the list in ModelParsers.cpp.
#include "platform/foundation/Json.h"

#include <string_view>
#include <vector>

namespace modelfuzz {

struct JsonParser {
    const char* name;
    void (*parse)(const platform::Json& value);
};

struct TextHelper {
    const char* name;
    void (*run)(std::string_view text);
};

// Registers the archived record types and quiets the log; call once before the parsers.
void prepare();
const std::vector<JsonParser>& jsonParsers();
// Helpers that take raw text (the fuzz input as it came).
const std::vector<TextHelper>& textHelpers();
// Forgets what the parsers left in the user defaults (filter ticks).
void cleanUp();

} // namespace modelfuzz
