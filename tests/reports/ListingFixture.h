#pragma once

// Widget tests of the report dialogs on a fresh database: the log-in state a
// report reads, the dialogs opened through the form registry as the menu
// opens them, the report files read back, and the modal windows a dialog
// opens (preview, viewer) caught while they are up.

#include "platform/core/Clock.h"
#include "platform/core/TextFile.h"
#include "platform/ui/FormFixture.h"
#include "reports/ReportDialog.h"
#include "reports/ReportForms.h"
#include "reports/TextReport.h"
#include "shell/C_Visual.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "shell/Inteiro.h"
#include "support/ScriptedMessages.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>

namespace vkd::reports::test {

inline QApplication& application() {
    if (!qApp) {
        static int argc = 1;
        static char name[] = "vkd-report-test";
        static char* argv[] = {name, nullptr};
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        new QApplication(argc, argv);
    }
    return *qApp;
}

inline QByteArray crlf(const QStringList& lines) {
    QByteArray out;
    for (const QString& l : lines) out += encodeTextLine(l);
    return out;
}

// The file's bytes are those of `expected` written as the text reports
// are; a mismatch names the first line that differs.
inline ::testing::AssertionResult sameFile(const QByteArray& actual, const QStringList& expected) {
    const QByteArray want = crlf(expected);
    if (actual == want) return ::testing::AssertionSuccess();
    const QStringList got = decodeText(actual).split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < std::max(got.size(), expected.size()); ++i)
        if (got.value(i) != expected.value(i))
            return ::testing::AssertionFailure()
                   << "line " << i + 1 << ":\n  file:     [" << got.value(i).toStdString() << "]\n  expected: ["
                   << expected.value(i).toStdString() << "]";
    return ::testing::AssertionFailure() << "line ends differ";
}

// Where tests leave files for people to look at.
inline QString outputDir() {
    QString dir = qEnvironmentVariable("VKD_TEST_OUTPUT");
    if (dir.isEmpty()) dir = QDir::temp().filePath(QStringLiteral("vkd-test-output"));
    QDir().mkpath(dir);
    return dir;
}

// Runs `inside` on the first modal window that `open` brings up, once it is
// in front and its activation (which fills a look-up) has run, then closes
// that window so that `open` returns. False when none came up.
inline bool whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& inside) {
    bool seen = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || seen || QApplication::activeWindow() != w) return;
        seen = true;
        poll.stop();
        vkd::test::activate(w);
        inside(w);
        w->close();
    });
    poll.start();
    open();
    return seen;
}

// What the text viewer showed.
struct ViewerSeen {
    bool shown = false;
    QString caption, path, text;
    int copies = -1;
};

// Clicks `button` and reads the viewer the dialog opens.
inline ViewerSeen viewReport(QPushButton* button) {
    ViewerSeen seen;
    seen.shown = whileModal([&] { QTest::mouseClick(button, Qt::LeftButton); },
                            [&](QWidget* w) {
                                auto* v = qobject_cast<TT_Visualizar*>(w);
                                if (!v) return;
                                seen.caption = v->windowTitle();
                                seen.path = v->arquivo->text();
                                seen.copies = v->copias->Value();
                                seen.text = v->Visual->toPlainText();
                            });
    return seen;
}

class ListingTest : public vkd::test::DbTest {
protected:
    static constexpr const char* kUser = "MALVRE";

    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped()) return;
        application();
        ASSERT_TRUE(dir_.isValid());
        pasta_sistema = dir_.path();
        usuario_atual = kUser;
        nome_empresa = QStringLiteral("VIAÇÃO DEMONSTRAÇÃO LTDA").leftJustified(40);
        empresa_atual = "001";
        empresa_cadastros = "001";
        plano_contas = "001";
        impressao_normal = "<NORMAL>";
        impressao_condensado = "<CONDENSADO>";
        linhas_por_pagina = 56;
        salto_de_pagina = "\f";
        tipo_impressora = "1";
        rota_impressao = QDir(dir_.path()).filePath("impressora.prn");
        condensado = true;
        runClock_ = vkd::fixedNow();
        vkd::setNow(now);
        vkd::shell::FormRegistry::instance().reset();
        registerViewerForm();
        registerReportForms();
    }

    void TearDown() override {
        vkd::setNow(runClock_);
        vkd::shell::FormRegistry::instance().reset();
        pasta_sistema.clear();
        rota_impressao = "PRN";
        DbTest::TearDown();
    }

    // The dialog as the menu opens it, shown and active.
    template <class Dialog>
    std::unique_ptr<Dialog> open(const QString& instance) {
        std::unique_ptr<Dialog> d(vkd::shell::FormRegistry::instance().get<Dialog>(instance));
        if (!d) return d;
        d->show();
        d->activateWindow();
        QApplication::setActiveWindow(d.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(d.get()));
        return d;
    }

    static void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

    QString reportPath(const char* extension) const {
        return QDir(dir_.path()).filePath(QStringLiteral("VKD_%1.%2").arg(QLatin1String(kUser), QLatin1String(extension)));
    }
    QByteArray reportFile(const char* extension) const {
        QFile f(reportPath(extension));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString company() const { return nome_empresa.str(); }
    QString today() const { return now.date().toString("dd/MM/yyyy"); }
    static QString page(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

    const QDateTime now{QDate(2024, 3, 7), QTime(9, 5, 30)};
    QDateTime runClock_;
    QTemporaryDir dir_;
    vkd::test::ScriptedMessages messages;
};

}  // namespace vkd::reports::test
