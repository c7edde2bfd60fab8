#pragma once

// Acting on a window a test opens modally: arm whenOpens<T>() before the click
// that shows it. Once it is shown it is brought to the front and handed to
// `act`, which must close it. A window that is not shown within five seconds,
// before the next one is armed, or before the watch ends fails the test, so a
// check made after a look-up that never opened cannot pass. The watch owns
// its poller: nothing it holds fires after it is gone.

#include "platform/ui/FormFixture.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace vkd::test {

class ModalWatch {
public:
    ModalWatch() {
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
    }
    ModalWatch(const ModalWatch&) = delete;
    ModalWatch& operator=(const ModalWatch&) = delete;
    ~ModalWatch() { finish(); }

    template <class T>
    void whenOpens(std::function<void(T&)> act, std::string what) {
        finish();
        find_ = [] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            return w && w->isVisible() ? static_cast<QWidget*>(w) : nullptr;
        };
        act_ = [act = std::move(act)](QWidget& w) { act(static_cast<T&>(w)); };
        what_ = std::move(what);
        clock_.start();
        poll_.start();
    }

    // A window still awaited fails the test; the watch stops.
    void finish() {
        poll_.stop();
        if (!act_) return;
        act_ = nullptr;
        ADD_FAILURE() << what_ << " did not open";
    }

private:
    void poll() {
        QPointer<QWidget> window = find_();
        if (!window) {
            if (clock_.elapsed() >= kTimeoutMs) finish();
            return;
        }
        poll_.stop();
        // Taken out first: `act` may arm the watch again.
        const auto act = std::move(act_);
        act_ = nullptr;
        const std::string what = what_;
        activate(window);
        act(*window);
        if (window && window->isVisible()) {
            ADD_FAILURE() << what << " was left open";
            if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->reject();
            else window->close();
        }
    }

    static constexpr int kTimeoutMs = 5000;
    QTimer poll_;
    QElapsedTimer clock_;
    std::function<QWidget*()> find_;
    std::function<void(QWidget&)> act_;
    std::string what_;
};

}  // namespace vkd::test
