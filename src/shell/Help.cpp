/*
 * Finds the HTML page that stands for a help file and hands it to the desktop. The path is checked
 * first, so a missing page and a missing viewer give different warnings.
 */
#include "shell/Help.h"

#include "platform/ui/MessageService.h"
#include "shell/ShellMessages.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace vkd::shell {

QString helpFilePath(const QString& helpFile, const QString& folder) {
    // Any folder in the name is dropped, and only the last suffix is replaced: "VKD.HLP" becomes
    // "VKD.html".
    return QDir(folder).filePath(QFileInfo(helpFile).completeBaseName() + QStringLiteral(".html"));
}

void showHelpContents(const QString& helpFile, const QString& folder) {
    const QString path = helpFilePath(helpFile, folder);
    if (!QFileInfo(path).isFile()) {
        vkd::ui::showWarning(ShellMessages::AjudaNaoEncontrada + QDir::toNativeSeparators(path));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        vkd::ui::showWarning(ShellMessages::AjudaSemVisualizador + QDir::toNativeSeparators(path));
}

}  // namespace vkd::shell
