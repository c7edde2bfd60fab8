// The ticket-office import: the day's list, the rows and day columns an
// import writes, the reversal that restores them, the rerun guard (also
// between two users), and the refusals that leave nothing.

#include "RevenueFixture.h"

#include "ledger/DayColumn.h"
#include "ledger/MonthRow.h"
#include "ledger/PostingRefused.h"
#include "ledger/PostingService.h"
#include "platform/grid/StringGrid.h"
#include "revenues/ImportTexts.h"
#include "revenues/TicketOffice.h"
#include "revenues/imp_bilheteria.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/FormRegistry.h"
#include "ledger/LedgerTexts.h"
#include "treasury/MonthCarry.h"
#include "treasury/Saldo.h"
#include "treasury/TreasuryTexts.h"
#include "support/AnotherUser.h"

#include <functional>

namespace {

using namespace vkd::test;
using vkd::Money;
namespace texts = vkd::revenues::texts;
namespace ticket = vkd::revenues::ticket;

// Fixture for the ticket-office import form. It sets up four offices and their lines for days in
// March 2024, drives the form through process(), and reads back movements, day columns and the
// books as a whole.
class TicketImport : public RevenueTest {
protected:
    void SetUp() override {
        RevenueTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Two of the banks named by the offices exist. Office 000030 names none and 000040 names
        // one that is not registered, so both must be refused.
        for (const char* bank : {"001", "237"}) row("VKDBANCO", {{"B_EM", "001"}, {"B_CO", bank}, {"B_DE", "BANCO"}});
        office("000012", "001");
        office("000020", "237");
        office("000030", "");
        office("000040", "998");  // no such bank
        // The lines of office 000012 cover a cash sale, two card sales, a withdrawal, two total
        // lines and an adjustment. They are inserted out of account order, which lets the list
        // show its own sorting.
        line("000012", 1, "0103", 1, "", "PASSAGENS GUICHE 1", "2450.00");
        line("000012", 2, "0101", 6, "4", "CARTAO DE CREDITO BANDEIRA QUATRO COM TEXTO LONGO", "830.00");
        line("000012", 3, "0101", 7, "2", "CARTAO DE DEBITO", "412.50");
        line("000012", 4, "0301", 10, "", "SAIDA DE CAIXA", "180.00");
        line("000012", 5, "9002", 4, "", "TOTAL", "3512.50");
        line("000012", 6, "9004", 4, "", "TOTAL CARTOES", "1242.50");
        line("000012", 7, "0104", 1, "", "AJUSTE", "99.00");  // P_REC2 "S", P_DES5 (P_SN9) "N": left out
        line("000020", 1, "0103", 1, "", "PASSAGENS", "100.00");
        // The offices without a usable bank have their lines on days 6 and 7, so they do not get
        // in the way of the imports of day 5.
        line("000030", 1, "0101", 4, "", "OUTRAS", "10.00", day(6));
        line("000040", 1, "0101", 4, "", "OUTRAS", "10.00", day(7));
        form = new Timp_bilheteria;
        showActive(*form);
        messages->clear();
    }
    void TearDown() override {
        // The form is deleted before the base fixture tears down. If SetUp stopped early the
        // pointer is still null, and deleting null does nothing.
        delete form;
        RevenueTest::TearDown();
    }
    void office(const char* code, const char* bank) {
        vkd::schema::Row r{{"A_COD", code}, {"P_BANCO", bank}, {"P_REC1", "0103"}, {"P_REC2", "0104"},
                           {"P_DES1", "0301"}, {"P_DES5", "0104"}};
        // Twelve yes or no settings, all S but the ninth. That one keeps the 0104 adjustment out
        // of the import.
        for (int i = 1; i <= 12; ++i) r.push_back({QStringLiteral("P_SN%1").arg(i), i == 9 ? "N" : "S"});
        row("BILAGENT", r);
    }
    void line(const char* office, int seq, const char* account, int kind, const char* brand, const char* text,
              const char* value, const QDate& date = day(5)) {
        row("BILDETALHES", {{"D_EMP", "001"}, {"D_DAT", date}, {"D_BIL", office}, {"D_CON", account}, {"D_SEQ", seq},
                            {"D_TIP", kind}, {"D_OBS", brand}, {"D_DES", text}, {"D_VLR", money(value)}});
    }
    // Types the date and the office range, then clicks processar to list the day. Empty limits
    // take in all offices. An import or a reversal works on this list, so it must be called again
    // after each of them.
    void process(const QDate& date, const char* first = "", const char* last = "") {
        typeDate(form->dat, date);
        typeInto(form->bil1, QString::fromLatin1(first));
        typeInto(form->bil2, QString::fromLatin1(last));
        QTest::mouseClick(form->processar, Qt::LeftButton);
    }
    // Reads one column of a bank's March 2024 row. The column name is put into the SQL text
    // because a name cannot be bound as a parameter.
    Money column(const char* bank, const char* name) const {
        vkd::db::Query q(db());
        q.add(QStringLiteral("SELECT %1 AS V FROM VKDSALDO WHERE S_EMP = '001' AND S_BAN = :B AND S_ANO = 2024 "
                             "AND S_MES = 3").arg(QString::fromLatin1(name)));
        q.bind("B", QString::fromLatin1(bank));
        q.open();
        // A missing row gives an amount no test expects, so it cannot be mistaken for a row that
        // holds zero.
        return q.eof() ? Money::fromWhole(-999999) : q.fieldByName("V").asMoney();
    }
    // Reads one column of an imported movement. Its document is B, the office, a dash and the
    // line's sequence, as in B000012-2, and M_PAR = -1 marks it as written by the import.
    QString movement(const char* bank, const char* document, const char* column) const {
        return readText(QStringLiteral("SELECT %1 FROM VKDCAIXA WHERE M_BAN = :B AND M_DOC = :D AND M_PAR = -1")
                            .arg(QString::fromLatin1(column)),
                        {{"B", QString::fromLatin1(bank)}, {"D", QString::fromLatin1(document)}});
    }
    // The movement book and the month rows as text, row by row, every
    // column; a day column of 0 reads as a missing row's.
    QString books() const {
        // Two of these texts are equal when the money stands the same in both tables, which lets a
        // test compare the books before and after an operation without listing each column.
        QStringList out;
        vkd::db::Query m(db());
        m.add(QStringLiteral("SELECT M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_DES, M_VAL, M_VKD, M_PAR FROM VKDCAIXA"));
        // The fixed order matters: without it the same rows could come back in another sequence
        // and look like a change.
        m.add(QStringLiteral("ORDER BY M_EMP, M_DAT, M_BAN, M_CON, M_DOC, M_PAR"));
        m.open();
        for (; !m.eof(); m.next()) {
            QStringList f;
            for (const char* c : {"M_EMP", "M_DAT", "M_BAN", "M_CON", "M_DOC", "M_DES", "M_VKD", "M_PAR"})
                f << m.fieldByName(QString::fromLatin1(c)).asString().trimmed();
            out << f.join(u'|') + u'|' + m.fieldByName("M_VAL").asMoney().format(u"0.00");
        }
        vkd::db::Query s(db());
        s.add(QStringLiteral("SELECT * FROM VKDSALDO ORDER BY S_EMP, S_BAN, S_ANO, S_MES"));
        s.open();
        for (; !s.eof(); s.next()) {
            const vkd::ledger::MonthRow r = vkd::ledger::readMonthRow(s);
            QStringList f{r.key.company, r.key.bank, r.opening.format(u"0.00")};
            // Zero day columns are skipped, so a column that was filled and then reversed reads
            // like one that was never touched.
            for (const QString& c : vkd::ledger::dayColumns())
                if (!vkd::ledger::columnValue(r, c).isZero()) f << c + u'=' + vkd::ledger::columnValue(r, c).format(u"0.00");
            if (f.size() > 3 || !r.opening.isZero()) out << f.join(u'|');
        }
        return out.join(u'\n');
    }
    // Counts the imported movements of a day. It finds them by M_PAR = -1, so movements typed by
    // hand do not count.
    qint64 imported(const QDate& date = day(5)) const {
        return countRows("VKDCAIXA", "M_PAR = -1 AND M_DAT = :D", {{"D", date}});
    }
    Timp_bilheteria* form = nullptr;
};

TEST_F(TicketImport, TheListLeavesOutTheModulesTotalsAndSumsReceiptsAndExpenses) {
    process(day(5));
    const auto* g = form->DBGrid1;
    int rows = 0;
    for (int r = 1; r < g->rowCount(); ++r)
        if (!g->cell(Timp_bilheteria::G_BILHET, r).isEmpty()) ++rows;
    // Five lines of office 000012 and one of 000020. The 0104 adjustment is listed here although
    // the import leaves it out.
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(g->findRow(Timp_bilheteria::G_CONTA, "9002"), -1);
    EXPECT_EQ(g->findRow(Timp_bilheteria::G_CONTA, "9004"), -1);
    // By office, account and sequence.
    EXPECT_EQ(g->cell(Timp_bilheteria::G_CLASSIFICACAO, 1), "CARTAO DE CRÉDITO");
    EXPECT_EQ(g->cell(Timp_bilheteria::G_RECEITA, 1), "830.00");
    EXPECT_EQ(g->cell(Timp_bilheteria::G_DESCRICAO, 3), "RECEITA INTERMUNICIPAL");
    // Row 5 is the withdrawal, after two 0101 lines, one 0103 and the 0104 adjustment. An expense
    // leaves the receipt cell empty.
    EXPECT_EQ(g->cell(Timp_bilheteria::G_DESPESA, 5), "180.00");
    EXPECT_TRUE(g->cell(Timp_bilheteria::G_RECEITA, 5).isEmpty());
    EXPECT_EQ(g->cell(Timp_bilheteria::G_BILHET, 6), "000020");
    EXPECT_EQ(g->cell(Timp_bilheteria::G_BANCO, 6), "237");
    // 830.00 + 412.50 + 2,450.00 + 99.00 + 100.00 = 3,891.50, with the adjustment counted and the
    // two total lines not.
    EXPECT_EQ(form->rec->Value(), money("3891.50"));
    EXPECT_EQ(form->des->Value(), money("180.00"));
    EXPECT_TRUE(form->gravar->isEnabled());

    // A retyped date drops the list: nothing of the old day can be written.
    typeDate(form->dat, day(5));
    EXPECT_FALSE(form->gravar->isEnabled());
    EXPECT_FALSE(form->Excluir->isEnabled());
    EXPECT_EQ(form->rec->Value(), Money());
    EXPECT_TRUE(form->DBGrid1->cell(Timp_bilheteria::G_BILHET, 1).isEmpty());
}

TEST_F(TicketImport, ImportThenReversalRestoresEveryDayColumn) {
    // Bank 237 already has a month row with the day's other deposits.
    vkd::schema::Row saldo{{"S_EMP", "001"}, {"S_BAN", "237"}, {"S_ANO", 2024}, {"S_MES", 3}, {"S_STA", "1"},
                           {"S_SAL", money("1000")}};
    row("VKDSALDO", saldo);
    // The 50.00 already in the day's column shows that an import adds to it and a reversal
    // subtracts, where overwriting or clearing would lose it.
    exec("UPDATE VKDSALDO SET S_DEP05 = :V WHERE S_BAN = '237'", {{"V", money("50")}});

    process(day(5));
    confirmAndClick(form->gravar);
    EXPECT_TRUE(messages->saw(texts::importacaoSucesso));
    // Six lines were listed, but the adjustment is not posted.
    EXPECT_EQ(imported(), 5);
    EXPECT_EQ(countRows("VKDCAIXA", "M_CON IN ('9002', '9004') OR M_CON = '0104'"), 0);

    // "REC" rows and bank rows.
    EXPECT_EQ(movement("REC", "B000012-1", "M_DES"), ".");
    EXPECT_EQ(movement("REC", "B000012-1", "M_VKD"), "");
    // In both card rows M_VKD opens with the line's kind and brand, 6 and 4 here and 7 and 2
    // below. Cash and withdrawal rows leave it empty.
    EXPECT_EQ(movement("001", "B000012-2", "M_VKD"), "643.20");
    EXPECT_EQ(movement("001", "B000012-3", "M_VKD"), "722.50");
    EXPECT_EQ(movement("001", "B000012-4", "M_VKD"), "");
    const QString longDescription = movement("001", "B000012-2", "M_DES");
    // The dot takes one of the 40 characters, so 39 of the description remain.
    EXPECT_EQ(longDescription, ".CARTAO DE CREDITO BANDEIRA QUATRO COM T");
    EXPECT_LE(longDescription.size(), 40);
    EXPECT_EQ(movement("001", "B000012-4", "M_DES"), ".SAIDA DE CAIXA");

    // The first import of the month creates the office bank's row with zeros.
    EXPECT_EQ(column("001", "S_STA"), Money());
    EXPECT_EQ(column("001", "S_SAL"), Money());
    // 2,450.00 + 830.00 + 412.50 = 3,692.50. The cash sale belongs to the office bank's day column
    // even though its movement stands under REC.
    EXPECT_EQ(column("001", "S_DEP05"), money("3692.50"));  // "REC" amount included
    EXPECT_EQ(column("001", "S_SAQ05"), money("180.00"));
    // The neighbouring day stays at zero, so the amounts went to the column of day 5 alone.
    EXPECT_EQ(column("001", "S_DEP04"), Money());
    EXPECT_EQ(column("237", "S_DEP05"), money("150.00"));

    // A second import of the day, also of other offices only, is refused.
    for (const char* first : {"", "000020"}) {
        messages->clear();
        process(day(5), first, first);
        confirmAndClick(form->gravar);
        EXPECT_EQ(messages->texts(), QStringList{texts::movimentoJaImportado}) << first;
        EXPECT_EQ(imported(), 5);
    }

    process(day(5));
    confirmAndClick(form->Excluir);
    EXPECT_TRUE(messages->saw(texts::exclusaoSucesso));
    EXPECT_EQ(imported(), 0);
    EXPECT_EQ(column("001", "S_DEP05"), Money());
    EXPECT_EQ(column("001", "S_SAQ05"), Money());
    // 150.00 less the imported 100.00 gives back the 50.00 that was there before, and the opening
    // is untouched.
    EXPECT_EQ(column("237", "S_DEP05"), money("50.00"));
    EXPECT_EQ(column("237", "S_SAL"), money("1000"));
}

TEST_F(TicketImport, AReversalTakesBackWhatTheImportPostedFromWhereItPostedIt) {
    // Bank 237 has the day's other deposits before the import.
    row("VKDSALDO", {{"S_EMP", "001"}, {"S_BAN", "237"}, {"S_ANO", 2024}, {"S_MES", 3}, {"S_STA", "1"},
                     {"S_SAL", money("1000")}, {"S_DEP05", money("50")}});
    // Taken before the import, as the state the reversal has to reach.
    const QString before = books();
    process(day(5));
    confirmAndClick(form->gravar);
    ASSERT_EQ(column("001", "S_DEP05"), money("3692.50"));
    ASSERT_EQ(column("237", "S_DEP05"), money("150.00"));

    // After the import the office moves to bank 237, an expense account
    // becomes a revenue account and a card account leaves the chart.
    exec("UPDATE BILAGENT SET P_BANCO = '237' WHERE A_COD = '000012'");
    exec("UPDATE VKDCONTA SET C_TIPO = '1' WHERE C_CO = '0301'");
    exec("DELETE FROM VKDCONTA WHERE C_CO = '0101'");
    process(day(5));
    messages->clear();
    confirmAndClick(form->Excluir);
    EXPECT_TRUE(messages->saw(texts::exclusaoSucesso));
    EXPECT_EQ(imported(), 0);
    // The records go with the movements they describe, so the day can be imported again.
    EXPECT_EQ(countRows("VKDBILDEP"), 0);
    // Every day column and movement as before the import (bank 001's row,
    // which the import created, holds zeros).
    EXPECT_EQ(books(), before);
    EXPECT_EQ(column("001", "S_DEP05"), Money());
    EXPECT_EQ(column("001", "S_SAQ05"), Money());
}

TEST_F(TicketImport, RecalculatingAnOfficeBanksMonthKeepsWhatTheImportDepositedThere) {
    const QString before = books();
    process(day(5));
    confirmAndClick(form->gravar);
    ASSERT_EQ(column("001", "S_DEP05"), money("3692.50"));  // the "REC" row's 2,450.00 included
    // The books right after the import: recalculating must arrive at the same figures.
    const QString imported = books();

    // "&Recalcular" of the balance sheet, on each office bank's month.
    for (const char* bank : {"001", "237"}) {
        SCOPED_TRACE(bank);
        // A new sheet for each bank, closed at the end of the round, so nothing typed for the
        // first bank is left for the second.
        TT_saldo sheet;
        showActive(sheet);
        typeInto(sheet.ano, "2024");
        typeInto(sheet.mes, "03");
        typeInto(sheet.banco, QString::fromLatin1(bank));
        ASSERT_TRUE(sheet.Recalcular->isEnabled());
        messages->clear();
        QTest::mouseClick(sheet.Recalcular, Qt::LeftButton);
        EXPECT_EQ(messages->texts(), QStringList{vkd::treasury::texts::fimRecalculo});
        // Adding up bank 001's own movements alone would give 830.00 + 412.50 = 1,242.50 and lose
        // the cash sale under REC. Its deposits must stay at 3,692.50.
        EXPECT_EQ(books(), imported);
    }

    // The balance sheet had taken the focus, so the import form is made active again before typing
    // into it.
    showActive(*form);
    process(day(5));
    messages->clear();
    confirmAndClick(form->Excluir);
    EXPECT_TRUE(messages->saw(texts::exclusaoSucesso));
    EXPECT_EQ(column("001", "S_DEP05"), Money());
    EXPECT_EQ(column("237", "S_DEP05"), Money());
    // A recalculation that altered the column would leave a remainder here after the reversal.
    EXPECT_EQ(books(), before);
}

TEST_F(TicketImport, AReversalThatCannotFindWhatItMustTakeBackWritesNothing) {
    struct Case {
        const char* what;
        const char* breaks;
        QString refusal;
    };
    // The first case removes the row the amounts must be taken from, the second the record of what
    // one movement deposited. Each refusal names the bank or document concerned.
    const Case cases[] = {
        {"the month row is gone", "DELETE FROM VKDSALDO WHERE S_BAN = '001'", texts::bancoSemSaldo("001", day(5))},
        {"a row without its record", "DELETE FROM VKDBILDEP WHERE BD_DOC = 'B000012-2'",
         texts::depositoSemRegistro("B000012-2")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        process(day(5));
        confirmAndClick(form->gravar);
        ASSERT_EQ(imported(), 5);
        exec(QString::fromLatin1(c.breaks));
        // Taken after the damage, so the comparison shows that the refused reversal did not take
        // back some of the movements before it stopped.
        const QString broken = books();
        process(day(5));
        messages->clear();
        confirmAndClick(form->Excluir);
        EXPECT_EQ(messages->last(), c.refusal);
        EXPECT_FALSE(messages->saw(texts::exclusaoSucesso));
        EXPECT_EQ(books(), broken);
        // Empties the tables for the next case, whose import would otherwise be refused as already
        // done.
        for (const char* table : {"VKDCAIXA", "VKDBILDEP", "VKDSALDO"}) exec(QStringLiteral("DELETE FROM ") + table);
    }
}

// March closed by another clerk, bank 001 carrying its final into April:
// the day 05/03 (3,280.00 in, 180.00 out) is neither imported nor, once
// imported, reversed, whether the month closed after the day was listed or
// before its date was typed; March's final stays what April opens with.
TEST_F(TicketImport, ADayOfAMonthThatIsNotOpenIsNeitherImportedNorReversed) {
    // Without the debit card line the day brings in 2,450.00 + 830.00 = 3,280.00.
    exec("DELETE FROM BILDETALHES WHERE D_BIL = '000012' AND D_SEQ = 3");
    vkd::ledger::insertMonthRowIfMissing(db(), {"001", "001", 2024, 3}, money("1000.00"));
    const vkd::treasury::CarryRule rule{"001", "001", false};
    // The month is closed through a second connection, so the form learns of it from the database
    // and not from its own state.
    vkd::db::Connection& other = openConnection();
    // For March this is the computed final balance and for any other month the stored opening, so
    // months 3 and 4 can be compared. A missing row gives an amount no check expects.
    const auto finalOf = [this](int month) {
        const auto row = vkd::ledger::loadMonthRow(db(), {"001", "001", 2024, month});
        return row ? (month == 3 ? Saldo_Final_Mes(*row) : row->opening) : Money::fromWhole(-999999);
    };
    // Tries the forbidden operation in three ways: by the button of a day already listed, by
    // typing the date again, and by calling the services directly. The button comes first, because
    // typing the date drops the list it needs.
    const auto refusedEverywhere = [&](QPushButton* button) {
        const QString before = books();
        confirmAndClick(button);
        EXPECT_EQ(messages->last(), vkd::ledger::texts::mesNaoAberto);
        EXPECT_EQ(books(), before);
        messages->clear();
        typeDate(form->dat, day(5));
        EXPECT_EQ(messages->texts(), QStringList{vkd::ledger::texts::mesNaoAberto});
        // The refused date is cleared. The slashes belong to the field's mask, so they are removed
        // before testing for emptiness.
        EXPECT_TRUE(form->dat->text().remove('/').trimmed().isEmpty());
        EXPECT_FALSE(form->processar->isEnabled());
        vkd::ledger::PostingService posting(vkd::ledger::PostingOptions::ticketOffice());
        // The lines are read straight from the database, so the services are tested with real
        // lines and without the form's own checks.
        const auto lines = ticket::dayLines(db(), {"001", day(5), "000012", "000012"});
        for (const auto& service : std::vector<std::function<void()>>{
                 [&] { ticket::importDay(posting, "001", day(5), lines); },
                 [&] { ticket::reverseDay(posting, "001", day(5)); }}) {
            try {
                service();
                // Reached when the service did not throw. It records a failure and goes on, so the
                // other service is still tried.
                ADD_FAILURE() << "not refused";
            } catch (const vkd::ledger::PostingRefused& e) {
                EXPECT_EQ(e.text(), vkd::ledger::texts::mesNaoAberto);
            }
        }
        EXPECT_EQ(books(), before);
    };

    process(day(5), "000012", "000012");
    ASSERT_TRUE(form->gravar->isEnabled());
    // Closed after the day was listed: the enabled button relies on a state that no longer holds,
    // so the check must be made again when writing.
    ASSERT_TRUE(vkd::treasury::closeMonth(other, rule, {2024, 3}));
    ASSERT_EQ(finalOf(4), money("1000.00"));
    refusedEverywhere(form->gravar);
    EXPECT_EQ(imported(), 0);
    EXPECT_EQ(finalOf(3), money("1000.00"));
    // An import that slipped through would have moved March to 4,100.00 while April still opened
    // with 1,000.00.
    EXPECT_EQ(finalOf(4), money("1000.00"));

    // March open again: imported, then closed while the day is listed for
    // its reversal.
    vkd::treasury::openMonth(db(), rule, {2024, 3});
    process(day(5), "000012", "000012");
    confirmAndClick(form->gravar);
    ASSERT_TRUE(messages->saw(texts::importacaoSucesso));
    // 1,000.00 + 3,280.00 - 180.00 = 4,100.00.
    ASSERT_EQ(finalOf(3), money("4100.00"));
    process(day(5), "000012", "000012");
    ASSERT_TRUE(form->Excluir->isEnabled());
    ASSERT_TRUE(vkd::treasury::closeMonth(other, rule, {2024, 3}));
    ASSERT_EQ(finalOf(4), money("4100.00"));
    refusedEverywhere(form->Excluir);
    // The cash sale, the credit card sale and the withdrawal are still there after the refused
    // reversal.
    EXPECT_EQ(imported(), 3);
    EXPECT_EQ(finalOf(3), money("4100.00"));
    EXPECT_EQ(finalOf(4), money("4100.00"));
}

TEST_F(TicketImport, ImportAndReversalWriteNothingOfTheTicketOfficesTables) {
    // The ticket-office module's table refuses every write, as a read-only
    // grant or a trigger of that module would.
    if (TestDatabase::backend() == TestBackend::Sqlite) {
        // Raising ABORT makes the whole statement fail, so an update of an office row would
        // surface as a failed import. SQLite fires this trigger for each row changed.
        exec("CREATE TRIGGER BILAGENT_SO_LEITURA BEFORE UPDATE ON BILAGENT BEGIN SELECT RAISE(ABORT, 'somente leitura'); END");
    } else {
        // PostgreSQL needs the function before the trigger that calls it. The body is a quoted
        // string, hence the doubled quotes inside. The trigger below fires per statement, so even
        // a write that matches no row is refused.
        exec("CREATE OR REPLACE FUNCTION bilagent_so_leitura() RETURNS trigger LANGUAGE plpgsql AS "
             "'BEGIN RAISE EXCEPTION ''somente leitura''; END'");
        exec("CREATE TRIGGER BILAGENT_SO_LEITURA BEFORE INSERT OR UPDATE OR DELETE ON BILAGENT "
             "FOR EACH STATEMENT EXECUTE PROCEDURE bilagent_so_leitura()");
    }
    process(day(5));
    confirmAndClick(form->gravar);
    EXPECT_TRUE(messages->saw(texts::importacaoSucesso));
    EXPECT_EQ(imported(), 5);
    process(day(5));
    confirmAndClick(form->Excluir);
    EXPECT_TRUE(messages->saw(texts::exclusaoSucesso));
    EXPECT_EQ(imported(), 0);
}

TEST_F(TicketImport, AnOfficeWithoutARegisteredBankStopsTheImport) {
    struct Case {
        QDate date;
        const char* office;
    };
    // One office with an empty bank and one whose bank is not registered lead to the same refusal.
    for (const Case& c : {Case{day(6), "000030"}, Case{day(7), "000040"}}) {
        process(c.date);
        // The button is enabled although the import cannot succeed: the bank is checked when
        // importing, not when listing.
        ASSERT_TRUE(form->gravar->isEnabled());
        messages->clear();
        confirmAndClick(form->gravar);
        EXPECT_EQ(messages->last(), texts::bilheteriaSemBanco(QString::fromLatin1(c.office), texts::nadaImportado));
        EXPECT_EQ(imported(c.date), 0);
    }
    // No month row was created for the unknown bank either.
    EXPECT_EQ(countRows("VKDSALDO"), 0);
}

TEST_F(TicketImport, ADayOfManyLinesIsImportedInAsManyStatementsAsADayOfFew) {
    // The first import of the month creates the banks' rows; the days
    // measured after it find them.
    process(day(5));
    confirmAndClick(form->gravar);
    ASSERT_EQ(imported(), 5);
    struct Case {
        int day;
        int rounds;  // of a passenger sale, a card sale and a withdrawal of office 000012 and a sale of 000020
    };
    std::vector<quint64> statements;
    // One round against thirty, so 4 movements against 120. Equal counts mean that the statements
    // do not depend on the number of lines.
    for (const Case& c : {Case{8, 1}, Case{9, 30}}) {
        for (int r = 0; r < c.rounds; ++r) {
            // Sequences are 1 to 3 in the first round and 88 to 90 in the thirtieth, so no line of
            // an office repeats a number on the same day.
            line("000012", 3 * r + 1, "0103", 1, "", "PASSAGENS", "10.00", day(c.day));
            line("000012", 3 * r + 2, "0101", 6, "1", "CARTAO", "2.50", day(c.day));
            line("000012", 3 * r + 3, "0301", 10, "", "SAIDA", "1.25", day(c.day));
            line("000020", r + 1, "0103", 1, "", "PASSAGENS", "4.00", day(c.day));
        }
        // Counting starts after the lines are inserted and takes in both the listing and the
        // import.
        const quint64 start = db().statementsRun();
        process(day(c.day));
        messages->clear();
        confirmAndClick(form->gravar);
        statements.push_back(db().statementsRun() - start);
        EXPECT_TRUE(messages->saw(texts::importacaoSucesso));
        EXPECT_EQ(imported(day(c.day)), 4 * c.rounds);
        EXPECT_EQ(countRows("VKDBILDEP", "BD_DAT = :D", {{"D", day(c.day)}}), 4 * c.rounds);
        const QByteArray dep = QStringLiteral("S_DEP%1").arg(c.day, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray saq = QStringLiteral("S_SAQ%1").arg(c.day, 2, 10, QLatin1Char('0')).toLatin1();
        // 10.00 + 2.50 a round: 12.50 for one and 375.00 for thirty. Writing in bulk must not lose
        // or merge amounts.
        EXPECT_EQ(column("001", dep.constData()), money("12.50") * c.rounds);
        EXPECT_EQ(column("001", saq.constData()), money("1.25") * c.rounds);
        EXPECT_EQ(column("237", dep.constData()), money("4.00") * c.rounds);
    }
    EXPECT_EQ(statements[1], statements[0]);
}

TEST_F(TicketImport, AFailureWhileImportingLeavesNothing) {
    process(day(5));
    // The day columns are written last, as the transaction commits.
    exec("DROP TABLE VKDSALDO");
    confirmAndClick(form->gravar);
    EXPECT_FALSE(messages->saw(texts::importacaoSucesso));
    // The movements must disappear with the failed transaction, or the rerun guard would refuse
    // the day with its balances never updated.
    EXPECT_EQ(imported(), 0);
}

TEST_F(TicketImport, TwoUsersImportingOneDayImportItOnce) {
    // Read once and given to both users, as when two clerks list the same day before either
    // imports it.
    const auto lines = ticket::dayLines(db(), {"001", day(5), "", ""});
    // Six lines go in with the adjustment among them, and the import itself leaves it out, which
    // makes five movements.
    ASSERT_EQ(lines.size(), 6u);
    std::vector<QString> outcome =
        vkd::test::usersAtOnce(database().settings(), 2, [&](int, vkd::db::Connection& connection) {
            // Each user posts through a separate connection, so the guard has to hold between
            // transactions and not just inside one program object.
            vkd::ledger::PostingService posting(vkd::ledger::PostingOptions::ticketOffice(), connection);
            ticket::importDay(posting, "001", day(5), lines);
        });
    for (QString& o : outcome)
        if (o.isEmpty()) o = "imported";
    // Either user may win, so the outcomes are sorted before comparing. An empty text stands for
    // success and is given a name above.
    std::sort(outcome.begin(), outcome.end());
    EXPECT_EQ(outcome, (std::vector<QString>{texts::movimentoJaImportado, "imported"}));
    EXPECT_EQ(imported(), 5);
    // The amount of a single import. Posting the day twice would give 7,385.00.
    EXPECT_EQ(column("001", "S_DEP05"), money("3692.50"));
}

}  // namespace
