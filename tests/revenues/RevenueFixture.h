/*
 * Prepares the database rows that the revenue tests rely on and gives them short ways to type,
 * confirm and read back. SetUp builds on the masterdata fixture, registers the forms and writes
 * two months and a small chart of accounts. A test then takes its form from the registry, types
 * into it, and checks the cash rows by count or by amount. Registration has to come before a form
 * is asked for by name.
 */
#pragma once

// The revenue forms on a fresh database with a small chart, an open month
// and the lines module's tables, driven as a user does it.

#include "masterdata/MasterdataFixture.h"
#include "platform/core/Money.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "revenues/RevenueForms.h"
#include "schema/DemoRows.h"
#include "shell/Data.h"

#include <QDate>
#include <QPushButton>

namespace vkd::test {

inline Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

class RevenueTest : public MasterdataTest {
protected:
    // The open month of the fixture: March 2024.
    static QDate day(int d) { return QDate(2024, 3, d); }

    void SetUp() override {
        MasterdataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerRevenueForms();
        // March is open and February closed. Other months have no row, which tests use as a third
        // state.
        row("VKDCOMPE", {{"C_EMP", "001"}, {"C_ANO", 2024}, {"C_MES", 3}, {"C_SIT", "AB"}});
        row("VKDCOMPE", {{"C_EMP", "001"}, {"C_ANO", 2024}, {"C_MES", 2}, {"C_SIT", "FE"}});
        // Revenue accounts and the accounts each check refuses.
        account("0103", "RECEITA INTERMUNICIPAL", "1", "0", "1");
        account("0104", "RECEITA MUNICIPAL", "1", "0", "2");
        account("0105", "RECEITA AJUSTES", "1", "0", "1");
        account("0101", "RECEITA DEPOSITADA", "0", "0", "1");
        account("0106", "RECEITA RESERVADA", "1", "1", "1");
        account("0301", "COMBUSTIVEIS", "1", "0", "3");
        account("0100", "RECEITAS (GRUPO)", "1", "0", "1");
    }

    void account(const char* code, const char* name, const char* sn, const char* re, const char* tipo) {
        row("VKDCONTA", {{"C_EM", "001"}, {"C_CO", code}, {"C_DE", name}, {"C_SN", sn}, {"C_RE", re}, {"C_TIPO", tipo}});
    }
    // SetUp does not write this row, so a test without the call runs with no parameters at all.
    void parameters(const char* alr, const QDate& competence, int tolerance) {
        row("CTBPARA2", {{"C_COD", "001"}, {"G_ALR", alr}, {"G_COM", competence}, {"G_TOL", tolerance}});
    }
    // A "REC" row as another poster left it.
    void recRow(const QDate& date, const char* account, const char* document, const char* value, int instalment = 0) {
        row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", date}, {"M_BAN", "REC"}, {"M_CON", account},
                         {"M_DOC", document}, {"M_DES", ""}, {"M_VAL", money(value)}, {"M_FOR", "      "},
                         {"M_STA", "0"}, {"M_VKD", ""}, {"M_CHE", ""}, {"M_PAR", instalment}, {"M_INTEG", "N"}});
    }
    qint64 recRows(const QDate& date) const {
        return countRows("VKDCAIXA", "M_EMP = '001' AND M_BAN = 'REC' AND M_DAT = :D", {{"D", date}});
    }
    Money recValue(const QDate& date, const char* account, const char* document) const {
        db::Query q(db());
        q.add("SELECT M_VAL FROM VKDCAIXA WHERE M_EMP = '001' AND M_BAN = 'REC' AND M_DAT = :D AND M_CON = :C AND M_DOC = :O");
        q.bind("D", date).bind("C", QString::fromLatin1(account)).bind("O", QString::fromLatin1(document));
        q.open();
        // A missing row gives -999999, an amount no test writes, so a comparison fails instead of
        // reading past the end.
        return q.eof() ? Money::fromWhole(-999999) : q.fieldByName("M_VAL").asMoney();
    }

    // Only the digits are typed, as the mask supplies the slashes: 4 March 2024 is "04032024".
    static void typeDate(QWidget* field, const QDate& d) { typeInto(field, d.toString("ddMMyyyy")); }
    void confirmAndClick(QPushButton* button, ui::Answer answer = ui::Answer::Ok) {
        // The answer must be waiting before the click, which asks for it.
        messages->answer(answer);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    template <class Form>
    Form* formNamed(const char* instance) {
        auto* form = shell::FormRegistry::instance().get<Form>(QString::fromLatin1(instance));
        // An unknown name gives null, which is returned unshown for the caller to assert on.
        if (form) showActive(*form);
        return form;
    }
};

}  // namespace vkd::test
