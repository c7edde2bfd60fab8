/*
 * Drives a real preview window over sample reports laid out with a fixed clock, and checks what a
 * user would see and do. Each test builds its own window from a freshly laid out document, so no
 * page or zoom carries over. Tests that measure widths show the window and process events first,
 * because sizes settle only then. Page indexes count from 0, while the label counts from 1.
 */
#include "SampleReport.h"

#include "platform/report/PageView.h"
#include "platform/report/PreviewWindow.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vkd::report;
using namespace vkd::report::test;

namespace {

class ReportPreview : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureApplication(); }

    static Document sample(int rows) {
        // The listing is destroyed on return, so the Document has to stand on its own afterwards.
        SampleListing s(rows);
        return layout(*s.report, fixedClock());
    }
    static QString label(const PreviewWindow& w, const char* name) {
        return w.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
};

}  // namespace

TEST_F(ReportPreview, ShowsTheFirstSheetFittedToTheWidth) {
    PreviewWindow w(sample(60));
    w.resize(900, 1290);
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.currentPage(), 0);
    EXPECT_EQ(label(w, "pagina"), QStringLiteral("Página 1 de 2"));
    // The sheet spans the visible width, the desk around it.
    const int sheetWidth = w.pageView()->width() - 2 * PageView::kDesk;
    // The desk cancels out on both sides, so this compares the view's width with 900 less the
    // scroll bar. With a 16 pixel bar, 854 to 914 passes.
    EXPECT_NEAR(sheetWidth, 900 - w.pageView()->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2 * PageView::kDesk, 30);
    const QString png = QDir(outputDir()).filePath(QStringLiteral("report-preview.png"));
    ASSERT_TRUE(w.grab().save(png));
    EXPECT_TRUE(QFile::exists(png));
}

TEST_F(ReportPreview, NavigatesAndZooms) {
    PreviewWindow w(sample(150));
    w.resize(800, 600);
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(w.pageCount(), 4);
    // Stepping back from the first page must stay there, as stepping past the last does below.
    w.previousPage();
    EXPECT_EQ(w.currentPage(), 0);
    w.nextPage();
    EXPECT_EQ(w.currentPage(), 1);
    w.lastPage();
    EXPECT_EQ(w.currentPage(), 3);
    w.nextPage();
    EXPECT_EQ(w.currentPage(), 3);
    EXPECT_EQ(label(w, "pagina"), QStringLiteral("Página 4 de 4"));
    w.firstPage();
    EXPECT_EQ(w.currentPage(), 0);

    const double fitted = w.zoom();
    w.zoomIn();
    EXPECT_NEAR(w.zoom(), fitted * 1.25, 1e-9);
    EXPECT_EQ(label(w, "zoom"), QStringLiteral("%1%").arg(qRound(fitted * 125)));
    w.resize(1000, 600);  // a chosen zoom stays when the window changes size
    QApplication::processEvents();
    EXPECT_NEAR(w.zoom(), fitted * 1.25, 1e-9);
    // Two steps undo the zoom in and go one below the fit: from 0.8, 1.0 becomes 0.8, then 0.64.
    w.zoomOut();
    w.zoomOut();
    EXPECT_NEAR(w.zoom(), fitted / 1.25, 1e-9);
    w.fitToWidth();
    EXPECT_GT(w.zoom(), fitted);  // the window is wider now
    // 210 is in millimetres and 25.4 turns it into inches: zoom 1 at 96 dpi gives 793.7, rounded
    // up to 794.
    EXPECT_EQ(w.pageView()->width() - 2 * PageView::kDesk,
              int(std::ceil(210 * w.zoom() * w.pageView()->logicalDpiX() / 25.4)));
}

TEST_F(ReportPreview, SavesInTheFormatTheNameAsksAndReportsFailures) {
    vkd::test::ScriptedMessages messages;
    PreviewWindow w(sample(10));
    const QString dir = outputDir();
    for (const char* name : {"report-preview-save.pdf", "report-preview-save.txt", "report-preview-save.xlsx"}) {
        const QString path = QDir(dir).filePath(QString::fromLatin1(name));
        // A file left by an earlier run would satisfy the size check.
        QFile::remove(path);
        EXPECT_TRUE(w.saveTo(path)) << name;
        EXPECT_GT(QFileInfo(path).size(), 0) << name;
    }
    EXPECT_TRUE(messages.texts().isEmpty());

    EXPECT_FALSE(w.saveTo(QDir(dir).filePath(QStringLiteral("report.doc"))));
    EXPECT_EQ(messages.last(), QStringLiteral("Escolha um arquivo PDF (.pdf), texto (.txt) ou planilha (.xlsx)."));
    EXPECT_FALSE(w.saveTo(QStringLiteral("/nonexistent-folder/r.pdf")));
    EXPECT_EQ(messages.last(), QStringLiteral("Não foi possível gravar o arquivo \"/nonexistent-folder/r.pdf\"."));
}

TEST_F(ReportPreview, ModalAndModelessBothReturnWhenClosed) {
    for (PreviewMode mode : {PreviewMode::Modal, PreviewMode::Modeless}) {
        PreviewWindow w(sample(3));
        // Queued before run(), which holds control until the window closes in both modes; the
        // timer fires from its event loop.
        QTimer::singleShot(0, &w, [&] {
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.isModal(), mode == PreviewMode::Modal);
            w.accept();
        });
        w.run(mode);
        EXPECT_FALSE(w.isVisible());
    }
}
