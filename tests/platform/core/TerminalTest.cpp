/*
 * Checks that an object turns a terminal's echo off for its lifetime and restores it when
 * destroyed, and stays inactive on a descriptor that is no terminal. A pseudo-terminal pair stands
 * in for a console.
 */
#include "platform/core/Terminal.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool echoes(int fd) {
    // A failed tcgetattr also gives false, so the test asserts echo is on before hiding it.
    termios t{};
    return ::tcgetattr(fd, &t) == 0 && (t.c_lflag & ECHO);
}

}  // namespace

TEST(TerminalEchoOff, HidesWhatIsTypedAtATerminalWhileAlive) {
    // O_NOCTTY keeps the pseudo-terminal from becoming the test process's controlling terminal.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) GTEST_SKIP() << "no pseudo-terminal";
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_TRUE(echoes(terminal));
    {
        const vkd::TerminalEchoOff hidden(terminal);
        EXPECT_TRUE(hidden.active());
        EXPECT_FALSE(echoes(terminal));
    }
    EXPECT_TRUE(echoes(terminal)) << "echo back once the password is read";
    ::close(terminal);
    ::close(master);
}

TEST(TerminalEchoOff, ChangesNothingWhenInputIsNoTerminal) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const vkd::TerminalEchoOff hidden(pipe[0]);
    EXPECT_FALSE(hidden.active());
    ::close(pipe[0]);
    ::close(pipe[1]);
}
