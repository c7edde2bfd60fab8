/*
 * Loads the Brazilian Portuguese qtbase catalogue from Qt's translations folder and installs it on
 * the application.
 */
#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtDebug>

namespace vkd::ui {

bool installQtTranslations(QCoreApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&app);
    if (!translator->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        qWarning().noquote() << "Traduções do Qt (qtbase_pt_BR) não encontradas em" << folder;
        delete translator;
        return false;
    }
    // Installing does not pass ownership; the parent given above is what deletes the translator
    // with the application.
    app.installTranslator(translator);
    return true;
}

}  // namespace vkd::ui
