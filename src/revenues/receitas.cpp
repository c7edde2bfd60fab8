/*
 * Enters or deletes one revenue record per date, client and document in VKDRECEI. Leaving the
 * document runs docExit, which searches for the key and offers Incluir when it is free or Excluir
 * when it is taken. shown_ holds the key that search was made for: typing in a key field clears
 * it, and both writes compare it with the fields again before they run. A record is therefore
 * written or deleted only under a key that has been looked up.
 */
#include "revenues/receitas.h"

#include "masterdata/Widgets.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/FieldBehaviour.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MessageService.h"
#include "revenues/RevenueTexts.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Generic.h"
#include "shell/LookupCallers.h"
#include "shell/UpperCaseEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using vkd::masterdata::descriptionPanel;
using vkd::masterdata::inRow;
using vkd::masterdata::named;
namespace texts = vkd::revenues::texts;

// cli's mask keeps its hyphen in the text; cliExit cuts the code after the second character and
// docExit tests for a lone "-", so both rely on that.
TT_receitas::TT_receitas(QWidget* parent)
    : RevenueForm(QStringLiteral("T_receitas"), texts::tituloReceitas, parent),
      dat(named(new TDataEdit(this), "dat")),
      des_dat(named(descriptionPanel(this, 140), "des_dat")),
      cli(named(new vkd::ui::MaskedEdit(QStringLiteral(">c-9999;1; "), this), "cli")),
      b_fornec(named(vkd::masterdata::speedButton(QStringLiteral("Consulta Clientes"), this), "b_fornec")),
      des_cli(named(descriptionPanel(this, 300), "des_cli")),
      doc(named(new vkd::shell::UpperCaseEdit(10, this), "doc")),
      des(named(new vkd::ui::FieldBehaviour<QLineEdit>(this), "des")),
      val(named(new TCurrencyEdit(this), "val")),
      Incluir(button("Incluir", QStringLiteral("&Incluir"))),
      Excluir(button("Excluir", QStringLiteral("&Excluir"))),
      Limpar(button("Limpar", QStringLiteral("&Limpar"))),
      Sair(button("Sair", QStringLiteral("&Sair"))) {
    cli->setMaximumWidth(80);
    doc->setMaximumWidth(110);
    des->setMaxLength(40);  // as typed: only the document is upper case
    des->setMinimumWidth(320);
    val->setMaximumWidth(130);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Competência:"), inRow({dat, des_dat}));
    fields->addRow(QStringLiteral("Cliente:"), inRow({cli, b_fornec, des_cli}));
    fields->addRow(QStringLiteral("Documento:"), inRow({doc}));
    fields->addRow(QStringLiteral("Descrição:"), inRow({des}));
    fields->addRow(QStringLiteral("Valor:"), inRow({val}));
    body()->addLayout(fields);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Incluir, Excluir, Limpar, Sair}) buttons->addWidget(b);
    body()->addLayout(buttons);
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);

    onExit(dat, [this] { datExit(); });
    onExit(cli, [this] { cliExit(); });
    onExit(doc, [this] { docExit(); });
    // textEdited is emitted for the user's typing and not for setText, so code that fills these
    // fields does not disable the buttons. The casts give the three different widget types the one
    // type the list needs.
    for (QLineEdit* key : {static_cast<QLineEdit*>(dat), static_cast<QLineEdit*>(cli), static_cast<QLineEdit*>(doc)})
        connect(key, &QLineEdit::textEdited, this, [this] { keyEdited(); });
    setLookup(cli, [this] { b_fornecClick(); });
    setLookupButton(b_fornec, [this] { b_fornecClick(); });
    onClick(Incluir, [this] { IncluirClick(); });
    onClick(Excluir, [this] { ExcluirClick(); });
    onClick(Limpar, [this] { LimparClick(); });
    onClick(Sair, [this] { SairClick(); });
    // After a choice cliExit completes and names the client, and the document is the next field.
    // The look-up's name and the letter B must match those in b_fornecClick.
    vkd::shell::LookupCallers::registerCaller(QStringLiteral("T_con_cliente"), u'B', cli, [this] { cliExit(); }, doc);
}

void TT_receitas::activated() { dat->setFocus(); }

void TT_receitas::datExit() {
    des_dat->clear();
    if (!filled(dat)) return;
    const QDate date = dateOf(dat);
    // dayOfWeek runs from 1 for Monday to 7 for Sunday; the remainder turns 7 into 0, so the table
    // must begin with Sunday. Wednesday is 3 and stays 3.
    if (date.isValid()) des_dat->setText(texts::diasDaSemana[date.dayOfWeek() % 7]);
}

// Completes the code, then looks up the name; an unknown client is reported, emptied and given the
// focus again.
void TT_receitas::cliExit() {
    des_cli->clear();
    const QString typed = cli->text();
    // A blank first position counts as no client, and the search is skipped.
    if (typed.isEmpty() || typed.at(0) == QLatin1Char(' ')) return;
    // A-12 becomes A-0012.
    cli->setText(typed.left(2) + Zeros_Esquerda(typed.mid(2, 4), 4));
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT C_NOM FROM RECCLIEN WHERE C_EMP = :EMP AND C_COD = :COD"));
    // Clients are looked up under empresa_cadastros, while the revenue records are kept under
    // empresa_atual.
    q.bind(QStringLiteral("EMP"), empresa_cadastros.str()).bind(QStringLiteral("COD"), cli->text());
    q.open();
    if (!q.eof()) {
        des_cli->setText(q.fieldByName(QStringLiteral("C_NOM")).asString());
        return;
    }
    vkd::ui::showMessage(texts::clienteNaoEncontrado);
    cli->setText(QString());
    vkd::ui::returnFocus(cli);
}

void TT_receitas::b_fornecClick() { vkd::shell::openLookup(QStringLiteral("T_con_cliente"), u'B', this); }

// Search, insert and delete all take the document through here, so spaces typed around it cannot
// make a second key.
QString TT_receitas::documentKey(const QString& typed) { return Completa_Espacos(typed.trimmed(), 10); }

TT_receitas::Key TT_receitas::typedKey() const { return {dateOf(dat), cli->text(), documentKey(doc->text())}; }

// Withdraws the last search: without shown_ neither write runs until docExit has searched again.
void TT_receitas::keyEdited() {
    shown_.reset();
    Incluir->setEnabled(false);
    Excluir->setEnabled(false);
}

void TT_receitas::docExit() {
    keyEdited();
    // An untouched client field still holds the hyphen of its mask, so it is compared with "-" and
    // not with an empty text.
    if (!filled(dat) || cli->text().trimmed() == QLatin1String("-") || doc->text().trimmed().isEmpty()) return;
    const Key key = typedKey();
    if (!key.date.isValid()) return;
    vkd::db::Query q;
    q.add(QStringLiteral("SELECT R_DES, R_VAL FROM VKDRECEI"));
    q.add(QStringLiteral("WHERE R_EMP = :EMP AND R_DAT = :DAT AND R_CLI = :CLI AND R_DOC = :DOC"));
    q.bind(QStringLiteral("EMP"), empresa_atual.str())
        .bind(QStringLiteral("DAT"), key.date)
        .bind(QStringLiteral("CLI"), key.client)
        .bind(QStringLiteral("DOC"), key.document);
    q.open();
    // Set only after the query has opened, so a search that fails by an exception leaves no key
    // accepted.
    shown_ = key;
    // A free key leaves the description and amount as they are, ready for input; a found record
    // overwrites both.
    if (q.eof()) {
        Incluir->setEnabled(true);
        return;
    }
    des->setText(q.fieldByName(QStringLiteral("R_DES")).asString());
    vkd::masterdata::setMoney(val, q.fieldByName(QStringLiteral("R_VAL")).asMoney());
    Excluir->setEnabled(true);
}

void TT_receitas::IncluirClick() {
    const Key key = typedKey();
    // Catches a key changed by code, which emits no textEdited: after a client taken from the
    // look-up, shown_ still holds the old one and nothing is written. An empty shown_ differs from
    // every key.
    if (shown_ != key) return;
    if (!Confirma_Operacao(op_inclusao)) return;
    {
        vkd::db::Transaction tx;
        vkd::db::Query q;
        q.add(QStringLiteral("INSERT INTO VKDRECEI (R_EMP, R_DAT, R_CLI, R_DOC, R_DES, R_VAL)"));
        q.add(QStringLiteral("VALUES (:EMP, :DAT, :CLI, :DOC, :DES, :VAL)"));
        q.bind(QStringLiteral("EMP"), empresa_atual.str())
            .bind(QStringLiteral("DAT"), key.date)
            .bind(QStringLiteral("CLI"), key.client)
            .bind(QStringLiteral("DOC"), key.document)
            .bind(QStringLiteral("DES"), des->text())
            .bind(QStringLiteral("VAL"), val->Value());
        q.execute();
        tx.commit();
    }
    // The next entry is usually of the same date and client.
    const QString date = dat->text();
    const QString client = cli->text();
    LimparClick();
    dat->setText(date);
    datExit();
    cli->setText(client);
    doc->setFocus();
}

// Deletes by the full key that docExit found. Declining the question still clears the form,
// whereas declining in IncluirClick keeps the entry.
void TT_receitas::ExcluirClick() {
    const Key key = typedKey();
    if (shown_ != key) return;
    if (Confirma_Operacao(op_exclusao)) {
        vkd::db::Transaction tx;
        vkd::db::Query q;
        q.add(QStringLiteral("DELETE FROM VKDRECEI WHERE R_EMP = :EMP AND R_DAT = :DAT AND R_CLI = :CLI AND R_DOC = :DOC"));
        q.bind(QStringLiteral("EMP"), empresa_atual.str())
            .bind(QStringLiteral("DAT"), key.date)
            .bind(QStringLiteral("CLI"), key.client)
            .bind(QStringLiteral("DOC"), key.document);
        q.execute();
        tx.commit();
    }
    LimparClick();
}

// Starts with keyEdited because emptying the fields by code does not trigger it, and the buttons
// would stay enabled over a blank form.
void TT_receitas::LimparClick() {
    keyEdited();
    dat->setText(QString());
    des_dat->clear();
    cli->setText(QString());
    des_cli->clear();
    doc->clear();
    des->clear();
    vkd::masterdata::setMoney(val, vkd::Money());
    dat->setFocus();
}
