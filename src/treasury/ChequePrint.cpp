/*
 * Sends a composed cheque to the device dialog or to the matrix printer, as its chequePrinter flag
 * says. Imprime_Cheque makes that choice after recording the caller in origem_consulta. The matrix
 * path asks for the margin, writes the face file and passes its content on to the print route or,
 * for one user's payment cheques, to the viewer.
 */
#include "treasury/ChequePrint.h"

#include "platform/ui/MessageService.h"
#include "reports/TextReport.h"
#include "shell/C_Visual.h"
#include "shell/FormRegistry.h"
#include "shell/Generic.h"
#include "treasury/R_copia.h"

#include <stdexcept>

namespace vkd::treasury {

namespace {

// The user whose payment cheques are looked at before they are printed.
const QString kViewingUser = QStringLiteral("MALVRE");

void printOnMatrix(const PrintedCheque& c, QWidget* owner) {
    const auto margin = ui::inputBox(QStringLiteral("Você quer imprimir o CHEQUE, agora ?"),
                                     QStringLiteral("Margem esquerda"), QStringLiteral("0"));
    // Cancel here stops before a file is written. Cancel in the spacing box further down does not
    // stop the print; it leaves the spacing at 0.
    if (!margin) return;
    int spacing = 0;
    if (c.layout == QLatin1String("4") && c.caller == ChequeCaller::Payment) {
        const auto k = ui::inputBox(QStringLiteral("Espaço entre Valor e Extenso"), QStringLiteral("Indique o espaço: "),
                                    QStringLiteral("0"));
        if (k) spacing = typedNumber(*k);
    }
    // A one-off cheque counts as a transfer, so layout "2" starts one line lower for it as well.
    const ChequeKind kind = c.caller == ChequeCaller::Payment ? ChequeKind::Payment : ChequeKind::Transfer;
    const TextFileContent face = writeChequeFace(reports::textReportPath(QStringLiteral("111")),
                                                 chequeFaceLines(c.layout, c.face, typedNumber(*margin), spacing, kind));
    condensado = false;
    if (c.caller == ChequeCaller::Payment && usuario_atual.trimmed() == kViewingUser) {
        auto* viewer = shell::FormRegistry::instance().get<TT_Visualizar>(QStringLiteral("T_Visualizar"));
        if (!viewer) throw std::runtime_error("O visualizador de relatórios não está disponível.");
        // The cheque form stays on top: the viewer goes above it for this
        // showing only.
        const Qt::WindowFlags flags = viewer->windowFlags();
        // The saved flags are passed because setParent without them would clear the window flags
        // and embed the viewer in the form as a plain child.
        if (owner) viewer->setParent(owner, flags);
        viewer->showReport(face, c.caption, 1);
        // The viewer belongs to the registry; left as a child of the form, it would be destroyed
        // together with it.
        if (owner) viewer->setParent(nullptr, flags);
        return;
    }
    Imprime_Arquivo(face, c.caption);
}

}  // namespace

QString callerCode(ChequeCaller caller) {
    switch (caller) {
    case ChequeCaller::Payment: return QStringLiteral("A");
    case ChequeCaller::Transfer: return QStringLiteral("B");
    case ChequeCaller::OneOff: return QStringLiteral("C");
    }
    return QString();
}

// Blanks around the number are ignored: " 12 " gives 12, while "", "abc" and "2,5" give 0. A
// negative number passes through; chequeFaceLines turns a margin of -3 into 0.
int typedNumber(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}

void Imprime_Cheque(const PrintedCheque& cheque, QWidget* owner) {
    if (cheque.caller != ChequeCaller::Transfer && imprimir_cheque.str() == QLatin1String("N")) return;
    // Set after the "N" test, so a suppressed print leaves the earlier caller code in place.
    origem_consulta = callerCode(cheque.caller);
    if (cheque.chequePrinter) {
        Tvkd_copia dialog(cheque, owner);
        dialog.exec();
        return;
    }
    printOnMatrix(cheque, owner);
}

}  // namespace vkd::treasury
