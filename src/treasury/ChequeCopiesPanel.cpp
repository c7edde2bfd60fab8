/*
 * Shows a box over its form that asks for a period and an optional range of cheque numbers, and
 * hands them to onPrint. While it is open the form's other widgets are disabled, and closing gives
 * each its earlier state back. Printing is possible only once both dates are valid, which is
 * checked as either date field is left.
 */
#include "treasury/ChequeCopiesPanel.h"

#include "masterdata/Widgets.h"
#include "platform/ui/ExitRule.h"
#include "platform/ui/Form.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"
#include "treasury/FormParts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace vkd::treasury {

using vkd::masterdata::named;

ChequeCopiesPanel::ChequeCopiesPanel(ui::Form* form) : QGroupBox(QStringLiteral("EMISSÃO DE CÓPIAS DE CHEQUE"), form) {
    setObjectName(QStringLiteral("copias"));
    setAutoFillBackground(true);
    dat1 = named(new TDataEdit(this), "dat1");
    dat2 = named(new TDataEdit(this), "dat2");
    cheque1 = named(new TTextEdit(this), "cheque1");
    cheque2 = named(new TTextEdit(this), "cheque2");
    for (TTextEdit* e : {cheque1, cheque2}) {
        e->setMaxLength(6);
        e->setMaximumWidth(80);
    }
    Imprimir = formButton(QStringLiteral("&Imprimir"), "Imprimir", this);
    Cancelar = formButton(QStringLiteral("&Cancelar"), "Cancelar", this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    grid->addLayout(vkd::masterdata::inRow({dat1, new QLabel(QStringLiteral("a"), this), dat2}), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Cheques:"), this), 1, 0);
    grid->addLayout(vkd::masterdata::inRow({cheque1, new QLabel(QStringLiteral("a"), this), cheque2}), 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Imprimir);
    buttons->addWidget(Cancelar);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setTabOrder(dat1, dat2);
    setTabOrder(dat2, cheque1);
    setTabOrder(cheque1, cheque2);
    setTabOrder(cheque2, Imprimir);
    setTabOrder(Imprimir, Cancelar);

    // The form's own buttons rule: a shortcut leaves the field first.
    form->onExit(dat1, [this] { datesLeft(); });
    form->onExit(dat2, [this] { datesLeft(); });
    form->onClick(Imprimir, [this] {
        // Checked again at the click, because leaving a date field on the way here may just have
        // disabled the button. The panel does not close itself after printing.
        if (Imprimir->isEnabled() && onPrint) onPrint(range());
    });
    form->onClick(Cancelar, [this] { close(); });
    hide();
}

void ChequeCopiesPanel::open() {
    dat1->setText(QString());
    dat2->setText(QString());
    Imprimir->setEnabled(false);
    adjustSize();
    // Centring needs the final size, hence adjustSize() first: a panel 300 wide on a form 800 wide
    // goes to x = 250.
    if (QWidget* form = parentWidget())
        move((form->width() - width()) / 2, (form->height() - height()) / 2);
    show();
    raise();
    open_ = true;
    disabled_.clear();
    if (QWidget* form = parentWidget())
        for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // Direct children are enough, as Qt disables their descendants with them. Separate
            // windows owned by the form are left alone.
            if (w == this || w->isWindow()) continue;
            // The state is recorded before it is changed, so a widget that was already disabled
            // stays so after close().
            disabled_.emplace_back(w, w->isEnabled());
            w->setEnabled(false);
        }
    ui::returnFocus(dat1);
}

void ChequeCopiesPanel::close() {
    hide();
    // A panel that is not open has nothing to restore, so a repeated close() only hides it.
    if (!open_) return;
    open_ = false;
    for (const auto& [w, enabled] : disabled_)
        if (w) w->setEnabled(enabled);
    disabled_.clear();
}

// Blank numbers mean no limit. The order of the dates is not checked here; a start after the end
// simply matches no cheque.
ChequeCopyRange ChequeCopiesPanel::range() const {
    return {dateOf(dat1), dateOf(dat2), cheque1->text().trimmed(), cheque2->text().trimmed()};
}

void ChequeCopiesPanel::datesLeft() { Imprimir->setEnabled(dateOf(dat1).isValid() && dateOf(dat2).isValid()); }

}  // namespace vkd::treasury
