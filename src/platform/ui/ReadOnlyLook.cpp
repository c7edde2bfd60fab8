/*
 * Catches line edits as they are polished or switch read-only, through an event filter on the
 * application object, recolours their ground through the palette, and keeps the edit's own ground
 * in a dynamic property until it takes input again.
 */
#include "platform/ui/ReadOnlyLook.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace vkd::ui {

namespace {

constexpr const char* kOwnGround = "vkdOwnGround";

bool isField(const QLineEdit* e) {
    const QWidget* parent = e->parentWidget();
    return !qobject_cast<const QAbstractSpinBox*>(parent) && !qobject_cast<const QComboBox*>(parent);
}

void applyLook(QLineEdit* e) {
    QPalette p = e->palette();
    if (e->isReadOnly()) {
        // Stored only once: a second Polish on a read-only edit would otherwise save the window
        // colour as the edit's own ground.
        if (!e->property(kOwnGround).isValid()) e->setProperty(kOwnGround, p.color(QPalette::Active, QPalette::Base));
        const QColor ground = p.color(QPalette::Active, QPalette::Window);
        if (p.color(QPalette::Active, QPalette::Base) == ground) return;
        p.setColor(QPalette::Active, QPalette::Base, ground);
        p.setColor(QPalette::Inactive, QPalette::Base, ground);
    } else {
        const QVariant own = e->property(kOwnGround);
        if (!own.isValid()) return;
        // An invalid variant removes the property, so the next read-only spell records the ground
        // afresh.
        e->setProperty(kOwnGround, QVariant());
        p.setColor(QPalette::Active, QPalette::Base, own.value<QColor>());
        p.setColor(QPalette::Inactive, QPalette::Base, own.value<QColor>());
    }
    e->setPalette(p);
}

class Look final : public QObject {
public:
    Look() : QObject(qApp) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type t = event->type();
        if (t != QEvent::Polish && t != QEvent::ReadOnlyChange) return false;
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && isField(e)) applyLook(e);
        return false;
    }
};

}  // namespace

// The application owns the filter; once it has deleted it the pointer is null, and a later call
// installs a new one.
void keepReadOnlyLook() {
    static QPointer<Look> look;
    if (!look && qApp) look = new Look;
}

}  // namespace vkd::ui
