#include "shell/Generic.h"

#include "platform/print/PagePrinter.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/MessageService.h"

void Imprime_Arquivo(const QString& arquivo, const QString& titulo) {
    if (tipo_impressora == "1") {
        vkd::print::printRaw(arquivo, rota_impressao, titulo);
        vkd::ui::showMessage(QStringLiteral("Fim de impressão."));
        return;
    }
    struct BackToPortrait {
        ~BackToPortrait() { orientacao = "R"; }
    } backToPortrait;
    vkd::print::printTextFile(arquivo, {titulo, orientacao != "R", condensado, salto_de_pagina});
}
