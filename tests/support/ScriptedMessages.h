#pragma once

#include "platform/ui/MessageService.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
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
    // Each input box asked from now on is also built as the program shows
    // it (ui::makeInputBox), shown, and handed to `look` before it answers.
    void lookAtInputBoxes(std::function<void(QDialog& box)> look);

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
