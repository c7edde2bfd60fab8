#pragma once

// The caller-code protocol of the look-ups. A form that needs a key writes
// its one-letter caller code into origem_consulta and opens a look-up
// modally by its instance name (openLookup). On "&Ok" the look-up hands the
// chosen row to the answer registered for its name and that letter: the
// answer writes the key into the caller's control and runs that control's
// exit handler; then the look-up gives the focus to the caller's next
// control, which it receives when the look-up closes. A letter nobody
// registered ("Z" from the menu included) writes nothing.
//
// The look-up knows none of its callers, and a caller knows a look-up only
// by its name, so any subsystem may ask any other's look-ups. Each caller
// registers its own letters, usually in its constructor, and the entry lives
// as long as the control (or owner) it was registered with:
//
//   LookupCallers::registerCaller("T_banco2", 'C', banco, [this](QObject* s) { bancoExit(s); }, ndocum);

#include "shell/CharEdit.h"

#include <QChar>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

class QDialog;

namespace vkd::ui {
class MaskedEdit;
}

namespace vkd::shell {

// What "&Ok" hands to the caller.
struct LookupChoice {
    QString key;      // the look-up's key column of the chosen row
    QObject* sender;  // who the caller's exit handler is run by
    // Any column of the chosen row, as text; "" for a column it lacks.
    std::function<QString(const QString& column)> text;
    // Every row selected in a grid that takes several, in the grid's order,
    // each read as `text` reads the chosen one; the chosen row alone when
    // the grid takes one.
    std::vector<std::function<QString(const QString& column)>> selected;
};

struct CallerAnswer {
    // Writes into the caller and runs its exit handler; false when it wrote
    // nothing (the look-up then stays open).
    std::function<bool(const LookupChoice&)> write;
    // The caller's control that gets the focus next; null or empty: none.
    std::function<QWidget*()> next;
};

// Writes a key into a caller's control. A key longer than the control takes
// is refused with a message rather than cut.
bool writeKey(TTextEdit* field, const QString& key);
bool writeKey(ui::MaskedEdit* field, const QString& key);
bool writeKey(QLineEdit* field, const QString& key);

class LookupCallers {
public:
    using ExitHandler = std::function<void(QObject* sender)>;

    // The general form: `answer` serves `letter` of the look-up registered
    // as `lookup` while `owner` exists. A later registration replaces it.
    static void registerAnswer(const QString& lookup, QChar letter, QObject* owner, CallerAnswer answer);

    // The common row of a letter table: the key into `field`, then `exit`
    // (a handler taking the sender, or none), then the focus to `next`.
    template <class Field, class Exit = std::nullptr_t>
    static void registerCaller(const QString& lookup, QChar letter, Field* field, Exit exit = nullptr,
                               QWidget* next = nullptr) {
        ExitHandler run = toExitHandler(std::move(exit));
        registerAnswer(lookup, letter, field,
                       CallerAnswer{[field, run](const LookupChoice& c) {
                                        if (!writeKey(field, c.key)) return false;
                                        if (run) run(c.sender);
                                        return true;
                                    },
                                    [next] { return next; }});
    }

    // The answer for `letter`, if its owner still exists.
    static std::optional<CallerAnswer> find(const QString& lookup, QChar letter);
    // Forgets every registration (tests).
    static void reset();

    template <class Exit>
    static ExitHandler toExitHandler(Exit exit) {
        if constexpr (std::is_same_v<Exit, std::nullptr_t>) {
            return {};
        } else if constexpr (std::is_invocable_v<Exit, QObject*>) {
            return ExitHandler(std::move(exit));
        } else {
            return [exit = std::move(exit)](QObject*) { exit(); };
        }
    }
};

// The opener's side: writes `letter` into origem_consulta, creates the
// look-up registered under `lookup` in the form registry with `owner` as its
// owner, lets `configure` set it up, shows it modally and frees it (one-use
// look-ups). True when the user chose a row with "&Ok"; false, showing
// nothing, for a name not registered as a dialog.
bool openLookup(const QString& lookup, QChar letter, QWidget* owner,
                const std::function<void(QDialog&)>& configure = {});

}  // namespace vkd::shell
