/*
 * Serves a message inbox on paths under kPathPrefix. Messages come once from the "inbox" fixture
 * on the first request and later from POSTs to "messages", and every channel shares them. A
 * channel is created the first time it is used, by Basic credentials whose user name equals the
 * channel ID, and its first password then sticks. Each channel keeps its own read and deleted sets
 * and tags, so marks touch only that channel and tags decide which messages it sees. One mutex
 * serialises every request, and writeOverlay writes a PushConfig.json holding the inbox URL.
 */
#include "tools/sample-services/SampleInbox.h"

#include "platform/foundation/Base64.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/Text.h"
#include "tools/sample-services/FixtureStore.h"
#include "tools/sample-services/ProtocolRoutes.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>
#include <fstream>

namespace samples {
namespace {

// Used as the sent time of a posted message that names none; gmtime_r is the POSIX thread-safe
// form.
std::string nowText() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return buffer;
}

// A missing key and a non-string value both give an empty string, so callers treat them alike.
std::string textOf(const platform::Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Non-string items are dropped one by one, and a missing or non-array key gives an empty list.
std::vector<std::string> textsOf(const platform::Json& object, const char* key) {
    std::vector<std::string> texts;
    auto it = object.find(key);
    if (it != object.end() && it->is_array())
        for (const auto& item : *it)
            if (item.is_string())
                texts.push_back(item.get<std::string>());
    return texts;
}

// The channel and password of "Basic base64(channel:password)".
std::optional<std::pair<std::string, std::string>> basicCredentials(const std::string& authorization) {
    // The text is split at the first colon, so a password may itself hold colons: "ch1:a:b" gives
    // ch1 and a:b. No colon, an empty user or an empty password is refused.
    if (!platform::text::hasPrefix(authorization, "Basic "))
        return std::nullopt;
    const auto decoded = platform::text::base64Decode(platform::text::trim(authorization.substr(6)));
    if (!decoded)
        return std::nullopt;
    const std::string text = platform::stringFromData(*decoded);
    const auto colon = text.find(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 == text.size())
        return std::nullopt;
    return std::pair{text.substr(0, colon), text.substr(colon + 1)};
}

// Kept as dumped text; anything that is not an object becomes {}, so messageRecord can always
// parse it back.
std::string extraOf(const platform::Json& object) {
    auto it = object.find("extra");
    return it != object.end() && it->is_object() ? it->dump() : "{}";
}

} // namespace

SampleInbox::SampleInbox(const FixtureStore& fixtures, std::string origin)
    : m_fixtures(fixtures), m_origin(std::move(origin)) {}

// Runs at most once, even when the fixture is missing or malformed, so a broken fixture is not
// retried. It relies on m_mutex being held, as answer does.
void SampleInbox::seed() {
    if (m_seeded)
        return;
    m_seeded = true;
    const auto fixture = m_fixtures.load("inbox");
    if (!fixture || !fixture->is_object() || !fixture->contains("messages") ||
        !(*fixture)["messages"].is_array())
        return;
    for (const auto& item : (*fixture)["messages"]) {
        if (!item.is_object())
            continue;
        Message message;
        message.id = textOf(item, "message_id");
        // Fixture messages without an ID take the next msg-N from the counter that posted messages
        // also use.
        if (message.id.empty())
            message.id = "msg-" + std::to_string(m_nextID++);
        message.title = textOf(item, "title");
        message.sent = textOf(item, "sent");
        message.expiry = textOf(item, "expiry");
        message.body = textOf(item, "body");
        message.extra = extraOf(item);
        message.tags = textsOf(item, "tags");
        // Only a boolean true marks a message read for every channel; any other value leaves it
        // unread.
        message.read = item.contains("read") && item["read"].is_boolean() && item["read"].get<bool>();
        m_messages.push_back(std::move(message));
    }
}

// An untagged message reaches every channel, and a tagged one needs at least one tag in common
// with the channel, e.g. tags {sale} reach a channel tagged {news, sale} but not an untagged one.
bool SampleInbox::reaches(const Message& message, const Channel& channel) const {
    if (message.tags.empty())
        return true;
    return std::any_of(message.tags.begin(), message.tags.end(), [&](const std::string& tag) {
        return std::find(channel.tags.begin(), channel.tags.end(), tag) != channel.tags.end();
    });
}

std::string SampleInbox::messageRecord(const Message& message, const std::string& channelID,
                                       const Channel& channel) const {
    platform::Json record = platform::Json::object();
    record["message_id"] = message.id;
    record["title"] = message.title;
    record["sent"] = message.sent;
    if (!message.expiry.empty())
        record["expiry"] = message.expiry;
    // Unread unless the fixture marked it read or this channel has.
    record["unread"] = !message.read && !channel.read.contains(message.id);
    // A posted http(s) body URL is kept. Otherwise the URL points at this inbox's body route, with
    // both IDs percent-escaped so a slash or space in them cannot split the path.
    record["message_body_url"] = !message.bodyURL.empty()
                                     ? message.bodyURL
                                     : m_origin + std::string(kPathPrefix) + "channels/" +
                                           platform::text::percentEscapeStrict(channelID) + "/messages/" +
                                           platform::text::percentEscapeStrict(message.id) + "/body";
    // `extra` always holds JSON text from extraOf, so this parse, which throws on bad input, has
    // valid input here.
    record["extra"] = platform::Json::parse(message.extra);
    return record.dump();
}

// Gives nullopt only for paths outside the prefix; every path inside gets a response, with 404 or
// 405 for unknown routes or methods.
std::optional<SampleResponse> SampleInbox::answer(const std::string& method, std::string_view path,
                                                  const std::string& authorization, const std::string& body) {
    if (!path.starts_with(kPathPrefix))
        return std::nullopt;
    const std::string_view rest = path.substr(kPathPrefix.size());
    // The lock covers seeding as well, since answer mutates the message list, the ID counter and
    // the channels.
    std::lock_guard lock(m_mutex);
    seed();
    if (rest == "messages") {
        if (method != "POST")
            return SampleResponse::error(405, "Messages are added with POST.");
        return addMessage(body);
    }
    constexpr std::string_view kChannels = "channels/";
    if (!rest.starts_with(kChannels))
        return SampleResponse::error(404, "No such inbox request.");
    const std::string_view afterChannels = rest.substr(kChannels.size());
    const auto slash = afterChannels.find('/');
    // The channel is the percent-decoded first segment and the tail keeps its leading slash, e.g.
    // channels/a%20b/messages gives channel "a b" and tail /messages.
    const std::string channel = percentDecode(afterChannels.substr(0, slash));
    const std::string_view tail =
        slash == std::string_view::npos ? std::string_view() : afterChannels.substr(slash);
    if (channel.empty())
        return SampleResponse::error(404, "No channel named.");
    return channelRequest(method, channel, tail, authorization, body);
}

// A body that is not JSON parses, with exceptions off, to a discarded value and fails the object
// check; success answers 201 with only the new ID.
SampleResponse SampleInbox::addMessage(const std::string& body) {
    const auto json = platform::Json::parse(body, nullptr, false);
    if (!json.is_object() || textOf(json, "title").empty())
        return SampleResponse::error(400, "A message needs at least a \"title\".");
    Message message;
    message.id = "msg-" + std::to_string(m_nextID++);
    message.title = textOf(json, "title");
    message.body = textOf(json, "body");
    message.sent = textOf(json, "sent");
    if (message.sent.empty())
        message.sent = nowText();
    message.expiry = textOf(json, "expiry");
    message.extra = extraOf(json);
    message.tags = textsOf(json, "tags");
    message.bodyURL = textOf(json, "body_url");
    // A body_url with any other scheme, or none, is cleared so the record uses the inbox's own
    // body route.
    if (!message.bodyURL.starts_with("https://") && !message.bodyURL.starts_with("http://"))
        message.bodyURL.clear();
    platform::Json answer = {{"message_id", message.id}};
    m_messages.push_back(std::move(message));
    return SampleResponse::json(201, answer);
}

SampleResponse SampleInbox::channelRequest(const std::string& method, const std::string& channelID,
                                           std::string_view tail, const std::string& authorization,
                                           const std::string& body) {
    // The Basic user must equal the channel ID in the path, so one channel's credentials do not
    // open another.
    const auto credentials = basicCredentials(authorization);
    if (!credentials || credentials->first != channelID)
        return SampleResponse::error(401, "This request needs the channel's credentials.");
    // A request refused above creates no channel. The first accepted request creates the channel
    // with the password it presents, and later requests must repeat that password.
    auto [it, created] = m_channels.try_emplace(channelID);
    Channel& channel = it->second;
    if (created)
        channel.password = credentials->second;
    else if (channel.password != credentials->second)
        return SampleResponse::error(401, "This request needs the channel's credentials.");

    if (tail.empty()) {
        if (method == "PUT") {
            const auto json = platform::Json::parse(body, nullptr, false);
            if (!json.is_object())
                return SampleResponse::error(400, "A channel update is a JSON object.");
            channel.alias = textOf(json, "alias");
            channel.tags = textsOf(json, "tags");
            channel.deviceToken = textOf(json, "device_token");
            // PUT replaces every field: an omitted alias, tag list or token becomes empty, and an
            // omitted opt_in becomes true.
            channel.optIn = json.value("opt_in", true);
        } else if (method != "GET") {
            return SampleResponse::error(405, "A channel is read with GET and changed with PUT.");
        }
        return SampleResponse::json(200, {{"channel_id", channelID},
                                          {"alias", channel.alias},
                                          {"tags", channel.tags},
                                          {"device_token", channel.deviceToken},
                                          {"opt_in", channel.optIn}});
    }

    if (tail == "/messages") {
        if (method != "GET")
            return SampleResponse::error(405, "The inbox is read with GET.");
        platform::Json list = platform::Json::array();
        // Deleted and unreached messages are left out; each record is built as text and parsed
        // back into the list.
        for (const auto& message : m_messages)
            if (!channel.deleted.contains(message.id) && reaches(message, channel))
                list.push_back(platform::Json::parse(messageRecord(message, channelID, channel)));
        return SampleResponse::json(200, {{"messages", list}});
    }

    if (tail == "/messages/read" || tail == "/messages/delete") {
        if (method != "POST")
            return SampleResponse::error(405, "Marks are sent with POST.");
        const auto json = platform::Json::parse(body, nullptr, false);
        if (!json.is_object())
            return SampleResponse::error(400, "Marks are a JSON object with \"messages\".");
        // IDs are stored even when no such message exists, and marking one twice adds nothing new.
        auto& marks = tail == "/messages/read" ? channel.read : channel.deleted;
        for (const auto& id : textsOf(json, "messages"))
            marks.insert(id);
        return SampleResponse::json(200, platform::Json::object());
    }

    constexpr std::string_view kMessages = "/messages/";
    constexpr std::string_view kBody = "/body";
    // The size check requires a non-empty ID between /messages/ and /body.
    if (tail.starts_with(kMessages) && tail.ends_with(kBody) &&
        tail.size() > kMessages.size() + kBody.size()) {
        const std::string id =
            percentDecode(tail.substr(kMessages.size(), tail.size() - kMessages.size() - kBody.size()));
        // A deleted or unreached message answers the same 404 as an unknown ID. A message without
        // a body is answered as a minimal HTML page holding its title.
        for (const auto& message : m_messages)
            if (message.id == id && !channel.deleted.contains(id) && reaches(message, channel)) {
                SampleResponse response;
                response.contentType = "text/html; charset=utf-8";
                response.body = message.body.empty()
                                    ? "<html><body><h1>" + message.title + "</h1></body></html>"
                                    : message.body;
                return response;
            }
        return SampleResponse::error(404, "No such message.");
    }
    return SampleResponse::error(404, "No such inbox request.");
}

// The JSON is written to a temporary file and then renamed over PushConfig.json, so the target is
// replaced in one step rather than written in place; "inProduction" is always false.
std::optional<std::string> SampleInbox::writeOverlay(const std::filesystem::path& folder,
                                                     const std::string& origin) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        return "cannot create " + folder.string() + ": " + error.message();
    const auto target = folder / "PushConfig.json";
    const auto temporary = folder / "PushConfig.json.tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << platform::Json({{"inboxURL", origin + std::string(kPathPrefix)}, {"inProduction", false}})
                   .dump(2)
            << "\n";
        // The stream is checked before the block closes it, and a failure returns before the
        // rename, so the target stays untouched.
        if (!out)
            return "cannot write " + temporary.string();
    }
    std::filesystem::rename(temporary, target, error);
    if (error)
        return "cannot write " + target.string() + ": " + error.message();
    return std::nullopt;
}

} // namespace samples
