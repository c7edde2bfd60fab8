/*
 * Sorts a form's colour number into one of three cases: a reserved number, a palette entry or a
 * plain colour. The reserved numbers must be tested first, because their high byte would otherwise
 * let them through as plain colours.
 */
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QPalette>

namespace vkd::ui {

namespace {

constexpr quint32 kNone = 0x1FFFFFFF;
constexpr quint32 kDefault = 0x20000000;

// The palette is read at each call, so a colour obtained earlier does not follow a later change of
// palette.
QColor systemColor(quint32 index) {
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 5: return palette.color(QPalette::Base);                          // window
    case 8: return palette.color(QPalette::Text);                          // window text
    case 4: return palette.color(QPalette::Window);                        // menu
    case 7: return palette.color(QPalette::WindowText);                    // menu text
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 16: return palette.color(QPalette::Dark);                         // button shadow
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);     // grey text
    case 18: return palette.color(QPalette::ButtonText);
    case 20: return palette.color(QPalette::Light);                        // button highlight
    case 21: return palette.color(QPalette::Shadow);                       // dark shadow
    case 22: return palette.color(QPalette::Midlight);                     // 3-D light
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return palette.color(QPalette::Button);                       // button face and the rest
    }
}

}  // namespace

QColor colorFromNumber(qint64 number) {
    // Keeping the low 32 bits lets negative numbers work: -16777211 becomes 0xFF000005, which is
    // system colour 5.
    const auto n = quint32(number);
    // Without this test kNone would come out white and kDefault black.
    if (n == kNone || n == kDefault) return QColor();
    const quint32 high = n >> 24;
    if (high == 0x80 || high == 0xFF) return systemColor(n & 0xFFu);
    // Another high byte is ignored. 15262695 gives red 231, green 227, blue 232.
    return QColor(int(n & 0xFFu), int((n >> 8) & 0xFFu), int((n >> 16) & 0xFFu));
}

}  // namespace vkd::ui
