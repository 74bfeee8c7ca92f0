#pragma once
// The completions that animation blocks and transactions still owe. Each one is entered when its block
// is run and leaves when its completion has run. At rest nothing should be owed: an entry left then is a
// completion waiting for an animation nobody sees, or one that can never run because what it waited for
// went away without ending; whatever the screen guards with it stays stuck. Main thread only.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Layer;
class LayerAnimation;

class OwedCompletions {
public:
    class Entry;

    // Enters a completion owed by `what` (where it was asked for and for how long). The entry leaves
    // when settled, or stays marked as lost when the returned handle goes without being settled.
    static std::shared_ptr<Entry> enter(std::string what);
    // Notes an animation the completion waits for, on `layer` under `key`.
    static void waitsFor(Entry& entry, const std::shared_ptr<LayerAnimation>& animation, const Layer& layer,
                         const std::string& key);
    // The completion has run.
    static void settle(Entry& entry);

    // Every completion still owed, oldest first: what asked for it, and each animation it waits for
    // ("running", "ended", or "gone" when nothing holds it any more), or that it was lost.
    static std::vector<std::string> describe();
    // Those of them that nothing will bring any more: none of their animations still runs (one waiting
    // out its delay, or on a view not shown, still does, and its end brings the completion).
    static std::vector<std::string> stuck();
    // Forgets every entry (between tests, when the run loop drops what was posted to it).
    static void reset();
};

} // namespace platform
