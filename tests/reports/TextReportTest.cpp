/*
 * Checks the plain text report layer: file naming, the standard header, page breaking, group
 * subtotals and padded cells. The writer tests run a report into a temporary folder, read the file
 * back and compare its bytes with pages composed here. Page length, break text and printer type
 * are globals, which the fixture sets before each of its tests and single tests then change. A
 * writer is started, given a page check before each record, and finished before its file is read.
 */
#include "reports/TextReport.h"
#include "shell/Generic.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace vkd::reports;
using vkd::Money;

namespace {

// A file that cannot be opened gives the same empty result as an empty file, so a missing report
// shows up as a mismatch against the expected bytes.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    // Nothing is put between the lines here: whatever ends a line has to come from encodeTextLine.
    for (const QString& l : lines) out += vkd::encodeTextLine(l);
    return out;
}

class TextReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        pasta_sistema = dir_.path();
        usuario_atual = "MALVRE";
        // Padded to 40 because the header test counts on that width when it works out the blanks
        // in the first title line.
        nome_empresa = QStringLiteral("VIAÇÃO DEMONSTRAÇÃO LTDA").leftJustified(40);
        impressao_normal = "N";
        linhas_por_pagina = 56;
        salto_de_pagina = "\f";
        tipo_impressora = "1";
    }
    void TearDown() override {
        // The temporary folder goes away with the fixture, so the global must not keep pointing to
        // it.
        pasta_sistema.clear();
        tipo_impressora = "1";
        linhas_por_pagina = 56;
    }

    QTemporaryDir dir_;
};

TEST_F(TextReportTest, FileIsNamedAfterTheUserInTheProgramFolder) {
    EXPECT_EQ(textReportPath("006"), QDir(dir_.path()).filePath("VKD_MALVRE.006"));
    // Trailing blanks are dropped from the user code, while lower case, digits, "_" and "-" are
    // kept.
    usuario_atual = "ana_2-b  ";
    EXPECT_EQ(textReportPath("001"), QDir(dir_.path()).filePath("VKD_ana_2-b.001"));
}

TEST_F(TextReportTest, UserCodesThatCouldLeaveTheFolderAreRefused) {
    for (const char* user : {"../ETC", "A/B", "A\\B", "A.B", "A B", "C:X", ""}) {
        usuario_atual = QString::fromLatin1(user);
        EXPECT_THROW(textReportPath("006"), FileNameError) << user;
    }
    // The user code is valid again, so the exception can come only from the extension.
    usuario_atual = "MALVRE";
    EXPECT_THROW(textReportPath("../1"), FileNameError);
}

TEST_F(TextReportTest, StandardHeaderEndsEachPartInColumnW) {
    const QDate day(2024, 3, 7);
    for (int w : {80, 124, 138}) {
        const QStringList h = standardPageHeader(w, "N", "TITULO", 12, "COD", day);
        ASSERT_EQ(h.size(), 6);
        EXPECT_EQ(h[0], "N");
        // 56 is the 40 of the company name plus the 16 of the text on the right. At width 80 that
        // leaves 24 blanks between them.
        EXPECT_EQ(h[1], nome_empresa + QString(w - 56, u' ') + "TRALVIN SOFTWARE");
        EXPECT_EQ(h[2], "QUOVANTILA" + QString(w - 20, u' ') + "07/03/2024");
        EXPECT_EQ(h[3], "TITULO" + QString(w - 14, u' ') + "Pag 0012");
        EXPECT_EQ(h[4], "COD");
        EXPECT_EQ(h[5], QString(w, u'-'));
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(h[i].size(), w) << w << " line " << i + 1;
    }
    EXPECT_EQ(pageNumberText(1), "0001");
    // Four digits are a minimum, so a longer number is printed whole.
    EXPECT_EQ(pageNumberText(12345), "12345");
}

// Page 1 header, records with the page check before each, the final break.
struct WriterRun {
    // Page numbers in the order in which the writer reported them through its second callback.
    QStringList pagesStarted;
    QByteArray bytes;
};

WriterRun writeRecords(int records, TextReportWriter::Options o) {
    WriterRun run;
    TextReportWriter w(
        o, [](int page) { return QStringList{"H1", "H2 " + pageNumberText(page), "H3", "H4", "H5", "H6"}; },
        [&run](int page) { run.pagesStarted << QString::number(page); });
    w.start();
    for (int i = 1; i <= records; ++i) {
        w.checkPage();
        w.line(QStringLiteral("linha %1").arg(i));
    }
    w.finish();
    // The writer still exists at this point, so finish() must already have put the whole report on
    // disk.
    run.bytes = fileBytes(o.path);
    return run;
}

// Builds the pages without the final break, which callers append when they expect one. With 13
// records and 6 a page, headers come before records 1, 7 and 13, and record 7 gives page 6 / 6 + 1
// = 2.
QStringList expectedPages(int records, int perPage, const QString& pageBreak) {
    QStringList lines;
    for (int i = 1; i <= records; ++i) {
        if ((i - 1) % perPage == 0) {
            if (i > 1) lines << pageBreak;
            lines << QStringList{"H1", "H2 " + pageNumberText((i - 1) / perPage + 1), "H3", "H4", "H5", "H6"};
        }
        lines << QStringLiteral("linha %1").arg(i);
    }
    // The loop does not run for zero records, so the single header has to be added here.
    if (records == 0) lines << QStringList{"H1", "H2 0001", "H3", "H4", "H5", "H6"};
    return lines;
}

TEST_F(TextReportTest, CountsFromFiveAndBreaksPastTheLinesPerPage) {
    linhas_por_pagina = 10;  // lines 5 to 10: six records a page
    // The count starts at five although this header has six lines, so it does not follow the
    // header's real length. Thirteen records give pages of 6, 6 and 1.
    const WriterRun run = writeRecords(13, TextReportWriter::usual("001"));
    EXPECT_EQ(run.bytes, crlf(expectedPages(13, 6, "\f") << "\f"));
    EXPECT_EQ(run.pagesStarted, QStringList({"1", "2", "3"}));
}

TEST_F(TextReportTest, DefaultPageHoldsFiftyTwoLines) {
    const WriterRun run = writeRecords(53, TextReportWriter::usual("001"));
    EXPECT_EQ(run.bytes, crlf(expectedPages(53, 52, "\f") << "\f"));
}

TEST_F(TextReportTest, FinalBreakOnlyForRawPrinting) {
    tipo_impressora = "0";
    EXPECT_EQ(writeRecords(2, TextReportWriter::usual("001")).bytes, crlf(expectedPages(2, 52, "\f")));
    salto_de_pagina = "<FF>";
    TextReportWriter::Options always = TextReportWriter::usual("001");
    always.pageBreak = "\f";
    // Outweighs printer type "0", which is still set here and would otherwise leave out the final
    // break. The break text in the options likewise wins over the global "<FF>".
    always.alwaysEndWithBreak = true;
    // Set after the options were made and still expected to take effect, so the limit is not fixed
    // by usual().
    linhas_por_pagina = 5;  // one record a page
    EXPECT_EQ(writeRecords(2, always).bytes, crlf(expectedPages(2, 1, "\f") << "\f"));
    tipo_impressora = "1";
    EXPECT_EQ(writeRecords(2, TextReportWriter::usual("001")).bytes, crlf(expectedPages(2, 1, "<FF>") << "<FF>"));
}

TEST_F(TextReportTest, EmptyReportIsOneHeader) {
    EXPECT_EQ(writeRecords(0, TextReportWriter::usual("001")).bytes, crlf(expectedPages(0, 52, "\f") << "\f"));
}

// With no page open at the start, the first record opens page 1 with its
// break line, also when linhas_por_pagina is below the header's count.
TEST_F(TextReportTest, StartWithoutPageOpensPageOneAtTheFirstRecord) {
    for (int perPage : {3, 52}) {
        linhas_por_pagina = perPage;
        TextReportWriter w(TextReportWriter::usual("001"),
                           [](int page) { return QStringList{"H " + pageNumberText(page)}; });
        w.startWithoutPage();
        EXPECT_EQ(w.page(), 0);
        w.checkPage();
        w.line("a");
        // Breaks the page without regard to the line count, which is why both limits give the same
        // file.
        w.newPage();
        w.line("b");
        w.finish();
        EXPECT_EQ(fileBytes(w.path()), crlf({"\f", "H 0001", "a", "\f", "H 0002", "b", "\f"})) << perPage;
    }
}

TEST_F(TextReportTest, FolderThatCannotBeWrittenIsAnError) {
    pasta_sistema = QDir(dir_.path()).filePath("nao-existe");
    TextReportWriter w(TextReportWriter::usual("001"), [](int) { return QStringList{"H"}; });
    // Building the writer does not touch the file; the missing folder is reported when the report
    // starts.
    EXPECT_THROW(w.start(), vkd::TextFileError);
}

// An amount that cannot be parsed throws, so a mistyped case fails instead of counting as zero.
Money m(const char* text) { return Money::parseOrThrow(QString::fromLatin1(text)); }

// Each group's subtotal stands alone; only zero subtotals print no line.
TEST(GroupSubtotalTest, SubtotalsStartAgainAtEveryKey) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> records;  // key, amount
        QStringList printed;                                       // subtotals in order
    };
    const std::vector<Case> cases = {
        {"two positive groups", {{"A", "10"}, {"A", "5"}, {"B", "7"}}, {"15.00", "7.00"}},
        {"zero group prints nothing and does not run on", {{"A", "10"}, {"A", "-10"}, {"B", "7"}}, {"7.00"}},
        {"negative group prints its own subtotal", {{"A", "-3"}, {"B", "7"}, {"B", "1"}}, {"-3.00", "8.00"}},
        {"zero last group", {{"A", "4"}, {"B", "0"}}, {"4.00"}},
        {"one group", {{"A", "1.5"}, {"A", "1.5"}}, {"3.00"}},
    };
    for (const Case& c : cases) {
        // Starting with the first key keeps the first next() from seeing a change of group. Each
        // case therefore needs at least one record.
        GroupSubtotal g(QString::fromLatin1(c.records.front().first));
        QStringList printed;
        for (const auto& [key, amount] : c.records) {
            // next() has to come before add(): it closes the old group when the key changes, and
            // the amount then belongs to the new one. For A 10, A -10, B 7 the change to B finds
            // zero and prints nothing, and finish() gives 7.00.
            if (auto s = g.next(QString::fromLatin1(key))) printed << s->format(u"#,##0.00");
            g.add(m(amount));
        }
        if (auto s = g.finish()) printed << s->format(u"#,##0.00");
        EXPECT_EQ(printed, c.printed) << c.name;
    }
}

}  // namespace

// A cell appended in place is what Completa_Espacos gives for it, after
// whatever the line already holds.
TEST(TextReportCells, APaddedCellIsCompletaEspacosOfIt) {
    // Includes an empty text, one that ends in blanks and one whose first character takes two
    // UTF-16 units, so that a width of 1 falls inside it.
    const QString texts[] = {QString(), QStringLiteral("ab"), QStringLiteral("abcdef"), QStringLiteral("São Paulo  "),
                             QStringLiteral("\U0001F600x")};
    for (const QString& text : texts)
        for (const int width : {0, 1, 2, 6, 10}) {
            QString line = QStringLiteral("01/06/2024 ");
            appendPadded(line, text, width);
            EXPECT_EQ(line, QStringLiteral("01/06/2024 ") + Completa_Espacos(text, width)) << text.toStdString() << " " << width;
            QString joined = QStringLiteral("| ");
            joined += text;
            joined += u'|';
            joined += text;
            // The cell starts at position 2, so the "| " before it must stay as it is and must not
            // count towards the width.
            padFrom(joined, 2, width);
            EXPECT_EQ(joined, QStringLiteral("| ") + Completa_Espacos(text + u'|' + text, width)) << text.toStdString() << " " << width;
        }
}
