#pragma once

#include "platform/ui/MessageService.h"

#include <QString>
#include <QStringList>
#include <deque>

namespace vkd::test {

// Installs itself for its lifetime: records every text shown and answers the
// questions from a script, in turn. Once the script runs out, questions get
// `fallback` (OK by default).
class ScriptedMessages {
public:
    ScriptedMessages();
    ~ScriptedMessages();
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    void answer(ui::Answer a);
    void answerAll(ui::Answer fallback);

    const QStringList& texts() const;
    QString last() const;
    bool saw(const QString& text) const;
    int beeps() const;
    void clear();

private:
public:
    struct State;

private:
    State* state_;
    std::unique_ptr<ui::MessageService> previous_;
};

}  // namespace vkd::test
