/*
 * Checks both ways a text report is printed: copied byte for byte to a route, or laid out in pages
 * on a printer that is captured as PDF. The global tipo_impressora selects the way, "1" for raw
 * and "2" for pages, and rota_impressao and orientacao steer it further. Each test writes a report
 * into a temporary folder, sets those globals and calls Imprime_Arquivo. The globals outlive a
 * test, so the fixture resets them.
 */
#include "shell/Generic.h"

#include "platform/core/TextFile.h"
#include "support/PdfPrintCapture.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using vkd::test::ScriptedMessages;

namespace {

// A file that cannot be opened gives an empty array, so two missing files would compare equal. The
// raw test's comparison with literal bytes rules that out.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The print settings as start-up leaves them, put back after each test.
class ImprimeArquivo : public ::testing::Test {
protected:
    void TearDown() override {
        tipo_impressora = "1";
        rota_impressao = "PRN";
        orientacao = "R";
        condensado = false;
        salto_de_pagina = QStringLiteral("\f");
    }

    QString report(const QStringList& lines) {
        const QString path = dir_.filePath(QStringLiteral("VKD_ADM.001"));
        vkd::TextFileWriter w(path);
        for (const auto& l : lines) w.writeLine(l);
        // Closed before the path is handed out, so that the printing code reads a complete file.
        w.close();
        return path;
    }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QTemporaryDir dir_;
};

QStringList numbered(int n) {
    QStringList lines;
    // Padding to four digits keeps one line from being part of another: DOCUMENTO 1 would also be
    // found in DOCUMENTO 10, but DOCUMENTO 0001 is not in DOCUMENTO 0010.
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("DOCUMENTO %1").arg(i, 4, 10, QLatin1Char('0'));
    return lines;
}

}  // namespace

TEST_F(ImprimeArquivo, RawCopiesTheFileToTheRouteAndSaysSoAfterwards) {
    const QString file = report({QStringLiteral("\x1B\x0F" "RELATÓRIO"), QStringLiteral("\f"), QStringLiteral("fim")});
    tipo_impressora = "1";
    // An ordinary file stands in for the printer port, so the bytes sent can be read back.
    rota_impressao = path("porta.prn");
    ScriptedMessages messages;
    Imprime_Arquivo(file, QStringLiteral("Cadastro de Bancos"));
    EXPECT_EQ(bytesOf(rota_impressao), bytesOf(file));
    // Fixes the stored form: one byte, D3, for the accented letter, CR LF after each line, and the
    // printer's control bytes untouched.
    EXPECT_EQ(bytesOf(rota_impressao), QByteArray("\x1B\x0F" "RELAT\xD3RIO\r\n\f\r\nfim\r\n"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Fim de impressão.")});
}

TEST_F(ImprimeArquivo, ARawFailureIsReportedAndNotCalledTheEndOfPrinting) {
    const QString file = report(numbered(3));
    tipo_impressora = "1";
    struct Case { const char* name; QString source; QString route; };
    const Case cases[] = {
        {"route cannot be written", file, path("sem-pasta/porta.prn")},
        {"report is missing", path("nao-existe.001"), path("porta.prn")},
        {"route is no printer", file, QStringLiteral("\\\\servidor\\epson")},
    };
    for (const auto& c : cases) {
        ScriptedMessages messages;
        rota_impressao = c.route;
        try {
            Imprime_Arquivo(c.source, QStringLiteral("Cadastro de Bancos"));
            ADD_FAILURE() << c.name << ": no error";
        } catch (const std::exception& e) {
            // Only a reason that is not empty is required, as its wording may come from the
            // system.
            EXPECT_STRNE(e.what(), "") << c.name;
        }
        EXPECT_FALSE(messages.saw(QStringLiteral("Fim de impressão."))) << c.name;
    }
}

// A line holding just a form feed ends the page, so n of them between text lines give n + 1 pages.
// Unlike the raw way, this one shows no closing message.
TEST_F(ImprimeArquivo, PrinterShortFileIsOnePageAndFormFeedsBreakPages) {
    tipo_impressora = "2";
    struct Case { const char* name; QStringList lines; int pages; };
    const Case cases[] = {
        {"no form feed", numbered(40), 1},
        {"form feed", numbered(5) << QStringLiteral("\f") << numbered(5), 2},
        {"two form feeds", QStringList{"A", "\f", "B", "\f", "C"}, 3},
    };
    for (const auto& c : cases) {
        vkd::test::PdfPrintCapture pdf;
        ScriptedMessages messages;
        Imprime_Arquivo(report(c.lines), QStringLiteral("Relatório"));
        EXPECT_EQ(pdf.pages(), c.pages) << c.name;
        EXPECT_TRUE(messages.texts().isEmpty()) << c.name;
    }
}

TEST_F(ImprimeArquivo, PrinterStartsANewPageWhenTheNextLineWouldNotFit) {
    tipo_impressora = "2";
    // There is no form feed among the 250 lines, so the page breaks come from the page height
    // alone.
    const QStringList lines = numbered(250);
    vkd::test::PdfPrintCapture pdf;
    Imprime_Arquivo(report(lines), QStringLiteral("Relatório"));
    EXPECT_GT(pdf.pages(), 2);
    const QString text = pdf.text();
    // Looks for each line, because one dropped at a page break would not change the page count
    // noticeably.
    for (const QString& line : lines) ASSERT_TRUE(text.contains(line)) << line.toStdString();
    const QString lastPage = pdf.text(pdf.pages());
    EXPECT_TRUE(lastPage.contains(QStringLiteral("DOCUMENTO 0250")));
}

TEST_F(ImprimeArquivo, PrinterOrientationReturnsToPortrait) {
    tipo_impressora = "2";
    vkd::test::PdfPrintCapture pdf;
    // "P" gives the landscape page here and "R" the portrait one.
    orientacao = "P";
    Imprime_Arquivo(report(numbered(3)), QStringLiteral("Relatório"));
    const QSizeF landscape = pdf.pageSizePoints();
    EXPECT_GT(landscape.width(), landscape.height());
    EXPECT_EQ(orientacao, "R");
    // orientacao is deliberately not set again: the first call must have put "R" back itself, or
    // this report would come out landscape too.
    Imprime_Arquivo(report(numbered(3)), QStringLiteral("Relatório"));
    const QSizeF portrait = pdf.pageSizePoints();
    EXPECT_LT(portrait.width(), portrait.height());
}
