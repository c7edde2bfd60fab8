/*
 * Builds and fills the fields that cheque forms share. build must run first, since the other
 * methods use the widgets it creates; Qt owns these through the group box, and the struct merely
 * points at them. The words are derived from the value and have to be renewed by showWords when it
 * changes.
 */
#include "treasury/ChequeBody.h"

#include "masterdata/Widgets.h"
#include "platform/ui/ExitRule.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "treasury/ChequeSetup.h"
#include "treasury/ChequeWords.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using vkd::masterdata::named;

namespace vkd::treasury {

QGroupBox* ChequeBodyFields::build(const QString& title, int descriptionLength, QWidget* parent) {
    QGroupBox* body = masterdata::group(title, parent);
    valor = named(new TCurrencyEdit(body), "valor");
    valor->setMaximumWidth(130);
    ext1 = named(new QLineEdit(body), "ext1");
    ext2 = named(new QLineEdit(body), "ext2");
    ext1->setEnabled(false);
    ext2->setEnabled(false);
    fav = named(new QLineEdit(body), "fav");
    fav->setMaxLength(50);
    emi = named(new TDataEdit(body), "emi");
    desc = named(new QLineEdit(body), "desc");
    desc->setMaxLength(descriptionLength);
    auto* grid = new QGridLayout(body);
    // The order here is the order of the grid's rows; the empty label puts the second line of
    // words under the first.
    const std::pair<const char*, QWidget*> lines[] = {
        {"Valor:", valor}, {"Extenso:", ext1}, {"", ext2}, {"Favorecido:", fav}, {"Emissão:", emi}, {"Descrição:", desc}};
    int line = 0;
    for (const auto& [label, w] : lines) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), body), line, 0);
        if (w == valor || w == emi)
            grid->addLayout(masterdata::inRow({w}), line, 1);
        else
            grid->addWidget(w, line, 1);
        ++line;
    }
    return body;
}

void ChequeBodyFields::showWords(const QString& singular, const QString& plural) {
    const ChequeWords words = chequeWords(valor->Value(), singular, plural);
    ext1->setText(words.line1);
    ext2->setText(words.line2);
}

void ChequeBodyFields::valueLeft(const QString& singular, const QString& plural) {
    showWords(singular, plural);
    // With the year already typed, the focus is left where the user moved it.
    if (!issueYearTyped(emi->text())) ui::returnFocus(emi);
}

// The words are emptied rather than worked out again, so a cleared form shows blank lines and not
// the wording of zero.
void ChequeBodyFields::clear() {
    masterdata::setMoney(valor, Money());
    for (QLineEdit* e : {ext1, ext2, fav, desc}) e->clear();
    emi->setText(QString());
}

}  // namespace vkd::treasury
