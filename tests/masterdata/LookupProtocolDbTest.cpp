// The caller-code protocol and the look-up grid, on the bank look-up.

#include "MasterdataFixture.h"
#include "masterdata/Bancos2.h"
#include "platform/ui/Colors.h"
#include "shell/CharEdit.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace vkd::test;
using vkd::masterdata::LookupCallers;
using vkd::masterdata::LookupForm;
using vkd::masterdata::openLookup;

// Drives the bank look-up from a small form that asks for a bank and checks what reaches that
// form. A click on the caller's button opens the look-up modally, so the action armed with
// whenLookupOpens() runs inside that click, and the checks after it see the finished exchange. On
// OK the form name and letter select a registered caller; its field gets the key, its exit handler
// runs and the focus moves on. The later tests show the look-up without a caller and check its
// order, colours, OK button and company filter.
class LookupProtocol : public MasterdataTest {
protected:
    void SetUp() override {
        MasterdataTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Company 001 has three banks whose name order differs from their code order. The last
        // argument goes to B_CTB2, and the three banks with "003" there belong to three different
        // companies.
        bank("001", "001", "BANCO FEDERAL", "002", "");
        bank("001", "237", "ALFA CENTRO-SUL", "001", "003");
        bank("001", "341", "BANCO TRIUNFO", "003", "");
        bank("002", "104", "CAIXA REGIONAL", "001", "003");
        bank("003", "422", "BANCO DO VALE", "001", "003");
    }
    void bank(const char* company, const char* code, const char* name, const char* grouper, const char* exclusive) {
        row("VKDBANCO", {{"B_EM", company}, {"B_CO", code}, {"B_DE", name}, {"B_AGR", grouper}, {"B_CTB2", exclusive}});
    }

    // A form of a later subsystem that asks for a bank with letter "C".
    struct Caller {
        TestForm form;
        TTextEdit* banco = form.add(new TTextEdit);
        QLineEdit* ndocum = form.addLine();
        QLineEdit* other = form.addLine();
        QToolButton* button = form.add(new QToolButton);
        QStringList exits;
        Caller() {
            banco->setMaxLength(3);
            // The same handler serves a normal exit from the field and the look-up's answer; the
            // sender tells the two apart.
            form.onExit(banco, [this] { bancoExit(banco); });
            LookupCallers::registerCaller("T_banco2", u'C', banco, [this](QObject* sender) { bancoExit(sender); },
                                          ndocum);
            form.setLookupButton(button, [this] { openLookup("T_banco2", u'C', &form); });
        }
        bool show() {
            const bool ok = form.showActive(other);
            // Exits recorded while the form is being shown and activated are dropped, so a test
            // sees just those of its own actions.
            exits.clear();
            return ok;
        }
        void bancoExit(QObject* sender) {
            // The text is read at the moment the handler runs, so "341:lookup" also proves that
            // the key was in the field before the exit ran.
            exits << banco->text() + (sender == banco ? ":left" : ":lookup");
        }
    };

    QStringList keys(LookupForm& l) {
        QStringList out;
        for (int r = 0; r < l.model().rows(); ++r) out << l.model().row(r).text("B_CO");
        return out;
    }
};

TEST_F(LookupProtocol, OkWritesTheKeyRunsTheExitAndMovesTheFocus) {
    Caller caller;
    ASSERT_TRUE(caller.show());
    QString origin;
    whenLookupOpens([&](LookupForm& l) {
        origin = origem_consulta;
        chooseAndOk(l, 0, "341");
    });
    click(caller.button);
    // The caller has to be the active window again before focusWidget() can be compared with one
    // of its fields.
    ASSERT_TRUE(activate(&caller.form));

    EXPECT_EQ(origin, "C");
    EXPECT_EQ(caller.banco->text(), "341");
    EXPECT_EQ(caller.exits, QStringList{"341:lookup"});
    EXPECT_EQ(QApplication::focusWidget(), caller.ndocum);
    EXPECT_EQ(origem_consulta, "C");  // kept after the look-up closed
}

TEST_F(LookupProtocol, DoubleClickIsOkAndRetornaWritesNothing) {
    Caller caller;
    ASSERT_TRUE(caller.show());
    whenLookupOpens([&](LookupForm& l) {
        choose(l, 0, "237");
        const QPoint cell = l.DBGrid1->visualRect(l.DBGrid1->currentIndex()).center();
        // The table view takes a double click as a plain press unless that same cell was pressed
        // before, hence the press and release first.
        QTest::mousePress(l.DBGrid1->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(l.DBGrid1->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(l.DBGrid1->viewport(), Qt::LeftButton, {}, cell);
    });
    click(caller.button);
    ASSERT_TRUE(activate(&caller.form));
    EXPECT_EQ(caller.banco->text(), "237");

    caller.exits.clear();
    whenLookupOpens([&](LookupForm& l) {
        // A row other than the 237 already in the field is chosen, so a key written by mistake
        // would change the text.
        choose(l, 0, "001");
        click(l.BitBtn2);
    });
    click(caller.button);
    ASSERT_TRUE(activate(&caller.form));
    EXPECT_EQ(caller.banco->text(), "237");
    EXPECT_TRUE(caller.exits.isEmpty());
}

TEST_F(LookupProtocol, TheMenuLetterAndUnknownLettersWriteNothing) {
    Caller caller;
    ASSERT_TRUE(caller.show());
    // The caller is registered under "C", so none of these letters finds it; the last is the null
    // character. The look-up must still close on OK.
    for (const QChar letter : {QChar(u'Z'), QChar(u'L'), QChar()}) {
        bool closed = false;
        whenLookupOpens([&](LookupForm& l) {
            chooseAndOk(l, 0, "341");
            closed = !l.isVisible();
        });
        openLookup("T_banco2", letter, &caller.form);
        EXPECT_TRUE(closed);
        EXPECT_EQ(caller.banco->text(), "");
        EXPECT_TRUE(caller.exits.isEmpty());
    }
}

TEST_F(LookupProtocol, ACallerGoneIsALetterNobodyRegistered) {
    auto caller = std::make_unique<Caller>();
    // Destroying the form has to end its registration, because the registered handler captures the
    // Caller that is now gone.
    caller.reset();
    EXPECT_FALSE(LookupCallers::find("T_banco2", u'C'));
    whenLookupOpens([&](LookupForm& l) { chooseAndOk(l, 0, "341"); });
    EXPECT_TRUE(openLookup("T_banco2", u'C', nullptr));
}

TEST_F(LookupProtocol, AKeyLongerThanTheFieldIsRefusedNotCut) {
    Caller caller;
    // The limit is lowered after the constructor registered the field, so the refusal has to go by
    // the field's limit when OK is clicked.
    caller.banco->setMaxLength(2);
    ASSERT_TRUE(caller.show());
    bool stayedOpen = false;
    whenLookupOpens([&](LookupForm& l) {
        chooseAndOk(l, 0, "341");
        stayedOpen = l.isVisible();
        // The refused OK leaves the look-up open, and the click on the caller's button returns
        // once it is closed here.
        click(l.BitBtn2);
    });
    click(caller.button);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(caller.banco->text(), "");
    EXPECT_TRUE(caller.exits.isEmpty());
    EXPECT_EQ(messages->texts(), QStringList{"O código \"341\" tem mais de 2 caracteres e não cabe no campo."});
}

TEST_F(LookupProtocol, TitlesReQueryInTheServersOrderAndShowTheSortedColumn) {
    TT_banco2 lookup;
    origem_consulta = "Z";
    lookup.show();
    ASSERT_TRUE(activate(&lookup));
    // 15262695 is 0xE8E3E7: blue E8, green E3, red E7.
    const QColor grey = vkd::ui::colorFromNumber(15262695);
    const QColor blue = vkd::ui::colorFromNumber(15648449);
    EXPECT_EQ(grey, QColor(0xE7, 0xE3, 0xE8));  // the numbers are blue-green-red
    EXPECT_EQ(lookup.model().sortedColumn(), 0);
    EXPECT_EQ(lookup.titleColour(0), blue);
    EXPECT_EQ(lookup.titleColour(1), grey);
    EXPECT_EQ(keys(lookup), (QStringList{"001", "237", "341"}));
    EXPECT_TRUE(lookup.BitBtn1->isEnabled());

    QTest::mouseClick(lookup.DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      {lookup.DBGrid1->horizontalHeader()->sectionViewportPosition(1) + 5, 5});
    EXPECT_EQ(lookup.model().sortedColumn(), 1);
    EXPECT_EQ(lookup.titleColour(0), grey);
    EXPECT_EQ(lookup.titleColour(1), blue);
    EXPECT_EQ(keys(lookup), (QStringList{"237", "001", "341"}));  // by B_DE
    // The names ALFA, BANCO FEDERAL and BANCO TRIUNFO give 237, 001, 341; the statement's text
    // shows that the order comes from a new query and not from sorting in the grid.
    EXPECT_TRUE(lookup.Query1.sql().contains("ORDER BY B_EM, B_DE"));

    lookup.DBGrid1TitleClick(3);
    EXPECT_EQ(keys(lookup), (QStringList{"237", "001", "341"}));  // by B_AGR
}

TEST_F(LookupProtocol, OkOnlyWhileTheListHasARow) {
    // No bank was inserted for company 009, so the list opens empty.
    empresa_cadastros = "009";
    TT_banco2 lookup;
    lookup.show();
    ASSERT_TRUE(activate(&lookup));
    EXPECT_EQ(lookup.model().rows(), 0);
    EXPECT_FALSE(lookup.BitBtn1->isEnabled());
}

TEST_F(LookupProtocol, QuendaraAndSolpentListTheBanksExclusiveToTheCurrentCompany) {
    empresa_atual = "003";
    for (const char* name : {"QUENDARA TURISMO LTDA", "VIAÇÃO SOLPENT S/A"}) {
        nome_empresa = QString(name).leftJustified(40);
        TT_banco2 lookup;
        lookup.show();
        ASSERT_TRUE(activate(&lookup));
        QStringList listed;
        for (int r = 0; r < lookup.model().rows(); ++r)
            listed << lookup.model().row(r).text("B_EM") + "/" + lookup.model().row(r).text("B_CO");
        // The list crosses companies: it holds the banks with B_CTB2 equal to the current company
        // 003, while 001 and 341 of the registry company 001 are left out.
        EXPECT_EQ(listed, (QStringList{"001/237", "002/104", "003/422"})) << name;
    }
}

}  // namespace
