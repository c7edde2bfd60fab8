/*
 * Drives the modal report viewer from outside: a report is written to a temporary folder, shown,
 * read back from the viewer's text document and, in the printing tests, sent to a route whose
 * bytes can be compared. Showing blocks until the viewer closes, so the checks on the open window
 * run in a callback that is queued beforehand; it copies what it sees into locals, which are
 * compared afterwards. The printing tests set the globals tipo_impressora and rota_impressao
 * before they show the viewer.
 */
#include "shell/C_Visual.h"

#include "platform/core/TextFile.h"
#include "platform/ui/FormFixture.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using vkd::test::ScriptedMessages;

namespace {

// SetUp registers the form before it asks T_Visualizar() for it. The fixture keeps a plain pointer
// and does not delete the viewer; TearDown resets the registry instead.
class Visualizar : public ::testing::Test {
protected:
    void SetUp() override {
        vkd::test::application();
        registerViewerForm();
        viewer_ = T_Visualizar();
        ASSERT_NE(viewer_, nullptr);
    }
    void TearDown() override {
        vkd::shell::FormRegistry::instance().reset();
        // These globals outlive the test. Left alone, a route inside dir_ would reach later tests
        // in the same process after its folder had been removed.
        tipo_impressora = "1";
        rota_impressao = "PRN";
    }

    // Opening with WriteOnly empties an existing file, so a second call with the same name
    // replaces the report. The QFile is closed on return, so the bytes are on disk before the
    // caller uses the path.
    QString write(const QByteArray& bytes, const char* name = "VKD_ADM.001") {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // Shows the viewer by the caller's protocol; `inside` runs once it is
    // active and must close it.
    template <class Report>
    void showModal(const Report& report, const QString& caption, const std::function<void()>& inside) {
        // Queued before showReport, which returns only once the viewer is closed; its event loop
        // is what runs the timer. The captures by reference hold for the same reason: the
        // arguments live until showReport returns.
        QTimer::singleShot(0, [&] {
            vkd::test::activate(viewer_);
            inside();
            // Without this a callback that forgot to close the viewer would leave showReport
            // waiting and hang the whole run.
            if (viewer_->isVisible()) {
                ADD_FAILURE() << "viewer left open";
                viewer_->close();
            }
        });
        viewer_->showReport(report, caption);
    }

    // One entry per text block. A QTextDocument has at least one block even when empty, so an
    // empty viewer gives one empty string, not an empty list.
    QStringList lines() const {
        QStringList out;
        for (QTextBlock b = viewer_->Visual->document()->begin(); b.isValid(); b = b.next()) out << b.text();
        return out;
    }

    TT_Visualizar* viewer_ = nullptr;
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(Visualizar, ShowsTheFileAsDecodedAndAsText) {
    // Mixes RTF and HTML marks, control codes, Latin-1 letters, CRLF and LF ends and a last line
    // with no end. The literals are split after \x0F and \xFF because the next letters, E and f,
    // are hex digits and would be taken into the escape.
    const QByteArray bytes =
        "{\\rtf1\\ansi\\deff0 {\\b RELAT\xD3RIO}}\r\n"
        "<html><b>CAIXA</b></html>\r\n"
        "\x1B\x0F" "EMPRESA: VIA\xC7\xC3O ALTO JACARAND\xC1 \xAA \xBA \xA0 \xF1\r\n"
        "\f\r\n"
        "   TOTAL ...........          1.234,56\n"
        "\xFF" "fim sem quebra";
    const QString path = write(bytes);
    QStringList seen;
    QString caption;
    showModal(path, QStringLiteral("Relatório de Bancos"), [&] {
        seen = lines();
        caption = viewer_->windowTitle();
        QTest::mouseClick(viewer_->Sair, Qt::LeftButton);
    });
    const QStringList expected{
        QStringLiteral("{\\rtf1\\ansi\\deff0 {\\b RELATÓRIO}}"),
        QStringLiteral("<html><b>CAIXA</b></html>"),
        QStringLiteral("\x1B\x0F" "EMPRESA: VIAÇÃO ALTO JACARANDÁ ª º \u00A0 ñ"),
        QStringLiteral("\f"),
        QStringLiteral("   TOTAL ...........          1.234,56"),
        QStringLiteral("ÿfim sem quebra"),
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seen.join('\n'), vkd::decodeText(QByteArray(bytes).replace("\r\n", "\n")));
    EXPECT_EQ(caption, QStringLiteral("Relatório de Bancos"));
    EXPECT_EQ(viewer_->arquivo->text(), path);
    EXPECT_EQ(viewer_->copias->Value(), 1);
}

TEST_F(Visualizar, ActivationLoadsTheFileAgainAndAMissingFileIsAnError) {
    const QString path = write("PRIMEIRA\r\n");
    showModal(path, "Relatório", [&] { QTest::mouseClick(viewer_->Sair, Qt::LeftButton); });
    // Same path and same viewer as in the first showing, so seeing the new text proves that the
    // file was read again.
    write("SEGUNDA\r\n");
    QStringList seen;
    showModal(path, "Relatório", [&] {
        seen = lines();
        viewer_->SairClick();
    });
    EXPECT_EQ(seen, QStringList{"SEGUNDA"});

    ScriptedMessages messages;
    const QString missing = dir_.filePath("VKD_ADM.999");
    showModal(missing, "Relatório", [&] {
        seen = lines();
        viewer_->SairClick();
    });
    EXPECT_EQ(seen, QStringList{""});  // not the last report
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.last().contains(missing)) << messages.last().toStdString();
}

TEST_F(Visualizar, TypeSizeStaysBetweenTwoAndTwentyFourAcrossShowings) {
    const QString path = write("LINHA\r\n");
    int afterShrinking = 0, afterGrowing = 0, reopened = 0;
    showModal(path, "Relatório", [&] {
        // Eight clicks down and thirty up pass both limits: from 2 to 24 is 22 steps of one point.
        // The size of a step shows below, where one click down from 24 gives 23.
        for (int i = 0; i < 8; ++i) QTest::mouseClick(viewer_->menos, Qt::LeftButton);
        afterShrinking = viewer_->Visual->font().pointSize();
        for (int i = 0; i < 30; ++i) QTest::mouseClick(viewer_->mais, Qt::LeftButton);
        afterGrowing = viewer_->Visual->font().pointSize();
        // Stops one short of the limit, so the size found on reopening can be neither a reset nor
        // a fresh clamp to 24.
        QTest::mouseClick(viewer_->menos, Qt::LeftButton);
        viewer_->SairClick();
    });
    showModal(path, "Relatório", [&] {
        reopened = viewer_->Visual->font().pointSize();
        viewer_->SairClick();
    });
    EXPECT_EQ(afterShrinking, 2);
    EXPECT_EQ(afterGrowing, 24);
    EXPECT_EQ(reopened, 23);
}

TEST_F(Visualizar, PrintingSendsTheFileAsManyTimesAsCopiesThenCloses) {
    // A route that keeps every byte written to it, as a printer port does.
    const QString route = dir_.filePath("porta");
    ASSERT_EQ(mkfifo(QFile::encodeName(route).constData(), 0600), 0);
    // On Linux, opening a FIFO for reading and writing does not wait for another side, and it
    // keeps a reader present while the viewer prints. O_NONBLOCK makes read fail on an empty pipe
    // instead of waiting, which ends the loop in received.
    const int port = ::open(QFile::encodeName(route).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(port, 0);
    // Reading also empties the pipe, so the next case starts from nothing. Nobody reads during
    // printing, so the copies must fit in the pipe's buffer; three of this report are 75 bytes.
    const auto received = [port] {
        QByteArray all;
        char buffer[4096];
        for (ssize_t n; (n = ::read(port, buffer, sizeof buffer)) > 0;) all.append(buffer, n);
        return all;
    };
    tipo_impressora = "1";
    rota_impressao = route;
    const QByteArray report = "RELAT\xD3RIO DE CHEQUES\r\n\f\r\n";
    const QString path = write(report);

    struct Case { int copies; int expected; };
    // Three copies give three reports and three messages. Zero gives none of either, yet the
    // viewer must still close, since the callback does not close it and showModal would record a
    // failure.
    for (const Case c : {Case{3, 3}, Case{0, 0}}) {
        ScriptedMessages messages;
        showModal(path, "Relatório de Cheques", [&] {
            viewer_->copias->setValue(c.copies);
            QTest::mouseClick(viewer_->Imprimir, Qt::LeftButton);
        });
        EXPECT_EQ(received(), report.repeated(c.expected)) << c.copies;
        EXPECT_EQ(messages.texts(), QStringList(c.expected, QStringLiteral("Fim de impressão."))) << c.copies;
    }
    ::close(port);
}

// A report handed over with its bytes is shown and printed as it was
// written, whatever became of its file afterwards.
TEST_F(Visualizar, AReportHandedOverIsShownAndPrintedAsWritten) {
    const QString path = dir_.filePath("VKD_ADM.001");
    vkd::PrivateTextFileWriter w(path);
    w.writeLine(u"RELATÓRIO DE BANCOS");
    w.writeLine(u"001  CAIXA");
    w.commit();
    // Taken before the file is overwritten, to compare with what is printed from memory.
    const QByteArray written = w.content().bytes;
    write("TROCADO POR OUTRO\r\n");  // the file changed on disk meanwhile

    ScriptedMessages messages;
    tipo_impressora = "1";
    // An ordinary file this time, not yet created. It must end up with both copies one after the
    // other, so the second may not truncate the first.
    rota_impressao = dir_.filePath("porta.prn");
    QStringList seen;
    showModal(w.content(), "Relatório de Bancos", [&] {
        seen = lines();
        viewer_->copias->setValue(2);
        QTest::mouseClick(viewer_->Imprimir, Qt::LeftButton);
    });
    EXPECT_EQ(seen, (QStringList{QStringLiteral("RELATÓRIO DE BANCOS"), "001  CAIXA"}));
    EXPECT_EQ(viewer_->arquivo->text(), path);
    QFile route(rota_impressao);
    ASSERT_TRUE(route.open(QIODevice::ReadOnly));
    EXPECT_EQ(route.readAll(), written.repeated(2));
}
