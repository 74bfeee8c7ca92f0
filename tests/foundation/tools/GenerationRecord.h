#pragma once
// The values the user-defaults crash test writes from a child process and checks after killing it.
// Each value names the generation that wrote it and carries a checksum of its payload, and the
// payload itself follows from (generation, key), so a torn or mixed value cannot pass.
#include "platform/foundation/UserDefaults.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace generation {

inline constexpr int kKeyCount = 24;
// Set to g after every key holds generation g.
inline constexpr const char* kCompletedKey = "completed";

inline std::string keyName(int key) {
    return "value." + std::to_string(key);
}

inline platform::Data payload(std::int64_t gen, int key) {
    std::uint64_t state =
        static_cast<std::uint64_t>(gen) * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(key) + 1;
    // Between a few hundred bytes and a few pages, so that values straddle database pages.
    platform::Data data(256 + static_cast<std::size_t>((gen * 131 + key * 977) % 7936));
    for (auto& byte : data) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<std::uint8_t>(state);
    }
    return data;
}

inline std::uint64_t checksum(const platform::Data& data) {
    std::uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a
    for (auto byte : data)
        hash = (hash ^ byte) * 0x100000001b3ull;
    return hash;
}

inline void putWord(platform::Data& out, std::uint64_t word) {
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
}

inline std::uint64_t getWord(const platform::Data& in, std::size_t at) {
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i)
        word |= std::uint64_t(in[at + i]) << (8 * i);
    return word;
}

// Keys take turns being a string, a data value and a dictionary.
inline void write(platform::UserDefaults& defaults, int key, std::int64_t gen) {
    platform::Data body = payload(gen, key);
    std::uint64_t sum = checksum(body);
    switch (key % 3) {
    case 0:
        defaults.setString(std::to_string(gen) + ";" + std::to_string(sum) + ";" +
                               platform::stringFromData(body),
                           keyName(key));
        break;
    case 1: {
        platform::Data data;
        putWord(data, static_cast<std::uint64_t>(gen));
        putWord(data, sum);
        data.insert(data.end(), body.begin(), body.end());
        defaults.setData(data, keyName(key));
        break;
    }
    default:
        defaults.setObject(
            platform::Json{{"generation", gen}, {"sum", sum}, {"payload", platform::Json::binary(body)}},
            keyName(key));
        break;
    }
}

// 0 when the key is missing, the generation when the value is whole, -1 when it is damaged.
inline std::int64_t read(const platform::UserDefaults& defaults, int key) {
    if (!defaults.hasKey(keyName(key)))
        return 0;
    std::int64_t gen = -1;
    std::uint64_t sum = 0;
    platform::Data body;
    switch (key % 3) {
    case 0: {
        std::string text = defaults.stringForKey(keyName(key)).value_or("");
        auto first = text.find(';');
        auto second = first == std::string::npos ? first : text.find(';', first + 1);
        if (second == std::string::npos)
            return -1;
        try {
            gen = std::stoll(text.substr(0, first));
            sum = std::stoull(text.substr(first + 1, second - first - 1));
        } catch (const std::exception&) {
            return -1;
        }
        body = platform::dataFromString(std::string_view(text).substr(second + 1));
        break;
    }
    case 1: {
        platform::Data data = defaults.dataForKey(keyName(key)).value_or(platform::Data());
        if (data.size() < 16)
            return -1;
        gen = static_cast<std::int64_t>(getWord(data, 0));
        sum = getWord(data, 8);
        body.assign(data.begin() + 16, data.end());
        break;
    }
    default: {
        auto dict = defaults.dictionaryForKey(keyName(key));
        if (!dict || !dict->contains("generation") || !dict->contains("sum") || !dict->contains("payload") ||
            !(*dict)["generation"].is_number_integer() || !(*dict)["sum"].is_number_unsigned() ||
            !(*dict)["payload"].is_binary())
            return -1;
        gen = (*dict)["generation"].get<std::int64_t>();
        sum = (*dict)["sum"].get<std::uint64_t>();
        const auto& binary = (*dict)["payload"].get_binary();
        body.assign(binary.begin(), binary.end());
        break;
    }
    }
    if (gen <= 0 || checksum(body) != sum || body != payload(gen, key))
        return -1;
    return gen;
}

} // namespace generation
