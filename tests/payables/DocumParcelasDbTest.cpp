// The instalment panel of the document register: generated grids, cell
// edits, the sum check, and what the instalments write.

#include "DocumFixture.h"
#include "platform/core/Clock.h"
#include "support/GridTexts.h"
#include "support/TextsFit.h"

#include <QGroupBox>

namespace {

using namespace vkd::test;
using vkd::Money;

Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }
// Text that does not fit the pattern gives an invalid QDate rather than an error, so the literals
// must be written as dd/MM/yyyy.
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), "dd/MM/yyyy"); }

class Parcelas : public DocumTest {
protected:
    // A new document of the emission date and value, with its discount and
    // addition typed as other values (0003 a discount, 0002 an addition),
    // and the panel open.
    void openPanel(const QDate& emission, const char* value, const char* discount = nullptr,
                   const char* addition = nullptr) {
        // Clears what an earlier call left: the table test opens the panel once per case under the
        // same number, which it never saves.
        click(form->Limpar);
        typeKey("A-0002", "NF 8000");
        typeDate(form->demi, emission);
        // The emission date and the value have to be in before the click below, as the panel
        // refuses to open without them.
        typeMoney(form->val, value);
        if (discount) typeOtherValue("0003", discount);
        if (addition) typeOtherValue("0002", addition);
        click(form->parcelar);
        ASSERT_TRUE(form->parcelas->isVisible());
        // Drops what was said on the way here, so that a test sees the messages of its own steps.
        messages->clear();
    }
};

TEST_F(Parcelas, GeneratedGridsAsTheChoicesGiveThem) {
    // The order is that of the bases array in the loop, which is indexed with these values.
    enum Base { Emission, Month, Fortnight, Week };
    struct Case {
        const char* emission;
        const char* value;
        const char* discount;
        int count;
        int days;
        bool fixedDay;
        Base base;
        // Expected cells, one text for each filled row. Where there is no discount the cell is an
        // empty text and not 0.00.
        QStringList due, values, discounts, nets;
    };
    // The last instalment takes what the division leaves: 100.00 in three is 33.33, 33.33 and
    // 33.34. A discount of 1.00 splits the same way, so 3.34 - 0.34 still nets 3.00. Due dates
    // step by the days from the base: under Fortnight 10/05 starts at 16/05 and 20/05 at 01/06,
    // under Month 10/05 starts at 01/06. "Dia Fixo" goes month by month: 31/01 becomes 29/02/2024,
    // and the next dates follow from the 29th, not the 31st.
    const Case cases[] = {
        {"10/05/2024", "100.00", nullptr, 3, 30, false, Emission,
         {"09/06/2024", "09/07/2024", "08/08/2024"}, {"33.33", "33.33", "33.34"}, {"", "", ""},
         {"33.33", "33.33", "33.34"}},
        {"10/05/2024", "10.00", "1.00", 3, 30, false, Emission,
         {"09/06/2024", "09/07/2024", "08/08/2024"}, {"3.33", "3.33", "3.34"}, {"0.33", "0.33", "0.34"},
         {"3.00", "3.00", "3.00"}},
        {"31/01/2024", "90.00", nullptr, 3, 1, true, Emission,
         {"29/02/2024", "29/03/2024", "29/04/2024"}, {"30.00", "30.00", "30.00"}, {"", "", ""},
         {"30.00", "30.00", "30.00"}},
        // "Dia Fixo" counts from the emission date whatever base is ticked.
        {"31/01/2024", "20.00", nullptr, 2, 1, true, Month, {"29/02/2024", "29/03/2024"}, {"10.00", "10.00"},
         {"", ""}, {"10.00", "10.00"}},
        {"10/05/2024", "50.00", nullptr, 2, 30, false, Fortnight, {"15/06/2024", "15/07/2024"}, {"25.00", "25.00"},
         {"", ""}, {"25.00", "25.00"}},
        {"20/05/2024", "50.00", nullptr, 2, 30, false, Fortnight, {"01/07/2024", "31/07/2024"}, {"25.00", "25.00"},
         {"", ""}, {"25.00", "25.00"}},
        {"06/05/2024", "7.00", nullptr, 1, 10, false, Week, {"16/05/2024"}, {"7.00"}, {""}, {"7.00"}},
        {"10/05/2024", "7.00", nullptr, 1, 5, false, Month, {"06/06/2024"}, {"7.00"}, {""}, {"7.00"}},
        // No days, nothing generated, under "Dia Fixo" too.
        {"10/05/2024", "7.00", nullptr, 2, 0, true, Emission, {}, {}, {}, {}},
    };
    for (const Case& c : cases) {
        openPanel(d(c.emission), c.value, c.discount);
        QRadioButton* bases[] = {form->exc1, form->exc2, form->exc3, form->exc4};
        // Base and kind are chosen before the count and the days, and the grid is read as soon as
        // the days field is left: no button generates it.
        click(bases[c.base]);
        click(c.fixedDay ? form->par_2 : form->par_1);
        typeInto(form->par_num, QString::number(c.count));
        typeInto(form->par_dias, QString::number(c.days));
        const std::string at = std::string(c.emission) + " " + c.value + " x" + std::to_string(c.count);
        EXPECT_EQ(lanca2Column(TT_docum::P_VENCIMENTO), c.due) << at;
        EXPECT_EQ(lanca2Column(TT_docum::P_VALOR), c.values) << at;
        EXPECT_EQ(lanca2Column(TT_docum::P_DESCONTO), c.discounts) << at;
        EXPECT_EQ(lanca2Column(TT_docum::P_LIQUIDO), c.nets) << at;
        // No message is expected with zero days either; the grid just stays empty.
        EXPECT_EQ(messages->texts(), QStringList{}) << at;
    }
}

// One missing entry is reported per click, the emission date before the value.
TEST_F(Parcelas, OpeningThePanelNeedsAnEmissionDateAndAValue) {
    typeKey("A-0002", "NF 8000");
    click(form->parcelar);
    EXPECT_EQ(messages->texts(), QStringList{"Informe a Data de Emissão"});
    typeDate(form->demi, d("10/05/2024"));
    messages->clear();
    click(form->parcelar);
    EXPECT_EQ(messages->texts(), QStringList{"Informe o Valor total do documento"});
    EXPECT_FALSE(form->parcelas->isVisible());
}

// The panel opens under the identification: the supplier and document it
// splits stay in sight, and the panel stays inside the form.
TEST_F(Parcelas, ThePanelLeavesTheSupplierAndDocumentInSight) {
    openPanel(d("10/05/2024"), "100.00");
    const QRect panel = form->parcelas->geometry();
    for (QWidget* w : std::initializer_list<QWidget*>{form->forn, form->des_for, form->ndocum, form->par}) {
        // The fields may sit inside other containers, so their corners are mapped to the form. The
        // panel's geometry is relative to its parent and is used as it stands, which needs the
        // form itself as that parent.
        const QRect at(w->mapTo(form, QPoint(0, 0)), w->size());
        EXPECT_FALSE(panel.intersects(at)) << w->objectName().toStdString();
    }
    EXPECT_TRUE(form->rect().contains(panel));
}

// Its title is the one caption on its line: the captions of the groups it
// covers ("Datas", "Referência") do not show beside it or under it.
TEST_F(Parcelas, ThePanelsTitleIsTheOnlyCaptionOnItsLine) {
    openPanel(d("10/05/2024"), "100.00");
    const QRect panel = form->parcelas->geometry();
    // One line in the panel's font, taken as the strip in which its title is drawn.
    const int titleLine = form->parcelas->fontMetrics().height();
    for (QGroupBox* g : form->findChildren<QGroupBox*>()) {
        // Groups inside the panel belong to it, and hidden or untitled ones draw no caption.
        if (!g->isVisible() || g == form->parcelas || form->parcelas->isAncestorOf(g) || g->title().trimmed().isEmpty())
            continue;
        // Takes the caption as starting at the group's corner and as wide as its text, which
        // leaves out the rest of the group's frame.
        const QRect caption(g->mapTo(form, QPoint(0, 0)),
                            QSize(g->fontMetrics().horizontalAdvance(g->title()), titleLine));
        // A caption wholly above the panel or below its title line cannot share that line.
        if (caption.bottom() < panel.top() || caption.top() > panel.top() + titleLine) continue;
        // A caption on that line must lie wholly behind the panel; one that juts out would be read
        // beside the title.
        EXPECT_TRUE(panel.contains(caption)) << g->title().toStdString() << " shows beside the panel's title";
    }
    // Of the findings about the form's texts, this test keeps those about text drawn over other
    // text.
    const QStringList overlaps = cutTexts(*form).filter(QStringLiteral("drawn over"));
    EXPECT_TRUE(overlaps.isEmpty()) << overlaps.join(u'\n').toStdString();
}

// The panel is as large as its grid's columns need, and its grid shows every
// amount and date whole.
TEST_F(Parcelas, ThePanelHoldsItsGridWhole) {
    openPanel(d("10/05/2024"), "100.00");
    // The grid's geometry is in the coordinates of the panel that holds it, so it is held against
    // rect(), which starts at 0,0, and not against geometry().
    EXPECT_TRUE(form->parcelas->rect().contains(form->Lanca2->geometry()))
        << form->Lanca2->geometry().right() << " past " << form->parcelas->width();
    EXPECT_TRUE(form->rect().contains(form->parcelas->geometry()));
    // A grid that fits its panel can still have a column too narrow for its text, so the cells are
    // looked at as well.
    const QStringList cut = gridFindings(*form->Lanca2);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(Parcelas, CellEditsAreCheckedAndTheSumMustMatchToTheCent) {
    openPanel(d("10/05/2024"), "100.00");
    typeInto(form->par_num, "3");
    typeInto(form->par_dias, "30");
    const int V = TT_docum::P_VALOR;
    struct Edit {
        int col;
        int row;
        const char* answer;
        const char* refusal;  // nullptr: taken
    };
    // Row 3 starts at 33.34. The five refused answers come before the one that is taken, and none
    // of them may change a cell. 33.35 is taken although it breaks the sum, because a single edit
    // is not held against the total; that waits for par_incluir.
    const Edit edits[] = {
        {V, 3, "-5", "Parcela Nº 3 com valor menor ou igual a zero, não é permitido"},
        {V, 3, "abc", "Valor informado é inválido"},
        {TT_docum::P_PARCELA, 3, "", "Parcela sem numero de documento, não é permitido"},
        {TT_docum::P_PARCELA, 3, "1", "Parcela Nº 1 informada mais de uma vez, não é permitido"},
        {TT_docum::P_VENCIMENTO, 3, "31/02/2024", "Data informada é inválida"},
        {V, 3, "33.35", nullptr},
    };
    for (const Edit& e : edits) {
        messages->clear();
        // The answer is queued first, because the double click is what asks for it.
        messages->answerInput(QString::fromLatin1(e.answer));
        doubleClick(form->Lanca2, e.col, e.row);
        EXPECT_EQ(messages->texts(), e.refusal ? QStringList{QString::fromUtf8(e.refusal)} : QStringList{}) << e.answer;
    }
    // The prompt offers the cell's present text, still 33.34 because no refused answer was stored.
    EXPECT_EQ(messages->inputs().first(), "Editando parcela Nº 3|Valor:|33.34");
    EXPECT_EQ(lanca2Column(V), (QStringList{"33.33", "33.33", "33.35"}));
    // The net is worked out again from the edited value; with no discount or addition the two are
    // equal.
    EXPECT_EQ(form->Lanca2->cell(TT_docum::P_LIQUIDO, 3), "33.35");
    messages->clear();
    // 33.33 + 33.33 + 33.35 is 100.01, one cent over the document's 100.00, and there is no
    // tolerance. The panel stays open so the cell can be corrected.
    click(form->par_incluir);
    EXPECT_EQ(messages->texts(), QStringList{"Soma das parcelas não confere !"});
    EXPECT_TRUE(form->parcelas->isVisible());

    messages->clear();
    // Back at 33.34 the sum is 100.00 again, and the panel closes without a message.
    messages->answerInput(QString("33.34"));
    doubleClick(form->Lanca2, V, 3);
    click(form->par_incluir);
    EXPECT_EQ(messages->texts(), QStringList{});
    EXPECT_FALSE(form->parcelas->isVisible());
}

TEST_F(Parcelas, InstalmentsCarryTheirShareOfDiscountsAndAdditions) {
    // Emitted two days ago, so the third due date falls 90 - 2 = 88 days from today, as checked
    // further down.
    openPanel(vkd::now().date().addDays(-2), "300.00", "1.50", "3.00");
    typeInto(form->par_num, "3");
    typeInto(form->par_dias, "30");
    EXPECT_EQ(lanca2Column(TT_docum::P_ACRESCIMO), (QStringList{"1.00", "1.00", "1.00"}));
    // Net is value plus addition less discount: 100.00 + 1.00 - 0.50 = 100.50.
    EXPECT_EQ(lanca2Column(TT_docum::P_LIQUIDO), (QStringList{"100.50", "100.50", "100.50"}));
    // Closes the panel with the instalments kept in the form; the rows are written by Incluir
    // below.
    click(form->par_incluir);
    typeInto(form->histo, "02");
    typeDate(form->ddig, vkd::now().date());
    // Differs from the dates in the grid on purpose of the later check: the third instalment is
    // stored with its own grid date, not with this one.
    typeDate(form->dven, vkd::now().date().addDays(30));
    typeInto(form->conta, "0302");
    typeInto(form->banco, "237");
    messages->clear();
    click(form->Incluir);
    // One confirmation covers the three instalments.
    EXPECT_EQ(messages->texts(), QStringList{kConfirmInclude});
    ASSERT_EQ(instalments("A-0002", "NF 8000"), 3);
    Money additions, discounts;
    for (int par = 1; par <= 3; ++par) {
        additions += money("D_JUR", "A-0002", "NF 8000", par);
        discounts += money("D_DSC", "A-0002", "NF 8000", par);
        // D_MUL carries the deducted advances, and none was ticked here.
        EXPECT_EQ(money("D_MUL", "A-0002", "NF 8000", par), Money());
        EXPECT_EQ(column("D_SUB", "A-0002", "NF 8000", par), "");
    }
    // The shares are added up again, so that a cent lost or gained in the split would show.
    EXPECT_EQ(additions, m("3.00"));
    EXPECT_EQ(discounts, m("1.50"));
    EXPECT_EQ(column("D_VEN", "A-0002", "NF 8000", 3), date(vkd::now().date().addDays(88)));
    // One audit row per instalment. The count has no document filter, so it relies on no other
    // inclusion being in the audit table.
    EXPECT_EQ(countRows("AUDITORI", "A_OPE = 'I'"), 3);
    // The other values belong to the instalment typed, the first.
    EXPECT_EQ(countRows("VKDVALORES_DETALHES", "O_DOC = 'NF 8000' AND O_PAR = 1"), 2);
}

TEST_F(Parcelas, TheSumIsCheckedAgainAtTheSave) {
    // 100.00 in two is 50.00 + 50.00, which agrees when the panel closes and is one cent short of
    // the 100.01 typed afterwards.
    openPanel(vkd::now().date(), "100.00");
    typeInto(form->par_num, "2");
    typeInto(form->par_dias, "30");
    click(form->par_incluir);
    // The document's value changed after the instalments were made.
    typeMoney(form->val, "100.01");
    typeInto(form->histo, "02");
    typeDate(form->ddig, vkd::now().date());
    typeDate(form->dven, vkd::now().date().addDays(30));
    typeInto(form->conta, "0302");
    typeInto(form->banco, "237");
    messages->clear();
    click(form->Incluir);
    // The refusal stands alone in the list, so the sum is checked before the confirmation is
    // asked.
    EXPECT_EQ(messages->texts(), QStringList{"Soma das parcelas não confere !"});
    EXPECT_EQ(instalments("A-0002", "NF 8000"), 0);
}

TEST_F(Parcelas, AnInstalmentWhoseStateWouldBeLostIsNotSplitAgain) {
    // Pairs the SQL that puts the instalment in a state with the reason the refusal must give.
    const std::pair<const char*, const char*> states[] = {
        {"D_STA = '1', D_PAG = D_EMI", "a parcela está paga"},
        {"D_INTEG_PROV = 'S'", "a parcela está integrada na Contabilidade"},
        {"D_BORDERO = 'S', D_CHE = '000001'", "a parcela está em borderô"},
        {"D_SUB = 'BOL 1'", "a parcela foi substituída"},
        {"D_ANTECIPACAO = 'ADT 0001'", "a parcela está vinculada a uma antecipação"},
    };
    for (const auto& [state, why] : states) {
        // Puts the marks of the earlier passes back, since one left over could be the reason
        // reported instead.
        exec("UPDATE VKDDOCUM SET D_STA = '0', D_PAG = NULL, D_INTEG_PROV = 'N', D_BORDERO = 'N', D_SUB = '', "
             "D_ANTECIPACAO = '' WHERE D_DOC = 'NF 1001'");
        exec(QString("UPDATE VKDDOCUM SET %1 WHERE D_DOC = 'NF 1001'").arg(state));
        // The update went past the form, so the instalment has to be loaded anew.
        click(form->Limpar);
        typeKey("A-0001", "NF 1001");
        messages->clear();
        // The button stays enabled in these states; the refusal comes on the click, where the
        // reason can be told.
        ASSERT_TRUE(form->parcelar->isEnabled()) << state;
        click(form->parcelar);
        // A paid instalment has a message of its own. It is recognised by the first 11 characters
        // of its SQL, the length of D_STA = '1', and the reason paired with it is not compared.
        const QString expected = QString("D_STA = '1'") == QString(state).left(11)
                                     ? QString("Não permitido parcelar documento pago.")
                                     : "Não permitido parcelar novamente: " + QString::fromUtf8(why) + ".";
        EXPECT_EQ(messages->texts(), QStringList{expected}) << state;
        EXPECT_FALSE(form->parcelas->isVisible()) << state;
    }
}

}  // namespace
