// The substitution picker of the register (what it offers, choosing and
// taking out, the value question, the hand-over and the save's marks) and
// the register's typeable-line fields.

#include "DocumFixture.h"
#include "ledger/DocumentRows.h"
#include "ledger/LedgerTexts.h"
#include "payables/Bordereau.h"
#include "payables/PayablesTexts.h"
#include "payables/Settlement.h"
#include "payables/docum3.h"
#include "platform/ui/ModalWatch.h"
#include "shell/CurrencyEdit.h"
#include "platform/core/Clock.h"
#include "support/AnotherUser.h"
#include "treasury/ChequeBook.h"

#include <QTableView>
#include <functional>

namespace {

using namespace vkd::test;
using vkd::Money;

// Throws on a malformed literal, so a typing error in a test stops it instead of comparing a wrong
// amount.
Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// Drives the register and the modal picker it opens. The picker holds up the click that opens it,
// so a test first leaves its steps with pickers.whenOpens(), then clicks substitui, and looks at
// the register once the picker has closed.
class Substituicao : public DocumTest {
protected:
    // A fatal failure in the base SetUp, like a skip, only leaves the base method; both are
    // checked before rows are inserted.
    void SetUp() override {
        DocumTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Invoices of A-0002 that a bill may substitute, and two it may not.
        document("NF 7000", 1, "100.00", "10.00", QString(10, ' '));
        document("NF 7000", 2, "200.00", "0", QString(10, ' '));
        document("NF 7001", 1, "50.00", "0", QString(20, ' '));
        document("NF 7002", 1, "70.00", "0", "BOL 1");
        document("NF 7003", 1, "30.00", "0", std::nullopt);
        // D_HIS holds the type, so this one drops out of the type-01 list although nothing has
        // substituted it. NF 7002 is out because it carries a bill's number.
        exec("UPDATE VKDDOCUM SET D_HIS = '02' WHERE D_DOC = 'NF 7003'");
        document("NF 7004", 1, "40.00", "0", std::nullopt);
    }
    void TearDown() override {
        pickers.finish();
        DocumTest::TearDown();
    }

    // The three states of D_SUB are told apart by the last argument: a number, blanks, or nullopt
    // for NULL.
    void document(const QString& number, int instalment, const char* value, const char* discount,
                  std::optional<QString> sub) {
        vkd::ledger::DocumentRow r;
        r.company = "001";
        r.supplier = "A-0002";
        r.document = number;
        r.instalment = instalment;
        r.type = "01";
        // Relative to today, so the rows look the same on whatever day the tests run.
        r.emitted = r.typed = vkd::now().date().addDays(-3);
        r.due = vkd::now().date().addDays(20);
        r.value = m(value);
        r.discounts = m(discount);
        // First instalments get 0302 and the others 0301; the account the register shows after the
        // hand-over rests on this.
        r.account = instalment == 1 ? "0302" : "0301";
        r.bank = "237";
        r.user = "GERENTE";
        r.substitutedBy = sub.value_or(QString());
        vkd::ledger::DocumentRows(db()).insert(r);
        // Done after the insert and by number alone, so it would clear the column on the other
        // instalments of that number too.
        if (!sub) exec("UPDATE VKDDOCUM SET D_SUB = NULL WHERE D_DOC = :D", {{"D", number}});
    }

    // A new bill of type 03 of A-0002, its value typed.
    void typeBill(const char* value) {
        // The value typed at the end is the one the picker compares with the total of the chosen
        // instalments.
        typeKey("A-0002", "BOL 9000");
        typeInto(form->histo, "03");
        typeDate(form->ddig, vkd::now().date());
        typeDate(form->demi, vkd::now().date());
        typeDate(form->dven, vkd::now().date().addDays(10));
        typeMoney(form->val, value);
    }

    // Hides the base method of the same name, which is why double clicks on the string grid are
    // written DocumTest::doubleClick. The clicks go to the viewport because visualRect() gives
    // viewport coordinates.
    static void doubleClick(QTableView* grid, int row) {
        const QPoint centre = grid->visualRect(grid->model()->index(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    }
    // Gives "document/instalment" in the order of the list, so a position in the result serves as
    // the row for doubleClick().
    static QStringList offered(TT_docum3& p) {
        QStringList out;
        for (int r = 0; r < p.model().rows(); ++r) out << p.model().cellText(r, 0) + "/" + p.model().cellText(r, 1);
        return out;
    }
    // The columns are passed in because the picker and the register have column numbers of their
    // own.
    static QStringList chosen(vkd::grid::StringGrid* grid, int docCol, int parCol) {
        QStringList out;
        // Row 0 is the heading, and rows without a document are skipped.
        for (int r = 1; r < grid->rowCount(); ++r)
            if (!grid->cell(docCol, r).isEmpty()) out << grid->cell(docCol, r) + "/" + grid->cell(parCol, r);
        return out;
    }

    ModalWatch pickers;
};

// Goes from the choice through the question and the hand-over to the save. The order of the clicks
// decides the order of the rows expected in the register.
TEST_F(Substituicao, ChoosingRefusesASecondInstalmentAndOkHandsTheTotalsOver) {
    typeBill("100.00");
    // Offered once the register holds a bill of type 03.
    ASSERT_TRUE(form->substitui->isVisible());
    pickers.whenOpens<TT_docum3>(
        [this](TT_docum3& p) {
            activate(&p);
            // Open type-01 instalments not substituted, NULL and blanks alike.
            EXPECT_EQ(offered(p), (QStringList{"NF 7000/1", "NF 7000/2", "NF 7001/1", "NF 7004/1"}));
            doubleClick(p.DBGrid1, 0);
            messages->clear();
            // Instalment 2 of the document just chosen: one instalment of a document is as much as
            // a bill takes.
            doubleClick(p.DBGrid1, 1);
            EXPECT_EQ(messages->texts(), QStringList{"Documento já foi substituído..."});
            doubleClick(p.DBGrid1, 2);
            EXPECT_EQ(chosen(p.Lanca, TT_docum3::L_DOCUMENTO, TT_docum3::L_PARC),
                      (QStringList{"NF 7000/1", "NF 7001/1"}));
            // Net of the first row, 100.00 less its discount of 10.00.
            EXPECT_EQ(p.Lanca->cell(TT_docum3::L_LIQUIDO, 1), "90.00");
            // The three totals are gross, discounts and net: 100.00 + 50.00 = 150.00, then 10.00,
            // then 140.00.
            EXPECT_EQ(p.vtot1->Value(), m("150.00"));
            EXPECT_EQ(p.vtot2->Value(), m("10.00"));
            EXPECT_EQ(p.vtot3->Value(), m("140.00"));
            // Taken out and chosen again: the rows below move up.
            DocumTest::doubleClick(p.Lanca, TT_docum3::L_DOCUMENTO, 1);
            EXPECT_EQ(chosen(p.Lanca, TT_docum3::L_DOCUMENTO, TT_docum3::L_PARC), QStringList{"NF 7001/1"});
            // Taking NF 7000 out removes its 100.00 and its discount together, so gross and net
            // are both 50.00.
            EXPECT_EQ(p.vtot1->Value(), m("50.00"));
            EXPECT_EQ(p.vtot3->Value(), m("50.00"));
            // Chosen again it goes behind NF 7001, and the register receives the two in that
            // order. Its row in the list has not moved.
            doubleClick(p.DBGrid1, 0);

            // The question shows the gross total it compares; Cancel keeps the picker.
            messages->clear();
            // Set before the click, since the question is answered while the click is still being
            // handled.
            messages->answer(vkd::ui::Answer::Cancel);
            click(p.BitBtn3);
            EXPECT_EQ(messages->texts(), QStringList{"O valor informado no documento  foi R$ 100.00\n"
                                                     "e o valor apurado na substituição foi R$ 150.00\n"
                                                     "Aceita valor apurado ?"});
            EXPECT_TRUE(p.isVisible());
            // Until the question is accepted nothing reaches the register.
            EXPECT_EQ(chosen(form->Lanca, TT_docum::L_DOCUMENTO, TT_docum::L_P), QStringList());
            messages->answer(vkd::ui::Answer::Ok);
            click(p.BitBtn3);
        },
        "the substitution picker");
    click(form->substitui);
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(QApplication::focusWidget(), form->ddig);  // the picker's closing puts it there
    EXPECT_EQ(form->grupo->title(), " Documentos ");
    EXPECT_EQ(chosen(form->Lanca, TT_docum::L_DOCUMENTO, TT_docum::L_P), (QStringList{"NF 7001/1", "NF 7000/1"}));
    // The register's rows show the gross value, 100.00, where the picker's column showed 90.00
    // net.
    EXPECT_EQ(form->Lanca->cell(TT_docum::L_VALOR, 2), "100.00");
    // The accepted total has replaced the 100.00 typed.
    EXPECT_EQ(form->val->Value(), m("150.00"));
    EXPECT_EQ(form->des->Value(), m("10.00"));
    EXPECT_EQ(form->vtot->Value(), m("140.00"));  // the net of the picker
    // Both chosen rows are first instalments, which document() puts on 0302.
    EXPECT_EQ(form->conta->text(), "0302");

    typeInto(form->desc, "BOLETO DE TESTE");
    typeInto(form->conta, "0302");
    typeInto(form->banco, "237");
    click(form->Incluir);
    EXPECT_EQ(countRows("VKDDOCUM", "D_SUB = 'BOL 9000'"), 2);
    // Marking goes by instalment: number 2 of the same document was not chosen and stays unmarked.
    EXPECT_EQ(column("D_SUB", "A-0002", "NF 7000", 2), "");
}

// The question comes only when the typed value and the gross total differ; here both are 50.00.
TEST_F(Substituicao, TheSameValueAsksNothingAndAnEmptyChoiceLeavesTheValue) {
    typeBill("50.00");
    pickers.whenOpens<TT_docum3>(
        [this](TT_docum3& p) {
            activate(&p);
            doubleClick(p.DBGrid1, 2);  // NF 7001, 50.00
            messages->clear();
            click(p.BitBtn3);
            EXPECT_TRUE(messages->texts().isEmpty());
        },
        "the substitution picker");
    click(form->substitui);
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(chosen(form->Lanca, TT_docum::L_DOCUMENTO, TT_docum::L_P), QStringList{"NF 7001/1"});

    // Opened a second time and confirmed with nothing chosen.
    pickers.whenOpens<TT_docum3>([](TT_docum3& p) { click(p.BitBtn3); }, "the substitution picker");
    click(form->substitui);
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(form->val->Value(), m("50.00"));
    // The group loses its title again, while the value from the earlier choice stays.
    EXPECT_EQ(form->grupo->title(), "");
}

// --- What a bill may replace ----------------------------------------------

// Replaced, an instalment can no longer be paid while the bill is paid as any
// document: one that is paid, or that a cheque not cancelled or a bordereau
// pays already, would be paid twice.
class WhatABillReplaces : public Substituicao {
protected:
    using Key = vkd::ledger::DocumentKey;
    using Put = std::function<void(vkd::db::Connection&, const Key&, const QString& number)>;
    // What the save tells over the document and number; empty: replaced.
    using Told = std::function<QString(const QString& document, const QString& number)>;
    // One table for two tests: the first puts the state in place before the list is loaded and
    // looks at offered, the second puts it there after the choice and looks at told.
    struct Case {
        const char* state;
        Put put;           // the state, on a connection, with the case's cheque or bordereau number
        bool typedNumber;  // that number typed into the register first: a cheque then changes nothing of the row
        bool offered;      // listed by the picker in that state
        Told told;         // when it came to it after the list was loaded
    };

    // For 100.00, the value of the instalments these cases create.
    static vkd::treasury::Cheque cheque(const QString& number) {
        vkd::treasury::Cheque c;
        c.company = "001";
        c.bank = "237";
        c.number = number;
        c.value = m("100.00");
        c.payee = "FORNECEDOR A-0002";
        c.issued = vkd::now().date();
        return c;
    }
    // Captures by value, as the returned function is kept in the static table long after this call
    // has ended. It works on the connection it is handed, so the cheque belongs to that user's
    // transaction.
    static Put issued(bool settles, bool cancelled = false) {
        return [settles, cancelled](vkd::db::Connection& c, const Key& key, const QString& number) {
            vkd::treasury::ChequeBook book(c);
            // The instalment is dereferenced without a check, so it must exist before the state is
            // put in place.
            book.issue(cheque(number), {*book.instalment(key)}, settles);
            if (cancelled) book.cancel(*book.load("001", "237", number), false);
        };
    }
    // Pays the whole net of the row as it stands on this connection, so the settlement finds its
    // listed values current and leaves no remainder.
    static void settled(vkd::db::Connection& c, const Key& key, const QString&) {
        vkd::payables::SettlementRequest s;
        s.listed = *vkd::ledger::DocumentRows(c).load(key);
        s.date = vkd::now().date();
        s.amount = s.listed.net();
        s.account = "0302";
        s.bank = "237";
        s.type = "01";
        s.user = "GERENTE";
        s.auditUser = "GERENTE   ";
        vkd::payables::settle(s, c);
    }
    static void onBordereau(vkd::db::Connection& c, const Key& key, const QString& number) {
        vkd::payables::attachToBordereau(key, number, "237", c);
    }

    static Told replaced() {
        return [](auto&, auto&) { return QString(); };
    }
    // The "1" is the instalment number, the same for the rows of these cases.
    static Told refused(const QString& why) {
        return [why](const QString& document, auto&) {
            return vkd::payables::texts::naoSubstituivel(document, "1", why);
        };
    }
    // Built from the number at the time of the check, because it differs per case and round. A
    // settling cheque is told this way too, by its number and not as a paid document.
    static Told refusedOnItsCheque() {
        return [](const QString& document, const QString& number) {
            return vkd::payables::texts::naoSubstituivel(document, "1",
                                                         vkd::ledger::texts::documentoNoutroCheque(number));
        };
    }
    // The cancelled cheque no longer stands in the way, but the row has changed since it was
    // listed, so the save stops with the general text.
    static Told changed() {
        return [](auto&, auto&) { return vkd::ledger::texts::alteradoPorOutro; };
    }
    // A case's position goes into its document, bill and cheque numbers. Where the number was
    // typed first, the row looks the same before and after the cheque is issued, so comparing the
    // row with the listed one cannot reveal it; the refusal has to come from the cheque.
    static const std::vector<Case>& cases() {
        static const std::vector<Case> all = {
            {"open", [](auto&, auto&, auto&) {}, false, true, replaced()},
            {"paid by the settlement", settled, false, false, refused(vkd::payables::texts::documentoJaPago)},
            {"on a cheque without settlement", issued(false), false, false, refusedOnItsCheque()},
            {"on a cheque under the number it carried", issued(false), true, false, refusedOnItsCheque()},
            {"paid by a settling cheque", issued(true), false, false, refusedOnItsCheque()},
            // The number holds nothing; changed since the list, told so.
            {"on a cancelled cheque", issued(false, true), false, true, changed()},
            {"on a bordereau", onBordereau, false, false, refused(vkd::ledger::texts::documentoEmBordero)},
        };
        return all;
    }
    // Instalment 1 of `document`, 100.00 of A-0002 on bank 237.
    Key instalment(const Case& c, const QString& document, const QString& number) {
        // The parameter named document hides the method of that name, hence the call through
        // document_().
        document_(document);
        // Before the list is loaded, so the number is part of what the picker saw.
        if (c.typedNumber) exec("UPDATE VKDDOCUM SET D_CHE = :C WHERE D_DOC = :D", {{"C", number}, {"D", document}});
        return {"001", "A-0002", document, 1};
    }
    void document_(const QString& number) { document(number, 1, "100.00", "0", QString(10, ' ')); }
    // Trimmed, so the blanks of an unmarked row read as empty.
    QString replacedBy(const QString& document) const {
        return readText("SELECT D_SUB FROM VKDDOCUM WHERE D_EMP = '001' AND D_FOR = 'A-0002' AND D_DOC = :D",
                        {{"D", document}})
            .trimmed();
    }
    // Case `i` of round `round`: its document, bill and cheque or bordereau number.
    static QString documentOf(int round, int i) { return QString("NF 8%1%2").arg(round).arg(i, 2, 10, QChar('0')); }
    // Round 2, case 5 gives NF 8205, BOL 9205 and number 000205. Round 1 belongs to the picker
    // test, rounds 2 and 3 to the save test.
    static QString billOf(int round, int i) { return QString("BOL 9%1%2").arg(round).arg(i, 2, 10, QChar('0')); }
    static QString numberOf(int round, int i) { return QString("000%1%2").arg(round).arg(i, 2, 10, QChar('0')); }
};

TEST_F(WhatABillReplaces, ThePickerOffersNothingPaidOrBeingPaid) {
    QStringList expected;
    for (int i = 0; i < int(cases().size()); ++i) {
        const Case& c = cases()[i];
        // The instalment is created while the arguments are evaluated, so it is there when the
        // state is applied.
        c.put(db(), instalment(c, documentOf(1, i), numberOf(1, i)), numberOf(1, i));
        // Two cases qualify: the open one, NF 8100, and the one whose cheque was cancelled, NF
        // 8105.
        if (c.offered) expected << documentOf(1, i) + "/1";
    }
    typeBill("100.00");
    pickers.whenOpens<TT_docum3>(
        [&](TT_docum3& p) {
            activate(&p);
            // The filter leaves out the NF 70xx rows that SetUp inserted.
            EXPECT_EQ(offered(p).filter("NF 81"), expected);
            // Closes the picker without handing anything over.
            click(p.BitBtn1);
        },
        "the substitution picker");
    click(form->substitui);
}

// The list loaded, the instalment picked, then another clerk pays it, issues
// a cheque over it or attaches it to a bordereau, committed first or still
// open as the save runs: the save refuses it, nothing written, and the picker
// shown again no longer offers it.
TEST_F(WhatABillReplaces, TheSaveRefusesWhatWasPaidOrTakenSinceTheList) {
    // The outcome has to be the same whether the other user's work is already committed or still
    // under way when the save starts.
    for (const int round : {2, 3}) {
        const bool whileOpen = round == 3;
        SCOPED_TRACE(whileOpen ? "while open" : "committed");
        for (int i = 0; i < int(cases().size()); ++i) {
            const Case& c = cases()[i];
            SCOPED_TRACE(c.state);
            const QString document = documentOf(round, i), bill = billOf(round, i), number = numberOf(round, i);
            const Key key = instalment(c, document, number);
            // Empties the register of the previous case's bill, which after a refusal is still in
            // it.
            click(form->Limpar);
            typeKey("A-0002", bill);
            typeInto(form->histo, "03");
            typeDate(form->ddig, vkd::now().date());
            typeDate(form->demi, vkd::now().date());
            typeDate(form->dven, vkd::now().date().addDays(10));
            // Equal to the instalment, so that confirming the picker raises no question.
            typeMoney(form->val, "100.00");
            pickers.whenOpens<TT_docum3>(
                [&](TT_docum3& p) {
                    activate(&p);
                    // Searched for by name, as the list also holds SetUp's rows and those earlier
                    // cases left open.
                    const int row = offered(p).indexOf(document + "/1");
                    ASSERT_GE(row, 0);
                    doubleClick(p.DBGrid1, row);
                    click(p.BitBtn3);
                },
                "the substitution picker");
            click(form->substitui);
            ASSERT_TRUE(activate(form));
            // Makes sure the choice arrived while the instalment was still free; otherwise the
            // refusal below would prove nothing.
            ASSERT_EQ(chosen(form->Lanca, TT_docum::L_DOCUMENTO, TT_docum::L_P), QStringList{document + "/1"});

            const auto put = [&](vkd::db::Connection& other) { c.put(other, key, number); };
            // Placed after the hand-over, so that neither the list nor the choice could have known
            // of it.
            if (!whileOpen) anotherUserCommits(database().settings(), put);
            typeInto(form->desc, "BOLETO DE TESTE");
            typeInto(form->conta, "0302");
            typeInto(form->banco, "237");
            messages->clear();
            if (whileOpen)
                whileAnotherUserCommits(database().settings(), put, [this] { click(form->Incluir); });
            else
                click(form->Incluir);

            // Only the untouched case gives an empty text and expects the bill to be stored.
            const QString refusal = c.told(document, number);
            if (refusal.isEmpty()) {
                EXPECT_EQ(replacedBy(document), bill) << messages->last().toStdString();
                EXPECT_EQ(instalments("A-0002", bill), 1);
                continue;
            }
            EXPECT_EQ(messages->last(), refusal);
            // A refused save leaves no trace: the invoice unmarked, no bill and no audit entry
            // naming it.
            EXPECT_EQ(replacedBy(document), "");
            EXPECT_EQ(instalments("A-0002", bill), 0);
            EXPECT_EQ(countRows("AUDITORI", "A_TXT LIKE :T", {{"T", "%" + bill + "%"}}), 0);
            // Listed again as it is now.
            pickers.whenOpens<TT_docum3>(
                [&](TT_docum3& p) {
                    activate(&p);
                    // The cancelled case is refused above but offered again here, because the new
                    // list reads the row as it now stands.
                    EXPECT_EQ(offered(p).contains(document + "/1"), c.offered);
                    click(p.BitBtn1);
                },
                "the substitution picker");
            click(form->substitui);
            ASSERT_TRUE(activate(form));
        }
    }
}

// --- The typeable line --------------------------------------------------

class LinhaDigitavel : public DocumTest {
protected:
    // Types the fields in turn as a user does: each full field moves on.
    void typeLine(std::initializer_list<const char*> fields) {
        // Only the first field is focused by hand. The texts that follow go to whichever field has
        // the focus, so the automatic move is tested along with them.
        vkd::ui::returnFocus(form->barra1);
        for (const char* f : fields) {
            auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_TRUE(field);
            // Typing then replaces what an earlier line left in the field.
            field->selectAll();
            QTest::keyClicks(field, QString::fromLatin1(f));
        }
    }
    // Texts as displayed, mask included, so an emptied field comes back as blanks around its
    // point.
    QStringList line() const {
        return {form->barra1->text(), form->barra2->text(), form->barra3->text(), form->barra4->text(),
                form->barra5->text()};
    }
};

TEST_F(LinhaDigitavel, LeavingTheFifthFieldChecksTheLine) {
    typeKey("A-0002", "BOL 9001");
    typeInto(form->histo, "03");
    messages->clear();
    // The fields take 10, 11, 11, 1 and 14 digits. The fourteenth of the last one fills it and
    // moves the focus out, which sets off the check.
    typeLine({"3419109008", "00000000000", "00000001230", "6", "98760000015000"});
    EXPECT_EQ(QApplication::focusWidget(), form->ddig);  // moved on by itself
    EXPECT_TRUE(messages->texts().isEmpty());

    // Only "123" in the fifth: filled with zeros and checked; a wrong digit informs.
    typeLine({"3419109008", "00000000000", "00000001230", "6", "123"});
    // Three digits do not fill the field, so it has to be left by hand.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The eleven zeros are added on the right of the three digits.
    EXPECT_EQ(form->barra5->text(), "12300000000000");
    EXPECT_EQ(messages->texts(), QStringList{"Por favor, confira o Código de Barras (0) DV=5"});
    // The notice does not empty anything; the first field keeps its digits.
    EXPECT_EQ(line()[0], "34191.09008");

    // Field 2 left incomplete: all five are emptied.
    messages->clear();
    // Four digits do not fill the second field, so the focus stays there and the fifth has to be
    // reached directly.
    typeLine({"3419109008", "0000"});
    vkd::ui::returnFocus(form->barra5);
    form->barra5->selectAll();
    QTest::keyClicks(form->barra5, "98760000015");
    QTest::keyClick(form->barra5, Qt::Key_Tab);
    // Emptied without a message, unlike the wrong digit, which informs and keeps the line.
    EXPECT_EQ(line(), (QStringList{"     .     ", "     .      ", "     .      ", " ", QString(14, ' ')}));
    EXPECT_TRUE(messages->texts().isEmpty());
}

}  // namespace
