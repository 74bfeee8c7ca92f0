/*
 * Value holder for one inbox entry: an id, a plain and a rich text, a read flag and two optional
 * dates. No setter checks its value or changes another field.
 */
#pragma once
// An inbox message.
#include "platform/foundation/Date.h"

#include <optional>
#include <string>

class Message {
public:
    const std::string& messageId() const { return m_messageId; }
    void setMessageId(std::string value) { m_messageId = std::move(value); }
    const std::string& messageText() const { return m_messageText; }
    void setMessageText(std::string value) { m_messageText = std::move(value); }
    // The rich text is kept apart from messageText, and neither is derived from the other.
    const std::string& richMessage() const { return m_richMessage; }
    void setRichMessage(std::string value) { m_richMessage = std::move(value); }
    bool read() const { return m_read; }
    void setRead(bool value) { m_read = value; }
    // Either date may be absent. A default-built message has neither date and is unread.
    const std::optional<platform::Date>& receivedDate() const { return m_receivedDate; }
    void setReceivedDate(std::optional<platform::Date> value) { m_receivedDate = value; }
    const std::optional<platform::Date>& expirationDate() const { return m_expirationDate; }
    void setExpirationDate(std::optional<platform::Date> value) { m_expirationDate = value; }

private:
    std::string m_messageId;
    std::string m_messageText;
    std::string m_richMessage;
    bool m_read = false;
    std::optional<platform::Date> m_receivedDate;
    std::optional<platform::Date> m_expirationDate;
};
