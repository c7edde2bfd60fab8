// The settlement form on the demo database with the manager logged in,
// driven as a user does it.

#include "masterdata/LoggedInFixture.h"
#include "masterdata/LookupForm.h"
#include "ledger/LedgerTexts.h"
#include "payables/PayablesForms.h"
#include "payables/PayablesTexts.h"
#include "payables/u_baixa.h"
#include "platform/db/Query.h"
#include "platform/grid/StringGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "shell/CharEdit.h"
#include "shell/CurrencyEdit.h"
#include "shell/Data.h"
#include "shell/FormRegistry.h"
#include "platform/core/Clock.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using vkd::Money;
namespace texts = vkd::payables::texts;

namespace {

// The run's day (the clock every test binary fixes at its start).
QDate today() { return vkd::now().date(); }
// The instalment that SetUp adds and most tests settle; stored() and storedMoney() are tied to
// this document.
const QString kDocument = "NF 2500";

// Opens the settlement form on one fresh open instalment. A test usually calls openPanel(), which
// lists, picks the row and opens the panel, then types and confirms with BitBtn3, and finally
// reads the tables back through stored(), storedMoney() and withdrawn(). Dates are relative to
// today() so that they stay within the current month's handling.
class Baixa : public vkd::test::LoggedInTest {
protected:
    void SetUp() override {
        LoggedInTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The registry can hand out "T_baixa" below only once the payables forms have been
        // registered.
        registerPayablesForms();
        // An open instalment of net 250.00 due in five days.
        addInstalment(kDocument, 1);
        // The fixture takes ownership of the form, and TearDown deletes it before the base class
        // cleans up.
        form.reset(vkd::shell::FormRegistry::instance().get<TT_baixa>("T_baixa"));
        ASSERT_TRUE(form);
        showActive(*form);
        messages->clear();
    }
    void TearDown() override {
        form.reset();
        LoggedInTest::TearDown();
    }

    void addInstalment(const QString& document, int instalment) {
        // Additions and discounts are zero, so the net value equals D_VAL. A blank D_CHE means no
        // cheque and an empty D_PAG means unpaid; the tests on other users' changes alter exactly
        // these two.
        row("VKDDOCUM", {{"D_EMP", "001"}, {"D_FOR", "A-0001"}, {"D_DOC", document}, {"D_HIS", "01"},
                         {"D_EMI", today().addDays(-10)}, {"D_DIG", today().addDays(-9)}, {"D_VEN", today().addDays(5)},
                         {"D_VAL", Money::fromWhole(250)}, {"D_CON", "0301"}, {"D_CHE", "      "},
                         {"D_SUB", QString(10, ' ')}, {"D_BAN", "001"}, {"D_DES", "COMPRA"}, {"D_STA", "0"},
                         {"D_JUR", Money()}, {"D_DSC", Money()}, {"D_PAG", QDate()}, {"D_APR", "N"}, {"D_BAR", ""},
                         {"D_BORDERO", "N"}, {"D_MUL", Money()}, {"D_JUR2", Money()}, {"D_MUL2", Money()},
                         {"D_MUL3", QDate()}, {"D_PAR", instalment}, {"D_IND", "00"}, {"D_ANTECIPACAO", ""}, {"D_CTB", 0},
                         {"D_INTEG_PROV", "N"}, {"D_INTEG_PAGT", "N"}, {"D_USU", "GERENTE"}});
    }

    // Only the digits are typed; the field shows them as dd/MM/yyyy.
    static void typeDate(QWidget* field, const QDate& d) { typeInto(field, d.toString("ddMMyyyy")); }
    // There is no search button to press: the list fills once both dates have been entered.
    void listDue(const QDate& from, const QDate& to) {
        typeDate(form->ven1, from);
        typeDate(form->ven2, to);
    }
    // Gives the grid's row, which is one more than the index in candidates() because row 0 holds
    // the titles. So index 0 is row 1, and -1 means not listed.
    int rowOf(const QString& document, int instalment) const {
        const auto& list = form->candidates();
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].document == document && list[i].instalment == instalment) return int(i) + 1;
        return -1;
    }
    // Lists this month's and next month's instalments and opens the panel on one.
    void openPanel(const QString& document, int instalment = 1) {
        // Wide enough for the seeded instalment, due in 5 days, and for a remainder due in 40.
        listDue(today().addDays(-60), today().addDays(120));
        const int row = rowOf(document, instalment);
        // A failed ASSERT ends only this helper, so the calling test goes on without an open
        // panel.
        ASSERT_GT(row, 0) << document.toStdString();
        clickRow(row);
        ASSERT_EQ(form->DBGrid1->currentRow(), row);
        click(form->atualizar);
        ASSERT_TRUE(form->atualizacao->isVisible());
    }
    // A click on a row of the list, as the user picks it.
    void clickRow(int row) {
        vkd::grid::StringGrid* grid = form->DBGrid1;
        // The grid counts its title row and the model does not: with one fixed row, grid row 3 is
        // model row 2.
        const QModelIndex index = grid->model()->index(row - grid->fixedRows(), 0);
        // A row scrolled out of sight has its rectangle outside the viewport, and the click would
        // miss it.
        grid->scrollTo(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(index).center());
    }
    QString stored(const char* column, int instalment = 1) const {
        // The column name is put into the text because it cannot be bound; the document and
        // instalment are bound.
        return readText(QStringLiteral("SELECT %1 FROM VKDDOCUM WHERE D_EMP = '001' AND D_FOR = 'A-0001' AND D_DOC = :D "
                                       "AND D_PAR = :P")
                            .arg(QLatin1String(column)),
                        {{"D", kDocument}, {"P", instalment}});
    }
    // Reads the amount as Money, so comparisons do not depend on how the database writes a number
    // as text.
    Money storedMoney(const char* column, int instalment = 1) const {
        vkd::db::Query q(db());
        q.add(QStringLiteral("SELECT %1 AS V FROM VKDDOCUM WHERE D_EMP = '001' AND D_DOC = :D AND D_PAR = :P")
                  .arg(QLatin1String(column)));
        q.bind("D", kDocument).bind("P", instalment);
        q.open();
        return q.fieldByName("V").asMoney();
    }
    // Today's withdrawals from a bank in the registry company's month row.
    Money withdrawn(const QString& bank = "001") const {
        vkd::db::Query q(db());
        // The month's row has one withdrawal column per day, numbered with two digits: on the 7th
        // it is S_SAQ07.
        q.add(QStringLiteral("SELECT S_SAQ%1 AS V FROM VKDSALDO WHERE S_EMP = '001' AND S_BAN = :B AND S_ANO = :A AND "
                             "S_MES = :M")
                  .arg(today().day(), 2, 10, QLatin1Char('0')));
        q.bind("B", bank).bind("A", today().year()).bind("M", today().month());
        q.open();
        // A bank without a row for this month has had no withdrawals, so zero is returned.
        return q.eof() ? Money() : q.fieldByName("V").asMoney();
    }
    // 'FE' makes the form refuse dates in the month, 'AB' lets them through again.
    void closeThisMonth() const {
        exec("UPDATE VKDCOMPE SET C_SIT = 'FE' WHERE C_EMP = '001' AND C_ANO = :A AND C_MES = :M",
             {{"A", today().year()}, {"M", today().month()}});
    }

    std::unique_ptr<TT_baixa> form;
};

TEST_F(Baixa, TheListWaitsForBothDueDatesAndFollowsFiltersAndOrders) {
    // One date alone must list nothing and leave the settlement button disabled.
    typeDate(form->ven1, today().addDays(-60));
    EXPECT_TRUE(form->candidates().empty());
    EXPECT_FALSE(form->atualizar->isEnabled());
    typeDate(form->ven2, today().addDays(120));
    // The open instalments of company 001, by supplier and document.
    QStringList listed;
    for (const auto& r : form->candidates()) listed << r.supplier + " " + r.document + "/" + QString::number(r.instalment);
    // Only NF 2500 comes from this fixture; the others are open instalments of the demo database.
    // Instalments of one document follow in number order.
    EXPECT_EQ(listed, (QStringList{"A-0001 NF 1001/1", "A-0001 NF 2500/1", "A-0002 DUP 2207/1", "A-0002 DUP 2207/2",
                                   "A-0002 DUP 2207/3", "B-0001 ENERGIA 0031/1"}));
    EXPECT_TRUE(form->atualizar->isEnabled());
    // Six instalments and the title row.
    EXPECT_EQ(form->DBGrid1->rowCount(), 7);

    // The fourth title orders by due date.
    form->DBGrid1TitleClick(TT_baixa::C_DESCONTO);
    // Neighbours are compared, and equal due dates are allowed.
    for (size_t i = 1; i < form->candidates().size(); ++i)
        EXPECT_LE(form->candidates()[i - 1].due, form->candidates()[i].due);

    // A supplier typed by its letter and number is completed; the ranges filter.
    typeInto(form->for1, "B1");
    typeInto(form->for2, "B1");
    EXPECT_EQ(form->for1->text(), "B-0001");
    ASSERT_EQ(form->candidates().size(), 1u);
    EXPECT_EQ(form->candidates().front().document, "ENERGIA 0031");
    // The lower end of the bank range is enough to exclude the one instalment left, and the button
    // is disabled with the list.
    typeInto(form->ban1, "237");
    EXPECT_TRUE(form->candidates().empty());
    EXPECT_FALSE(form->atualizar->isEnabled());

    click(form->Limpar);
    // A cleared date field still shows its mask, so it is tested by failing to read as a date.
    EXPECT_FALSE(QDate::fromString(form->ven1->text(), "dd/MM/yyyy").isValid());
    EXPECT_EQ(form->DBGrid1->rowCount(), 1);
}

TEST_F(Baixa, HundredPaidOfTwoHundredFiftyLeavesARemainderOfHundredFifty) {
    // The day may already have withdrawals and audit rows, so both are compared with their values
    // before the settlement.
    const Money before = withdrawn();
    const qint64 audits = countRows("AUDITORI");
    openPanel(kDocument);
    // The panel proposes the full net value. As long as that stands there is no remainder, and the
    // remainder's due date stays locked.
    EXPECT_EQ(form->ba_val->Value(), Money::fromWhole(250));
    EXPECT_EQ(form->des_con->text(), readText("SELECT C_DE FROM VKDCONTA WHERE C_CO = '0301'"));
    EXPECT_FALSE(form->ba_pro->isEnabled());
    EXPECT_FALSE(form->tela1->isEnabled());
    typeDate(form->ba_dat, today());
    // Paying 100 of 250 leaves 150, which unlocks the due date below.
    typeInto(form->ba_val, "100");
    EXPECT_EQ(form->des_val->text(), "Baixa parcial (será gerado um novo documento no valor de R$ 150.00)");
    ASSERT_TRUE(form->ba_pro->isEnabled());
    // Forty days ahead keeps the remainder within the range listed by openPanel(), so it can be
    // found in the list at the end.
    typeDate(form->ba_pro, today().addDays(40));
    // The type belongs to the remainder: it is stored as "03" in instalment 2, while the original
    // was entered as "01".
    typeInto(form->ba_tip, "03");
    click(form->BitBtn3);
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" | ").toStdString();

    // The settled instalment.
    EXPECT_EQ(stored("D_STA"), "1");
    vkd::db::Query paid(db());
    paid.add("SELECT D_PAG FROM VKDDOCUM WHERE D_DOC = :D AND D_PAR = 1");
    paid.bind("D", kDocument);
    paid.open();
    EXPECT_EQ(paid.fieldByName("D_PAG").asDate(), today());
    // The settled instalment is cut from 250 to the 100 paid, so the two instalments together
    // still make the original value.
    EXPECT_EQ(storedMoney("D_VAL"), Money::fromWhole(100));
    // The remainder: instalment 2, open, with the panel's type, due date, account and bank.
    EXPECT_EQ(storedMoney("D_VAL", 2), Money::fromWhole(150));
    EXPECT_EQ(stored("D_STA", 2), "0");
    EXPECT_EQ(stored("D_HIS", 2), "03");
    EXPECT_EQ(stored("D_CON", 2), "0301");
    EXPECT_EQ(stored("D_BAN", 2), "001");
    EXPECT_EQ(stored("D_USU", 2), "GERENTE");
    EXPECT_EQ(stored("D_BORDERO", 2), "N");
    // The remainder starts without additions, discount or fine of its own.
    for (const char* zero : {"D_JUR", "D_DSC", "D_MUL"}) EXPECT_EQ(storedMoney(zero, 2), Money()) << zero;
    // The movement and the day's withdrawal.
    EXPECT_EQ(readText("SELECT M_DOC FROM VKDCAIXA WHERE M_VKD = :D", {{"D", kDocument}}), "B:NF 2500");
    EXPECT_EQ(readText("SELECT M_DES FROM VKDCAIXA WHERE M_VKD = :D", {{"D", kDocument}}), "DOC NF 2500 Fornec: A-0001");
    EXPECT_EQ(readText("SELECT M_CON FROM VKDCAIXA WHERE M_VKD = :D", {{"D", kDocument}}), "0301");
    // The bank is charged the 100 paid, not the 250 that was due.
    EXPECT_EQ(withdrawn(), before + Money::fromWhole(100));
    // An audit row for the mark and one for the remainder.
    EXPECT_EQ(countRows("AUDITORI"), audits + 2);
    // 'A' is the change to the settled instalment, 'I' the insertion of the remainder.
    EXPECT_EQ(countRows("AUDITORI", "A_TAB = 'VKDDOCUM' AND A_OPE = 'A'"), 1);
    EXPECT_EQ(countRows("AUDITORI", "A_TAB = 'VKDDOCUM' AND A_OPE = 'I'"), 1);

    // The panel closed; the list shows the remainder in place of the settled one.
    EXPECT_FALSE(form->atualizacao->isVisible());
    EXPECT_TRUE(form->tela1->isEnabled());
    EXPECT_EQ(rowOf(kDocument, 1), -1);
    EXPECT_GT(rowOf(kDocument, 2), 0);
}

TEST_F(Baixa, ThePanelRefusesTooMuchAndTypesThatCannotBeKept) {
    openPanel(kDocument);
    // More than the 250 due is refused and the field returns to 250, so no remainder arises and
    // its due date stays locked.
    typeInto(form->ba_val, "300");
    EXPECT_EQ(messages->texts(), QStringList{texts::valorSuperior});
    EXPECT_EQ(form->ba_val->Value(), Money::fromWhole(250));
    EXPECT_FALSE(form->ba_pro->isEnabled());
    // This label closes the panel without settling anything.
    click(form->Label12);
    EXPECT_FALSE(form->atualizacao->isVisible());
    messages->clear();

    // A duplicate's type is not one a settlement may keep.
    openPanel("DUP 2207", 2);
    // The message appears on opening because the panel starts from the instalment's own type,
    // which it then empties.
    EXPECT_EQ(messages->texts(), QStringList{"O tipo de Pagamento DUPLICATA\nNão é permitido para Baixa Parcial."});
    EXPECT_TRUE(form->ba_tip->text().isEmpty());
    messages->clear();
    // Without a type nothing may be settled, and the panel stays open for the checks that follow.
    click(form->BitBtn3);
    EXPECT_EQ(messages->texts(), QStringList{texts::indiqueTipo});
    EXPECT_EQ(countRows("VKDDOCUM", "D_DOC = 'DUP 2207' AND D_PAG IS NOT NULL"), 0);
    messages->clear();
    // Refused codes are emptied.
    const struct {
        QWidget* field;
        const char* typed;
        QString refusal;
    } refused[] = {
        {form->ba_con, "0101", texts::baixaContaNaoDespesa},
        {form->ba_con, "0999", texts::contaNaoEncontrada},
        {form->ba_ban, "777", texts::bancoNaoEncontrado},
        {form->ba_tip, "99", texts::baixaTipoNaoEncontrado},
    };
    // Each refusal must give just its own message and leave its field empty, whatever the earlier
    // ones did.
    for (const auto& r : refused) {
        messages->clear();
        typeInto(r.field, r.typed);
        EXPECT_EQ(messages->texts(), QStringList{r.refusal}) << r.typed;
        // The fields are of two classes, and the cast gives null for one that is not a MaskedEdit.
        // The text is trimmed because a mask can leave blanks behind.
        auto* masked = qobject_cast<vkd::ui::MaskedEdit*>(r.field);
        EXPECT_TRUE((masked ? masked->text() : qobject_cast<QLineEdit*>(r.field)->text()).trimmed().isEmpty()) << r.typed;
    }
    messages->clear();
    // After the refusals an allowed type is still accepted and its name shown.
    typeInto(form->ba_tip, "07");
    EXPECT_TRUE(messages->texts().isEmpty());
    EXPECT_EQ(form->des_tip2->text(), "Antecipação");
}

TEST_F(Baixa, TheAccountAndBankLookUpsWriteIntoThePanel) {
    openPanel(kDocument);
    // Set before the click that opens the look-up; the bank look-up further down needs its own
    // handler.
    whenLookupOpens([](vkd::masterdata::LookupForm& lookup) { chooseAndOk(lookup, 2, "0302"); });
    click(form->SpeedButton1);
    ASSERT_TRUE(vkd::test::activate(form.get()));
    EXPECT_EQ(form->ba_con->text(), "0302");
    whenLookupOpens([](vkd::masterdata::LookupForm& lookup) { chooseAndOk(lookup, 0, "237"); });
    click(form->BitBtn2);
    ASSERT_TRUE(vkd::test::activate(form.get()));
    EXPECT_EQ(form->ba_ban->text(), "237");
    // Codes picked in a look-up pass the same fields' checks without a message.
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join(" | ").toStdString();
}

TEST_F(Baixa, AClosedMonthIsRefusedAtTheDateAndWhenItClosedMeanwhile) {
    // A closed month does not keep the panel from opening; it is the payment date that is refused
    // and emptied.
    closeThisMonth();
    openPanel(kDocument);
    typeDate(form->ba_dat, today());
    EXPECT_EQ(messages->texts(), QStringList{vkd::ledger::texts::mesNaoAberto});
    EXPECT_FALSE(QDate::fromString(form->ba_dat->text(), "dd/MM/yyyy").isValid());

    // Reopens every month of company 001, so the same date is now accepted.
    exec("UPDATE VKDCOMPE SET C_SIT = 'AB' WHERE C_EMP = '001'");
    messages->clear();
    typeDate(form->ba_dat, today());
    EXPECT_TRUE(messages->texts().isEmpty());
    const qint64 movements = countRows("VKDCAIXA");
    const qint64 audits = countRows("AUDITORI");
    // Closed again after the date was accepted, so only a check made while confirming can refuse
    // it.
    closeThisMonth();
    click(form->BitBtn3);
    EXPECT_EQ(messages->texts(), QStringList{vkd::ledger::texts::mesNaoAberto});
    // Neither the instalment, the cash book nor the audit changed, and the panel stays open so
    // that another date can be given.
    EXPECT_TRUE(stored("D_PAG").isEmpty());
    EXPECT_EQ(countRows("VKDCAIXA"), movements);
    EXPECT_EQ(countRows("AUDITORI"), audits);
    EXPECT_TRUE(form->atualizacao->isVisible());
}

TEST_F(Baixa, TheUserIsToldWhenTheCashBookHeldTheMovementAlready) {
    // A movement for the same document, instalment, supplier, bank, day and value as the
    // settlement about to be made.
    row("VKDCAIXA", {{"M_EMP", "001"}, {"M_DAT", today()}, {"M_BAN", "001"}, {"M_CON", "0301"}, {"M_DOC", kDocument},
                     {"M_DES", "CHEQUE"}, {"M_VAL", Money::fromWhole(250)}, {"M_FOR", "A-0001"}, {"M_STA", "0"},
                     {"M_VKD", kDocument}, {"M_CHE", "000123"}, {"M_DAT2", QDate()}, {"M_PAR", 1}, {"M_INTEG", "N"}});
    const Money before = withdrawn();
    openPanel(kDocument);
    typeDate(form->ba_dat, today());
    click(form->BitBtn3);
    EXPECT_EQ(messages->texts(), QStringList{texts::movimentoJaExiste});
    // The instalment is settled all the same, but no second movement is added and the bank is not
    // charged again; otherwise the 250 would count twice.
    EXPECT_EQ(stored("D_STA"), "1");
    EXPECT_EQ(countRows("VKDCAIXA", "M_VKD = :D", {{"D", kDocument}}), 1);
    EXPECT_EQ(withdrawn(), before);
}

TEST_F(Baixa, AnotherUsersSettlementMeanwhileIsRefused) {
    openPanel(kDocument);
    typeDate(form->ba_dat, today());
    // Settled after the panel was filled, so the form still shows the instalment as open.
    exec("UPDATE VKDDOCUM SET D_PAG = :D, D_STA = '1' WHERE D_DOC = :N", {{"D", today()}, {"N", kDocument}});
    const qint64 movements = countRows("VKDCAIXA");
    click(form->BitBtn3);
    EXPECT_EQ(messages->texts(), QStringList{texts::jaBaixadoPorOutro});
    EXPECT_EQ(countRows("VKDCAIXA"), movements);
}

TEST_F(Baixa, AnInstalmentPutOnAnotherUsersChequeSinceItWasListedIsRefusedAndListedAgain) {
    openPanel(kDocument);
    typeDate(form->ba_dat, today());
    // The instalment is still unpaid, so a check of the payment alone would let it through; it is
    // refused because its cheque no longer matches what was listed.
    exec("UPDATE VKDDOCUM SET D_CHE = '000123' WHERE D_DOC = :N", {{"N", kDocument}});
    const qint64 movements = countRows("VKDCAIXA");
    click(form->BitBtn3);
    EXPECT_EQ(messages->texts(), QStringList{texts::alteradoPorOutro});
    EXPECT_EQ(stored("D_STA"), "0");
    EXPECT_EQ(stored("D_PAG"), "");
    EXPECT_EQ(countRows("VKDCAIXA"), movements);
    // The list shows it as it is now; the panel is closed.
    EXPECT_FALSE(form->atualizacao->isVisible());
    const int row = rowOf(kDocument, 1);
    ASSERT_GT(row, 0);
    // The list's index is one less than the grid's row.
    EXPECT_EQ(form->candidates()[size_t(row - 1)].cheque, "000123");
}

TEST_F(Baixa, ChoosingAnotherCompanyEmptiesTheForm) {
    listDue(today().addDays(-60), today().addDays(120));
    ASSERT_FALSE(form->candidates().empty());
    // The entries hold more than the company's code, so they are matched by how they begin.
    const int second = form->todas_as_empresas->findText("002", Qt::MatchStartsWith);
    ASSERT_GE(second, 0);
    form->todas_as_empresas->setCurrentIndex(second);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the test emits it itself.
    emit form->todas_as_empresas->activated(second);
    // The choice goes beyond this form: it also changes the current company held in empresa_atual.
    EXPECT_EQ(empresa_atual.str(), "002");
    EXPECT_TRUE(form->candidates().empty());
    EXPECT_EQ(form->todas_as_empresas->currentText().left(3), "002");
}

// The window keeps its width whether the list is empty, short or long
// enough to scroll, and the list's titles keep their type.
TEST_F(Baixa, TheWindowKeepsItsWidthAsTheListChangesAndPrincipalAndTotalAreBold) {
    // Twelve more instalments make the list long enough to need a scroll bar.
    for (int p = 1; p <= 12; ++p) addInstalment("NF 2600", p);
    // Measured while the list is still empty, as the reference for both the long and the empty
    // list below.
    const int width = form->width();
    listDue(today().addDays(-60), today().addDays(120));
    // Lets pending layout work run, so that a change of width would already show.
    QApplication::processEvents();
    ASSERT_GT(form->candidates().size(), 12u);  // more than the list shows at once
    EXPECT_EQ(form->width(), width);
    // Nothing is due that far ahead, so the list becomes empty again.
    listDue(today().addDays(400), today().addDays(401));
    QApplication::processEvents();
    ASSERT_TRUE(form->candidates().empty());
    EXPECT_EQ(form->width(), width);

    QAbstractItemModel* model = form->DBGrid1->model();
    // The font is asked of the model, as the header does; a title without a font of its own yields
    // a default QFont, which is not bold.
    const auto bold = [model](int col) {
        return model->headerData(col, Qt::Horizontal, Qt::FontRole).value<QFont>().bold();
    };
    EXPECT_TRUE(bold(TT_baixa::C_PRINCIPAL));
    EXPECT_TRUE(bold(TT_baixa::C_TOTAL));
    EXPECT_FALSE(bold(TT_baixa::C_DESCONTO));
    EXPECT_EQ(form->DBGrid1->horizontalHeader()->height(), 18);
}

}  // namespace
