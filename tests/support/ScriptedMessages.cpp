/*
 * Stands in for the program's message service so that tests run without anyone at the screen. The
 * recorder installed by the constructor notes each message, input box and beep in a State it
 * shares with ScriptedMessages, and takes its answers from two queues there, one for questions and
 * one for input boxes. Tests fill the queues before the code under test asks.
 */
#include "support/ScriptedMessages.h"

#include <QInputDialog>

namespace vkd::test {

struct ScriptedMessages::State {
    QStringList texts;
    std::deque<ui::Answer> script;
    QStringList inputs;
    std::deque<std::optional<QString>> inputScript;
    ui::Answer fallback = ui::Answer::Ok;
    int beeps = 0;
    std::function<void(QDialog&)> lookAtInput;
};

namespace {

class Recorder final : public ui::MessageService {
public:
    explicit Recorder(ScriptedMessages::State* s) : s_(s) {}
    ui::Answer ask(ui::MessageKind, const QString& text, ui::Buttons buttons, const QString&) override {
        s_->texts << text;
        // Returns before the script is looked at, so a plain notice uses up no answer: with No
        // scripted, a notice and then a question, the question gets the No.
        if (buttons == ui::Buttons::Ok) return ui::Answer::Ok;
        if (s_->script.empty()) {
            // A question left unscripted answers yes or OK in the buttons it has.
            if (s_->fallback == ui::Answer::Ok && buttons != ui::Buttons::OkCancel) return ui::Answer::Yes;
            return s_->fallback;
        }
        const ui::Answer a = s_->script.front();
        s_->script.pop_front();
        return a;
    }
    void beep() override { ++s_->beeps; }
    std::optional<QString> input(const QString& title, const QString& prompt, const QString& text) override {
        s_->inputs << title + QLatin1Char('|') + prompt + QLatin1Char('|') + text;
        // The box is only for looking at: what `look` types or presses in it does not change the
        // answer, which still comes from the script.
        if (s_->lookAtInput) {
            const std::unique_ptr<QInputDialog> box = ui::makeInputBox(title, prompt, text, nullptr);
            box->show();
            s_->lookAtInput(*box);
            box->close();
        }
        // A scripted nullopt cancels as well, but uses up its turn in the queue.
        if (s_->inputScript.empty()) return std::nullopt;
        std::optional<QString> a = s_->inputScript.front();
        s_->inputScript.pop_front();
        return a;
    }

private:
    ScriptedMessages::State* s_;
};

}  // namespace

ScriptedMessages::ScriptedMessages() : state_(new State) {
    previous_ = ui::MessageService::install(std::make_unique<Recorder>(state_));
}

ScriptedMessages::~ScriptedMessages() {
    // The recorder must be replaced before the State it points to is deleted. Nested objects must
    // therefore end in reverse order, or a recorder whose State is gone would be installed again.
    ui::MessageService::install(std::move(previous_));
    delete state_;
}

void ScriptedMessages::answer(ui::Answer a) { state_->script.push_back(a); }
// A fallback other than Ok is returned as it is, whatever buttons the question has.
void ScriptedMessages::answerAll(ui::Answer fallback) { state_->fallback = fallback; }
void ScriptedMessages::answerInput(std::optional<QString> answer) { state_->inputScript.push_back(std::move(answer)); }
void ScriptedMessages::lookAtInputBoxes(std::function<void(QDialog&)> look) { state_->lookAtInput = std::move(look); }
const QStringList& ScriptedMessages::inputs() const { return state_->inputs; }
const QStringList& ScriptedMessages::texts() const { return state_->texts; }
QString ScriptedMessages::last() const { return state_->texts.isEmpty() ? QString() : state_->texts.last(); }
// Compares whole texts; part of a message does not match.
bool ScriptedMessages::saw(const QString& text) const { return state_->texts.contains(text); }
int ScriptedMessages::beeps() const { return state_->beeps; }
// Forgets only what was recorded: answers still queued, the fallback and the input box callback
// stay.
void ScriptedMessages::clear() {
    state_->texts.clear();
    state_->inputs.clear();
    state_->beeps = 0;
}

}  // namespace vkd::test
