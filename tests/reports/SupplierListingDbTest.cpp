/*
 * Checks the supplier listing dialog from the stored row to the printed byte. A test inserts
 * suppliers, opens the dialog, picks a form and an output, clicks a button and compares the result
 * with pages that the helpers below build on their own. The rows go in before the dialog is
 * opened, because its buttons are already enabled or disabled by then. Text output is read back
 * from report file 005, while the graphic output is read from the bands of a preview window.
 */
#include "ListingFixture.h"

#include "platform/report/PreviewWindow.h"
#include "reports/R_forne.h"
#include "schema/Schema.h"
#include "schema/Table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vkd::reports::test;

namespace {

// Filled by position in numbered() and in the tests, so the order of the fields matters. The
// default city has 19 characters, one more than its printed column, so the complete form has to
// cut it to "SAO BERNARDO DO CA".
struct Supplier {
    QString code, name, account, document, registration, phone, situation, contact;
    QString street = "RUA DAS FLORES 10", district = "CENTRO", city = "SAO BERNARDO DO CAM", postcode = "12345678";
};

class SupplierListingDbTest : public ListingTest {
protected:
    void SetUp() override {
        ListingTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone. Without this
        // check the code below would go on to use a database that may not be ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // The stock module's supplier table, with the columns the listings
        // read, for as long as the schema does not define it.
        using vkd::schema::Col;
        if (!vkd::schema::findTable("ESTFORNE"))
            exec(vkd::schema::createTableSql(
                vkd::schema::Table{"ESTFORNE",
                                   {Col::chr("F_CO", 6), Col::varchr("F_NO", 40), Col::varchr("F_FA", 30),
                                    Col::varchr("F_CG", 18), Col::varchr("F_IE", 15), Col::varchr("F_TE", 100),
                                    Col::varchr("F_CT", 100), Col::varchr("F_CC", 5), Col::varchr("F_EN", 40),
                                    Col::varchr("F_BA", 20), Col::varchr("F_CI", 20), Col::chr("F_CE", 8),
                                    Col::chr("F_UF", 2), Col::varchr("F_EMAIL", 100), Col::chr("F_SI", 1)},
                                   {"F_CO"}},
                db().dialect()));
    }

    void add(const Supplier& s) {
        // F_FA holds 30 characters against the 40 of F_NO, so the name is cut for it. The
        // 40-character name used in the first test would not fit otherwise.
        vkd::schema::insertRow(db(), "ESTFORNE",
                               {{"F_CO", s.code},
                                {"F_NO", s.name},
                                {"F_FA", s.name.left(30)},
                                {"F_CG", s.document},
                                {"F_IE", s.registration},
                                {"F_TE", s.phone},
                                {"F_CT", s.contact},
                                {"F_CC", s.account},
                                {"F_EN", s.street},
                                {"F_BA", s.district},
                                {"F_CI", s.city},
                                {"F_CE", s.postcode},
                                {"F_UF", "SP"},
                                {"F_EMAIL", "compras@exemplo.com.br"},
                                {"F_SI", s.situation}});
    }
    Supplier numbered(int i, const char* situation = "L") {
        // The zero padding makes text order equal number order up to 9999: 2 gives "A-0002", which
        // sorts before "A-0010". The six characters also fill F_CO exactly.
        return {QStringLiteral("A-%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("FORNECEDOR %1").arg(i), "2101",
                "12345678000195", "ISENTO", "(11)5555-0000", situation, "JOSE"};
    }

    // The title lines are padded to 116 so that the eight characters of the time end in column
    // 124, the width of the rule. The time is a constant, so a comparison holds only if the report
    // runs with the clock at 09:05:30. The complete form has one more heading line before the
    // rule.
    QStringList header(int n, bool complete) const {
        QStringList h{"<NORMAL>",
                      company() + QString(74, u' ') + today(),
                      QString("CONTAS A PAGAR").leftJustified(116) + "09:05:30",
                      QString("FORNECEDORES").leftJustified(116) + "Pag " + page(n),
                      "CODIGO DESCRICAO                                CONT CNPJ               INSC EST       TELEFONE  "
                      "     S CONTATO"};
        if (complete)
            h << "       ENDERECO                                 BAIRRO               CIDADE                  CEP  ";
        return h << QString(124, u'-');
    }
    // The lines of one supplier, column by column as the layout gives them.
    static QStringList lines(const Supplier& s, const QString& documentColumn, bool complete) {
        // The parts before the contact take 104 characters, so the cut at 131 leaves it 27: the
        // long contact of the first test ends as "CONTATO COM NOME MUITO LONG". No blank is added
        // after documentColumn, because its 19 characters already include the gap.
        const QString first = s.code + " " + s.name.leftJustified(40, u' ', true) + " " +
                              s.account.leftJustified(4, u' ', true) + " " + documentColumn +
                              s.registration.leftJustified(15, u' ', true) + " " + s.phone.leftJustified(13, u' ', true) +
                              " " + (s.situation.isEmpty() ? " " : s.situation.left(1)) + " " + s.contact;
        QStringList out{first.left(131)};
        // The address line and a closing rule bring a complete supplier to three lines, which
        // decides how many fit on a page.
        if (complete)
            out << QString(7, u' ') + s.street.leftJustified(40) + " " + s.district.leftJustified(20) + " " +
                       s.city.left(18).leftJustified(18) + " " + s.postcode.leftJustified(8)
                << QString(124, u'-');
        return out;
    }
    // The formatted number has 18 characters, so the padding to 19 leaves the one blank before the
    // next column.
    static QString cnpjColumn() { return QString("12.345.678/0001-95").leftJustified(19); }

    std::unique_ptr<Tvkd_forn> openDialog(bool complete, const char* situation) {
        auto d = open<Tvkd_forn>("vkd_forn");
        if (!d) return d;
        (complete ? d->tipo2 : d->tipo1)->setChecked(true);
        // The entry is found by its text, so a wording absent from the list gives -1 and clears
        // the selection instead of choosing a filter.
        d->si->setCurrentIndex(d->si->findText(QString::fromUtf8(situation)));
        return d;
    }
};

TEST_F(SupplierListingDbTest, SimpleTextListingColumnByColumn) {
    const Supplier cnpj = numbered(1);
    const Supplier cpf{"A-0002", "MARIA DA SILVA SOUZA", "31", "123.456.789-01", "", "9999-1234", "S", "A PROPRIA"};
    const Supplier none{"B-0001", "FORNECEDOR SEM DOCUMENTO COM NOME LONGO.", "3101", "", "123456789012345",
                        "(11)5555-0000 R. 22", "", "CONTATO COM NOME MUITO LONGO QUE PASSA DA LINHA"};
    // Inserted in descending code order, so the ascending order expected below has to come from
    // the listing and not from the table.
    for (const Supplier& s : {none, cpf, cnpj}) add(s);
    auto d = openDialog(false, "<todos>");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Emissão do Cadastro de Fornecedores");
    EXPECT_FALSE(d->impressao->isEnabled());
    ASSERT_TRUE(d->imprimir->isEnabled());
    // Index 1 sends the listing to the text file and index 0 to the graphic form.
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    EXPECT_TRUE(sameFile(reportFile("005"), header(1, false)
                                                << lines(cnpj, cnpjColumn(), false)
                                                << lines(cpf, QString("123.456.789-01").leftJustified(19), false)
                                                << lines(none, QString(19, u' '), false) << "\f"));
    EXPECT_FALSE(condensado);
}

TEST_F(SupplierListingDbTest, SuspendedListsOnlySituationS) {
    add(numbered(1, "L"));
    add(numbered(2, "S"));
    add(numbered(3, "C"));
    add(numbered(4, "S"));
    auto d = openDialog(false, "Suspenso");
    ASSERT_TRUE(d);
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    EXPECT_TRUE(sameFile(reportFile("005"), header(1, false) << lines(numbered(2, "S"), cnpjColumn(), false)
                                                              << lines(numbered(4, "S"), cnpjColumn(), false) << "\f"));

    // Both graphic forms take the same suppliers.
    d->tipo_imp->setCurrentIndex(0);
    for (QRadioButton* tipo : {d->tipo1, d->tipo2}) {
        tipo->setChecked(true);
        QStringList codes;
        ASSERT_TRUE(whileModal([&] { click(d->visualizar); },
                               [&](QWidget* w) {
                                   auto* preview = qobject_cast<vkd::report::PreviewWindow*>(w);
                                   // A failed assertion here leaves just this lambda. The codes
                                   // then stay empty and the comparison after the modal run fails
                                   // as well.
                                   ASSERT_TRUE(preview);
                                   EXPECT_EQ(preview->document().title, "Fonecedores");
                                   for (const auto& p : preview->document().pages)
                                       for (const auto* b : p.bandsNamed("detalhes")) codes << b->text("F_CO");
                               }));
        EXPECT_EQ(codes, QStringList({"A-0002", "A-0004"})) << tipo->objectName().toStdString();
    }

    d->si->setCurrentIndex(0);  // "<todos>"
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    // The blank after the word keeps the heading "FORNECEDORES" out of the count, so 4 means one
    // match for each supplier, whatever its situation.
    EXPECT_EQ(QString::fromLatin1(reportFile("005")).count("FORNECEDOR "), 4);
}

TEST_F(SupplierListingDbTest, PagesHoldFiftyTwoSimpleOrEighteenComplete) {
    for (int i = 1; i <= 53; ++i) add(numbered(i));
    auto d = openDialog(false, "<todos>");
    ASSERT_TRUE(d);
    d->tipo_imp->setCurrentIndex(1);
    click(d->imprimir);
    QStringList simple = header(1, false);
    for (int i = 1; i <= 53; ++i) {
        // Supplier 53 is the first past the 52 that fit, so the break line and the second header
        // come before it.
        if (i == 53) simple << "\f" << header(2, false);
        simple << lines(numbered(i), cnpjColumn(), false);
    }
    EXPECT_TRUE(sameFile(reportFile("005"), simple << "\f"));

    // The padded codes compare correctly as text, so exactly A-0001 to A-0019 remain: one more
    // than a complete page holds.
    exec("DELETE FROM ESTFORNE WHERE F_CO > 'A-0019'");
    d->tipo2->setChecked(true);
    click(d->imprimir);
    QStringList complete = header(1, true);
    for (int i = 1; i <= 19; ++i) {
        // Eighteen suppliers of three lines make 54, more than the 52 lines of a simple page. The
        // break is therefore expected between two suppliers, not inside one.
        if (i == 19) complete << "\f" << header(2, true);
        complete << lines(numbered(i), cnpjColumn(), true);
    }
    EXPECT_TRUE(sameFile(reportFile("005"), complete << "\f"));
}

TEST_F(SupplierListingDbTest, ViewerShowsOneCopyAndNoFinalBreakForThePagePrinter) {
    add(numbered(1));
    tipo_impressora = "0";
    auto d = openDialog(false, "<todos>");
    ASSERT_TRUE(d);
    d->tipo_imp->setCurrentIndex(1);
    // A count of 3 is left in the viewer beforehand to show that opening the report sets it back
    // to 1.
    T_Visualizar()->copias->setValue(3);
    const ViewerSeen seen = viewReport(d->visualizar);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.copies, 1);
    EXPECT_EQ(seen.caption, "Emissão do Cadastro de Fornecedores");
    // No "\f" closes the expected text, unlike in the other listings, because tipo_impressora is
    // "0".
    EXPECT_TRUE(sameFile(reportFile("005"), header(1, false) << lines(numbered(1), cnpjColumn(), false)));
}

TEST_F(SupplierListingDbTest, EmptyRegistryLeavesTheButtonsDisabled) {
    auto d = openDialog(false, "<todos>");
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->visualizar->isEnabled());
    EXPECT_FALSE(d->imprimir->isEnabled());
}

// Needs no database, since documentColumn is static. Fourteen digits take the CNPJ punctuation and
// eleven the CPF one; text already punctuated, of another length or empty keeps its characters.
// Each result is padded to 19, so an empty document still fills its column.
TEST(SupplierDocumentColumnTest, CnpjCpfOrAsStored) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"12345678000195", "12.345.678/0001-95"}, {"12.345.678/0001-95", "12.345.678/0001-95"},
        {"12345678901", "123.456.789-01"},        {"123.456.789-01", "123.456.789-01"},
        {"1234567", "1234567"},                   {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tvkd_forn::documentColumn(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown).leftJustified(19))
            << c.stored;
}

}  // namespace
