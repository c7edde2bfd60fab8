/*
 * Gives tests a logged-in session with helpers that write instalments and cash movements, select
 * or double-click rows of a grid, and read the outcome back from the database. A test builds a row
 * with instalment, changes what it needs and stores it with insert; nothing is written before
 * that. After acting on a form it can compare documentColumn, auditRows or balances with the
 * values read earlier. The payables forms are registered only after the login has succeeded, so a
 * derived SetUp has to run this one first.
 */
#pragma once

// The list forms of the payables (reclassification, integration, approval,
// monetary update) on the demo database with the manager logged in into
// company 001, with their own rows written by each test.

#include "ledger/DocumentRows.h"
#include "masterdata/LoggedInFixture.h"
#include "payables/ListGrid.h"
#include "payables/PayablesForms.h"
#include "platform/db/Query.h"

#include <QItemSelectionModel>
#include <QTest>

namespace vkd::test {

class ListFormsTest : public LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be tested here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        registerPayablesForms();
    }

    static QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), "dd/MM/yyyy"); }
    static Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }
    // Only the digits are typed: "10/05/2020" goes in as 10052020.
    static void typeDate(QWidget* field, const char* date) { typeInto(field, QString::fromLatin1(date).remove('/')); }

    // An instalment of company 001 on type 01, bank 001.
    ledger::DocumentRow instalment(const char* supplier, const char* document, int par, const char* account,
                                   const char* value, const char* due) const {
        ledger::DocumentRow r;
        r.company = "001";
        r.supplier = QString::fromLatin1(supplier);
        r.document = QString::fromLatin1(document);
        r.instalment = par;
        r.type = "01";
        r.emitted = r.typed = d("01/01/2020");
        r.due = d(due);
        r.value = m(value);
        r.account = QString::fromLatin1(account);
        r.bank = "001";
        r.description = "DOCUMENTO DE TESTE";
        r.user = "GERENTE";
        return r;
    }
    void insert(const ledger::DocumentRow& r) { ledger::DocumentRows(db()).insert(r); }

    void movement(const char* date, const char* bank, const char* account, const char* document, int par,
                  const char* supplier, const char* settled, const char* value) {
        // The movement's own document goes to M_DOC, while M_VKD takes the document it settles.
        row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", d(date)}, {"M_BAN", bank}, {"M_CON", account},
                         {"M_DOC", document}, {"M_DES", "MOVIMENTO DE TESTE"}, {"M_VAL", m(value)},
                         {"M_FOR", supplier}, {"M_STA", "0"}, {"M_VKD", settled}, {"M_CHE", ""},
                         {"M_DAT2", QDate()}, {"M_PAR", par}, {"M_INTEG", "N"}});
    }

    // Every month row as text, to see that nothing of the balances moved.
    QString balances() const {
        db::Query q(db());
        // The fixed order makes two readings of unchanged rows give the same text, so a plain
        // string comparison is enough.
        q.add("SELECT * FROM VKDSALDO ORDER BY S_EMP, S_BAN, S_ANO, S_MES");
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            for (const QString& f : q.fieldNames()) out << q.fieldByName(f).asString();
        return out.join('|');
    }

    QString documentColumn(const char* column, const char* supplier, const char* document, int par) const {
        // A column name cannot be bound as a parameter, so it is put into the SQL text and must be
        // a plain column name; the key values are bound.
        return readText(QString("SELECT %1 FROM VKDDOCUM WHERE D_EMP = '001' AND D_FOR = :F AND D_DOC = :D AND D_PAR = :P")
                            .arg(column),
                        {{"F", supplier}, {"D", document}, {"P", par}});
    }
    qint64 auditRows() const { return countRows("AUDITORI", "A_TAB = 'VKDDOCUM' AND A_OPE = 'A'"); }

    // The list's rows whose `field` reads `text`, selected as the user would
    // (Ctrl+click on each).
    static void selectWhere(payables::ListGrid* grid, const char* field, const QString& text) {
        // The selection below adds row by row, so an earlier one has to go first. Without a match
        // nothing stays selected.
        grid->clearSelection();
        for (int r = 0; r < grid->rows(); ++r)
            if (grid->row(r).text(QString::fromLatin1(field)) == text)
                grid->selectionModel()->select(grid->model()->index(r, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static int rowWhere(const payables::ListGrid* grid, const char* field, const QString& text) {
        return grid->find([&](const payables::LookupRow& r) { return r.text(QString::fromLatin1(field)) == text; });
    }
    static void doubleClickRow(payables::ListGrid* grid, int row) {
        const QModelIndex index = grid->model()->index(row, 1);
        // Scrolling comes first because visualRect gives viewport coordinates: a row out of view
        // would put the clicks outside the visible area.
        grid->scrollTo(index);
        const QPoint centre = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    }
};

}  // namespace vkd::test
