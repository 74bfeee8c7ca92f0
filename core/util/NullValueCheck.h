#pragma once
// Null-safe typed readers over decoded JSON dictionaries. Servers omit fields, send null for empty
// ones and sometimes a single value where a list is expected: these readers never fail and always
// return a value of the asked kind. Every answer of the services is read only through them.
#include "platform/foundation/Date.h"
#include "platform/foundation/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Readers. `dict` may be any JSON value; a value that is not an object reads as missing.
std::string getStringAttributeForKey(const platform::Json& dict, std::string_view key);
std::vector<std::string> getStringArrayAttributeForKey(const platform::Json& dict, std::string_view key);
// A JSON array (never null).
platform::Json getArrayAttributeForKey(const platform::Json& dict, std::string_view key);
// A JSON object (never null).
platform::Json getDictionaryAttributeForKey(const platform::Json& dict, std::string_view key);
// A JSON array whose elements are all objects.
platform::Json getDictionaryArrayAttributeForKey(const platform::Json& dict, std::string_view key);
double getDoubleAttributeForKey(const platform::Json& dict, std::string_view key);
float getFloatAttributeForKey(const platform::Json& dict, std::string_view key);
std::int64_t getIntegerAttributeForKey(const platform::Json& dict, std::string_view key);
// A JSON number: the number itself, a text's value as a single-precision float, otherwise integer 0.
platform::Json getNumberAttributeForKey(const platform::Json& dict, std::string_view key);
bool getBOOLAttributeForKey(const platform::Json& dict, std::string_view key);
// Milliseconds since 1970 (a number or a text); 0, missing or another kind give no date.
std::optional<platform::Date> getDateAttributeForKey(const platform::Json& dict, std::string_view key);

// Small predicates of the same family. A null pointer stands for the platform's nil.
bool isEmpty(const platform::Json& dict);
bool objNull(const platform::Json* value);
bool objNotNull(const platform::Json* value);
bool objIsString(const platform::Json* value);

// The platform's number scanning of text, shared by the readers and by screens.
double scanDouble(std::string_view text);
std::int64_t scanInteger(std::string_view text);
bool scanBool(std::string_view text);

// Copy-free forms of two readers for parsers that walk large answers.
// The object under the key, or a shared empty object.
const platform::Json& getDictionaryRefForKey(const platform::Json& dict, std::string_view key);
// The objects getDictionaryArrayAttributeForKey would answer, as pointers into `dict`.
std::vector<const platform::Json*> getDictionaryRefsForKey(const platform::Json& dict, std::string_view key);
