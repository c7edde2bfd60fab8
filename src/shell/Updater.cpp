/*
 * Finds the updater in a given folder and starts it as an independent process, or warns the user
 * when it is absent or does not start.
 */
#include "shell/Updater.h"

#include "platform/ui/MessageService.h"
#include "shell/ShellMessages.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace vkd::shell {

QString updaterPath(const QString& folder) {
    // The order is the preference: with both files present, the one with the extension wins.
    for (const char* name : {"Updater.exe", "Updater"}) {
        const QString path = QDir(folder).absoluteFilePath(QString::fromLatin1(name));
        // A folder that happens to bear the name does not count.
        if (QFileInfo(path).isFile()) return path;
    }
    return {};
}

void startUpdater(const QString& folder, const QString& programFile) {
    const QString updater = updaterPath(folder);
    if (updater.isEmpty()) {
        vkd::ui::ask(vkd::ui::MessageKind::Warning, ShellMessages::AtualizadorNaoEncontrado, vkd::ui::Buttons::Ok,
                     ShellMessages::TituloAplicacao);
        return;
    }
    // The given folder becomes the updater's working directory. A false result covers the start
    // alone; how the updater fares afterwards is not known here.
    if (!QProcess::startDetached(updater, {QFileInfo(programFile).absoluteFilePath()}, folder))
        vkd::ui::showWarning(ShellMessages::AtualizadorNaoIniciado + QDir::toNativeSeparators(updater));
}

}  // namespace vkd::shell
