// A bank, an account, a supplier or a document type deleted by one clerk
// through its registry while another clerk writes a row that names it, in
// every order: deleted first, written first, the write held open while the
// delete runs, the delete held open while the write runs. Whichever comes
// second waits for the first where the server makes it wait and is refused:
// no row is ever left naming a registry that is gone.

#include "LoggedInFixture.h"
#include "ledger/DocumentRows.h"
#include "ledger/PostingService.h"
#include "masterdata/Bancos.h"
#include "masterdata/Contas.h"
#include "masterdata/FORNEC.h"
#include "masterdata/Histo.h"
#include "masterdata/RegistryHold.h"
#include "platform/core/Clock.h"
#include "platform/db/Transaction.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "support/AnotherUser.h"
#include "treasury/ChequeBook.h"
#include "treasury/TransferPair.h"

#include <memory>

namespace {

using namespace vkd::test;
using vkd::Money;
using vkd::db::Connection;
using vkd::ledger::DocumentRow;
using vkd::ledger::DocumentRows;
using vkd::masterdata::RegistryGone;

// Sets a registry's delete against the writers that name its row, in the four orders below. A test
// describes the registry as a Subject, lists its Writers and passes both to runTable(), which
// restores the rows, plays one order and checks who was refused. A refused write throws
// RegistryGone; a refused delete shows a message that the row is in use. In the two held-open
// orders the first clerk works on a second connection, so the locks met are those of the server.
// The last test checks which refusal comes first when a posting has two faults.
enum class Order { DeletedFirst, WrittenFirst, WriteHeldOpen, DeleteHeldOpen };
// runTable() takes its orders from this list, so a new enumerator is not tried until it is added
// here and given a case in both switches.
const Order kOrders[] = {Order::DeletedFirst, Order::WrittenFirst, Order::WriteHeldOpen, Order::DeleteHeldOpen};
const char* orderName(Order o) {
    switch (o) {
    case Order::DeletedFirst: return "excluído antes";
    case Order::WrittenFirst: return "gravado antes";
    case Order::WriteHeldOpen: return "gravação aberta durante a exclusão";
    case Order::DeleteHeldOpen: return "exclusão aberta durante a gravação";
    }
    return "";
}

// One write that names the registry, as its writer runs it inside the
// clerk's transaction; `document` tells it apart from the other cases.
struct Writer {
    const char* name;
    // The caller owns the transaction: a writer must neither open nor commit one, or the held-open
    // orders would no longer hold anything open.
    std::function<void(Connection&, const QString& document)> write;
};

// The registry under test: its table's row, how another clerk deletes it
// (the statements of its registry's delete, in their lock order) and the
// rows that name it.
struct Subject {
    QString table;
    // These columns must pick out exactly one row, since registered() expects a count of 1 and the
    // other clerk's delete expects to remove one row.
    vkd::masterdata::Columns key;
    // reset() inserts this row again after a delete, so it has to repeat the values of `key` for
    // registered() to find it.
    vkd::schema::Row row;
    // table, column naming the registry
    std::vector<std::pair<QString, QString>> naming;
};

class RegistryUnderWrites : public LoggedInTest {
protected:
    static QDate today() { return vkd::now().date(); }
    // The first day exists in every month, and the due date ten days later is the 11th, so a test
    // document stays within the current month whatever day the tests run.
    static QDate firstOfMonth() { return QDate(today().year(), today().month(), 1); }
    static Money money(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

    // An open instalment of the demo's supplier, type, account and bank,
    // with what `change` makes of it.
    static DocumentRow document(const QString& number, const std::function<void(DocumentRow&)>& change = {}) {
        DocumentRow r;
        r.company = "001";
        r.supplier = "A-0001";
        r.document = number;
        r.type = "01";
        r.emitted = r.typed = firstOfMonth();
        r.due = firstOfMonth().addDays(10);
        r.value = money("321.00");
        r.account = "0301";
        r.bank = "001";
        r.user = "GERENTE";
        // Runs last so that it can override any of the values above; a writer changes just the
        // column that names its registry.
        if (change) change(r);
        return r;
    }
    static vkd::ledger::Movement movement(const QString& document, const QString& bank, const QString& account) {
        vkd::ledger::Movement m;
        m.company = "001";
        m.date = firstOfMonth();
        m.bank = bank;
        m.account = account;
        m.document = document;
        m.description = "PAGAMENTO DE TESTE";
        m.amount = money("45.60");
        // Six blanks, as long as a code such as A-0001, so the movement names no supplier.
        m.supplier = "      ";
        m.family = vkd::ledger::ColumnFamily::SAQ;
        return m;
    }
    // The registry's change of an instalment written just before, to `change`.
    static void changeDocument(Connection& c, const QString& number, const std::function<void(DocumentRow&)>& change) {
        DocumentRows rows(c);
        // The result is used without a check, so an instalment made by document(), still with
        // supplier A-0001, must already have been inserted and be visible on this connection.
        const DocumentRow loaded = *rows.load({"001", "A-0001", number, 1});
        DocumentRow wanted = loaded;
        change(wanted);
        // Just the fields copied below reach the database: a `change` that sets the company,
        // supplier, number or user has no effect here.
        vkd::ledger::DocumentChange d;
        d.type = wanted.type;
        d.emitted = wanted.emitted;
        d.typed = wanted.typed;
        d.due = wanted.due;
        d.value = wanted.value;
        d.account = wanted.account;
        d.cheque = wanted.cheque;
        d.bank = wanted.bank;
        d.description = wanted.description;
        d.instalment = wanted.instalment;
        d.index = wanted.index;
        // A change that touched no row must not pass for a successful write. This exception is not
        // a RegistryGone, so it also fails the orders that expect one.
        if (rows.change(loaded, d).rows != 1) throw std::runtime_error("instalment not changed");
    }

    bool registered(const Subject& s) const {
        QStringList terms;
        vkd::schema::Row params;
        for (const auto& [column, value] : s.key) {
            // The column's name serves as its parameter's name too, which for a bank gives "B_EM =
            // :B_EM AND B_CO = :B_CO".
            terms << column + " = :" + column;
            params.push_back({column, value});
        }
        return countRows(s.table, terms.join(" AND "), params) == 1;
    }
    qint64 naming(const Subject& s, const QString& code) const {
        qint64 n = 0;
        // Adds up the matches column by column, so a transfer with the bank in both of its columns
        // would count twice; the callers compare the sum just with zero. The company is not part
        // of the condition.
        for (const auto& [table, column] : s.naming) n += countRows(table, column + " = :C", {{"C", code}});
        return n;
    }
    // The rows a case left, whichever way it went, and the registry again.
    void reset(const Subject& s, const QString& code) {
        // Rows naming the registry go first, whatever their number. The RG patterns then remove
        // what a writer left that does not name it, such as a document still on the demo's bank.
        for (const auto& [table, column] : s.naming) exec("DELETE FROM " + table + " WHERE " + column + " = :C", {{"C", code}});
        exec("DELETE FROM VKDDOCUM WHERE D_DOC LIKE 'RG%'");
        // Here the pattern is open on both sides, so it finds the number even with other text in
        // front of it.
        exec("DELETE FROM VKDCAIXA WHERE M_DOC LIKE '%RG%'");
        exec("DELETE FROM VKDTRANS WHERE T_DOC LIKE 'RG%'");
        // After a refused delete the row is still there, and inserting it again would duplicate
        // its key.
        if (!registered(s)) row(s.table, s.row);
    }

    // Every writer against the registry in every order. `deleteThroughForm`
    // is the clerk's delete on the registry's form (the question answered
    // OK); the other clerk's delete takes the row's lock first, as it does.
    void runTable(const Subject& s, const QString& code, const std::vector<Writer>& writers,
                  const std::function<void()>& deleteThroughForm, const QString& inUse) {
        int n = 0;
        for (const Writer& w : writers) {
            for (Order order : kOrders) {
                SCOPED_TRACE(std::string(w.name) + ", " + orderName(order));
                reset(s, code);
                // The counter runs on across writers, so no two cases share a number: the first
                // writer gets RG1 to RG4, the second starts at RG5, and the six bank writers end
                // at RG24.
                const QString document = QStringLiteral("RG%1").arg(++n);
                // For writes on the test's own connection. When the writer throws, the commit is
                // not reached and nothing of a write made in several steps is kept.
                const auto write = [&](Connection& c) {
                    vkd::db::Transaction tx(c);
                    w.write(c, document);
                    tx.commit();
                };
                // Does not commit, because the held-open order needs the delete still pending
                // while the other write runs. An ASSERT that fails in here leaves just this
                // lambda, not the test.
                const auto deleteAsAnotherUser = [&](Connection& c) {
                    ASSERT_TRUE(vkd::masterdata::lockForDelete(c, s.table, s.key));
                    QStringList terms;
                    vkd::db::Query del(c);
                    for (const auto& entry : s.key) terms << entry.first + " = :" + entry.first;
                    del.setSql("DELETE FROM " + s.table + " WHERE " + terms.join(" AND "));
                    for (const auto& [column, value] : s.key) del.bind(column, value);
                    ASSERT_EQ(del.execute(), 1);
                };
                // last() below must find the message of this case and not one from the case
                // before.
                messages->clear();
                switch (order) {
                case Order::DeletedFirst:
                    deleteThroughForm();
                    // If the delete had failed, the write would rightly succeed and the next check
                    // would blame the wrong side.
                    ASSERT_FALSE(registered(s));
                    EXPECT_THROW(write(db()), RegistryGone);
                    break;
                case Order::WrittenFirst:
                    write(db());
                    deleteThroughForm();
                    EXPECT_TRUE(registered(s));
                    EXPECT_TRUE(messages->last().startsWith(inUse)) << messages->last().toStdString();
                    break;
                case Order::WriteHeldOpen:
                    // The writer is called directly and not through write(), which would commit
                    // before the delete starts. The form's delete then runs on the test's
                    // connection against a row not yet committed.
                    whileAnotherUserCommits(database().settings(), [&](Connection& c) { w.write(c, document); },
                                            deleteThroughForm);
                    EXPECT_TRUE(registered(s));
                    EXPECT_TRUE(messages->last().startsWith(inUse)) << messages->last().toStdString();
                    // Shows that the held write was really kept, so the delete was refused for a
                    // row that exists.
                    EXPECT_GT(naming(s, code), 0);
                    break;
                case Order::DeleteHeldOpen:
                    // The roles are swapped: the delete is pending on the second connection and
                    // the test's connection writes, to be refused with the same exception as after
                    // a finished delete.
                    whileAnotherUserCommits(database().settings(), deleteAsAnotherUser,
                                            [&] { EXPECT_THROW(write(db()), RegistryGone); });
                    EXPECT_FALSE(registered(s));
                    break;
                }
                // The rule behind all the orders: once the registry's row is gone, nothing may
                // name it. It applies after the two orders in which the delete wins.
                if (!registered(s)) EXPECT_EQ(naming(s, code), 0) << "rows left naming what is gone";
            }
        }
    }
    // Builds the clerk's delete as a function that runTable() can call once per case. It keeps a
    // reference to the form and the field's pointer, so both must outlive the run. The code is
    // typed short and completed by the field, as "93" becomes 093.
    template <class Form, class Key>
    std::function<void()> formDelete(Form& form, Key* key, const QString& typed) {
        return [this, &form, key, typed] {
            typeInto(key, typed);
            // The answer has to be waiting before the click, because the question is asked while
            // the click is being handled.
            messages->answer(vkd::ui::Answer::Ok);
            click(form.Excluir);
        };
    }
};

TEST_F(RegistryUnderWrites, ABankIsNeverDeletedUnderAWriteThatNamesIt) {
    const QString bank = "093";
    // VKDTRANS is listed twice because a transfer has two columns for a bank, and either may hold
    // the one under test.
    const Subject s{"VKDBANCO",
                    {{"B_EM", "001"}, {"B_CO", bank}},
                    {{"B_EM", "001"}, {"B_CO", bank}, {"B_DE", "BANCO NOVENTA E TRES"}},
                    {{"VKDDOCUM", "D_BAN"},
                     {"VKDCAIXA", "M_BAN"},
                     {"VKDSALDO", "S_BAN"},
                     {"VKDTRANS", "T_BAD"},
                     {"VKDTRANS", "T_BAS"},
                     {"VKDCHEQU", "C_BA"}}};
    const std::vector<Writer> writers{
        {"documento no banco",
         [&](Connection& c, const QString& d) { DocumentRows(c).insert(document(d, [&](DocumentRow& r) { r.bank = bank; })); }},
        {"lançamento no banco",
         [&](Connection& c, const QString& d) {
             // The account stays the demo's 0301, so the bank is the one thing missing when the
             // posting is refused.
             vkd::ledger::PostingService(vkd::ledger::PostingOptions::fullRule(), c)
                 .Lanca_Movimento_Bancario(movement(d, bank, "0301"));
         }},
        {"transferência para o banco",
         [&](Connection& c, const QString& d) {
             // The bank under test stands third here and fourth in the next writer, with the
             // demo's bank 001 on the other side, so both ends of a transfer are tried.
             vkd::treasury::Transfer t{"001", firstOfMonth(), bank, "001", "REFORCO", money("80.00"), d, "N"};
             vkd::treasury::TransferPairs(vkd::ledger::PostingOptions::fullRule(), c).post(t);
         }},
        {"transferência do banco",
         [&](Connection& c, const QString& d) {
             vkd::treasury::Transfer t{"001", firstOfMonth(), "001", bank, "REFORCO", money("80.00"), d, "N"};
             vkd::treasury::TransferPairs(vkd::ledger::PostingOptions::fullRule(), c).post(t);
         }},
        {"cheque do banco, sem baixa",
         [&](Connection& c, const QString&) {
             vkd::treasury::Cheque ch;
             ch.company = "001";
             ch.bank = bank;
             // The number is the same in every order and has no RG in it; reset() removes the
             // cheque through its bank column C_BA.
             ch.number = "000931";
             ch.value = money("12.00");
             ch.payee = "FORNECEDOR";
             ch.issued = firstOfMonth();
             vkd::treasury::ChequeBook(c).issue(ch, {}, false);
         }},
        {"documento passado para o banco",
         [&](Connection& c, const QString& d) {
             // The document starts on the demo's bank 001, so a refusal comes from the change
             // alone. Both steps share a transaction, and a refused change takes the new document
             // with it.
             DocumentRows(c).insert(document(d));
             changeDocument(c, d, [&](DocumentRow& r) { r.bank = bank; });
         }},
    };
    TT_bancos* form = open<TT_bancos>("T_bancos");
    ASSERT_TRUE(form);
    runTable(s, bank, writers, formDelete(*form, form->Ecodi, "93"), "O banco 093 não pode ser excluído");
}

TEST_F(RegistryUnderWrites, AnAccountIsNeverDeletedUnderAWriteThatNamesIt) {
    const QString account = "0399";
    const Subject s{"VKDCONTA",
                    {{"C_EM", "001"}, {"C_CO", account}},
                    {{"C_EM", "001"}, {"C_CO", account}, {"C_DE", "DESPESAS DIVERSAS"}, {"C_TIPO", "3"},
                     {"C_SN", "0"}, {"C_SIN_ANA", "A"}, {"C_AGRUP", "00300"}},
                    {{"VKDDOCUM", "D_CON"}, {"VKDCAIXA", "M_CON"}}};
    const std::vector<Writer> writers{
        {"documento na conta",
         [&](Connection& c, const QString& d) {
             DocumentRows(c).insert(document(d, [&](DocumentRow& r) { r.account = account; }));
         }},
        {"lançamento na conta",
         [&](Connection& c, const QString& d) {
             vkd::ledger::PostingService(vkd::ledger::PostingOptions::fullRule(), c)
                 .Lanca_Movimento_Bancario(movement(d, "001", account));
         }},
        {"documento passado para a conta",
         [&](Connection& c, const QString& d) {
             DocumentRows(c).insert(document(d));
             changeDocument(c, d, [&](DocumentRow& r) { r.account = account; });
         }},
    };
    // This form is a local variable and not one from the registry of forms; it lives until
    // runTable() has returned, as formDelete() needs.
    TT_contas form;
    showActive(form);
    // "399" is typed and the message names 0399, the account completed to the four digits of the
    // mask.
    runTable(s, account, writers, formDelete(form, form.Ecodi, "399"), "A conta 0399 não pode ser excluída");
}

TEST_F(RegistryUnderWrites, ASupplierIsNeverDeletedUnderADocumentThatNamesIt) {
    const QString supplier = "Z-0001";
    const Subject s{"ESTFORNE",
                    {{"F_CO", supplier}},
                    {{"F_CO", supplier}, {"F_NO", "ZELO SERVICOS GERAIS LTDA"}, {"F_SI", "L"}},
                    {{"VKDDOCUM", "D_FOR"}}};
    // There is no writer that moves a document to this supplier, since changeDocument() does not
    // carry one.
    const std::vector<Writer> writers{
        {"documento do fornecedor",
         [&](Connection& c, const QString& d) {
             DocumentRows(c).insert(document(d, [&](DocumentRow& r) { r.supplier = supplier; }));
         }},
    };
    TT_fornec* form = open<TT_fornec>("T_fornec");
    ASSERT_TRUE(form);
    runTable(s, supplier, writers, formDelete(*form, form->Ecodi, "Z-1"), "O fornecedor Z-0001 não pode ser excluído");
}

TEST_F(RegistryUnderWrites, ADocumentTypeIsNeverDeletedUnderADocumentThatNamesIt) {
    const QString type = "93";
    // A type's key is its code alone, without a company, so the lock and the delete use a single
    // column.
    const Subject s{"VKDHISTO",
                    {{"H_CO", type}},
                    {{"H_CO", type}, {"H_DE", "TAXAS DIVERSAS"}, {"H_SU", "N"}, {"H_CL", "1"}},
                    {{"VKDDOCUM", "D_HIS"}}};
    const std::vector<Writer> writers{
        {"documento do tipo",
         [&](Connection& c, const QString& d) {
             DocumentRows(c).insert(document(d, [&](DocumentRow& r) { r.type = type; }));
         }},
        {"documento passado para o tipo",
         [&](Connection& c, const QString& d) {
             DocumentRows(c).insert(document(d));
             changeDocument(c, d, [&](DocumentRow& r) { r.type = type; });
         }},
    };
    TT_histo* form = open<TT_histo>("T_histo");
    ASSERT_TRUE(form);
    runTable(s, type, writers, formDelete(*form, form->Ecodi, "93"), "O tipo de documento 93 não pode ser excluído");
}

// A posting that names a bank gone and a date it would refuse too is told
// the bank is gone, whichever poster and whatever is wrong with the date.
TEST_F(RegistryUnderWrites, APostingIsToldItsBankIsGoneBeforeItsDateIsRefused) {
    // This test never inserts bank 094, so the postings meet a missing bank without a delete
    // first.
    const QString gone = "094";
    const std::vector<std::pair<const char*, std::function<void(const QDate&)>>> posters{
        {"lançamento",
         [&](const QDate& date) {
             vkd::ledger::Movement m = movement("RG1", gone, "0301");
             m.date = date;
             vkd::ledger::PostingService(vkd::ledger::PostingOptions::fullRule(), db()).Lanca_Movimento_Bancario(m);
         }},
        {"transferência",
         [&](const QDate& date) {
             vkd::treasury::Transfer t{"001", date, gone, "001", "REFORCO", money("80.00"), "RG1", "N"};
             vkd::treasury::TransferPairs(vkd::ledger::PostingOptions::fullRule(), db()).post(t);
         }},
    };
    // No date, and a month never opened.
    for (const QDate& date : {QDate(), QDate(2090, 1, 15)})
        for (const auto& [name, post] : posters) {
            // An invalid date prints as an empty text, so the trace for that round ends after the
            // comma.
            SCOPED_TRACE(std::string(name) + ", " + date.toString(Qt::ISODate).toStdString());
            try {
                post(date);
                ADD_FAILURE() << "not refused";
            } catch (const RegistryGone& e) {
                // The text is compared because it must name the bank. A refusal over the date
                // would arrive as something other than this and fail the test.
                EXPECT_EQ(e.text(), "Atenção !  Banco 094 não encontrado. Nada foi gravado.");
            }
            // Both tables are checked for both posters, so a transfer refused halfway would show
            // up by the movement or the transfer row it left.
            EXPECT_EQ(countRows("VKDCAIXA", "M_BAN = :B", {{"B", gone}}), 0);
            EXPECT_EQ(countRows("VKDTRANS", "T_BAD = :B", {{"B", gone}}), 0);
        }
}

}  // namespace
