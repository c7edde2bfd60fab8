/*
 * Enters or deletes one amount for the current company, a date and a shift. Leaving the date or
 * the shift looks the key up and enables either Incluir or Excluir, depending on whether the row
 * exists. A stored amount is not updated in place: it is deleted and entered again. Both
 * operations finish by clearing the form for the next key.
 */
#include "revenues/dig_outrasreceitas.h"

#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "revenues/RevenueTexts.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>

using vkd::masterdata::inRow;
using vkd::masterdata::named;
namespace texts = vkd::revenues::texts;

TT_dig_outrasreceitas::TT_dig_outrasreceitas(QWidget* parent)
    : RevenueForm(QStringLiteral("T_dig_outrasreceitas"), texts::tituloOutras, parent),
      dat(named(new TDataEdit(this), "dat")),
      tur(named(new TIntEdit(this), "tur")),
      vlr(named(new TCurrencyEdit(this), "vlr")),
      Incluir(button("Incluir", QStringLiteral("&Incluir"))),
      Excluir(button("Excluir", QStringLiteral("&Excluir"))),
      Limpar(button("Limpar", QStringLiteral("&Limpar"))),
      Sair(button("Sair", QStringLiteral("&Sair"))) {
    dat->setTag(1);
    tur->setMaxLength(1);
    tur->setDisplayFormat(QStringLiteral("0"));
    tur->setMaximumWidth(40);
    vlr->setMaximumWidth(130);
    QGroupBox* key = vkd::masterdata::group(QStringLiteral(" Competência "), this);
    auto* keyFields = new QFormLayout(key);
    keyFields->addRow(QStringLiteral("Data:"), inRow({dat}));
    keyFields->addRow(QStringLiteral("Turno:"), inRow({tur}));
    body()->addWidget(key);
    QGroupBox* entry = vkd::masterdata::group(QStringLiteral(" Lançamentos "), this);
    auto* entryFields = new QFormLayout(entry);
    entryFields->addRow(QStringLiteral("Valor:"), inRow({vlr}));
    body()->addWidget(entry);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Incluir, Excluir, Limpar, Sair}) buttons->addWidget(b);
    body()->addLayout(buttons);
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    // Zero stands for no shift entered: datExit needs a value above 0, which with one digit leaves
    // 1 to 9.
    tur->setValue(0);

    // The key needs both fields, so leaving either one looks it up, whichever is filled last.
    onExit(dat, [this] { datExit(); });
    onExit(tur, [this] { datExit(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
}

void TT_dig_outrasreceitas::activated() { dat->setFocus(); }

// Both buttons go off first, so an incomplete key or a failing query leaves neither enabled.
void TT_dig_outrasreceitas::datExit() {
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    if (!filled(dat) || tur->Value() <= 0) return;
    // Wipes the amount shown for another key; an amount already typed is reset too when the date
    // or the shift is left again.
    vkd::masterdata::setMoney(vlr, vkd::Money());
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT OR_VLR FROM VKDOUTRASREC WHERE OR_EMP = :EMP AND OR_DAT = :DAT AND OR_TUR = :TUR"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("DAT"), dateOf(dat))
        .bind(QStringLiteral("TUR"), tur->Value());
    q.open();
    if (q.eof()) {
        Incluir->setEnabled(true);
        return;
    }
    vkd::masterdata::setMoney(vlr, q.fieldByName(QStringLiteral("OR_VLR")).asMoney());
    Excluir->setEnabled(true);
}

void TT_dig_outrasreceitas::IncluirClick() {
    if (!Confirma_Operacao(op_inclusao)) return;
    {
        // The row is committed before the form is cleared; if the insert throws, LimparClick is
        // not reached and the typed values stay on the form.
        vkd::db::Transaction tx;
        vkd::db::Query q;
        q.add(QStringLiteral("INSERT INTO VKDOUTRASREC (OR_EMP, OR_DAT, OR_TUR, OR_VLR) VALUES (:EMP, :DAT, :TUR, :VLR)"));
        q.bind(QStringLiteral("EMP"), empresa_atual.str())
            .bind(QStringLiteral("DAT"), dateOf(dat))
            .bind(QStringLiteral("TUR"), tur->Value())
            .bind(QStringLiteral("VLR"), vlr->Value());
        q.execute();
        tx.commit();
    }
    LimparClick();
}

void TT_dig_outrasreceitas::ExcluirClick() {
    if (!Confirma_Operacao(op_exclusao)) return;
    {
        vkd::db::Transaction tx;
        vkd::db::Query q;
        // The key alone picks the row; the amount on the form plays no part.
        q.add(QStringLiteral("DELETE FROM VKDOUTRASREC WHERE OR_EMP = :EMP AND OR_DAT = :DAT AND OR_TUR = :TUR"));
        q.bind(QStringLiteral("EMP"), empresa_atual.str())
            .bind(QStringLiteral("DAT"), dateOf(dat))
            .bind(QStringLiteral("TUR"), tur->Value());
        q.execute();
        tx.commit();
    }
    LimparClick();
}

void TT_dig_outrasreceitas::LimparClick() {
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
    dat->setText(QString());
    // With the shift at zero, datExit stops early and both buttons stay off until a new key is
    // typed.
    tur->setValue(0);
    vkd::masterdata::setMoney(vlr, vkd::Money());
    dat->setFocus();
}
