#include "masterdata/MasterdataForms.h"
#include "shell/Apres.h"
#include "shell/ProtectedPassword.h"
#include "shell/ShellForms.h"
#include "shell/ShellMessages.h"
#include "shell/Vkd.h"
#include "statements/StatementForms.h"
#include "treasury/TreasuryForms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>

namespace {

// VKD --protect-password: reads a password on standard input and prints the
// form to write into VKD.INI.
int protectPassword(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream in(stdin), out(stdout), err(stderr);
    return vkd::shell::protectPasswordCommand(in, out, err, vkd::shell::defaultPasswordKeyFile());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--protect-password") == 0) return protectPassword(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(ShellMessages::TituloAplicacao);
    QApplication::setApplicationDisplayName(ShellMessages::TituloAplicacao);

    Apres = new TApres;
    Apres->showNow();

    // Registering creates no form; the menu enables what is registered.
    registerShellForms();
    registerMasterdataForms();
    registerTreasuryForms();
    registerStatementForms();

    TMenuPrinc menuPrinc;
    if (!menuPrinc.FormCreate()) {
        delete Apres;
        Apres = nullptr;
        return 1;
    }

    menuPrinc.show();
    delete Apres;
    Apres = nullptr;
    return app.exec();
}
