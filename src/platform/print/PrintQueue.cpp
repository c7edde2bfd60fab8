/*
 * Judges whether a job can print on a CUPS destination by running lpstat and lpoptions and reading
 * their text. queueFacts asks in steps and returns at the first that fails, leaving later facts at
 * their defaults. problemOf tests the facts in that same order, so the message names the earliest
 * cause. checkQueue throws that cause, while refusedJobMessage returns it for the caller to throw.
 * Nothing is cached: every call runs the programs again.
 */
#include "platform/print/PrintQueue.h"

#include "platform/print/CupsClient.h"
#include "platform/print/PrintError.h"

#include <QHash>
#include <QRegularExpression>

namespace vkd::print {

namespace {

// Begins with a blank because it is joined straight onto a finished sentence.
const QString kNothingPrinted = QStringLiteral(" Nada foi impresso.");

// lpoptions lists a destination as name=value pairs apart by blanks; a value
// may be quoted ('...' or "...") or hold a blank after a backslash.
QHash<QString, QString> optionsOf(const QByteArray& answer) {
    QHash<QString, QString> options;
    const QString s = QString::fromUtf8(answer).trimmed();
    qsizetype i = 0;
    // Each turn reads one pair: printer-info='Sala 2' printer-state=3 gives "Sala 2" and "3". A
    // name without "=" is kept with an empty value, and a repeated name keeps its last one.
    while (i < s.size()) {
        while (i < s.size() && s[i].isSpace()) ++i;
        QString name;
        while (i < s.size() && s[i] != u'=' && !s[i].isSpace()) name += s[i++];
        QString value;
        if (i < s.size() && s[i] == u'=') {
            ++i;
            while (i < s.size() && !s[i].isSpace()) {
                const QChar c = s[i++];
                if (c == u'\'' || c == u'"') {
                    while (i < s.size() && s[i] != c) {
                        // Steps over the backslash so that the next character is taken as it is,
                        // even if it is the closing quote.
                        if (s[i] == u'\\' && i + 1 < s.size()) ++i;
                        value += s[i++];
                    }
                    // When the quote was never closed, i ends one past the text; the loops test i
                    // < s.size() and simply stop.
                    ++i;  // the closing quote
                } else if (c == u'\\' && i < s.size()) {
                    value += s[i++];
                } else {
                    value += c;
                }
            }
        }
        if (!name.isEmpty()) options.insert(name, value);
    }
    return options;
}

// Relies on lpstat's English wording, which the C locale set by runProgram keeps. clientInstalled
// tells a program that could not start from a service that is down.
bool serviceRunning(bool& clientInstalled) {
    const CupsAnswer a = runCups(QStringLiteral("lpstat"), {QStringLiteral("-r")});
    clientInstalled = a.started;
    return a.started && a.finished && QString::fromUtf8(a.out).contains(QLatin1String("scheduler is running"));
}

// Empty when lpstat names no default or gave no answer; queueFacts then stops with an empty name.
QString defaultDestination() {
    const CupsAnswer a = runCups(QStringLiteral("lpstat"), {QStringLiteral("-d")});
    const auto m = QRegularExpression(QStringLiteral("system default destination: (\\S+)"))
                       .match(QString::fromUtf8(a.out));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString quoted(const QString& name) { return u'"' + name + u'"'; }

// The cause of a job that cannot print, or nothing when the queue is fit for it.
QString problemOf(const QueueFacts& f, const QString& asked, JobKind kind) {
    if (!f.clientInstalled)
        return QStringLiteral("O serviço de impressão (CUPS) não está instalado neste computador.") + kNothingPrinted;
    if (!f.serviceRunning) return QStringLiteral("O serviço de impressão (CUPS) não está em execução.") + kNothingPrinted;
    if (f.name.isEmpty())
        return QStringLiteral("Não há impressora padrão definida no serviço de impressão.") + kNothingPrinted;
    if (!f.exists) {
        // `asked` is empty when the user named no printer, so the message says that it is the
        // default one that is missing.
        const QString what = asked.isEmpty() ? QStringLiteral("A impressora padrão ") : QStringLiteral("A impressora ");
        return what + quoted(f.name) + QStringLiteral(" não existe no serviço de impressão.") + kNothingPrinted;
    }
    if (!f.accepting)
        return QStringLiteral("A impressora %1 não está aceitando trabalhos.").arg(quoted(f.name)) + kNothingPrinted;
    if (f.paused) return QStringLiteral("A impressora %1 está pausada.").arg(quoted(f.name)) + kNothingPrinted;
    // Only raw text is refused here; JobKind::Pages may go to such a printer.
    if (kind == JobKind::RawText && f.pagesOnly)
        return QStringLiteral("A impressora %1 imprime páginas (PostScript ou PDF) e não texto direto: "
                              "a rota de impressão deve ser uma impressora matricial.")
                   .arg(quoted(f.name)) +
               kNothingPrinted;
    return {};
}

}  // namespace

QueueFacts queueFacts(const QString& queue) {
    QueueFacts f;
    f.serviceRunning = serviceRunning(f.clientInstalled);
    if (!f.serviceRunning) return f;
    f.name = queue.isEmpty() ? defaultDestination() : queue;
    if (f.name.isEmpty()) return f;
    const CupsAnswer a = runCups(QStringLiteral("lpoptions"), {QStringLiteral("-p"), f.name});
    const QHash<QString, QString> o = optionsOf(a.out);
    // lpoptions answers an unknown destination with nothing at all.
    f.exists = a.started && a.finished && a.exitCode == 0 && o.contains(QStringLiteral("printer-state"));
    if (!f.exists) return f;
    // Only a literal "false" counts as refusing, so a destination that does not list this option
    // is taken as accepting.
    f.accepting = o.value(QStringLiteral("printer-is-accepting-jobs")) != u"false";
    f.paused = o.value(QStringLiteral("printer-state")) == u"5";  // IPP "stopped"
    // CUPS gives every PostScript printer the commands of its PostScript
    // command filter, AutoConfigure among them; cups-pdf writes PDF files.
    f.pagesOnly = o.value(QStringLiteral("printer-commands")).split(u',').contains(QStringLiteral("AutoConfigure")) ||
                  o.value(QStringLiteral("device-uri")).startsWith(QLatin1String("cups-pdf:"));
    return f;
}

// The name returned is the resolved one, so an empty `queue` gives back the default destination's
// name.
QString checkQueue(const QString& queue, JobKind kind) {
    const QueueFacts f = queueFacts(queue);
    const QString problem = problemOf(f, queue, kind);
    if (!problem.isEmpty()) throw PrintError(problem);
    return f.name;
}

// The queue may have changed since checkQueue passed it. If the new facts show no cause, the
// message says only that the printer refused the job.
QString refusedJobMessage(const QString& queue, JobKind kind) {
    const QueueFacts f = queueFacts(queue);
    const QString problem = problemOf(f, queue, kind);
    if (!problem.isEmpty()) return problem;
    return QStringLiteral("A impressora %1 recusou o trabalho.").arg(quoted(f.name)) + kNothingPrinted;
}

}  // namespace vkd::print
