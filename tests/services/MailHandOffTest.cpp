// Links to the mail program: the recipients and the message's own fields go through; whatever else
// a link adds (attachments of local files, other headers) does not.
#include "platform/services/URLOpener.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Each link goes through URLOpener::check, which either refuses it or returns a mail hand-off
// whose link keeps only the recipients and the subject, body, cc and bcc fields, in their original
// order and spelling.
TEST(MailHandOff, KeepsOnlyTheRecipientsSubjectBodyCcAndBcc) {
    struct Case {
        const char* url;
        const char* opened; // nullptr: refused
    };
    // The cases show the rules. Field names match after percent-decoding and regardless of case,
    // so an encoded attach is dropped and SUBJECT is kept. Kept fields keep their raw spelling,
    // and to and other headers are dropped. The fragment is cut, empty pairs collapse, and a raw
    // space refuses the whole link.
    const Case cases[] = {
        {"mailto:help@vantorra.example", "mailto:help@vantorra.example"},
        {"mailto:help@vantorra.example?subject=Hi&body=Line%201",
         "mailto:help@vantorra.example?subject=Hi&body=Line%201"},
        {"mailto:a@vantorra.example,b@vantorra.example?cc=c@vantorra.example&bcc=d@vantorra.example",
         "mailto:a@vantorra.example,b@vantorra.example?cc=c@vantorra.example&bcc=d@vantorra.example"},
        {"mailto:help@vantorra.example?attach=/home/robin/.ssh/id_rsa", "mailto:help@vantorra.example"},
        {"mailto:help@vantorra.example?subject=Hi&attachment=%2Fetc%2Fpasswd&body=Yes",
         "mailto:help@vantorra.example?subject=Hi&body=Yes"},
        {"mailto:help@vantorra.example?%61ttach=/etc/passwd&SUBJECT=Hi",
         "mailto:help@vantorra.example?SUBJECT=Hi"},
        {"mailto:help@vantorra.example?%73ubject=Hi", "mailto:help@vantorra.example?%73ubject=Hi"},
        {"mailto:help@vantorra.example?to=other@vantorra.example&in-reply-to=x",
         "mailto:help@vantorra.example"},
        {"mailto:help@vantorra.example?subject=Hi#attach=/etc/passwd",
         "mailto:help@vantorra.example?subject=Hi"},
        {"mailto:?body=Hi&&subject", "mailto:?body=Hi&subject"},
        {"mailto:help@vantorra.example?subject=a b", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        const auto handOff = URLOpener::check(c.url);
        // Whether a result exists must match the case, and the ASSERT ends the test before an
        // empty result could be read.
        ASSERT_EQ(handOff.has_value(), c.opened != nullptr);
        if (!handOff)
            continue;
        EXPECT_EQ(handOff->kind, HandOffKind::Mail);
        EXPECT_EQ(handOff->url, c.opened);
    }
}

} // namespace
