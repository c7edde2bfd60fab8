#pragma once

#include <memory>

namespace vkd {

// While alive, what is typed at the terminal behind `fd` is not echoed (a
// password being typed); the Enter that ends the line still shows. Nothing
// changes when `fd` is no terminal.
class TerminalEchoOff {
public:
    // `fd` 0 is standard input.
    explicit TerminalEchoOff(int fd = 0);
    ~TerminalEchoOff();
    TerminalEchoOff(const TerminalEchoOff&) = delete;
    TerminalEchoOff& operator=(const TerminalEchoOff&) = delete;

    // Whether `fd` is a terminal whose echo was turned off.
    bool active() const { return saved_ != nullptr; }

private:
    struct Saved;  // the terminal's settings before
    int fd_;
    std::unique_ptr<Saved> saved_;
};

}  // namespace vkd
