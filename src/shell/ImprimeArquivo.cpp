#include "shell/Generic.h"

#include "platform/core/TextFile.h"
#include "platform/print/PagePrinter.h"
#include "platform/print/PrintRoute.h"
#include "platform/print/RawPrinter.h"
#include "platform/ui/MessageService.h"

namespace {

void printLines(const QStringList& lines, const QString& titulo) {
    if (tipo_impressora == "1") {
        vkd::print::printRawLines(lines, rota_impressao, titulo);
        vkd::ui::showMessage(QStringLiteral("Fim de impressão."));
        return;
    }
    struct BackToPortrait {
        ~BackToPortrait() { orientacao = "R"; }
    } backToPortrait;
    vkd::print::printTextLines(lines, {titulo, orientacao != "R", condensado, salto_de_pagina});
}

}  // namespace

void Imprime_Arquivo(const QString& arquivo, const QString& titulo) {
    // A route that cannot be is refused before the file is read; the file is
    // read once, and what goes to the printer is what was read.
    if (tipo_impressora == "1") vkd::print::PrintRoute::parse(rota_impressao);
    printLines(vkd::TextFileContent::read(arquivo).lines(), titulo);
}

void Imprime_Arquivo(const vkd::TextFileContent& arquivo, const QString& titulo) {
    printLines(arquivo.lines(), titulo);
}
