/*
 * Exercises how links are handed off from the program to the desktop. URLOpener::check classifies
 * and normalises a link or refuses it, and URLOpener::openURL passes checked links to a launcher
 * while routing the program's own scheme to an in-process handler. MapsLinks, MailComposer and
 * MoviePlayer build links that go through the same opener. Most tests use a RecordingLauncher that
 * records each launched link and can be made unavailable, failing or slow to report. The
 * XdgOpenLauncher tests run small shell scripts in a temporary folder. Completions and routing
 * arrive on later turns of the shared main run loop, so tests advance or run it before checking
 * them.
 */
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/HostRoutes.h"
#include "platform/services/MailComposer.h"
#include "platform/services/MapsLinks.h"
#include "platform/services/MoviePlayer.h"
#include "platform/services/RecordingLauncher.h"
#include "platform/services/URLOpener.h"
#include "platform/services/XdgOpenLauncher.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {
// Lets GoogleTest print a LaunchOutcome in failure messages; it is found by argument-dependent
// lookup, so it has to sit in the enum's namespace.
void PrintTo(LaunchOutcome outcome, std::ostream* out) {
    *out << (outcome == LaunchOutcome::HandedOn ? "handed on" : "not opened");
}
} // namespace platform

using namespace platform;

namespace {

TEST(URLOpener, ChecksTheSchemeAndNormalises) {
    struct Case {
        const char* url;
        // For a refused case the opened text is never compared.
        std::optional<HandOffKind> kind; // nullopt: refused
        const char* opened;
    };
    const Case cases[] = {
        {"tel://(555) 123-4567", HandOffKind::Phone, "tel:5551234567"},
        {"tel:+1 (555) 123-4567", HandOffKind::Phone, "tel:+15551234567"},
        {"TEL:555+123;ext=9#", HandOffKind::Phone, "tel:5551239"},
        {"tel:*#06#", HandOffKind::Phone, "tel:06"},
        {"tel://", std::nullopt, ""},
        {"https://www.vantorra.example/help?topic=returns", HandOffKind::Web,
         "https://www.vantorra.example/help?topic=returns"},
        {"HTTP://Example.com/a%20b", HandOffKind::Web, "http://Example.com/a%20b"},
        {"https://example.com/caf\xC3\xA9", HandOffKind::Web, "https://example.com/caf%C3%A9"},
        {"https://www.google.com/maps/search/?api=1&query=1%2C2", HandOffKind::Maps,
         "https://www.google.com/maps/search/?api=1&query=1%2C2"},
        {"mailto:help@vantorra.example?subject=Hi", HandOffKind::Mail,
         "mailto:help@vantorra.example?subject=Hi"},
        {"vantorra://search?q=starfall", HandOffKind::Application, "vantorra://search?q=starfall"},
        {"javascript:alert(1)", std::nullopt, ""},
        {"JavaScript://%0Aalert(1)", std::nullopt, ""},
        {"file:///etc/passwd", std::nullopt, ""},
        {"data:text/html,<b>x</b>", std::nullopt, ""},
        {"ftp://example.com/file", std::nullopt, ""},
        {"sms:5551234567", std::nullopt, ""},
        {"https:///no-host", std::nullopt, ""},
        {"https:example.com", std::nullopt, ""},
        {"https://exa mple.com", std::nullopt, ""},
        {"https://example.com/\nSet-Cookie", std::nullopt, ""},
        {"-https://example.com", std::nullopt, ""},
        {"//example.com", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        const auto handOff = URLOpener::check(c.url);
        // ASSERT rather than EXPECT, because dereferencing c.kind and handOff below is only valid
        // when both agree that the link was accepted.
        ASSERT_EQ(handOff.has_value(), c.kind.has_value());
        if (!handOff)
            continue;
        EXPECT_EQ(handOff->kind, *c.kind);
        EXPECT_EQ(handOff->url, c.opened);
    }
}

// Compares openURL's return value with what the launcher actually received. Refused and unlisted
// schemes never reach the recorder, and the program's own scheme goes to the application handler
// instead of the launcher.
TEST(URLOpener, HandsOnlyCheckedLinksToTheDesktopAndKeepsItsOwnInside) {
    auto recorder = std::make_shared<RecordingLauncher>();
    URLOpener opener(recorder);
    std::vector<std::string> routed;
    opener.setApplicationURLHandler([&](const std::string& url) { routed.push_back(url); });

    // The phone link reaches the recorder in its normalised form, as the expectation below shows.
    EXPECT_TRUE(opener.openURL("tel://(555) 123-4567"));
    EXPECT_TRUE(opener.openURL("https://www.vantorra.example/"));
    EXPECT_FALSE(opener.openURL("javascript:alert(1)"));
    EXPECT_FALSE(opener.openURL("file:///etc/passwd"));
    // An unlisted application scheme is refused like the javascript: and file: links; only the
    // program's own scheme is routed inside.
    EXPECT_FALSE(opener.openURL("steam://run/42"));
    EXPECT_TRUE(opener.openURL("vantorra://trade/games"));
    // openURL has already returned true for the own link, yet the handler has not run; the
    // zero-length advance runs the queued routing.
    EXPECT_TRUE(routed.empty()) << "the application's own link is routed on a later turn";
    RunLoop::main().advance(0);

    EXPECT_EQ(recorder->launched(),
              (std::vector<std::string>{"tel:5551234567", "https://www.vantorra.example/"}));
    EXPECT_EQ(routed, std::vector<std::string>{"vantorra://trade/games"});

    // canOpenURL for a desktop link follows the launcher's availability. It stays true while
    // setFailing makes launches fail, and turns false only after setAvailable(false).
    EXPECT_TRUE(opener.canOpenURL("mailto:"));
    recorder->setFailing(true);
    EXPECT_FALSE(opener.openURL("https://www.vantorra.example/"));
    recorder->setAvailable(false);
    EXPECT_FALSE(opener.canOpenURL("mailto:"));
    // The program's own scheme does not depend on the launcher, only on a handler being set;
    // clearing the handler makes both canOpenURL and openURL refuse it.
    EXPECT_TRUE(opener.canOpenURL("vantorra://home"));
    opener.setApplicationURLHandler(nullptr);
    EXPECT_FALSE(opener.canOpenURL("vantorra://home"));
    EXPECT_FALSE(opener.openURL("vantorra://home"));
}

// Each hand-off tells its caller once, on a later turn of the main run loop, whether it was handed
// on; one that opened nothing has gone to the failure handler first, except a refused link.
TEST(URLOpener, TellsHowEachHandOffEndedAfterTheFailureHandler) {
    // How the recording launcher is set up for each case. The outcome is either fixed up front or
    // held until the test reports it; NoOpener makes the launcher unavailable, and DoesNotStart
    // makes launch itself fail.
    enum class Desktop { Opens, FindsNothing, OpensLater, FindsNothingLater, NoOpener, DoesNotStart };
    struct Case {
        const char* name;
        std::string url;
        Desktop desktop;
        // What openURL must return: true once the link went to a started opener, even if the
        // desktop later finds nothing to open it with; false when no opener started or the link
        // was refused.
        bool returns;
        // Handler calls in the order they must happen: failure-handler entries, routed links, then
        // the single completion outcome.
        std::vector<std::string> events;
    };
    const std::string page = "https://www.vantorra.example/";
    const std::vector<Case> cases = {
        {"handed on", page, Desktop::Opens, true, {"handed on"}},
        {"handed on later", page, Desktop::OpensLater, true, {"handed on"}},
        {"no browser, found at once", page, Desktop::FindsNothing, true, {"failure " + page, "not opened"}},
        {"no browser, found later",
         page,
         Desktop::FindsNothingLater,
         true,
         {"failure " + page, "not opened"}},
        {"no opener", page, Desktop::NoOpener, false, {"failure " + page, "not opened"}},
        {"the opener does not start", page, Desktop::DoesNotStart, false, {"failure " + page, "not opened"}},
        {"a refused link", "javascript:alert(1)", Desktop::Opens, false, {"not opened"}},
        {"the program's own link",
         "vantorra://trade/games",
         Desktop::Opens,
         true,
         {"routed vantorra://trade/games", "handed on"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto recorder = std::make_shared<RecordingLauncher>();
        recorder->setAvailable(c.desktop != Desktop::NoOpener);
        recorder->setFailing(c.desktop == Desktop::DoesNotStart);
        // In the later cases the recorder is given no outcome, so the launch stays held until
        // reportOutcome below.
        const bool later = c.desktop == Desktop::OpensLater || c.desktop == Desktop::FindsNothingLater;
        if (later)
            recorder->setOutcome(std::nullopt);
        else if (c.desktop == Desktop::FindsNothing)
            recorder->setOutcome(LaunchOutcome::NotOpened);
        URLOpener opener(recorder);
        std::vector<std::string> events;
        opener.setApplicationURLHandler([&](const std::string& url) { events.push_back("routed " + url); });
        opener.setHandOffFailureHandler(
            [&](const HandOff& handOff) { events.push_back("failure " + handOff.url); });
        const auto completion = [&](LaunchOutcome outcome) {
            events.push_back(outcome == LaunchOutcome::HandedOn ? "handed on" : "not opened");
        };
        // Anything recorded before openURL returns may only be a failure-handler call; completion
        // and routing must wait for the run loop.
        EXPECT_EQ(opener.openURL(c.url, completion), c.returns);
        for (const auto& event : events)
            EXPECT_TRUE(event.starts_with("failure ")) << event << ": told before openURL returned";
        RunLoop::main().advance(0);
        // For later cases the first turn must deliver nothing, since the launcher has not yet
        // reported. reportOutcome with the case's URL then releases the held launch, and a second
        // turn delivers any failure handler call followed by the completion.
        if (later) {
            EXPECT_TRUE(events.empty()) << "told before the launcher knew";
            EXPECT_TRUE(recorder->reportOutcome(c.url, c.desktop == Desktop::OpensLater
                                                           ? LaunchOutcome::HandedOn
                                                           : LaunchOutcome::NotOpened));
            RunLoop::main().advance(0);
        }
        EXPECT_EQ(events, c.events);
        // No case may leave a launch held in the recorder once its outcome has been told.
        EXPECT_EQ(recorder->heldCount(), 0u);
    }
}

TEST(MapsLinks, PlaceAndDirectionsAreMapsHandOffs) {
    // Coordinates are written with six decimals and the separating comma percent-encoded: 40.758
    // and -73.9855 become 40.758000%2C-73.985500.
    const Coordinate store{40.758, -73.9855};
    EXPECT_EQ(MapsLinks::place(store),
              "https://www.google.com/maps/search/?api=1&query=40.758000%2C-73.985500");
    EXPECT_EQ(MapsLinks::directionsFromCurrentLocation(store),
              "https://www.google.com/maps/dir/?api=1&destination=40.758000%2C-73.985500&travelmode=driving");
    // Both generated links must pass the opener's own check unchanged and be classed as Maps
    // hand-offs, so nothing rewrites them on the way to the desktop.
    for (const auto& url : {MapsLinks::place(store), MapsLinks::directionsFromCurrentLocation(store)}) {
        const auto handOff = URLOpener::check(url);
        ASSERT_TRUE(handOff);
        EXPECT_EQ(handOff->kind, HandOffKind::Maps);
        EXPECT_EQ(handOff->url, url);
    }
}

// What the launcher's watcher thread tells of one launch. The thread owns it with the test, so a
// test that stops early leaves the thread nothing gone to write to.
struct Told {
    // Guards outcomes, since a watcher thread appends while the main thread counts and reads them.
    std::mutex mutex;
    std::vector<LaunchOutcome> outcomes;
    // Called from the runUntil predicate on the main thread while a watcher may still be
    // appending.
    std::size_t count() {
        std::lock_guard lock(mutex);
        return outcomes.size();
    }
};

// An opener that ends with status 0 handed the link on; one that ends otherwise opened nothing,
// however long a busy desktop takes to find that out. Only one still running at the end of the
// judging time has handed the link to a program it waits for (a browser), and how that ends later
// says nothing more. Each launch is told once.
TEST(XdgOpenLauncher, EachLaunchIsToldOnceHowItEndedHoweverLongItTakes) {
    testsupport::TempDir folder("hvopener-status");
    const auto go = folder.path() / "go";
    struct Case {
        const char* name;
        std::string body; // the script after its first line, before it ends
        std::string end;
        std::optional<double> judgeWithinSeconds; // nullopt: the launcher's own
        LaunchOutcome outcome;
    };
    // Body for the last case: it loops until the go folder exists. The test creates that folder
    // only after every launch has been told, so with a 10 s judging time this opener is still
    // running when it is judged.
    const std::string waitForGo = "while [ ! -e '" + go.string() + "' ]; do sleep 0.05; done\n";
    const Case cases[] = {
        {"succeeds at once", "", "exit 0\n", std::nullopt, LaunchOutcome::HandedOn},
        {"no method available, at once", "", "exit 3\n", std::nullopt, LaunchOutcome::NotOpened},
        {"no method available, after 3 s", "sleep 3\n", "exit 3\n", std::nullopt, LaunchOutcome::NotOpened},
        {"action failed, after 8 s", "sleep 8\n", "exit 4\n", std::nullopt, LaunchOutcome::NotOpened},
        {"a wrong argument", "", "exit 1\n", std::nullopt, LaunchOutcome::NotOpened},
        {"killed", "", "kill -9 $$\n", std::nullopt, LaunchOutcome::NotOpened},
        {"keeps running (a browser it waits for), then fails", waitForGo, "exit 3\n", 10,
         LaunchOutcome::HandedOn},
    };
    // All at once, as a busy desktop would run them.
    std::vector<std::shared_ptr<Told>> told;
    std::vector<std::filesystem::path> ended;
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own script and ended marker, numbered from 1, so launches running at
        // the same time never share files.
        const auto script = folder.path() / ("opener-" + std::to_string(++number));
        ended.push_back(folder.path() / ("ended-" + std::to_string(number)));
        {
            std::ofstream out(script);
            // The marker is touched after the body and before the end line, so its existence shows
            // the script reached its end step; in the killed case the touch also comes before kill
            // -9 ends the shell.
            out << "#!/bin/sh\n" << c.body << "touch '" << ended.back().string() << "'\n" << c.end;
        }
        ::chmod(script.c_str(), 0700);
        auto launch = std::make_shared<Told>();
        told.push_back(launch);
        // A launcher with no judging time given uses its own default; only the last case sets 10
        // s.
        XdgOpenLauncher launcher =
            c.judgeWithinSeconds ? XdgOpenLauncher(script, *c.judgeWithinSeconds) : XdgOpenLauncher(script);
        // A true result only means the opener was started; the outcome arrives later through the
        // callback, possibly from the watcher thread.
        ASSERT_TRUE(launcher.launch("tel:5125550147", [launch](LaunchOutcome outcome) {
            std::lock_guard lock(launch->mutex);
            launch->outcomes.push_back(outcome);
        }));
    }
    // Waits up to 60 s until every launch has been told once. That covers the 3 s and 8 s sleepers
    // and the still-running opener after its 10 s judging time.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] { return std::all_of(told.begin(), told.end(), [](const auto& t) { return t->count() > 0; }); },
        60.0));
    // Only now may the waiting opener exit with status 3; a watcher that reported it again would
    // add a NotOpened to its Told.
    std::filesystem::create_directory(go);
    // Waits up to 30 s for every script to reach its marker, so all openers have ended before the
    // final check.
    ASSERT_TRUE(RunLoop::main().runUntil(
        [&] {
            return std::all_of(ended.begin(), ended.end(),
                               [](const auto& e) { return std::filesystem::exists(e); });
        },
        30.0));
    // Long enough for the watchers to have seen their openers end, had they more to tell.
    RunLoop::main().runUntil([] { return false; }, 0.5);
    // Exactly one outcome per launch, in case order; a second report or a wrong one yields a
    // different vector.
    for (std::size_t i = 0; i < told.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        std::lock_guard lock(told[i]->mutex);
        EXPECT_EQ(told[i]->outcomes, std::vector<LaunchOutcome>{cases[i].outcome});
    }
}

// xdg-open is replaced by a script that writes its arguments, one a line, into a file.
TEST(XdgOpenLauncher, StartsTheOpenerWithAnArgumentVector) {
    testsupport::TempDir folder("hvopener");
    const auto script = folder.path() / "fake-xdg-open";
    const auto output = folder.path() / "arguments";
    {
        std::ofstream out(script);
        // The script appends to a .part file and renames it at the end, so the existence check
        // below never sees a half-written file.
        out << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << output.string()
            << ".part'; done\n"
            << "mv '" << output.string() << ".part' '" << output.string() << "'\n";
    }
    ::chmod(script.c_str(), 0700);
    XdgOpenLauncher launcher(script);
    ASSERT_TRUE(launcher.isAvailable());
    // The URL carries a command substitution, backquotes, a semicolon and quotes. It must pass the
    // check unchanged and arrive at the script as one literal argument, with no file created by
    // the embedded command.
    const std::string url = "https://example.com/$(touch%20pwned)`id`;echo'x'";
    ASSERT_TRUE(URLOpener::check(url));
    ASSERT_TRUE(launcher.launch(URLOpener::check(url)->url));
    // The launcher runs the script asynchronously, so this waits up to 10 s for the renamed file.
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return std::filesystem::exists(output); }, 10.0));
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), url + "\n") << "one argument, passed as it is";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "pwned"));

    // A path with nothing at it makes the launcher unavailable, and launch on it returns false at
    // once.
    EXPECT_FALSE(XdgOpenLauncher(folder.path() / "missing").isAvailable());
    EXPECT_FALSE(XdgOpenLauncher(folder.path() / "missing").launch("https://example.com/"));
}

// The opener, and the browser it may leave running, get the standard streams and nothing else the
// program holds open: whoever waits for the program's descriptors to close (tools/run's services) is not
// kept waiting by a browser.
TEST(XdgOpenLauncher, TheOpenerGetsOnlyTheStandardStreams) {
    testsupport::TempDir folder("hvopener-fds");
    int held[2];
    ASSERT_EQ(::pipe(held), 0); // as the program inherits one: not closed on exec
    const auto script = folder.path() / "fake-xdg-open";
    const auto output = folder.path() / "descriptors";
    {
        std::ofstream out(script);
        // The script lists which of descriptors 0, 1, 2 and both pipe ends exist in its own /proc
        // fd table, writing to a .part file that is renamed when done.
        out << "#!/bin/sh\nfor fd in 0 1 2 " << held[0] << " " << held[1] << "; do\n"
            << "  if [ -e /proc/$$/fd/$fd ]; then printf '%s ' $fd; fi\ndone > '" << output.string()
            << ".part'\n"
            << "mv '" << output.string() << ".part' '" << output.string() << "'\n";
    }
    ::chmod(script.c_str(), 0700);
    XdgOpenLauncher launcher(script);
    ASSERT_TRUE(launcher.launch("https://www.vantorra.example/"));
    ASSERT_TRUE(RunLoop::main().runUntil([&] { return std::filesystem::exists(output); }, 10.0));
    ::close(held[0]);
    ::close(held[1]);
    std::ifstream in(output);
    std::stringstream text;
    text << in.rdbuf();
    // Only the three standard streams may be open in the opener; both pipe ends, though
    // inheritable, must not reach it.
    EXPECT_EQ(text.str(), "0 1 2 ");
}

// A name the resources route to a local address (the sample services') reaches the desktop's browser
// as that address, which is all the browser can open; other links go as they are.
TEST(URLOpener, HandsTheBrowserTheAddressARoutedNameIsServedAt) {
    HostRoutes::set({{"sample.vantorra.test", 443, "127.0.0.1", 41234}});
    auto recorder = std::make_shared<RecordingLauncher>();
    URLOpener opener(recorder);
    EXPECT_TRUE(opener.openURL("https://sample.vantorra.test/Profiles/ForgotPassword.aspx"));
    EXPECT_TRUE(opener.openURL("https://www.vantorra.example/help"));
    EXPECT_TRUE(opener.openURL("tel:5125550147"));
    HostRoutes::set({});
    EXPECT_EQ(recorder->launched(),
              (std::vector<std::string>{"https://127.0.0.1:41234/Profiles/ForgotPassword.aspx",
                                        "https://www.vantorra.example/help", "tel:5125550147"}));
}

TEST(MailComposer, HandsAMailtoAddressWithEncodedFields) {
    auto recorder = std::make_shared<RecordingLauncher>();
    URLOpener opener(recorder);
    MailComposer composer(&opener);
    composer.setSubject("Order Inquiry - iOS");
    composer.setMessageBody("App Version: 1.0.0\nThanks & bye?", false);
    composer.setToRecipients({"orders@vantorra.example", "team+app@vantorra.example"});
    // Recipients are joined by a plain comma, while '+' inside an address becomes %2B. In subject
    // and body, spaces become %20, ':' %3A, newline %0A, '&' %26 and '?' %3F, so field text cannot
    // break the query apart.
    const std::string expected =
        "mailto:orders@vantorra.example,team%2Bapp@vantorra.example"
        "?subject=Order%20Inquiry%20-%20iOS&body=App%20Version%3A%201.0.0%0AThanks%20%26%20bye%3F";
    EXPECT_EQ(composer.mailtoURL(), expected);
    EXPECT_TRUE(MailComposer::canSendMail(&opener));

    std::vector<MailComposeResult> results;
    std::vector<std::optional<std::string>> errors;
    composer.setCompletion([&](MailComposeResult result, std::optional<std::string> error) {
        results.push_back(result);
        errors.push_back(std::move(error));
    });
    // The first send completes as Sent, with no error, only once the run loop advances.
    composer.send();
    RunLoop::main().advance(0);
    recorder->setFailing(true);
    // With the launcher failing, send completes as Failed with an error text, and the expected
    // order puts Cancelled after it.
    composer.send();
    composer.cancel();
    RunLoop::main().advance(0);
    EXPECT_EQ(results, (std::vector{MailComposeResult::Sent, MailComposeResult::Failed,
                                    MailComposeResult::Cancelled}));
    EXPECT_FALSE(errors[0]);
    EXPECT_TRUE(errors[1]);
    // The failing send still reached the recorder, so the same mailto link appears twice.
    EXPECT_EQ(recorder->launched(), (std::vector<std::string>{expected, expected}));

    MailComposer bare(&opener);
    bare.setToRecipients({"help@vantorra.example"});
    // With only a recipient set, no query part is added.
    EXPECT_EQ(bare.mailtoURL(), "mailto:help@vantorra.example");
    recorder->setAvailable(false);
    // canSendMail follows the launcher's availability.
    EXPECT_FALSE(MailComposer::canSendMail(&opener));
}

TEST(MoviePlayer, PostsFullScreenNotificationsAroundTheHandOff) {
    auto recorder = std::make_shared<RecordingLauncher>();
    URLOpener opener(recorder);
    std::vector<std::string> events;
    std::vector<ObserverToken> tokens;
    for (const char* name :
         {MoviePlayer::kWillEnterFullscreenNotification, MoviePlayer::kDidEnterFullscreenNotification,
          MoviePlayer::kWillExitFullscreenNotification, MoviePlayer::kDidExitFullscreenNotification})
        tokens.push_back(
            NotificationCenter::defaultCenter().addObserver(name, [&, name](const Notification& n) {
                // Records the notification name, the contentURL from its user info, and how many
                // links the recorder held at that moment. The count places each notification
                // before or after the hand-off.
                events.push_back(std::string(name) + " " +
                                 std::any_cast<std::string>(n.userInfo.at("contentURL")) +
                                 " handed=" + std::to_string(recorder->launched().size()));
            }));

    MoviePlayer player("https://videos.vantorra.example/trailer.mp4", &opener);
    player.prepareToPlay();
    EXPECT_TRUE(player.play());
    EXPECT_EQ(player.playbackState(), MoviePlaybackState::Playing);
    // play posts both enter notifications before handing the link off (handed=0); the exit pair
    // comes on the next turn, after the hand-off (handed=1).
    EXPECT_EQ(events.size(), 2u) << "the exit comes on a later turn";
    RunLoop::main().advance(0);
    // Starts with a space to match the name, space, URL format the observers build.
    const std::string url = " https://videos.vantorra.example/trailer.mp4";
    EXPECT_EQ(events, (std::vector<std::string>{
                          std::string(MoviePlayer::kWillEnterFullscreenNotification) + url + " handed=0",
                          std::string(MoviePlayer::kDidEnterFullscreenNotification) + url + " handed=0",
                          std::string(MoviePlayer::kWillExitFullscreenNotification) + url + " handed=1",
                          std::string(MoviePlayer::kDidExitFullscreenNotification) + url + " handed=1"}));

    events.clear();
    // The check refuses a file link, so play returns false and nothing new reaches the recorder,
    // yet all four notifications are still posted.
    MoviePlayer refused("file:///home/me/video.mp4", &opener);
    EXPECT_FALSE(refused.play());
    EXPECT_EQ(refused.playbackState(), MoviePlaybackState::Stopped);
    RunLoop::main().advance(0);
    EXPECT_EQ(events.size(), 4u) << "the full screen still ends";
    EXPECT_EQ(recorder->launched().size(), 1u);
}

} // namespace
