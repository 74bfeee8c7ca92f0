#pragma once
// One message of the push inbox.
#include "platform/foundation/Date.h"

#include <map>
#include <optional>
#include <string>

namespace platform {

struct InboxMessage {
    std::string messageID;
    std::string title;
    Date sentDate;
    std::optional<Date> expirationDate; // absent: never expires
    bool unread = true;
    bool deleted = false;
    std::string bodyURL;
    std::map<std::string, std::string> extras; // set by the message's author

    bool isExpired(Date now) const { return expirationDate && *expirationDate <= now; }
};

} // namespace platform
