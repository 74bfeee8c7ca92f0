#pragma once
// The typed JSON form shared by KeyedArchiver and KeyedUnarchiver. An archived record is
//     {"$class": "Product", "$v": 1, "fields": {"title": {"s": "Halo"}, "count": {"i": 3}, ...}}
// ("$v" only on the root). Each field is an object with one tag naming its kind, so an integer
// never comes back as a float, a bool or a string. Non-finite doubles, which JSON cannot hold,
// are stored as the strings "nan", "inf" and "-inf".
namespace platform::archive {

inline constexpr const char* kClassKey = "$class";
inline constexpr const char* kVersionKey = "$v";
inline constexpr const char* kFieldsKey = "fields";
inline constexpr int kFormatVersion = 1;

inline constexpr const char* kStringTag = "s";     // string
inline constexpr const char* kIntegerTag = "i";    // int32 and int64
inline constexpr const char* kDoubleTag = "d";     // double
inline constexpr const char* kFloatTag = "f";      // float, stored widened to double
inline constexpr const char* kBoolTag = "b";       // bool
inline constexpr const char* kDateTag = "date";    // seconds since 1970
inline constexpr const char* kDataTag = "data";    // Base64 of the bytes
inline constexpr const char* kJsonTag = "json";    // any JSON value, null included
inline constexpr const char* kObjectTag = "obj";   // a nested record, or null
inline constexpr const char* kObjectsTag = "objs"; // array of nested records
inline constexpr const char* kStringsTag = "strs"; // array of strings

// Records nested deeper than this are refused both ways, so a cycle or a hostile archive
// cannot exhaust the stack.
inline constexpr int kMaxObjectDepth = 64;
// Bracket nesting allowed in the JSON text of an archive, checked before parsing.
inline constexpr int kMaxJsonDepth = 512;

} // namespace platform::archive
