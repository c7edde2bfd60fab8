#pragma once

#include "platform/ui/MessageService.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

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
    // The next input box's answer; nothing is Cancel. An input box left
    // unscripted is cancelled.
    void answerInput(std::optional<QString> answer);

    const QStringList& texts() const;
    QString last() const;
    bool saw(const QString& text) const;
    // Every input box asked, as "title|prompt|text offered".
    const QStringList& inputs() const;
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
