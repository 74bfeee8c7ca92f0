/*
 * Keeps one global list of owed-completion records, guarded by a mutex and shared with every Entry
 * handle. enter appends a record and returns its handle, waitsFor adds animations to it, and
 * settle erases it. A handle destroyed unsettled only marks its record lost, leaving it listed.
 * describe and stuck format the list one line per record, in the order entered.
 */
#include "platform/ui/OwedCompletions.h"

#include "platform/ui/Layer.h"
#include "platform/ui/LayerAnimation.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <mutex>

namespace platform {
namespace {

// Animations are held weakly, so a record never keeps one alive and shows it as gone once it is
// released.
struct Record {
    struct Awaited {
        std::weak_ptr<LayerAnimation> animation;
        std::string name;
    };
    std::string what;
    std::vector<Awaited> awaited;
    bool lost = false;
};

std::mutex g_mutex;
std::vector<std::shared_ptr<Record>>& records() {
    static std::vector<std::shared_ptr<Record>> owed;
    return owed;
}

} // namespace

class OwedCompletions::Entry {
public:
    explicit Entry(std::shared_ptr<Record> record) : m_record(std::move(record)) {}
    // Only an unsettled handle marks the record; the record stays listed so that its lost state is
    // reported.
    ~Entry() {
        if (m_settled)
            return;
        std::lock_guard lock(g_mutex);
        m_record->lost = true;
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

private:
    friend class OwedCompletions;
    std::shared_ptr<Record> m_record;
    bool m_settled = false;
};

std::shared_ptr<OwedCompletions::Entry> OwedCompletions::enter(std::string what) {
    auto record = std::make_shared<Record>();
    record->what = std::move(what);
    std::lock_guard lock(g_mutex);
    records().push_back(record);
    return std::make_shared<Entry>(std::move(record));
}

void OwedCompletions::waitsFor(Entry& entry, const std::shared_ptr<LayerAnimation>& animation,
                               const Layer& layer, const std::string& key) {
    std::string name = layer.view() ? layer.view()->className() : "layer " + layer.name();
    std::lock_guard lock(g_mutex);
    entry.m_record->awaited.push_back({animation, name + " " + key});
}

void OwedCompletions::settle(Entry& entry) {
    // A repeat settle does nothing, and the flag stops the destructor from marking the record
    // lost.
    if (entry.m_settled)
        return;
    entry.m_settled = true;
    std::lock_guard lock(g_mutex);
    auto& owed = records();
    owed.erase(std::remove(owed.begin(), owed.end(), entry.m_record), owed.end());
}

namespace {

// The record as one line, and whether an animation it waits for still runs.
std::pair<std::string, bool> described(const Record& record) {
    std::string text = record.what;
    bool running = false;
    for (std::size_t i = 0; i < record.awaited.size(); ++i) {
        const auto& awaited = record.awaited[i];
        const auto animation = awaited.animation.lock();
        const bool runs = animation && !animation->isStopped();
        running = running || runs;
        const char* state = !animation ? "gone" : runs ? "running" : "ended";
        text += (i == 0 ? ": " : ", ") + awaited.name + " (" + state + ")";
    }
    if (record.lost)
        text += "; lost: what it waited for went without ending";
    // For what "x" awaiting one ended animation named "n", this gives "x: n (ended)". A lost
    // record never counts as running, so stuck lists it even while its animations run.
    return {text, running && !record.lost};
}

std::vector<std::string> describedRecords(bool stuckOnly) {
    std::lock_guard lock(g_mutex);
    std::vector<std::string> lines;
    for (const auto& record : records()) {
        auto [text, running] = described(*record);
        // stuck keeps records with nothing running, including those that wait for no animation at
        // all.
        if (!stuckOnly || !running)
            lines.push_back(std::move(text));
    }
    return lines;
}

} // namespace

std::vector<std::string> OwedCompletions::describe() {
    return describedRecords(false);
}

std::vector<std::string> OwedCompletions::stuck() {
    return describedRecords(true);
}

void OwedCompletions::reset() {
    std::lock_guard lock(g_mutex);
    records().clear();
}

} // namespace platform
