/*
 * Builds a mailto address from the recipients, subject and body, and hands it to a URLOpener. send
 * and cancel both end in finish, which queues the result for the completion on the main queue.
 */
#include "platform/services/MailComposer.h"

#include "platform/foundation/DispatchQueue.h"
#include "platform/foundation/PercentEscaping.h"
#include "platform/foundation/Text.h"
#include "platform/services/URLOpener.h"

namespace platform {

MailComposer::MailComposer(URLOpener* opener) : m_opener(opener ? opener : &URLOpener::shared()) {}

bool MailComposer::canSendMail(URLOpener* opener) {
    // This reports whether the opener accepts the bare "mailto:" scheme.
    return (opener ? *opener : URLOpener::shared()).canOpenURL("mailto:");
}

std::string MailComposer::mailtoURL() const {
    std::vector<std::string> addresses;
    for (const auto& recipient : m_recipients) {
        const auto address = text::trim(recipient);
        if (!address.empty())
            // The '@' may stay as it is; everything else that could end the address is escaped.
            addresses.push_back(text::replaceAll(text::percentEscapeStrict(address), "%40", "@"));
    }
    std::string url = "mailto:" + text::join(addresses, ",");
    std::vector<std::string> fields;
    // An empty subject or body is left out. With neither present, no "?" is added.
    if (!m_subject.empty())
        fields.push_back("subject=" + text::percentEscapeStrict(m_subject));
    if (!m_body.empty())
        fields.push_back("body=" + text::percentEscapeStrict(m_body));
    if (!fields.empty())
        url += "?" + text::join(fields, "&");
    return url;
}

void MailComposer::send() {
    // The result depends only on what openURL returns.
    if (m_opener->openURL(mailtoURL()))
        finish(MailComposeResult::Sent, std::nullopt);
    else
        finish(MailComposeResult::Failed, "The message could not be handed to a mail program.");
}

void MailComposer::cancel() {
    finish(MailComposeResult::Cancelled, std::nullopt);
}

// With no completion set, nothing happens. The completion is copied into the block, so a later
// setCompletion does not change a result that is already queued.
void MailComposer::finish(MailComposeResult result, std::optional<std::string> error) {
    if (!m_completion)
        return;
    DispatchQueue::main().async(
        [completion = m_completion, result, error = std::move(error)] { completion(result, error); });
}

} // namespace platform
