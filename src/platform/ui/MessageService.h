#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

class QInputDialog;
class QWidget;

namespace vkd::ui {

enum class MessageKind { Information, Warning, Error, Confirmation };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };

// Every message box and question of the program goes through the one installed
// service, so tests can script the answers and read every text shown.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual Answer ask(MessageKind kind, const QString& text, Buttons buttons, const QString& title) = 0;
    virtual void beep() = 0;
    // The original's InputBox: a title, a prompt and the text offered; the
    // answer, or nothing when the user cancelled.
    virtual std::optional<QString> input(const QString& title, const QString& prompt, const QString& text);

    static MessageService& instance();
    // Takes ownership; returns the previous service. nullptr restores the
    // default (real message boxes).
    static std::unique_ptr<MessageService> install(std::unique_ptr<MessageService> service);
};

// The original's ShowMessage: an information box with OK.
void showMessage(const QString& text);
void showWarning(const QString& text);
void showError(const QString& text);
// A question; OK/Yes answers are true.
bool confirm(const QString& text, Buttons buttons = Buttons::OkCancel, MessageKind kind = MessageKind::Information);
Answer ask(MessageKind kind, const QString& text, Buttons buttons, const QString& title = {});
void beep();
std::optional<QString> inputBox(const QString& title, const QString& prompt, const QString& text);

// The input box as the program shows it: the title in its title bar and
// again in the box, above the prompt and its field, as the title is often
// the question ("Você quer imprimir o CHEQUE, agora ?") and a title bar is
// not where a question is read.
std::unique_ptr<QInputDialog> makeInputBox(const QString& title, const QString& prompt, const QString& text,
                                           QWidget* parent);

// How many messages and questions have been shown so far: whether a handler
// said something.
quint64 messagesShown();

}  // namespace vkd::ui
