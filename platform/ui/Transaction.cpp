/*
 * Keeps per-thread stacks of open transactions and animation recorders. Each transaction has a
 * shared Waiter that counts the animations added while it is the innermost one with a completion.
 * commit() marks the Waiter committed, and the completion fires once the count reaches zero,
 * either from the last animation's stop observer or from a posted run-loop task. Each completion
 * is entered in the OwedCompletions ledger and settled just before it runs or when it is cleared.
 */
#include "platform/ui/Transaction.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/AnimationRecorder.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/OwedCompletions.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

// Shared by the transaction and by the stop observers, so it outlives the transaction's entry
// after commit().
struct Waiter {
    std::function<void()> completion;
    std::shared_ptr<OwedCompletions::Entry> owed;
    int pending = 0;
    bool committed = false;
    void maybeFire() {
        if (committed && pending == 0 && completion) {
            // Moving the completion out and nulling it makes any later maybeFire() a no-op, so the
            // completion runs at most once.
            auto done = std::move(completion);
            completion = nullptr;
            if (owed)
                OwedCompletions::settle(*owed);
            done();
        }
    }
};

struct OpenTransaction {
    bool disableActions = false;
    double duration = 0.25;
    std::shared_ptr<Waiter> waiter = std::make_shared<Waiter>();
};

// Per thread: transactions nest, and back() is the innermost.
thread_local std::vector<OpenTransaction> t_transactions;
thread_local std::vector<AnimationRecorder*> t_recorders;

} // namespace

AnimationRecorder* AnimationRecorder::current() {
    // Actions disabled at any nesting level hide the recorder.
    if (t_recorders.empty() || Transaction::disableActions())
        return nullptr;
    return t_recorders.back();
}
void AnimationRecorder::push(AnimationRecorder* recorder) {
    t_recorders.push_back(recorder);
}
void AnimationRecorder::pop() {
    if (!t_recorders.empty())
        t_recorders.pop_back();
}

void noteAnimationAdded(const std::shared_ptr<LayerAnimation>& animation, const Layer& layer,
                        const std::string& key) {
    // An animation is counted only when the innermost transaction already has a completion. A
    // completion set later does not wait for animations added before it.
    if (t_transactions.empty() || !t_transactions.back().waiter->completion)
        return;
    auto waiter = t_transactions.back().waiter;
    ++waiter->pending;
    if (waiter->owed)
        OwedCompletions::waitsFor(*waiter->owed, animation, layer, key);
    // The finished flag is ignored, so a stopped animation counts as done either way.
    animation->addStopObserver([waiter](bool) {
        --waiter->pending;
        waiter->maybeFire();
    });
}

void Transaction::begin() {
    t_transactions.emplace_back();
}

void Transaction::commit() {
    // A commit with no open transaction does nothing.
    if (t_transactions.empty())
        return;
    auto waiter = t_transactions.back().waiter;
    t_transactions.pop_back();
    waiter->committed = true;
    if (waiter->pending == 0 && waiter->completion) {
        // Nothing to wait for: run on the next pass of the run loop, as after an empty animation.
        RunLoop::main().post([waiter] { waiter->maybeFire(); });
    }
}

// Outside a transaction the setting is dropped.
void Transaction::setDisableActions(bool disable) {
    if (!t_transactions.empty())
        t_transactions.back().disableActions = disable;
}

bool Transaction::disableActions() {
    // True if any enclosing transaction disabled actions, so an inner false cannot turn them back
    // on.
    for (auto it = t_transactions.rbegin(); it != t_transactions.rend(); ++it) {
        if (it->disableActions)
            return true;
    }
    return false;
}

void Transaction::setAnimationDuration(double seconds) {
    if (!t_transactions.empty())
        t_transactions.back().duration = seconds;
}

double Transaction::animationDuration() {
    // Each new transaction starts at 0.25 rather than inheriting the duration of the transaction
    // around it.
    return t_transactions.empty() ? 0.25 : t_transactions.back().duration;
}

void Transaction::setCompletionBlock(std::function<void()> completion, const char* file, int line) {
    if (t_transactions.empty())
        return;
    auto& waiter = *t_transactions.back().waiter;
    waiter.completion = std::move(completion);
    // Clearing the completion settles its ledger entry. Replacing one completion with another
    // keeps the entry made for the first.
    if (!waiter.completion && waiter.owed) {
        OwedCompletions::settle(*waiter.owed);
        waiter.owed.reset();
    } else if (waiter.completion && !waiter.owed) {
        const char* slash = file ? std::strrchr(file, '/') : nullptr;
        waiter.owed = OwedCompletions::enter((slash  ? slash + 1
                                              : file ? file
                                                     : "?") +
                                             std::string(":") + std::to_string(line) + ": transaction");
    }
}

} // namespace platform
