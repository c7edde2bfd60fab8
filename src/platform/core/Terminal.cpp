/*
 * Switches terminal echo off on construction and puts the earlier settings back on destruction.
 * saved_ is filled only when the switch succeeded, so otherwise nothing is restored; outside Unix
 * the class does nothing.
 */
#include "platform/core/Terminal.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX)
#include <termios.h>
#include <unistd.h>
#endif

namespace vkd {

#if defined(Q_OS_UNIX)

struct TerminalEchoOff::Saved {
    termios settings;
};

TerminalEchoOff::TerminalEchoOff(int fd) : fd_(fd) {
    termios before{};
    if (!::isatty(fd_) || ::tcgetattr(fd_, &before) != 0) return;
    termios hidden = before;
    hidden.c_lflag &= ~tcflag_t(ECHO);
    hidden.c_lflag |= ECHONL;
    // TCSAFLUSH also discards input typed but not yet read.
    if (::tcsetattr(fd_, TCSAFLUSH, &hidden) == 0) saved_ = std::make_unique<Saved>(Saved{before});
}

TerminalEchoOff::~TerminalEchoOff() {
    if (saved_) ::tcsetattr(fd_, TCSANOW, &saved_->settings);
}

#else

struct TerminalEchoOff::Saved {};

TerminalEchoOff::TerminalEchoOff(int fd) : fd_(fd) {}
TerminalEchoOff::~TerminalEchoOff() = default;

#endif

}  // namespace vkd
