// The document consultation: what it lists (open, paid, substituted in every
// stored form of "not substituted", for any company name), the title clicks
// that choose the order and the date column, the empty list, the integrated
// invoices, and what "&Ok" hands to callers.

#include "DocumFixture.h"
#include "ledger/DocumentRows.h"
#include "payables/Docum2.h"
#include "platform/ui/Colors.h"
#include "platform/core/Clock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QPlainTextEdit>

namespace {

using namespace vkd::test;
using vkd::Money;

// Shows the consultation through openLookup, lets a callback act on it while it is open, and then
// looks at what the caller received or what the form kept. One form instance from the registry
// serves each showing, so ticks and dates left by one showing are met by the next. The tests add
// their own instalments beside the demo data and narrow the list to one supplier before comparing
// it.
class Consulta : public DocumTest {
protected:
    void SetUp() override {
        DocumTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        consulta = vkd::shell::FormRegistry::instance().get<TT_docum2>("T_docum2");
        ASSERT_TRUE(consulta);
        // A range this wide lets each instalment through by date, so a list is cut by date only
        // where a test types a narrower range.
        consulta->dat1->setText("01/01/2000");
        consulta->dat2->setText("31/12/2099");
    }

    // An open instalment of A-0001 due on `due`, type 01, with D_SUB as given
    // (nullopt: NULL).
    void document(const QString& number, std::optional<QString> sub, bool paid = false, const QDate& due = {}) {
        vkd::ledger::DocumentRow r;
        r.company = "001";
        r.supplier = "A-0001";
        r.document = number;
        r.type = "01";
        r.emitted = r.typed = vkd::now().date().addDays(-2);
        // An omitted or invalid date becomes ten days from now.
        r.due = due.isValid() ? due : vkd::now().date().addDays(10);
        r.value = Money::parseOrThrow(u"100.00");
        r.account = "0301";
        r.bank = "001";
        r.user = "GERENTE";
        if (paid) {
            r.status = "1";
            r.paid = vkd::now().date().addDays(-1);
        }
        // The row takes a plain string here, so NULL is first stored as empty and then set by the
        // UPDATE below. That UPDATE matches on the document number alone, so a number should be
        // used once per test.
        r.substitutedBy = sub.value_or(QString());
        vkd::ledger::DocumentRows(db()).insert(r);
        if (!sub) exec("UPDATE VKDDOCUM SET D_SUB = NULL WHERE D_DOC = :D", {{"D", number}});
    }

    // Shows the consultation with caller `letter`; `act` sees it listed and
    // must close it.
    void consult(QChar letter, std::function<void(TT_docum2&)> act) {
        // The callback has to be in place before openLookup shows the form. The cast is unchecked
        // and relies on T_docum2 being registered as a TT_docum2.
        whenLookupOpens([act](vkd::masterdata::LookupForm& f) { act(static_cast<TT_docum2&>(f)); });
        vkd::masterdata::openLookup("T_docum2", letter, form);
    }

    // Gives one entry per row as document/instalment, for example "NF 1001/1", in the order shown,
    // so comparing the list checks the sorting as well as the filter.
    static QStringList listed(TT_docum2& f) {
        QStringList out;
        for (int r = 0; r < f.model().rows(); ++r)
            out << f.model().cellText(r, TT_docum2::DOCUMENTO) + "/" + f.model().cellText(r, TT_docum2::P);
        return out;
    }
    static void clickTitle(TT_docum2& f, int column) {
        // The header receives its mouse events on the viewport. The section's left edge is taken
        // in viewport coordinates, and five pixels further lands inside the title.
        QHeaderView* h = f.DBGrid1->horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 5, 5));
    }
    // The range of one supplier, then into the grid (leaving a filter reads
    // the list again).
    static void onlySupplier(TT_docum2& f, const char* supplier) {
        // The dash belongs to the field's mask, so A-0001 is typed as A0001.
        typeInto(f.fornec1, QString::fromLatin1(supplier).remove('-'));
        typeInto(f.fornec2, QString::fromLatin1(supplier).remove('-'));
        QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    }

    TT_docum2* consulta = nullptr;
};

// The four unsubstituted forms are NULL, empty, ten blanks and twenty blanks. SUB NUMERO carries a
// real substitute and must stay out of both lists, while PAGO and the demo's ADT 0001 appear only
// with the tick.
TEST_F(Consulta, OpenUnsubstitutedInstalmentsForAnyCompanyNamePaidOnesOnRequest) {
    document("SUB NULO", std::nullopt);
    document("SUB VAZIO", "");
    document("SUB 10", QString(10, ' '));
    document("SUB 20", QString(20, ' '));
    document("SUB NUMERO", "BOL 1");
    document("PAGO", QString(20, ' '), true);
    for (const char* name : {"VIAÇÃO ALTO JACARANDÁ LTDA", "QUENDARA TRANSPORTES", "SOLPENT TURISMO"}) {
        nome_empresa = QString::fromUtf8(name).leftJustified(40);
        consult('Z', [](TT_docum2& f) {
            onlySupplier(f, "A-0001");
            EXPECT_EQ(listed(f), (QStringList{"NF 1001/1", "SUB 10/1", "SUB 20/1", "SUB NULO/1", "SUB VAZIO/1"}));
            // The click goes near the left edge, on the box itself, because the default centre of
            // a wide check box can fall beyond its label.
            QTest::mouseClick(f.situacao, Qt::LeftButton, {}, QPoint(5, f.situacao->height() / 2));
            EXPECT_EQ(listed(f), (QStringList{"ADT 0001/1", "NF 1001/1", "PAGO/1", "SUB 10/1", "SUB 20/1",
                                              "SUB NULO/1", "SUB VAZIO/1"}));
            // The tick outlives the showing, so it is taken off again; otherwise the first list of
            // the next company name would already hold the paid instalments.
            QTest::mouseClick(f.situacao, Qt::LeftButton, {}, QPoint(5, f.situacao->height() / 2));
            click(f.cancelar);
        });
    }
}

TEST_F(Consulta, ATitleChoosesTheOrderAndTheDateColumnOfTheRange) {
    // Dates no demo instalment has, whatever the day of the run: the demo's
    // lie within a month or two of its first day.
    const QDate typedOn = vkd::now().date().addYears(-2);
    const QDate due = vkd::now().date().addYears(2);
    document("DIGITADO ANTES", QString(20, ' '), false, due);
    // document() types its rows two days ago, so the typing date is moved afterwards.
    exec("UPDATE VKDDOCUM SET D_DIG = :D WHERE D_DOC = 'DIGITADO ANTES'", {{"D", typedOn}});
    consult('Z', [&](TT_docum2& f) {
        onlySupplier(f, "A-0001");
        clickTitle(f, TT_docum2::VALOR);
        // Ordering by value leaves the range on the due date.
        EXPECT_EQ(f.r1->text(), "Vencimento Inicial:");
        clickTitle(f, TT_docum2::DIGITACAO);
        EXPECT_EQ(f.r1->text(), "Digitação Inicial:");
        EXPECT_EQ(f.r2->text(), "Digitação Final:");
        EXPECT_EQ(f.titleColour(TT_docum2::DIGITACAO), vkd::ui::colorFromNumber(15648449));
        // The range now filters by typing date.
        typeInto(f.dat1, typedOn.toString("ddMMyyyy"));
        typeInto(f.dat2, typedOn.toString("ddMMyyyy"));
        EXPECT_EQ(listed(f), QStringList{"DIGITADO ANTES/1"});
        // Neither the name nor the instalment orders anything.
        clickTitle(f, TT_docum2::NOME);
        clickTitle(f, TT_docum2::P);
        // Both clicks must be ignored, leaving order and colour on the typing date.
        EXPECT_EQ(f.sortedColumn(), TT_docum2::DIGITACAO);
        EXPECT_EQ(f.titleColour(TT_docum2::DIGITACAO), vkd::ui::colorFromNumber(15648449));
        // Back to VALOR: the due date again, which that document's is not.
        clickTitle(f, TT_docum2::VALOR);
        EXPECT_EQ(f.r1->text(), "Vencimento Inicial:");
        EXPECT_EQ(f.r2->text(), "Vencimento Final:");
        // The range still holds the day two years ago, now read as a due date, and the instalment
        // falls due two years ahead.
        EXPECT_EQ(listed(f), QStringList());
        typeInto(f.dat1, due.toString("ddMMyyyy"));
        // Only the start has moved, so the range runs backwards, from two years ahead to two years
        // ago, and matches nothing.
        EXPECT_EQ(listed(f), QStringList());
        typeInto(f.dat2, due.toString("ddMMyyyy"));
        EXPECT_EQ(listed(f), QStringList{"DIGITADO ANTES/1"});
        click(f.cancelar);
    });
    // The ranges are emptied for the next showing; the dates stay.
    EXPECT_EQ(consulta->fornec1->text().trimmed(), "-");
    EXPECT_EQ(consulta->dat1->text(), due.toString("dd/MM/yyyy"));
}

TEST_F(Consulta, AnEmptyListAnswersNothingAndTheInvoicesOfARowAreShown) {
    consult('Z', [](TT_docum2& f) {
        onlySupplier(f, "F-0003");  // no documents
        EXPECT_EQ(f.model().rows(), 0);
        EXPECT_FALSE(f.BitBtn1->isEnabled());
        // With no row to take invoices from, the button must leave the panel closed.
        click(f.BitBtn3);
        EXPECT_FALSE(f.Panel1->isVisible());
        onlySupplier(f, "A-0001");
        choose(f, TT_docum2::DOCUMENTO, "NF 1001");
        click(f.BitBtn3);
        EXPECT_TRUE(f.Panel1->isVisible());
        EXPECT_EQ(f.Memo1->toPlainText(), "DOCUMENTO          VALOR\n------------------------\n"
                                          "1001            1,250.00");
        click(f.cancelar);
    });
    EXPECT_FALSE(consulta->Panel1->isVisible());
}

// Three instalments are selected out of order, and the answer registered for caller B must receive
// them in list order.
TEST_F(Consulta, CallerBTakesEverySelectedRowInOrder) {
    QObject owner;
    std::vector<QStringList> handed;
    vkd::masterdata::LookupCallers::registerAnswer(
        "T_docum2", u'B', &owner, {[&handed](const vkd::shell::LookupChoice& c) {
                                       for (const auto& row : c.selected)
                                           handed.push_back({row("D_FOR"), row("D_DOC"), row("D_PAR"), row("F_NO")});
                                       return true;
                                   },
                                   {}});
    consult('B', [](TT_docum2& f) {
        onlySupplier(f, "A-0002");
        ASSERT_GE(f.model().rows(), 3);
        auto* selection = f.DBGrid1->selectionModel();
        // A row already selected on opening would otherwise be handed over too.
        selection->clearSelection();
        // Selecting 2, 0, 1 makes selection order differ from list order; the instalments are
        // still expected as 1, 2, 3.
        for (int r : {2, 0, 1})
            selection->select(f.model().index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        click(f.BitBtn1);
    });
    // Fatal, because the lines below index the three entries.
    ASSERT_EQ(handed.size(), 3u);
    for (int par = 1; par <= 3; ++par)
        EXPECT_EQ(handed[size_t(par - 1)], (QStringList{"A-0002", "DUP 2207", QString::number(par), handed[0][3]}));
    EXPECT_FALSE(handed[0][3].isEmpty());
}

TEST_F(Consulta, TheRegistersLookUpLoadsTheChosenInstalment) {
    whenLookupOpens([](vkd::masterdata::LookupForm& f) {
        auto& c = static_cast<TT_docum2&>(f);
        onlySupplier(c, "A-0002");
        choose(c, TT_docum2::P, "2");
        click(c.BitBtn1);
    });
    // The register opens the consultation by its own button here, so the answer is the register's
    // own and not one set up by the test.
    click(form->BitBtn5);
    EXPECT_EQ(form->forn->text(), "A-0002");
    EXPECT_EQ(form->ndocum->text(), "DUP 2207");
    EXPECT_EQ(form->par->Value(), 2);
    EXPECT_TRUE(buttons(false, true, true));
}

// The first showing leaves the tick on. The second is opened for a widget that is then deleted,
// which must neither destroy the form nor reset it.
TEST_F(Consulta, ItOutlivesAFormThatOpenedItAndKeepsItsTicks) {
    auto* opener = new QWidget;
    consult('Z', [](TT_docum2& f) {
        QTest::mouseClick(f.situacao, Qt::LeftButton, {}, QPoint(5, f.situacao->height() / 2));
        click(f.cancelar);
    });
    whenLookupOpens([](vkd::masterdata::LookupForm& f) { click(static_cast<TT_docum2&>(f).cancelar); });
    vkd::masterdata::openLookup("T_docum2", u'Z', opener);
    // openLookup has returned by now, so the opener goes while the consultation is closed.
    delete opener;
    EXPECT_EQ(vkd::shell::FormRegistry::instance().existing("T_docum2"), consulta);
    EXPECT_TRUE(consulta->situacao->isChecked());
}

}  // namespace
