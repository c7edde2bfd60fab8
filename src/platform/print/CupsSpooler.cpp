#include "platform/print/CupsSpooler.h"

#include "platform/print/PrintError.h"

#include <QProcess>

namespace vkd::print {

namespace {

constexpr int kStartMs = 10000;
// lp returns once the job is spooled; a long wait means CUPS is stuck.
constexpr int kFinishMs = 120000;

}  // namespace

CupsSpooler::CupsSpooler(QString program) : program_(std::move(program)) {}

void CupsSpooler::submit(const QByteArray& data, const QString& queue, const QString& title) const {
    QStringList args;
    if (!queue.isEmpty()) args << QStringLiteral("-d") << queue;
    args << QStringLiteral("-o") << QStringLiteral("raw");
    if (!title.isEmpty()) args << QStringLiteral("-t") << title;

    const QString destination = queue.isEmpty() ? QStringLiteral("impressora padrão") : queue;
    QProcess lp;
    lp.setProgram(program_);
    lp.setArguments(args);
    lp.start();
    if (!lp.waitForStarted(kStartMs))
        throw PrintError(QStringLiteral("Não foi possível executar \"%1\" para imprimir em %2: %3")
                             .arg(program_, destination, lp.errorString()));
    lp.write(data);
    lp.closeWriteChannel();
    if (!lp.waitForFinished(kFinishMs)) {
        lp.kill();
        lp.waitForFinished();
        throw PrintError(QStringLiteral("A impressão em %1 não foi concluída: \"%2\" não respondeu.")
                             .arg(destination, program_));
    }
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        QString reason = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        if (reason.isEmpty()) reason = QStringLiteral("código de saída %1").arg(lp.exitCode());
        throw PrintError(QStringLiteral("Falha ao imprimir em %1: %2").arg(destination, reason));
    }
}

}  // namespace vkd::print
