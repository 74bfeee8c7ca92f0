#pragma once
// The mail composer: subject, body and recipients, handed to the desktop's mail program as a mailto
// address. The result reaches the completion on the main thread: sent when the address was handed
// on, failed when it could not be, cancelled when the person cancels.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class URLOpener;

enum class MailComposeResult { Cancelled = 0, Saved = 1, Sent = 2, Failed = 3 };

class MailComposer {
public:
    using Completion = std::function<void(MailComposeResult result, std::optional<std::string> error)>;

    // `opener` nullptr: URLOpener::shared().
    explicit MailComposer(URLOpener* opener = nullptr);

    // Whether the desktop has a program to hand mail to.
    static bool canSendMail(URLOpener* opener = nullptr);

    void setSubject(std::string subject) { m_subject = std::move(subject); }
    const std::string& subject() const { return m_subject; }
    void setMessageBody(std::string body, bool isHTML) {
        m_body = std::move(body);
        m_bodyIsHTML = isHTML;
    }
    const std::string& messageBody() const { return m_body; }
    bool isBodyHTML() const { return m_bodyIsHTML; }
    void setToRecipients(std::vector<std::string> recipients) { m_recipients = std::move(recipients); }
    const std::vector<std::string>& toRecipients() const { return m_recipients; }
    void setCompletion(Completion completion) { m_completion = std::move(completion); }

    // "mailto:a@b.example,c@d.example?subject=...&body=..." with every value strictly escaped.
    std::string mailtoURL() const;

    // Main thread.
    void send();
    void cancel();

private:
    void finish(MailComposeResult result, std::optional<std::string> error);

    URLOpener* m_opener;
    std::string m_subject;
    std::string m_body;
    bool m_bodyIsHTML = false;
    std::vector<std::string> m_recipients;
    Completion m_completion;
};

} // namespace platform
