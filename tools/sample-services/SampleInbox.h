#pragma once
// The push service's message inbox, as the sample services play it, under "/push/v1/":
//   GET  channels/<channel>/messages                 the channel's inbox
//   GET  channels/<channel>/messages/<id>/body       a message's HTML body
//   POST channels/<channel>/messages/read|delete     {"messages": [id, ...]}
//   PUT  channels/<channel>                          {"alias", "tags", "device_token", "opt_in"}
//   GET  channels/<channel>                          the channel as stored
//   POST messages                                    adds a message (development and tests):
//        {"title", "body" (HTML), "extra": {...}, "expiry", "sent", "tags": [...],
//         "body_url" (a body page elsewhere, on any origin, instead of "body")} -> {"message_id"}
// Channel requests carry "Basic <channel:password>"; a channel's first request registers its
// password. A message with tags reaches only channels holding one of them. The inbox starts with the
// fixture "inbox" (a message marked "read" there starts read on every channel) and lives in memory.
#include "tools/sample-services/SampleHandlers.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace samples {

class FixtureStore;

class SampleInbox {
public:
    static constexpr std::string_view kPathPrefix = "/push/v1/";

    SampleInbox(const FixtureStore& fixtures, std::string origin);

    // nullopt when the path is not the inbox's.
    std::optional<SampleResponse> answer(const std::string& method, std::string_view path,
                                         const std::string& authorization, const std::string& body);

    // Writes <folder>/PushConfig.json naming this server's inbox. Returns an error text.
    static std::optional<std::string> writeOverlay(const std::filesystem::path& folder,
                                                   const std::string& origin);

private:
    struct Message {
        std::string id;
        std::string title;
        std::string sent;
        std::string expiry;
        std::string body;
        std::string extra; // a JSON object, as text
        std::vector<std::string> tags;
        std::string bodyURL; // empty: the body is served here
        bool read = false;   // read from the start
    };
    struct Channel {
        std::string password;
        std::string alias;
        std::vector<std::string> tags;
        std::string deviceToken;
        bool optIn = true;
        std::set<std::string> read;
        std::set<std::string> deleted;
    };

    void seed();
    SampleResponse addMessage(const std::string& body);
    SampleResponse channelRequest(const std::string& method, const std::string& channel,
                                  std::string_view rest, const std::string& authorization,
                                  const std::string& body);
    bool reaches(const Message& message, const Channel& channel) const;
    std::string messageRecord(const Message& message, const std::string& channelID,
                              const Channel& channel) const;

    const FixtureStore& m_fixtures;
    std::string m_origin;
    std::mutex m_mutex;
    bool m_seeded = false;
    std::vector<Message> m_messages;
    std::map<std::string, Channel> m_channels;
    int m_nextID = 1;
};

} // namespace samples
