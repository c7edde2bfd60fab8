#pragma once

#include <QString>
#include <stdexcept>

namespace vkd::db {

// A text bound to a statement that holds a control character (NUL, ESC and
// the like; tab and line ends are text). Servers differ on them (one
// stores a NUL, another refuses the statement in its own words), so every
// text is checked as it is bound, the same on every server, and the whole
// statement is refused before it reaches one.
class ControlCharacterRefused : public std::runtime_error {
public:
    explicit ControlCharacterRefused(const QString& text);
};

// Whether `c` is refused in a bound text.
bool isRefusedControl(QChar c);

// Throws ControlCharacterRefused when `text` holds a refused character.
void checkBoundText(const QString& text);

}  // namespace vkd::db
