#pragma once
// A prompter for tests: records every question and answers when the test says so, or at once with
// a fixed answer.
#include "platform/services/PermissionPrompter.h"

#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

class ScriptedPermissionPrompter : public PermissionPrompter {
public:
    void ask(PermissionKind kind, Answer answer) override;

    // Answers every later question at once with `allowed` (nullopt: wait for answerNext()).
    void setAutomaticAnswer(std::optional<bool> allowed) { m_automatic = allowed; }
    // Answers the oldest question still open; false when none is open.
    bool answerNext(bool allowed);

    const std::vector<PermissionKind>& questions() const { return m_questions; }
    std::size_t openQuestions() const { return m_open.size(); }

private:
    std::optional<bool> m_automatic;
    std::vector<PermissionKind> m_questions;
    std::deque<Answer> m_open;
};

} // namespace platform
