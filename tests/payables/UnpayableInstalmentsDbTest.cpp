// Instalments no path may pay: one a bill replaced (its D_SUB names the
// bill, whose payment is the debt's) and one whose advances reach its value
// (a net value not above zero). Every path that pays a payable instalment
// refuses each inside its transaction, or leaves it out and names it, and
// writes nothing of it; the lists leave out the replaced one; the bill is
// paid as any document.

#include "PaymentFeedsFixture.h"
#include "ledger/LedgerTexts.h"
#include "ledger/PostingRefused.h"
#include "payables/Bordereau.h"
#include "payables/DocumentIntegration.h"
#include "payables/PayablesTexts.h"
#include "payables/WriteRefused.h"
#include "payables/cad_bordero2.h"
#include "payables/u_baixa.h"
#include "payables/u_integra_documentos.h"
#include "shell/FormRegistry.h"
#include "treasury/ChequeBook.h"

#include <functional>
#include <optional>

namespace vkd::test {
namespace {

namespace texts = payables::texts;

enum class Bar { Replaced, CoveredByAdvances };

// Puts barred instalments on top of the payment feeds and turns each path's refusal into text. The
// helpers that call a posting function directly return the exception's message, or an empty string
// when the write went through, so a path that wrongly pays fails the comparison of texts.
class UnpayableInstalments : public PaymentFeedsTest {
protected:
    // `document`/1 of A-0001 in company 001: 100.00 on bank 341 and account
    // 0301, due on 12/03/2020.
    ledger::DocumentRow open(const QString& document, const char* value = "100.00") {
        ledger::DocumentRow r = instalmentOf("001", "X", value);
        r.document = document;
        insert(r);
        return r;
    }
    // The bill `bill`/1 of the same supplier, which replaces `replaced`.
    void replaceByBill(const ledger::DocumentRow& replaced, const QString& bill, const char* value = "100.00") {
        // A bill may replace several instalments, so it is stored only the first time it is named.
        // On a later call `value` is ignored and the stored bill keeps its own.
        if (!ledger::DocumentRows(db()).load({"001", kSupplier, bill, 1})) {
            ledger::DocumentRow b = instalmentOf("001", "X", value);
            b.document = bill;
            b.type = "03";
            insert(b);
        }
        // Marks the row as stored, read again here, and expects exactly one row to change. A
        // failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(ledger::DocumentRows(db()).markSubstituted(*load(replaced.key()), bill).rows, 1);
    }
    // The instalment must already be stored. Both bars write to the database and not to `r`, so
    // the caller has to load the row again to see its new state.
    void bar(const ledger::DocumentRow& r, Bar what, const QString& bill) {
        if (what == Bar::Replaced)
            replaceByBill(r, bill);
        else
            exec("UPDATE VKDDOCUM SET D_MUL = :M WHERE D_EMP = '001' AND D_FOR = :F AND D_DOC = :D",
                 {{"M", m("150.00")}, {"F", kSupplier}, {"D", r.document}});
    }
    std::optional<ledger::DocumentRow> load(const ledger::DocumentKey& key) const {
        return ledger::DocumentRows(db()).load(key);
    }
    // The settlement of the whole net value on 12/03 from bank 341.
    payables::SettlementRequest settlementOf(const ledger::DocumentRow& listed) const {
        payables::SettlementRequest s;
        s.listed = listed;
        s.date = kPaid;
        // The amount follows the listed row, so for a covered instalment the request itself asks
        // for an amount not above zero.
        s.amount = listed.net();
        s.account = kAccount;
        s.bank = kBank;
        s.type = "01";
        s.user = "GERENTE";
        // The audit user is blank-filled to ten characters, unlike the user above it.
        s.auditUser = "GERENTE   ";
        return s;
    }
    treasury::Cheque chequeOf(const QString& number, Money value) const {
        treasury::Cheque c;
        c.company = "001";
        c.bank = kBank;
        c.number = number;
        c.value = value;
        c.payee = "FORNECEDOR A-0001";
        c.issued = kPaid;
        return c;
    }
    // Only WriteRefused counts as a refusal; another exception escapes and fails the test.
    QString settlementRefusal(const ledger::DocumentRow& listed) {
        try {
            payables::settle(settlementOf(listed), db());
            return QString();
        } catch (const payables::WriteRefused& e) {
            return QString::fromStdString(e.what());
        }
    }
    // `settles` tells a cheque that pays the instalment from one that is only issued for it; both
    // must be refused. The cheque is for 100.00 under either bar, and the book reads the
    // instalment again by its key, so the row must exist.
    QString chequeRefusal(const ledger::DocumentRow& listed, const QString& number, bool settles) {
        treasury::ChequeBook book(db());
        try {
            book.issue(chequeOf(number, m("100.00")), {*book.instalment(listed.key())}, settles);
            return QString();
        } catch (const ledger::PostingRefused& e) {
            return e.text();
        }
    }
    QString attachRefusal(const ledger::DocumentRow& listed, const QString& number) {
        try {
            payables::attachToBordereau(listed, number, kBank, db());
            return QString();
        } catch (const payables::WriteRefused& e) {
            return QString::fromStdString(e.what());
        }
    }
    // "&Baixa Doc" of the provisioned documents on 12/03: what the user was told.
    QString provisionedRefusal(const ledger::DocumentRow& listed) {
        exec("UPDATE CTBPARA2 SET BAIXA1 = 'S' WHERE C_COD = '001'");
        // A form that did not load, or whose button is disabled, gives a text no case expects, so
        // it can't pass for a refusal.
        TT_Disponibilidade* form = provisioned("001", listed.document.toLatin1().constData());
        if (!form || !form->Incluir->isEnabled()) return QStringLiteral("not loaded");
        // Drops what was shown while the form opened, so that the joined text holds only what the
        // click told.
        messages->clear();
        click(form->Incluir);
        return messages->texts().join(QLatin1Char('\n'));
    }
};

// Each path over each barred instalment: told why, and nothing of it written.
TEST_F(UnpayableInstalments, EveryPathRefusesOrLeavesOutAReplacedOrCoveredInstalment) {
    // One way of paying. `pay` takes the row as loaded after the bar, with the running number, and
    // returns what was told; `told` builds the text expected. The two flags prepare states that
    // have to exist before the bar is set.
    struct Path {
        const char* name;
        bool attachedFirst;  // on a bordereau before it was barred
        bool paidFirst;      // typed paid in the register before it was barred
        std::function<QString(const ledger::DocumentRow&, int)> pay;
        // What the user is told for each bar.
        std::function<QString(const ledger::DocumentRow&, Bar, const QString&)> told;
    };
    // The wording shared by most entries. Paths that report a covered instalment in other words
    // choose their text in their own `told`.
    const auto barText = [](Bar b, const QString& bill) {
        return b == Bar::Replaced ? ledger::texts::documentoSubstituido(bill) : texts::indiqueValor;
    };
    // Six digits, zero-filled: case 3 gives 000703. The same number serves as cheque or bordereau
    // number, and the final check looks for a cheque under it.
    const auto number = [](int n) { return QStringLiteral("%1").arg(700 + n, 6, 10, QLatin1Char('0')); };
    const Path paths[] = {
        {"Baixa de Documentos", false, false,
         [this](const ledger::DocumentRow& r, int) { return settlementRefusal(r); },
         [&](const ledger::DocumentRow&, Bar b, const QString& bill) { return barText(b, bill); }},
        {"cheque que baixa", false, false,
         [&, this](const ledger::DocumentRow& r, int n) { return chequeRefusal(r, number(n), true); },
         [&](const ledger::DocumentRow&, Bar b, const QString& bill) { return barText(b, bill); }},
        {"cheque sem baixa", false, false,
         [&, this](const ledger::DocumentRow& r, int n) { return chequeRefusal(r, number(n), false); },
         [&](const ledger::DocumentRow&, Bar b, const QString& bill) { return barText(b, bill); }},
        {"Borderô", false, false,
         [&, this](const ledger::DocumentRow& r, int n) { return attachRefusal(r, number(n)); },
         [&](const ledger::DocumentRow&, Bar b, const QString& bill) {
             return b == Bar::Replaced ? barText(b, bill) : texts::liquidoNaoPositivoBordero;
         }},
        {"Quitar Todos", true, false,
         [&, this](const ledger::DocumentRow&, int n) {
             // The rows are read after the bar, from the bordereau the loop attached under this
             // same number. Settling does not throw for a barred instalment: it leaves it out and
             // names it in `skipped`.
             const auto shown = payables::bordereauRows("001", number(n), db());
             return payables::settleBordereau("001", number(n), shown, QDate(), "GERENTE   ", db()).skipped.join("\n");
         },
         [&](const ledger::DocumentRow&, Bar b, const QString& bill) {
             return b == Bar::Replaced ? barText(b, bill) : texts::liquidoNaoPositivoBordero;
         }},
        {"Documentos provisionados", false, false,
         [this](const ledger::DocumentRow& r, int) { return provisionedRefusal(r); },
         [&](const ledger::DocumentRow&, Bar b, const QString& bill) { return barText(b, bill); }},
        {"Integração", false, true,
         [this](const ledger::DocumentRow& r, int) {
             // The integration also goes on without the barred instalment, so the reason is read
             // from `leftOut` and not from an exception.
             return payables::integrateDocuments({r}, db()).leftOut.join("\n");
         },
         [](const ledger::DocumentRow& r, Bar b, const QString& bill) {
             return texts::documentoNaoIntegrado(r.document, 1, kSupplier,
                                                 b == Bar::Replaced ? texts::motivoSubstituidoPor(bill)
                                                                    : texts::motivoLiquidoNaoPositivo);
         }},
    };
    // Seven paths by two bars make fourteen cases in one database. The counter gives each its own
    // document, bill and number: case 1 uses NF 8001, BOL 9001 and 000701, so no case meets the
    // rows of another.
    int n = 0;
    for (const Path& path : paths) {
        for (const Bar b : {Bar::Replaced, Bar::CoveredByAdvances}) {
            ++n;
            const QString document = QStringLiteral("NF %1").arg(8000 + n);
            const QString bill = QStringLiteral("BOL %1").arg(9000 + n);
            SCOPED_TRACE((path.name + QStringLiteral(" ") + document).toStdString());
            ledger::DocumentRow r = instalmentOf("001", "X", "100.00");
            r.document = document;
            // Stored as paid but with no movement, which is what the integration would otherwise
            // post.
            if (path.paidFirst) {
                r.status = "1";
                r.paid = kPaid;
            }
            insert(r);
            // Has to come before the bar, since attaching a barred instalment is itself refused,
            // as the Borderô entry shows.
            if (path.attachedFirst) payables::attachToBordereau(r.key(), number(n), kBank, db());
            bar(r, b, bill);
            // Loaded after the bar, so the path gets the barred state. It is also the reference
            // for the checks below that nothing changed.
            const ledger::DocumentRow listed = *load(r.key());
            // Taken after the setup and before the payment, so a difference can only come from the
            // path under test.
            const Money before = withdrawn("001");
            const QString expected = path.told(listed, b, bill);

            const QString told = path.pay(listed, n);

            // Looks for the text inside what was told, because a path may join several messages or
            // lines.
            EXPECT_TRUE(told.contains(expected)) << told.toStdString();
            EXPECT_EQ(movementsPaying("001", document.toLatin1().constData()), 0);
            EXPECT_EQ(withdrawn("001"), before);
            const auto now = load(r.key());
            ASSERT_TRUE(now);
            // Compared with the row before the attempt and not with a fixed status, because the
            // integration cases start out paid.
            EXPECT_EQ(now->status, listed.status);
            EXPECT_EQ(now->paid, listed.paid);
            // The bill stays open for its own payment.
            if (b == Bar::Replaced) {
                EXPECT_EQ(load({"001", kSupplier, bill, 1})->status, "0");
            }
            EXPECT_EQ(now->cheque.trimmed(), listed.cheque.trimmed());
            EXPECT_EQ(countRows("VKDCHEQU", "C_NU = :N", {{"N", number(n)}}), 0);
        }
    }
    // Run once, over what all the cases left behind: a stray posting from one of them would still
    // be in the database here.
    recalculate();
    expectEveryDayColumnIsItsMovements();
}

// One bill of 150.00 stands for NF 8000 of 100.00 and NF 8001 of 50.00. The test follows it
// through both payment lists, its settlement and the integration, where it must be the only
// document of the supplier to appear.
TEST_F(UnpayableInstalments, TheListsLeaveOutWhatABillReplacedAndTheBillIsPaid) {
    exec("UPDATE CTBPARA2 SET CLASS_BORDERO = 'S' WHERE C_COD = '001'");
    const ledger::DocumentRow nf8000 = open("NF 8000");
    const ledger::DocumentRow nf8001 = open("NF 8001", "50.00");
    // This call must come first, because it creates the bill with 150.00. The next one finds the
    // bill stored and only marks NF 8001; in the other order the bill would be worth 100.00 and
    // the totals below would fail.
    replaceByBill(nf8000, "BOL 9000", "150.00");
    replaceByBill(nf8001, "BOL 9000");
    // Paid before it was replaced, as an older program let it be.
    ledger::DocumentRow nf8002 = instalmentOf("001", "NF 8002", "30.00");
    nf8002.status = "1";
    nf8002.paid = kPaid;
    // The substitution is stored with the row itself, without going through markSubstituted, to
    // get a row both paid and replaced.
    nf8002.substitutedBy = "BOL 9000";
    insert(nf8002);
    // Keeps only this supplier's documents, so other rows in the database don't matter. Order and
    // repeats are kept, so a bill listed twice would fail.
    const auto documents = [](const std::vector<ledger::DocumentRow>& rows) {
        QStringList out;
        for (const auto& r : rows)
            if (r.supplier == QLatin1String(kSupplier)) out << r.document;
        return out;
    };

    std::unique_ptr<TT_baixa> baixa(shell::FormRegistry::instance().get<TT_baixa>("T_baixa"));
    ASSERT_TRUE(baixa);
    showActive(*baixa);
    typeDate(baixa->ven1, "01/03/2020");
    typeDate(baixa->ven2, "31/03/2020");
    // The replaced instalments are due on 12/03/2020, inside the range typed, so the dates are not
    // what leaves them out.
    EXPECT_EQ(documents(baixa->candidates()), QStringList{"BOL 9000"});
    baixa.reset();

    std::unique_ptr<TT_cad_bordero2> bordero(shell::FormRegistry::instance().get<TT_cad_bordero2>("T_cad_bordero2"));
    ASSERT_TRUE(bordero);
    showActive(*bordero);
    typeDate(bordero->ven1, "01/03/2020");
    typeDate(bordero->ven2, "31/03/2020");
    std::vector<ledger::DocumentRow> candidates;
    // Turns each grid row back into a DocumentRow, field by field name, so that the same filter
    // serves both lists.
    for (int i = 0; i < bordero->DBGrid1->rows(); ++i) {
        const payables::LookupRow& row = bordero->DBGrid1->row(i);
        candidates.push_back(ledger::readDocumentRow([&row](const QString& name) { return row.field(name); }));
    }
    EXPECT_EQ(documents(candidates), QStringList{"BOL 9000"});
    bordero.reset();

    // The bill is paid as any document.
    const payables::SettlementOutcome paid = payables::settle(settlementOf(*load({"001", kSupplier, "BOL 9000", 1})), db());
    EXPECT_TRUE(paid.posted);
    EXPECT_EQ(movementsPaying("001", "BOL 9000"), 1);
    EXPECT_EQ(withdrawn("001"), m("150.00"));

    // The integration lists the bill, paid, and not what it replaced.
    TT_integra_documentos integration;
    showActive(integration);
    // NF 8002 carries the same payment date as the bill, so a filter by date alone would list it
    // too.
    typeDate(integration.dat1, "12/03/2020");
    typeDate(integration.dat2, "12/03/2020");
    click(integration.carregar);
    QStringList listed;
    for (int i = 0; i < integration.DBGrid1->rows(); ++i)
        if (integration.DBGrid1->row(i).text("D_FOR") == QLatin1String(kSupplier))
            listed << integration.DBGrid1->row(i).text("D_DOC");
    EXPECT_EQ(listed, QStringList{"BOL 9000"});
    messages->clear();
    click(integration.integrar);
    // The settlement has already posted the bill, so the integration must add nothing. A second
    // posting would take the withdrawn total below from 150.00 to 300.00.
    EXPECT_EQ(messages->texts(), QStringList{texts::integracaoRealizada(0, 1)});
    for (const char* replaced : {"NF 8000", "NF 8001", "NF 8002"}) EXPECT_EQ(movementsPaying("001", replaced), 0) << replaced;
    EXPECT_EQ(withdrawn("001"), m("150.00"));
    recalculate();
    expectEveryDayColumnIsItsMovements();
}

}  // namespace
}  // namespace vkd::test
