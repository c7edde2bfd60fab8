#include "platform/ui/Mnemonics.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace vkd::ui {

namespace {

// The position of the mnemonic's character in `caption`; -1 when none.
qsizetype mnemonicAt(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&') continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return -1;
}

// `caption` with its "&" before the first letter from its mnemonic on (then
// from the start) that is not `taken`; without it when none is free.
QString withFreeLetter(const QString& caption, const QSet<QChar>& taken) {
    const qsizetype at = mnemonicAt(caption);
    QString plain = caption;
    plain.remove(at - 1, 1);
    const qsizetype from = at - 1;
    const auto escaped = [&plain](qsizetype i) { return i > 0 && plain[i - 1] == u'&'; };
    for (qsizetype step = 1; step <= plain.size(); ++step) {
        const qsizetype i = (from + step) % plain.size();
        const QChar c = plain[i];
        // A letter the keyboard types with Alt at one stroke.
        if (c.unicode() > 127 || !c.isLetterOrNumber() || escaped(i) || taken.contains(c.toUpper())) continue;
        return plain.left(i) + u'&' + plain.mid(i);
    }
    return plain;
}

// A control's caption, to read and to write, and where the control stands
// in the window's reading order.
struct Caption {
    std::function<QString()> get;
    std::function<void(const QString&)> set;
    std::tuple<bool, int, int, int> order;
};

// What the user reads first comes first: the controls in sight from the top
// down and from left to right, then those not in sight (a panel shown
// later) as they were made.
std::vector<Caption> captionsOf(QWidget* window) {
    std::vector<Caption> out;
    int made = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window) continue;
        const QPoint at = w->mapTo(window, QPoint(0, 0));
        const bool inSight = w->isVisible();
        const auto order = std::make_tuple(!inSight, inSight ? at.y() : 0, inSight ? at.x() : 0, made++);
        const auto before = out.size();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            out.push_back({[b] { return b->text(); }, [b](const QString& t) { b->setText(t); }, {}});
        } else if (auto* l = qobject_cast<QLabel*>(w); l && l->buddy()) {
            out.push_back({[l] { return l->text(); }, [l](const QString& t) { l->setText(t); }, {}});
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            out.push_back({[g] { return g->title(); }, [g](const QString& t) { g->setTitle(t); }, {}});
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                out.push_back({[tabs, i] { return tabs->tabText(i); },
                               [tabs, i](const QString& t) { tabs->setTabText(i, t); },
                               {}});
        }
        for (auto i = before; i < out.size(); ++i) out[i].order = order;
    }
    std::stable_sort(out.begin(), out.end(), [](const Caption& a, const Caption& b) { return a.order < b.order; });
    return out;
}

}  // namespace

QChar mnemonicOf(const QString& caption) {
    const qsizetype at = mnemonicAt(caption);
    return at < 0 ? QChar() : caption[at].toUpper();
}

void giveDistinctMnemonics(QWidget* window) {
    if (!window) return;
    QSet<QChar> taken;
    for (const Caption& c : captionsOf(window)) {
        const QString caption = c.get();
        const QChar letter = mnemonicOf(caption);
        if (letter.isNull()) continue;
        if (!taken.contains(letter)) {
            taken.insert(letter);
            continue;
        }
        const QString moved = withFreeLetter(caption, taken);
        c.set(moved);
        if (const QChar now = mnemonicOf(moved); !now.isNull()) taken.insert(now);
    }
}

}  // namespace vkd::ui
