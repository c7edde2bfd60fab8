/*
 * Drives the documents dialog through its orders, situations and user filter, and compares what it
 * prints as a text file and as a laid-out graphic report. A test fills the register, sets the
 * dialog's controls and then takes either form; both read the same dialog, so a control set once
 * holds for the later runs as well. The two forms differ on purpose in places, such as the width
 * of the account and the treatment of substituted instalments. The class's helpers rebuild the
 * text lines column by column.
 */
#include "DocumentReportFixture.h"

#include "platform/ui/MaskedEdit.h"
#include "reports/R_docum.h"
#include "shell/CharEdit.h"
#include "shell/Data.h"

#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vkd::reports::test;

namespace {

class DocumentsReportDbTest : public DocumentReportTest {
protected:
    std::unique_ptr<Tvkd_docum> dialog() {
        auto d = std::make_unique<Tvkd_docum>();
        // The dialog is not shown in these tests, so its activation handler, which leaves the user
        // list filled, is called directly.
        d->FormActivate();
        return d;
    }

    QStringList header(const QString& title, int n = 1) const {
        return {"<CONDENSADO>",
                company() + QString(82, u' ') + "TRALVIN SOFTWARE",
                "QUOVANTILA" + QString(118, u' ') + today(),
                title.leftJustified(130) + "Pag " + page(n),
                Tvkd_docum::kColumnHeads,
                QString(138, u'-')};
    }
    // A detail line by the layout's columns.
    static QString line(const char* supplier, const QString& name, const char* document, const char* type,
                        const QString& dates, const char* net, const char* account) {
        // The name is cut to 34 characters (columns 8 to 41) and the type to 20 (64 to 83).
        // `dates` holds emission, due and payment dates parted by blanks, 32 characters from
        // column 85 to 116; an open instalment passes just two and leaves the rest blank. The
        // account's four characters end the line at 136.
        return columns(136, {{1, supplier},
                             {8, name.left(34)},
                             {43, document},
                             {64, QString::fromLatin1(type).left(20)},
                             {85, dates},
                             {118, amount(net, 14)},
                             {133, QString::fromLatin1(account).left(4)}});
    }
    // A subtotal followed by another group has its amount in columns 108 to 121, ten to the left
    // of the closing lines, whose amount fills 118 to 131. Both lines end with the amount, without
    // trailing blanks.
    static QString inListing(const char* subtotal) { return columns(121, {{8, "SubTotal"}, {108, amount(subtotal, 14)}}); }
    static QString closing(const char* label, const char* value) {
        return columns(131, {{8, label}, {118, amount(value, 14)}});
    }

    // Three suppliers: a paid invoice, an open one with additions, discount
    // and advances on a five-character account and an unregistered bank,
    // and two described-supplier instalments, one described.
    void addRegister() {
        add({.supplier = "A-0001", .document = "NF100", .paid = QDate(2024, 3, 10), .value = "100.00"});
        // The net value is 250.50 + 10.00 - 5.00 - 0.50 = 255.00. The dates make the first group
        // depend on the order: this one was typed first (01/02) and falls due first (05/03), but
        // NF100 was emitted first (01/02).
        add({.supplier = "B-0002", .document = "NF200", .type = "02", .account = "21015", .bank = "002",
             .emitted = QDate(2024, 2, 3), .typed = QDate(2024, 2, 1), .due = QDate(2024, 3, 5), .value = "250.50",
             .additions = "10.00", .discounts = "5.00", .advances = "0.50", .user = "CARLA"});
        add({.supplier = "F-0003", .document = "GUIA1", .emitted = QDate(2024, 2, 5), .typed = QDate(2024, 2, 3),
             .due = QDate(2024, 3, 20), .value = "40.00", .description = "PREFEITURA DE SANTOS"});
        add({.supplier = "F-0003", .document = "GUIA2", .emitted = QDate(2024, 2, 5), .typed = QDate(2024, 2, 3),
             .due = QDate(2024, 3, 21), .value = "60.00"});
    }
};

TEST_F(DocumentsReportDbTest, TheSevenOrders) {
    addRegister();
    struct Case {
        int order;
        const char *from, *to, *title, *subtitle, *footer;
        // Index 2 takes paid and open instalments. The payment order uses 1, under which its first
        // group is NF100's payment of 10/03/2024.
        int situation = 2;
    } const cases[] = {
        {0, "Vencimento Inicial:", "Vencimento Final:", "DOCUMENTOS POR FORNECEDOR",
         "DOCUMENTOS (COMPROMISSOS) - POR FORNECEDOR", "TOTAL DO FORNECEDOR A-0001 - AUTO PECAS SUL"},
        {1, "Digitação Inicial:", "Digitação Final:", "DOCUMENTOS POR DATA DE DIGITACAO",
         "DOCUMENTOS (COMPROMISSOS) - POR DIGITAÇÃO", "TOTAL DAS DIGITAÇÕES EM 01/02/2024"},
        {2, "Emissão Inicial:", "Emissão Final:", "DOCUMENTOS POR DATA DE EMISSAO",
         "DOCUMENTOS (COMPROMISSOS) - POR EMISSÃO", "TOTAL DAS EMISSÕES EM 01/02/2024"},
        {3, "Vencimento Inicial:", "Vencimento Final:", "DOCUMENTOS POR DATA DE VENCIMENTO",
         "DOCUMENTOS (COMPROMISSOS) - POR VENCIMENTO", "TOTAL DOS VENCIMENTOS EM 05/03/2024"},
        {4, "Pagamento Inicial:", "Pagamento Final:", "DOCUMENTOS POR DATA DE PAGAMENTO",
         "DOCUMENTOS (COMPROMISSOS) - POR PAGAMENTO", "TOTAL DOS PAGAMENTOS EM 10/03/2024", 1},
        {5, "Vencimento Inicial:", "Vencimento Final:", "DOCUMENTOS POR CONTA", "DOCUMENTOS (COMPROMISSOS) - POR CONTA",
         "TOTAL DA CONTA 2101  COMBUSTIVEL"},
        {6, "Vencimento Inicial:", "Vencimento Final:", "DOCUMENTOS (COMPROMISSOS) - POR BANCO",
         "DOCUMENTOS (COMPROMISSOS) - POR BANCO", "TOTAL DO BANCO 001  BANCO DO BRASIL"},
    };
    auto d = dialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // click() also emits clicked, as a user's press does, even on the button that is already
        // checked, which setChecked() would not do.
        d->ordens[size_t(c.order)]->click();
        d->situacao->setCurrentIndex(c.situation);
        EXPECT_EQ(d->p1->text(), QString::fromUtf8(c.from));
        EXPECT_EQ(d->p2->text(), QString::fromUtf8(c.to));
        const QStringList file = vkd::decodeText(textReport(*d)).split("\r\n");
        ASSERT_GT(file.size(), 4);
        // The text file's title is plain ASCII, while the graphic subtitle compared below may
        // carry accents and is read as UTF-8.
        EXPECT_EQ(file[3], QString::fromLatin1(c.title).leftJustified(130) + "Pag 0001");
        const vkd::report::Document doc = run(d->qr_docum.Relat);
        ASSERT_FALSE(doc.pages.empty());
        EXPECT_EQ(doc.pages[0].bandsNamed("cabecalho")[0]->text("subtitulo"), QString::fromUtf8(c.subtitle));
        const QStringList footers = texts(doc, "subsub", "subtotal");
        ASSERT_FALSE(footers.isEmpty());
        // The first footer is enough to tell the sort key: by due date it is 05/03/2024, from
        // NF200, although NF100 was inserted earlier.
        EXPECT_EQ(footers.front(), QString::fromUtf8(c.footer));
    }
    // An unregistered bank: the caption without a description.
    EXPECT_EQ(texts(run(d->qr_docum.Relat), "subsub", "subtotal").value(1), "TOTAL DO BANCO 002  ");
}

TEST_F(DocumentsReportDbTest, TextReportByteForByte) {
    addRegister();
    auto d = dialog();
    d->situacao->setCurrentIndex(2);
    const QByteArray file = textReport(*d);
    // The last supplier's subtotal, 40.00 + 60.00 = 100.00, already uses the closing layout, since
    // no group follows it. The total is 100.00 + 255.00 + 40.00 + 60.00 = 455.00.
    QStringList want = header("DOCUMENTOS POR FORNECEDOR");
    want << line("A-0001", "AUTO PECAS SUL", "NF100", "NOTA FISCAL", "01/02/2024 10/03/2024 10/03/2024", "100.00", "2101")
         << inListing("100.00")
         << line("B-0002", "BRASIL COMBUSTIVEIS", "NF200", "BOLETO BANCARIO", "03/02/2024 05/03/2024", "255.00", "2101")
         << inListing("255.00")
         << line("F-0003", "PREFEITURA DE SANTOS", "GUIA1", "NOTA FISCAL", "05/02/2024 20/03/2024", "40.00", "2101")
         << line("F-0003", "DIVERSOS", "GUIA2", "NOTA FISCAL", "05/02/2024 21/03/2024", "60.00", "2101")
         << closing("SubTotal", "100.00") << closing("TOTALIZACAO", "455.00") << " "
         << "\f";
    EXPECT_TRUE(sameFile(file, want));
    // The five-character account: four characters in the text, whole on the
    // graphic report.
    const QStringList accounts = texts(run(d->qr_docum.Relat), "detalhes", "D_CON");
    EXPECT_EQ(accounts, QStringList({"2101", "21015", "2101", "2101"}));
    // An instalment's own description takes the place of the supplier's name; GUIA2 has none and
    // falls back to DIVERSOS.
    EXPECT_EQ(texts(run(d->qr_docum.Relat), "detalhes", "fornec"),
              QStringList({"AUTO PECAS SUL", "BRASIL COMBUSTIVEIS", "PREFEITURA DE SANTOS", "DIVERSOS"}));
    // The value box prints the net, so NF200 shows 255.00 and not its face value of 250.50.
    EXPECT_EQ(texts(run(d->qr_docum.Relat), "detalhes", "valor"), QStringList({"100.00", "255.00", "40.00", "60.00"}));
    EXPECT_EQ(texts(run(d->qr_docum.Relat), "QRBand2", "tot"), QStringList({"455.00"}));
}

TEST_F(DocumentsReportDbTest, EmptyReportAndSituation) {
    addRegister();
    auto d = dialog();
    // "Documentos em Aberto" by payment date: one group; a payment range
    // finds nothing then.
    d->ordens[4]->click();
    d->dat1->setText("01/03/2024");
    const QByteArray file = textReport(*d);
    QStringList want = header("DOCUMENTOS POR DATA DE PAGAMENTO");
    // With nothing found the text keeps its header and a zero total, but has no subtotal line.
    want << closing("TOTALIZACAO", "0.00") << " " << "\f";
    EXPECT_TRUE(sameFile(file, want));
    const vkd::report::Document doc = run(d->qr_docum.Relat);
    // An empty result still lays out one page, with the total band on it.
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_TRUE(texts(doc, "detalhes", "D_DOC").isEmpty());
    EXPECT_EQ(texts(doc, "QRBand2", "tot"), QStringList({"0.00"}));
}

TEST_F(DocumentsReportDbTest, SubstitutedInstalmentsLeftOutOfTheGraphicReportOfSomeCompanies) {
    add({.supplier = "A-0001", .document = "N-NULL"});
    add({.supplier = "A-0001", .document = "N-EMPTY", .substitutedBy = QString("")});
    add({.supplier = "A-0001", .document = "N-BLANK", .substitutedBy = QString("   ")});
    // Of the four states of D_SUB, only a real number counts as substituted: NULL, an empty text
    // and blanks all leave the instalment in the graphic report.
    add({.supplier = "A-0001", .document = "N-SUBST", .substitutedBy = QString("NF900")});
    auto d = dialog();
    d->situacao->setCurrentIndex(2);
    // Within one supplier the documents come sorted by number, not in the order of insertion.
    const QStringList all{"N-BLANK", "N-EMPTY", "N-NULL", "N-SUBST"};
    EXPECT_EQ(texts(run(d->qr_docum.Relat), "detalhes", "D_DOC"), all);

    // The graphic report looks at the company name on each run, so changing the global between
    // runs is enough. The name is padded to 40 characters.
    nome_empresa = QStringLiteral("VIACAO QUENDARA LTDA").leftJustified(40);
    EXPECT_EQ(texts(run(d->qr_docum.Relat), "detalhes", "D_DOC"), QStringList({"N-BLANK", "N-EMPTY", "N-NULL"}));
    const QStringList text = vkd::decodeText(textReport(*d)).split("\r\n");
    // The text report keeps the substituted instalment even for such a company. No document number
    // here contains another, so each filter matches its own line alone.
    for (const QString& doc : all) EXPECT_EQ(text.filter(doc).size(), 1) << doc.toStdString();
    nome_empresa = QStringLiteral("EXPRESSO SOLPENT").leftJustified(40);
    EXPECT_EQ(texts(run(d->qr_docum.Relat), "detalhes", "D_DOC").size(), 3);
}

TEST_F(DocumentsReportDbTest, TheUserList) {
    addRegister();
    auto d = dialog();
    QStringList items;
    for (int i = 0; i < d->usu->count(); ++i) items << d->usu->itemText(i);
    // The names come sorted after the entry for all users, which puts CARLA at index 2, the one
    // chosen below.
    EXPECT_EQ(items, QStringList({"<todos>", "ANA", "CARLA"}));
    d->FormActivate();  // loaded once
    EXPECT_EQ(d->usu->count(), 3);
    EXPECT_EQ(d->usu->currentIndex(), 0);

    d->situacao->setCurrentIndex(2);
    EXPECT_EQ(texts(run(d->qr_docum.Relat), "cabecalho", "usu"), QStringList({" "}));
    d->usu->setCurrentIndex(2);  // CARLA typed NF200 only
    const vkd::report::Document doc = run(d->qr_docum.Relat);
    EXPECT_EQ(texts(doc, "detalhes", "D_DOC"), QStringList({"NF200"}));
    EXPECT_EQ(texts(doc, "cabecalho", "usu"), QStringList({"CARLA"}));
    const QStringList text = vkd::decodeText(textReport(*d)).split("\r\n");
    // Counting "NF" shows that NF100 is gone, since both invoice numbers contain it.
    EXPECT_EQ(text.filter("NF").size(), 1);
    EXPECT_EQ(text.filter("NF200").size(), 1);
}

TEST_F(DocumentsReportDbTest, ClosingForgetsTheRangesButNotTheTypesAndOptions) {
    auto d = dialog();
    d->ordens[3]->click();
    d->dat1->setText("01/03/2024");
    d->fornec1->setText("A-0001");
    d->ban1->setText("001");
    d->con1->setText("2101");
    d->his1->setText("01");
    d->situacao->setCurrentIndex(1);
    d->tipo_imp->setCurrentIndex(1);
    // Cancelling resets the order, the dates and the bank and account ranges, while the document
    // type, the situation and the output choice outlive it.
    d->reject();
    EXPECT_TRUE(d->ordens[0]->isChecked());
    EXPECT_EQ(d->dat1->text(), TDataEdit::kEmptyText);
    EXPECT_TRUE(d->ban1->text().isEmpty());
    EXPECT_TRUE(d->con1->text().isEmpty());
    EXPECT_EQ(d->his1->text(), "01");
    EXPECT_EQ(d->situacao->currentIndex(), 1);
    EXPECT_EQ(d->tipo_imp->currentIndex(), 1);
    EXPECT_EQ(d->con1->maxLength(), 5);
    EXPECT_TRUE(d->tipo1->isChecked());
    EXPECT_FALSE(d->tipo2->isEnabled());
}

}  // namespace
