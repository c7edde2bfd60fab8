/*
 * Gives the register tests a logged-in program with the register open, and short ways to fill it
 * in and check the result. Set-up opens the form, the typing helpers go through its fields, and
 * the reading helpers query the tables directly, so a test can hold what the form shows against
 * what was stored. Rows can also be inserted without the form, which has to happen before the key
 * that loads them is typed. The relative dates hang on the program's clock.
 */
#pragma once

// The document register on the demo database with the manager logged in,
// driven as a user does it: type into a field and leave it, click, answer.

#include "masterdata/LoggedInFixture.h"
#include "ledger/DocumentRows.h"
#include "payables/Docum.h"
#include "payables/PayablesForms.h"
#include "platform/db/Query.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/Inteiro.h"
#include "shell/UpperCaseEdit.h"
#include "platform/core/Clock.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace vkd::test {

inline const QString kConfirmInclude = QStringLiteral("Você Confirma a Inclusão ?");
inline const QString kConfirmDelete = QStringLiteral("Você Confirma a Exclusão ?");
inline const QString kAdvancesOffered =
    QStringLiteral("Existe(m) antecipação(ões) de Pagamento(s) para esse Fornecedor.");

class DocumTest : public LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that method alone, so it is
        // looked at here before the form is opened.
        if (IsSkipped() || HasFatalFailure()) return;
        registerPayablesForms();
        // Reset before the form opens, so that an origin left by an earlier test does not carry
        // over; a test that wants another one sets it afterwards.
        origem_documento = "";
        form = open<TT_docum>("T_docum");
        ASSERT_TRUE(form);
        // What was said while opening is dropped, so a test can compare the whole message list
        // with its own.
        messages->clear();
    }
    void TearDown() override {
        form = nullptr;
        LoggedInTest::TearDown();
    }

    static QString date(const QDate& d) { return d.toString("dd/MM/yyyy"); }
    // Steps back from today by its day number less one: on the 17th it adds 1 - 17 = -16 days and
    // lands on the 1st.
    static QDate firstOfMonth() { return vkd::now().date().addDays(1 - vkd::now().date().day()); }
    static void typeDate(QWidget* field, const QDate& d) { typeInto(field, d.toString("ddMMyyyy")); }
    static void typeMoney(QWidget* field, const char* amount) { typeInto(field, QString::fromLatin1(amount)); }

    // The key of an instalment: supplier, number, instalment.
    void typeKey(const QString& supplier, const QString& document, int instalment = 1) {
        // The field is typed without the hyphen, A0002 for A-0002, while the queries below need
        // the code with it.
        typeInto(form->forn, QString(supplier).remove('-'));
        typeInto(form->ndocum, document);
        typeInto(form->par, QString::number(instalment));
    }
    // A new single document of type 01 on account 0301, bank 001.
    void typeNewDocument(const QString& supplier, const QString& document, const char* value) {
        typeKey(supplier, document);
        typeInto(form->histo, "01");
        typeDate(form->ddig, vkd::now().date());
        typeDate(form->demi, firstOfMonth());
        typeDate(form->dven, vkd::now().date().addDays(30));
        typeMoney(form->val, value);
        typeInto(form->desc, "COMPRA DE TESTE");
        typeInto(form->conta, "0301");
        typeInto(form->banco, "001");
    }
    // An other value typed into the entry: code, then amount.
    void typeOtherValue(const char* code, const char* amount) {
        typeInto(form->valores_cod, QString::fromLatin1(code));
        typeMoney(form->valores_vlr, amount);
    }

    // As the window system sends it: a click, then the double click.
    static void doubleClick(grid::StringGrid* grid, int col, int row) {
        // The row passed in counts the header rows, the model's does not: with one header row,
        // grid row 3 is model row 2.
        const QModelIndex index = grid->model()->index(row - grid->fixedRows(), col);
        // visualRect is relative to the viewport, so the cell is scrolled into view first;
        // otherwise the click could land outside it.
        grid->scrollTo(index);
        const QPoint centre = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }

    // The three buttons tell the form's state: Incluir alone for a key not yet stored, Excluir and
    // Alterar for a loaded instalment, none after the form is cleared.
    bool buttons(bool incluir, bool excluir, bool alterar) const {
        return form->Incluir->isEnabled() == incluir && form->Excluir->isEnabled() == excluir &&
               form->Alterar->isEnabled() == alterar;
    }

    // An instalment of A-0002 of `type` on account 0301, bank 341, emitted on
    // the month's first day and due today, to be written straight into the book.
    static ledger::DocumentRow instalment(const char* document, int par, const char* type, const char* value) {
        ledger::DocumentRow r;
        r.company = "001";
        r.supplier = "A-0002";
        r.document = QString::fromLatin1(document);
        r.instalment = par;
        r.type = QString::fromLatin1(type);
        r.emitted = r.typed = firstOfMonth();
        r.due = vkd::now().date();
        r.value = Money::parseOrThrow(QString::fromLatin1(value));
        r.account = "0301";
        r.bank = "341";
        r.description = "COMPRA DE TESTE";
        r.user = "GERENTE";
        return r;
    }
    // Works on its own copy, so the row passed in stays open.
    static ledger::DocumentRow paid(ledger::DocumentRow r) {
        r.status = "1";
        r.paid = firstOfMonth();
        return r;
    }
    void insert(const ledger::DocumentRow& r) { ledger::DocumentRows(db()).insert(r); }

    QString column(const QString& name, const QString& supplier, const QString& document, int instalment = 1) const {
        // A column name cannot be a bound parameter, so it is joined into the text; supplier,
        // number and instalment are bound, and the company is fixed at 001.
        return readText("SELECT " + name +
                            " FROM VKDDOCUM WHERE D_EMP = '001' AND D_FOR = :F AND D_DOC = :D AND D_PAR = :P",
                        {{"F", supplier}, {"D", document}, {"P", instalment}});
    }
    Money money(const QString& name, const QString& supplier, const QString& document, int instalment = 1) const {
        db::Query q(db());
        q.add("SELECT " + name + " AS V FROM VKDDOCUM WHERE D_EMP = '001' AND D_FOR = :F AND D_DOC = :D AND D_PAR = :P");
        q.bind("F", supplier).bind("D", document).bind("P", instalment);
        q.open();
        return q.fieldByName("V").asMoney();
    }
    qint64 instalments(const QString& supplier, const QString& document) const {
        return countRows("VKDDOCUM", "D_FOR = :F AND D_DOC = :D", {{"F", supplier}, {"D", document}});
    }
    // The texts of a column of the instalment grid, filled rows only.
    QStringList lanca2Column(int col) const {
        QStringList out;
        // Row 0 holds the headings. A row counts as filled by its instalment number, so an empty
        // amount in a filled row stays in the list as an empty text.
        for (int row = 1; row < form->Lanca2->rowCount(); ++row)
            if (!form->Lanca2->cell(TT_docum::P_PARCELA, row).isEmpty()) out << form->Lanca2->cell(col, row);
        return out;
    }

    TT_docum* form = nullptr;
};

}  // namespace vkd::test
