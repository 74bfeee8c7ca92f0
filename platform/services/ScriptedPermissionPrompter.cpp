/*
 * Records each question. When an automatic answer is set, the question is answered at once;
 * otherwise its callback is queued for answerNext, which answers first in, first out.
 */
#include "platform/services/ScriptedPermissionPrompter.h"

namespace platform {

void ScriptedPermissionPrompter::ask(PermissionKind kind, Answer answer) {
    m_questions.push_back(kind);
    if (m_automatic)
        answer(*m_automatic);
    else
        m_open.push_back(std::move(answer));
}

bool ScriptedPermissionPrompter::answerNext(bool allowed) {
    if (m_open.empty())
        return false;
    // The answer is taken off the queue before it is called.
    Answer answer = std::move(m_open.front());
    m_open.pop_front();
    answer(allowed);
    return true;
}

} // namespace platform
