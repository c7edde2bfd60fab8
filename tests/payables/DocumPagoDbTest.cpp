// A paid instalment in the document register keeps what its payment rests
// on: a change of bank, account, value (or its other values) or advances is
// refused with nothing written, the same change on an open instalment is
// stored; the description stays free. Refused so, an advance ticked after
// the payment no longer keeps "&Reabrir Doc" from taking the payment back.

#include "DocumFixture.h"

#include "ledger/DayColumn.h"
#include "ledger/DocumentRows.h"
#include "payables/D_Disponibilidade.h"
#include "payables/PayablesTexts.h"
#include "support/AnotherUser.h"

#include <functional>

namespace {

using namespace vkd::test;
using vkd::Money;
namespace texts = vkd::payables::texts;

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// Adds what the paid-instalment tests need: rows written straight into the book, paid or open, a
// snapshot of two tables, and a tick on the first advance offered.
class DocumPago : public DocumTest {
protected:
    // An instalment 1 of supplier A-0002 on account 0301 and bank 001, paid
    // on the month's first day when `paid`.
    void instalment(const QString& document, const char* value, bool paid, const QString& type = "01",
                    const char* advances = "0", const QString& advanceLink = QString()) {
        vkd::ledger::DocumentRow r;
        r.company = "001";
        r.supplier = "A-0002";
        r.document = document;
        r.type = type;
        r.emitted = r.typed = r.due = firstOfMonth();
        // Payment date and status are set together; an open row keeps the defaults of both.
        if (paid) {
            r.paid = firstOfMonth();
            r.status = "1";
        }
        r.value = m(value);
        r.advances = m(advances);
        r.advanceLink = advanceLink;
        r.account = "0301";
        r.bank = "001";
        r.description = "COMPRA DE TESTE";
        vkd::ledger::DocumentRows(db()).insert(r);
    }
    // The table names stand between the rows as markers, so two snapshots are equal only when both
    // tables match row for row.
    QStringList stored() const {
        return QStringList{"VKDDOCUM"} + tableRows(db(), "VKDDOCUM") + QStringList{"VKDVALORES_DETALHES"} +
               tableRows(db(), "VKDVALORES_DETALHES");
    }
    void tickFirstAdvance() {
        // A failed assertion leaves this helper and not the calling test, but it does keep the
        // next line from using an item that is not there.
        ASSERT_GT(form->antecipacoes->count(), 0);
        form->antecipacoes->item(0)->setCheckState(Qt::Checked);
    }
};

TEST_F(DocumPago, APaidInstalmentKeepsWhatItsPaymentRestsOn) {
    // A free advance of 50.00 that either instalment may tick.
    instalment("ADT 90", "50.00", true, "07");
    // text and amount build checks to be run later, once the document number is known. Trimming
    // keeps padding in the stored text from spoiling the comparison.
    const auto text = [this](const char* name, const char* value) {
        return [this, name, value](const QString& document) {
            return column(QString::fromLatin1(name), "A-0002", document).trimmed() == QString::fromLatin1(value);
        };
    };
    const auto amount = [this](const char* name, const char* value) {
        return [this, name, value](const QString& document) {
            return money(QString::fromLatin1(name), "A-0002", document) == m(value);
        };
    };
    const struct {
        const char* what;
        std::function<void()> change;
        std::function<bool(const QString& document)> stored;  // whether the change was written
        bool refusedWhenPaid;
    } cases[] = {
        {"bank", [this] { typeInto(form->banco, "341"); }, text("D_BAN", "341"), true},
        {"account", [this] { typeInto(form->conta, "0304"); }, text("D_CON", "0304"), true},
        {"value", [this] { typeMoney(form->val, "120.00"); }, amount("D_VAL", "120.00"), true},
        {"other value", [this] { typeOtherValue("0001", "10.00"); }, amount("D_JUR", "10.00"), true},
        {"advance", [this] { tickFirstAdvance(); }, amount("D_MUL", "50.00"), true},
        {"description", [this] { typeInto(form->desc, "DESCRICAO CORRIGIDA"); }, text("D_DES", "DESCRICAO CORRIGIDA"),
         false},
    };
    int n = 800;
    for (const auto& c : cases) {
        // Paid comes first for a reason: the refused tick leaves ADT 90 free, so the open
        // instalment of the same case can still take it. The other way round the advance would be
        // used up before the paid instalment came to tick it.
        for (const bool paid : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (paid ? ", paid" : ", open"));
            // The number is raised before use, so the twelve passes run from NF 801 to NF 812 and
            // none meets a row of an earlier one.
            const QString document = QStringLiteral("NF %1").arg(++n);
            instalment(document, "100.00", paid);
            click(form->Limpar);
            typeKey("A-0002", document);
            ASSERT_TRUE(buttons(false, true, true));
            c.change();
            // Taken after the typing and right before the click, so that a difference can come
            // from the save alone.
            const QStringList before = stored();
            messages->clear();
            click(form->Alterar);
            // The description is the one change stored on a paid instalment too, so both of its
            // passes go through the other branch.
            if (paid && c.refusedWhenPaid) {
                EXPECT_EQ(messages->texts(), QStringList{texts::pagoNaoAltera});
                EXPECT_EQ(stored(), before);
            } else {
                EXPECT_FALSE(messages->saw(texts::pagoNaoAltera));
                EXPECT_TRUE(c.stored(document));
                // Storing the change must leave the payment state as it was, paid or open.
                EXPECT_EQ(column("D_STA", "A-0002", document), paid ? "1" : "0");
            }
        }
    }
}

// NF 1/1 of 1,000.00 deducting ADT 1 (100.00), paid 900.00 by "&Baixa Doc";
// ADT 2 (50.00) ticked on it afterwards is refused, and "&Reabrir Doc" then
// takes the 900.00 back.
TEST_F(DocumPago, AnAdvanceTickedAfterThePaymentIsRefusedAndThePaymentCanBeReopened) {
    exec("UPDATE CTBPARA2 SET BAIXA1 = 'S' WHERE C_COD = '001'");
    instalment("ADT 1", "100.00", true, "07");
    instalment("ADT 2", "50.00", true, "07");
    instalment("NF 1", "1000.00", false, "01", "100.00", "ADT 1");
    // The link is kept on both sides: NF 1 names ADT 1, and ADT 1 names NF 1. That takes ADT 1 off
    // the free advances, so the register later offers ADT 2 alone.
    exec("UPDATE VKDDOCUM SET D_ANTECIPACAO = 'NF 1' WHERE D_DOC = 'ADT 1'");
    const QDate today = vkd::now().date();
    // The balance row is found by company, bank, year and month, and the day is part of the column
    // name, so the column is worked out from today's day.
    const auto saq = [this, today] {
        return readMoney(QStringLiteral("SELECT %1 FROM VKDSALDO WHERE S_EMP = '001' AND S_BAN = '001' AND S_ANO = :A "
                                        "AND S_MES = :M")
                             .arg(vkd::ledger::dayColumn(vkd::ledger::ColumnFamily::SAQ, today.day())),
                         {{"A", today.year()}, {"M", today.month()}});
    };
    const Money before = saq();

    auto* cash = open<TT_Disponibilidade>("T_Disponibilidade");
    ASSERT_TRUE(cash);
    const auto loadInCash = [&] {
        typeDate(cash->ddig, today);
        typeInto(cash->forn, "A0002");
        typeInto(cash->doc_vkd, "NF 1");
        typeInto(cash->par, "1");
    };
    loadInCash();
    ASSERT_TRUE(cash->Incluir->isEnabled());
    click(cash->Incluir);
    // 1,000.00 less the advance of 100.00 gives 900.00. It is measured against the earlier
    // balance, which need not be zero.
    ASSERT_EQ(saq(), before + m("900.00"));
    ASSERT_EQ(column("D_STA", "A-0002", "NF 1"), "1");
    cash->hide();

    ASSERT_TRUE(activate(form));
    typeKey("A-0002", "NF 1");
    ASSERT_EQ(form->antecipacoes->count(), 1);  // ADT 2, free
    tickFirstAdvance();
    // The field shows the newly ticked advance alone, 50.00, and not 100.00 + 50.00. Stored, it
    // would replace the 100.00 that the payment of 900.00 was worked out with.
    EXPECT_EQ(form->mul->Value(), m("50.00"));
    messages->clear();
    click(form->Alterar);
    EXPECT_EQ(messages->texts(), QStringList{texts::pagoNaoAltera});
    EXPECT_EQ(money("D_MUL", "A-0002", "NF 1"), m("100.00"));
    // Neither side was written: NF 1 keeps its 100.00 and ADT 2 names no document.
    EXPECT_EQ(column("D_ANTECIPACAO", "A-0002", "ADT 2").trimmed(), "");
    click(form->Limpar);
    form->hide();

    cash->show();
    ASSERT_TRUE(activate(cash));
    // The same key now finds a paid document, so Excluir is on offer where the first load gave
    // Incluir.
    loadInCash();
    ASSERT_TRUE(cash->Excluir->isEnabled());
    messages->clear();
    click(cash->Excluir);
    // The confirmation is the sole message, so the reopening was not refused.
    EXPECT_EQ(messages->texts(), QStringList{kConfirmDelete});
    // Reopening undoes the three effects of the payment: the day's balance, the cash entry and the
    // paid status.
    EXPECT_EQ(saq(), before);
    EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = 'NF 1'"), 0);
    EXPECT_EQ(column("D_STA", "A-0002", "NF 1"), "0");
}

}  // namespace
