// The invoice picker of the document register: the waiting invoices of the
// register's supplier, the chosen list, "Retirar da Listagem" and "&Ok"
// filling the register.

#include "DocumFixture.h"
#include "payables/Notas.h"
#include "platform/ui/ModalWatch.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>

namespace {

using namespace vkd::test;
using vkd::Money;

class Notas : public DocumTest {
protected:
    void TearDown() override {
        watch.finish();
        DocumTest::TearDown();
    }
    // Opens the picker from the register for A-0002 and hands it to `act`.
    void pick(std::function<void(Tcon_notas&)> act) {
        typeInto(form->forn, "A0002");
        ASSERT_TRUE(form->BitBtn4->isEnabled());
        watch.whenOpens<Tcon_notas>(std::move(act), "the picker");
        click(form->BitBtn4);
        activate(form);
    }
    static void select(Tcon_notas& p, std::initializer_list<int> rows) {
        p.DBGrid1->selectionModel()->clearSelection();
        for (int r : rows)
            p.DBGrid1->selectionModel()->select(p.list().index(r, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    static QStringList chosen(Tcon_notas& p, int col) {
        QStringList out;
        for (int r = 1; r < p.Lanca->rowCount(); ++r)
            if (!p.Lanca->cell(Tcon_notas::L_FORNEC, r).isEmpty()) out << p.Lanca->cell(col, r);
        return out;
    }
    ModalWatch watch;
};

TEST_F(Notas, ChosenInvoicesFillTheRegister) {
    pick([this](Tcon_notas& p) {
        ASSERT_EQ(p.list().rows(), 2);
        EXPECT_TRUE(p.DBGrid1->isEnabled());
        select(p, {0});
        click(p.Incluir);
        // One already chosen stops the adding: the one after it is not added.
        select(p, {0, 1});
        click(p.Incluir);
        EXPECT_EQ(chosen(p, Tcon_notas::L_DOCUMENTO), QStringList{"4530"});
        select(p, {1});
        click(p.Incluir);
        EXPECT_EQ(chosen(p, Tcon_notas::L_DOCUMENTO), (QStringList{"4530", "4531"}));
        EXPECT_EQ(p.qtd->text(), "2");
        EXPECT_EQ(p.vtot->Value(), Money::parseOrThrow(u"714.30"));
        // A double click on a chosen one takes it out.
        p.LancaDblClick(0, 1);
        EXPECT_EQ(chosen(p, Tcon_notas::L_DOCUMENTO), QStringList{"4531"});
        EXPECT_EQ(p.qtd->text(), "1");
        // In the value order nothing is added.
        click(p.o2);
        select(p, {0});
        click(p.Incluir);
        EXPECT_EQ(p.qtd->text(), "1");
        click(p.o1);
        select(p, {0});
        click(p.Incluir);
        EXPECT_EQ(chosen(p, Tcon_notas::L_VALOR), (QStringList{"98.40", "615.90"}));
        click(p.BitBtn3);
    });
    EXPECT_EQ(form->grupo->title(), " NFs ");
    EXPECT_EQ(form->Lanca->cell(TT_docum::L_DOCUMENTO, 1), "4531");
    EXPECT_EQ(form->Lanca->cell(TT_docum::L_DOCUMENTO, 2), "4530");
    EXPECT_EQ(form->Lanca->cell(TT_docum::L_P, 2), "1");
    EXPECT_EQ(form->Lanca->cell(TT_docum::L_VALOR, 2), "615.90");
    EXPECT_EQ(form->conta->text(), "0302");
    EXPECT_FALSE(form->des_con->text().isEmpty());
    EXPECT_EQ(form->demi->text(), form->Lanca->cell(TT_docum::L_EMISSAO, 1));
    EXPECT_EQ(form->val->Value(), Money::parseOrThrow(u"714.30"));

    // "&Ok" with nothing chosen empties the register's invoices.
    pick([](Tcon_notas& p) { click(p.BitBtn3); });
    EXPECT_EQ(form->grupo->title(), "");
    EXPECT_EQ(form->Lanca->cell(TT_docum::L_DOCUMENTO, 1), "");
}

TEST_F(Notas, RetirarDaListagemTakesTheInvoiceOutOfIntegration) {
    pick([this](Tcon_notas& p) {
        select(p, {0});
        p.findChild<QAction*>("RetirardaListagem1")->trigger();
        ASSERT_EQ(p.list().rows(), 1);
        EXPECT_EQ(p.list().row(0).text("D_DOC"), "4531");
        click(p.BitBtn1);
    });
    EXPECT_EQ(readText("SELECT D_SIT FROM ESTENTRA WHERE D_DOC = '4530'"), "1");
    EXPECT_EQ(readText("SELECT D_SIT FROM ESTENTRA WHERE D_DOC = '4531'"), "0");
}

}  // namespace
