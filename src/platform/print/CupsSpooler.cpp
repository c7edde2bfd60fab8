/*
 * Checks the queue, runs lp with the bytes on its standard input and turns each failed ending into
 * a PrintError.
 */
#include "platform/print/CupsSpooler.h"

#include "platform/print/CupsClient.h"
#include "platform/print/PrintError.h"
#include "platform/print/PrintQueue.h"

#include <QStringList>

namespace vkd::print {

void spoolRaw(const QByteArray& data, const QString& queue, const QString& title) {
    // A printer that would hold or lose the job is refused before it is sent.
    const QString name = checkQueue(queue, JobKind::RawText);
    // Takes the name checkQueue returned: for an empty `queue` that is the default it resolved, so
    // the job goes to the printer just checked.
    QStringList args{QStringLiteral("-d"), name, QStringLiteral("-o"), QStringLiteral("raw")};
    if (!title.isEmpty()) args << QStringLiteral("-t") << title;
    const CupsAnswer lp = runCups(QStringLiteral("lp"), args, data);
    if (!lp.started)
        throw PrintError(QStringLiteral("O serviço de impressão (CUPS) não está instalado neste computador. "
                                        "Nada foi impresso."));
    // The job may already be spooled here, so unlike the other failures the message does not say
    // that nothing was printed.
    if (!lp.finished)
        throw PrintError(QStringLiteral("O serviço de impressão não respondeu ao enviar o trabalho para a "
                                        "impressora \"%1\": confira na impressora se ele saiu antes de imprimir "
                                        "de novo.")
                             .arg(name));
    if (lp.exitCode != 0) throw PrintError(refusedJobMessage(name, JobKind::RawText));
}

}  // namespace vkd::print
