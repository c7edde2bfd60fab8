// Forecast revenue and other revenue per shift, typed as a user does it.

#include "RevenueFixture.h"

#include "platform/ui/MaskedEdit.h"
#include "revenues/RevenueTexts.h"
#include "revenues/dig_outrasreceitas.h"
#include "revenues/receitas.h"
#include "shell/CurrencyEdit.h"
#include "shell/Inteiro.h"
#include "shell/UpperCaseEdit.h"

#include <QLabel>

namespace {

using namespace vkd::test;
using vkd::Money;
namespace texts = vkd::revenues::texts;

class Forecasts : public RevenueTest {
protected:
    void SetUp() override {
        RevenueTest::SetUp();
        // The base SetUp can end early without stopping this one, and the client row and the form
        // both need its database.
        if (IsSkipped() || HasFatalFailure()) return;
        row("RECCLIEN", {{"C_EMP", "001"}, {"C_COD", "A-0012"}, {"C_NOM", "AGENCIA CENTRAL"}});
        form = formNamed<TT_receitas>("T_receitas");
        ASSERT_TRUE(form);
        messages->clear();
    }
    // The document goes last because leaving it looks up the forecast, which needs the date and
    // the client already in place.
    void typeKey(const QDate& date, const char* client, const char* document) {
        typeDate(form->dat, date);
        typeInto(form->cli, QString::fromLatin1(client));
        typeInto(form->doc, QString::fromLatin1(document));
    }
    // The date is not part of the condition, so a forecast of this client and document counts on
    // whichever day it lies. The document must be passed with its trailing blanks, as it is
    // stored.
    qint64 forecasts(const char* document) const {
        return countRows("VKDRECEI", "R_EMP = '001' AND R_CLI = 'A-0012' AND R_DOC = :D",
                         {{"D", QString::fromLatin1(document)}});
    }
    TT_receitas* form = nullptr;
};

TEST_F(Forecasts, ADocumentWithLeadingBlanksNamesTheSameForecastForLookUpInclusionAndDeletion) {
    // The client is completed from its short form: "a12" becomes "A-0012", with the letter in
    // upper case and the digits filled to four. The leading blanks of the document are dropped,
    // and it is stored as X1 padded to ten characters.
    typeKey(day(4), "a12", "  X1");
    EXPECT_EQ(form->cli->text(), "A-0012");
    EXPECT_EQ(form->des_cli->text(), "AGENCIA CENTRAL");
    // 4 March 2024 is a Monday.
    EXPECT_EQ(form->des_dat->text(), "Segunda-feira");
    ASSERT_TRUE(form->Incluir->isEnabled());
    EXPECT_FALSE(form->Excluir->isEnabled());
    typeInto(form->des, "FRETAMENTO");
    EXPECT_EQ(form->des->text(), "FRETAMENTO");
    typeInto(form->val, "1250,50");
    confirmAndClick(form->Incluir);
    EXPECT_EQ(forecasts("X1        "), 1);
    EXPECT_EQ(readText("SELECT R_DES FROM VKDRECEI WHERE R_DOC = :D", {{"D", "X1        "}}), "FRETAMENTO");

    // Date and client stay for the next entry; the name panel is empty.
    EXPECT_EQ(form->dat->text(), "04/03/2024");
    EXPECT_EQ(form->des_dat->text(), "Segunda-feira");
    EXPECT_EQ(form->cli->text(), "A-0012");
    EXPECT_TRUE(form->des_cli->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), form->doc);

    // The document is now typed without the blanks. Finding the same description and amount shows
    // that both spellings lead to one key, and the deletion below uses it too.
    typeInto(form->doc, "X1");
    EXPECT_EQ(form->des->text(), "FRETAMENTO");
    EXPECT_EQ(form->val->Value(), money("1250.50"));
    ASSERT_TRUE(form->Excluir->isEnabled());
    EXPECT_FALSE(form->Incluir->isEnabled());
    confirmAndClick(form->Excluir);
    EXPECT_EQ(forecasts("X1        "), 0);
}

TEST_F(Forecasts, TheDocumentIsUpperCaseAndTheDescriptionAsTyped) {
    typeKey(day(4), "a12", "x2");
    EXPECT_EQ(form->doc->text(), "X2");
    // The description keeps its small letters on the form and in the table, unlike the document
    // typed just before it.
    typeInto(form->des, "Fretamento Escolar");
    EXPECT_EQ(form->des->text(), "Fretamento Escolar");
    typeInto(form->val, "10");
    confirmAndClick(form->Incluir);
    EXPECT_EQ(readText("SELECT R_DES FROM VKDRECEI WHERE R_DOC = :D", {{"D", "X2        "}}), "Fretamento Escolar");
}

TEST_F(Forecasts, AnUnknownClientIsRefusedAndABlankOneIsNotLookedUp) {
    typeInto(form->cli, "b7");
    EXPECT_TRUE(messages->saw(texts::clienteNaoEncontrado));
    // The refused code is taken out of the field, and what remains after trimming is the dash of
    // the mask.
    EXPECT_EQ(form->cli->text().trimmed(), "-");
    messages->clear();
    typeInto(form->cli, "");
    EXPECT_TRUE(messages->texts().isEmpty());
}

TEST_F(Forecasts, TheClientLookUpAnswersCallerBWithTheClientAndMovesToTheDocument) {
    // Choosing a client fills in the code and the name and moves the focus on, with no Enter
    // pressed in the form. The choice is prepared before F2 because the lookup runs during the key
    // press.
    whenLookupOpens([](vkd::masterdata::LookupForm& lookup) { chooseAndOk(lookup, 0, "A-0012"); });
    vkd::ui::returnFocus(form->cli);
    QTest::keyClick(form->cli, Qt::Key_F2);
    ASSERT_TRUE(activate(form));
    EXPECT_EQ(form->cli->text(), "A-0012");
    EXPECT_EQ(form->des_cli->text(), "AGENCIA CENTRAL");
    EXPECT_EQ(QApplication::focusWidget(), form->doc);
}

TEST_F(Forecasts, LimparOrAChangedKeyDisablesTheButtonsSoNoUnshownForecastIsDeleted) {
    // The two forecasts differ in their date but share client and document, so a delete that took
    // the date from the field would hit the one never shown.
    row("VKDRECEI", {{"R_EMP", "001"}, {"R_DAT", day(4)}, {"R_CLI", "A-0012"}, {"R_DOC", "X1        "},
                     {"R_DES", "A"}, {"R_VAL", money("10")}});
    row("VKDRECEI", {{"R_EMP", "001"}, {"R_DAT", day(5)}, {"R_CLI", "A-0012"}, {"R_DOC", "X1        "},
                     {"R_DES", "B"}, {"R_VAL", money("20")}});
    typeKey(day(4), "a12", "X1");
    ASSERT_TRUE(form->Excluir->isEnabled());
    // Another date typed: the forecast of the 5th was never shown.
    vkd::ui::returnFocus(form->dat);
    // The digits are typed without leaving the field. typeDate would also leave it, while here the
    // change of the text alone has to disable the deletion.
    form->dat->selectAll();
    QTest::keyClicks(form->dat, "05032024");
    EXPECT_FALSE(form->Excluir->isEnabled());
    // Calling the handler directly goes past the disabled button, so both rows remain only if the
    // handler itself refuses to delete.
    form->ExcluirClick();
    EXPECT_EQ(countRows("VKDRECEI"), 2);

    typeKey(day(4), "a12", "X1");
    ASSERT_TRUE(form->Excluir->isEnabled());
    QTest::mouseClick(form->Limpar, Qt::LeftButton);
    EXPECT_FALSE(form->Excluir->isEnabled());
    EXPECT_FALSE(form->Incluir->isEnabled());
    EXPECT_EQ(countRows("VKDRECEI"), 2);
}

TEST_F(RevenueTest, OtherRevenueIsKeptPerDateAndShiftAndShiftZeroLooksNothingUp) {
    // This form is created and owned by the test instead of being taken from the registry.
    auto form = std::make_unique<TT_dig_outrasreceitas>();
    showActive(*form);
    typeDate(form->dat, day(4));
    // With shift 0 nothing is looked up, so neither button is enabled. Shift 2 on the same date is
    // looked up, not found, and may be included.
    typeInto(form->tur, "0");
    EXPECT_FALSE(form->Incluir->isEnabled());
    EXPECT_FALSE(form->Excluir->isEnabled());
    typeInto(form->tur, "2");
    ASSERT_TRUE(form->Incluir->isEnabled());
    // Zero is a valid amount and is written as a row of its own, which is different from having no
    // row for the shift.
    typeInto(form->vlr, "0");
    confirmAndClick(form->Incluir);
    EXPECT_EQ(countRows("VKDOUTRASREC", "OR_TUR = 2 AND OR_VLR = 0"), 1);
    // The inclusion clears the date as well, so the whole key has to be typed again before the row
    // can be shown.
    EXPECT_EQ(form->dat->text().trimmed(), "/  /");

    typeDate(form->dat, day(4));
    typeInto(form->tur, "2");
    EXPECT_TRUE(form->Excluir->isEnabled());
    EXPECT_FALSE(form->Incluir->isEnabled());
    // Answering Cancel must leave the row in place. The key is then typed anew, and the same
    // button answered with Ok removes it.
    confirmAndClick(form->Excluir, vkd::ui::Answer::Cancel);
    EXPECT_EQ(countRows("VKDOUTRASREC"), 1);
    typeDate(form->dat, day(4));
    typeInto(form->tur, "2");
    confirmAndClick(form->Excluir);
    EXPECT_EQ(countRows("VKDOUTRASREC"), 0);
}

}  // namespace
