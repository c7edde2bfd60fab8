#pragma once

#include "platform/ui/ExitRule.h"
#include "platform/ui/FieldWidth.h"

#include <QEvent>
#include <QFontMetrics>
#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSize>
#include <algorithm>

namespace vkd::ui {

// What the program's own edit controls share: bold text while the control is
// the current one, all of it selected on entry, a filter on the typed
// characters, and normalisation when the exit rule leaves the control
// (before its exit handler runs). Base is QLineEdit or a class derived from it.
template <class Base>
class FieldBehaviour : public Base, public FieldControl {
public:
    explicit FieldBehaviour(QWidget* parent = nullptr) : Base(parent) { detail::ensureTracking(); }

    void enterField() override {
        setBold(true);
        this->selectAll();
    }
    bool leaveField() override {
        setBold(false);
        return normalise();
    }
    void setFieldAside() override { setBold(false); }

    // The size of the normal type: the bold of the current control must not
    // widen it and push its row sideways.
    QSize sizeHint() const override { return bold_ ? normalHint_ : Base::sizeHint(); }
    // Never narrower than its widest text in bold (widestText).
    QSize minimumSizeHint() const override {
        QSize hint = bold_ ? normalMinimum_ : Base::minimumSizeHint();
        hint.setWidth(std::max(hint.width(), widestWidth()));
        return hint;
    }

protected:
    // The widest text the control is made to hold, in `metrics`' type: its
    // mask's; empty for free text.
    virtual QString widestText(const QFontMetrics& metrics) const {
        return this->inputMask().isEmpty() ? QString() : widestMaskedText(this->inputMask(), metrics);
    }
    // Keeps the control wide enough for its widest text in the bold it
    // shows while the user types in it: no code or date typed whole is cut.
    void keepWidestTextInSight() { keepWidth(this, widestWidth()); }
    int widestWidth() const {
        QFont bold = this->font();
        bold.setBold(true);
        return widthToShow(this, widestText(QFontMetrics(bold)), bold);
    }
    bool event(QEvent* event) override {
        const bool result = Base::event(event);
        if (event->type() == QEvent::FontChange) keepWidestTextInSight();
        return result;
    }

    // Whether a typed character passes (after translateChar). Control keys
    // (backspace, Enter, arrows, shortcuts) always pass.
    virtual bool acceptsChar(QChar) const { return true; }
    // A typed character as the control takes it.
    virtual QChar translateChar(QChar c) const { return c; }
    // Brings the text into its final form; false when the control kept the
    // focus instead (see FieldControl::leaveField).
    virtual bool normalise() { return true; }

    void keyPressEvent(QKeyEvent* event) override {
        const QString typed = event->text();
        if (typed.size() != 1 || !typed[0].isPrint()) {
            Base::keyPressEvent(event);
            return;
        }
        const QChar c = translateChar(typed[0]);
        if (!acceptsChar(c)) {
            event->accept();  // refused: nothing reaches the control or the form
            return;
        }
        if (c == typed[0]) {
            Base::keyPressEvent(event);
            return;
        }
        QKeyEvent translated(event->type(), event->key(), event->modifiers(), QString(c),
                             event->isAutoRepeat(), ushort(event->count()));
        Base::keyPressEvent(&translated);
        event->setAccepted(translated.isAccepted());
    }

private:
    void setBold(bool bold) {
        QFont f = this->font();
        if (f.bold() == bold) return;
        if (bold) {
            normalHint_ = Base::sizeHint();
            normalMinimum_ = Base::minimumSizeHint();
        }
        bold_ = bold;
        f.setBold(bold);
        this->setFont(f);
    }

    bool bold_ = false;
    QSize normalHint_;
    QSize normalMinimum_;
};

}  // namespace vkd::ui
