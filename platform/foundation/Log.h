#pragma once
// Console logging, kept rare: warnings the person running the program should see.
// Never pass secrets (passwords, tokens, PINs, card numbers) to these.
#include <string_view>

namespace platform::log {

enum class Level { Debug, Info, Warning, Error };

void write(Level level, std::string_view message);
inline void debug(std::string_view m) {
    write(Level::Debug, m);
}
inline void info(std::string_view m) {
    write(Level::Info, m);
}
inline void warning(std::string_view m) {
    write(Level::Warning, m);
}
inline void error(std::string_view m) {
    write(Level::Error, m);
}

// Tests may silence the console or capture lines; the sink receives every line at or above the level.
using Sink = void (*)(Level, std::string_view);
void setSink(Sink sink);
void setMinimumLevel(Level level);

} // namespace platform::log
