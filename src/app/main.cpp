#include "platform/core/Terminal.h"
#include "platform/ui/Translations.h"
#include "program/ProgramForms.h"
#include "shell/Apres.h"
#include "shell/ProtectedPassword.h"
#include "shell/ShellMessages.h"
#include "shell/Vkd.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <cstring>

namespace {

// VKD --protect-password: reads a password on standard input and prints the
// form to write into VKD.INI. Typed at a terminal, the password is not shown.
int protectPassword(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream in(stdin), out(stdout), err(stderr);
    const vkd::TerminalEchoOff hidden;
    if (hidden.active()) err << ShellMessages::PedidoSenha << Qt::flush;
    return vkd::shell::protectPasswordCommand(in, out, err, vkd::shell::defaultPasswordKeyFile());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--protect-password") == 0) return protectPassword(argc, argv);

    QApplication app(argc, argv);
    QApplication::setApplicationName(ShellMessages::TituloAplicacao);
    QApplication::setApplicationDisplayName(ShellMessages::TituloAplicacao);
    vkd::ui::installQtTranslations(app);

    Apres = new TApres;
    Apres->showNow();

    // Registering creates no form; the menu enables what is registered.
    registerProgramForms();

    TMenuPrinc menuPrinc;
    if (!menuPrinc.FormCreate()) {
        delete Apres;
        Apres = nullptr;
        return 1;
    }

    // The forms open inside its client area: on a screen of 800 pixels or
    // less a window of its own size leaves too little room for them.
    menuPrinc.showMaximized();
    delete Apres;
    Apres = nullptr;
    return app.exec();
}
