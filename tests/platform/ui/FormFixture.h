#pragma once

// Offscreen widget tests of forms and fields: a form to put controls on,
// shown and active, and a spy on exit handlers.

#include "platform/ui/Form.h"

#include <QApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

namespace vkd::test {

inline QApplication& application() {
    if (!qApp) {
        static int argc = 1;
        static char name[] = "vkd-test";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    return *qApp;
}

// Brings `window` to the front as the window system would, and waits until
// Qt reports it active.
inline bool activate(QWidget* window) {
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

class TestForm : public ui::Form {
public:
    explicit TestForm(QWidget* parent = nullptr) : ui::Form(parent), layout_(new QVBoxLayout(this)) {}

    template <class W>
    W* add(W* widget) {
        layout_->addWidget(widget);
        return widget;
    }
    QLineEdit* addLine() { return add(new QLineEdit); }

    // Shown modelessly and active, with the focus on `first`.
    bool showActive(QWidget* first = nullptr) {
        show();
        if (!activate(this)) return false;
        if (first) first->setFocus(Qt::TabFocusReason);
        return !first || QApplication::focusWidget() == first;
    }

    void FormActivate() override {
        ++activations;
        if (onActivate) onActivate();
    }

    int activations = 0;
    std::function<void()> onActivate;

private:
    QVBoxLayout* layout_;
};

// Records, at each exit of a control, what `read` returns then.
class ExitSpy {
public:
    template <class W>
    void watch(W* control) {
        watchWith(control, [control] { return control->text(); });
    }
    void watchWith(QWidget* control, std::function<QString()> read) {
        ui::setOnExit(control, [this, read] { seen << read(); });
    }
    QStringList seen;
};

}  // namespace vkd::test
