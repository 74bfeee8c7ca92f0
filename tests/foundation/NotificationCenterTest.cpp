/*
 * Checks the notification center's contract: a post reaches only observers of its name, an
 * observer lasts as long as its token or its owner's shared_ptr, owner-based removal can target
 * one name or every name, and observers may add, remove or drop themselves during a post. It also
 * checks that user info reaches handlers and that posts from several threads, while observers come
 * and go, reach the kept observer once each. Each test builds its own center, so no state passes
 * between cases.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using platform::NotificationCenter;
using platform::ObserverToken;

namespace {

TEST(NotificationCenter, DeliversToObserversOfTheNameOnly) {
    NotificationCenter center;
    int signIn = 0, signOut = 0;
    // The tokens a and b are held to the end of the test so both observers stay registered; the
    // next test shows that destroying a token removes its observer.
    auto a = center.addObserver("user.onSignIn", [&] { ++signIn; });
    auto b = center.addObserver("user.onSignOut", [&] { ++signOut; });
    center.post("user.onSignIn");
    center.post("user.onSignIn");
    EXPECT_EQ(signIn, 2);
    EXPECT_EQ(signOut, 0);
}

TEST(NotificationCenter, DestroyingTheTokenRemovesTheObserver) {
    NotificationCenter center;
    int count = 0;
    {
        auto token = center.addObserver("x", [&] { ++count; });
        center.post("x");
    }
    center.post("x");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(center.observerCount("x"), 0u);
}

TEST(NotificationCenter, OwnedObserverGoesWithItsOwner) {
    NotificationCenter center;
    int count = 0;
    auto owner = std::make_shared<int>(1);
    // No token is kept: the observer lasts only while owner does, so after owner.reset() the
    // second post reaches nobody and the count stays 1.
    center.addObserver(owner, "x", [&] { ++count; });
    center.post("x");
    owner.reset();
    center.post("x");
    EXPECT_EQ(count, 1);
    EXPECT_EQ(center.observerCount("x"), 0u);
}

TEST(NotificationCenter, RemoveObserverByOwnerAndName) {
    NotificationCenter center;
    int a = 0, b = 0;
    auto owner = std::make_shared<int>(1);
    center.addObserver(owner, "a", [&] { ++a; });
    center.addObserver(owner, "b", [&] { ++b; });
    // With a name, only that name's observer of the owner goes and "b" still fires; without a
    // name, as below, every observer of the owner goes.
    center.removeObserver(owner.get(), "a");
    center.post("a");
    center.post("b");
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    center.removeObserver(owner.get());
    center.post("b");
    EXPECT_EQ(b, 1);
}

TEST(NotificationCenter, ObserversMayAddAndRemoveObserversWhilePosting) {
    NotificationCenter center;
    std::vector<std::string> calls;
    ObserverToken second;
    std::vector<ObserverToken> added;
    auto first = center.addObserver("x", [&] {
        calls.push_back("first");
        second.remove(); // removed before its turn in this same post: not called
        added.push_back(center.addObserver("x", [&] { calls.push_back("late"); }));
    });
    second = center.addObserver("x", [&] { calls.push_back("second"); });
    center.post("x");
    // The observer that first adds is not called by the post that added it, so only "first" is
    // recorded; with first removed, the next post calls only "late".
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    first.remove();
    center.post("x");
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(NotificationCenter, ObserverRemovingItselfDuringDeliveryIsSafe) {
    NotificationCenter center;
    int count = 0;
    auto token = std::make_unique<ObserverToken>();
    *token = center.addObserver("x", [&] {
        ++count;
        // Destroying the token from inside its own handler removes the observer in mid-delivery;
        // the second post then calls nothing, so the count stays 1.
        token.reset();
    });
    center.post("x");
    center.post("x");
    EXPECT_EQ(count, 1);
}

TEST(NotificationCenter, UserInfoReachesTheObserver) {
    NotificationCenter center;
    double height = 0;
    auto token = center.addObserver(
        "keyboard", platform::NotificationCenter::Handler([&](const platform::Notification& n) {
            height = std::any_cast<double>(n.userInfo.at("height"));
        }));
    // userInfo values go through std::any, so the handler must any_cast to the exact type posted:
    // 216.0 is a double, and an int literal would make any_cast<double> throw.
    center.post("keyboard", {{"height", 216.0}});
    EXPECT_EQ(height, 216.0);
}

TEST(NotificationCenter, PostingFromSeveralThreadsWhileObserversComeAndGo) {
    NotificationCenter center;
    std::atomic<int> delivered{0};
    auto keep = center.addObserver("x", [&] { delivered.fetch_add(1); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                auto transient = center.addObserver("x", [] {});
                center.post("x");
            }
        });
    for (auto& thread : threads)
        thread.join();
    // 4 threads each post 500 times, 2000 posts, and keep counts each one once. Every transient is
    // destroyed at the end of its loop turn, so afterwards only keep is left.
    EXPECT_EQ(delivered.load(), 2000);
    EXPECT_EQ(center.observerCount("x"), 1u);
}

} // namespace
