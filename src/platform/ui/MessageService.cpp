/*
 * Shows messages, questions and input prompts through one replaceable service. The free functions
 * go to the service in the slot, which starts as BoxMessageService with real Qt dialogs;
 * showMessage(), showWarning(), showError() and confirm() all pass through the free ask(), which
 * also counts them. Dialogs are owned by the active window, or kept on top when there is none.
 */
#include "platform/ui/MessageService.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace vkd::ui {

namespace {

// Between a box closing and its window taking the focus back no window is
// active: a box opened then has no owner, and the window manager would put
// it under a form that stays on top, out of sight while it waits.
void keepInSight(QDialog& box) {
    // Has to happen before exec(), because changing window flags hides a widget that is already
    // visible.
    if (!box.parentWidget()) box.setWindowFlag(Qt::WindowStaysOnTopHint);
}

class BoxMessageService final : public MessageService {
public:
    Answer ask(MessageKind kind, const QString& text, Buttons buttons, const QString& title) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(title.isEmpty() ? QApplication::applicationDisplayName() : title);
        box.setText(text);
        switch (kind) {
        case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
        case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageKind::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageKind::Confirmation: box.setIcon(QMessageBox::Question); break;
        }
        switch (buttons) {
        case Buttons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Buttons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Buttons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Buttons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        keepInSight(box);
        // exec() blocks the caller but runs a nested event loop, so timers and queued signals are
        // still delivered while the box waits.
        switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // Cancel and any result not listed above end here, which confirm() reads as a refusal.
        default: return Answer::Cancel;
        }
    }
    void beep() override { QApplication::beep(); }
};

// Created at first use and held in a function-local static, so it is ready even for a call made
// during static initialisation.
std::unique_ptr<MessageService>& slot() {
    static std::unique_ptr<MessageService> service = std::make_unique<BoxMessageService>();
    return service;
}

quint64& shownCount() {
    static quint64 count = 0;
    return count;
}

}  // namespace

// Not pure, so a service that overrides only ask() and beep() still opens a real dialog here.
// Accepting an empty field returns an empty string, which differs from the nullopt of a cancel.
std::optional<QString> MessageService::input(const QString& title, const QString& prompt, const QString& text) {
    const std::unique_ptr<QInputDialog> box = makeInputBox(title, prompt, text, QApplication::activeWindow());
    keepInSight(*box);
    if (box->exec() != QDialog::Accepted) return std::nullopt;
    return box->textValue();
}

std::unique_ptr<QInputDialog> makeInputBox(const QString& title, const QString& prompt, const QString& text,
                                           QWidget* parent) {
    auto box = std::make_unique<QInputDialog>(parent);
    box->setWindowTitle(title);
    // A title of blanks alone is left out of the label; otherwise "A" and "B" give "A", an empty
    // line, then "B".
    box->setLabelText(title.trimmed().isEmpty() ? prompt : title + QStringLiteral("\n\n") + prompt);
    box->setTextValue(text);
    return box;
}

// The reference is good only while that service is installed and alive, so fetch it for each use
// instead of keeping it.
MessageService& MessageService::instance() { return *slot(); }

std::unique_ptr<MessageService> MessageService::install(std::unique_ptr<MessageService> service) {
    auto previous = std::move(slot());
    // The slot is refilled at once and never with null, since instance() dereferences it
    // unchecked. The old service lives on in the returned pointer, and discarding that destroys
    // it.
    slot() = service ? std::move(service) : std::make_unique<BoxMessageService>();
    return previous;
}

Answer ask(MessageKind kind, const QString& text, Buttons buttons, const QString& title) {
    // Counted before the box opens, so a message still on screen is already included. inputBox(),
    // beep() and direct calls on the service are not counted.
    ++shownCount();
    return MessageService::instance().ask(kind, text, buttons, title);
}

quint64 messagesShown() { return shownCount(); }

void showMessage(const QString& text) { ask(MessageKind::Information, text, Buttons::Ok); }
void showWarning(const QString& text) { ask(MessageKind::Warning, text, Buttons::Ok); }
void showError(const QString& text) { ask(MessageKind::Error, text, Buttons::Ok); }

bool confirm(const QString& text, Buttons buttons, MessageKind kind) {
    const Answer a = ask(kind, text, buttons);
    return a == Answer::Ok || a == Answer::Yes;
}

void beep() { MessageService::instance().beep(); }

std::optional<QString> inputBox(const QString& title, const QString& prompt, const QString& text) {
    return MessageService::instance().input(title, prompt, text);
}

}  // namespace vkd::ui
